// What the status line says about the match run: its progress while it goes (polled a few
// times a second, never per row), its end (count, groups, time; the runaway's stop; the
// rejected pattern's reason and place, also marked in patternBox), and that the rows belong
// to an earlier text once sourceBox is edited after the run.
#pragma once

#include "match/run.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QTimer>

#include <functional>

namespace vexlo {

struct Controls;

/// Lives on the window thread beside the MatchCommand that drives it.
class RunStatus {
  public:
    /// controls must outlive this object. sourceUnchanged tells whether sourceBox still holds
    /// the text the last run read.
    RunStatus(const Controls& controls, std::function<bool()> sourceUnchanged);
    ~RunStatus();
    RunStatus(const RunStatus&) = delete;
    RunStatus& operator=(const RunStatus&) = delete;

    /// A run has started over inputs: starts the clock and the progress line.
    void started(const RunInputs& inputs);
    /// The run has ended with rows in the table: the progress stops and the report is written.
    void ended(RunEnd end, int rows);
    /// The run was cancelled: the progress stops, the line is left as it is.
    void stopped();

    /// How often the progress line is refreshed while a run goes.
    static constexpr int PROGRESS_INTERVAL_MS = 250;

  private:
    void showProgress();
    void reportRejected();
    void markError(int position);
    void clearErrorMark();
    void sourceEdited();
    /// Editor position just past the last row's match; 0 with no rows.
    long long endOfRows() const;
    int percentOf(long long position) const;

    const Controls& c_;
    std::function<bool()> sourceUnchanged_;
    QTimer progress_;
    QElapsedTimer clock_;
    QString pattern_; // the pattern of the run, as the box gave it
    bool restoreQuotes_ = false;
    bool caseSensitive_ = true;
    long long subjectLength_ = 0; // editor units of the run's text
    bool reported_ = false;       // a run's report is on the line and the text is still its own
    bool errorMarked_ = false;    // patternBox shows the place of a rejected pattern's error
    QMetaObject::Connection sourceEdits_;
    QMetaObject::Connection patternEdits_;
};

} // namespace vexlo
