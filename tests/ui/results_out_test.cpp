// Results out through the window: Ctrl+C and Ctrl+Shift+C in resultList through the clipboard
// seam, "导出结果…" through the save dialog's seam, failures, the rows present while a run is
// still adding, and a copy or export cancelled by a new run or by closing the window.
#include "match/match_table.h"
#include "ui/export_dialog.h"
#include "ui/result_list.h"
#include "ui_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>
#include <string>

using namespace vexlo;
using namespace vexlo::test;

namespace {

constexpr int WAIT_MS = 20000;
// Enough digits that a run of \d lists its rows over many batches, and that building their
// text takes the worker far longer than the window thread needs to get to the next step.
constexpr int MANY_DIGITS = 1000000;

/// Answers the save dialog with one target (or Cancel), recording what it was offered.
class FakeSaveDialog {
  public:
    FakeSaveDialog()
        : scope_([this](const QString& suggested, QWidget*) -> std::optional<ExportTarget> {
              suggestions.push_back(suggested);
              return answer;
          }) {}

    std::optional<ExportTarget> answer; // nullopt: Cancel
    QStringList suggestions;

  private:
    ScopedExportDialog scope_;
};

QString status(const ShownWindow& w) {
    return w.c.statusLine->text();
}

QPushButton* exportButton(const ShownWindow& w) {
    return w.c.tabs->findChild<QPushButton*>(QStringLiteral("exportButton"));
}

void pressInResults(ShownWindow& w, Qt::KeyboardModifiers modifiers) {
    w.c.resultList->setFocus();
    QTest::keyClick(w.c.resultList, Qt::Key_C, modifiers);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// count digits, 0 to 9 over and over, in lines of 50 (one line of a million would keep the
/// editor busy laying it out).
AnsiText digits(int count) {
    AnsiText text;
    text.reserve(std::size_t(count) * 26 / 25);
    for (int i = 0; i < count; ++i) {
        if (i > 0 && i % 50 == 0)
            text += "\r\n";
        text.push_back(char('0' + i % 10));
    }
    return text;
}

/// Starts \d over MANY_DIGITS and returns once some rows are in and the run is still going.
bool startLongRun(ShownWindow& w) {
    writeText(w.c.patternBox, "\\d");
    writeText(w.c.sourceBox, digits(MANY_DIGITS));
    QTest::mouseClick(w.c.matchButton, Qt::LeftButton);
    return QTest::qWaitFor(
        [&] { return w.c.table->rowCount() > 0 && w.window.matchCommand().running(); }, WAIT_MS);
}

/// Runs \d over MANY_DIGITS to its end.
bool listManyRows(ShownWindow& w) {
    return runThroughButton(w, "\\d", digits(MANY_DIGITS), WAIT_MS) &&
           w.c.table->rowCount() == MANY_DIGITS;
}

} // namespace

class ResultsOutTest : public QObject {
    Q_OBJECT
  private slots:
    void ctrlCCopiesTheCurrentRow();
    void ctrlShiftCCopiesTheWholeTable();
    void exportButtonShowsWithTheResultsPage();
    void exportWritesTheChosenFormAndEncoding_data();
    void exportWritesTheChosenFormAndEncoding();
    void exportFailureSaysWhyAndLeavesNoFile();
    void copyDuringARunTakesTheRowsPresent();
    void newRunCancelsAnExport();
    void closingTheWindowCancelsAnExport();
    void realSaveDialogGivesTheChosenForm_data();
    void realSaveDialogGivesTheChosenForm();
};

void ResultsOutTest::ctrlCCopiesTheCurrentRow() {
    FakeDialogs dialogs;
    ShownWindow w;
    QVERIFY(w.active);
    // Group 2 takes part in the first match only, and holds a double quote there.
    QVERIFY(runThroughButton(w, "(\\d)(\")?", gbk("1\"中2")));
    QCOMPARE(w.c.table->rowCount(), 2);

    selectRow(w.c.resultList, -1);
    pressInResults(w, Qt::ControlModifier);
    QCOMPARE(dialogs.unicodeClipboardWrites, 0);
    QCOMPARE(status(w), QString::fromUtf8("未选中行，没有复制"));

    const QString lines[] = {u"1\t\"1\"\"\"\t1\t\"\"\"\""_qs, u"2\t2\t2\t"_qs};
    for (int row : {0, 1}) {
        selectRow(w.c.resultList, row);
        pressInResults(w, Qt::ControlModifier);
        QCOMPARE(dialogs.unicodeClipboard, lines[row]);
        QCOMPARE(status(w), QString::fromUtf8("已复制第%1行到剪切版").arg(row + 1));
    }
    // The keys are ours alone: no copyResult box, nothing through the code page clipboard.
    QVERIFY(dialogs.messages.empty());
    QCOMPARE(dialogs.clipboardWrites, 0);
}

void ResultsOutTest::ctrlShiftCCopiesTheWholeTable() {
    FakeDialogs dialogs;
    ShownWindow w;
    QVERIFY(w.active);
    // A match that holds a line break; the source box gives it as CR LF.
    QVERIFY(runThroughButton(w, "a(\\s+)?", "a\r\naxa"));
    QCOMPARE(w.c.table->rowCount(), 3);
    selectRow(w.c.resultList, 1);
    pressInResults(w, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.unicodeClipboardWrites, 1, WAIT_MS);
    QCOMPARE(dialogs.unicodeClipboard, u"序号\t匹配文本\t子匹配文本1\r\n"
                                       u"1\t\"a\r\n\"\t\"\r\n\"\r\n"
                                       u"2\ta\t\r\n"
                                       u"3\ta\t\r\n"_qs);
    QCOMPARE(status(w), QString::fromUtf8("已复制3行到剪切版"));
}

void ResultsOutTest::exportButtonShowsWithTheResultsPage() {
    FakeDialogs dialogs;
    FakeSaveDialog save;
    ShownWindow w;
    QPushButton* button = exportButton(w);
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), QString::fromUtf8("导出结果…"));
    QVERIFY(!button->isVisible());
    QVERIFY(runThroughButton(w, "\\d", "12"));
    QCOMPARE(w.c.tabs->currentIndex(), 1);
    QVERIFY(button->isVisible());
    // The right click keeps its copyResult.
    QVERIFY(w.c.resultList->contextMenuPolicy() == Qt::CustomContextMenu);

    const QString before = status(w);
    QTest::mouseClick(button, Qt::LeftButton); // the dialog is cancelled
    QCOMPARE(save.suggestions.size(), 1);
    QVERIFY(save.suggestions.front().endsWith(QString::fromUtf8("匹配结果.csv")));
    QCOMPARE(status(w), before);

    w.c.tabs->setCurrentIndex(0);
    QVERIFY(!button->isVisible());
}

