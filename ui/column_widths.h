// Widths of resultList's columns that suit the rows of a run: "序号" as wide as the largest row
// number needs, the others fitted to their header and first rows within a cap, the last one
// stretched to the view's edge. The user can still drag every column.
#pragma once

class QTableView;

namespace vexlo {

class MatchTable;

/// Fits the columns after rows first.. were inserted: every column while the first FIT_ROWS
/// rows come in, then only "序号", and only when the row count gained a digit.
void fitColumnsToRows(QTableView* view, const MatchTable* table, int first);

/// Width of "序号" for rows rows: the digits of the largest number, measured as nines, or the
/// header, whichever is wider.
int numberColumnWidth(const QTableView* view, long long rows);

/// Rows and columns measured for a fitted width, and its cap in pixels.
inline constexpr int FIT_ROWS = 30;
inline constexpr int FIT_COLUMNS = 64;
inline constexpr int FIT_MAX_WIDTH = 320;

} // namespace vexlo
