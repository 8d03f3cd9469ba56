// The keyboard beyond the boxes' own bindings: F5 and F6 wherever the focus is in the window,
// Tab leaving the one-line boxes while sourceBox and codeBox keep it (Ctrl+Tab leaves them),
// the focus order by place, and a focus that never stays on a control of a hidden page.
#pragma once

#include <functional>

class QTabWidget;
class QWidget;

namespace vexlo {

struct Controls;

/// Sets up every part above on the window of c. runMatch and smartOptimise are what F5 and F6
/// do (one press runs once: the boxes' own bindings see only the modified presses).
void setUpWindowKeys(const Controls& c, std::function<void()> runMatch,
                     std::function<void()> smartOptimise);

/// Puts the window's controls into the focus chain top to bottom, left to right (a row is the
/// controls whose middles lie within a few pixels); the controls of the tab pages follow, page
/// by page. Controls added later can be put in place by calling it again.
void orderFocusByPlace(const Controls& c);

/// The next (or previous) control in the focus chain that can take the focus by Tab; null
/// when there is none.
QWidget* focusNeighbour(QWidget* from, bool forward);

/// Watches the page changes of the tab control: when the focus was on a control of the page
/// that went away, it goes to the new page's main control (sourceBox, resultList with the
/// first row current once there is one, codeBox, or the first control of a page widget).
/// Set up by setUpWindowKeys; lives as long as c.tabs.
void keepFocusOnShownPage(const Controls& c);

} // namespace vexlo
