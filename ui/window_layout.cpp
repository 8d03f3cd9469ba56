// The anchored places of the window's controls. Qt's layouts were tried and left: the roster's
// places (uneven gaps, a combo box set 8 pixels lower than its row, the controls of three pages
// sitting on the tab control itself and overlapping) do not come out of a box or grid layout
// to the pixel, while an opening place plus anchors gives them exactly and grows as asked.
#include "ui/window_layout.h"

#include "ui/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>

#include <algorithm>

namespace vexlo {

WindowLayout::WindowLayout(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("windowLayout"));
    window->installEventFilter(this);
}

void WindowLayout::anchor(QWidget* control, unsigned anchors) {
    if (control == nullptr) {
        return;
    }
    const auto known = std::find_if(entries_.begin(), entries_.end(),
                                    [control](const Entry& e) { return e.control == control; });
    Entry entry{control, control->geometry(), anchors};
    if (known != entries_.end()) {
        entry.opening = known->opening;
        *known = entry;
    } else {
        entries_.push_back(entry);
    }
    place(entry);
}

void WindowLayout::place(const Entry& entry) const {
    if (entry.control == nullptr) {
        return;
    }
    const QSize growth = window_->size() - OPENING_CLIENT_SIZE;
    QRect r = entry.opening;
    if (entry.anchors & followRight) {
        r.translate(growth.width(), 0);
    }
    if (entry.anchors & followBottom) {
        r.translate(0, growth.height());
    }
    if (entry.anchors & growWidth) {
        r.setWidth(std::max(0, r.width() + growth.width()));
    }
    if (entry.anchors & growHeight) {
        r.setHeight(std::max(0, r.height() + growth.height()));
    }
    if (entry.control->geometry() != r) {
        entry.control->setGeometry(r);
    }
}

bool WindowLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) {
        for (const Entry& entry : entries_) {
            place(entry);
        }
    }
    return false;
}

void anchorControl(QWidget* control, unsigned anchors) {
    if (control == nullptr) {
        return;
    }
    if (auto* layout = control->window()->findChild<WindowLayout*>(QStringLiteral("windowLayout"),
                                                                   Qt::FindDirectChildrenOnly)) {
        layout->anchor(control, anchors);
    }
}

void anchorRoster(const Controls& c) {
    auto* layout = new WindowLayout(c.mainWindow);
    // The top row: the label stays, the check boxes follow the right edge.
    layout->anchor(c.caseCheck, followRight);
    layout->anchor(c.quoteCheck, followRight);
    layout->anchor(c.patternBox, growWidth);
    // The row of command buttons keeps its place; the find row's box grows and its buttons
    // follow its right end.
    layout->anchor(c.searchBox, growWidth);
    layout->anchor(c.findPrevButton, followRight);
    layout->anchor(c.findNextButton, followRight);
    layout->anchor(c.genCodeButton, followRight);
    layout->anchor(c.tabs, growWidth | growHeight);
    layout->anchor(c.sourceBox, growWidth | growHeight);
    layout->anchor(c.resultList, growWidth | growHeight);
    layout->anchor(c.codeBox, growWidth | growHeight);
    layout->anchor(c.statusLine, growWidth | followBottom);
}

} // namespace vexlo
