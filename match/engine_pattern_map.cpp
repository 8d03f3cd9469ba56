// Lines the engine's pattern up with the box's text, unit by unit.
#include "match/engine_pattern_map.h"

#include "match/engine_text.h"

#include <algorithm>

namespace vexlo {
namespace {

// With restoreQuotes, this token of several box units stands for a single '"' in the engine's
// pattern.
constexpr std::u16string_view kQuoteToken = u"#\u5F15\u53F7"; // "#引号"

bool isBreak(char16_t unit) {
    return unit == u'\n' || unit == u'\r' || unit == u'\u2028' || unit == u'\u2029';
}

// Walks both texts together; false when they do not line up.
bool lineUp(std::u16string_view box, bool restoreQuotes, EnginePatternMap& map) {
    const std::u16string_view engine = map.pattern;
    std::size_t i = 0, j = 0;
    while (i < box.size()) {
        std::size_t boxUnits = 1, engineUnits = 1;
        // A lone break in the box (LF, CR, U+2028, U+2029) takes two engine units, and both map
        // back to the one box unit.
        if (isBreak(box[i])) {
            if (box[i] == u'\r' && i + 1 < box.size() && box[i + 1] == u'\n') {
                // A CR LF of the box stays CR LF: unit for unit.
                if (j >= engine.size())
                    return false;
                // Maps the CR here; the LF then goes through the common one-to-one step below.
                map.engineOfBox[i] = int(j);
                map.boxOfEngine[j] = int(i);
                ++i;
                ++j;
            } else {
                engineUnits = 2;
            }
        } else if (restoreQuotes && box.substr(i, kQuoteToken.size()) == kQuoteToken) {
            // Every box unit of the token maps to the one engine '"', and that '"' maps back to
            // the token's first unit.
            boxUnits = kQuoteToken.size();
            if (j >= engine.size() || engine[j] != u'"')
                return false;
        }
        if (j + engineUnits > engine.size())
            return false;
        for (std::size_t k = 0; k < boxUnits; ++k)
            map.engineOfBox[i + k] = int(j);
        for (std::size_t k = 0; k < engineUnits; ++k)
            map.boxOfEngine[j + k] = int(i);
        i += boxUnits;
        j += engineUnits;
    }
    // The line-up succeeds only if every engine unit was used.
    return j == engine.size();
}

} // namespace

EnginePatternMap enginePatternMap(std::u16string_view boxText, bool restoreQuotes) {
    EnginePatternMap map;
    map.pattern = enginePattern(boxText, restoreQuotes);
    // One extra entry in each array lets an end offset map as well; the fill maps the end of one
    // text to the end of the other.
    map.boxOfEngine.assign(map.pattern.size() + 1, int(boxText.size()));
    map.engineOfBox.assign(boxText.size() + 1, int(map.pattern.size()));
    if (!lineUp(boxText, restoreQuotes, map)) {
        // If the texts do not line up, the maps fall back to the same index, clamped to the other
        // text's length.
        for (std::size_t j = 0; j < map.pattern.size(); ++j)
            map.boxOfEngine[j] = int(std::min(j, boxText.size()));
        for (std::size_t i = 0; i < boxText.size(); ++i)
            map.engineOfBox[i] = int(std::min(i, map.pattern.size()));
    }
    return map;
}

std::pair<int, int> boxSpan(const EnginePatternMap& map, int start, int end) {
    const int last = int(map.pattern.size());
    start = std::clamp(start, 0, last);
    // The end is clamped to at least start, so the span is never reversed. For example, with a
    // pattern of 10 units, (5, 2) becomes (5, 5).
    end = std::clamp(end, start, last);
    return {map.boxOfEngine[std::size_t(start)], map.boxOfEngine[std::size_t(end)]};
}

} // namespace vexlo
