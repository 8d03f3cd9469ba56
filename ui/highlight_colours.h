// The colours of the matches drawn in sourceBox and of the group chips in resultList's
// header: two alternating tones for matches, a cycling palette for groups, and a stronger
// shade of each for the current row and the group under the pattern's caret.
#pragma once

#include <QColor>

namespace vexlo {

/// Groups share this many colours; group j and group j + GROUP_COLOURS look alike.
inline constexpr int GROUP_COLOURS = 6;

/// Background of the match of row (0-based): rows alternate between two tones, so adjacent
/// matches are told apart; strong gives the current row's colour, whatever the row.
QColor matchColour(int row, bool strong);

/// Background of capturing group (1-based) over its match, the same in the text and on the
/// group's column header; strong gives the emphasised shade. A group below 1 counts as 1.
QColor groupColour(int group, bool strong);

} // namespace vexlo
