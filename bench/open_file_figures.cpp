// Drops the file on sourceBox as the window system would and serves events until the load's
// finished handler and the repaint after it; a 1 ms timer records every gap on the way.
#include "bench/open_file_figures.h"

#include "bench/window_figures.h"
#include "bench/window_probe.h"
#include "ui/control_ops.h"
#include "ui/controls.h"
#include "ui/main_window.h"
#include "ui/open_file.h"

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <vector>

namespace vexlo::bench {

namespace {

constexpr int LOAD_TIMEOUT_MS = 60000;

double msSince(const QElapsedTimer& clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

/// Every gap between ticks of a 1 ms timer on this thread while it runs, in milliseconds.
class GapRecorder {
  public:
    GapRecorder() {
        timer_.setInterval(1);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        clock_.start();
        last_ = 0;
        timer_.start();
    }
    /// The gaps, the one up to now included, longest first.
    std::vector<double> stop() {
        tick();
        timer_.stop();
        std::sort(gaps_.rbegin(), gaps_.rend());
        return gaps_;
    }

  private:
    void tick() {
        const qint64 now = clock_.nsecsElapsed();
        gaps_.push_back(double(now - last_) / 1e6);
        last_ = now;
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    std::vector<double> gaps_;
};

void dropOn(QWidget* target, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

} // namespace

void runOpenFileFigures(Report& report, MainWindow& window, const std::string& file, int reps) {
    const vexlo::Controls& c = window.controls();
    OpenFileCommand& open = window.openFileCommand();
    bool ended = false;
    open.setFinishedHandler([&ended] { ended = true; });
    const QString path = QString::fromStdString(file);
    QString loaded; // the text a load gives, for timing the hand-over alone
    for (int rep = 0; rep < reps; ++rep) {
        vexlo::writeText(c.sourceBox, "x"); // a small text to replace, as after start-up
        settle();
        ended = false;
        GapRecorder gaps;
        QElapsedTimer clock;
        clock.start();
        dropOn(c.sourceBox->viewport(), path);
        while (!ended && clock.elapsed() < LOAD_TIMEOUT_MS)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QCoreApplication::processEvents(); // the repaint showing the text
        const double ms = msSince(clock);
        const std::vector<double> stalls = gaps.stop();
        if (!ended || c.sourceBox->document()->characterCount() < 1000) {
            report.note(WINDOW_FIGURES, "the dropped file did not reach sourceBox");
            break;
        }
        report.add(WINDOW_FIGURES, "open_file_ms", ms);
        report.add(WINDOW_FIGURES, "open_file_max_stall_ms", stalls.empty() ? 0 : stalls[0]);
        report.add(WINDOW_FIGURES, "open_file_other_stall_ms", stalls.size() < 2 ? 0 : stalls[1]);

        if (loaded.isEmpty())
            loaded = c.sourceBox->document()->toPlainText();
        clock.start();
        c.sourceBox->undo();
        report.add(WINDOW_FIGURES, "undo_open_ms", msSince(clock));
    }
    // The hand-over alone, on the text the load gives.
    for (int rep = 0; rep < reps && !loaded.isEmpty(); ++rep) {
        vexlo::writeText(c.sourceBox, "x");
        settle();
        QElapsedTimer clock;
        clock.start();
        replaceBoxText(c.sourceBox, loaded);
        report.add(WINDOW_FIGURES, "replace_text_ms", msSince(clock));
    }
    open.setFinishedHandler({});
}

} // namespace vexlo::bench
