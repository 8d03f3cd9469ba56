// Rows are in the order of their start and never overlap (a global run moves past each
// match), so the rows of a stretch are one run of rows found from its first character.
#include "ui/visible_matches.h"

#include "match/match_table.h"

#include <algorithm>
#include <optional>

namespace vexlo {

std::vector<HighlightSpan> visibleSpans(const MatchTable& table, CharPos first, CharPos end,
                                        int maxRows) {
    std::vector<HighlightSpan> spans;
    if (first >= end || maxRows <= 0) {
        return spans;
    }
    const int rows = table.rowCount();
    const int groups = table.groupCount();
    // The row starting at or before first may reach into the stretch; none before it can.
    int row = std::max(table.rowAtOrBefore(first), 0);
    for (int taken = 0; row < rows && taken < maxRows; ++row) {
        const std::optional<SourceSpan> match = table.sourceSpan(row);
        if (!match || match->start >= end) {
            break;
        }
        if (match->start + match->length <= first) {
            continue;
        }
        ++taken;
        for (int group = 0; group <= groups; ++group) {
            const std::optional<SourceSpan> part = group == 0 ? match : table.groupSpan(row, group);
            if (!part) {
                continue;
            }
            const CharPos from = std::max(part->start, first);
            const CharPos to = std::min(part->start + part->length, end);
            if (from < to) {
                spans.push_back({from, to, row, group});
            }
        }
    }
    return spans;
}

int rowCoveringChar(const MatchTable& table, CharPos pos) {
    const int row = table.rowAtOrBefore(pos);
    const std::optional<SourceSpan> match = table.sourceSpan(row);
    if (!match || pos >= match->start + match->length) {
        return -1;
    }
    return row;
}

} // namespace vexlo
