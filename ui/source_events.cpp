// The tooltip, F4 and resize events of sourceBox.
#include "ui/source_events.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QToolTip>

namespace vexlo {

SourceEvents::SourceEvents(QPlainTextEdit* box, SourceEventActions actions)
    : box_(box), viewport_(box->viewport()), actions_(std::move(actions)) {
    box->installEventFilter(this);
    box->viewport()->installEventFilter(this);
}

bool SourceEvents::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport_) {
        if (event->type() == QEvent::ToolTip && actions_.tooltipAt) {
            const auto* help = static_cast<QHelpEvent*>(event);
            const QString tip = actions_.tooltipAt(help->pos());
            if (tip.isEmpty()) {
                QToolTip::hideText();
                event->ignore();
            } else {
                QToolTip::showText(help->globalPos(),
                                   Qt::convertFromPlainText(tip, Qt::WhiteSpacePre),
                                   static_cast<QWidget*>(viewport_));
            }
            return true;
        }
        if (event->type() == QEvent::Resize && actions_.resized) {
            actions_.resized();
        }
    } else if (watched == box_ && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4 && actions_.showRowOfCaret) {
            actions_.showRowOfCaret();
        }
    }
    return false;
}

} // namespace vexlo
