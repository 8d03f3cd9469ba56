// The match run through the window: matchButton and the table, the page switches, the three
// end messages (through the dialog seam), a run superseded by another, and closing mid-run.
#include "match/match_table.h"
#include "text/primitives.h"
#include "ui/control_ops.h"
#include "ui_fixture.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace vexlo;
using namespace vexlo::test;

namespace {

// Upper bound in milliseconds for waits on runs that go through the worker.
constexpr int WAIT_MS = 20000;

// Collects the display-role titles of every column in order, so that all headers can be compared
// in a single QCOMPARE.
QStringList headers(const MatchTable* table) {
    QStringList titles;
    for (int column = 0; column < table->columnCount(); ++column) {
        titles << table->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    return titles;
}

} // namespace

// Each slot holds FakeDialogs so that end messages are recorded rather than shown. w.ends gets one
// entry per run that reports its end.
class RunTest : public QObject {
    Q_OBJECT
  private slots:
    void listsMatchesWithGroupColumns();
    void optionsAndMultiline_data();
    void optionsAndMultiline();
    void rejectedPatternKeepsPage();
    void noMatchShowsSourcePageOnceClosed();
    void runawayKeepsRowsAndSaysSo();
    void secondRunReplacesTheFirst();
    void closingMidRunStopsIt();
};

void RunTest::listsMatchesWithGroupColumns() {
    FakeDialogs dialogs;
    ShownWindow w;
    // "(\d)(\d)" over "a12b34" matches 12 and 34. The columns are the row number, the match text
    // and one column per group, four in all.
    QVERIFY(runThroughButton(w, "(\\d)(\\d)", "a12b34"));
    const MatchTable* table = w.c.table;
    QCOMPARE(w.ends.back(), RunEnd::listed);
    QCOMPARE(headers(table),
             (QStringList{QString::fromUtf8("序号"), QString::fromUtf8("匹配文本 "),
                          QString::fromUtf8("子匹配文本1"), QString::fromUtf8("子匹配文本2")}));
    QCOMPARE(table->rowCount(), 2);
    // Column 0 holds the 1-based row number as text.
    const std::vector<std::vector<AnsiText>> rows{{"1", "12", "1", "2"}, {"2", "34", "3", "4"}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            QCOMPARE(table->cellText(row, column), rows[row][column]);
        }
    }
    // A group column is fitted: its whole header shows.
    const QHeaderView* columns = w.c.resultList->horizontalHeader();
    // A fitted group column is at least as wide as its header text measured in the header's own
    // font.
    QVERIFY(columns->sectionSize(2) >=
            columns->fontMetrics().horizontalAdvance(QString::fromUtf8("子匹配文本1")));
    QCOMPARE(w.c.tabs->currentIndex(), 1);
    QVERIFY(w.c.resultList->isVisible());
    QVERIFY(dialogs.messages.empty());

    // Five group columns from before are cut back before the one of the new pattern is added.
    QVERIFY(runThroughButton(w, "(a)(b)(c)(d)(e)", "abcde"));
    // Two fixed columns plus five group columns gives 7. "(x)?y" has one group, so the table must
    // shrink to 3 columns, and the group that took no part leaves an empty cell.
    QCOMPARE(table->columnCount(), 7);
    QVERIFY(runThroughButton(w, "(x)?y", "y"));
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->cellText(0, 1), AnsiText("y"));
    QCOMPARE(table->cellText(0, 2), AnsiText());
}

