// Opening a file through the window: drops of a file URL on the boxes and the window, Ctrl+O
// through the dialog's seam, every encoding and line break, the refusals and their words,
// cancelling, undo after a load, and the blanks shown with the texts unchanged.
#include "text/file_text.h"
#include "ui/open_file.h"
#include "ui/show_blanks.h"
#include "ui_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <cerrno>

#include <sys/stat.h>

using namespace vexlo;
using namespace vexlo::test;

namespace {

// Turns a UTF-8 literal into a QString; the expected words are Chinese.
QString words(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Drags data over target and drops it, as the window system delivers a drop. True when both
// the drag and the drop were accepted.
bool dropData(QWidget* target, QMimeData* data) {
    // A drag enter that the target refuses ends the attempt there, so the drop is sent only once
    // the enter has been accepted. Both events go through sendEvent and are handled before it
    // returns, which lets the caller's mime data live on its stack.
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Wraps each path as a file URL in one mime data, the form a file manager drop takes.
bool dropFiles(QWidget* target, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls.push_back(QUrl::fromLocalFile(path));
    }
    data.setUrls(urls);
    return dropData(target, &data);
}

// A shown window with its dialogs answered, and a folder of files for it to open.
class Fixture {
  public:
    // Members are built in their order of declaration, so the dialogs and the window exist before
    // this body runs. Every load that ends calls the handler, and waitForLoads polls the count it
    // keeps.
    Fixture() {
        w.window.openFileCommand().setFinishedHandler([this] { ++loadsEnded; });
    }

    // Returns an empty path if the file cannot be opened or is only partly written, and callers
    // check for that.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            return {};
        }
        return path;
    }

    /// Waits until as many loads have ended as expected.
    bool waitForLoads(int expected) {
        // qWaitFor keeps processing events while it waits, so a load's end can be delivered. It
        // gives false if the count is not reached within 20000 ms.
        return QTest::qWaitFor([&] { return loadsEnded >= expected; }, 20000);
    }

    QString status() const { return w.c.statusLine->text(); }

    FakeDialogs dialogs;
    ShownWindow w;
    QTemporaryDir dir;
    int loadsEnded = 0;
};

} // namespace

class OpenFileTest : public QObject {
    Q_OBJECT
  private slots:
    void dropDecodes_data();
    void dropDecodes();
    void refusesAndChangesNothing_data();
    void refusesAndChangesNothing();
    void dropOnPatternBoxGoesToSource();
    void dropOnTheWindowLoads();
    void textDropsStillReachTheBox();
    void ctrlOOpensTheChosenFile();
    void undoBringsBackTheOldText();
    void escapeCancelsALargeLoad();
    void closingTheWindowCancels();
    void blanksShownWithTextUnchanged();
};

// boxText is the text as the box holds it, with every break as "\n". status is what follows the
// file's name on the status line, starting with the byte count. For example, the UTF-8 row is 6
// bytes long.
void OpenFileTest::dropDecodes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("status"); // after the file's name

    QTest::newRow("utf8") << QByteArray("a\xE4\xB8\xAD\nb") << words("a中\nb")
                          << words("：6 字节，UTF-8，换行符 LF");
    QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBFx\r\ny\r\n") << words("x\ny\n")
                              << words("：9 字节，UTF-8（带 BOM），换行符 CR LF");
    // The UTF-16 rows contain NUL bytes, so their lengths are passed explicitly; without them the
    // literal would end at the first NUL.
    QTest::newRow("utf16 le") << QByteArray("\xFF\xFE\x2D\x4E\r\0\n\0A\0", 10) << words("中\nA")
                              << words("：10 字节，UTF-16 LE，换行符 CR LF");
    QTest::newRow("utf16 be") << QByteArray("\xFE\xFF\x4E\x2D\0\r\0B", 8) << words("中\nB")
                              << words("：8 字节，UTF-16 BE，换行符 CR");
    QTest::newRow("gbk") << QByteArray("\xD6\xD0\xCE\xC4\r\nx") << words("中文\nx")
                         << words("：7 字节，GBK（代码页 936），换行符 CR LF");
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd") << words("a\nb\nc\nd")
                           << words("：8 字节，UTF-8，换行符混合");
    QTest::newRow("empty") << QByteArray() << QString() << words("：0 字节，UTF-8，无换行符");
    // The loop adds 80-byte lines until the size reaches 3 MiB. 3 × 1024 × 1024 = 3145728 is not a
    // multiple of 80, so it stops after 39322 lines at 3145760 bytes, which is shown as 3.0 MB.
    // All of it is ASCII, so fromLatin1 gives the expected box text.
    QByteArray large;
    while (large.size() < 3 * 1024 * 1024) {
        large += QByteArray(79, 'x') + "\n";
    }
    QTest::newRow("megabytes") << large << QString::fromLatin1(large)
                               << words("：3.0 MB，UTF-8，换行符 LF");
}

