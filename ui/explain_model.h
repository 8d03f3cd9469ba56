// The tree model of the page "正则解释": a view over one Explanation's node vector (no item
// per node), with the error of a rejected pattern as a last top-level row. Column 0 holds each
// node's pattern text, column 1 what it means; warning and error rows carry an icon and a
// colour. Window thread only.
#pragma once

#include "regex/explain.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <memory>

namespace vexlo {

class ExplainModel : public QAbstractItemModel {
    Q_OBJECT
  public:
    explicit ExplainModel(QObject* parent = nullptr);

    /// Shows explanation in place of the one before (one model reset).
    void setExplanation(std::shared_ptr<const Explanation> explanation);
    const Explanation& explanation() const { return *explanation_; }

    /// The node of index; -1 for the error row and an invalid index.
    int nodeOf(const QModelIndex& index) const;
    bool isErrorRow(const QModelIndex& index) const;
    /// The index (column 0) of node, or of the error row; invalid when there is none.
    QModelIndex indexOfNode(int node) const;
    QModelIndex errorIndex() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    bool hasError() const;
    bool hasWarning(int node) const;
    QString lineText(const QModelIndex& index) const;

    std::shared_ptr<const Explanation> explanation_; // never null
    QIcon warningIcon_;
    QIcon errorIcon_;
};

} // namespace vexlo
