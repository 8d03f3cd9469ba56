// The window actions the benchmark times, sent as events to the real controls.
#include "bench/window_probe.h"

#include "match/match_table.h"
#include "ui/control_ops.h"
#include "ui/controls.h"
#include "ui/main_window.h"
#include "ui/match_command.h"
#include "ui/result_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextCursor>

#include <algorithm>
#include <limits>

namespace vexlo::bench {

namespace {

double msSince(const QElapsedTimer& clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

/// Presses and releases key on target, as the keyboard would.
void pressKey(QWidget* target, Qt::Key key) {
    // The events are delivered with sendEvent, which returns only after the target has handled
    // them, so the whole handling of the key (a run started by F5 included) falls inside the
    // caller's timing.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace

// The settle before the clock lets the shown window paint first. Only setPlainText is timed; the
// settle after it serves the layout and repaint the new text queued, uncounted, before the
// caller's next step.
double openWithText(MainWindow& window, const std::string& utf8) {
    window.show();
    settle(200);
    const Controls& c = window.controls();
    c.caseCheck->setChecked(true);
    const QString source = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    QElapsedTimer clock;
    clock.start();
    c.sourceBox->setPlainText(source);
    const double ms = msSince(clock);
    settle(200);
    return ms;
}

void setPattern(MainWindow& window, const std::string& pattern) {
    window.controls().patternBox->setPlainText(QString::fromStdString(pattern));
}

// Each tick records the gap since the previous one; with a precise 1 ms interval, any gap well
// above 1 ms is time the thread spent away from its events. Ticks only arrive while events are
// being served, for example inside settle or an exec'd loop.
StallMeter::StallMeter() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        const qint64 now = clock_.nsecsElapsed();
        longestNs_ = std::max(longestNs_, now - lastTickNs_);
        lastTickNs_ = now;
    });
}

void StallMeter::start() {
    longestNs_ = 0;
    // Zeroed together with clock_.start(), so the first gap is measured from start.
    lastTickNs_ = 0;
    clock_.start();
    timer_.start();
}

double StallMeter::stop() {
    timer_.stop();
    // Also counts the stretch since the last tick, so a stall still under way when stop is called
    // is not lost.
    longestNs_ = std::max(longestNs_, clock_.nsecsElapsed() - lastTickNs_);
    return double(longestNs_) / 1e6;
}

// Every lambda captures locals by reference; the rowsInserted connection is removed and the
// finished handler cleared before returning, so none of them outlives this frame.
RunFigures timeF5Run(MainWindow& window, int timeoutMs) {
    const Controls& c = window.controls();
    RunFigures figures;
    QEventLoop loop;
    QElapsedTimer clock;
    bool pressed = false;
    const QMetaObject::Connection inserted =
        QObject::connect(c.table, &QAbstractItemModel::rowsInserted, [&] {
            // pressed keeps out any rows inserted before the key, and the negative check keeps
            // only the first insertion after it.
            if (pressed && figures.firstRowsMs < 0)
                figures.firstRowsMs = msSince(clock);
        });
    window.matchCommand().setFinishedHandler([&](RunEnd end, int rows) {
        figures.allRowsMs = msSince(clock);
        figures.ended = true;
        figures.end = end;
        figures.rows = rows;
        loop.quit();
    });
    StallMeter stalls;
    StallMeter afterKey;
    // The timer ticks for a while before the key, so the key's own handling counts as a gap.
    QTimer::singleShot(20, &loop, [&] {
        pressed = true;
        clock.start();
        pressKey(c.patternBox, Qt::Key_F5);
        figures.triggerMs = msSince(clock);
        // Started only once the key has been handled, so runStallMs leaves out the key's own
        // handling, while maxStallMs (started before exec) includes it.
        afterKey.start();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    stalls.start();
    loop.exec();
    figures.maxStallMs = stalls.stop();
    figures.runStallMs = afterKey.stop();
    QObject::disconnect(inserted);
    window.matchCommand().setFinishedHandler({});
    // A run that did not end within timeoutMs is cancelled here, before the figures are returned.
    if (!figures.ended)
        window.matchCommand().cancel();
    return figures;
}

ActionFigures timeShowLastRow(MainWindow& window, bool sourceEdited) {
    const Controls& c = window.controls();
    const int last = c.table->rowCount() - 1;
    ActionFigures figures;
    // With an empty table, nothing is pressed: ok stays false and ms 0.
    if (last < 0)
        return figures;
    // Selecting the row and settling happen outside the clock, so only Enter and the events it
    // queued are timed.
    selectRow(c.resultList, last);
    settle();
    QElapsedTimer clock;
    clock.start();
    pressKey(c.resultList, Qt::Key_Return);
    QCoreApplication::processEvents();
    figures.ms = msSince(clock);
    const std::optional<SourceSpan> span = c.table->sourceSpan(last);
    // Without an edit, the selection must cover exactly the span the table records for the row;
    // after an edit, only a non-empty selection is required.
    figures.ok = sourceEdited ? selectedCharCount(c.sourceBox) > 0
                              : span && selectionStart(c.sourceBox) == span->start &&
                                    selectedCharCount(c.sourceBox) == span->length;
    return figures;
}

ActionFigures timeFindNext(MainWindow& window, const QString& needle, int expected) {
    const Controls& c = window.controls();
    // The caret goes to the start first, so the search has to run from the beginning to the
    // occurrence near the end.
    setSelection(c.sourceBox, 0, 0);
    c.searchBox->setPlainText(needle);
    settle();
    QElapsedTimer clock;
    clock.start();
    c.findNextButton->click();
    QCoreApplication::processEvents();
    ActionFigures figures;
    figures.ms = msSince(clock);
    figures.ok = selectionStart(c.sourceBox) == expected;
    return figures;
}

// Inserting and then deleting one letter at the end leaves the text unchanged but counts as two
// edits of the document.
void touchSource(MainWindow& window) {
    QTextCursor cursor(window.controls().sourceBox->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("x"));
    cursor.deletePreviousChar();
    settle();
}

// A QTextCursor on the document starts at position 0, so the letter goes in front of the first
// line; each call lengthens the text by one.
void freshSource(MainWindow& window) {
    QTextCursor cursor(window.controls().sourceBox->document());
    cursor.insertText(QStringLiteral("x"));
    settle();
}

ActionFigures timeFindPrevious(MainWindow& window, const QString& needle, int expected) {
    const Controls& c = window.controls();
    setSelection(c.sourceBox, std::numeric_limits<int>::max(), 0);
    c.searchBox->setPlainText(needle);
    settle();
    QElapsedTimer clock;
    clock.start();
    c.findPrevButton->click();
    QCoreApplication::processEvents();
    ActionFigures figures;
    figures.ms = msSince(clock);
    figures.ok = selectionStart(c.sourceBox) == expected;
    return figures;
}

ActionFigures timePaste(MainWindow& window, const QString& text) {
    const Controls& c = window.controls();
    // The clipboard is filled and the box emptied before the clock starts, so only paste and the
    // events it triggers are timed.
    QGuiApplication::clipboard()->setText(text);
    // Into an empty box, as set_source_text_ms puts the text in: the two compare.
    c.sourceBox->setPlainText(QString());
    settle();
    QElapsedTimer clock;
    clock.start();
    c.sourceBox->paste();
    // The window answers again once a timer of no delay gets its turn.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    ActionFigures figures;
    figures.ms = msSince(clock);
    QTextCursor end(c.sourceBox->document());
    end.movePosition(QTextCursor::End);
    QString expected = text;
    // The document holds a CR LF as a single break, so the expected length counts each one as one
    // unit. For example, "a\r\nb" gives 3, which equals the End position of "a", a break and "b".
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    figures.ok = end.position() == expected.size();
    return figures;
}

void emptyResults(MainWindow& window) {
    MatchTable* table = window.controls().table;
    // The settle after the table is emptied lets the view repaint before a baseline is taken.
    table->clearRows();
    table->setSubject(nullptr);
    settle();
}

void settle(int ms) {
    // A nested loop that serves every event, timers and paints included, until the single shot
    // quits it after ms milliseconds.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace vexlo::bench
