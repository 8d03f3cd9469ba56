// sourceBox's widget: a QPlainTextEdit whose paste (and drop) of plain text goes in as one
// undoable insertion of the text itself. Qt's own path first builds a document of the whole
// text and then copies it over piece by piece, several times slower for a text of megabytes.
#pragma once

#include <QPlainTextEdit>

namespace vexlo {

class SourceBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit SourceBox(QWidget* parent = nullptr);

protected:
    /// Inserts source's text in place of the selection as one undoable edit, the caret after
    /// it; nothing for data without text.
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace vexlo