void ResultsOutTest::exportWritesTheChosenFormAndEncoding_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray rows = "1,\"x,\xE4\xB8\xAD\"\r\n2,y\r\n";
    QTest::newRow("csv utf-8") << int(FieldFormat::csv) << int(FileEncoding::utf8Bom)
                               << bom + QString::fromUtf8("序号,匹配文本\r\n").toUtf8() + rows;
    QTest::newRow("tsv code page 936")
        << int(FieldFormat::tsv) << int(FileEncoding::codePage936)
        << QByteArray::fromStdString(gbk("序号\t匹配文本\r\n1\tx,中\r\n2\ty\r\n"));
}

void ResultsOutTest::exportWritesTheChosenFormAndEncoding() {
    QFETCH(int, format);
    QFETCH(int, encoding);
    QFETCH(QByteArray, expected);
    FakeDialogs dialogs;
    FakeSaveDialog save;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    save.answer = ExportTarget{path, FieldFormat(format), FileEncoding(encoding)};
    ShownWindow w;
    QVERIFY(runThroughButton(w, "x,.|y", gbk("x,中y")));
    QTest::mouseClick(exportButton(w), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(status(w).startsWith(QString::fromUtf8("已导出")), WAIT_MS);
    QCOMPARE(status(w), QString::fromUtf8("已导出2行到%1").arg(QDir::toNativeSeparators(path)));
    QCOMPARE(readAll(path), expected);
    QVERIFY(dialogs.messages.empty());
    // The next dialog starts in the folder of this one.
    QTest::mouseClick(exportButton(w), Qt::LeftButton);
    QCOMPARE(QFileInfo(save.suggestions.back()).absolutePath(), QFileInfo(path).absolutePath());
}

void ResultsOutTest::exportFailureSaysWhyAndLeavesNoFile() {
    FakeDialogs dialogs;
    FakeSaveDialog save;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(folder));
    save.answer = ExportTarget{folder, FieldFormat::csv, FileEncoding::utf8Bom};
    ShownWindow w;
    QVERIFY(runThroughButton(w, "\\d", "12"));
    QTest::mouseClick(exportButton(w), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialogs.messages.empty(), WAIT_MS);
    const ShownMessage& box = dialogs.messages.back();
    QCOMPARE(box.flags, MB_ICONERROR_OK);
    QVERIFY(!box.blocking);
    const QString text = toQString(box.text);
    QVERIFY2(text.startsWith(QString::fromUtf8("导出失败：")) && text.size() > 6, qPrintable(text));
    QVERIFY(text.endsWith(QDir::toNativeSeparators(folder)));
    QVERIFY(status(w).startsWith(QString::fromUtf8("导出失败：")));
    QVERIFY(status(w).contains(QDir::toNativeSeparators(folder)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("folder")});
    QVERIFY(QDir(folder).isEmpty());
}

