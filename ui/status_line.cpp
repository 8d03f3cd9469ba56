// The status line's one operation.
#include "ui/status_line.h"

#include "ui/controls.h"

#include <QLabel>

namespace vexlo {

void setStatus(const Controls& c, const QString& text) {
    if (c.statusLine != nullptr) {
        c.statusLine->setText(text);
    }
}

} // namespace vexlo
