// The matches and groups that fall into a stretch of sourceBox (the part on screen), found by
// binary search over the table's rows, each clipped to the stretch: what the highlighting
// draws. The cost depends on the rows in the stretch, never on the rows of the table.
#pragma once

#include "text/ansi_text.h"

#include <vector>

namespace vexlo {

class MatchTable;

/// A piece of a match (group 0) or of one of its groups, in editor units, end exclusive.
struct HighlightSpan {
    CharPos start = 0;
    CharPos end = 0;
    int row = 0;
    int group = 0;
};

/// Every non-empty match and group of table that overlaps [first, end), clipped to it: for
/// each row in text order its match, then its groups by number (so a group nested in another
/// comes after it). Stops after maxRows rows. Empty for an empty stretch or table.
std::vector<HighlightSpan> visibleSpans(const MatchTable& table, CharPos first, CharPos end,
                                        int maxRows);

/// The row whose match covers editor character pos (pos itself, not the gap after it); -1
/// when pos lies outside every match.
int rowCoveringChar(const MatchTable& table, CharPos pos);

} // namespace vexlo
