// What the pattern and code commands say on the status line: what they did to patternBox in a
// few words, or that it did not change.
#pragma once

#include <functional>

class QPushButton;

namespace vexlo {

struct Controls;

/// A command that rewrites patternBox, wrapped so that the status line says what it did: the
/// command runs, then "<button's caption>：<what it did>" when the pattern changed, or
/// "<caption>：正则没有变化" when it did not (nothing to rewrite, or the user cancelled).
std::function<void()> reportingPatternCommand(const Controls& c, const QPushButton* button,
                                              std::function<void()> command);

/// generateCode and copyCode, wrapped the same way.
std::function<void()> reportingCodeCommand(const Controls& c, const QPushButton* button,
                                           std::function<void()> command);

} // namespace vexlo
