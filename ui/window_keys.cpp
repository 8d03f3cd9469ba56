// Window-wide keys, focus order and the focus across page changes.
#include "ui/window_keys.h"

#include "match/match_table.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/result_list.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QTreeView>
#include <QTableView>

#include <algorithm>
#include <memory>
#include <vector>

namespace vexlo {
namespace {

constexpr const char* PAGE_PROPERTY = "vexloPage"; // set by the roster on the pages' controls
constexpr int SAME_ROW_PIXELS = 8;

bool takesTabFocus(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
           w->focusProxy() == nullptr;
}

// Ctrl+Tab and Ctrl+Shift+Tab leave a box that keeps Tab for tab characters.
class TabKeeper : public QObject {
  public:
    explicit TabKeeper(QPlainTextEdit* box) : QObject(box) { box->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (!tab || !(key->modifiers() & Qt::ControlModifier)) {
            return false;
        }
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        if (QWidget* next = focusNeighbour(static_cast<QWidget*>(watched), forward)) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        }
        return true;
    }
};

struct Placed {
    QWidget* control;
    QRect place; // in the window's coordinates
};

// Sorts by rows: middles within SAME_ROW_PIXELS of the row's first middle share a row.
void sortByRows(std::vector<Placed>& controls) {
    std::stable_sort(controls.begin(), controls.end(), [](const Placed& a, const Placed& b) {
        return a.place.center().y() < b.place.center().y();
    });
    for (auto row = controls.begin(); row != controls.end();) {
        const int middle = row->place.center().y();
        auto end = std::find_if(row, controls.end(), [middle](const Placed& p) {
            return p.place.center().y() - middle > SAME_ROW_PIXELS;
        });
        std::stable_sort(row, end, [](const Placed& a, const Placed& b) {
            return a.place.left() < b.place.left();
        });
        row = end;
    }
}

} // namespace

QWidget* focusNeighbour(QWidget* from, bool forward) {
    QWidget* w = from;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == nullptr || w == from) {
            return nullptr;
        }
        if (w->window() == from->window() && takesTabFocus(w)) {
            return w;
        }
    }
}

void orderFocusByPlace(const Controls& c) {
    std::vector<Placed> window;
    std::vector<std::pair<int, Placed>> pages;
    for (QWidget* w : c.mainWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w != c.tabs && !w->isWindow() && w->focusPolicy() & Qt::TabFocus) {
            window.push_back({w, w->geometry()});
        }
    }
    for (QWidget* w : c.tabs->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QVariant page = w->property(PAGE_PROPERTY);
        if (page.isValid() && w->focusPolicy() & Qt::TabFocus) {
            pages.push_back({page.toInt(), {w, w->geometry()}});
        }
    }
    sortByRows(window);
    std::stable_sort(pages.begin(), pages.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto row = pages.begin(); row != pages.end();) {
        const int page = row->first;
        auto end =
            std::find_if(row, pages.end(), [page](const auto& p) { return p.first != page; });
        std::vector<Placed> one;
        for (auto it = row; it != end; ++it) {
            one.push_back(it->second);
        }
        sortByRows(one);
        for (std::size_t i = 0; i < one.size(); ++i) {
            (row + std::ptrdiff_t(i))->second = one[i];
        }
        row = end;
    }
    for (const auto& [page, placed] : pages) {
        window.push_back(placed);
    }
    for (std::size_t i = 1; i < window.size(); ++i) {
        QWidget::setTabOrder(window[i - 1].control, window[i].control);
    }
}

void setUpWindowKeys(const Controls& c, std::function<void()> runMatch,
                     std::function<void()> smartOptimise) {
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), c.mainWindow);
    f5->setContext(Qt::WindowShortcut);
    f5->setObjectName(QStringLiteral("runMatchShortcut"));
    QObject::connect(f5, &QShortcut::activated, c.mainWindow, std::move(runMatch));
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), c.mainWindow);
    f6->setContext(Qt::WindowShortcut);
    f6->setObjectName(QStringLiteral("smartOptimiseShortcut"));
    QObject::connect(f6, &QShortcut::activated, c.mainWindow, std::move(smartOptimise));

    // A tab in a pattern or a find text is written \t; the key moves on.
    c.patternBox->setTabChangesFocus(true);
    c.searchBox->setTabChangesFocus(true);
    new TabKeeper(c.sourceBox);
    new TabKeeper(c.codeBox);

    orderFocusByPlace(c);
    keepFocusOnShownPage(c);
}

namespace {

// What the page watch remembers between a focus change and the page change that caused it.
// Window thread only.
struct PageFocus {
    const Controls& c;
    bool focusLostToHiding = false; // the focus left a control because its page was hidden
    bool wantFirstRow = false;      // resultList took the focus before it had rows

    void focusChanged(QWidget* old) {
        focusLostToHiding = old != nullptr && c.tabs->isAncestorOf(old) && !old->isVisible();
    }

    void pageShown(int page);

    void rowsArrived() {
        if (!wantFirstRow) {
            return;
        }
        wantFirstRow = false;
        // The window's focus child, which stays the list while another window is active.
        if (c.mainWindow->focusWidget() == c.resultList && currentRow(c.resultList) < 0) {
            selectRow(c.resultList, 0);
        }
    }
};

void PageFocus::pageShown(int page) {
    wantFirstRow = false;
    // Besides a hidden control, the focus may sit on a page widget that takes no focus of its
    // own: the tab control's stack hands it there when the focus was on the page it hides.
    QWidget* held = c.mainWindow->focusWidget();
    const bool heldAstray = held != nullptr && c.tabs->isAncestorOf(held) &&
                            (!held->isVisible() || !(held->focusPolicy() & Qt::TabFocus));
    if (!focusLostToHiding && !heldAstray) {
        return;
    }
    focusLostToHiding = false;
    QWidget* target = nullptr;
    switch (page) {
    case 0:
        target = c.sourceBox;
        break;
    case 1:
        target = c.resultList;
        break;
    case 2:
        target = c.codeBox;
        break;
    case 3:
        target = c.explainTree;
        break;
    default:
        if (QWidget* shown = c.tabs->widget(page)) {
            for (QWidget* w : shown->findChildren<QWidget*>()) {
                if (takesTabFocus(w)) {
                    target = w;
                    break;
                }
            }
        }
        break;
    }
    if (target == nullptr) {
        return;
    }
    setFocus(target);
    if (target == c.resultList && currentRow(c.resultList) < 0) {
        if (c.table->rowCount() > 0) {
            selectRow(c.resultList, 0);
        } else {
            wantFirstRow = true;
        }
    }
}

} // namespace

void keepFocusOnShownPage(const Controls& c) {
    auto watch = std::make_shared<PageFocus>(PageFocus{c});
    QObject::connect(c.tabs, &QTabWidget::currentChanged, c.tabs,
                     [watch](int page) { watch->pageShown(page); });
    QObject::connect(qApp, &QApplication::focusChanged, c.tabs,
                     [watch](QWidget* old, QWidget*) { watch->focusChanged(old); });
    QObject::connect(c.table, &QAbstractItemModel::rowsInserted, c.tabs,
                     [watch] { watch->rowsArrived(); });
}

} // namespace vexlo
