// The window side of opening a file: the dialog, the drops, the status line's words, the
// refusals' message boxes and the hand-over of the text to sourceBox.
#include "ui/open_file.h"

#include "ui/control_ops.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/open_file_events.h"
#include "ui/qt_text.h"
#include "ui/status_line.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>

namespace vexlo {
namespace {

QString realChooser(QWidget* owner) {
    return QFileDialog::getOpenFileName(owner, QString::fromUtf8("打开文本文件"));
}

// The chooser is a function-local static returned by reference, so ScopedFileChooser can swap it
// in place.
FileChooser& chooser() {
    static FileChooser current = realChooser;
    return current;
}

QString words(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// "512 字节", "3.5 KB", "20.0 MB" (KB and MB of 1024).
QString sizeText(qint64 bytes) {
    // For example, 1023 gives "1023 字节" and 3584 gives "3.5 KB" (one decimal).
    if (bytes < 1024) {
        return words("%1 字节").arg(bytes);
    }
    if (bytes < 1024 * 1024) {
        return QStringLiteral("%1 KB").arg(double(bytes) / 1024.0, 0, 'f', 1);
    }
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

QString encodingText(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::utf8WithBom:
        return words("UTF-8（带 BOM）");
    case TextEncoding::utf16Le:
        return QStringLiteral("UTF-16 LE");
    case TextEncoding::utf16Be:
        return QStringLiteral("UTF-16 BE");
    case TextEncoding::codePage936:
        return words("GBK（代码页 936）");
    }
    // This is reached only for a value outside the listed enumerators.
    return {};
}

QString lineBreaksText(LineBreaks breaks) {
    switch (breaks) {
    case LineBreaks::none:
        return words("无换行符");
    case LineBreaks::crLf:
        return words("换行符 CR LF");
    case LineBreaks::lf:
        return words("换行符 LF");
    case LineBreaks::cr:
        return words("换行符 CR");
    case LineBreaks::mixed:
        return words("换行符混合");
    }
    return {};
}

// Why a file was not opened, for its message box and the status line.
QString refusalText(const FileLoadResult& result) {
    using Kind = FileLoadResult::Kind;
    const QString path = QDir::toNativeSeparators(result.path);
    switch (result.kind) {
    case Kind::unreadable:
        return words("无法读取文件 %1：%2").arg(path, result.reason);
    case Kind::folder:
        return words("%1 是文件夹，不是文本文件").arg(path);
    case Kind::notRegularFile:
        return words("%1 不是普通文件，未读取").arg(path);
    case Kind::notText:
        return words("%1 不是文本文件（含有空字节）").arg(path);
    case Kind::tooLarge:
        return words("文件 %1 太大（%2），最多只能打开 %3")
            .arg(path, sizeText(result.size),
                 QStringLiteral("%1 MB").arg(MAX_TEXT_FILE_BYTES >> 20));
    case Kind::loaded:
        break;
    }
    return {};
}

void refuse(const Controls& c, const QString& text) {
    // The status line gets the reason before the box is put up.
    setStatus(c, text);
    showMessage(toAnsi(text), MB_ICONERROR_OK, c.mainWindow);
}

} // namespace

// The current chooser is moved into saved_ and the destructor moves it back, so nested scopes
// restore in reverse order.
ScopedFileChooser::ScopedFileChooser(FileChooser replacement) : saved_(std::move(chooser())) {
    chooser() = std::move(replacement);
}

ScopedFileChooser::~ScopedFileChooser() {
    chooser() = std::move(saved_);
}

void replaceBoxText(QPlainTextEdit* box, const QString& text) {
    // One edit block: one undo step, and one change notice to the box's layout and mirror.
    QTextCursor cursor(box->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
    // The cursor moves after the edit block closes, so the caret move is not part of the undo
    // step.
    cursor.movePosition(QTextCursor::Start);
    box->setTextCursor(cursor);
}

OpenFileCommand::OpenFileCommand(const Controls& controls)
    : controls_(controls), load_(controls.mainWindow) {
    OpenFileEvents::Handlers handlers;
    handlers.dropped = [this](const QList<QUrl>& files) { dropped(files); };
    // Esc reports cancel's result, so EscapeWatch consumes the key only when a load was actually
    // cancelled.
    handlers.escape = [this] { return cancel(); };
    handlers.closing = [this] { cancel(); };
    events_ = new OpenFileEvents(controls.mainWindow, std::move(handlers));
    for (QPlainTextEdit* box :
         {controls.patternBox, controls.sourceBox, controls.searchBox, controls.codeBox}) {
        // Drops are watched on each box's viewport, the widget that receives the drag events of a
        // text box.
        events_->watchDrops(box->viewport());
    }
    auto* open = new QShortcut(QKeySequence::Open, controls.mainWindow);
    open->setContext(Qt::WindowShortcut);
    // The shortcut itself is the connection's context, so deleting it in the destructor also
    // removes the connection.
    QObject::connect(open, &QShortcut::activated, open, [this] { openWithDialog(); });
    shortcut_ = open;
}

OpenFileCommand::~OpenFileCommand() {
    // The load is cancelled first, so none of its callbacks reach this object.
    load_.cancel();
    // Both call back into this object: they go with it, though the window may stay a while.
    delete events_;
    delete shortcut_;
}

void OpenFileCommand::openWithDialog() {
    // An empty path means the user cancelled, and nothing happens.
    const QString path = chooser()(controls_.mainWindow);
    if (!path.isEmpty()) {
        openFile(path);
    }
}

void OpenFileCommand::dropped(const QList<QUrl>& files) {
    // Only local files are counted here, so zero or several of them are refused with one message
    // and nothing is read.
    if (files.size() != 1) {
        refuse(controls_, words("一次只能打开一个文件"));
        return;
    }
    openFile(files.front().toLocalFile());
}

void OpenFileCommand::openFile(const QString& path) {
    // The name is kept before the load starts, because the progress, cancel and loading texts all
    // use it.
    loadingName_ = QFileInfo(path).fileName();
    FileLoadCallbacks callbacks;
    callbacks.progress = [this](int percent) {
        setStatus(
            controls_,
            words("正在读取 %1：%2%（Esc 取消）").arg(loadingName_, QString::number(percent)));
    };
    callbacks.ended = [this](FileLoadResult& result) { ended(result); };
    load_.start(path, std::move(callbacks));
    setStatus(controls_, words("正在读取 %1（Esc 取消）").arg(loadingName_));
    // This installs the application-wide Esc watch for the duration of the load.
    showLoading(true);
}

bool OpenFileCommand::cancel() {
    // With no load running it returns false, and the Esc key is left to the rest of the window.
    if (!load_.cancel()) {
        return false;
    }
    showLoading(false);
    setStatus(controls_, words("已取消读取 %1").arg(loadingName_));
    return true;
}

void OpenFileCommand::showLoading(bool on) {
    events_->watchEscape(on);
}

void OpenFileCommand::ended(FileLoadResult& result) {
    // The Esc watch is removed first, whether the load succeeded or was refused.
    showLoading(false);
    if (result.kind != FileLoadResult::Kind::loaded) {
        refuse(controls_, refusalText(result));
    } else {
        showPage(controls_.tabs, 0);
        // The hand-over holds the window thread a while for a large text: the status line
        // says why before it starts.
        setStatus(controls_, words("正在载入 %1…").arg(QFileInfo(result.path).fileName()));
        if (controls_.statusLine != nullptr) {
            // This paints the status line at once, because replaceBoxText keeps the window thread
            // busy and a queued update would not show until after it.
            controls_.statusLine->repaint();
        }
        replaceBoxText(controls_.sourceBox, result.text);
        // Clearing the text frees the loaded copy now rather than when the result goes.
        result.text.clear(); // the box holds its own copy now
        setStatus(controls_,
                  words("已打开 %1：%2，%3，%4")
                      .arg(QFileInfo(result.path).fileName(), sizeText(result.size),
                           encodingText(result.encoding), lineBreaksText(result.lineBreaks)));
    }
    if (finished_) {
        // This runs after either outcome, once the text is in the box or the refusal has been
        // shown.
        finished_();
    }
}

} // namespace vexlo
