// Writing the syntax tree as the lines of vexlo-explain.
#include "regex/tree_lines.h"

#include <string>
#include <type_traits>

namespace vexlo {

// Maps each kind to its name in the lines; several names differ from the enumerators, such as
// charClass written as "class" and escapeClass as "escape-class".
std::string_view syntaxKindName(SyntaxKind kind) {
    switch (kind) {
    case SyntaxKind::alternation:
        return "alternation";
    case SyntaxKind::sequence:
        return "sequence";
    case SyntaxKind::literal:
        return "literal";
    case SyntaxKind::any:
        return "any";
    case SyntaxKind::charClass:
        return "class";
    case SyntaxKind::negatedClass:
        return "negated-class";
    case SyntaxKind::escapeClass:
        return "escape-class";
    case SyntaxKind::lineStart:
        return "line-start";
    case SyntaxKind::lineEnd:
        return "line-end";
    case SyntaxKind::wordBoundary:
        return "word-boundary";
    case SyntaxKind::notWordBoundary:
        return "not-word-boundary";
    case SyntaxKind::group:
        return "group";
    case SyntaxKind::nonCapturingGroup:
        return "non-capturing-group";
    case SyntaxKind::lookahead:
        return "lookahead";
    case SyntaxKind::negativeLookahead:
        return "negative-lookahead";
    case SyntaxKind::quantifier:
        return "quantifier";
    case SyntaxKind::backreference:
        return "backreference";
    case SyntaxKind::octal:
        return "octal";
    }
    // Every case above returns, so "?" is reached only for a value outside the enumerators, such
    // as one cast from an int.
    return "?";
}

std::string_view syntaxWarningName(SyntaxWarning code) {
    switch (code) {
    case SyntaxWarning::letterEscape:
        return "letter-escape";
    case SyntaxWarning::literalBrace:
        return "literal-brace";
    case SyntaxWarning::octalEscape:
        return "octal-escape";
    case SyntaxWarning::shortHexEscape:
        return "short-hex-escape";
    case SyntaxWarning::backspaceInClass:
        return "backspace-in-class";
    }
    return "?";
}

// Gives "none" for an accepted pattern as well, though treeLines writes an error line only for the
// other kinds.
std::string_view compileErrorKindName(CompileError::Kind kind) {
    using Kind = CompileError::Kind;
    switch (kind) {
    case Kind::none:
        return "none";
    case Kind::unbalancedParenthesis:
        return "unbalanced-parenthesis";
    case Kind::unterminatedClass:
        return "unterminated-class";
    case Kind::trailingBackslash:
        return "trailing-backslash";
    case Kind::badRange:
        return "bad-range";
    case Kind::badQuantifier:
        return "bad-quantifier";
    case Kind::nothingToRepeat:
        return "nothing-to-repeat";
    case Kind::unsupportedSyntax:
        return "unsupported-syntax";
    case Kind::engineRejected:
        return "engine-rejected";
    case Kind::tooLarge:
        return "too-large";
    }
    return "?";
}

// Writes all node lines first, then all warning lines, then at most one error line, so a reader
// can tell the sections apart by the first field.
std::string treeLines(const SyntaxTree& tree) {
    std::string out;
    // Puts a tab before each field; the first field of a line (the depth, "warning" or "error") is
    // written without this helper, so no line starts with a tab.
    auto field = [&out](auto value) {
        out += '\t';
        // String-like values such as names and built details are appended as they are; ints go
        // through std::to_string.
        if constexpr (std::is_convertible_v<decltype(value), std::string_view>)
            out += value;
        else
            out += std::to_string(value);
    };
    for (const SyntaxNode& n : tree.nodes) {
        out += std::to_string(n.depth);
        field(n.start);
        field(n.end);
        field(syntaxKindName(n.kind));
        switch (n.kind) {
        case SyntaxKind::escapeClass:
            // Narrowing to char keeps the letter whole because escapeClass letters are one of
            // dDsSwW.
            field(std::string(1, char(n.letter)));
            break;
        case SyntaxKind::group:
        case SyntaxKind::backreference:
        case SyntaxKind::octal:
            field(n.number);
            break;
        case SyntaxKind::quantifier:
            // For example, {2,} lazy gives "2,inf,lazy" since max is -1, and {3} gives
            // "3,3,greedy".
            field(std::to_string(n.min) + "," + (n.max < 0 ? "inf" : std::to_string(n.max)) +
                  (n.greedy ? ",greedy" : ",lazy"));
            break;
        // Literal text and class members are not written, so two trees can give the same lines
        // while differing there.
        default:
            break;
        }
        out += '\n';
    }
    for (const SyntaxWarningAt& w : tree.warnings) {
        out += "warning";
        field(w.start);
        field(w.end);
        field(syntaxWarningName(w.code));
        out += '\n';
    }
    // The offset is written as stored, with no check of its range.
    if (tree.error.kind != CompileError::Kind::none) {
        out += "error";
        field(tree.error.offset);
        field(compileErrorKindName(tree.error.kind));
        out += '\n';
    }
    return out;
}

} // namespace vexlo
