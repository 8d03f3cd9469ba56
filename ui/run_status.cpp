// The run's reports on the status line and the error mark in patternBox.
#include "ui/run_status.h"

#include "match/engine_pattern_map.h"
#include "match/match_table.h"
#include "match/utf16_units.h"
#include "regex/compile_error_text.h"
#include "regex/regex.h"
#include "ui/controls.h"
#include "ui/status_line.h"
#include "ui/status_texts.h"

#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <string>

namespace vexlo {
namespace {

} // namespace

// These connections use mainWindow as their receiver, and mainWindow can outlive this object. That
// is why the destructor has to disconnect them.
RunStatus::RunStatus(const Controls& controls, std::function<bool()> sourceUnchanged)
    : c_(controls), sourceUnchanged_(std::move(sourceUnchanged)) {
    progress_.setInterval(PROGRESS_INTERVAL_MS);
    QObject::connect(&progress_, &QTimer::timeout, c_.mainWindow, [this] { showProgress(); });
    sourceEdits_ = QObject::connect(c_.sourceBox->document(), &QTextDocument::contentsChanged,
                                    c_.mainWindow, [this] { sourceEdited(); });
    patternEdits_ = QObject::connect(c_.patternBox->document(), &QTextDocument::contentsChanged,
                                     c_.mainWindow, [this] { clearErrorMark(); });
}

// Without these disconnects, an edit made after destruction would run a lambda on a freed this.
// The timer's connection needs no disconnect, because it ends with the member progress_.
RunStatus::~RunStatus() {
    QObject::disconnect(sourceEdits_);
    QObject::disconnect(patternEdits_);
}

// The pattern, the quote setting and the case setting are kept for reportRejected, and the subject
// length for percentOf. reported_ is reset so that source edits made during the run do not mark
// the results stale before an end report exists.
void RunStatus::started(const RunInputs& inputs) {
    pattern_ = inputs.pattern;
    restoreQuotes_ = inputs.restoreQuotes;
    caseSensitive_ = inputs.caseSensitive;
    subjectLength_ = inputs.subject.size();
    reported_ = false;
    clearErrorMark();
    clock_.start();
    setStatus(c_, status::runProgress(0, -1));
    progress_.start();
}

void RunStatus::stopped() {
    progress_.stop();
}

// With no end report, reported_ stays false, so a later source edit does not post the stale
// notice.
void RunStatus::ended(RunEnd end, int rows) {
    progress_.stop();
    // The elapsed time is 0 if the clock was never started.
    const long long elapsed = clock_.isValid() ? clock_.elapsed() : 0;
    QString report;
    switch (end) {
    case RunEnd::listed:
        report = status::runListed(rows, c_.table->groupCount(), elapsed);
        break;
    case RunEnd::noMatch:
        report = status::runNoMatch(elapsed);
        break;
    case RunEnd::runaway: {
        const long long stop = endOfRows();
        report = status::runaway(rows, stop + 1, percentOf(stop));
        break;
    }
    case RunEnd::rejected:
        reportRejected();
        return;
    }
    // The stale note is added when the source changed after the run was started.
    if (!sourceUnchanged_()) {
        report += QString::fromUtf8("；") + status::staleResults();
    }
    setStatus(c_, report);
    reported_ = true;
}

// A percent of -1 is passed while there are no rows yet, as started does.
void RunStatus::showProgress() {
    const long long rows = c_.table->rowCount();
    setStatus(c_, status::runProgress(rows, rows == 0 ? -1 : percentOf(endOfRows())));
}

// The result is the end offset of the last row's source span. It is 0 with no rows or with no
// span.
long long RunStatus::endOfRows() const {
    const int rows = c_.table->rowCount();
    if (rows == 0) {
        return 0;
    }
    const std::optional<SourceSpan> span = c_.table->sourceSpan(rows - 1);
    return span ? span->start + span->length : 0;
}

// For example, a subject of 2000 with rows ending at 500 gives 25. The value is capped at 100, and
// an empty subject counts as 100.
int RunStatus::percentOf(long long position) const {
    if (subjectLength_ <= 0) {
        return 100;
    }
    return int(std::min<long long>(100, position * 100 / subjectLength_));
}

void RunStatus::reportRejected() {
    // The worker says only that the pattern was refused; the reason comes from compiling it
    // again here, which costs no more than the worker's compile did.
    const EnginePatternMap map = enginePatternMap(unitsOf(pattern_), restoreQuotes_);
    RegexOptions options;
    options.ignoreCase = !caseSensitive_;
    CompileError error = Regex::compile(map.pattern, options).error();
    if (error.kind == CompileError::Kind::none) {
        // Compiled here but not on the worker: it could not get a thread or the memory.
        error.kind = CompileError::Kind::tooLarge;
        error.offset = -1;
    }
    if (error.offset >= 0) {
        error.offset = boxSpan(map, error.offset, error.offset).first;
    }
    setStatus(c_, QString::fromStdString(compileErrorMessage(error, unitsOf(pattern_))));
    if (error.offset >= 0) {
        markError(error.offset);
    }
}

void RunStatus::markError(int position) {
    QTextDocument* document = c_.patternBox->document();
    // For example, "a(b" has a characterCount of 4, so last is 3. An error at offset 3 is marked
    // on "b".
    const int last = document->characterCount() - 1; // past the final paragraph's end
    if (last <= 0) {
        return;
    }
    // An error at the end (a group or class left open) marks the last character.
    const int at = std::min(position, last - 1);
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(document);
    mark.cursor.setPosition(at);
    mark.cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
    mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    mark.format.setUnderlineColor(Qt::red);
    mark.format.setBackground(QColor(255, 220, 220));
    // This replaces any other extra selections in patternBox. errorMarked_ lets clearErrorMark
    // skip that call on every keystroke.
    c_.patternBox->setExtraSelections({mark});
    errorMarked_ = true;
}

void RunStatus::clearErrorMark() {
    if (errorMarked_) {
        errorMarked_ = false;
        c_.patternBox->setExtraSelections({});
    }
}

// reported_ is cleared here, so the stale notice is posted only once after each report.
void RunStatus::sourceEdited() {
    if (reported_ && !sourceUnchanged_()) {
        reported_ = false;
        setStatus(c_, status::staleResults());
    }
}

} // namespace vexlo
