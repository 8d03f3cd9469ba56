// The status line: what it says after each end of a run, while a run goes, after an edit of
// the source text, for every kind of rejected pattern (reason, place, error number and the
// mark in patternBox), after the pattern commands and the finds; and a run's message box that
// never piles up.
#include "match/match_table.h"
#include "ui/status_texts.h"
#include "ui_fixture.h"

#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextCursor>

using namespace vexlo;
using namespace vexlo::test;

class StatusLineTest : public QObject {
    Q_OBJECT
  private slots:
    void afterEachEndOfARun();
    void whileARunGoes();
    void sourceEditedAfterARun();
    void rejectedPattern_data();
    void rejectedPattern();
    void errorMarkGoesWithAnEdit();
    void patternCommands_data();
    void patternCommands();
    void finds_data();
    void finds();
    void quickRunsLeaveOneBox();
    void numbersAndDurations();
};

namespace {

// The status line's text as it is shown.
QString statusOf(const ShownWindow& w) {
    return w.c.statusLine->text();
}

// The expected statuses are written as UTF-8 literals in this file.
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

void StatusLineTest::afterEachEndOfARun() {
    FakeDialogs dialogs;
    ShownWindow w;
    // Every finished report ends with a duration, either in whole milliseconds or in seconds with
    // two decimals, which is the format numbersAndDurations checks.
    const QRegularExpression time(u("，用时 \\d+(\\.\\d\\d)? (毫秒|秒)$"));

    // The two matches "12" and "34" each have two groups, which the report counts as 2 groups.
    QVERIFY(runThroughButton(w, "(\\d)(\\d)", "a12b34"));
    QVERIFY(statusOf(w).startsWith(u("找到 2 个匹配，2 个分组")));
    QVERIFY2(time.match(statusOf(w)).hasMatch(), qPrintable(statusOf(w)));

    // Thousands separators in the count.
    QVERIFY(runThroughButton(w, "\\d", AnsiText(1234, '7')));
    QVERIFY(statusOf(w).startsWith(u("找到 1,234 个匹配，0 个分组")));

    QVERIFY(runThroughButton(w, "z", "12"));
    QVERIFY(statusOf(w).startsWith(u("没有匹配")));
    QVERIFY(time.match(statusOf(w)).hasMatch());

    // A runaway: the rows kept and where in the text the engine gave up (after "bbb", the
    // fourth of 34 characters).
    QVERIFY(runThroughButton(w, "b|(a+)+$", "bbb" + std::string(30, 'a') + "!"));
    QCOMPARE(w.ends.back(), RunEnd::runaway);
    // The 8% agrees with the 3 characters passed out of 34, rounded down.
    QCOMPARE(statusOf(w), u("超出回溯限制：已列出 3 个匹配，在第 4 个字符处停止（文本的 8%）"));
}

// The lookahead scans to the end of the 80000 digits for every match, so the run lasts long enough
// for a progress report to show.
void StatusLineTest::whileARunGoes() {
    FakeDialogs dialogs;
    ShownWindow w;
    // Each match looks ahead to the end of the one long line: rows come steadily for a good
    // while, and the window thread is free between them.
    writeText(w.c.patternBox, "\\d(?=\\d*$)");
    writeText(w.c.sourceBox, AnsiText(80000, '5'));
    QTest::mouseClick(w.c.matchButton, Qt::LeftButton);
    // Read right after the click, before any row has come.
    QCOMPARE(statusOf(w), u("正在匹配：已找到 0 个"));
    const QRegularExpression progress(u("^正在匹配：已找到 [\\d,]+ 个，进度 \\d+%$"));
    // Waits for either a progress report or the end; the next check then rejects the end, so a
    // progress report must really have been seen while the run went on.
    QTRY_VERIFY_WITH_TIMEOUT(progress.match(statusOf(w)).hasMatch() || !w.ends.empty(), 60000);
    QVERIFY2(w.ends.empty(), qPrintable(statusOf(w)));
    QTRY_VERIFY_WITH_TIMEOUT(!w.ends.empty(), 60000);
    // Every digit is followed only by digits up to the end, so all 80000 match.
    QVERIFY(statusOf(w).startsWith(u("找到 80,000 个匹配")));
}

void StatusLineTest::sourceEditedAfterARun() {
    FakeDialogs dialogs;
    ShownWindow w;
    QVERIFY(runThroughButton(w, "\\d", "a1"));
    const QString report = statusOf(w);
    QVERIFY(report.startsWith(u("找到 1 个匹配")));
    // A caret at 0 puts the typed "x" before the text.
    setSelection(w.c.sourceBox, 0, 0);
    w.c.sourceBox->setFocus();
    QTest::keyClicks(w.c.sourceBox, QStringLiteral("x"));
    QCOMPARE(statusOf(w), status::staleResults());
    // The next run's report replaces it.
    QVERIFY(runThroughButton(w, "\\d", "a1"));
    QVERIFY(statusOf(w).startsWith(u("找到 1 个匹配")));
    // An edit of the pattern says nothing about the rows.
    QTest::keyClicks(w.c.patternBox, QStringLiteral("x"));
    QVERIFY(statusOf(w).startsWith(u("找到 1 个匹配")));
}

// The place in each status is 1-based and the mark is 0-based, so the mark is always the place
// minus one, e.g. "(" in "a(b" is place 2 and is marked at 1.
void StatusLineTest::rejectedPattern_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("marked"); // editor position underlined in patternBox; -1 none