void OpenFileTest::dropDecodes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, boxText);
    QFETCH(QString, status);
    Fixture f;
    const QString path = f.write(QStringLiteral("sample.txt"), bytes);
    QVERIFY(!path.isEmpty());
    // Old text is written and the results page shown first, so that the load can be seen to
    // replace the text and to switch back to the source page.
    writeText(f.w.c.sourceBox, gbk("old"));
    showPage(f.w.c.tabs, 1);

    // The drop goes to the viewport, because that is the widget of a plain text edit that receives
    // drag and drop events.
    QVERIFY(dropFiles(f.w.c.sourceBox->viewport(), {path}));
    QVERIFY(f.waitForLoads(1));
    QCOMPARE(vexlo::boxText(f.w.c.sourceBox), boxText);
    // The engine and the commands read every line break as CR LF.
    QString crLf = boxText;
    crLf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QCOMPARE(readText(f.w.c.sourceBox), toAnsi(crLf));
    QCOMPARE(f.w.c.tabs->currentIndex(), 0);
    QCOMPARE(f.status(), words("已打开 sample.txt") + status);
    QCOMPARE(f.dialogs.messages.size(), std::size_t(0));
    // After the load the caret must be at the start of the text.
    QCOMPARE(f.w.c.sourceBox->textCursor().position(), 0);
}

// kind picks how the path is made below. words is the tail of the error message, which is expected
// after the native form of the path.
void OpenFileTest::refusesAndChangesNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("words"); // the message names the path, then says this

    QTest::newRow("folder") << "folder" << words(" 是文件夹，不是文本文件");
    QTest::newRow("nul bytes") << "nul" << words(" 不是文本文件（含有空字节）");
    QTest::newRow("utf16 nul unit") << "nul16" << words(" 不是文本文件（含有空字节）");
    // The system's own words for why, in the language it speaks.
    QTest::newRow("missing") << "missing" << words("：") + qt_error_string(ENOENT);
    // As root a file's permissions do not stop a read; a path through a file stops any user.
    QTest::newRow("path under a file") << "under" << words("：") + qt_error_string(ENOTDIR);
    QTest::newRow("pipe") << "fifo" << words(" 不是普通文件，未读取");
    QTest::newRow("too large") << "large" << words(" 太大（256.0 MB），最多只能打开 256 MB");
}

