// Matches drawn in sourceBox: painted under the text for the part being painted only, so a
// scroll or a resize costs the lines on screen; repainted as rows arrive, the current row
// changes or the toggle is used; gone at once when the text is edited. Also the caret's way
// to its row: the current row follows the caret, F4 shows it.
#pragma once

#include "text/ansi_text.h"
#include "ui/highlight_pieces.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QPaintEvent;
class QRect;
class QWidget;

namespace vexlo {

struct Controls;
class GroupHeader;
class PatternCaretGroup;
class SourceEvents;

/// Rows painted at most a line: more than a line of the widest screen can hold.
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

    /// Has sourceBox repainted (soon, once): after a change of what the highlighting shows.
    void refresh();
    /// What a paint of area (viewport coordinates of sourceBox) draws under the text: the
    /// matches and groups there while highlightCheck is ticked, the table has rows and the
    /// text is the run's; nothing otherwise.
    std::vector<HighlightPiece> piecesIn(const QRect& area) const;
    /// piecesIn for the whole viewport.
    std::vector<HighlightPiece> piecesOnScreen() const;
    /// The tooltip over viewport point pos of sourceBox: the match under it (see
    /// matchTooltip), or empty when no highlighted match is there.
    QString tooltipAt(QPoint pos) const;
    /// F4: page "匹配结果", the row of the caret's match selected and shown, the focus on
    /// resultList. With the text edited since the run, the page and focus only.
    void showRowOfCaret();
    /// The group (1-based) drawn stronger: the one whose parentheses hold patternBox's caret
    /// (read a moment after the pattern last changed); 0 for none.
    int emphasisedGroup() const { return emphasised_; }
    /// Draws group (1-based; 0 for none) stronger in sourceBox and marks its column header.
    void setEmphasisedGroup(int group);

  private:
    bool active() const;
    void paint(const QPaintEvent& event);
    void scheduleRefresh();
    void rowsArrived(int first);
    void followCaret();
    /// The row of the caret's match (or the match before it); -1 when none.
    int caretRow() const;

    const Controls& c_;
    std::function<bool()> sourceUnchanged_;
    GroupHeader* header_; // resultList's header when it is a GroupHeader, else null
    // Everything below lives on the window thread.
    QObject context_; // receiver of every connection: they end with this object
    QTimer throttle_; // coalesces the repaints asked for while rows arrive
    std::unique_ptr<SourceEvents> events_;
    std::unique_ptr<PatternCaretGroup> patternGroup_;
    bool painted_ = false;   // the last paint drew something
    CharPos visibleEnd_ = 0; // end of the last line the last paint reached
    int emphasised_ = 0;
};

} // namespace vexlo
