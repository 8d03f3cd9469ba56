// The paint, tooltip and F4 events of sourceBox.
#include "ui/source_events.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPaintEvent>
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
        // Filters run before the widget's own handler: here the box has filled its background
        // and has yet to draw its text.
        if (event->type() == QEvent::Paint && actions_.paintUnder) {
            actions_.paintUnder(*static_cast<QPaintEvent*>(event));
        }
    } else if (watched == box_ && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4 && actions_.showRowOfCaret) {
            actions_.showRowOfCaret();
        }
    }
    return false;
}

} // namespace vexlo
