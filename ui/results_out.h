// Results out of the window: Ctrl+C in resultList copies the current row, Ctrl+Shift+C the
// whole table, and "导出结果…" writes the table to a file the user chooses. Tables are built
// off the window thread; the status line shows progress and then what was copied or written.
#pragma once

#include "match/export_job.h"

#include <QPointer>
#include <QString>

#include <memory>

class QObject;
class QPushButton;
class QTimer;

namespace vexlo {

struct Controls;
class MatchCommand;

class ResultsOut {
  public:
    /// Adds the two keys to resultList and the export button (objectName "exportButton") to
    /// the corner of the tab bar, shown while the page "匹配结果" is current. A new run of
    /// match and closing mainWindow cancel a copy or export in progress. c and match must
    /// outlive this object.
    ResultsOut(const Controls& c, MatchCommand& match);
    /// Cancels a copy or export in progress and waits for its worker (a block of rows).
    ~ResultsOut();
    ResultsOut(const ResultsOut&) = delete;
    ResultsOut& operator=(const ResultsOut&) = delete;

    /// Ctrl+C: the current row as one tab-separated line on the clipboard; nothing without one.
    void copyRow();
    /// Ctrl+Shift+C: the title line and every row present now, tab-separated, on the clipboard.
    void copyTable();
    /// "导出结果…": asks for a file and a form, then writes the rows present now to it.
    void exportTable();
    /// Cancels a copy or export in progress; the status line says so. Nothing when idle.
    void cancel();
    /// True while a table is being copied or exported.
    bool busy() const { return job_.busy(); }

  private:
    enum class Kind { copy, exportFile };

    void startProgress(Kind kind);
    void showProgress();
    void stopProgress();

    const Controls& c_;
    MatchCommand& match_;
    ExportJob job_;
    Kind kind_ = Kind::copy;                // what job_ does (while it is busy)
    std::unique_ptr<QObject> context_;      // every connection of ours goes with it
    std::unique_ptr<QTimer> progressTimer_; // ticks while job_ is busy
    QPointer<QPushButton> exportButton_;
    QPointer<QObject> closeWatch_; // the close filter on mainWindow
    QString folder_;               // where the last export went
};

} // namespace vexlo
