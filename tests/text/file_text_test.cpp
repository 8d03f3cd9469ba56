// Decoding a text file: the encoding a byte-order mark or the bytes decide, line breaks made
// one "\n" and told apart, NUL bytes refused, characters kept whole where the decode cuts the
// input into pieces, and a cancel heard.
#include "text/file_text.h"

#include "text/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vexlo {
namespace {

using namespace std::string_literals;

constexpr std::size_t MIB = std::size_t(1) << 20;

struct DecodeCase {
    const char* name;
    std::string bytes;
    DecodeOutcome outcome;
    TextEncoding encoding;
    LineBreaks breaks;
    std::u16string text;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodeCases : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeCases, GivesEncodingBreaksAndText) {
    const DecodeCase& c = GetParam();
    const DecodedText got = decodeFileText(c.bytes);
    EXPECT_EQ(got.outcome, c.outcome);
    EXPECT_EQ(got.text, c.text);
    if (c.outcome == DecodeOutcome::decoded) {
        EXPECT_EQ(got.encoding, c.encoding);
        EXPECT_EQ(got.lineBreaks, c.breaks);
    }
}

constexpr auto OK = DecodeOutcome::decoded;
constexpr auto NOT_TEXT = DecodeOutcome::notText;
constexpr auto U8 = TextEncoding::utf8;
constexpr auto CP936 = TextEncoding::codePage936;

INSTANTIATE_TEST_SUITE_P(
    FileText, DecodeCases,
    testing::Values(
        DecodeCase{"empty", "", OK, U8, LineBreaks::none, u""},
        DecodeCase{"utf8_lf", "a\xE4\xB8\xAD\nb\n", OK, U8, LineBreaks::lf, u"a\u4E2D\nb\n"},
        DecodeCase{"utf8_astral", "\xF0\x9F\x98\x80\r\n", OK, U8, LineBreaks::crLf,
                   u"\U0001F600\n"},
        DecodeCase{"utf8_bom", "\xEF\xBB\xBFx\r\ny", OK, TextEncoding::utf8WithBom,
                   LineBreaks::crLf, u"x\ny"},
        DecodeCase{"utf8_bom_bad_byte_kept_as_utf8", "\xEF\xBB\xBFx\xFFy", OK,
                   TextEncoding::utf8WithBom, LineBreaks::none, u"x\uFFFDy"},
        DecodeCase{"bom_only", "\xEF\xBB\xBF", OK, TextEncoding::utf8WithBom, LineBreaks::none,
                   u""},
        DecodeCase{"utf16le", "\xFF\xFE\x2D\x4E\r\0\n\0A\0"s, OK, TextEncoding::utf16Le,
                   LineBreaks::crLf, u"\u4E2D\nA"},
        DecodeCase{"utf16be", "\xFE\xFF\x4E\x2D\0\r\0B"s, OK, TextEncoding::utf16Be, LineBreaks::cr,
                   u"\u4E2D\nB"},
        DecodeCase{"utf16le_odd_last_byte",
                   "\xFF\xFE"
                   "A\0B"s,
                   OK, TextEncoding::utf16Le, LineBreaks::none, u"A\uFFFD"},
        DecodeCase{"utf16le_nul_unit",
                   "\xFF\xFE"
                   "A\0\0\0"s,
                   NOT_TEXT, U8, LineBreaks::none, u""},
        DecodeCase{"gbk", "\xD6\xD0\xCE\xC4\rx", OK, CP936, LineBreaks::cr, u"\u4E2D\u6587\nx"},
        DecodeCase{"gbk_second_byte_in_ascii_range", "\x81\x40\n", OK, CP936, LineBreaks::lf,
                   u"\u4E02\n"},
        DecodeCase{"utf8_cut_short_at_end", "ok\xE4\xB8", OK, CP936, LineBreaks::none, u"ok\u6D93"},
        DecodeCase{"mixed", "a\r\nb\nc\rd", OK, U8, LineBreaks::mixed, u"a\nb\nc\nd"},
        DecodeCase{"cr_then_crlf", "\r\r\n", OK, U8, LineBreaks::mixed, u"\n\n"},
        DecodeCase{"lf_cr_is_two_breaks", "\n\r", OK, U8, LineBreaks::mixed, u"\n\n"},
        DecodeCase{"nul_in_utf8", "text\0more"s, NOT_TEXT, U8, LineBreaks::none, u""},
        DecodeCase{"nul_after_utf8_bom", "\xEF\xBB\xBF\0"s, NOT_TEXT, U8, LineBreaks::none, u""},
        DecodeCase{"nul_in_gbk", "\xD6\xD0\0"s, NOT_TEXT, U8, LineBreaks::none, u""}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

// The whole text unified by hand: the reference the pieces must add up to.
std::u16string unified(std::u16string text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue;
        }
        out += text[i] == u'\r' ? u'\n' : text[i];
    }
    return out;
}

// Three megabytes and a bit of UTF-8 in characters of one to four bytes, so that characters
// straddle every place a megabyte ends.
TEST(FileText, Utf8CharactersAcrossPiecesStayWhole) {
    const std::string unit = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\r\n"; // a é 中 😀 CR LF
    std::u16string expected;
    std::string bytes;
    while (bytes.size() < 3 * MIB + 7) {
        bytes += unit;
        expected += u"a\u00E9\u4E2D\U0001F600\n";
    }
    const DecodedText got = decodeFileText(bytes);
    ASSERT_EQ(got.outcome, DecodeOutcome::decoded);
    EXPECT_EQ(got.encoding, TextEncoding::utf8);
    EXPECT_EQ(got.lineBreaks, LineBreaks::crLf);
    EXPECT_TRUE(got.text == expected);
}

// Code page 936 pairs whose second byte looks like ASCII ("丂" is 81 40), with a line break
// only now and then, and a stretch of over a megabyte with no byte that ends a character for
// sure: the pieces must still add up to the one-piece conversion.
TEST(FileText, CodePage936PairsAcrossPiecesStayWhole) {
    struct Layout {
        const char* name;
        std::string bytes;
    };
    std::string sparseBreaks;
    while (sparseBreaks.size() < 3 * MIB) {
        sparseBreaks += "x";
        for (int i = 0; i < 5000; ++i) {
            sparseBreaks += "\x81\x40\xD6\xD0";
        }
        sparseBreaks += "\r\n";
    }
    std::string noBreaks = "\xFF"; // not UTF-8 from the first byte
    while (noBreaks.size() < 2 * MIB + 3) {
        noBreaks += "\x81\x40"
                    "AB";
    }
    noBreaks += "\n\xD6\xD0";
    for (const Layout& layout : {Layout{"sparse breaks", sparseBreaks}, Layout{"none", noBreaks}}) {
        SCOPED_TRACE(layout.name);
        const DecodedText got = decodeFileText(layout.bytes);
        ASSERT_EQ(got.outcome, DecodeOutcome::decoded);
        EXPECT_EQ(got.encoding, TextEncoding::codePage936);
        EXPECT_TRUE(got.text == unified(ansiToUtf16(layout.bytes)));
    }
}

// Valid UTF-8 for two megabytes, then one byte that is not: the whole file is code page 936.
TEST(FileText, LateBadByteMakesTheWholeFileCodePage936) {
    std::string bytes;
    while (bytes.size() < 2 * MIB) {
        bytes += "line of text\n";
    }
    bytes += "\xD6\xD0";
    const DecodedText got = decodeFileText(bytes);
    EXPECT_EQ(got.encoding, TextEncoding::codePage936);
    EXPECT_EQ(got.text.size(), bytes.size() - 1);
    EXPECT_EQ(got.text.back(), u'\u4E2D');
}

TEST(FileText, ProgressClimbsToTheEnd) {
    std::string lines = "\xFF"; // code page 936, cut into pieces at its line breaks
    while (lines.size() < 3 * MIB) {
        lines += "a line\n";
    }
    for (const std::string& bytes :
         {std::string(3 * MIB + 1, 'a'), "\xFF\xFE"s + std::string(3 * MIB, 'b'), lines}) {
        SCOPED_TRACE(bytes.substr(0, 2));
        std::vector<std::size_t> seen;
        const DecodedText got = decodeFileText(bytes, [&](std::size_t done, std::size_t total) {
            EXPECT_EQ(total, bytes.size());
            seen.push_back(done);
            return true;
        });
        EXPECT_EQ(got.outcome, DecodeOutcome::decoded);
        ASSERT_GE(seen.size(), 3u);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        EXPECT_EQ(seen.back(), bytes.size());
    }
}

TEST(FileText, CancelStopsWithNoText) {
    const std::string bytes(4 * MIB, 'a');
    int calls = 0;
    const DecodedText got = decodeFileText(bytes, [&](std::size_t, std::size_t) {
        ++calls;
        return calls < 2;
    });
    EXPECT_EQ(got.outcome, DecodeOutcome::cancelled);
    EXPECT_TRUE(got.text.empty());
    EXPECT_EQ(calls, 2); // not asked again once told to stop
}

TEST(FileText, SizeAboveTheCapIsRefusedUnread) {
    // The size alone decides, before a byte is read, so the view may claim more than it holds.
    const char byte = 'a';
    const DecodedText got = decodeFileText(std::string_view(&byte, MAX_TEXT_FILE_BYTES + 1));
    EXPECT_EQ(got.outcome, DecodeOutcome::tooLarge);
    EXPECT_TRUE(got.text.empty());
}

} // namespace
} // namespace vexlo
