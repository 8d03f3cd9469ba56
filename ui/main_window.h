// mainWindow: builds the roster and wires every button, key and mouse gesture to its command.
// The commands live in their own files; this class only connects them.
#pragma once

#include "ui/controls.h"

#include <memory>

class QWidget;

namespace vexlo {

class MatchCommand;
class SourceHighlight;
class OpenFileCommand;
class ResultsOut;
class ExplainPage;

class MainWindow {
  public:
    MainWindow();
    ~MainWindow(); // cancels a run in progress before the controls go
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    /// Centres the window on its screen, shows it and gives patternBox the focus.
    void show();

    /// The controls by roster name; valid for the life of this object.
    const Controls& controls() const { return c_; }
    /// The match run behind matchButton and F5 (for its finished handler and state).
    MatchCommand& matchCommand() { return *match_; }
    /// The matches drawn in sourceBox.
    SourceHighlight& sourceHighlight() { return *highlight_; }
    /// Opening a file into sourceBox (Ctrl+O and drops).
    OpenFileCommand& openFileCommand() { return *open_; }
    /// The page "正则解释" (its reparse and copy, for tests).
    ExplainPage& explainPage() { return *explain_; }

  private:
    void wireButtons();
    void wireKeysAndMouse();

    Controls c_;
    std::unique_ptr<QWidget> window_;     // owns every control of c_
    std::unique_ptr<SourceHighlight> highlight_; // matches drawn in sourceBox
    std::unique_ptr<ExplainPage> explain_; // the page "正则解释"
    std::unique_ptr<MatchCommand> match_; // declared last: goes first
    std::unique_ptr<OpenFileCommand> open_; // reset by the destructor before the window
    std::unique_ptr<ResultsOut> results_; // copy and export; reset first of all
};

} // namespace vexlo
