// The window side of the match run: inputs, page switching and the end-of-run messages.
#include "ui/match_command.h"

#include "text/primitives.h"
#include "ui/control_ops.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/qt_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace vexlo {

// Members are built in declaration order, so run_ and generation_ exist before status_. The
// counter starts at 0 and is shared so that message-box callbacks can hold a weak reference to it.
// status_ gets a callback so it can ask at any later time whether the table still matches
// sourceBox.
MatchCommand::MatchCommand(const Controls& controls)
    : controls_(controls), source_(controls.sourceBox), run_(std::make_unique<MatchRun>(*controls.table)),
      generation_(std::make_shared<int>(0)),
      status_(std::make_unique<RunStatus>(controls, [this] { return sourceUnchangedSinceRun(); })) {}

MatchCommand::~MatchCommand() = default;

void MatchCommand::runMatch() {
    if (starting_) {
        // The starting handler runs before anything of the new run is read or started.
        starting_();
    }
    // Bumping the counter before the old box is closed means any page-0 callback of that box that
    // still runs finds a newer value and leaves the page alone.
    ++*generation_;
    RunInputs inputs;
    inputs.pattern = boxText(controls_.patternBox);
    inputs.subject = source_.text(); // shared, not copied
    inputs.caseSensitive = isTicked(controls_.caseCheck);
    inputs.restoreQuotes = isTicked(controls_.quoteCheck);
    // This is the revision sourceUnchangedSinceRun compares against. It stays -1 until the first
    // run reads the text.
    sourceRevision_ = controls_.sourceBox->document()->revision();
    closeMessages(controls_.mainWindow); // at most one run's box is open
    status_->started(inputs);

    RunCallbacks callbacks;
    QTabWidget* tabs = controls_.tabs;
    // This captures only the tab widget, not this object, and switches to page 1 when the first
    // rows arrive.
    callbacks.firstRows = [tabs] { showPage(tabs, 1); };
    callbacks.ended = [this](RunEnd end, int rows) { reportEnd(end, rows); };
    run_->start(std::move(inputs), std::move(callbacks));
}

void MatchCommand::cancel() {
    // The run is cancelled before the status line is told, so no later report of it follows the
    // stop.
    run_->cancel();
    status_->stopped();
}

bool MatchCommand::running() const {
    return run_->running();
}

void MatchCommand::setFinishedHandler(std::function<void(RunEnd, int)> finished) {
    finished_ = std::move(finished);
}

void MatchCommand::setStartingHandler(std::function<void()> starting) {
    starting_ = std::move(starting);
}

bool MatchCommand::sourceUnchangedSinceRun() const {
    // False before any run. For example, if a run recorded revision 7, one edit of sourceBox
    // changes the revision and this turns false.
    return sourceRevision_ >= 0 && controls_.sourceBox->document()->revision() == sourceRevision_;
}

void MatchCommand::reportEnd(RunEnd end, int rows) {
    QWidget* owner = controls_.mainWindow;
    // The status line is updated first, then the box is put up, then finished_ runs, which is the
    // order the header promises.
    status_->ended(end, rows);
    switch (end) {
    case RunEnd::listed:
        break;
    case RunEnd::rejected:
        showMessage(ansiFromUtf8("正则创建失败!"), MB_ICONERROR_OK, owner);
        break;
    case RunEnd::noMatch: {
        // Page 0 once the box is closed, unless a newer run has taken over the window since.
        QTabWidget* tabs = controls_.tabs;
        // The weak reference lets the callback outlive this object: once the counter is gone, lock
        // fails and the page is left alone.
        std::weak_ptr<int> generation = generation_;
        // For example, this run left the counter at 3; if another runMatch runs before the box is
        // closed, the counter is 4, and 4 != 3 skips showPage.
        const int thisRun = *generation_;
        showMessage(ansiFromUtf8("无匹配的文本,请尝试检查"), MB_ICONERROR_OK, owner,
                    [tabs, generation, thisRun] {
                        const std::shared_ptr<int> current = generation.lock();
                        if (current && *current == thisRun) {
                            showPage(tabs, 0);
                        }
                    });
        break;
    }
    case RunEnd::runaway:
        showMessage(concatText(ansiFromUtf8("匹配超出回溯限制,已停止"), "\r\n",
                               ansiFromUtf8("已列出"), toText(rows), ansiFromUtf8("个匹配")),
                    MB_ICONERROR_OK, owner);
        break;
    }
    // This runs for every end kind, listed included, after any message.
    if (finished_) {
        finished_(end, rows);
    }
}

} // namespace vexlo
