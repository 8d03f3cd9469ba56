// The capturing group around patternBox's caret, read from the one parser of the pattern
// language; the highlighting draws that group stronger and marks its column header.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QPlainTextEdit;

namespace vexlo {

struct SyntaxTree;

/// Patterns longer than this (in characters) are not read for the caret's group: the reading
/// runs on the window thread after each pause in typing.
inline constexpr int PATTERN_GROUP_LIMIT = 64 * 1024;

/// The number of the innermost capturing group whose parentheses hold pos (a caret position:
/// after the opening parenthesis and up to the closing one); 0 when none does.
int capturingGroupAt(const SyntaxTree& tree, int pos);

/// Follows patternBox: reads the pattern again a moment after it changes (not at every key)
/// and reports the group around the caret whenever that may have changed.
class PatternCaretGroup {
  public:
    /// box must outlive this object; changed gets the group (0 for none), on every caret move.
    PatternCaretGroup(QPlainTextEdit* box, std::function<void(int group)> changed);
    ~PatternCaretGroup();
    PatternCaretGroup(const PatternCaretGroup&) = delete;
    PatternCaretGroup& operator=(const PatternCaretGroup&) = delete;

  private:
    void readPattern();
    void report();

    QPlainTextEdit* box_;
    std::function<void(int)> changed_;
    // Window thread only.
    QObject context_;                  // receiver of the connections: they end with this object
    QTimer pause_;                     // restarted by each edit; reads the pattern when it fires
    std::unique_ptr<SyntaxTree> tree_; // the pattern as last read; null while it is stale
};

} // namespace vexlo
