// The status line at the foot of the window: one short Chinese sentence saying what the last
// action did. Commands write it through setStatus; it is never updated per row.
#pragma once

class QString;

namespace vexlo {

struct Controls;

/// Shows text on statusLine, replacing what it said.
void setStatus(const Controls& c, const QString& text);

} // namespace vexlo