void OpenFileTest::refusesAndChangesNothing() {
    QFETCH(QString, kind);
    QFETCH(QString, words);
    Fixture f;
    QString path;
    if (kind == QLatin1String("folder")) {
        path = f.dir.filePath(QStringLiteral("sub"));
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("nul")) {
        path = f.write(QStringLiteral("x.bin"), QByteArray("MZ\0\0text", 8));
    } else if (kind == QLatin1String("nul16")) {
        path = f.write(QStringLiteral("x.bin"), QByteArray("\xFF\xFE"
                                                           "A\0\0\0",
                                                           6));
    } else if (kind == QLatin1String("missing")) {
        path = f.dir.filePath(QStringLiteral("gone.txt"));
    } else if (kind == QLatin1String("under")) {
        // The parent of this path is a regular file, so opening it fails.
        path = f.write(QStringLiteral("plain.txt"), "abc") + QStringLiteral("/inner.txt");
    } else if (kind == QLatin1String("fifo")) {
        path = f.dir.filePath(QStringLiteral("pipe"));
        // Creates a named pipe with mode 0600; mkfifo returns 0 on success.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("large")) {
        // A sparse file one byte over the cap: no disk is used, and its size alone refuses it.
        path = f.dir.filePath(QStringLiteral("big.log"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(MAX_TEXT_FILE_BYTES) + 1));
    }
    QVERIFY(!path.isEmpty());
    writeText(f.w.c.sourceBox, gbk("keep me"));
    showPage(f.w.c.tabs, 1);
    // The revision is recorded so the test can tell the document was never touched, not merely put
    // back to the same text.
    const int revision = f.w.c.sourceBox->document()->revision();

    QVERIFY(dropFiles(f.w.c.sourceBox->viewport(), {path}));
    // A refusal still ends a load, so the finished handler runs for it too.
    QVERIFY(f.waitForLoads(1));
    QCOMPARE(readText(f.w.c.sourceBox), gbk("keep me"));
    QCOMPARE(f.w.c.sourceBox->document()->revision(), revision);
    // On a refusal the page stays where it was, and a single error message names the path. The
    // status line repeats that message word for word.
    QCOMPARE(f.w.c.tabs->currentIndex(), 1);
    QCOMPARE(f.dialogs.messages.size(), std::size_t(1));
    const QString message = toQString(f.dialogs.messages[0].text);
    // QVERIFY2 prints the whole message if the check fails.
    QVERIFY2(message.endsWith(QDir::toNativeSeparators(path) + words), qPrintable(message));
    QCOMPARE(f.dialogs.messages[0].flags, MB_ICONERROR_OK);
    QCOMPARE(f.status(), message);
}

