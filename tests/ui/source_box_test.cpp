// sourceBox: a paste goes in as one undoable edit with every kind of line break read as one,
// the mirror follows it, and the text is prepared for the engine after a pause, which a new
// edit cancels and F5 uses.
#include "match/match_table.h"
#include "ui/box_mirror.h"
#include "ui/control_ops.h"
#include "ui_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QtTest>

using namespace vexlo;
using namespace vexlo::test;

// Every slot builds its own FakeDialogs and ShownWindow, so no box text, run end or row carries
// over from one slot to the next.
class SourceBoxTest : public QObject {
    Q_OBJECT
  private slots:
    void pasteIsOneUndoStep_data();
    void pasteIsOneUndoStep();
    void pasteWithoutTextChangesNothing();
    void textIsPreparedAfterAPauseAndUsedByF5();
};

// Each row gives the box text before the paste, the selection as start and count in editor
// characters, the clipboard text, and the expected text read back in the window's code page; every
// kind of line break (CR LF, LF, CR) must come back as CR LF.
void SourceBoxTest::pasteIsOneUndoStep_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selCount");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<AnsiText>("after");
    QTest::newRow("into an empty box, CR LF")
        << QString() << 0 << 0 << QStringLiteral("a\r\nb\r\n") << AnsiText("a\r\nb\r\n");
    // Start 4 with count 5 covers "[old]", so only that part is replaced: "keep" + "x\r\ny\r\nz" +
    // "keep".
    QTest::newRow("over a selection, LF and CR")
        << QStringLiteral("keep[old]keep") << 4 << 5 << QStringLiteral("x\ny\rz")
        << AnsiText("keepx\r\ny\r\nzkeep");
    // A count of 0 is a bare caret, so the paste goes between "a" and "b"; gbk gives the Chinese
    // characters as code page 936 text for the comparison.
    QTest::newRow("at the caret, Chinese")
        << QStringLiteral("ab") << 1 << 0 << QString::fromUtf8("中\r\n文")
        << AnsiText("a" + gbk("中") + "\r\n" + gbk("文") + "b");
    // The selection 0..8 covers all of "old\ntext", with the LF counted as one character; the
    // expected 5000 lines are built by appending in a lambda that is called at once.
    QTest::newRow("over everything, many lines")
        << QStringLiteral("old\ntext") << 0 << 8 << QString(QStringLiteral("line\r\n")).repeated(5000)
        << [] {
               AnsiText t;
               for (int i = 0; i < 5000; ++i)
                   t += "line\r\n";
               return t;
           }();
}

void SourceBoxTest::pasteIsOneUndoStep() {
    QFETCH(QString, before);
    QFETCH(int, selStart);
    QFETCH(int, selCount);
    QFETCH(QString, pasted);
    QFETCH(AnsiText, after);
    FakeDialogs dialogs;
    ShownWindow w;
    QPlainTextEdit* box = w.c.sourceBox;
    box->setPlainText(before);
    // Read after setPlainText, so this is the text a single undo has to bring back.
    const AnsiText old = readText(box);
    setSelection(box, selStart, selCount);
    // The paste reads the system clipboard through QGuiApplication, not the FakeDialogs seam.
    QGuiApplication::clipboard()->setText(pasted);
    box->paste();
    QCOMPARE(readText(box), after);
    // The mirror must match the box both after the paste and after the undo.
    QCOMPARE(w.c.sourceMirror->text(), boxText(box));
    box->undo();
    QCOMPARE(readText(box), old);
    QCOMPARE(w.c.sourceMirror->text(), boxText(box));
    box->redo();
    QCOMPARE(readText(box), after);
}

void SourceBoxTest::pasteWithoutTextChangesNothing() {
    FakeDialogs dialogs;
    ShownWindow w;
    QPlainTextEdit* box = w.c.sourceBox;
    box->setPlainText(QStringLiteral("abc"));
    // QClipboard takes ownership of the mime data, so it is not deleted here; it holds only a
    // binary format and no text.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("application/octet-stream"), QByteArray("\x01\x02"));
    QGuiApplication::clipboard()->setMimeData(data);
    box->paste();
    QCOMPARE(readText(box), AnsiText("abc"));
}

// The prepared flag turns true only after a pause following the last edit; QTRY_VERIFY polls until
// it does or the QtTest timeout runs out.
void SourceBoxTest::textIsPreparedAfterAPauseAndUsedByF5() {
    FakeDialogs dialogs;
    ShownWindow w;
    MatchCommand& command = w.window.matchCommand();
    writeText(w.c.patternBox, "\\d+");
    w.c.sourceBox->setPlainText(QStringLiteral("a1\nb22"));
    // Kept so the edit below can be shown to change the mirror's version.
    const std::uint64_t first = w.c.sourceMirror->version();
    QTRY_VERIFY(command.textPrepared());
    // Once reached, the prepared state holds while nothing is edited.
    QVERIFY(command.textPrepared());

    // An edit: what was prepared no longer stands for the box, until the next pause is over.
    QTextCursor cursor(w.c.sourceBox->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\n333"));
    QVERIFY(w.c.sourceMirror->version() != first);
    // Checked straight after the insert, before any pause: the edit has already cancelled the
    // prepared text.
    QVERIFY(!command.textPrepared());
    QTRY_VERIFY(command.textPrepared());

    // The count of ends before F5 lets the wait pick out this run's end only.
    const std::size_t before = w.ends.size();
    QTest::keyClick(w.c.patternBox, Qt::Key_F5);
    QTRY_VERIFY(w.ends.size() > before);
    // "\d+" over "a1\nb22\n333" finds "1", "22" and "333", one row each.
    QCOMPARE(w.lastRows, 3);
    QCOMPARE(w.c.table->cellText(2, 1), AnsiText("333"));
    // 7 is the number of characters in "a1\nb22\n", each line break counted as one.
    QCOMPARE(w.c.table->sourceSpan(2)->start, 7);

    // F5 right after an edit, before any pause: the run converts the text as it is now.
    cursor.insertText(QStringLiteral("4"));
    const std::size_t again = w.ends.size();
    QTest::keyClick(w.c.patternBox, Qt::Key_F5);
    QTRY_VERIFY(w.ends.size() > again);
    // "3334" shows that the run read the box as it was at F5, not the text prepared before.
    QCOMPARE(w.c.table->cellText(2, 1), AnsiText("3334"));
}

QTEST_MAIN(SourceBoxTest)
#include "source_box_test.moc"
