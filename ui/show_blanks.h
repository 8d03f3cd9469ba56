// "显示空白": spaces, tabs and line ends of patternBox and sourceBox drawn visibly, so the user
// sees what a pattern must match. Only the drawing changes; the texts stay as they are.
#pragma once

class QCheckBox;
class QPlainTextEdit;

namespace vexlo {

struct Controls;

/// Makes blanksCheck "显示空白" on mainWindow at 384, 8, 88, 24, unticked, and wires it:
/// ticked, patternBox and sourceBox show their blanks. Needs both boxes; returns the box.
QCheckBox* buildBlanksCheck(const Controls& c);

/// Shows (or stops showing) the spaces, tabs and line ends of box.
void setBlanksShown(QPlainTextEdit* box, bool shown);
/// True while box shows its blanks.
bool blanksShown(const QPlainTextEdit* box);

} // namespace vexlo
