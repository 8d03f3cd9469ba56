// Which literal a pattern requires (from its syntax tree), and finding it in a subject.
#include "regex/literal_skip.h"

#include "regex/escapes.h"

#include <algorithm>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    if (best.text.size() < 2)
        return {}; // one unit: PCRE2's own search for a required unit does as well
    best.caseless = options.ignoreCase;
    return best;
}

namespace {

/// How common a unit looks in the texts users search (logs, code, prose); higher is rarer.
/// Punctuation counts as commoner than a digit: in dates, times and paths it comes at the
/// same places in every line, where a given digit does not.
int rarity(char16_t u) {
    if (u == u' ')
        return 0;
    if (u >= 0x80)
        return 5;
    if (u >= u'A' && u <= u'Z')
        return 4;
    static constexpr std::u16string_view kCommonLetters = u"etaoinsrhl";
    if (kCommonLetters.find(u) != std::u16string_view::npos)
        return 1;
    if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
        return 3;
    return 2;
}

} // namespace

LiteralSearcher::LiteralSearcher(RequiredLiteral literal)
    : literal_(std::move(literal.text)), caseless_(literal.caseless) {
    const std::size_t m = literal_.size();
    if (m == 0)
        return;
    std::size_t rarest = 0;
    for (std::size_t i = 1; i < m; ++i)
        if (rarity(literal_[i]) >= rarity(literal_[rarest]))
            rarest = i;
    const std::size_t other = rarest >= m / 2 ? 0 : m - 1;
    auto probe = [this](std::size_t offset) {
        Probe p;
        p.offset = offset;
        const char16_t c = literal_[offset];
        p.units.fill(c);
        if (caseless_ && c >= u'a' && c <= u'z') {
            p.units[1] = char16_t(c - 32);
            if (c == u'k')
                p.units[2] = 0x212A;
            else if (c == u's')
                p.units[2] = 0x017F;
        }
        return p;
    };
    first_ = probe(rarest);
    second_ = probe(other);
}

bool LiteralSearcher::matchesAt(const char16_t* at) const {
    const std::size_t m = literal_.size();
    if (caseless_) {
        for (std::size_t k = 0; k < m; ++k)
            if (foldForLiteral(at[k]) != literal_[k])
                return false;
        return true;
    }
    return std::equal(literal_.begin(), literal_.end(), at);
}

std::size_t LiteralSearcher::find(std::u16string_view subject, std::size_t from) const {
    const std::size_t m = literal_.size();
    const std::size_t n = subject.size();
    if (m == 0 || from > n || n - from < m)
        return std::u16string_view::npos;
    const char16_t* s = subject.data();
    const std::size_t last = n - m; // the last place the literal can start
    std::size_t at = from;
#if defined(__SSE2__)
    const auto hits = [](const __m128i& v, const Probe& p, bool caseless) {
        const __m128i hit = _mm_cmpeq_epi16(v, _mm_set1_epi16(short(p.units[0])));
        if (!caseless)
            return hit;
        return _mm_or_si128(
            _mm_or_si128(hit, _mm_cmpeq_epi16(v, _mm_set1_epi16(short(p.units[1])))),
            _mm_cmpeq_epi16(v, _mm_set1_epi16(short(p.units[2]))));
    };
    const auto load = [s](std::size_t i) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    };
    // Sixteen places at..at+15 at a time, as two halves of eight; the loads end inside the
    // subject as at + 15 <= last.
    for (; at + 15 <= last; at += 16) {
        const std::size_t a = at + first_.offset, b = at + second_.offset;
        const __m128i low =
            _mm_and_si128(hits(load(a), first_, caseless_), hits(load(b), second_, caseless_));
        const __m128i high = _mm_and_si128(hits(load(a + 8), first_, caseless_),
                                           hits(load(b + 8), second_, caseless_));
        // One bit a place: the low half of each unit's two mask bits, packed.
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
        while (mask != 0) {
            const std::size_t k = std::size_t(__builtin_ctz(mask));
            if (matchesAt(s + at + k))
                return at + k;
            mask &= mask - 1;
        }
    }
#endif
    for (; at <= last; ++at) {
        if (probeMatches(first_, s[at + first_.offset]) &&
            probeMatches(second_, s[at + second_.offset]) && matchesAt(s + at))
            return at;
    }
    return std::u16string_view::npos;
}

} // namespace vexlo
