// The highlighting of sourceBox over MatchTable: the stretch on screen is found from the
// viewport's corners, its rows by binary search, and each piece becomes an extra selection
// with a background only, so the box's own text colour shows through.
#include "ui/source_highlight.h"

#include "match/match_table.h"
#include "ui/control_ops.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/group_header.h"
#include "ui/highlight_colours.h"
#include "ui/match_tooltip.h"
#include "ui/result_list.h"
#include "ui/source_events.h"
#include "ui/visible_matches.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <array>

namespace vexlo {
namespace {

// Rows arrive many times a second during a run; the visible part is redone at most this often.
constexpr int ROWS_REFRESH_MS = 40;

struct Stretch {
    CharPos first = 0;
    CharPos end = 0;
};

// The characters of box on screen: from the start of the top line (partly shown counts) to
// the end of the bottom one.
Stretch visibleStretch(const QPlainTextEdit* box) {
    const QRect area = box->viewport()->rect();
    const CharPos first = box->cursorForPosition(area.topLeft()).position();
    const CharPos last = box->cursorForPosition(area.bottomRight()).position();
    const CharPos size = std::max(box->document()->characterCount() - 1, 0);
    return {first, std::min(last + 1, size)};
}

// The formats of one refresh, made once each rather than once per piece.
class Formats {
  public:
    Formats(int emphasised) {
        match_[0].setBackground(matchColour(0, false));
        match_[1].setBackground(matchColour(1, false));
        current_.setBackground(matchColour(0, true));
        for (int g = 0; g < GROUP_COLOURS; ++g) {
            group_[std::size_t(g)].setBackground(groupColour(g + 1, false));
        }
        if (emphasised > 0) {
            emphasised_.setBackground(groupColour(emphasised, true));
        }
    }

    const QTextCharFormat& of(const HighlightSpan& span, int currentRow, int emphasised) const {
        if (span.group == 0) {
            return span.row == currentRow ? current_ : match_[std::size_t(span.row % 2)];
        }
        if (span.group == emphasised) {
            return emphasised_;
        }
        return group_[std::size_t((span.group - 1) % GROUP_COLOURS)];
    }

  private:
    std::array<QTextCharFormat, 2> match_;
    QTextCharFormat current_;
    std::array<QTextCharFormat, GROUP_COLOURS> group_;
    QTextCharFormat emphasised_;
};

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
    QObject::connect(box->verticalScrollBar(), &QScrollBar::valueChanged, &context_,
                     [this] { refresh(); });
    // Once the text is edited the table's positions point at the wrong characters.
    QObject::connect(box->document(), &QTextDocument::contentsChanged, &context_, [this] {
        if (drawn_ && !sourceUnchanged_()) {
            clearHighlights();
        }
    });
    QObject::connect(box, &QPlainTextEdit::cursorPositionChanged, &context_,
                     [this] { followCaret(); });

    MatchTable* table = c_.table;
    QObject::connect(table, &QAbstractItemModel::rowsInserted, &context_,
                     [this](const QModelIndex&, int first, int) { rowsArrived(first); });
    QObject::connect(table, &QAbstractItemModel::rowsRemoved, &context_, [this] { refresh(); });
    QObject::connect(table, &QAbstractItemModel::modelReset, &context_, [this] { refresh(); });
    QObject::connect(c_.resultList->selectionModel(), &QItemSelectionModel::selectionChanged,
                     &context_, [this] {
                         if (drawn_) {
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
    actions.resized = [this] { scheduleRefresh(); };
    events_ = std::make_unique<SourceEvents>(box, std::move(actions));
}

SourceHighlight::~SourceHighlight() = default;

bool SourceHighlight::active() const {
    return (c_.highlightCheck == nullptr || isTicked(c_.highlightCheck)) &&
           c_.table->rowCount() > 0 && sourceUnchanged_();
}

void SourceHighlight::refresh() {
    throttle_.stop();
    if (!active()) {
        clearHighlights();
        return;
    }
    QPlainTextEdit* box = c_.sourceBox;
    const Stretch shown = visibleStretch(box);
    visibleEnd_ = shown.end;
    const std::vector<HighlightSpan> spans =
        visibleSpans(*c_.table, shown.first, shown.end, MAX_HIGHLIGHT_ROWS);

    const int current = currentRow(c_.resultList);
    const Formats formats(emphasised_);
    QList<QTextEdit::ExtraSelection> selections;
    selections.reserve(qsizetype(spans.size()));
    QTextDocument* document = box->document();
    for (const HighlightSpan& span : spans) {
        QTextEdit::ExtraSelection piece;
        piece.cursor = QTextCursor(document);
        piece.cursor.setPosition(span.start);
        piece.cursor.setPosition(span.end, QTextCursor::KeepAnchor);
        piece.format = formats.of(span, current, emphasised_);
        selections.push_back(std::move(piece));
    }
    box->setExtraSelections(selections);
    drawn_ = !selections.isEmpty();
}

void SourceHighlight::clearHighlights() {
    throttle_.stop();
    if (drawn_) {
        c_.sourceBox->setExtraSelections({});
        drawn_ = false;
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
    if (drawn_ && span && span->start >= visibleEnd_) {
        return;
    }
    scheduleRefresh();
}

QString SourceHighlight::tooltipAt(QPoint pos) const {
    if (!drawn_) {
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
    if (drawn_) {
        refresh();
    }
}

} // namespace vexlo
