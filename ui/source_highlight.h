// Matches drawn in sourceBox: the visible part only, as extra selections, redone on scroll,
// resize, rows arriving, the current row changing and the toggle; gone at once when the text
// is edited. Also the caret's way to its row: the current row follows the caret, F4 shows it.
#pragma once

#include "text/ansi_text.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QCheckBox;
class QWidget;

namespace vexlo {

struct Controls;
class GroupHeader;
class SourceEvents;

/// Rows highlighted at most per refresh: more than a screen can hold, even maximised.
inline constexpr int MAX_HIGHLIGHT_ROWS = 4000;

/// Creates highlightCheck ("高亮匹配", ticked) on mainWindow at its place in the top row.
QCheckBox* placeHighlightCheck(QWidget* mainWindow);

class SourceHighlight {
  public:
    /// controls must outlive this object. sourceUnchanged tells whether sourceBox still holds
    /// the text of the last run (so the table's positions hold); it must stay callable for
    /// the life of this object.
    SourceHighlight(const Controls& controls, std::function<bool()> sourceUnchanged);
    ~SourceHighlight();
    SourceHighlight(const SourceHighlight&) = delete;
    SourceHighlight& operator=(const SourceHighlight&) = delete;

    /// Redoes the highlighting of the part of sourceBox on screen now: the matches and groups
    /// there while highlightCheck is ticked and the text is the run's, nothing otherwise.
    void refresh();
    /// The tooltip over viewport point pos of sourceBox: the match under it (see
    /// matchTooltip), or empty when no highlighted match is there.
    QString tooltipAt(QPoint pos) const;
    /// F4: page "匹配结果", the row of the caret's match selected and shown, the focus on
    /// resultList. With the text edited since the run, the page and focus only.
    void showRowOfCaret();
    /// The group (1-based) drawn stronger, as the pattern's caret chose it; 0 for none.
    int emphasisedGroup() const { return emphasised_; }
    /// Draws group (1-based; 0 for none) stronger in sourceBox and marks its column header.
    void setEmphasisedGroup(int group);

  private:
    bool active() const;
    void clearHighlights();
    void scheduleRefresh();
    void rowsArrived(int first);
    void followCaret();
    /// The row of the caret's match (or the match before it); -1 when none.
    int caretRow() const;

    const Controls& c_;
    std::function<bool()> sourceUnchanged_;
    GroupHeader* header_; // resultList's header when it is a GroupHeader, else null
    // Everything below lives on the window thread.
    QObject context_;   // receiver of every connection: they end with this object
    QTimer throttle_;   // coalesces the refreshes asked for while rows arrive
    std::unique_ptr<SourceEvents> events_;
    bool drawn_ = false;     // sourceBox holds highlight selections now
    CharPos visibleEnd_ = 0; // end of the stretch the last refresh covered
    int emphasised_ = 0;
};

} // namespace vexlo
