// How the window's controls follow its size: each control keeps its opening place (the
// roster's place at the opening client size) and takes the window's growth by its anchors.
// The places are recomputed whenever the window is resized.
#pragma once

#include "ui/controls.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace vexlo {

struct Controls;

/// What a control does with the window's growth (combine with |).
enum Anchor : unsigned {
    anchorNone = 0,   // keeps its place and size
    growWidth = 1,    // takes the extra width
    growHeight = 2,   // takes the extra height
    followRight = 4,  // moves right with the window's right edge
    followBottom = 8, // moves down with the window's bottom edge
};

/// The client size at which every control stands at its roster place: the opening outer size
/// within a 2-pixel frame (as Qt's offscreen platform frames it). Where the window system's
/// frame is larger, the client at the opening size is smaller and the growing controls give up
/// the difference, so that nothing is cut off at the foot.
inline constexpr QSize OPENING_CLIENT_SIZE(WINDOW_OUTER_WIDTH - 4, WINDOW_OUTER_HEIGHT - 4);

/// Watches the window's resizes and places the anchored controls. One per window, its child.
class WindowLayout : public QObject {
    Q_OBJECT
  public:
    explicit WindowLayout(QWidget* window);

    /// Takes control's geometry now as its place at OPENING_CLIENT_SIZE and places it at once
    /// for the window's size. Controls on the tab control grow with the tabs (by the same
    /// amount as the window). A control registered twice keeps the last anchors.
    void anchor(QWidget* control, unsigned anchors);

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Entry {
        QPointer<QWidget> control;
        QRect opening;
        unsigned anchors = anchorNone;
    };
    void place(const Entry& entry) const;

    QWidget* window_;
    std::vector<Entry> entries_; // window thread only
};

/// Registers control with the layout of its window (created by buildRoster); nothing when the
/// window has none.
void anchorControl(QWidget* control, unsigned anchors);
/// A check box or other control of the top row, right of patternLabel: it follows the right
/// edge as caseCheck and quoteCheck do.
inline void anchorTopRowControl(QWidget* control) {
    anchorControl(control, followRight);
}

/// Creates the window's layout and anchors every control of the roster.
void anchorRoster(const Controls& c);

} // namespace vexlo
