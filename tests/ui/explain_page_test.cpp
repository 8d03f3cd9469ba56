// The page "正则解释": the tree of patternBox's pattern as the engine reads it, reparsed a
// pause after an edit, click-to-select, caret-to-node, a rejected pattern's error row, and the
// copy of the indented text.
#include "match/match_table.h"
#include "ui/explain_model.h"
#include "ui/explain_page.h"
#include "ui_fixture.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QThreadPool>
#include <QTreeView>
#include <QtTest>

using namespace vexlo;
using namespace vexlo::test;

namespace {

constexpr int EXPLAIN_PAGE = 3;

// The index of column 0 reached from the top level by rows.
QModelIndex indexAt(const QAbstractItemModel* model, const QList<int>& path) {
    QModelIndex index;
    for (const int row : path) {
        index = model->index(row, 0, index);
    }
    return index;
}

QString cell(const QModelIndex& index, int column) {
    return index.sibling(index.row(), column).data().toString();
}

// Writes the pattern (quotes: the state of quoteCheck), shows the page and waits for its tree.
void showPattern(ShownWindow& w, const QString& pattern, bool quotes = true) {
    setTicked(w.c.quoteCheck, quotes);
    w.c.patternBox->setPlainText(pattern);
    showPage(w.c.tabs, EXPLAIN_PAGE);
    QTRY_VERIFY(!w.window.explainPage().stale());
}

// Scrolls first so that the row's rectangle lies inside the viewport, then clicks the centre of
// the explanation cell in column 1 on that row. Because QVERIFY sits in a helper, a failure
// returns only from this helper; the calling test records the failure and goes on.
void clickRow(QTreeView* tree, const QModelIndex& index) {
    tree->scrollTo(index);
    const QRect rect = tree->visualRect(index.sibling(index.row(), 1));
    QVERIFY(rect.isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
}

// Gives (start, count) of patternBox's selection in editor units, so that tests can compare it
// with qMakePair(start, count); a bare caret has count 0.
QPair<int, int> selectionOf(const QPlainTextEdit* box) {
    return {selectionStart(box), selectedCharCount(box)};
}

} // namespace

class ExplainPageTest : public QObject {
    Q_OBJECT
  private slots:
    void theFourthPage();
    void treeShowsWhatTheEngineReads_data();
    void treeShowsWhatTheEngineReads();
    void reparsesAfterAPauseAndNeverRuns();
    void clickSelectsTheNodeInThePattern_data();
    void clickSelectsTheNodeInThePattern();
    void caretSelectsTheInnermostNode_data();
    void caretSelectsTheInnermostNode();
    void rejectedPatternShowsItsErrorLast();
    void longPatternIsParsedAside();
    void copyGivesTheIndentedText();
    void modelPassesTheTester();
};

// Before the page is shown, its tree is hidden; once index 3 is shown, sourceBox and codeBox are
// hidden while the tree and its copy button are visible.
void ExplainPageTest::theFourthPage() {
    ShownWindow w;
    QCOMPARE(w.c.tabs->count(), 4);
    QCOMPARE(w.c.tabs->tabText(EXPLAIN_PAGE), QString::fromUtf8("正则解释"));
    QCOMPARE(w.c.copyExplainButton->text(), QString::fromUtf8("复制解释"));
    QVERIFY(!w.c.explainTree->isVisible());
    showPage(w.c.tabs, EXPLAIN_PAGE);
    QVERIFY(w.c.explainTree->isVisible());
    QVERIFY(w.c.copyExplainButton->isVisible());
    QVERIFY(!w.c.sourceBox->isVisible());
    QVERIFY(!w.c.codeBox->isVisible());
}

// path lists rows from the top level down: {0, 2} is the third child of the first top-level node,
// the group "(c)" in "(a)(b)(c)". marked expects both an icon and a foreground colour, or neither.
void ExplainPageTest::treeShowsWhatTheEngineReads_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("quotes");
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<QString>("text");        // column 0
    QTest::addColumn<QString>("explanation"); // column 1
    QTest::addColumn<bool>("marked");         // a warning's icon

    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    QTest::newRow("third group named as its column")
        << u("(a)(b)(c)") << true << QList<int>{0, 2} << u("(c)")
        << u("捕获组 3：所匹配的文本在“子匹配文本3”列") << false;
    // With quoteCheck ticked, "#引号" is one double quote to the engine, so the literal is x" of 2
    // characters. Unticked, the same text is 4 characters matched as they stand.
    QTest::newRow("quote token restored") << u("x#引号") << true << QList<int>{0, 0} << u("x\"")
                                          << u("文字 “x\"”：按原样匹配这 2 个字符") << false;
    QTest::newRow("quote token kept") << u("x#引号") << false << QList<int>{0, 0} << u("x#引号")
                                      << u("文字 “x#引号”：按原样匹配这 4 个字符") << false;
    // The box holds a single "\n", but the engine reads CR LF, so "a\nb" becomes the 4 characters
    // a, CR, LF, b.
    QTest::newRow("line break is CR LF")
        << u("a\nb") << true << QList<int>{0, 0} << u("a\\r\\nb")
        << u("文字 “a”、回车符 CR、换行符 LF、“b”：按原样匹配这 4 个字符") << false;
    QTest::newRow("warning on its line") << u("x\\Ay") << true << QList<int>{0, 0} << u("x\\Ay")
                                         << u("文字 “xAy”：按原样匹配这 3 个字符；警告 "
                                              "\\A：转义的字母只表示字母本身，此引擎没有这个转义")
                                         << true;
    // With only one group before it, "\2" is not a back-reference. It is read as the octal
    // character code 2, and the warning says so.
    QTest::newRow("octal code, not enough groups")
        << u("(a)\\2") << true << QList<int>{0, 1} << u("\\2")
        << u("八进制字符码：字符码 2（U+0002），即控制字符 U+0002；警告 \\2：前面的捕获组不够，"
             "不是反向引用，按八进制字符码读取")
        << true;
}