void ResultsOutTest::copyDuringARunTakesTheRowsPresent() {
    FakeDialogs dialogs;
    FakeSaveDialog save;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("partial.tsv"));
    save.answer = ExportTarget{path, FieldFormat::tsv, FileEncoding::utf8Bom};
    ShownWindow w;
    QVERIFY(w.active);
    QVERIFY(startLongRun(w));
    // No event is handled between here and the key: the rows counted are those present.
    const int present = w.c.table->rowCount();
    pressInResults(w, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.unicodeClipboardWrites, 1, WAIT_MS);
    const QStringList lines = dialogs.unicodeClipboard.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), present + 2); // the title, the rows, and the empty rest after the last
    QCOMPARE(lines[present], QStringLiteral("%1\t%2").arg(present).arg((present - 1) % 10));
    QCOMPARE(
        status(w),
        QString::fromUtf8("已复制%1行到剪切版（匹配仍在进行，只含开始时已有的行）").arg(present));

    // The same for an export started while the run still goes on.
    QVERIFY(startLongRun(w));
    const int exported = w.c.table->rowCount();
    QTest::mouseClick(exportButton(w), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(status(w).startsWith(QString::fromUtf8("已导出")), WAIT_MS);
    QVERIFY2(status(w).endsWith(QString::fromUtf8("（匹配仍在进行，只含开始时已有的行）")),
             qPrintable(status(w)));
    QCOMPARE(readAll(path).count("\r\n"), exported + 1);
}

void ResultsOutTest::newRunCancelsAnExport() {
    FakeDialogs dialogs;
    FakeSaveDialog save;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.csv"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    save.answer = ExportTarget{path, FieldFormat::csv, FileEncoding::codePage936};
    ShownWindow w;
    QVERIFY(listManyRows(w));
    QTest::mouseClick(exportButton(w), Qt::LeftButton);
    // F5 at once, before the worker can be through a million rows.
    QTest::mouseClick(w.c.matchButton, Qt::LeftButton);
    // The new run's own progress takes the status line over.
    QVERIFY2(status(w).startsWith(QString::fromUtf8("正在匹配")), qPrintable(status(w)));
    QTRY_COMPARE_WITH_TIMEOUT(w.ends.size(), std::size_t(2), WAIT_MS);
    QCOMPARE(w.c.table->rowCount(), MANY_DIGITS);
    QVERIFY(!status(w).startsWith(QString::fromUtf8("已导出")));
    QCOMPARE(readAll(path), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("old.csv")});

    // A table copy is cancelled the same way.
    pressInResults(w, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::mouseClick(w.c.matchButton, Qt::LeftButton);
    QVERIFY2(status(w).startsWith(QString::fromUtf8("正在匹配")), qPrintable(status(w)));
    QTRY_COMPARE_WITH_TIMEOUT(w.ends.size(), std::size_t(3), WAIT_MS);
    QCOMPARE(dialogs.unicodeClipboardWrites, 0);
}

void ResultsOutTest::closingTheWindowCancelsAnExport() {
    FakeDialogs dialogs;
    FakeSaveDialog save;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("closed.csv"));
    save.answer = ExportTarget{path, FieldFormat::csv, FileEncoding::utf8Bom};
    {
        ShownWindow w;
        QVERIFY(listManyRows(w));
        QTest::mouseClick(exportButton(w), Qt::LeftButton);
        w.c.mainWindow->close();
        QCOMPARE(status(w), QString::fromUtf8("已取消导出"));
    } // the window goes, and waits for the worker
    QCoreApplication::processEvents();
    QVERIFY(QDir(dir.path()).isEmpty());
}

void ResultsOutTest::realSaveDialogGivesTheChosenForm_data() {
    QTest::addColumn<int>("downs"); // Down presses in the list of file types
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("encoding");
    QTest::newRow("csv utf-8") << 0 << "a"
                               << "a.csv" << int(FieldFormat::csv) << int(FileEncoding::utf8Bom);
    QTest::newRow("csv 936") << 1 << "b"
                             << "b.csv" << int(FieldFormat::csv) << int(FileEncoding::codePage936);
    QTest::newRow("tsv utf-8") << 2 << "c"
                               << "c.tsv" << int(FieldFormat::tsv) << int(FileEncoding::utf8Bom);
    QTest::newRow("tsv 936, own extension")
        << 3 << "d.txt"
        << "d.txt" << int(FieldFormat::tsv) << int(FileEncoding::codePage936);
}

void ResultsOutTest::realSaveDialogGivesTheChosenForm() {
    QFETCH(int, downs);
    QFETCH(QString, name);
    QFETCH(QString, saved);
    QFETCH(int, format);
    QFETCH(int, encoding);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    bool answered = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        poll.stop();
        auto* types = modal->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* field = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (types == nullptr || field == nullptr) {
            modal->close();
            return;
        }
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        field->setText(name);
        answered = true;
        QTest::keyClick(field, Qt::Key_Return);
    });
    poll.start();
    const std::optional<ExportTarget> target =
        askExportTarget(dir.filePath(QStringLiteral("x.csv")), nullptr);
    QVERIFY(answered);
    QVERIFY(target.has_value());
    QCOMPARE(QFileInfo(target->path).fileName(), saved);
    QCOMPARE(QFileInfo(target->path).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    QCOMPARE(int(target->format), format);
    QCOMPARE(int(target->encoding), encoding);
}

QTEST_MAIN(ResultsOutTest)
#include "results_out_test.moc"
