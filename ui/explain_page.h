// The page "正则解释": the pattern of patternBox as a tree of what the engine will read,
// reparsed a pause after the last edit (parsing only, never a match run). A click on a node
// selects its text in patternBox; the caret in patternBox selects the innermost node under it;
// "复制解释" copies the tree as indented text. Window thread only.
#pragma once

#include "match/engine_pattern_map.h"

#include <memory>

class QModelIndex;
class QTimer;

namespace vexlo {

struct Controls;
class ExplainModel;
struct Explanation;

/// Builds the fourth page of tabs, "正则解释", with its tree view (explainTree) and its copy
/// button (copyExplainButton), laid out on the page itself; the first three pages keep their
/// indices. Called while the roster is built.
void buildExplainPage(Controls& c);

class ExplainPage {
  public:
    /// Milliseconds after the last edit of patternBox before the page reparses.
    static constexpr int PAUSE_MS = 100;

    /// Gives c.explainTree its model and wires the page to patternBox, quoteCheck and tabs.
    explicit ExplainPage(const Controls& c);
    ExplainPage(const ExplainPage&) = delete;
    ExplainPage& operator=(const ExplainPage&) = delete;

    /// Parses patternBox and shows the tree, then selects the node under the caret: at once
    /// for a pattern of up to 100,000 units, else on a pool thread (the tree is replaced
    /// when it is done, unless the box changed meanwhile).
    void refresh();
    /// Whether patternBox changed since the tree shown was parsed.
    bool stale() const { return stale_; }
    /// Puts the explanation as indented text on the clipboard (through the dialog seam).
    void copyExplanation();
    /// Selects the text of the node (or the error) of index in patternBox and gives the box
    /// the focus, so that the selection shows (the box hides it without the focus).
    void selectInPattern(const QModelIndex& index);
    /// Selects the innermost node under patternBox's caret or selection, without the focus.
    void followCaret();

    ExplainModel* model() const { return model_; }

  private:
    struct Parsed {
        EnginePatternMap map;
        std::shared_ptr<const Explanation> explanation;
    };
    void show(Parsed parsed);
    bool pageShown() const;
    void patternChanged();

    const Controls& c_;
    ExplainModel* model_;  // owned by explainTree
    QTimer* pause_;        // owned by explainTree
    EnginePatternMap map_; // of the pattern the tree shows
    bool stale_ = true;
    int revision_ = 0;       // counts the edits of patternBox and quoteCheck
    bool selecting_ = false; // set while the page itself moves patternBox's selection
};

} // namespace vexlo