void OpenFileTest::dropOnPatternBoxGoesToSource() {
    Fixture f;
    const QString path = f.write(QStringLiteral("p.txt"), "from the file");
    writeText(f.w.c.patternBox, gbk("\\d+"));
    // A file dropped on the pattern box is loaded into the source box, and the pattern is left
    // unchanged.
    QVERIFY(dropFiles(f.w.c.patternBox->viewport(), {path}));
    QVERIFY(f.waitForLoads(1));
    QCOMPARE(readText(f.w.c.patternBox), gbk("\\d+"));
    QCOMPARE(readText(f.w.c.sourceBox), gbk("from the file"));

    // More than one file at a time is refused plainly, in either box.
    const QString other = f.write(QStringLiteral("q.txt"), "other");
    // Two files make a drop that is still accepted, but no load starts. Instead one plain message
    // appears, and neither box changes.
    QVERIFY(dropFiles(f.w.c.patternBox->viewport(), {path, other}));
    QCOMPARE(f.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(toQString(f.dialogs.messages[0].text), words("一次只能打开一个文件"));
    QCOMPARE(readText(f.w.c.patternBox), gbk("\\d+"));
    QCOMPARE(readText(f.w.c.sourceBox), gbk("from the file"));
}

void OpenFileTest::dropOnTheWindowLoads() {
    Fixture f;
    const QString path = f.write(QStringLiteral("w.txt"), "window drop");
    // The drop goes to the main window itself, not to a box.
    QVERIFY(dropFiles(f.w.c.mainWindow, {path}));
    QVERIFY(f.waitForLoads(1));
    QCOMPARE(readText(f.w.c.sourceBox), gbk("window drop"));
}

void OpenFileTest::textDropsStillReachTheBox() {
    Fixture f;
    QMimeData data;
    data.setText(QStringLiteral("dragged words"));
    // Mime data holding only text has no file URL, so the box inserts the text as usual. No load
    // starts and the finished handler never runs.
    QVERIFY(dropData(f.w.c.sourceBox->viewport(), &data));
    QCOMPARE(readText(f.w.c.sourceBox), gbk("dragged words"));
    QCOMPARE(f.loadsEnded, 0);
    QVERIFY(!f.w.window.openFileCommand().loading());
}

void OpenFileTest::ctrlOOpensTheChosenFile() {
    Fixture f;
    const QString path = f.write(QStringLiteral("chosen.txt"), "chosen text");
    QStringList answers{QString(), path}; // cancelled first, then a file
    QList<QWidget*> owners;
    // The chooser is replaced for this scope. It records the widget each dialog is opened for and
    // answers first with an empty path, meaning cancel, then with the file.
    ScopedFileChooser chooser([&](QWidget* owner) {
        owners.push_back(owner);
        return answers.takeFirst();
    });
    writeText(f.w.c.sourceBox, gbk("before"));
    const QString statusBefore = f.status();

    // Ctrl+O from the pattern box opens the chooser with the main window as its owner. The
    // cancelled answer starts no load and leaves the text and the status line as they were.
    QTest::keyClick(f.w.c.patternBox, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(owners.size(), 1);
    QCOMPARE(owners[0], f.w.c.mainWindow);
    QVERIFY(!f.w.window.openFileCommand().loading());
    QCOMPARE(readText(f.w.c.sourceBox), gbk("before"));
    QCOMPARE(f.status(), statusBefore);

    // The second Ctrl+O comes from the source box and receives the file's path, so this time a
    // load starts.
    QTest::keyClick(f.w.c.sourceBox, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(owners.size(), 2);
    QVERIFY(f.waitForLoads(1));
    QCOMPARE(readText(f.w.c.sourceBox), gbk("chosen text"));
    QCOMPARE(readText(f.w.c.patternBox), AnsiText()); // the O went nowhere
}

void OpenFileTest::undoBringsBackTheOldText() {
    Fixture f;
    QByteArray lines;
    // The 2000 lines are ASCII with CR LF breaks, so the loaded text must equal the file's bytes
    // exactly.
    for (int i = 0; i < 2000; ++i) {
        lines += "line " + QByteArray::number(i) + "\r\n";
    }
    const QString path = f.write(QStringLiteral("u.txt"), lines);
    writeText(f.w.c.sourceBox, gbk("old\r\ntext"));
    QVERIFY(dropFiles(f.w.c.sourceBox->viewport(), {path}));
    QVERIFY(f.waitForLoads(1));
    const AnsiText loaded = readText(f.w.c.sourceBox);
    QCOMPARE(loaded, lines.toStdString());

    f.w.c.sourceBox->undo(); // one step takes the whole load back
    QCOMPARE(readText(f.w.c.sourceBox), gbk("old\r\ntext"));
    f.w.c.sourceBox->redo();
    QCOMPARE(readText(f.w.c.sourceBox), loaded);
}

void OpenFileTest::escapeCancelsALargeLoad() {
    Fixture f;
    // Large enough that its decode is still going when Esc comes: code page 936 is read twice.
    QByteArray big;
    while (big.size() < 40 * 1024 * 1024) {
        big += "\xD6\xD0\xCE\xC4 line of the log\r\n";
    }
    const QString path = f.write(QStringLiteral("big.log"), big);
    // The 40 MiB buffer is freed once it is on disk; only the file is needed from here on.
    big.clear();
    const QString small = f.write(QStringLiteral("small.txt"), "small");
    writeText(f.w.c.sourceBox, gbk("unchanged"));

    QVERIFY(dropFiles(f.w.c.sourceBox->viewport(), {path}));
    // The drop starts the load and returns before it has finished, so loading() is still true
    // here.
    QVERIFY(f.w.window.openFileCommand().loading());
    QCOMPARE(f.status(), words("正在读取 big.log（Esc 取消）"));
    // Esc before the window thread serves a single event: the load cannot have ended yet.
    QTest::keyClick(f.w.c.sourceBox, Qt::Key_Escape);
    // Esc stops the load at once, before any further event is served, and the status line changes
    // to a cancelled note.
    QVERIFY(!f.w.window.openFileCommand().loading());
    QCOMPARE(f.status(), words("已取消读取 big.log"));

    // The next load is the one that counts; the cancelled one never reaches the box.
    QVERIFY(dropFiles(f.w.c.sourceBox->viewport(), {small}));
    QVERIFY(f.waitForLoads(1));
    QCOMPARE(readText(f.w.c.sourceBox), gbk("small"));
    // The count is 1 because only the small load ended; the cancelled one never ran the handler.
    QCOMPARE(f.loadsEnded, 1);
    QCOMPARE(f.dialogs.messages.size(), std::size_t(0));

    // With no load running, Esc is the box's again.
    QTest::keyClick(f.w.c.sourceBox, Qt::Key_Escape);
    // With no load running, Esc leaves the status line showing the small file's opening.
    QCOMPARE(f.status(), words("已打开 small.txt：5 字节，UTF-8，无换行符"));
}

void OpenFileTest::closingTheWindowCancels() {
    Fixture f;
    // The file is 20 MiB so that its load is still running when the window closes.
    QByteArray big(20 * 1024 * 1024, 'a');
    const QString path = f.write(QStringLiteral("c.txt"), big);
    QVERIFY(dropFiles(f.w.c.sourceBox->viewport(), {path}));
    QVERIFY(f.w.window.openFileCommand().loading());
    f.w.c.mainWindow->close();
    // Closing the window stops the load, and the finished handler never runs.
    QVERIFY(!f.w.window.openFileCommand().loading());
    QCOMPARE(f.loadsEnded, 0);
}

void OpenFileTest::blanksShownWithTextUnchanged() {
    Fixture f;
    // The check box must exist under its object name and label, belong directly to the main window
    // at a fixed geometry, and start unticked.
    QCheckBox* check = f.w.c.blanksCheck;
    QVERIFY(check != nullptr);
    QCOMPARE(check->objectName(), QStringLiteral("blanksCheck"));
    QCOMPARE(check->text(), words("显示空白"));
    QCOMPARE(check->parentWidget(), f.w.c.mainWindow);
    QCOMPARE(check->geometry(), QRect(384, 8, 88, 24));
    QVERIFY(!isTicked(check));

    writeText(f.w.c.patternBox, gbk("a\tb c"));
    writeText(f.w.c.sourceBox, gbk(" x \r\n\ty"));
    const AnsiText pattern = readText(f.w.c.patternBox);
    const AnsiText source = readText(f.w.c.sourceBox);
    const int patternRevision = f.w.c.patternBox->document()->revision();
    const int sourceRevision = f.w.c.sourceBox->document()->revision();
    const QTextOption::WrapMode wrap = f.w.c.sourceBox->document()->defaultTextOption().wrapMode();
    // Blanks count as shown only when both tabs and spaces and line and paragraph separators are
    // shown.
    const auto shows = [](QPlainTextEdit* box) {
        const QTextOption::Flags flags = box->document()->defaultTextOption().flags();
        return flags.testFlag(QTextOption::ShowTabsAndSpaces) &&
               flags.testFlag(QTextOption::ShowLineAndParagraphSeparators);
    };
    QVERIFY(!shows(f.w.c.patternBox));
    QVERIFY(!shows(f.w.c.sourceBox));

    // Ticking shows blanks in the pattern and source boxes but not in the search box, and the
    // source box's wrap mode is kept.
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(shows(f.w.c.patternBox));
    QVERIFY(shows(f.w.c.sourceBox));
    QVERIFY(!shows(f.w.c.searchBox));
    QVERIFY(blanksShown(f.w.c.sourceBox));
    QCOMPARE(f.w.c.sourceBox->document()->defaultTextOption().wrapMode(), wrap);

    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(!shows(f.w.c.patternBox));
    QVERIFY(!shows(f.w.c.sourceBox));
    QCOMPARE(f.w.c.sourceBox->document()->defaultTextOption().wrapMode(), wrap);

    // Showing and hiding blanks changes only how the boxes are drawn: the texts and the document
    // revisions are the same as before the first click.
    QCOMPARE(readText(f.w.c.patternBox), pattern);
    QCOMPARE(readText(f.w.c.sourceBox), source);
    QCOMPARE(f.w.c.patternBox->document()->revision(), patternRevision);
    QCOMPARE(f.w.c.sourceBox->document()->revision(), sourceRevision);
}

QTEST_MAIN(OpenFileTest)
#include "open_file_test.moc"
