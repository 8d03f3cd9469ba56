// The texts a run hands to the engine: line breaks, the code page round trip, conversion in
// pieces, cancellation and the quote token.
#include "match/engine_text.h"
#include "text/codepage.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

struct BreakCase {
    const char* name;
    std::u16string box;
    std::u16string engine;
};

TEST(EngineSubject, EveryLineBreakBecomesOneCrLf) {
    const BreakCase cases[] = {
        {"lf", u"a\nb", u"a\r\nb"},
        {"crlf stays one break", u"a\r\nb", u"a\r\nb"},
        {"lone cr", u"a\rb", u"a\r\nb"},
        {"cr then crlf", u"\r\r\n", u"\r\n\r\n"},
        {"lf cr is two breaks", u"\n\r", u"\r\n\r\n"},
        {"paragraph and line separators", u"a\u2029b\u2028c", u"a\r\nb\r\nc"},
        {"trailing break", u"a\n", u"a\r\n"},
        {"empty", u"", u""},
    };
    for (const auto& c : cases) {
        const auto engine = engineSubject(c.box);
        ASSERT_TRUE(engine) << c.name;
        EXPECT_EQ(engine->text, c.engine) << c.name;
        EXPECT_EQ(engine->lineBreaks, lineBreakOffsets(c.engine)) << c.name;
    }
}

TEST(EngineSubject, UnitsWithoutCodePageFormBecomeQuestionMarks) {
    // Chinese survives; an emoji (a surrogate pair) and a Thai letter have no code page 936 form.
    const auto engine = engineSubject(u"中文\U0001F600x\u0E01");
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->text, u"中文??x?");
}

// The subject is mapped unit by unit; what the matcher would get converts it whole.
TEST(EngineSubject, GivesWhatConvertingTheWholeTextGives) {
    // Long enough to be looked at for cancelling several times, with surrogate pairs, breaks
    // and Chinese at every kind of place.
    std::u16string box;
    for (int i = 0; box.size() < 700'000; ++i) {
        box += u"abc中文";
        if (i % 3 == 0)
            box += u"\U0001F600";
        if (i % 5 == 0)
            box += u'\n';
        if (i % 7 == 0)
            box += u"\r\n";
    }
    std::u16string crLf;
    for (std::size_t i = 0; i < box.size(); ++i) {
        if (box[i] == u'\n')
            crLf += u"\r\n";
        else if (box[i] == u'\r' && box[i + 1] == u'\n')
            crLf += u"\r\n", ++i;
        else
            crLf += box[i];
    }
    const auto engine = engineSubject(box);
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->text.size(), crLf.size());
    EXPECT_TRUE(engine->text == ansiToUtf16(utf16ToAnsi(crLf)));
    EXPECT_TRUE(engine->lineBreaks == lineBreakOffsets(crLf));
}

TEST(EngineSubject, EveryUnitAsTheCodePageConvertsIt) {
    // All units but the line breaks, in an order unlike the code page's, and surrogates
    // both paired and alone.
    std::u16string box;
    auto isBreak = [](char16_t unit) {
        return unit == u'\n' || unit == u'\r' || unit == 0x2028 || unit == 0x2029;
    };
    for (char32_t i = 0; i <= 0xFFFF; ++i) {
        const auto unit = char16_t((i * 40503u) & 0xFFFF);
        if (!isBreak(unit))
            box.push_back(unit);
    }
    box += u"\U0001F600\xDC00"
           u"a\xD800\n";
    const auto engine = engineSubject(box);
    ASSERT_TRUE(engine);
    std::u16string crLf;
    for (char16_t unit : box)
        crLf += isBreak(unit) ? std::u16string(u"\r\n") : std::u16string(1, unit);
    const std::u16string whole = ansiToUtf16(utf16ToAnsi(crLf));
    ASSERT_EQ(engine->text.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i)
        ASSERT_EQ(int(engine->text[i]), int(whole[i])) << "at " << i << " unit " << int(crLf[i]);
}

