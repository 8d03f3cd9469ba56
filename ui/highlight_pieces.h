// Where the highlighting paints in sourceBox's viewport: for each text line in an area, the
// pieces of the matches and groups on that line (found by binary search over the table), as
// rectangles with their colours, in painting order (a match, then its groups by number).
#pragma once

#include "text/ansi_text.h"

#include <QColor>
#include <QRectF>

#include <vector>

class QPlainTextEdit;
class QRect;

namespace vexlo {

class MatchTable;

/// One painted rectangle: characters [start, end) of one line of the box (a piece that takes
/// in the line break at the end of a paragraph reaches a little past its last character).
struct HighlightPiece {
    CharPos start = 0;
    CharPos end = 0;
    int row = 0;
    int group = 0; // 0: the match itself
    QRectF rect;   // viewport coordinates
    QColor colour;
};

/// What sets the colours: the current row's match is drawn stronger, and so is the
/// emphasised group (1-based; 0 for none) in every match.
struct PieceEmphasis {
    int currentRow = -1;
    int group = 0;
};

/// The pieces on the lines of box that meet area (viewport coordinates), for the rows of
/// table; at most maxRows rows a line. The box must show the text the table's positions
/// refer to. Costs the lines in area times a binary search, whatever the table holds.
std::vector<HighlightPiece> highlightPieces(const QPlainTextEdit* box, const MatchTable& table,
                                            const QRect& area, PieceEmphasis emphasis, int maxRows);

/// The end, in box positions, of the last line that meets area: rows starting there or later
/// paint nothing in area.
CharPos lastPositionIn(const QPlainTextEdit* box, const QRect& area);

} // namespace vexlo
