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

namespace {

// How long the source text must rest before it is prepared for the engine: long enough that
// typing does not start a conversion per key, short enough to be done before F5 is reached.
constexpr int PREPARE_PAUSE_MS = 250;

} // namespace

MatchCommand::MatchCommand(const Controls& controls)
    : controls_(controls), source_(controls.sourceBox), run_(std::make_unique<MatchRun>(*controls.table)),
      generation_(std::make_shared<int>(0)),
      status_(std::make_unique<RunStatus>(controls, [this] { return sourceUnchangedSinceRun(); })) {
    preparePause_ = new QTimer(controls.sourceBox);
    preparePause_->setSingleShot(true);
    preparePause_->setInterval(PREPARE_PAUSE_MS);
    QObject::connect(preparePause_, &QTimer::timeout, preparePause_,
                     [this] { run_->prepare(source_.text(), source_.version()); });
    // Connected after the mirror's own handler, so the mirror is current when the pause ends.
    QObject::connect(controls.sourceBox->document(), &QTextDocument::contentsChange,
                     preparePause_, [this] {
                         run_->cancelPreparation();
                         preparePause_->start();
                     });
    // The text the box opens with is prepared too.
    preparePause_->start();
}

MatchCommand::~MatchCommand() {
    // The timer belongs to the box, which may outlive this command for a moment.
    delete preparePause_;
}

void MatchCommand::runMatch() {
    if (starting_) {
        starting_();
    }
    ++*generation_;
    RunInputs inputs;
    inputs.pattern = boxText(controls_.patternBox);
    inputs.subject = source_.text(); // shared, not copied
    inputs.subjectVersion = source_.version();
    inputs.caseSensitive = isTicked(controls_.caseCheck);
    inputs.restoreQuotes = isTicked(controls_.quoteCheck);
    sourceRevision_ = controls_.sourceBox->document()->revision();
    closeMessages(controls_.mainWindow); // at most one run's box is open
    status_->started(inputs);

    RunCallbacks callbacks;
    QTabWidget* tabs = controls_.tabs;
    callbacks.firstRows = [tabs] { showPage(tabs, 1); };
    callbacks.ended = [this](RunEnd end, int rows) { reportEnd(end, rows); };
    run_->start(std::move(inputs), std::move(callbacks));
}

void MatchCommand::cancel() {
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

bool MatchCommand::textPrepared() const {
    return run_->prepared(source_.version());
}

bool MatchCommand::sourceUnchangedSinceRun() const {
    return sourceRevision_ >= 0 && controls_.sourceBox->document()->revision() == sourceRevision_;
}

void MatchCommand::reportEnd(RunEnd end, int rows) {
    QWidget* owner = controls_.mainWindow;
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
        std::weak_ptr<int> generation = generation_;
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
    if (finished_) {
        finished_(end, rows);
    }
}

} // namespace vexlo
