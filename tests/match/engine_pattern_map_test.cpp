// The engine's pattern lined up with patternBox: line breaks that grow to CR LF, the quote
// token that shrinks to one double quote, and units with no code page 936 form.
#include "match/engine_pattern_map.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vexlo {
namespace {

struct MapCase {
    const char* name;
    std::u16string box;
    bool restoreQuotes;
    std::u16string engine;
    std::vector<int> boxOfEngine; // pattern.size() + 1 entries
    std::vector<int> engineOfBox; // box.size() + 1 entries
};

TEST(EnginePatternMap, TiesEveryEngineUnitToTheBoxUnitItComesFrom) {
    const MapCase cases[] = {
        {"plain", u"ab", false, u"ab", {0, 1, 2}, {0, 1, 2}},
        {"line break grows to CR LF", u"a\nb", false, u"a\r\nb", {0, 1, 1, 2, 3}, {0, 1, 3, 4}},
        {"CR LF stays", u"\r\n", false, u"\r\n", {0, 1, 2}, {0, 1, 2}},
        {"quote token restored",
         u"x#\u5F15\u53F7y",
         true,
         u"x\"y",
         {0, 1, 4, 5},
         {0, 1, 1, 1, 2, 3}},
        {"quote token kept", u"#\u5F15\u53F7", false, u"#\u5F15\u53F7", {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"no code page 936 form",
         u"\u0E01\xD83D\xDE00",
         false,
         u"??"
         u"?",
         {0, 1, 2, 3},
         {0, 1, 2, 3}},
        {"empty", u"", true, u"", {0}, {0}},
    };
    for (const MapCase& c : cases) {
        const EnginePatternMap map = enginePatternMap(c.box, c.restoreQuotes);
        EXPECT_EQ(map.pattern, c.engine) << c.name;
        EXPECT_EQ(map.boxOfEngine, c.boxOfEngine) << c.name;
        EXPECT_EQ(map.engineOfBox, c.engineOfBox) << c.name;
    }
}

TEST(EnginePatternMap, BoxSpanOfAnEngineSpanClampsIntoThePattern) {
    const EnginePatternMap map = enginePatternMap(u"a\n#\u5F15\u53F7b", true); // a CR LF " b
    EXPECT_EQ(boxSpan(map, 1, 3), std::make_pair(1, 2)); // the CR LF: the one line break
    EXPECT_EQ(boxSpan(map, 3, 4), std::make_pair(2, 5)); // the quote: the whole token
    EXPECT_EQ(boxSpan(map, 3, 3), std::make_pair(2, 2));
    EXPECT_EQ(boxSpan(map, -5, 99), std::make_pair(0, 6));
    EXPECT_EQ(boxSpan(map, 4, 2), std::make_pair(5, 5));
}

} // namespace
} // namespace vexlo
