// Column widths of resultList from the digits of the row count and the first rows' texts.
#include "ui/column_widths.h"

#include "match/match_table.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace vexlo {
namespace {

constexpr int CELL_PADDING = 12;   // the cell's margins and a little air
constexpr int MEASURED_CHARS = 80; // a longer text is measured by its start (it hits the cap)

int digitsOf(long long n) {
    int digits = 1;
    for (; n >= 10; n /= 10) {
        ++digits;
    }
    return digits;
}

int headerWidth(const QTableView* view, int column) {
    const QString title = view->model()->headerData(column, Qt::Horizontal).toString();
    return view->horizontalHeader()->fontMetrics().horizontalAdvance(title) + CELL_PADDING + 8;
}

int fittedWidth(const QTableView* view, const MatchTable* table, int column) {
    const QFontMetrics metrics = view->fontMetrics();
    int width = headerWidth(view, column);
    const int rows = std::min(table->rowCount(), FIT_ROWS);
    for (int row = 0; row < rows && width < FIT_MAX_WIDTH; ++row) {
        const QString text = table->index(row, column).data().toString().left(MEASURED_CHARS);
        width = std::max(width, metrics.horizontalAdvance(text) + CELL_PADDING);
    }
    return std::min(width, FIT_MAX_WIDTH);
}

} // namespace

int numberColumnWidth(const QTableView* view, long long rows) {
    const QString nines(digitsOf(std::max(rows, 1LL)), QLatin1Char('9'));
    return std::max(view->fontMetrics().horizontalAdvance(nines) + CELL_PADDING,
                    headerWidth(view, 0));
}

void fitColumnsToRows(QTableView* view, const MatchTable* table, int first) {
    QHeaderView* header = view->horizontalHeader();
    header->setStretchLastSection(true);
    const int rows = table->rowCount();
    if (first < FIT_ROWS) { // rows that the fitted widths measure
        const int columns = std::min(table->columnCount(), FIT_COLUMNS);
        for (int column = 1; column < columns; ++column) {
            header->resizeSection(column, fittedWidth(view, table, column));
        }
    } else if (digitsOf(first) == digitsOf(rows)) {
        return; // the largest number has as many digits as before
    }
    header->resizeSection(0, numberColumnWidth(view, rows));
}

} // namespace vexlo
