// Whether an editor box's caret is on its first or last visual line (a wrapped line counts as
// several), the lines from which Up and Down leave the box.
#pragma once

class QPlainTextEdit;

namespace vexlo {

/// True when the caret is on the first visual line of box (always for an empty box).
bool caretOnFirstVisualLine(const QPlainTextEdit* box);
/// True when the caret is on the last visual line of box (always for an empty box).
bool caretOnLastVisualLine(const QPlainTextEdit* box);

} // namespace vexlo
