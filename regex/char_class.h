// One character class [...] of the engine's language: read into its members for the syntax
// tree, and written back as one PCRE2 atom by the translator. Internal to regex/.
#pragma once

#include "regex/syntax_tree.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo {

/// Reads the class whose '[' is p[i] as the engine does. A leading ']' is a member; a
/// range's ends must be ordered ([z-a] is rejected); a range with a set escape at either end
/// (\d-z) is the set, a '-' and the other end. \b is the backspace; digits are octal; other
/// escapes as outside a class.
/// Returns true with cls.kind (charClass or negatedClass) and cls.members set, i past the
/// closing ']' and any warnings appended; false with error set, i unchanged (members and
/// warnings then unspecified).
bool readClass(std::u16string_view p, std::size_t& i, SyntaxNode& cls,
               std::vector<SyntaxWarningAt>& warnings, CompileError& error);

/// Appends the class as one quantifiable PCRE2 atom. \d \w \s are ASCII, and under
/// ignoreCase \w and \W stay ASCII (outside PCRE2's case folding) while the other members
/// fold.
void writeClass(const SyntaxNode& cls, bool ignoreCase, std::u16string& out);

} // namespace vexlo
