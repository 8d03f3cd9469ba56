// Keys of patternBox, sourceBox and resultList: what runs, under which modifiers, and that the
// control still gets the key.
#include "match/match_table.h"
#include "ui/control_ops.h"
#include "ui_fixture.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace vexlo;
using namespace vexlo::test;

// Each slot below makes its own FakeDialogs and ShownWindow, so no focus, text, run or dialog
// answer carries from one data row or slot to the next.
class KeyBindingsTest : public QObject {
    Q_OBJECT
  private slots:
    void functionKeysInBothBoxes_data();
    void functionKeysInBothBoxes();
    void arrowsMoveTheFocusAndTheCaret();
    void ctrlFAloneJumps_data();
    void ctrlFAloneJumps();
};

// Each row names the box that gets the focus, the key, its modifiers, and whether a run or an
// optimise should follow: F5 runs even with Shift or Ctrl+Alt, F6 optimises with or without Ctrl,
// and F7 does neither.
void KeyBindingsTest::functionKeysInBothBoxes_data() {
    QTest::addColumn<bool>("inSourceBox");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("runs");      // the match run starts
    QTest::addColumn<bool>("optimises"); // smartOptimise rewrites the pattern

    // A default-built Qt::KeyboardModifiers holds no modifier.
    const Qt::KeyboardModifiers none;
    QTest::newRow("F5 in patternBox") << false << int(Qt::Key_F5) << none << true << false;
    QTest::newRow("F5 in sourceBox") << true << int(Qt::Key_F5) << none << true << false;
    QTest::newRow("Shift+F5") << false << int(Qt::Key_F5)
                              << Qt::KeyboardModifiers(Qt::ShiftModifier) << true << false;
    QTest::newRow("Ctrl+Alt+F5") << true << int(Qt::Key_F5)
                                 << (Qt::ControlModifier | Qt::AltModifier) << true << false;
    QTest::newRow("F6 in patternBox") << false << int(Qt::Key_F6) << none << false << true;
    QTest::newRow("Ctrl+F6 in sourceBox")
        << true << int(Qt::Key_F6) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << true;
    QTest::newRow("F7 does nothing") << false << int(Qt::Key_F7) << none << false << false;
}

void KeyBindingsTest::functionKeysInBothBoxes() {
    QFETCH(bool, inSourceBox);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, runs);
    QFETCH(bool, optimises);

    FakeDialogs dialogs;
    ShownWindow w;
    writeText(w.c.patternBox, "a  b");
    writeText(w.c.sourceBox, "a  b");
    QPlainTextEdit* box = inSourceBox ? w.c.sourceBox : w.c.patternBox;
    box->setFocus();
    QTest::keyClick(box, Qt::Key(key), modifiers);
    // "a  b" over "a  b" gives exactly one match, so a run that happened shows one end and one
    // row.
    if (runs) {
        QTRY_COMPARE(w.ends.size(), std::size_t(1));
        QCOMPARE(w.c.table->rowCount(), 1);
    } else {
        // Lets a queued run reach its end before checking that none did; without it an empty
        // w.ends would prove nothing.
        QCoreApplication::processEvents();
        QVERIFY(w.ends.empty());
    }
    // Optimising rewrites the two spaces of "a  b" as "a\\s{2}b"; otherwise the pattern is left as
    // typed.
    QCOMPARE(readText(w.c.patternBox), AnsiText(optimises ? "a\\s{2}b" : "a  b"));
    QCOMPARE(readText(w.c.sourceBox), AnsiText("a  b")); // the key changed no text
}

void KeyBindingsTest::arrowsMoveTheFocusAndTheCaret() {
    FakeDialogs dialogs;
    ShownWindow w;
    // The focus checks need an active window, since a widget only reports focus while its window
    // is active.
    QVERIFY(w.active);
    writeText(w.c.patternBox, "one\r\ntwo");
    writeText(w.c.sourceBox, "x\r\ny");
    setSelection(w.c.patternBox, 0, 0);
    w.c.patternBox->setFocus();
    // Away from the last line Down moves the caret only.
    QTest::keyClick(w.c.patternBox, Qt::Key_Down);
    QVERIFY(w.c.patternBox->hasFocus());
    // Positions count box characters, with the line break as one: "one\ntwo" puts "two" at 4.
    QCOMPARE(selectionStart(w.c.patternBox), 4); // the start of "two"
    // Shift+Down on the last line moves the focus to sourceBox.
    QTest::keyClick(w.c.patternBox, Qt::Key_Down, Qt::ShiftModifier);
    QTRY_VERIFY(w.c.sourceBox->hasFocus());
    // The key was not consumed: patternBox moved its caret (and, with Shift, its selection).
    QCOMPARE(selectedText(w.c.patternBox), AnsiText("two"));

    // In "x\ny" position 2 is the start of "y", so the first Up only moves the caret to 0.
    setSelection(w.c.sourceBox, 2, 0);
    QTest::keyClick(w.c.sourceBox, Qt::Key_Up);
    QVERIFY(w.c.sourceBox->hasFocus());
    QCOMPARE(selectionStart(w.c.sourceBox), 0);
    // Up on the first line moves the focus to patternBox and leaves sourceBox's caret where it
    // was.
    QTest::keyClick(w.c.sourceBox, Qt::Key_Up);
    QTRY_VERIFY(w.c.patternBox->hasFocus());
    QCOMPARE(selectionStart(w.c.sourceBox), 0);

    // Up in patternBox and Down in sourceBox are not bound.
    QTest::keyClick(w.c.patternBox, Qt::Key_Up);
    QVERIFY(w.c.patternBox->hasFocus());
    QCOMPARE(w.c.tabs->currentIndex(), 0);
}

void KeyBindingsTest::ctrlFAloneJumps_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("asks");
    // Only Ctrl with no other modifier asks; adding Shift or Alt, or leaving out Ctrl, asks
    // nothing.
    QTest::newRow("Ctrl+F") << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl+Shift+F") << (Qt::ControlModifier | Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Alt+F") << (Qt::ControlModifier | Qt::AltModifier) << false;
    QTest::newRow("F alone") << Qt::KeyboardModifiers() << false;
}

void KeyBindingsTest::ctrlFAloneJumps() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, asks);

    FakeDialogs dialogs;
    // The queued answer to the jump dialog; "2" selects row 1, so the number typed counts from 1
    // while rows count from 0.
    dialogs.inputAnswers.push_back(AnsiText("2"));
    ShownWindow w;
    writeText(w.c.patternBox, "\\d");
    writeText(w.c.sourceBox, "123");
    // "\\d" over "123" gives three rows, so row 1 exists for the jump.
    QTest::keyClick(w.c.patternBox, Qt::Key_F5);
    QTRY_COMPARE(w.ends.size(), std::size_t(1));
    w.c.resultList->setFocus();
    QTest::keyClick(w.c.resultList, Qt::Key_F, modifiers);
    QCOMPARE(dialogs.inputs.size(), std::size_t(asks ? 1 : 0));
    if (asks) {
        QCOMPARE(dialogs.inputs[0].prompt, gbk("跳转第几个"));
        QCOMPARE(dialogs.inputs[0].title, gbk("跳转第几个"));
        // The dialog offers 1 as its starting value.
        QCOMPARE(dialogs.inputs[0].initial, AnsiText("1"));
        QCOMPARE(w.c.resultList->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(w.c.resultList->selectionModel()->selectedRows().front().row(), 1);
    }
}

QTEST_MAIN(KeyBindingsTest)
#include "key_bindings_test.moc"
