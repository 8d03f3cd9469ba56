// The load's worker: checks what the path names, reads it a megabyte at a time, decodes it,
// and posts progress and the result to the window thread tagged with its load's generation.
#include "ui/file_load.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace vexlo {

/// What the window thread knows of the current load. Window thread only.
struct FileLoad::Channel {
    std::uint64_t generations = 0; // loads started so far
    std::uint64_t current = 0;     // generation whose deliveries count; 0: none
    FileLoadCallbacks callbacks;
};

/// One worker thread and the flags it shares with the window thread.
struct FileLoad::Worker {
    std::atomic<bool> cancelled{false}; // set by the window thread, read by the worker
    std::atomic<bool> finished{false};  // set by the worker as its very last step
    std::thread thread;
};

namespace {

using Clock = std::chrono::steady_clock;

constexpr qint64 READ_CHUNK = qint64(1) << 20;
// Reading is the quick part of a load; it is given this share of the percentage.
constexpr int READ_PERCENT = 20;
// The status line is told at most this often.
constexpr auto PROGRESS_INTERVAL = std::chrono::milliseconds(200);

std::unique_ptr<FileLoadResult> refusal(FileLoadResult::Kind kind, const QString& path, qint64 size,
                                        const QString& reason = {}) {
    auto result = std::make_unique<FileLoadResult>();
    result->kind = kind;
    result->path = path;
    result->size = size;
    result->reason = reason;
    return result;
}

} // namespace

std::unique_ptr<FileLoadResult> loadTextFile(const QString& path,
                                             const std::function<bool(int percent)>& progress) {
    using Kind = FileLoadResult::Kind;
    const auto tell = [&progress](int percent) { return !progress || progress(percent); };
    const QFileInfo info(path);
    if (info.isDir()) {
        return refusal(Kind::folder, path, 0);
    }
    if (info.exists() && !info.isFile()) {
        return refusal(Kind::notRegularFile, path, 0);
    }
    const qint64 statedSize = info.size();
    if (quint64(statedSize) > MAX_TEXT_FILE_BYTES) {
        return refusal(Kind::tooLarge, path, statedSize);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return refusal(Kind::unreadable, path, 0, file.errorString());
    }
    std::string bytes;
    bytes.reserve(std::size_t(statedSize) + std::size_t(READ_CHUNK)); // room for the last read
    const qint64 expected = std::max<qint64>(1, statedSize);
    while (true) {
        const std::size_t old = bytes.size();
        bytes.resize(old + std::size_t(READ_CHUNK));
        const qint64 got = file.read(bytes.data() + old, READ_CHUNK);
        if (got < 0) {
            return refusal(Kind::unreadable, path, qint64(old), file.errorString());
        }
        bytes.resize(old + std::size_t(got));
        if (bytes.size() > MAX_TEXT_FILE_BYTES) { // it grew since it was measured
            return refusal(Kind::tooLarge, path, qint64(bytes.size()));
        }
        if (got == 0) {
            break;
        }
        if (!tell(
                int(std::min<qint64>(qint64(bytes.size()), expected) * READ_PERCENT / expected))) {
            return nullptr;
        }
    }
    file.close();

    const DecodedText decoded = decodeFileText(bytes, [&tell](std::size_t done, std::size_t total) {
        return tell(READ_PERCENT +
                    int(done * (100 - READ_PERCENT) / std::max<std::size_t>(1, total)));
    });
    switch (decoded.outcome) {
    case DecodeOutcome::cancelled:
        return nullptr;
    case DecodeOutcome::notText:
        return refusal(Kind::notText, path, qint64(bytes.size()));
    case DecodeOutcome::tooLarge:
        return refusal(Kind::tooLarge, path, qint64(bytes.size()));
    case DecodeOutcome::decoded:
        break;
    }
    auto result = refusal(Kind::loaded, path, qint64(bytes.size()));
    bytes = std::string(); // its memory back before the text's copy is made
    result->text = QString(reinterpret_cast<const QChar*>(decoded.text.data()),
                           qsizetype(decoded.text.size()));
    result->encoding = decoded.encoding;
    result->lineBreaks = decoded.lineBreaks;
    return result;
}

FileLoad::FileLoad(QObject* context) : context_(context), channel_(std::make_shared<Channel>()) {}

FileLoad::~FileLoad() {
    cancel();
    for (const auto& worker : workers_) {
        worker->thread.join();
    }
}

void FileLoad::start(const QString& path, FileLoadCallbacks callbacks) {
    cancel();
    reapFinished();
    const std::uint64_t generation = ++channel_->generations;
    channel_->current = generation;
    channel_->callbacks = std::move(callbacks);

    auto worker = std::make_unique<Worker>();
    Worker* w = worker.get();
    QObject* context = context_;
    std::shared_ptr<Channel> channel = channel_;
    worker->thread = std::thread([w, context, channel, generation, path] {
        Clock::time_point lastTold = Clock::now();
        int lastPercent = -1;
        const auto progress = [&](int percent) {
            if (w->cancelled.load(std::memory_order_relaxed)) {
                return false;
            }
            const Clock::time_point now = Clock::now();
            if (percent != lastPercent && now - lastTold >= PROGRESS_INTERVAL) {
                lastTold = now;
                lastPercent = percent;
                QMetaObject::invokeMethod(
                    context,
                    [channel, generation, percent] {
                        if (channel->current == generation && channel->callbacks.progress) {
                            channel->callbacks.progress(percent);
                        }
                    },
                    Qt::QueuedConnection);
            }
            return true;
        };
        std::shared_ptr<FileLoadResult> result = loadTextFile(path, progress);
        if (result && !w->cancelled.load(std::memory_order_relaxed)) {
            QMetaObject::invokeMethod(
                context,
                [channel, generation, result] {
                    if (channel->current != generation) {
                        return;
                    }
                    channel->current = 0;
                    const auto ended = std::move(channel->callbacks.ended);
                    channel->callbacks = {};
                    if (ended) {
                        ended(*result);
                    }
                },
                Qt::QueuedConnection);
        }
        w->finished.store(true, std::memory_order_release);
    });
    workers_.push_back(std::move(worker));
}

bool FileLoad::cancel() {
    const bool was = running();
    channel_->current = 0;
    channel_->callbacks = {};
    for (const auto& worker : workers_) {
        worker->cancelled.store(true, std::memory_order_relaxed);
    }
    return was;
}

bool FileLoad::running() const {
    return channel_->current != 0;
}

void FileLoad::reapFinished() {
    std::erase_if(workers_, [](const std::unique_ptr<Worker>& worker) {
        if (!worker->finished.load(std::memory_order_acquire)) {
            return false;
        }
        worker->thread.join();
        return true;
    });
}

} // namespace vexlo