void ExplainPageTest::treeShowsWhatTheEngineReads() {
    QFETCH(QString, pattern);
    QFETCH(bool, quotes);
    QFETCH(QList<int>, path);
    QFETCH(QString, text);
    QFETCH(QString, explanation);
    QFETCH(bool, marked);

    ShownWindow w;
    showPattern(w, pattern, quotes);
    const QModelIndex index = indexAt(w.window.explainPage().model(), path);
    QVERIFY(index.isValid());
    QCOMPARE(cell(index, 0), text);
    QCOMPARE(cell(index, 1), explanation);
    QCOMPARE(!index.data(Qt::DecorationRole).value<QIcon>().isNull(), marked);
    QCOMPARE(index.data(Qt::ForegroundRole).isValid(), marked);
    // Every node checked here sits under an expanded parent, so the tree opens at least down to
    // it.
    QVERIFY(w.c.explainTree->isExpanded(index.parent()));
}

void ExplainPageTest::reparsesAfterAPauseAndNeverRuns() {
    ShownWindow w;
    ExplainPage& page = w.window.explainPage();
    showPattern(w, QStringLiteral("x"));
    const QAbstractItemModel* model = page.model();

    QTest::keyClick(w.c.patternBox, Qt::Key_End);
    QTest::keyClicks(w.c.patternBox, QStringLiteral("|y"));
    // Right after typing, the page is stale and still shows "x". Only QTRY_VERIFY, which processes
    // events while it polls, lets the pause pass and the reparse land.
    QVERIFY(page.stale()); // not on every key: after the pause
    QCOMPARE(cell(indexAt(model, {0}), 0), QStringLiteral("x"));
    QTRY_VERIFY(!page.stale());
    QCOMPARE(cell(indexAt(model, {0}), 0), QStringLiteral("x|y"));
    QCOMPARE(cell(indexAt(model, {0}), 1),
             QString::fromUtf8("选择：以下 2 个分支之一，从左到右先试先得"));

    // While another page is shown, edits wait for the page to come back.
    showPage(w.c.tabs, 0);
    // An edit made while another tab is shown leaves the page stale. Coming back to the page
    // reparses it at once: the check after showPage is QVERIFY, not QTRY_VERIFY.
    w.c.patternBox->setPlainText(QStringLiteral("(z)"));
    QVERIFY(page.stale());
    showPage(w.c.tabs, EXPLAIN_PAGE);
    QVERIFY(!page.stale());
    QCOMPARE(cell(indexAt(model, {0, 0}), 0), QStringLiteral("(z)"));

    // quoteCheck decides what the token is to the engine: its change is an edit too.
    setTicked(w.c.quoteCheck, true);
    w.c.patternBox->setPlainText(QString::fromUtf8("#引号"));
    QTRY_VERIFY(!page.stale());
    QCOMPARE(cell(indexAt(model, {0, 0}), 0), QStringLiteral("\""));
    // Untoggling quoteCheck with the text unchanged still marks the page stale, and the reparse
    // turns the quote back into the four literal characters.
    setTicked(w.c.quoteCheck, false);
    QVERIFY(page.stale());
    QTRY_VERIFY(!page.stale());
    QCOMPARE(cell(indexAt(model, {0, 0}), 0), QString::fromUtf8("#引号"));

    // Parsing only: no run started, no row listed.
    QVERIFY(w.ends.empty());
    QCOMPARE(w.c.table->rowCount(), 0);
    QVERIFY(!w.window.matchCommand().running());
}

