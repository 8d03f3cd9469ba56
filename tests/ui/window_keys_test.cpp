// The keyboard over the whole window: F5 and F6 from every control (once per press), Up and
// Down at and away from the boxes' edge lines (wrapped lines included), the focus across page
// changes (pages on the tab control and a page widget), Tab and Ctrl+Tab, and the focus order.
#include "match/match_table.h"
#include "ui/result_list.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace vexlo;
using namespace vexlo::test;

class WindowKeysTest : public QObject {
    Q_OBJECT
  private slots:
    void functionKeysFromEveryControl_data();
    void functionKeysFromEveryControl();
    void arrowsAtAndAwayFromTheEdges_data();
    void arrowsAtAndAwayFromTheEdges();
    void runFromSourceBoxFocusesTheFirstRow();
    void hiddenPageNeverKeepsTheFocus();
    void tabLeavesTheOneLineBoxesOnly();
    void focusOrderByPlace();
};

namespace {

QWidget* control(const ShownWindow& w, const QString& name) {
    return w.c.mainWindow->findChild<QWidget*>(name);
}

int pageOf(const QString& name) {
    if (name == QLatin1String("sourceBox")) {
        return 0;
    }
    if (name == QLatin1String("resultList")) {
        return 1;
    }
    if (name == QLatin1String("copyCodeButton") || name == QLatin1String("codeBox")) {
        return 2;
    }
    return 0;
}

QString focusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus == nullptr ? QString() : focus->objectName();
}

} // namespace

void WindowKeysTest::functionKeysFromEveryControl_data() {
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"caseCheck",      "quoteCheck",    "patternBox",     "matchButton",    "escapeButton",
          "newlineButton",  "blankButton",   "quoteButton",    "collapseButton", "escapeCombo",
          "dedupeButton",   "tidyButton",    "optimiseButton", "searchBox",      "findPrevButton",
          "findNextButton", "genCodeButton", "sourceBox",      "resultList",     "copyCodeButton",
          "codeBox"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void WindowKeysTest::functionKeysFromEveryControl() {
    QFETCH(QString, name);
    FakeDialogs dialogs;
    ShownWindow w;
    QVERIFY(w.active);
    writeText(w.c.sourceBox, "a  b");
    showPage(w.c.tabs, pageOf(name));
    QWidget* target = control(w, name);
    QVERIFY(target != nullptr);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus() || target->isAncestorOf(QApplication::focusWidget()));
    QWidget* focus = QApplication::focusWidget();

    // F6 once: optimised once ("\s{2}"), not twice ("\s*").
    writeText(w.c.patternBox, "a  b");
    QTest::keyClick(focus, Qt::Key_F6);
    QCOMPARE(readText(w.c.patternBox), AnsiText("a\\s{2}b"));

    // F5 once: one run started (each start closes the last run's box once) and ended.
    QTest::keyClick(focus, Qt::Key_F5);
    QTRY_COMPARE(w.ends.size(), std::size_t(1));
    QCOMPARE(dialogs.closedByWindow, 1);
    QCOMPARE(w.c.table->rowCount(), 1);
}

void WindowKeysTest::arrowsAtAndAwayFromTheEdges_data() {
    QTest::addColumn<bool>("inSource"); // false: patternBox
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("leaves");

    const QString wrapped = QString(600, QLatin1Char('w')); // one paragraph, many visual lines
    // Up leaves sourceBox from its first visual line only.
    QTest::newRow("source: first line") << true << "x\ny" << 1 << true;
    QTest::newRow("source: second line") << true << "x\ny" << 2 << false;
    QTest::newRow("source: wrapped, first visual line") << true << wrapped << 3 << true;
    QTest::newRow("source: wrapped, last visual line") << true << wrapped << 599 << false;
    QTest::newRow("source: empty") << true << QString() << 0 << true;
    // Down leaves patternBox from its last visual line only.
    QTest::newRow("pattern: last line") << false << "x\ny" << 3 << true;
    QTest::newRow("pattern: first line") << false << "x\ny" << 0 << false;
    QTest::newRow("pattern: wrapped, last visual line") << false << wrapped << 599 << true;
    QTest::newRow("pattern: wrapped, first visual line") << false << wrapped << 0 << false;
}

