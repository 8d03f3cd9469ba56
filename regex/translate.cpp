// The pattern translator: walks the syntax tree in pre-order and writes the PCRE2 equivalent
// of each node. The walk keeps a stack of the nodes still open (never recursion), so deep
// nesting cannot exhaust the call stack.
#include "regex/translate.h"

#include "regex/char_class.h"
#include "regex/escapes.h"

#include <string>
#include <utility>
#include <vector>

namespace vexlo {
namespace {

using namespace escapes;
using Kind = CompileError::Kind;

constexpr int kWideRepeat = 16; // a {n,m} wider than this is watched like * and +

/// \d \D \w \W \s \S outside a class. Only \w and \W hold letters that PCRE2's Unicode case
/// folding would widen (K to the Kelvin sign, S to the long s), so they leave CASELESS.
void appendSet(std::u16string& out, char16_t letter, bool ignoreCase) {
    const Ranges* set = nullptr;
    bool negated = false;
    setOfEscape(letter, set, negated);
    const bool strict = ignoreCase && set == &wordSet();
    if (strict)
        appendAscii(out, "(?-i:");
    appendClass(out, *set, negated);
    if (strict)
        out += u')';
}

void appendWordBoundary(std::u16string& out, bool negated, bool ignoreCase) {
    static constexpr std::string_view kW = "[0-9A-Z_a-z]";
    std::string s = ignoreCase ? "(?-i:" : "(?:";
    const std::string w(kW);
    if (!negated)
        s += "(?<=" + w + ")(?!" + w + ")|(?<!" + w + ")(?=" + w + ")";
    else
        s += "(?<=" + w + ")(?=" + w + ")|(?<!" + w + ")(?!" + w + ")";
    s += ')';
    appendAscii(out, s);
}

/// What a quantifier writes after its atom: * + ? as written, a count normalised ({2,2} as
/// {2}), and ? when lazy. pattern holds the quantifier at offset at.
void appendQuantifier(std::u16string& out, const SyntaxNode& q, std::u16string_view pattern,
                      std::size_t at) {
    if (at < pattern.size() && pattern[at] != u'{') {
        out += pattern[at];
    } else {
        out += u'{';
        appendNumber(out, q.min);
        if (q.max != q.min) {
            out += u',';
            if (q.max >= 0)
                appendNumber(out, q.max);
        }
        out += u'}';
    }
    if (!q.greedy)
        out += u'?';
}

/// Where backtracking can grow with the subject: an open-ended or wide repeat.
bool watched(const SyntaxNode& q) {
    return q.max < 0 || q.max - q.min > kWideRepeat;
}

/// Writes what comes before a node's children (all of a leaf).
void openNode(std::u16string& out, const SyntaxTree& tree, int k, RegexOptions options,
              bool callouts) {
    const SyntaxNode& n = tree.nodes[std::size_t(k)];
    switch (n.kind) {
    case SyntaxKind::alternation:
    case SyntaxKind::sequence:
        break;
    case SyntaxKind::literal:
        for (const char16_t c : n.text)
            appendLiteral(out, c);
        break;
    case SyntaxKind::any:
        appendAscii(out, "[^\\n]");
        break;
    case SyntaxKind::charClass:
    case SyntaxKind::negatedClass:
        writeClass(n, options.ignoreCase, out);
        break;
    case SyntaxKind::escapeClass:
        appendSet(out, n.letter, options.ignoreCase);
        break;
    case SyntaxKind::lineStart:
        appendAscii(out, options.multiline ? "(?<![^\\n\\r])" : "\\A");
        break;
    case SyntaxKind::lineEnd:
        appendAscii(out, options.multiline ? "(?![^\\n\\r])" : "\\z");
        break;
    case SyntaxKind::wordBoundary:
    case SyntaxKind::notWordBoundary:
        appendWordBoundary(out, n.kind == SyntaxKind::notWordBoundary, options.ignoreCase);
        break;
    case SyntaxKind::group:
        out += u'(';
        break;
    case SyntaxKind::nonCapturingGroup:
        appendAscii(out, "(?:");
        break;
    case SyntaxKind::lookahead:
        appendAscii(out, "(?=");
        break;
    case SyntaxKind::negativeLookahead:
        appendAscii(out, "(?!");
        break;
    case SyntaxKind::quantifier:
        if (callouts && watched(n))
            appendAscii(out, "(?C2)"); // the matcher looks at its clock here
        break;
    case SyntaxKind::backreference:
        appendAscii(out, "\\g{");
        appendNumber(out, n.number);
        out += u'}';
        break;
    case SyntaxKind::octal:
        appendLiteral(out, char16_t(n.number));
        break;
    }
}

/// Writes what comes after a node's children.
void closeNode(std::u16string& out, const SyntaxTree& tree, int k, std::u16string_view pattern) {
    const SyntaxNode& n = tree.nodes[std::size_t(k)];
    switch (n.kind) {
    case SyntaxKind::group:
    case SyntaxKind::nonCapturingGroup:
    case SyntaxKind::lookahead:
    case SyntaxKind::negativeLookahead:
        out += u')';
        break;
    case SyntaxKind::quantifier:
        appendQuantifier(out, n, pattern, std::size_t(tree.nodes[std::size_t(k) + 1].end));
        break;
    default:
        break;
    }
}

} // namespace

Translation translateTree(const SyntaxTree& tree, std::u16string_view pattern, RegexOptions options,
                          bool calloutBeforeRepeats) {
    Translation result;
    if (tree.error.kind != Kind::none || tree.nodes.empty()) {
        result.error =
            tree.error.kind != Kind::none ? tree.error : CompileError{Kind::engineRejected, -1};
        return result;
    }
    std::u16string& out = result.pattern;
    std::vector<int> pending; // nodes whose children are being written
    for (int k = 0; k < int(tree.nodes.size()); ++k) {
        const SyntaxNode& n = tree.nodes[std::size_t(k)];
        while (!pending.empty() && pending.back() != n.parent) {
            closeNode(out, tree, pending.back(), pattern);
            pending.pop_back();
        }
        if (n.parent >= 0 && tree.nodes[std::size_t(n.parent)].kind == SyntaxKind::alternation &&
            k != n.parent + 1)
            out += u'|';
        openNode(out, tree, k, options, calloutBeforeRepeats);
        pending.push_back(k);
    }
    while (!pending.empty()) {
        closeNode(out, tree, pending.back(), pattern);
        pending.pop_back();
    }
    result.groupCount = tree.groupCount;
    return result;
}

Translation translatePattern(std::u16string_view pattern, RegexOptions options,
                             bool calloutBeforeRepeats) {
    return translateTree(parsePattern(pattern), pattern, options, calloutBeforeRepeats);
}

} // namespace vexlo
