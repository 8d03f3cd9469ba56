// The paste path of sourceBox.
#include "ui/source_box.h"

#include <QMimeData>
#include <QTextCursor>

namespace vexlo {

SourceBox::SourceBox(QWidget* parent) : QPlainTextEdit(parent) {}

void SourceBox::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly() || source == nullptr || !source->hasText()) {
        return;
    }
    const QString text = source->text();
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.insertText(text); // replaces the selection; reads CR LF, LF and CR as line breaks
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace vexlo