void ExplainPageTest::clickSelectsTheNodeInThePattern_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");

    // In "ab(cd)*e", the quantifier "(cd)*" starts at 2 and spans 5 units, while the group "(cd)"
    // spans 4 of them.
    QTest::newRow("quantifier") << QStringLiteral("ab(cd)*e") << QList<int>{0, 1} << 2 << 5;
    QTest::newRow("group") << QStringLiteral("ab(cd)*e") << QList<int>{0, 1, 0} << 2 << 4;
    // The group's content spans what its literal spans: the click keeps the one clicked.
    QTest::newRow("content of a group")
        << QStringLiteral("ab(cd)*e") << QList<int>{0, 1, 0, 0} << 3 << 2;
    QTest::newRow("literal in a group")
        << QStringLiteral("ab(cd)*e") << QList<int>{0, 1, 0, 0, 0} << 3 << 2;
    // The box counts a line break as one unit, so "(b)" in "a\n(b)" starts at 2 with 3 units. In
    // the quote-token row, "(#引号)" is 5 editor units.
    QTest::newRow("after a line break") << QStringLiteral("a\n(b)") << QList<int>{0, 1} << 2 << 3;
    QTest::newRow("quote token") << QString::fromUtf8("(#引号)x") << QList<int>{0, 0} << 0 << 5;
    QTest::newRow("second branch") << QStringLiteral("a|bc") << QList<int>{0, 1} << 2 << 2;
}

void ExplainPageTest::clickSelectsTheNodeInThePattern() {
    QFETCH(QString, pattern);
    QFETCH(QList<int>, path);
    QFETCH(int, start);
    QFETCH(int, count);

    ShownWindow w;
    showPattern(w, pattern);
    const QModelIndex index = indexAt(w.window.explainPage().model(), path);
    QVERIFY(index.isValid());
    clickRow(w.c.explainTree, index);
    // The selection gives focus to patternBox. Comparing internalId checks that the tree's current
    // node is still the clicked one.
    QCOMPARE(selectionOf(w.c.patternBox), qMakePair(start, count));
    // The box takes the focus, where its selection shows.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.c.patternBox));
    // The click keeps the node it was on: the selection it made does not move the tree.
    QCOMPARE(w.c.explainTree->currentIndex().internalId(), index.internalId());
}

