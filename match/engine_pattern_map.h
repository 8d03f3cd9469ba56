// The pattern as the engine reads it from patternBox, with the offsets that tie each of its
// units to the box's: a line break of the box is CR LF to the engine, and a QUOTE_TOKEN is one
// double quote when the quotes are restored. The explanation parses the engine's pattern and
// selects in the box through this map. Qt-free.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexlo {

struct EnginePatternMap {
    std::u16string pattern;       // enginePattern(boxText, restoreQuotes)
    std::vector<int> boxOfEngine; // per engine offset 0..pattern.size(): the box offset
    std::vector<int> engineOfBox; // per box offset 0..boxText.size(): the engine offset
};

/// The engine's pattern of boxText (a box's text, one unit per box position, as boxText of
/// the window gives it) and the offsets both ways. Each engine unit maps to the box unit it
/// comes from (both units of a CR LF to the one line break, the double quote to the token's
/// first unit); the end maps to the end. Should the engine's pattern not line up with the box
/// (it always does for the conversions above), offsets are clamped one for one instead.
EnginePatternMap enginePatternMap(std::u16string_view boxText, bool restoreQuotes);

/// The box span of the engine span [start, end), clamped into the pattern.
std::pair<int, int> boxSpan(const EnginePatternMap& map, int start, int end);

} // namespace vexlo
