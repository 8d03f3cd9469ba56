// Times the table export and the whole-table copy through the window, as the user starts them.
#include "bench/export_figures.h"

#include "bench/window_probe.h"
#include "match/match_table.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/export_dialog.h"
#include "ui/main_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>

#include <string>

namespace vexlo::bench {

namespace {

// The pattern typed into patternBox and the scenario under which every figure and note of this
// file is reported; the export and the copy need a table with rows, and \d+ over the sample text
// gives one.
const std::string SCENARIO = "\\d+";
constexpr int TIMEOUT_MS = 60000;
constexpr int RUN_TIMEOUT_MS = 60000;

// ok turns true only when the status line reached the awaited text before TIMEOUT_MS; ms runs from
// just before the action to the poll tick that saw the text, so it can be up to about one poll
// interval late; stallMs is what StallMeter::stop returns for the whole wait.
struct Timed {
    bool ok = false;
    double ms = 0;
    double stallMs = 0;
};

/// Starts the action, then serves events until the status line begins with done (at most
/// TIMEOUT_MS).
template <typename Action>
Timed timeUntilStatus(const Controls& c, const QString& done, Action action) {
    // Every object lives on this stack frame, so the lambdas below may capture by reference: none
    // of them outlives loop.exec().
    Timed timed;
    QEventLoop loop;
    QElapsedTimer clock;
    QTimer poll; // the status line has no signal of its own: look at it every millisecond
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (c.statusLine->text().startsWith(done)) {
            timed.ms = double(clock.nsecsElapsed()) / 1e6;
            timed.ok = true;
            loop.quit();
        }
    });
    StallMeter stalls;
    stalls.start();
    // The action starts from inside loop.exec(), so the events it posts are served by this loop
    // while poll watches; the clock starts just before the action, so the 20 ms lead is not
    // counted in ms, though the stall meter already runs.
    QTimer::singleShot(20, &loop, [&] {
        clock.start();
        action();
        poll.start();
    });
    // When the status never matches, this quit ends the wait with timed.ok still false.
    QTimer::singleShot(TIMEOUT_MS, &loop, &QEventLoop::quit);
    loop.exec();
    timed.stallMs = stalls.stop();
    return timed;
}

} // namespace

// Fills the table with one F5 run, then times the export for each encoding and finally the
// whole-table copy; each step that cannot start leaves a note and ends the function.
void runExportFigures(Report& report, MainWindow& window, int reps) {
    const Controls& c = window.controls();
    setPattern(window, SCENARIO);
    const RunFigures run = timeF5Run(window, RUN_TIMEOUT_MS);
    if (!run.ended || run.rows == 0) {
        report.note(SCENARIO, "no rows to export: export figures not taken");
        return;
    }
    // Looked up by object name among the tabs' children; if no button has that name, no export
    // figure is taken.
    auto* button = c.tabs->findChild<QPushButton*>(QStringLiteral("exportButton"));
    if (button == nullptr) {
        report.note(SCENARIO, "no export button: export figures not taken");
        return;
    }
    const QString path = QDir::temp().filePath(
        QStringLiteral("vexlo-bench-export-%1.csv").arg(QCoreApplication::applicationPid()));
    const QString written = QString::fromUtf8("已导出");
    for (const FileEncoding encoding : {FileEncoding::utf8Bom, FileEncoding::codePage936}) {
        // Answers the export dialog with path, CSV and this encoding, so each click writes that
        // file without asking anyone.
        ScopedExportDialog dialog([&](const QString&, QWidget*) -> std::optional<ExportTarget> {
            return ExportTarget{path, FieldFormat::csv, encoding};
        });
        const std::string figure =
            encoding == FileEncoding::utf8Bom ? "export_ms" : "export_936_ms";
        for (int rep = 0; rep < reps; ++rep) {
            // Cleared first, so the message of the previous repetition cannot match at once and
            // end the wait with a near-zero time.
            c.statusLine->clear();
            const Timed t = timeUntilStatus(c, written, [button] { button->click(); });
            if (!t.ok) {
                report.note(SCENARIO, figure + ": the export did not end: " +
                                          c.statusLine->text().toStdString());
                // A failed export ends the repetitions of this encoding only; the next encoding is
                // still tried.
                break;
            }
            report.add(SCENARIO, figure, t.ms);
            report.add(SCENARIO, "export_stall_ms", t.stallMs);
            if (encoding == FileEncoding::utf8Bom)
                report.add(SCENARIO, "export_mb", double(QFileInfo(path).size()) / (1024 * 1024));
            QFile::remove(path);
        }
    }
    // Ctrl+Shift+C on the same table, to the real clipboard of the platform: the key's
    // shortcut on resultList fired as the shortcut map would.
    QShortcut* copyKey = nullptr;
    // Only shortcuts that are children of resultList are searched; if several carry the key, the
    // last one found is used.
    for (QShortcut* shortcut : c.resultList->findChildren<QShortcut*>()) {
        if (shortcut->key() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C))
            copyKey = shortcut;
    }
    if (copyKey == nullptr) {
        report.note(SCENARIO, "no Ctrl+Shift+C on resultList: copy_table_ms not taken");
        return;
    }
    for (int rep = 0; rep < reps; ++rep) {
        c.statusLine->clear();
        // Emitting activated directly bypasses focus and shortcut context, so the time covers the
        // copy alone.
        const Timed t = timeUntilStatus(c, QString::fromUtf8("已复制"),
                                        [copyKey] { emit copyKey->activated(); });
        if (!t.ok) {
            report.note(SCENARIO, "copy_table_ms: the copy did not end: " +
                                      c.statusLine->text().toStdString());
            break;
        }
        report.add(SCENARIO, "copy_table_ms", t.ms);
        report.add(SCENARIO, "copy_table_stall_ms", t.stallMs);
    }
}

} // namespace vexlo::bench
