// PagedRows: the rows of a MatchTable as the result view sees them, handed over a page at a
// time as the view scrolls (canFetchMore/fetchMore). A view keeps a header entry per row it has
// been told of and lays them out again on every insertion; told of a few pages instead of
// millions of rows, it stays as quick at the end of a long run as at its start.
#pragma once

#include <QAbstractTableModel>

namespace vexlo {

class MatchTable;

class PagedRows : public QAbstractTableModel {
    Q_OBJECT
public:
    /// Rows handed to the view before it asks for more, and the least a fetch adds.
    static constexpr int PAGE_ROWS = 4096;

    /// Shows table's rows (row numbers are the same on both), its columns and its headers.
    /// table must outlive this object and live on the same thread.
    explicit PagedRows(MatchTable* table, QObject* parent = nullptr);

    /// Rows handed to the view so far (at most the table's row count).
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    /// True while the table has rows the view has not been given.
    bool canFetchMore(const QModelIndex& parent) const override;
    /// Hands over as many rows again as the view has, a page at least.
    void fetchMore(const QModelIndex& parent) override;

    /// Makes sure row (a row of the table) is handed over, with the rows before it, so that it
    /// can be selected and scrolled to; false when the table has no such row.
    bool fetchThrough(int row);

    MatchTable* table() const { return table_; }

private:
    /// Hands over the table's rows up to (not including) end, in one insertion.
    void exposeUpTo(int end);

    MatchTable* table_;
    int shown_ = 0;            // rows handed over; window thread only
    int wanted_ = PAGE_ROWS;   // rows the view may have as the table grows; window thread only
    bool changing_ = false;    // a change is being announced; window thread only
    bool removing_ = false;    // a removal of shown rows is under way; window thread only
};

} // namespace vexlo
