// Reading and decoding a text file on a worker thread. The window thread starts a load, hears
// its progress a few times a second and its end once, and never waits for the worker.
#pragma once

#include "text/file_text.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace vexlo {

/// How a load ended and what it gives.
struct FileLoadResult {
    enum class Kind {
        loaded,
        unreadable,     // the system could not open or read it: reason says why
        folder,         // the path names a folder
        notRegularFile, // a device, pipe or socket: never read, it may never end
        notText,        // NUL bytes where no text has them
        tooLarge,       // more than MAX_TEXT_FILE_BYTES
    };
    Kind kind = Kind::loaded;
    QString path;
    QString reason;  // unreadable: the system's words
    qint64 size = 0; // bytes of the file (as far as it was read when it was too large)
    QString text;    // loaded: the text, each line break one "\n"
    TextEncoding encoding = TextEncoding::utf8;
    LineBreaks lineBreaks = LineBreaks::none;
};

/// Reads path and decodes it (decodeFileText). Runs on any thread and blocks it.
///   progress: may be empty; called with the percentage done every megabyte or so; returning
///             false cancels, and the result is then nullptr.
std::unique_ptr<FileLoadResult> loadTextFile(const QString& path,
                                             const std::function<bool(int percent)>& progress);

/// Called on the window thread. progress: a few times a second at most, with the percentage
/// done. ended: once per load that is not cancelled or superseded.
struct FileLoadCallbacks {
    std::function<void(int percent)> progress;
    std::function<void(FileLoadResult& result)> ended;
};

/// The worker of the load in progress. Lives on the window thread.
class FileLoad {
  public:
    /// Deliveries go to context's thread; context must outlive this object.
    explicit FileLoad(QObject* context);
    /// Cancels the load in progress and joins every worker (each stops within a megabyte).
    ~FileLoad();
    FileLoad(const FileLoad&) = delete;
    FileLoad& operator=(const FileLoad&) = delete;

    /// Cancels the load in progress, if any, and starts reading path. Returns at once.
    void start(const QString& path, FileLoadCallbacks callbacks);
    /// Cancels the load in progress; nothing more of it is delivered. True when there was one.
    bool cancel();
    /// True from start until ended has been called or the load cancelled.
    bool running() const;

  private:
    struct Channel;
    struct Worker;
    void reapFinished();

    QObject* context_;
    // The current load as the window thread sees it; deliveries hold it too, so a late one
    // finds out it is stale. Window thread only.
    std::shared_ptr<Channel> channel_;
    // Workers not yet joined: the current one and cancelled ones winding down. Window thread only.
    std::vector<std::unique_ptr<Worker>> workers_;
};

} // namespace vexlo
