// Follows the table's row and column changes; rows reach the view only as far as it asked.
#include "match/paged_rows.h"

#include "match/match_table.h"

#include <algorithm>
#include <utility>
#include <limits>

namespace vexlo {

PagedRows::PagedRows(MatchTable* table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
    shown_ = std::min(table_->rowCount(), wanted_);

    connect(table_, &QAbstractItemModel::rowsInserted, this,
            [this] { exposeUpTo(std::min(table_->rowCount(), wanted_)); });
    // The table only ever loses all its rows at once (a new run).
    connect(table_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] {
        changing_ = true;
        removing_ = shown_ > 0;
        if (removing_)
            beginRemoveRows({}, 0, shown_ - 1);
    });
    connect(table_, &QAbstractItemModel::rowsRemoved, this, [this] {
        shown_ = std::min(table_->rowCount(), PAGE_ROWS);
        wanted_ = PAGE_ROWS;
        if (std::exchange(removing_, false))
            endRemoveRows();
        changing_ = false;
    });
    connect(table_, &QAbstractItemModel::columnsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) {
                changing_ = true;
                beginInsertColumns({}, first, last);
            });
    connect(table_, &QAbstractItemModel::columnsInserted, this, [this] {
        endInsertColumns();
        changing_ = false;
    });
    connect(table_, &QAbstractItemModel::columnsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                changing_ = true;
                beginRemoveColumns({}, first, last);
            });
    connect(table_, &QAbstractItemModel::columnsRemoved, this, [this] {
        endRemoveColumns();
        changing_ = false;
    });
    connect(table_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        changing_ = true;
        beginResetModel();
    });
    connect(table_, &QAbstractItemModel::modelReset, this, [this] {
        shown_ = std::min(table_->rowCount(), PAGE_ROWS);
        wanted_ = PAGE_ROWS;
        endResetModel();
        changing_ = false;
    });
    connect(table_, &QAbstractItemModel::headerDataChanged, this,
            &QAbstractItemModel::headerDataChanged);
    connect(table_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles) {
                const int last = std::min(bottomRight.row(), shown_ - 1);
                if (topLeft.row() <= last)
                    emit dataChanged(index(topLeft.row(), topLeft.column()),
                                     index(last, bottomRight.column()), roles);
            });
}

int PagedRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shown_;
}

int PagedRows::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_->columnCount();
}

QVariant PagedRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown_)
        return {};
    return table_->data(table_->index(index.row(), index.column()), role);
}

QVariant PagedRows::headerData(int section, Qt::Orientation orientation, int role) const {
    return table_->headerData(section, orientation, role);
}

bool PagedRows::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && shown_ < table_->rowCount();
}

void PagedRows::fetchMore(const QModelIndex& parent) {
    if (parent.isValid())
        return;
    if (changing_) {
        // Asked from a handler of a change being announced: no insertion may begin inside it.
        QMetaObject::invokeMethod(this, [this] { fetchMore({}); }, Qt::QueuedConnection);
        return;
    }
    // Doubling keeps the number of fetches to the end of millions of rows small, and each
    // fetch's cost in proportion to what the user has already scrolled through.
    const int add = std::max(shown_, PAGE_ROWS);
    wanted_ = std::max(wanted_, int(std::min<long long>(std::numeric_limits<int>::max(),
                                                        (long long)shown_ + add)));
    exposeUpTo(std::min(table_->rowCount(), wanted_));
}

bool PagedRows::fetchThrough(int row) {
    if (row < 0 || row >= table_->rowCount())
        return false;
    if (row >= shown_) {
        // A page beyond the row, so that it does not sit at the very end of the view.
        wanted_ = std::max(wanted_, int(std::min<long long>(std::numeric_limits<int>::max(),
                                                            (long long)row + PAGE_ROWS)));
        exposeUpTo(std::min(table_->rowCount(), wanted_));
    }
    return true;
}

void PagedRows::exposeUpTo(int end) {
    if (end <= shown_ || changing_)
        return;
    changing_ = true;
    beginInsertRows({}, shown_, end - 1);
    shown_ = end;
    endInsertRows();
    changing_ = false;
}

} // namespace vexlo