void ExplainPageTest::caretSelectsTheInnermostNode_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("node"); // its column 0
    QTest::addColumn<int>("depth");    // its depth in the tree

    const QString nested = QStringLiteral("ab(cd)*e");
    // count 0 is a bare caret. At 4 in "ab(cd)*e" the caret lies between c and d, inside the
    // literal "cd", which is at depth 4: root 0, quantifier 1, group 2, content 3, literal 4.
    QTest::newRow("inside a literal") << nested << 4 << 0 << QStringLiteral("cd") << 4;
    QTest::newRow("on the quantifier") << nested << 6 << 0 << QStringLiteral("(cd)*") << 1;
    // A caret after the last character picks the last item "e". A selection from 1 to 4 covers
    // "b(c", which spans two items, so only the root (depth 0) holds it.
    QTest::newRow("at the end") << nested << 8 << 0 << QStringLiteral("e") << 1;
    QTest::newRow("over two items") << nested << 1 << 3 << nested << 0;
    // In "a\nb[xy]", position 4 falls just after "[", inside the class. In "#引号(x)", the token is
    // 3 units and "(" is the fourth, so 4 is on "x" at depth 3.
    QTest::newRow("behind a line break")
        << QStringLiteral("a\nb[xy]") << 4 << 0 << QStringLiteral("[xy]") << 1;
    // 100 groups deep: the tree opens 64 levels, to the content of the 32nd group.
    QTest::newRow("deeper than the tree opens")
        << QString(100, u'(') + u'a' + QString(100, u')') << 100 << 0
        << QString(40, u'(') + QString::fromUtf8("…") << 64;
    QTest::newRow("behind a quote token")
        << QString::fromUtf8("#引号(x)") << 4 << 0 << QStringLiteral("x") << 3;
}

void ExplainPageTest::caretSelectsTheInnermostNode() {
    QFETCH(QString, pattern);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(QString, node);
    QFETCH(int, depth);

    ShownWindow w;
    showPattern(w, pattern);
    w.c.patternBox->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.c.patternBox));
    setSelection(w.c.patternBox, start, count);
    const QModelIndex current = w.c.explainTree->currentIndex();
    QCOMPARE(cell(current, 0), node);
    const ExplainModel* model = w.window.explainPage().model();
    // nodeOf maps the view's index to its entry in the explanation tree, and that entry's depth is
    // compared. Each group adds two levels, so 32 groups fill the 64.
    QCOMPARE(model->explanation().tree.nodes[std::size_t(model->nodeOf(current))].depth, depth);
    QVERIFY(w.c.explainTree->selectionModel()->isSelected(w.c.explainTree->currentIndex()));
    // The tree follows the caret without taking the focus from patternBox.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.c.patternBox));
}

void ExplainPageTest::rejectedPatternShowsItsErrorLast() {
    ShownWindow w;
    showPattern(w, QStringLiteral("x(ab"));
    const ExplainModel* model = w.window.explainPage().model();
    QCOMPARE(model->rowCount(), 2);
    // The tree read so far.
    QCOMPARE(cell(indexAt(model, {0, 1}), 0), QStringLiteral("(ab"));
    QCOMPARE(cell(indexAt(model, {0, 1, 0, 0}), 1),
             QString::fromUtf8("文字 “ab”：按原样匹配这 2 个字符"));
    // The error, marked, in the status line's words.
    const QModelIndex error = indexAt(model, {1});
    QVERIFY(model->isErrorRow(error));
    // In "x(ab", the message names the 2nd character, 1-based. A click on the error row therefore
    // selects 0-based position 1 with length 1. A caret at 1 makes the error row current, and a
    // caret at 0 makes "x" current.
    QCOMPARE(cell(error, 1), QString::fromUtf8("正则有误：缺少 ')'，在第 2 个字符（错误 5020）"));
    QVERIFY(!error.data(Qt::DecorationRole).value<QIcon>().isNull());
    // The error row is drawn in red with an icon and has no children.
    QCOMPARE(error.data(Qt::ForegroundRole).value<QColor>(), QColor(204, 0, 0));
    QCOMPARE(model->rowCount(error), 0);

    // A click on it selects the character it names; the caret there selects it again.
    clickRow(w.c.explainTree, error);
    QCOMPARE(selectionOf(w.c.patternBox), qMakePair(1, 1));
    setSelection(w.c.patternBox, 0, 0);
    QCOMPARE(cell(w.c.explainTree->currentIndex(), 0), QStringLiteral("x"));
    setSelection(w.c.patternBox, 1, 0);
    QCOMPARE(w.c.explainTree->currentIndex(), error);

    // Nothing read before the error: an empty root, then the error.
    showPattern(w, QStringLiteral("*a"));
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->rowCount(indexAt(model, {0})), 0);
    QVERIFY(model->isErrorRow(indexAt(model, {1})));
}

