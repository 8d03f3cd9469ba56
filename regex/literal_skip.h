// The required-literal skip: a literal that every match of a pattern contains, for a pattern
// none of whose matches can hold a line feed. Every match then lies inside one LF-delimited
// line that holds the literal, so a search may pass over the lines without it. Derived from
// the syntax tree; Qt-free, no PCRE2.
#pragma once

#include "regex/regex.h"
#include "regex/syntax_tree.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vexlo {

/// A literal every match contains, or none.
struct RequiredLiteral {
    std::u16string text;   // empty: the pattern gives no skip
    bool caseless = false; // compare as PCRE2 does under CASELESS|UCP (text is lower case)
};

/// The longest literal that every match of tree's pattern contains, under options, when no
/// match can contain a line feed and the literal is two units or more. None when a match
/// may hold a line feed (a set or class
/// that takes LF, an escape that is LF), when no literal is required (all of them are under
/// an alternation, a lookahead or a repeat that may be absent), or under ignoreCase when no
/// stretch of a required literal is made of units whose case variants are known (ASCII, whose
/// letters also match the Kelvin sign and the long s where PCRE2 folds them, and the CJK
/// blocks, which have no case).
RequiredLiteral findRequiredLiteral(const SyntaxTree& tree, RegexOptions options);

/// Finds a required literal in a subject. Two units of the literal (its rarest-looking one
/// and the one farthest from it) are compared first, eight places at a time where SSE2 is
/// available; a place where both agree is compared whole.
class LiteralSearcher {
  public:
    LiteralSearcher() = default;
    explicit LiteralSearcher(RequiredLiteral literal);

    /// False when there is no literal to search for.
    bool active() const { return !literal_.empty(); }
    /// The first offset >= from where the literal occurs in subject, or npos.
    std::size_t find(std::u16string_view subject, std::size_t from) const;

  private:
    /// The units of the subject that equal the literal's unit at an offset (three at most:
    /// a letter, its other case, and the Kelvin sign or long s when caseless).
    struct Probe {
        std::size_t offset = 0;
        std::array<char16_t, 3> units{};
    };
    bool matchesAt(const char16_t* at) const;
    static bool probeMatches(const Probe& p, char16_t u) {
        return u == p.units[0] || u == p.units[1] || u == p.units[2];
    }

    std::u16string literal_;
    bool caseless_ = false;
    Probe first_, second_;
};

/// A unit as PCRE2's CASELESS|UCP compares it with a lower-case ASCII letter or a unit
/// without case: ASCII letters lowered, the Kelvin sign as k, the long s as s.
inline char16_t foldForLiteral(char16_t u) {
    if (u >= u'A' && u <= u'Z')
        return char16_t(u + 32);
    if (u == 0x212A)
        return u'k';
    if (u == 0x017F)
        return u's';
    return u;
}

} // namespace vexlo