void WindowKeysTest::arrowsAtAndAwayFromTheEdges() {
    QFETCH(bool, inSource);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(bool, leaves);
    FakeDialogs dialogs;
    ShownWindow w;
    QPlainTextEdit* box = inSource ? w.c.sourceBox : w.c.patternBox;
    QPlainTextEdit* other = inSource ? w.c.patternBox : w.c.sourceBox;
    box->setPlainText(text);
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    setSelection(box, caret, 0);
    QTest::keyClick(box, inSource ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(other->hasFocus(), leaves);
    QCOMPARE(box->hasFocus(), !leaves);
    if (!leaves) {
        // The caret moved within the box instead.
        QVERIFY(selectionStart(box) != caret);
    }
    QCOMPARE(box->toPlainText(), text);
}

void WindowKeysTest::runFromSourceBoxFocusesTheFirstRow() {
    FakeDialogs dialogs;
    ShownWindow w;
    writeText(w.c.patternBox, "\\d");
    writeText(w.c.sourceBox, "a1b2");
    w.c.sourceBox->setFocus();
    QTRY_VERIFY(w.c.sourceBox->hasFocus());
    QTest::keyClick(w.c.sourceBox, Qt::Key_F5);
    QTRY_COMPARE(w.ends.size(), std::size_t(1));
    QCOMPARE(w.c.tabs->currentIndex(), 1);
    QTRY_VERIFY(w.c.resultList->hasFocus());
    QCOMPARE(currentRow(w.c.resultList), 0);
    // The next keys go to the list, not into the hidden text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(currentRow(w.c.resultList), 1);
    QCOMPARE(readText(w.c.sourceBox), AnsiText("a1b2"));

    // A run started from patternBox leaves the focus there.
    w.c.patternBox->setFocus();
    QTRY_VERIFY(w.c.patternBox->hasFocus());
    QTest::keyClick(w.c.patternBox, Qt::Key_F5);
    QTRY_COMPARE(w.ends.size(), std::size_t(2));
    QVERIFY(w.c.patternBox->hasFocus());

    // Down from the pattern's last line reaches the source text even from the results page,
    // instead of going nowhere while the page of sourceBox is hidden.
    QCOMPARE(w.c.tabs->currentIndex(), 1);
    QTest::keyClick(w.c.patternBox, Qt::Key_Down);
    QCOMPARE(w.c.tabs->currentIndex(), 0);
    QTRY_VERIFY(w.c.sourceBox->hasFocus());
    QCOMPARE(readText(w.c.patternBox), AnsiText("\\d"));
}

void WindowKeysTest::hiddenPageNeverKeepsTheFocus() {
    FakeDialogs dialogs;
    ShownWindow w;
    // A fifth page as an ordinary page widget with its own layout.
    auto* page = new QWidget;
    auto* field = new QLineEdit(page);
    field->setObjectName(QStringLiteral("pageField"));
    (new QVBoxLayout(page))->addWidget(field);
    w.c.tabs->addTab(page, QStringLiteral("4"));

    struct Step {
        const char* from;
        int page;
        const char* to;
    };
    const Step steps[] = {
        {"sourceBox", 1, "resultList"},     {"resultList", 2, "codeBox"},
        {"codeBox", 3, "explainTree"},      {"explainTree", 0, "sourceBox"},
        {"codeBox", 4, "pageField"},        {"pageField", 0, "sourceBox"},
        {"copyCodeButton", 0, "sourceBox"},
    };
    for (const Step& step : steps) {
        showPage(w.c.tabs, pageOf(QString::fromLatin1(step.from)));
        if (QLatin1String(step.from) == QLatin1String("pageField")) {
            showPage(w.c.tabs, 4);
        }
        if (QLatin1String(step.from) == QLatin1String("explainTree")) {
            showPage(w.c.tabs, 3);
        }
        QWidget* from = control(w, QString::fromLatin1(step.from));
        from->setFocus();
        QTRY_VERIFY2(from->hasFocus(), step.from);
        showPage(w.c.tabs, step.page);
        QTRY_COMPARE(focusName(), QString::fromLatin1(step.to));
    }
    // A page change while the focus is outside the pages leaves it alone.
    w.c.patternBox->setFocus();
    QTRY_VERIFY(w.c.patternBox->hasFocus());
    showPage(w.c.tabs, 1);
    QVERIFY(w.c.patternBox->hasFocus());
}

void WindowKeysTest::tabLeavesTheOneLineBoxesOnly() {
    FakeDialogs dialogs;
    ShownWindow w;
    struct Case {
        const char* box;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* to; // null: the box keeps the focus and takes a tab character
    };
    const Case cases[] = {
        {"patternBox", Qt::Key_Tab, Qt::NoModifier, "matchButton"},
        {"patternBox", Qt::Key_Backtab, Qt::ShiftModifier, "quoteCheck"},
        {"searchBox", Qt::Key_Tab, Qt::NoModifier, "findPrevButton"},
        {"searchBox", Qt::Key_Backtab, Qt::ShiftModifier, "optimiseButton"},
        {"sourceBox", Qt::Key_Tab, Qt::NoModifier, nullptr},
        {"sourceBox", Qt::Key_Tab, Qt::ControlModifier, "highlightCheck"}, // the first control
        {"sourceBox", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "genCodeButton"},
        {"codeBox", Qt::Key_Tab, Qt::NoModifier, nullptr},
        {"codeBox", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "copyCodeButton"},
    };
    for (const Case& test : cases) {
        const QString name = QString::fromLatin1(test.box);
        auto* box = static_cast<QPlainTextEdit*>(control(w, name));
        showPage(w.c.tabs, pageOf(name));
        box->setPlainText(QStringLiteral("ab"));
        box->setFocus();
        QTRY_VERIFY2(box->hasFocus(), test.box);
        QTest::keyClick(box, test.key, test.modifiers);
        if (test.to == nullptr) {
            QVERIFY2(box->hasFocus(), test.box);
            QVERIFY2(box->toPlainText().contains(QLatin1Char('\t')), test.box);
        } else {
            QCOMPARE(focusName(), QString::fromLatin1(test.to));
            QCOMPARE(box->toPlainText(), QStringLiteral("ab"));
        }
    }
}

void WindowKeysTest::focusOrderByPlace() {
    FakeDialogs dialogs;
    ShownWindow w;
    w.c.caseCheck->setFocus();
    QTRY_VERIFY(w.c.caseCheck->hasFocus());
    QStringList order{focusName()};
    for (int i = 0; i < 17; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << focusName();
    }
    const QStringList expected{
        "caseCheck",      "quoteCheck",    "patternBox",     "matchButton",    "escapeButton",
        "newlineButton",  "blankButton",   "quoteButton",    "collapseButton", "escapeCombo",
        "dedupeButton",   "tidyButton",    "optimiseButton", "searchBox",      "findPrevButton",
        "findNextButton", "genCodeButton", "sourceBox"};
    QCOMPARE(order, expected);
}

QTEST_MAIN(WindowKeysTest)
#include "window_keys_test.moc"