// 1,000 lines of 100 units each: 101,000 units in the box, 102,000 for the engine (CR LF).
QString manyLines(char16_t unit) {
    QString text;
    for (int line = 0; line < 1000; ++line) {
        text += QString(100, unit) + u'\n';
    }
    return text;
}

void ExplainPageTest::longPatternIsParsedAside() {
    ShownWindow w;
    ExplainPage& page = w.window.explainPage();
    const ExplainModel* model = page.model();
    showPattern(w, QStringLiteral("x"));

    // Past 100,000 units the window thread does not wait for the parse.
    w.c.patternBox->setPlainText(QStringLiteral("(b)") + manyLines(u'a'));
    page.refresh();
    QVERIFY(page.stale());
    QCOMPARE(cell(indexAt(model, {0}), 0), QStringLiteral("x"));
    QTRY_VERIFY(!page.stale());
    QCOMPARE(cell(indexAt(model, {0, 0}), 0), QStringLiteral("(b)"));
    // The literal's preview keeps 60 units and then an ellipsis. Its count, 102000, is taken from
    // the engine's text, where each of the 1,000 line breaks is CR LF.
    QCOMPARE(cell(indexAt(model, {0, 1}), 1),
             QString::fromUtf8("文字 “") + QString(60, u'a') +
                 QString::fromUtf8("”…：按原样匹配这 102000 个字符"));

    // A parse overtaken by an edit is dropped when it ends.
    w.c.patternBox->setPlainText(manyLines(u'('));
    page.refresh();
    // "z" is short, so it is parsed on the window thread at once. waitForDone and processEvents
    // then let the long parse of 1,000 lines of "(" finish and deliver its result, which must be
    // dropped: there is still one row and no error row.
    w.c.patternBox->setPlainText(QStringLiteral("z"));
    page.refresh();
    QCOMPARE(cell(indexAt(model, {0}), 0), QStringLiteral("z"));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(cell(indexAt(model, {0}), 0), QStringLiteral("z"));
    QCOMPARE(model->rowCount(), 1); // not the unclosed parentheses' error
}

void ExplainPageTest::copyGivesTheIndentedText() {
    FakeDialogs dialogs;
    ShownWindow w;
    showPattern(w, QStringLiteral("(x"));
    // An edit not yet reparsed is copied as it now stands.
    w.c.patternBox->setPlainText(QStringLiteral("a|b"));
    QVERIFY(w.window.explainPage().stale());
    QTest::mouseClick(w.c.copyExplainButton, Qt::LeftButton);
    QCOMPARE(dialogs.clipboardWrites, 1);
    // Each line is the node text, four spaces, then its explanation. It is indented two spaces per
    // depth and ends in CR LF, and the whole is compared in code page 936 through gbk.
    QCOMPARE(dialogs.clipboard, gbk("a|b    选择：以下 2 个分支之一，从左到右先试先得\r\n"
                                    "  a    分支 1：依次匹配以下 1 项\r\n"
                                    "    a    文字 “a”：按原样匹配这 1 个字符\r\n"
                                    "  b    分支 2：依次匹配以下 1 项\r\n"
                                    "    b    文字 “b”：按原样匹配这 1 个字符\r\n"));
    QCOMPARE(w.c.statusLine->text(), QString::fromUtf8("解释已复制到剪切版"));
}

void ExplainPageTest::modelPassesTheTester() {
    ShownWindow w;
    // The tester checks the model's consistency through every reset. expandAll asks for every
    // node's children, including those of the empty pattern and the rejected ones.
    QAbstractItemModelTester tester(w.window.explainPage().model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const char* pattern : {"a(b|c(d)*)+[x]|(?=y)z", "", "(ab", "*", "a\\Z{", "((((a))))"}) {
        showPattern(w, QString::fromUtf8(pattern));
        w.c.explainTree->expandAll();
    }
}

QTEST_MAIN(ExplainPageTest)
#include "explain_page_test.moc"
