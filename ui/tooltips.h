// The tooltips of the window's buttons: what each does and its key, in Chinese.
#pragma once

namespace vexlo {

struct Controls;

/// Gives every button of the roster its tooltip.
void setToolTips(const Controls& c);

} // namespace vexlo
