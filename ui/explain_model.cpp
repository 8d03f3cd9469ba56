// ExplainModel: rows and parents come from the explanation's links, texts are made when the
// view asks for them, so a reset costs the same for ten nodes or ten thousand.
#include "ui/explain_model.h"

#include <QApplication>
#include <QColor>
#include <QStyle>

#include <limits>

namespace vexlo {
namespace {

// Internal id of the error row. Node rows use their node index as id, which comes from a
// non-negative int, so this maximum value marks the one row that is not a node.
constexpr quintptr kErrorId = std::numeric_limits<quintptr>::max();

// Foreground colours that data() gives warning and error rows; rows with neither get no colour.
const QColor WARNING_COLOUR(176, 88, 0);
const QColor ERROR_COLOUR(204, 0, 0);

} // namespace

// Starts from an empty Explanation so explanation_ is never null before the first setExplanation.
// The icons stay null when the application has no style.
ExplainModel::ExplainModel(QObject* parent)
    : QAbstractItemModel(parent), explanation_(std::make_shared<const Explanation>()) {
    if (QStyle* style = QApplication::style()) {
        warningIcon_ = style->standardIcon(QStyle::SP_MessageBoxWarning);
        errorIcon_ = style->standardIcon(QStyle::SP_MessageBoxCritical);
    }
}

// A null explanation is replaced by an empty one. The swap sits between beginResetModel and
// endResetModel, so views drop every index they hold before the node vector changes.
void ExplainModel::setExplanation(std::shared_ptr<const Explanation> explanation) {
    beginResetModel();
    explanation_ = explanation ? std::move(explanation) : std::make_shared<const Explanation>();
    endResetModel();
}

bool ExplainModel::hasError() const {
    return explanation_->tree.error.kind != CompileError::Kind::none;
}

// Consecutive entries of warningBegin bound a node's warnings, so node n has some when entries n
// and n+1 differ. For example, with {0, 0, 2} node 0 has none and node 1 has two. Node -1 (the
// error row) and any node past the vector give false.
bool ExplainModel::hasWarning(int node) const {
    const std::vector<int>& begin = explanation_->warningBegin;
    return node >= 0 && std::size_t(node) + 1 < begin.size() &&
           begin[std::size_t(node)] != begin[std::size_t(node) + 1];
}

// The internal id of a node row is its index in tree.nodes.
int ExplainModel::nodeOf(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == kErrorId)
        return -1;
    return int(index.internalId());
}

bool ExplainModel::isErrorRow(const QModelIndex& index) const {
    return index.isValid() && index.internalId() == kErrorId;
}

QModelIndex ExplainModel::indexOfNode(int node) const {
    if (node < 0 || std::size_t(node) >= explanation_->tree.nodes.size())
        return {};
    // The row is the node's position under its parent, as explanation_->row records it.
    return createIndex(explanation_->row[std::size_t(node)], 0, quintptr(node));
}

QModelIndex ExplainModel::errorIndex() const {
    if (!hasError())
        return {};
    // The error row follows the root row: row 1 when a root exists, row 0 otherwise.
    return createIndex(explanation_->tree.nodes.empty() ? 0 : 1, 0, kErrorId);
}

QModelIndex ExplainModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= columnCount() ||
        (parent.isValid() && parent.column() != 0))
        return {};
    const bool hasRoot = !explanation_->tree.nodes.empty();
    // At top level, row 0 is node 0 (the root) and the error row comes next. Deeper rows come from
    // childAt, and every column of a row shares its internal id.
    if (!parent.isValid()) {
        if (hasRoot && row == 0)
            return createIndex(0, column, quintptr(0));
        if (hasError() && row == (hasRoot ? 1 : 0))
            return createIndex(row, column, kErrorId);
        return {};
    }
    const int child = childAt(*explanation_, nodeOf(parent), row);
    return child < 0 ? QModelIndex() : createIndex(row, column, quintptr(child));
}

QModelIndex ExplainModel::parent(const QModelIndex& child) const {
    const int node = nodeOf(child);
    // The root (0) and the error row (-1) sit at top level, so they have no parent.
    if (node <= 0)
        return {};
    const int parentNode = explanation_->tree.nodes[std::size_t(node)].parent;
    if (parentNode < 0 || parentNode >= node)
        return indexOfNode(0); // linked under the root, as linkTree does
    return indexOfNode(parentNode);
}

int ExplainModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return (explanation_->tree.nodes.empty() ? 0 : 1) + (hasError() ? 1 : 0);
    if (parent.column() != 0)
        return 0;
    return childCount(*explanation_, nodeOf(parent));
}

int ExplainModel::columnCount(const QModelIndex&) const {
    return 2;
}

QString ExplainModel::lineText(const QModelIndex& index) const {
    if (isErrorRow(index))
        return index.column() == 0 ? QString::fromUtf8("错误")
                                   : QString::fromStdString(errorLine(*explanation_));
    const int node = nodeOf(index);
    // Past the error check, index must name a valid node, because the vector is indexed without a
    // bounds test.
    const SyntaxNode& n = explanation_->tree.nodes[std::size_t(node)];
    if (index.column() == 0) {
        return QString::fromStdString(patternExcerpt(explanation_->pattern, n.start, n.end));
    }
    // Column 1 holds the node's description, followed by any warnings after a full-width
    // semicolon.
    std::string text = describeNode(*explanation_, node);
    const std::string warnings = nodeWarningText(*explanation_, node);
    if (!warnings.empty())
        text += "；" + warnings;
    return QString::fromStdString(text);
}

QVariant ExplainModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const bool error = isErrorRow(index);
    // For the error row nodeOf gives -1, so warning is false there and error decides.
    const bool warning = hasWarning(nodeOf(index));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return lineText(index);
    case Qt::DecorationRole:
        // The icon shows only in column 0, and an error icon takes precedence over a warning icon.
        if (index.column() != 0)
            return {};
        if (error)
            return errorIcon_;
        if (warning)
            return warningIcon_;
        return {};
    case Qt::ForegroundRole:
        if (error)
            return ERROR_COLOUR;
        if (warning)
            return WARNING_COLOUR;
        return {};
    default:
        return {};
    }
}

QVariant ExplainModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display headers have text: column 0 for the pattern, column 1 for the
    // explanation.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return QString::fromUtf8("正则");
    if (section == 1)
        return QString::fromUtf8("解释");
    return {};
}

} // namespace vexlo
