// Walks the visible blocks of the box from its first visible one, as its own paint does, and
// measures each piece with the line's layout (no text cursors, no extra selections: painting
// backgrounds under the text leaves the text drawn once, in its own colour).
#include "ui/highlight_pieces.h"

#include "ui/highlight_colours.h"
#include "ui/visible_matches.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <functional>

namespace vexlo {
namespace {

QColor pieceColour(const HighlightSpan& span, PieceEmphasis emphasis) {
    if (span.group == 0) {
        return matchColour(span.row, span.row == emphasis.currentRow);
    }
    return groupColour(span.group, span.group == emphasis.group);
}

// Calls visit(line, blockPosition, lineRect) for each laid-out line of box that meets area,
// top to bottom; lineRect in viewport coordinates.
void forEachLine(const QPlainTextEdit* box, const QRect& area,
                 const std::function<void(const QTextLine&, const QTextBlock&, QRectF)>& visit) {
    // The box's own geometry calls are protected: the block at the area's top comes from a
    // hit test, its place from the caret rectangle of its start, the blocks below it from the
    // document layout's heights.
    QTextBlock block = box->cursorForPosition(area.topLeft()).block();
    const QTextDocument* document = box->document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    if (!block.isValid() || layout == nullptr) {
        return;
    }
    QTextCursor first(block);
    const QTextLayout* firstLayout = block.layout();
    if (firstLayout == nullptr || firstLayout->lineCount() == 0) {
        return;
    }
    const QRectF caret = box->cursorRect(first);
    const QTextLine firstLine = firstLayout->lineForTextPosition(0);
    qreal top = caret.top() - firstLine.y() - firstLayout->position().y();
    const qreal left = caret.left() - firstLine.cursorToX(0) - firstLayout->position().x();
    for (; block.isValid(); block = block.next()) {
        const QRectF bounds = layout->blockBoundingRect(block);
        if (top > area.bottom() + 1) {
            break;
        }
        if (block.isVisible() && top + bounds.height() >= area.top()) {
            const QTextLayout* lines = block.layout();
            const QPointF origin(left + lines->position().x(), top + lines->position().y());
            for (int i = 0; i < lines->lineCount(); ++i) {
                const QTextLine line = lines->lineAt(i);
                const QRectF rect = line.rect().translated(origin);
                if (rect.bottom() < area.top()) {
                    continue;
                }
                if (rect.top() > area.bottom() + 1) {
                    break;
                }
                visit(line, block, rect);
            }
        }
        top += bounds.height();
    }
}

} // namespace

std::vector<HighlightPiece> highlightPieces(const QPlainTextEdit* box, const MatchTable& table,
                                            const QRect& area, PieceEmphasis emphasis,
                                            int maxRows) {
    std::vector<HighlightPiece> pieces;
    // The line break of a paragraph has no glyph: a piece over it gets a blank's width.
    const qreal breakWidth = QFontMetricsF(box->font()).horizontalAdvance(QLatin1Char(' '));
    forEachLine(box, area, [&](const QTextLine& line, const QTextBlock& block, QRectF rect) {
        const CharPos blockStart = block.position();
        const CharPos lineStart = blockStart + line.textStart();
        const CharPos lineEnd = lineStart + line.textLength();
        // The last line of a paragraph owns its line break (the last paragraph has none).
        const bool lastLine = line.textStart() + line.textLength() >= block.length() - 1;
        const bool hasBreak = lastLine && block.next().isValid();
        const CharPos stretchEnd = hasBreak ? lineEnd + 1 : lineEnd;
        const qreal x0 = rect.left() - line.x();
        for (const HighlightSpan& span : visibleSpans(table, lineStart, stretchEnd, maxRows)) {
            const qreal from = x0 + line.cursorToX(span.start - blockStart);
            qreal to = x0 + line.cursorToX(std::min(span.end, lineEnd) - blockStart);
            if (span.end > lineEnd) {
                to += breakWidth;
            }
            pieces.push_back({span.start, span.end, span.row, span.group,
                              QRectF(from, rect.top(), to - from, rect.height()),
                              pieceColour(span, emphasis)});
        }
    });
    return pieces;
}

CharPos lastPositionIn(const QPlainTextEdit* box, const QRect& area) {
    CharPos last = 0;
    forEachLine(box, area, [&](const QTextLine& line, const QTextBlock& block, QRectF) {
        last = block.position() + line.textStart() + line.textLength() + 1;
    });
    return last;
}

} // namespace vexlo