    // Each row turns its UTF-8 pattern and status into QString.
    const auto row = [](const char* name, const char* pattern, const char* status, int marked) {
        QTest::newRow(name) << QString::fromUtf8(pattern) << QString::fromUtf8(status) << marked;
    };
    row("group left open", "a(b", "正则有误：缺少 ')'，在第 2 个字符（错误 5020）", 1);
    row("stray )", "a)b", "正则有误：多余的 ')'，在第 2 个字符（错误 5017）", 1);
    row("class left open", "[ab", "正则有误：缺少 ']'，在第 1 个字符（错误 5019）", 0);
    row("trailing backslash", "ab\\", "正则有误：末尾的 \\ 后缺少字符，在第 3 个字符（错误 5017）",
        2);
    row("range backwards", "[z-a]", "正则有误：字符集中的范围无效，在第 2 个字符（错误 5021）", 1);
    row("bounds backwards", "a{2,1}", "正则有误：重复次数无效，在第 2 个字符（错误 5017）", 1);
    row("nothing to repeat", "*a",
        "正则有误：意外的量词：前面没有可重复的内容，在第 1 个字符（错误 5018）", 0);
    row("lookbehind", "(?<=a)b", "正则有误：不支持的语法，在第 1 个字符（错误 5017）", 0);
    // The place counts editor characters: a line break is one, though the engine reads two.
    row("after a line break", "ab\n\n(c", "正则有误：缺少 ')'，在第 5 个字符（错误 5020）", 4);
    // 40000 copies of "(a|b)" make a 200000-character pattern; its status gives no place and no
    // mark is expected.
    QString huge;
    for (int i = 0; i < 40000; ++i) {
        huge += QStringLiteral("(a|b)");
    }
    QTest::newRow("too large") << huge << QString::fromUtf8("正则有误：正则过大或嵌套过深") << -1;
}

void StatusLineTest::rejectedPattern() {
    QFETCH(QString, pattern);
    QFETCH(QString, status);
    QFETCH(int, marked);
    FakeDialogs dialogs;
    ShownWindow w;
    // setPlainText puts the pattern in as typed, with its LFs, so the expected places count editor
    // characters.
    w.c.patternBox->setPlainText(pattern);
    writeText(w.c.sourceBox, "ab");
    QTest::mouseClick(w.c.matchButton, Qt::LeftButton);
    // A rejected pattern still ends the run through the finished handler, so the wait is on ends.
    QTRY_VERIFY_WITH_TIMEOUT(!w.ends.empty(), 20000);
    QCOMPARE(w.ends.back(), RunEnd::rejected);
    QCOMPARE(statusOf(w), status);
    QCOMPARE(w.c.patternBox->toPlainText(), pattern); // the mark changes no text
    const auto marks = w.c.patternBox->extraSelections();
    // A negative mark means no extra selection at all; otherwise exactly one, one character wide.
    if (marked < 0) {
        QVERIFY(marks.isEmpty());
    } else {
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks.front().cursor.selectionStart(), marked);
        QCOMPARE(marks.front().cursor.selectionEnd(), marked + 1);
    }
}

void StatusLineTest::errorMarkGoesWithAnEdit() {
    FakeDialogs dialogs;
    ShownWindow w;
    QVERIFY(runThroughButton(w, "a(b", "ab"));
    // The failed run left a mark; typing ")" must clear it without any new run.
    QCOMPARE(w.c.patternBox->extraSelections().size(), 1);
    w.c.patternBox->setFocus();
    w.c.patternBox->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.c.patternBox, QStringLiteral(")"));
    QVERIFY(w.c.patternBox->extraSelections().isEmpty());
    // A run that compiles leaves no mark either.
    QVERIFY(runThroughButton(w, "a(b", "ab"));
    // The rerun brings the mark back, so its clearing below is due to the pattern that compiles.
    QCOMPARE(w.c.patternBox->extraSelections().size(), 1);
    QVERIFY(runThroughButton(w, "a(b)", "ab"));
    QVERIFY(w.c.patternBox->extraSelections().isEmpty());
}

