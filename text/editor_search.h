// Searches over an editor box's text as its mirror holds it (UTF-16, each line break one "\n")
// that give what the same searches over the box's code page 936 text (as readText gives it,
// CR LF for each break) give, in editor positions, without converting the whole text first.
#pragma once

#include "text/ansi_text.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vexlo {

/// The code page 936 form of each UTF-16 unit taken alone, as utf16ToAnsi gives it, indexed
/// by the unit: a value below 0x100 is one byte, a larger one two bytes (the high byte first).
/// A unit without a form (a surrogate too) gives "?". Made once, on first use.
const std::array<std::uint16_t, 0x10000>& codePageForms();

/// findTextReverse over the box's bytes (case exact), in editor units: where the last
/// occurrence of wanted that begins on a character and ends at or before editor position end
/// begins, or -1. wanted is whole characters with CR LF for each break, as readText gives it.
/// One pass backwards from end at most.
CharPos findLastInEditorText(std::u16string_view text, std::string_view wanted, CharPos end);

/// nthOccurrence over the box's bytes (overlapping occurrences at any byte, a miss starting
/// the count again), in editor units: the editor position of the character holding the first
/// byte of the place the walk gives for n (the character after it when that byte is the second
/// of a pair); 0 when n < 1, -1 when the walk gives none. One pass over the text, and a second
/// up to the place found.
CharPos nthOccurrenceInEditorText(std::u16string_view text, std::string_view match, int n);

} // namespace vexlo
