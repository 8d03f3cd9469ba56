// ExportJob: one worker thread per copy or export. The worker sees a cancel at its next block
// of rows; its result is queued to the job's context object and dropped there when the job was
// cancelled meanwhile, so a stale result never reaches the caller.
#include "match/export_job.h"

#include <QMetaObject>

#include <atomic>
#include <system_error>
#include <thread>
#include <utility>

namespace vexlo {

/// One worker thread and the flags it shares with the thread that owns the job.
struct ExportWorker {
    std::atomic<bool> cancelled{false}; // set by the owner's thread, read by the worker
    std::atomic<bool> finished{false};  // set by the worker as its very last step
    std::atomic<int> rowsDone{0};       // written by the worker, read by the owner's thread
    int rows = 0;                       // owner's thread only
    bool delivered = false;             // owner's thread only
    std::thread thread;
};

namespace {

/// The worker's whole life: the work, then its delivery queued to context unless cancelled.
void runWorker(const std::shared_ptr<ExportWorker>& worker, QObject* context,
               const std::function<std::function<void()>(const ExportProgress&)>& work) {
    ExportWorker* w = worker.get();
    const ExportProgress progress = [w](int rowsDone) {
        w->rowsDone.store(rowsDone, std::memory_order_relaxed);
        return !w->cancelled.load(std::memory_order_relaxed);
    };
    std::function<void()> deliver = work(progress);
    if (!w->cancelled.load(std::memory_order_relaxed)) {
        QMetaObject::invokeMethod(
            context,
            [worker, deliver = std::move(deliver)] {
                // A cancel that came after the result was posted still wins.
                if (worker->cancelled.load(std::memory_order_relaxed))
                    return;
                worker->delivered = true;
                if (deliver)
                    deliver();
            },
            Qt::QueuedConnection);
    }
    w->finished.store(true, std::memory_order_release);
}

} // namespace

ExportJob::ExportJob() : context_(std::make_unique<QObject>()) {}

ExportJob::~ExportJob() {
    cancel();
    for (const std::shared_ptr<ExportWorker>& worker : workers_) {
        if (worker->thread.joinable())
            worker->thread.join();
    }
    // context_ goes last: with it go the deliveries still queued.
}

void ExportJob::buildText(TableSnapshot table, FieldFormat format,
                          std::function<void(QString)> done) {
    const int rows = table.rows;
    start(rows,
          [table = std::move(table), format,
           done = std::move(done)](const ExportProgress& progress) -> std::function<void()> {
              std::optional<QString> text = tableText(table, format, progress);
              if (!text)
                  return {};
              return [done, text = std::move(*text)] {
                  if (done)
                      done(text);
              };
          });
}

void ExportJob::writeFile(TableSnapshot table, QString path, FieldFormat format,
                          FileEncoding encoding, std::function<void(ExportResult)> done) {
    const int rows = table.rows;
    start(rows,
          [table = std::move(table), path = std::move(path), format, encoding,
           done = std::move(done)](const ExportProgress& progress) -> std::function<void()> {
              ExportResult result = writeTableFile(table, path, format, encoding, progress);
              if (result.outcome == ExportResult::Outcome::cancelled)
                  return {};
              return [done, result = std::move(result)] {
                  if (done)
                      done(result);
              };
          });
}

bool ExportJob::cancel() {
    const bool wasBusy = busy();
    if (current_)
        current_->cancelled.store(true, std::memory_order_relaxed);
    current_.reset();
    return wasBusy;
}

bool ExportJob::busy() const {
    return current_ && !current_->delivered && !current_->cancelled.load(std::memory_order_relaxed);
}

int ExportJob::rowsDone() const {
    return current_ ? current_->rowsDone.load(std::memory_order_relaxed) : 0;
}

int ExportJob::rowsTotal() const {
    return current_ ? current_->rows : 0;
}

void ExportJob::start(int rows, std::function<std::function<void()>(const ExportProgress&)> work) {
    cancel();
    reapFinished();
    auto worker = std::make_shared<ExportWorker>();
    worker->rows = rows;
    current_ = worker;
    workers_.push_back(worker);
    QObject* context = context_.get();
    const auto shared =
        std::make_shared<const std::function<std::function<void()>(const ExportProgress&)>>(
            std::move(work));
    try {
        worker->thread =
            std::thread([worker, context, shared] { runWorker(worker, context, *shared); });
    } catch (const std::system_error&) {
        // No thread to be had: the work is done here instead, the caller waiting for it.
        workers_.pop_back();
        runWorker(worker, context, *shared);
    }
}

void ExportJob::reapFinished() {
    std::erase_if(workers_, [](const std::shared_ptr<ExportWorker>& worker) {
        if (!worker->finished.load(std::memory_order_acquire))
            return false;
        if (worker->thread.joinable())
            worker->thread.join();
        return true;
    });
}

} // namespace vexlo