// Each row names a button by its object name and gives the pattern bytes and the status; every
// command has a row where it finds nothing to change, which reports "正则没有变化".
void StatusLineTest::patternCommands_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QString>("status");

    const auto row = [](const char* name, const char* button, const char* pattern,
                        const char* status) {
        QTest::newRow(name) << QString::fromLatin1(button) << QByteArray(pattern)
                            << QString::fromUtf8(status);
    };
    // The pattern is bytes so that CR LF reaches patternBox through writeText.
    row("line breaks", "newlineButton", "a\r\nb", "处理换行符：换行已改为 \\s\\s");
    row("no line break", "newlineButton", "ab", "处理换行符：正则没有变化");
    row("blanks", "blankButton", "a b", "处理空文本：空格已改为 \\s");
    row("no blank", "blankButton", "ab", "处理空文本：正则没有变化");
    row("collapse", "collapseButton", "\\s\\s", "处理多余的\\：连续的 \\s 已合并");
    row("nothing to collapse", "collapseButton", "ab", "处理多余的\\：正则没有变化");
    row("optimise", "optimiseButton", "a  b", "智能优化：换行和空格已改为 \\s，连续的 \\s 已合并");
    row("escape, OK", "escapeButton", "a.b", "正则字符+\\：元字符已加 \\，原正则已复制到剪切版");
}

void StatusLineTest::patternCommands() {
    QFETCH(QString, button);
    QFETCH(QByteArray, pattern);
    QFETCH(QString, status);
    FakeDialogs dialogs;
    ShownWindow w;
    writeText(w.c.patternBox, pattern.toStdString());
    // The button is looked up by its object name under the main window.
    QTest::mouseClick(w.c.mainWindow->findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(statusOf(w), status);
}

// The source is always "abcdef", and caret is where the search starts; the found place is 1-based.
void StatusLineTest::finds_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("wanted");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("status");
    const auto row = [](const char* name, const char* button, const char* wanted, int caret,
                        const char* status) {
        QTest::newRow(name) << QString::fromLatin1(button) << QByteArray(wanted) << caret
                            << QString::fromUtf8(status);
    };
    row("next found", "findNextButton", "cd", 0, "往后找：找到，在第 3 个字符");
    row("next missed", "findNextButton", "zz", 0, "往后找：没有找到“zz”");
    // From caret 3 only "def" is left ahead, so the "ab" at 0 is not found going forward.
    row("next past the last", "findNextButton", "ab", 3, "往后找：没有找到“ab”");
    row("previous found", "findPrevButton", "ab", 6, "往前找：找到，在第 1 个字符");
    // The "cd" at 2 lies after caret 1, so a backward search misses it.
    row("previous missed", "findPrevButton", "cd", 1, "往前找：没有找到“cd”");
    row("nothing to find", "findNextButton", "", 0, "往后找：查找的文本为空");
}

void StatusLineTest::finds() {
    QFETCH(QString, button);
    QFETCH(QByteArray, wanted);
    QFETCH(int, caret);
    QFETCH(QString, status);
    FakeDialogs dialogs;
    ShownWindow w;
    writeText(w.c.sourceBox, "abcdef");
    writeText(w.c.searchBox, wanted.toStdString());
    // A count of 0 leaves a bare caret at the start position.
    setSelection(w.c.sourceBox, caret, 0);
    QTest::mouseClick(w.c.mainWindow->findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(statusOf(w), status);
}

// Without FakeDialogs the window puts up its real message boxes; QTRY_COMPARE waits for each run's
// end before the next F5, so the last run's box is still open.
void StatusLineTest::quickRunsLeaveOneBox() {
    // The real boxes: each run's box is open when the next F5 comes.
    ShownWindow w;
    writeText(w.c.patternBox, "z");
    writeText(w.c.sourceBox, "12");
    for (std::size_t run = 1; run <= 3; ++run) {
        QTest::keyClick(w.c.patternBox, Qt::Key_F5);
        QTRY_COMPARE(w.ends.size(), run);
    }
    int open = 0;
    // Only visible boxes are counted, so boxes that are closed but not yet deleted are not
    // counted.
    for (const QMessageBox* box : w.c.mainWindow->findChildren<QMessageBox*>()) {
        open += box->isVisible() ? 1 : 0;
    }
    QCOMPARE(open, 1);
}

void StatusLineTest::numbersAndDurations() {
    // Groups of three digits are split by commas, and a minus sign stays in front of the first
    // group.
    const std::pair<long long, const char*> numbers[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {-1234567, "-1,234,567"},
    };
    for (const auto& [n, text] : numbers) {
        QCOMPARE(status::groupedNumber(n), QString::fromLatin1(text));
    }
    // Below 1000 the duration is shown in whole milliseconds; from 1000 on it is shown in seconds
    // with two decimals (1254 becomes 1.25), even past a minute (61000 becomes 61.00).
    const std::pair<long long, const char*> durations[] = {
        {0, "0 毫秒"}, {999, "999 毫秒"}, {1000, "1.00 秒"}, {1254, "1.25 秒"}, {61000, "61.00 秒"},
    };
    for (const auto& [ms, text] : durations) {
        QCOMPARE(status::duration(ms), QString::fromUtf8(text));
    }
}

QTEST_MAIN(StatusLineTest)
#include "status_line_test.moc"
