// resultList is given the rows a page at a time: Ctrl+F, Enter and ensureVisible reach rows the
// view has not been given yet, and the run's count is every row, not the rows shown.
#include "match/match_table.h"
#include "match/paged_rows.h"
#include "ui/control_ops.h"
#include "ui/result_list.h"
#include "ui_fixture.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace vexlo;
using namespace vexlo::test;

namespace {

// Every digit is a match: far more rows than a page.
constexpr int ROWS = PagedRows::PAGE_ROWS * 3 + 7;

AnsiText digits(int count) {
    AnsiText text;
    for (int i = 0; i < count; ++i)
        text += char('0' + i % 10);
    return text;
}

} // namespace

class PagedListTest : public QObject {
    Q_OBJECT
  private slots:
    void theRunCountsEveryRow();
    void jumpToARowNotShownYet_data();
    void jumpToARowNotShownYet();
    void scrollingToTheEndHandsOverMore();
};

void PagedListTest::theRunCountsEveryRow() {
    FakeDialogs dialogs;
    ShownWindow w;
    QVERIFY(runThroughButton(w, "\\d", digits(ROWS)));
    QCOMPARE(w.lastRows, ROWS);
    QCOMPARE(w.c.table->rowCount(), ROWS);
    QVERIFY(w.c.resultList->model()->rowCount() < ROWS);
}

void PagedListTest::jumpToARowNotShownYet_data() {
    QTest::addColumn<int>("row");
    QTest::newRow("first row not shown") << PagedRows::PAGE_ROWS;
    QTest::newRow("last row") << ROWS - 1;
    QTest::newRow("middle") << ROWS / 2 + 1;
}

void PagedListTest::jumpToARowNotShownYet() {
    QFETCH(int, row);
    FakeDialogs dialogs;
    dialogs.inputAnswers.push_back(std::to_string(row + 1));
    ShownWindow w;
    QVERIFY(runThroughButton(w, "\\d", "x\r\n" + digits(ROWS)));
    QTableView* view = w.c.resultList;
    QVERIFY(view->model()->rowCount() <= row);

    view->setFocus();
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(currentRow(view), row);
    // Scrolled to: the row is inside the viewport.
    QTRY_VERIFY(view->viewport()->rect().intersects(
        view->visualRect(view->model()->index(row, 0))));

    // Enter shows its match: one digit after "x" and the line break (one character).
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(w.c.tabs->currentIndex(), 0);
    QCOMPARE(selectionStart(w.c.sourceBox), row + 2);
    QCOMPARE(selectedText(w.c.sourceBox), AnsiText(1, char('0' + row % 10)));

    // After an edit the match is found again by its number, over rows not shown as well.
    writeText(w.c.sourceBox, "y" + digits(ROWS));
    showPage(w.c.tabs, 1);
    selectRow(view, row);
    QCOMPARE(currentRow(view), row);
    w.c.resultList->setFocus();
    QTest::keyClick(view, Qt::Key_Return);
    const int n = row + 1; // the digit d occurs every 10: the n-th hit of row's digit
    const int digit = row % 10;
    const int hits = ROWS / 10 + (digit < ROWS % 10 ? 1 : 0);
    const int place = n <= hits ? n : n % (hits + 1);
    if (place == 0) {
        QCOMPARE(selectedCharCount(w.c.sourceBox), 0);
    } else {
        QCOMPARE(selectionStart(w.c.sourceBox), 1 + digit + 10 * (place - 1));
    }
}

void PagedListTest::scrollingToTheEndHandsOverMore() {
    FakeDialogs dialogs;
    ShownWindow w;
    QVERIFY(runThroughButton(w, "\\d", digits(ROWS)));
    QTableView* view = w.c.resultList;
    const int shown = view->model()->rowCount();
    QVERIFY(shown < ROWS);
    QScrollBar* bar = view->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0); // laid out
    bar->setValue(bar->maximum());
    QTRY_VERIFY(view->model()->rowCount() > shown);
    ensureVisible(view, ROWS - 1);
    QCOMPARE(view->model()->rowCount(), ROWS);
}

QTEST_MAIN(PagedListTest)
#include "paged_list_test.moc"