void RunTest::optionsAndMultiline_data() {
    QTest::addColumn<bool>("caseTicked");
    QTest::addColumn<bool>("quoteTicked");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("rows");

    QTest::newRow("case ticked: abc misses ABC") << true << true << "abc"
                                                 << "ABC" << 0;
    QTest::newRow("case cleared: abc lists ABC") << false << true << "abc"
                                                 << "ABC" << 1;
    // With quoteTicked, the token in the pattern stands for a double quote, matching the two
    // quotes around x. Cleared, it matches only its own literal text once.
    QTest::newRow("quote ticked: token is a quote")
        << true << true << QString::fromUtf8("#引号") << QString::fromUtf8("\"x\" #引号") << 2;
    QTest::newRow("quote cleared: token is itself")
        << true << false << QString::fromUtf8("#引号") << QString::fromUtf8("\"x\" #引号") << 1;
    // Three LF-separated lines each start with a, so three rows means ^ anchors at every line
    // start.
    QTest::newRow("^ at every line") << true << true << "^a"
                                     << "ab\nac\nad" << 3;
}

void RunTest::optionsAndMultiline() {
    QFETCH(bool, caseTicked);
    QFETCH(bool, quoteTicked);
    QFETCH(QString, pattern);
    QFETCH(QString, source);
    QFETCH(int, rows);

    FakeDialogs dialogs;
    ShownWindow w;
    setTicked(w.c.caseCheck, caseTicked);
    setTicked(w.c.quoteCheck, quoteTicked);
    QVERIFY(runThroughButton(w, toAnsi(pattern), toAnsi(source)));
    QCOMPARE(w.c.table->rowCount(), rows);
    // A run with zero rows must end as noMatch; any rows mean listed.
    QCOMPARE(w.ends.back(), rows == 0 ? RunEnd::noMatch : RunEnd::listed);
}

void RunTest::rejectedPatternKeepsPage() {
    FakeDialogs dialogs;
    ShownWindow w;
    QVERIFY(runThroughButton(w, "(a)(b)", "ab"));
    // Page 2 is shown so that the test can see a rejected pattern switches no page, even after its
    // box closes.
    showPage(w.c.tabs, 2);
    QVERIFY(runThroughButton(w, "(", "ab"));
    QCOMPARE(w.ends.back(), RunEnd::rejected);
    QCOMPARE(dialogs.messages.size(), std::size_t(1));
    QCOMPARE(dialogs.messages[0].text, gbk("正则创建失败!"));
    QCOMPARE(dialogs.messages[0].flags, 16);
    // The box does not block, so the test keeps running while it is open. closeMessages closes it
    // later.
    QVERIFY(!dialogs.messages[0].blocking);
    // The rejected run clears the four-column table from the earlier run back to zero rows and the
    // two fixed columns.
    QCOMPARE(w.c.table->rowCount(), 0);
    QCOMPARE(w.c.table->columnCount(), 2);
    dialogs.closeMessages();
    QCOMPARE(w.c.tabs->currentIndex(), 2);
}

void RunTest::noMatchShowsSourcePageOnceClosed() {
    FakeDialogs dialogs;
    ShownWindow w;
    QVERIFY(runThroughButton(w, "\\d", "12"));
    QCOMPARE(w.c.tabs->currentIndex(), 1);
    QVERIFY(runThroughButton(w, "z", "12"));
    QCOMPARE(w.ends.back(), RunEnd::noMatch);
    QCOMPARE(dialogs.messages.size(), std::size_t(1));
    QCOMPARE(dialogs.messages[0].text, gbk("无匹配的文本,请尝试检查"));
    QCOMPARE(dialogs.messages[0].flags, 16);
    QVERIFY(!dialogs.messages[0].blocking);
    QCOMPARE(w.c.table->rowCount(), 0);
    QCOMPARE(w.c.tabs->currentIndex(), 1); // while the box is open
    dialogs.closeMessages();
    // Closing the no-match box is what brings the source page forward.
    QCOMPARE(w.c.tabs->currentIndex(), 0);

    // A box closed after a newer run has listed its rows leaves that run's page alone.
    QVERIFY(runThroughButton(w, "z", "12"));
    QVERIFY(runThroughButton(w, "\\d", "12"));
    QCOMPARE(w.c.tabs->currentIndex(), 1);
    dialogs.closeMessages();
    QCOMPARE(w.c.tabs->currentIndex(), 1);
}

