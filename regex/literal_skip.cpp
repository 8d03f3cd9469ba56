// Which literal a pattern requires (from its syntax tree), and finding it in a subject.
#include "regex/literal_skip.h"

#include "regex/escapes.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vexlo {
namespace {

constexpr char16_t kLineFeed = 0x0A;

/// Whether a set escape (d D s S w W) takes the line feed.
bool setTakesLineFeed(char16_t letter) {
    return letter == u'D' || letter == u'W' || letter == u's';
}

bool memberHasLineFeed(const ClassMember& m) {
    if (m.setLetter)
        return setTakesLineFeed(m.setLetter);
    return m.first <= kLineFeed && kLineFeed <= m.last;
}

/// Whether the node itself can consume a line feed (children are looked at on their own).
/// No unit folds to or from the line feed, so ignore-case changes nothing here.
bool takesLineFeed(const SyntaxNode& n) {
    switch (n.kind) {
    case SyntaxKind::literal:
        return n.text.find(kLineFeed) != std::u16string::npos;
    case SyntaxKind::charClass:
        return std::any_of(n.members.begin(), n.members.end(), memberHasLineFeed);
    case SyntaxKind::negatedClass:
        return std::none_of(n.members.begin(), n.members.end(), memberHasLineFeed);
    case SyntaxKind::escapeClass:
        return setTakesLineFeed(n.letter);
    case SyntaxKind::octal:
        return n.number == kLineFeed;
    default:
        // '.' is every unit but LF; anchors and boundaries take nothing; a back-reference
        // repeats a group's text, and every group is looked at itself.
        return false;
    }
}

/// Whether PCRE2's caseless comparison of u is known here: ASCII (see foldForLiteral) and the
/// CJK blocks, which have no case.
bool caseKnown(char16_t u) {
    return u < 0x80 || (u >= 0x2E80 && u <= 0x9FFF);
}

} // namespace

RequiredLiteral findRequiredLiteral(const SyntaxTree& tree, RegexOptions options) {
    RequiredLiteral best;
    if (tree.error.kind != CompileError::Kind::none || tree.nodes.empty())
        return best;
    // required[k]: node k matches, whole, inside every match (not under an alternation, a
    // lookahead or a repeat that may take it no times).
    std::vector<char> required(tree.nodes.size(), 0);
    required[0] = 1;
    for (std::size_t k = 0; k < tree.nodes.size(); ++k) {
        const SyntaxNode& n = tree.nodes[k];
        if (takesLineFeed(n))
            return {};
        if (k > 0) {
            const SyntaxNode& parent = tree.nodes[std::size_t(n.parent)];
            const bool passes = parent.kind == SyntaxKind::sequence ||
                                parent.kind == SyntaxKind::group ||
                                parent.kind == SyntaxKind::nonCapturingGroup ||
                                (parent.kind == SyntaxKind::quantifier && parent.min >= 1);
            required[k] = required[std::size_t(n.parent)] && passes;
        }
        if (!required[k] || n.kind != SyntaxKind::literal)
            continue;
        if (!options.ignoreCase) {
            if (n.text.size() > best.text.size())
                best.text = n.text;
            continue;
        }
        // Under ignore-case, the longest stretch whose case variants are known, folded.
        std::u16string run;
        for (std::size_t i = 0; i <= n.text.size(); ++i) {
            if (i < n.text.size() && caseKnown(n.text[i])) {
                run += foldForLiteral(n.text[i]);
                continue;
            }
            if (run.size() > best.text.size())
                best.text = run;
            run.clear();
        }
    }
    best.caseless = options.ignoreCase;
    return best;
}

LiteralSearcher::LiteralSearcher(RequiredLiteral literal)
    : literal_(std::move(literal.text)), caseless_(literal.caseless) {
    const std::size_t m = literal_.size();
    shift_.fill(std::uint32_t(m));
    for (std::size_t i = 0; i + 1 < m; ++i)
        shift_[literal_[i] & 0xFF] = std::uint32_t(m - 1 - i);
    if (caseless_) {
        // The shift is read at the subject's unit as it stands: an upper-case letter, the
        // Kelvin sign and the long s shift as their folded letter does.
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            shift_[c & 0xFF] = std::min(shift_[c & 0xFF], shift_[(c + 32) & 0xFF]);
        shift_[0x212A & 0xFF] = std::min(shift_[0x212A & 0xFF], shift_[u'k']);
        shift_[0x017F & 0xFF] = std::min(shift_[0x017F & 0xFF], shift_[u's']);
    }
}

std::size_t LiteralSearcher::find(std::u16string_view subject, std::size_t from) const {
    const std::size_t m = literal_.size();
    const std::size_t n = subject.size();
    if (m == 0 || from > n || n - from < m)
        return std::u16string_view::npos;
    const char16_t* s = subject.data();
    const char16_t* p = literal_.data();
    const char16_t last = p[m - 1];
    for (std::size_t at = from; at + m <= n;) {
        const char16_t u = s[at + m - 1];
        const char16_t c = caseless_ ? foldForLiteral(u) : u;
        if (c == last) {
            std::size_t k = 0;
            if (caseless_) {
                while (k + 1 < m && foldForLiteral(s[at + k]) == p[k])
                    ++k;
            } else {
                while (k + 1 < m && s[at + k] == p[k])
                    ++k;
            }
            if (k + 1 == m)
                return at;
        }
        at += shift_[u & 0xFF];
    }
    return std::u16string_view::npos;
}

} // namespace vexlo
