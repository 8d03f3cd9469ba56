// The highlighting of sourceBox over MatchTable: each paint of the viewport asks for the pieces
// of the lines it covers (binary search over the rows) and fills them under the text, so the
// box's own text colour and selection are drawn over them and the cost follows the screen.
#include "ui/source_highlight.h"

#include "match/match_table.h"
#include "ui/control_ops.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/group_header.h"
#include "ui/match_tooltip.h"
#include "ui/pattern_group.h"
#include "ui/result_list.h"
#include "ui/source_events.h"
#include "ui/visible_matches.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>

namespace vexlo {
namespace {

// Rows arrive many times a second during a run; the screen is repainted at most this often.
constexpr int ROWS_REFRESH_MS = 40;

} // namespace

QCheckBox* placeHighlightCheck(QWidget* mainWindow) {
    auto* check = new QCheckBox(mainWindow);
    check->setObjectName(QStringLiteral("highlightCheck"));
    check->setGeometry(288, 8, 88, 24);
    check->setText(QString::fromUtf8("高亮匹配"));
    check->setChecked(true);
    return check;
}

SourceHighlight::SourceHighlight(const Controls& controls, std::function<bool()> sourceUnchanged)
    : c_(controls), sourceUnchanged_(std::move(sourceUnchanged)),
      header_(qobject_cast<GroupHeader*>(controls.resultList->horizontalHeader())) {
    throttle_.setSingleShot(true);
    throttle_.setInterval(ROWS_REFRESH_MS);
    QObject::connect(&throttle_, &QTimer::timeout, &context_, [this] { refresh(); });

    QPlainTextEdit* box = c_.sourceBox;
    // Once the text is edited the table's positions point at the wrong characters: the next
    // paint draws nothing, and the box repaints what changed anyway.
    QObject::connect(box->document(), &QTextDocument::contentsChanged, &context_, [this] {
        if (painted_ && !sourceUnchanged_()) {
            refresh();
        }
    });
    QObject::connect(box, &QPlainTextEdit::cursorPositionChanged, &context_,
                     [this] { followCaret(); });

    MatchTable* table = c_.table;
    QObject::connect(table, &QAbstractItemModel::rowsInserted, &context_,
                     [this](const QModelIndex&, int first, int) { rowsArrived(first); });
    QObject::connect(table, &QAbstractItemModel::rowsRemoved, &context_, [this] {
        if (painted_) {
            refresh();
        }
    });
    QObject::connect(table, &QAbstractItemModel::modelReset, &context_, [this] { refresh(); });
    QObject::connect(c_.resultList->selectionModel(), &QItemSelectionModel::selectionChanged,
                     &context_, [this] {
                         if (painted_) {
                             refresh();
                         }
                     });
    if (c_.highlightCheck != nullptr) {
        QObject::connect(c_.highlightCheck, &QCheckBox::toggled, &context_, [this](bool on) {
            if (header_ != nullptr) {
                header_->setColoured(on);
            }
            refresh();
        });
    }

    SourceEventActions actions;
    actions.tooltipAt = [this](QPoint pos) { return tooltipAt(pos); };
    actions.showRowOfCaret = [this] { showRowOfCaret(); };
    actions.paintUnder = [this](const QPaintEvent& event) { paint(event); };
    events_ = std::make_unique<SourceEvents>(box, std::move(actions));
    patternGroup_ = std::make_unique<PatternCaretGroup>(
        c_.patternBox, [this](int group) { setEmphasisedGroup(group); });
}

SourceHighlight::~SourceHighlight() = default;

bool SourceHighlight::active() const {
    return (c_.highlightCheck == nullptr || isTicked(c_.highlightCheck)) &&
           c_.table->rowCount() > 0 && sourceUnchanged_();
}

void SourceHighlight::refresh() {
    throttle_.stop();
    c_.sourceBox->viewport()->update();
}

std::vector<HighlightPiece> SourceHighlight::piecesIn(const QRect& area) const {
    if (!active()) {
        return {};
    }
    return highlightPieces(c_.sourceBox, *c_.table, area, {currentRow(c_.resultList), emphasised_},
                           MAX_HIGHLIGHT_ROWS);
}

std::vector<HighlightPiece> SourceHighlight::piecesOnScreen() const {
    return piecesIn(c_.sourceBox->viewport()->rect());
}

void SourceHighlight::paint(const QPaintEvent& event) {
    const std::vector<HighlightPiece> pieces = piecesIn(event.rect());
    QWidget* viewport = c_.sourceBox->viewport();
    if (event.rect().contains(viewport->rect())) {
        painted_ = !pieces.empty();
        visibleEnd_ = painted_ ? lastPositionIn(c_.sourceBox, viewport->rect()) : 0;
    } else {
        painted_ = painted_ || !pieces.empty();
    }
    if (pieces.empty()) {
        return;
    }
    QPainter painter(viewport);
    painter.setClipRegion(event.region());
    for (const HighlightPiece& piece : pieces) {
        painter.fillRect(piece.rect, piece.colour);
    }
}

void SourceHighlight::scheduleRefresh() {
    if (!throttle_.isActive()) {
        throttle_.start();
    }
}

void SourceHighlight::rowsArrived(int first) {
    // Rows come in text order: once they start past the screen, nothing on it changes.
    const std::optional<SourceSpan> span = c_.table->sourceSpan(first);
    if (painted_ && span && span->start >= visibleEnd_) {
        return;
    }
    scheduleRefresh();
}

QString SourceHighlight::tooltipAt(QPoint pos) const {
    if (!active()) {
        return {};
    }
    const QTextCursor cursor = c_.sourceBox->cursorForPosition(pos);
    // The cursor stands between characters: the one under the pointer is to its left when
    // the pointer is left of the cursor's place.
    CharPos character = cursor.position();
    if (c_.sourceBox->cursorRect(cursor).left() > pos.x()) {
        --character;
    }
    if (character < 0) {
        return {};
    }
    return matchTooltip(*c_.table, rowCoveringChar(*c_.table, character));
}

int SourceHighlight::caretRow() const {
    if (c_.table->rowCount() == 0 || !sourceUnchanged_()) {
        return -1;
    }
    // With a selection, its start: a match selected by showInSource ends where the next may
    // begin.
    return c_.table->rowAtOrBefore(c_.sourceBox->textCursor().selectionStart());
}

void SourceHighlight::followCaret() {
    if (c_.table->rowCount() == 0 || !sourceUnchanged_()) {
        return;
    }
    const int row = caretRow();
    if (row == currentRow(c_.resultList)) {
        return;
    }
    selectRow(c_.resultList, row);
    ensureVisible(c_.resultList, row);
}

void SourceHighlight::showRowOfCaret() {
    const int row = caretRow();
    showPage(c_.tabs, 1);
    if (row >= 0) {
        selectRow(c_.resultList, row);
        ensureVisible(c_.resultList, row);
    }
    setFocus(c_.resultList);
}

void SourceHighlight::setEmphasisedGroup(int group) {
    if (group == emphasised_) {
        return;
    }
    emphasised_ = group;
    if (header_ != nullptr) {
        header_->setMarkedGroup(group);
    }
    if (painted_) {
        refresh();
    }
}

} // namespace vexlo