void RunTest::runawayKeepsRowsAndSaysSo() {
    FakeDialogs dialogs;
    ShownWindow w;
    // "b|(a+)+$" lists the three b's. Then the nested quantifier over the 30 a's, failing at "!",
    // exceeds the backtracking limit, so the run ends as runaway with those 3 rows kept.
    const AnsiText subject = "bbb" + std::string(30, 'a') + "!";
    QVERIFY(runThroughButton(w, "b|(a+)+$", subject));
    QCOMPARE(w.ends.back(), RunEnd::runaway);
    QCOMPARE(w.c.table->rowCount(), 3);
    QCOMPARE(dialogs.messages.size(), std::size_t(1));
    // The message joins its two lines with CR LF and includes the count of rows listed, here 3.
    QCOMPARE(dialogs.messages[0].text,
             gbk("匹配超出回溯限制,已停止") + "\r\n" + gbk("已列出") + "3" + gbk("个匹配"));
    QCOMPARE(dialogs.messages[0].flags, 16);
    QVERIFY(!dialogs.messages[0].blocking);
}

void RunTest::secondRunReplacesTheFirst() {
    FakeDialogs dialogs;
    ShownWindow w;
    std::string source;
    // 300000 repeats of "ab " makes 900000 characters, enough that the first run is still going
    // when the second click arrives.
    for (int i = 0; i < 300000; ++i) {
        source += "ab ";
    }
    writeText(w.c.sourceBox, source);
    writeText(w.c.patternBox, "a");
    QTest::mouseClick(w.c.matchButton, Qt::LeftButton);
    writeText(w.c.patternBox, "(b)");
    QTest::mouseClick(w.c.matchButton, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !w.ends.empty(); }, WAIT_MS));
    // Only the second run reports, and the table holds its results: one row per b and 2 plus 1
    // group column.
    QCOMPARE(w.ends.size(), std::size_t(1)); // the first run never reports
    const MatchTable* table = w.c.table;
    QCOMPARE(table->rowCount(), 300000);
    QCOMPARE(table->columnCount(), 3);
    // Rows are sampled at the start, the middle and both ends, where column 0 must equal row + 1
    // as text.
    for (int row : {0, 1, 150000, 299999}) {
        QCOMPARE(table->cellText(row, 0), toText(row + 1));
        QCOMPARE(table->cellText(row, 1), AnsiText("b"));
    }
}

void RunTest::closingMidRunStopsIt() {
    FakeDialogs dialogs;
    auto w = std::make_unique<ShownWindow>();
    std::string source;
    // 200000 lines of ten 7s give two million digit matches, far more than arrive before the
    // close.
    for (int i = 0; i < 200000; ++i) {
        source += "7777777777\r\n";
    }
    writeText(w->c.sourceBox, source);
    writeText(w->c.patternBox, "\\d");
    QTest::mouseClick(w->c.matchButton, Qt::LeftButton);
    // Waiting for the first rows makes sure the close happens while the run is adding rows.
    QVERIFY(QTest::qWaitFor([&] { return w->c.table->rowCount() > 0; }, WAIT_MS));
    // The close is accepted mid-run, and the command is already stopped when close returns.
    QVERIFY(w->c.mainWindow->close());
    QVERIFY(!w->window.matchCommand().running());
    const int rows = w->c.table->rowCount();
    // processEvents drains anything still queued. The row count must not change, and no run end is
    // recorded.
    QCoreApplication::processEvents();
    QCOMPARE(w->c.table->rowCount(), rows); // nothing more arrives after the close
    QVERIFY(w->ends.empty());
    w.reset(); // and the window goes without waiting for the whole run
    QVERIFY(dialogs.messages.empty());
}

QTEST_MAIN(RunTest)
#include "run_test.moc"