// A long text is converted in two halves at once: wherever the cut falls (on a CR, between CR
// and LF, inside runs of breaks, in ASCII or Chinese), the result is the one of a single pass.
TEST(EngineSubject, LongTextsComeOutAsFromOnePass) {
    struct Case {
        const char* name;
        std::u16string piece;
        std::size_t units;
    };
    const Case cases[] = {
        {"all CR LF", u"\r\n", 600'001},
        {"all lone CR", u"\r", 600'000},
        {"CR then LF apart", u"\r\r\n\n", 600'003},
        {"ASCII lines", u"2025-12-28 abc 42\r\n", 700'000},
        {"Chinese and breaks", u"中文\u2028x\U0001F600\r", 650'000},
        {"ASCII with a non-ASCII every 9th", u"abcdefgh\u00E9", 524'289},
    };
    for (const Case& c : cases) {
        std::u16string box;
        while (box.size() < c.units)
            box += c.piece;
        box.resize(c.units);
        std::u16string crLf;
        for (std::size_t i = 0; i < box.size(); ++i) {
            const char16_t unit = box[i];
            if (unit == u'\r' && i + 1 < box.size() && box[i + 1] == u'\n') {
                crLf += u"\r\n";
                ++i;
            } else if (unit == u'\r' || unit == u'\n' || unit == 0x2028 || unit == 0x2029) {
                crLf += u"\r\n";
            } else {
                crLf += unit;
            }
        }
        const auto engine = engineSubject(box);
        ASSERT_TRUE(engine) << c.name;
        EXPECT_TRUE(engine->text == ansiToUtf16(utf16ToAnsi(crLf))) << c.name;
        EXPECT_TRUE(engine->lineBreaks == lineBreakOffsets(crLf)) << c.name;
    }
}

// The check that lets a run take the kept subject of an equal text: true exactly when the
// conversion would give that subject.
TEST(IsEngineSubjectOf, TrueExactlyForTheConversionOfTheText) {
    std::u16string longAscii;
    while (longAscii.size() < 300'000)
        longAscii += u"2025-12-28 23:59:59 request id=42 ok\r\n";
    const std::u16string boxes[] = {
        u"",
        u"a\nb\r\nc\rd\u2028e",
        u"中文\U0001F600x\u0E01?",
        u"abcdefghijklmnop\nqrstuvwx",
        longAscii + u"中" + longAscii,
    };
    for (const std::u16string& box : boxes) {
        const std::u16string engine = engineSubject(box)->text;
        EXPECT_TRUE(isEngineSubjectOf(box, engine)) << box.size();
        // One unit changed, one more, one fewer, at the start, inside and at the end.
        for (const std::size_t at : {std::size_t(0), engine.size() / 2, engine.size()}) {
            std::u16string longer = engine;
            longer.insert(at, 1, u'x');
            EXPECT_FALSE(isEngineSubjectOf(box, longer)) << box.size() << " at " << at;
            if (at == engine.size())
                continue;
            std::u16string changed = engine;
            changed[at] = changed[at] == u'y' ? u'z' : u'y';
            EXPECT_FALSE(isEngineSubjectOf(box, changed)) << box.size() << " at " << at;
            std::u16string shorter = engine;
            shorter.erase(at, 1);
            EXPECT_FALSE(isEngineSubjectOf(box, shorter)) << box.size() << " at " << at;
        }
    }
    // A break must be CR LF in the subject; a unit without a form must be "?".
    EXPECT_FALSE(isEngineSubjectOf(u"a\nb", u"a\nb"));
    EXPECT_FALSE(isEngineSubjectOf(u"\u0E01", u"\u0E01"));
    const std::atomic<bool> cancelled{true};
    EXPECT_FALSE(isEngineSubjectOf(u"abc", u"abc", &cancelled));
}

TEST(EngineSubject, StopsWhenCancelled) {
    const std::atomic<bool> cancelled{true};
    EXPECT_FALSE(engineSubject(u"abc", &cancelled));
    const std::atomic<bool> going{false};
    EXPECT_EQ(engineSubject(u"abc", &going)->text, u"abc");
}

TEST(EnginePattern, QuoteTokenAndLineBreaks) {
    EXPECT_EQ(enginePattern(u"a#引号b#引号", true), u"a\"b\"");
    EXPECT_EQ(enginePattern(u"a#引号b", false), u"a#引号b");
    EXPECT_EQ(enginePattern(u"#引\n", true), u"#引\r\n");
    EXPECT_EQ(enginePattern(u"a\nb\U0001F600", false), u"a\r\nb??");
}

TEST(LineBreakOffsets, FindsTheCrOfEveryPair) {
    EXPECT_EQ(lineBreakOffsets(u"a\r\nb\r\n\r\n"), (std::vector<std::int32_t>{1, 4, 6}));
    EXPECT_EQ(lineBreakOffsets(u"\r\r\n\n\r"), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(lineBreakOffsets(u"").empty());
}

} // namespace
} // namespace vexlo
