// A table copy or export on a worker thread of its own, so the window thread never builds
// or writes millions of rows itself: one job at a time, cancellable, with its progress
// readable at any moment and its result handed back on the thread that started it.
#pragma once

#include "match/table_export.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vexlo {

struct ExportWorker;

class ExportJob {
  public:
    /// Results are delivered on the calling thread, which must run an event loop.
    ExportJob();
    /// Cancels the job in progress and joins every worker (each stops within a block of rows,
    /// a few milliseconds). Nothing is delivered after.
    ~ExportJob();
    ExportJob(const ExportJob&) = delete;
    ExportJob& operator=(const ExportJob&) = delete;

    /// Cancels the job in progress, then builds tableText(table, format) on a worker. done gets
    /// the text once it is whole; it is never called for a cancelled job.
    void buildText(TableSnapshot table, FieldFormat format, std::function<void(QString text)> done);
    /// Cancels the job in progress, then writes table to path (see writeTableFile) on a
    /// worker. done gets the result, never for a cancelled job: a cancelled write leaves no
    /// file behind and any file at path as it was.
    void writeFile(TableSnapshot table, QString path, FieldFormat format, FileEncoding encoding,
                   std::function<void(ExportResult result)> done);
    /// Cancels the job in progress, if any; returns at once. True when there was one.
    bool cancel();
    /// True from the start of a job until its result is delivered or it is cancelled.
    bool busy() const;
    /// Rows of the current job done so far (0 when there is none), and its row count.
    int rowsDone() const;
    int rowsTotal() const;

  private:
    /// Starts work on a worker; work gets the worker's progress callback and returns the
    /// delivery to run on this thread (which may be empty).
    void start(int rows, std::function<std::function<void()>(const ExportProgress&)> work);
    /// Joins the workers that have finished (a join that returns at once).
    void reapFinished();

    // Everything below lives on the thread that made this job.
    std::unique_ptr<QObject> context_; // deliveries are queued to it; gone with the job
    std::shared_ptr<ExportWorker> current_;
    // Every worker not yet joined: the current one and cancelled ones winding down.
    std::vector<std::shared_ptr<ExportWorker>> workers_;
};

} // namespace vexlo
