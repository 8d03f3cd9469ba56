// The caret's visual line within its paragraph, from the paragraph's layout.
#include "ui/edge_lines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextLine>

namespace vexlo {
namespace {

// The caret's line within its paragraph and the paragraph's line count; {0, 1} when the
// paragraph has not been laid out (it then shows as one line).
std::pair<int, int> caretLine(const QPlainTextEdit* box) {
    const QTextCursor cursor = box->textCursor();
    const QTextBlock block = cursor.block();
    const QTextLayout* layout = block.layout();
    if (layout == nullptr || layout->lineCount() == 0) {
        return {0, 1};
    }
    const QTextLine line = layout->lineForTextPosition(cursor.positionInBlock());
    return {line.isValid() ? line.lineNumber() : 0, layout->lineCount()};
}

} // namespace

bool caretOnFirstVisualLine(const QPlainTextEdit* box) {
    const QTextCursor cursor = box->textCursor();
    return cursor.block() == box->document()->firstBlock() && caretLine(box).first == 0;
}

bool caretOnLastVisualLine(const QPlainTextEdit* box) {
    const QTextCursor cursor = box->textCursor();
    const auto [line, lines] = caretLine(box);
    return cursor.block() == box->document()->lastBlock() && line == lines - 1;
}

} // namespace vexlo
