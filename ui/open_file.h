// Bringing a text file into sourceBox: Ctrl+O (a file dialog) or a file dropped on the window
// or an editor box. The file is read off the window thread with progress on the status line,
// Esc or closing the window cancels, and the text replaces sourceBox's as one undoable edit.
#pragma once

#include "ui/file_load.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

class QObject;
class QPlainTextEdit;
class QWidget;

namespace vexlo {

struct Controls;
class OpenFileEvents;

/// Asks the user for a file to open; the empty string when they cancel.
using FileChooser = std::function<QString(QWidget* owner)>;

/// Replaces the file dialog for its lifetime (tests answer it), then puts the previous one back.
/// Window thread only.
class ScopedFileChooser {
  public:
    explicit ScopedFileChooser(FileChooser chooser);
    ~ScopedFileChooser();
    ScopedFileChooser(const ScopedFileChooser&) = delete;
    ScopedFileChooser& operator=(const ScopedFileChooser&) = delete;

  private:
    FileChooser saved_;
};

/// Replaces the whole text of box by text (line breaks as "\n") as one undoable edit and puts
/// the caret at the start. The one step of a load that holds the window thread.
void replaceBoxText(QPlainTextEdit* box, const QString& text);

class OpenFileCommand {
  public:
    /// Wires Ctrl+O, file drops on mainWindow and the four editor boxes, Esc while a file is
    /// read, and the window's close. controls must outlive this object.
    explicit OpenFileCommand(const Controls& controls);
    ~OpenFileCommand(); // cancels the load in progress
    OpenFileCommand(const OpenFileCommand&) = delete;
    OpenFileCommand& operator=(const OpenFileCommand&) = delete;

    /// Shows the file dialog and opens the file chosen; nothing when the user cancels.
    void openWithDialog();
    /// Starts reading path (cancelling a load in progress) and returns at once. At its end the
    /// text is in sourceBox, the page "原文本" shown and the status line names the file, its
    /// size, encoding and line breaks; or a message box says why it was refused and nothing
    /// has changed.
    void openFile(const QString& path);
    /// Cancels the load in progress; the status line says so. False when none was running.
    bool cancel();
    /// True while a file is being read.
    bool loading() const { return load_.running(); }

    /// Called on the window thread after each load that ends (not a cancelled one), once its
    /// text is in the box or its refusal shown.
    void setFinishedHandler(std::function<void()> finished) { finished_ = std::move(finished); }

  private:
    void dropped(const QList<QUrl>& files);
    void ended(FileLoadResult& result);
    void showLoading(bool on);

    const Controls& controls_;
    FileLoad load_;
    OpenFileEvents* events_; // a child of mainWindow, deleted with this object
    QObject* shortcut_;      // Ctrl+O, a child of mainWindow, deleted with this object
    QString loadingName_;    // the file being read, for the status line
    std::function<void()> finished_;
};

} // namespace vexlo
