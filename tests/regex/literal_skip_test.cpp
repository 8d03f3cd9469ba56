// The required-literal skip: which literal a pattern requires, the caseless search agreeing
// with PCRE2's own case folding unit for unit, and searches with and without the skip giving
// the same matches, over chosen cases and over generated patterns and subjects.
#include "regex/literal_skip.h"
#include "regex/regex.h"
#include "regex/syntax_tree.h"

#include "printable.h"

#include <gtest/gtest.h>

#include <unicode/uchar.h>

#include <random>
#include <vector>

namespace vexlo {
namespace {

struct LiteralCase {
    const char16_t* pattern;
    bool ignoreCase;
    const char16_t* literal; // empty: no skip
};

TEST(RequiredLiteral, IsTheLongestLiteralInEveryMatchWithoutALineFeed) {
    const LiteralCase cases[] = {
        {u"^.*error.*$", false, u"error"},
        {u"2025-12-28 23:", false, u"2025-12-28 23:"},
        {u"2025-12-28 23:", true, u"2025-12-28 23:"},
        // Groups and repeats taken at least once hold required literals; the longest wins.
        {u"(ab)+x(?:cde)", false, u"cde"},
        {u"abc*", false, u"ab"},
        {u"ab*", false, u""}, // one unit is not worth it
        {u"a\\x41\\.", false, u"aA."},
        // Not under an alternation, a lookahead, or a repeat that may be absent.
        {u"error|warn", false, u""},
        {u"(?=error)\\w+", false, u""},
        {u"xy(?!abc)", false, u"xy"},
        {u"(error)?xy", false, u"xy"},
        {u"(?:error){0,3}", false, u""},
        // Anything that can take a line feed turns the skip off.
        {u"error\\s", false, u""},
        {u"error[^x]", false, u""},
        {u"error\\D", false, u""},
        {u"error\\W", false, u""},
        {u"error[\\s]", false, u""},
        {u"error\\n", false, u""},
        {u"error\\12", false, u""},
        {u"error[\\x00-\\x7f]", false, u""},
        {u"(?=[^a])error", false, u""},
        // ... and what cannot does not.
        {u"error[^\\n]\\S\\d\\w[\\r\\t]\\r.", false, u"error"},
        {u"error[^\\s]", false, u"error"},
        // Under ignore-case: folded, and only stretches whose case variants are known.
        {u"Error", true, u"error"},
        {u"\u00C9tat KO", true, u"tat ko"},
        {u"\u9519\u8BEFx\u00E9", true, u"\u9519\u8BEFx"},
        {u"\u00E9", true, u""},
        {u"\u00C9tat", false, u"\u00C9tat"},
        // A rejected pattern gives none.
        {u"error(", false, u""},
    };
    for (const LiteralCase& c : cases) {
        RegexOptions options;
        options.ignoreCase = c.ignoreCase;
        const RequiredLiteral r = findRequiredLiteral(parsePattern(c.pattern), options);
        EXPECT_EQ(printable(r.text), printable(c.literal)) << printable(c.pattern);
        if (!r.text.empty()) {
            EXPECT_EQ(r.caseless, c.ignoreCase) << printable(c.pattern);
        }
    }
}

TEST(LiteralSearcher, FindsEachOccurrenceFromAnOffset) {
    const LiteralSearcher exact(RequiredLiteral{u"abab", false});
    const std::u16string subject = u"xababab\u0161bab abab";
    std::vector<std::size_t> found;
    for (std::size_t at = exact.find(subject, 0); at != std::u16string::npos;
         at = exact.find(subject, at + 1))
        found.push_back(at);
    EXPECT_EQ(found, (std::vector<std::size_t>{1, 3, 12}));
    EXPECT_EQ(exact.find(subject, 13), std::u16string::npos);
    EXPECT_EQ(exact.find(subject, subject.size() + 1), std::u16string::npos);
    EXPECT_EQ(exact.find(u"aba", 0), std::u16string::npos);
    // Units are compared whole: '\u0161' and 'a' share their low byte.
    const LiteralSearcher tail(RequiredLiteral{u"\u0161a", false});
    EXPECT_EQ(tail.find(u"aaa\u0161a", 0), 3u);
    // Within and past the places compared at a time (sixteen with SSE2), and at the end.
    const std::u16string longer = std::u16string(37, u'x') + u"\u0161a" + u"x\u0161a";
    EXPECT_EQ(tail.find(longer, 0), 37u);
    EXPECT_EQ(tail.find(longer, 38), 40u);
    EXPECT_EQ(tail.find(longer, 41), std::u16string::npos);

    const LiteralSearcher caseless(RequiredLiteral{u"ks", true});
    EXPECT_EQ(caseless.find(u"xKS", 0), 1u);
    EXPECT_EQ(caseless.find(u"x\u212A\u017F", 0), 1u);
    EXPECT_EQ(caseless.find(u"x\u212B\u0053", 0), std::u16string::npos);
    const std::u16string folded =
        std::u16string(5, u'k') + u"\u212A\u017F" + std::u16string(20, u'x');
    EXPECT_EQ(caseless.find(folded, 0), 5u);
    EXPECT_EQ(caseless.find(folded, 6), std::u16string::npos);
}

/// Every unit PCRE2 matches for pattern under CASELESS|UCP, the skip off.
std::vector<char16_t> caselessMatches(const std::u16string& pattern) {
    static const std::u16string everyUnit = [] {
        std::u16string s;
        for (unsigned u = 0; u <= 0xFFFF; ++u)
            s += char16_t(u);
        return s;
    }();
    RegexOptions options;
    options.useLiteralSkip = false;
    const Regex regex = Regex::compile(pattern, options);
    std::vector<char16_t> units;
    regex.forEachMatch(everyUnit, [&](MatchOffsets m) {
        units.push_back(everyUnit[std::size_t(m[0])]);
        return true;
    });
    return units;
}

TEST(LiteralSearcher, FoldsAsPcre2DoesForEveryAsciiUnit) {
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02x", unsigned(c));
        const std::u16string pattern(escape, escape + 4);
        std::vector<char16_t> expected;
        for (unsigned u = 0; u <= 0xFFFF; ++u)
            if (foldForLiteral(char16_t(u)) == foldForLiteral(c))
                expected.push_back(char16_t(u));
        EXPECT_EQ(caselessMatches(pattern), expected) << char(c);
    }
}

TEST(LiteralSearcher, TakesTheCjkBlocksAsUnitsWithoutCase) {
    // Nothing outside folds into them, nothing inside folds out, and none has another case.
    std::vector<char16_t> inside;
    for (unsigned u = 0x2E80; u <= 0x9FFF; ++u) {
        inside.push_back(char16_t(u));
        EXPECT_TRUE(u_foldCase(UChar32(u), U_FOLD_CASE_DEFAULT) == UChar32(u) &&
                    u_tolower(UChar32(u)) == UChar32(u) && u_toupper(UChar32(u)) == UChar32(u))
            << u;
    }
    EXPECT_EQ(caselessMatches(u"[\\u2e80-\\u9fff]"), inside);
    EXPECT_TRUE(caselessMatches(u"[^\\u2e80-\\u9fff]").size() == 0x10000 - inside.size());
}

/// Every match of pattern over subject: its offsets, then how the search ended.
std::vector<std::int32_t> matches(const std::u16string& pattern, const std::u16string& subject,
                                  RegexOptions options) {
    std::vector<std::int32_t> out;
    const Regex regex = Regex::compile(pattern, options);
    const ExecStatus status = regex.forEachMatch(subject, [&](MatchOffsets m) {
        out.insert(out.end(), m.begin(), m.end());
        return true;
    });
    out.push_back(regex.ok() ? int(status) : -100);
    return out;
}

void expectSameWithAndWithoutSkip(const std::u16string& pattern, const std::u16string& subject,
                                  RegexOptions options) {
    RegexOptions without = options;
    without.useLiteralSkip = false;
    EXPECT_EQ(matches(pattern, subject, options), matches(pattern, subject, without))
        << printable(pattern) << " over " << printable(subject) << " i" << options.ignoreCase
        << " m" << options.multiline << " g" << options.global << " jit" << options.useJit;
}

TEST(LiteralSkip, GivesTheSameMatchesAsTheFullSearch) {
    const std::u16string subject =
        u"error at start\r\nno\r\nx error y error z\r\n\r\nERROR \u212Aey\nerrorerror\rerror\n"
        u"tail error";
    const char16_t* patterns[] = {
        u"^.*error.*$", u"error",          u"r{2}or",      u"\\berror\\b",
        u"(e)(r)ror",   u"^error",         u"error$",      u"error.",
        u".error",      u"[^x]?error\\r?", u"or\\w*",      u"(?:x )?error (\\w)",
        u"key",         u"error(?=\\r)",   u"(err)or\\1?", u"error error",
        u"n?o$",
    };
    for (const char16_t* p : patterns)
        for (unsigned flags = 0; flags < 16; ++flags) {
            RegexOptions options;
            options.ignoreCase = flags & 1;
            options.multiline = flags & 2;
            options.global = flags & 4;
            options.useJit = flags & 8;
            expectSameWithAndWithoutSkip(p, subject, options);
        }
}

TEST(LiteralSkip, GivesTheSameMatchesOverGeneratedPatternsAndSubjects) {
    static constexpr std::u16string_view kPatternUnits = u"ab.^$*+?|()[]\\bswdkK\n\r-";
    static constexpr std::u16string_view kSubjectUnits = u"abkK \r\n\u212A\u017Fs";
    std::mt19937 random(11);
    auto draw = [&](std::u16string_view from, unsigned maxLength) {
        std::u16string s;
        const unsigned length = random() % (maxLength + 1);
        for (unsigned k = 0; k < length; ++k)
            s += from[random() % from.size()];
        return s;
    };
    for (int n = 0; n < 3000 && !HasFailure(); ++n) {
        // A literal stretch in the middle makes the skip likely to apply.
        const std::u16string pattern =
            draw(kPatternUnits, 4) + draw(u"abk", 3) + u"b" + draw(kPatternUnits, 4);
        const std::u16string subject = draw(kSubjectUnits, 40);
        RegexOptions options;
        options.ignoreCase = random() % 2;
        options.multiline = random() % 2;
        options.useJit = random() % 2;
        expectSameWithAndWithoutSkip(pattern, subject, options);
    }
}

} // namespace
} // namespace vexlo
