// findPrevious and findNext: the find box's text searched in sourceBox.
#include "text/primitives.h"
#include "ui/control_ops.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/navigation.h"
#include "ui/qt_text.h"
#include "ui/status_line.h"
#include "ui/status_texts.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <limits>

namespace vexlo::ui {
namespace {

// Says on the status line what a find gave: the place found (counting from 1), that the text
// was not found, or that there was nothing to find.
void reportFind(const Controls& c, const QPushButton* button, const AnsiText& wanted,
                CharPos found) {
    const QString caption = button->text();
    if (wanted.empty()) {
        setStatus(c, status::findEmpty(caption));
    } else if (found < 0) {
        setStatus(c, status::findMissed(caption, toDisplayText(wanted)));
    } else {
        setStatus(c, status::findFound(caption, found + 1));
    }
}

} // namespace

void findPrevious(const Controls& c) {
    showPage(c.tabs, 0);
    const AnsiText before = textBefore(c.sourceBox, selectionStart(c.sourceBox));
    const AnsiText source = readText(c.sourceBox);
    const AnsiText wanted = readText(c.searchBox);
    // Region 1..length(before): an occurrence must end at or before the selection start.
    const BytePos p = findTextReverse(source, wanted, textLength(before) + 1);
    CharPos found = -1;
    if (p != -1) {
        found = charCountOfBytes(textLeft(source, p - 1));
        setSelection(c.sourceBox, found, charCountOfBytes(wanted));
    }
    // The found occurrence shows only in the focused box.
    setFocus(c.sourceBox);
    reportFind(c, c.findPrevButton, wanted, found);
}

void findNext(const Controls& c) {
    showPage(c.tabs, 0);
    const CharPos start = selectionStart(c.sourceBox);
    const CharPos from = selectedCharCount(c.sourceBox) > 0 ? start + 1 : start;
    const AnsiText wanted = readText(c.searchBox);
    const CharPos found = findInBox(c.sourceBox, from, wanted);
    if (found != -1) {
        // The find text's length in editor characters: the caret at the end of searchBox.
        setSelection(c.searchBox, std::numeric_limits<CharPos>::max(), 0);
        setSelection(c.sourceBox, found, selectionStart(c.searchBox));
    }
    setFocus(c.sourceBox);
    reportFind(c, c.findNextButton, wanted, found);
}

} // namespace vexlo::ui
