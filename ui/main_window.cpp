// Wiring of mainWindow: each event of the roster to its command.
#include "ui/main_window.h"

#include "ui/command_status.h"
#include "ui/control_ops.h"
#include "ui/dialogs.h"
#include "ui/explain_page.h"
#include "ui/key_bindings.h"
#include "ui/match_command.h"
#include "ui/navigation.h"
#include "ui/open_file.h"
#include "ui/pattern_commands.h"
#include "ui/results_out.h"
#include "ui/source_highlight.h"
#include "ui/tooltips.h"
#include "ui/window_events.h"
#include "ui/window_keys.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

namespace vexlo {

MainWindow::MainWindow()
    : c_(buildRoster()), window_(c_.mainWindow), explain_(std::make_unique<ExplainPage>(c_)),
      match_(std::make_unique<MatchCommand>(c_)) {
    // Points the roster at the mirror owned by match_, so the pointer is valid only while match_
    // lives.
    c_.sourceMirror = &match_->sourceMirror();
    wireButtons();
    wireKeysAndMouse();
    // The callback reads match_ at each call, so match_ must outlive highlight_, as the destructor
    // arranges.
    highlight_ = std::make_unique<SourceHighlight>(
        c_, [this] { return match_->sourceUnchangedSinceRun(); });
    QWidget* window = window_.get();
    // The first action cancels the running match; the second refits window's outer size.
    new WindowEvents(
        window, [this] { match_->cancel(); }, [window] { fitOuterSize(window); });
    open_ = std::make_unique<OpenFileCommand>(c_);
    results_ = std::make_unique<ResultsOut>(c_, *match_);
}

// Resets in an explicit order instead of relying on member order: highlight_ first, since its
// callback reads match_; results_ next, as it was built on *match_; window_ last, so the controls
// named in c_ outlive every command that holds c_.
MainWindow::~MainWindow() {
    highlight_.reset();
    results_.reset();
    match_.reset();
    open_.reset();
    explain_.reset();
    window_.reset();
}

void MainWindow::show() {
    centreOnScreen(window_.get());
    // Focus is set once the window is shown, so the caret starts in patternBox.
    window_->show();
    c_.patternBox->setFocus(Qt::ActiveWindowFocusReason);
}

void MainWindow::wireButtons() {
    const Controls& c = c_;
    QWidget* context = window_.get();
    // With window as the context object, Qt drops each connection when the window is destroyed.
    const auto bind = [context](QPushButton* button, auto command) {
        QObject::connect(button, &QPushButton::clicked, context, command);
    };
    bind(c.matchButton, [this] { match_->runMatch(); });
    // The pattern commands also say on the status line what they did.
    const auto bindReported = [&bind, &c](QPushButton* button, std::function<void()> command) {
        // Wraps the command so that it also reports on the status line under button's caption.
        bind(button, reportingPatternCommand(c, button, std::move(command)));
    };
    // Capturing c by reference binds to c_ itself, so these lambdas stay valid after wireButtons
    // returns.
    bindReported(c.escapeButton, [&c] { ui::escapeMetachars(c); });
    bindReported(c.newlineButton, [&c] { ui::replaceLineBreaks(c); });
    bindReported(c.blankButton, [&c] { ui::replaceBlanks(c); });
    bindReported(c.quoteButton, [&c] { ui::replaceQuotes(c); });
    bindReported(c.collapseButton, [&c] { ui::collapseEscapes(c); });
    bindReported(c.dedupeButton, [&c] { ui::foldRepeats(c); });
    bindReported(c.tidyButton, [&c] { ui::generaliseChars(c); });
    bindReported(c.optimiseButton, [&c] { ui::smartOptimise(c); });
    // Not wrapped: findPrevious and findNext put their own result on the status line.
    bind(c.findPrevButton, [&c] { ui::findPrevious(c); });
    bind(c.findNextButton, [&c] { ui::findNext(c); });
    bind(c.genCodeButton,
         reportingCodeCommand(c, c.genCodeButton, [&c] { ui::generateCode(c); }));
    bind(c.copyCodeButton, reportingCodeCommand(c, c.copyCodeButton, [&c] { ui::copyCode(c); }));
    setToolTips(c);
}

void MainWindow::wireKeysAndMouse() {
    const Controls& c = c_;
    KeyActions keys;
    keys.runMatch = [this] { match_->runMatch(); };
    // The same wrapper as optimiseButton, so F6 reports exactly as a click does, under that
    // button's caption.
    keys.smartOptimise =
        reportingPatternCommand(c, c.optimiseButton, [&c] { ui::smartOptimise(c); });
    // sourceBox may be on a hidden page (after a run): its page comes to the front with it.
    keys.focusSource = [&c] {
        showPage(c.tabs, 0);
        setFocus(c.sourceBox);
    };
    keys.focusPattern = [&c] { setFocus(c.patternBox); };
    keys.jumpToRow = [&c] { ui::jumpToRow(c); };
    keys.showInSource = [this] { ui::showInSource(c_, match_->sourceUnchangedSinceRun()); };
    // Must read keys before the next line moves them into KeyBindings.
    setUpWindowKeys(c, keys.runMatch, keys.smartOptimise);
    // KeyBindings makes itself a child of patternBox, so Qt deletes it along with that box.
    new KeyBindings(c.patternBox, c.sourceBox, c.resultList, std::move(keys));

    // A double click does what Enter does in the list.
    QObject::connect(c.resultList, &QTableView::doubleClicked, window_.get(),
                     [this] { ui::showInSource(c_, match_->sourceUnchangedSinceRun()); });
    // A right click selects the row under the pointer first (the view does that on the
    // press), so the copied row is the one clicked.
    c.resultList->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(c.resultList, &QWidget::customContextMenuRequested, window_.get(),
                     [&c] { ui::copyResult(c); });
}

} // namespace vexlo
