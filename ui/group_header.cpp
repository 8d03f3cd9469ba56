// The style draws the section as usual; the strip and the frame go over it.
#include "ui/group_header.h"

#include "ui/highlight_colours.h"

#include <QPainter>

namespace vexlo {

GroupHeader::GroupHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void GroupHeader::setColoured(bool coloured) {
    if (coloured != coloured_) {
        coloured_ = coloured;
        viewport()->update();
    }
}

void GroupHeader::setMarkedGroup(int group) {
    if (group != markedGroup_) {
        markedGroup_ = group;
        viewport()->update();
    }
}

void GroupHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    const int group = logicalIndex - 1;
    if (!coloured_ || group < 1 || !rect.isValid()) {
        return;
    }
    const bool marked = group == markedGroup_;
    const QColor colour = groupColour(group, marked);
    painter->save();
    // The style leaves the painter clipped (to nothing, here): draw inside the section.
    painter->setClipRect(rect);
    painter->fillRect(
        QRect(rect.left(), rect.bottom() - STRIP_HEIGHT + 1, rect.width(), STRIP_HEIGHT), colour);
    if (marked) {
        painter->setPen(QPen(colour, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

} // namespace vexlo
