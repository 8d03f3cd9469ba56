// Scrolls the real sourceBox over the 20 MB text with 1.9 million matches highlighted.
#include "bench/scroll_figure.h"

#include "bench/window_figures.h"
#include "bench/window_probe.h"
#include "ui/control_ops.h"
#include "ui/controls.h"
#include "ui/main_window.h"
#include "ui/source_highlight.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>
#include <vector>

namespace vexlo::bench {

namespace {
// The longest wait for the \d+ run that fills the table and the highlights.
constexpr int RUN_TIMEOUT_MS = 60000;
} // namespace

void runScrollFigure(Report& report, MainWindow& window) {
    const Controls& c = window.controls();
    setPattern(window, "\\d+");
    touchSource(window); // a run of its own, whatever ran before
    // Scrolling needs matches to draw: without an ended run with rows there is nothing to measure,
    // so only a note is left.
    const RunFigures run = timeF5Run(window, RUN_TIMEOUT_MS);
    if (!run.ended || run.rows == 0) {
        report.note(WINDOW_FIGURES, "scroll: the \\d+ run did not list its matches");
        return;
    }
    // Page 0 holds sourceBox; the box must be shown for the scroll to repaint anything.
    showPage(c.tabs, 0);
    QScrollBar* bar = c.sourceBox->verticalScrollBar();
    bar->setValue(0);
    // Settling after the jump to the top keeps that repaint out of the first page's time.
    settle();

    int bare = 0; // sampled pages with nothing highlighted (every line has digits)
    std::vector<double> pageMs;
    StallMeter stalls;
    stalls.start();
    // Ends once the bar reaches its maximum; each step moves one page, so the page count depends
    // on the text's length and the box's height.
    while (bar->value() < bar->maximum()) {
        QElapsedTimer clock;
        clock.start();
        bar->triggerAction(QScrollBar::SliderPageStepAdd);
        QCoreApplication::processEvents(); // the repaint, and the timer's tick
        pageMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        // Samples the 1st page, then the 1001st, 2001st and so on, to keep the check of the
        // highlighted pieces out of most timed pages.
        if (pageMs.size() % 1000 == 1) {
            bare += window.sourceHighlight().piecesOnScreen().empty() ? 1 : 0;
        }
    }
    const double stallMs = stalls.stop();
    report.add(WINDOW_FIGURES, "scroll_stall_ms", stallMs);
    if (!pageMs.empty()) {
        std::sort(pageMs.begin(), pageMs.end());
        double total = 0;
        for (const double ms : pageMs) {
            total += ms;
        }
        report.add(WINDOW_FIGURES, "scroll_page_ms", total / double(pageMs.size()));
        // The vector is sorted ascending, so for 500 pages the index is 500 * 99 / 100 = 495, the
        // 496th shortest page.
        report.add(WINDOW_FIGURES, "scroll_page_p99_ms", pageMs[pageMs.size() * 99 / 100]);
    }
    report.add(WINDOW_FIGURES, "scroll_pages", double(pageMs.size()));
    if (bare > 0) {
        report.note(WINDOW_FIGURES, "scroll: " + std::to_string(bare) +
                                        " sampled pages showed no highlighted match");
    }
}

} // namespace vexlo::bench
