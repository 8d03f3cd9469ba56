// The syntax tree as plain lines, one per node in pre-order, then the warnings and the error:
// the output of vexlo-explain, and a compact form for tests. Qt-free; ASCII.
#pragma once

#include "regex/syntax_tree.h"

#include <string>
#include <string_view>

namespace vexlo {

/// The kind's name in the lines: "alternation", "class", "negated-class", "escape-class",
/// "line-start", "non-capturing-group", ...
std::string_view syntaxKindName(SyntaxKind kind);
/// "letter-escape", "literal-brace", "octal-escape", "short-hex-escape", "backspace-in-class".
std::string_view syntaxWarningName(SyntaxWarning code);
/// The error kind as a line names it: "unbalanced-parenthesis", "nothing-to-repeat", ...
std::string_view compileErrorKindName(CompileError::Kind kind);

/// One line per node, "DEPTH\tSTART\tEND\tKIND", followed by "\tDETAIL" for an escape class
/// (its letter), a group (its number), a quantifier ("MIN,MAX,greedy" or "MIN,MAX,lazy", MAX
/// "inf" when unbounded), a back-reference (the group) and an octal code (the code in
/// decimal); then "warning\tSTART\tEND\tCODE" for each warning; then, for a rejected pattern,
/// "error\tOFFSET\tKIND". Every line ends in "\n".
std::string treeLines(const SyntaxTree& tree);

} // namespace vexlo
