// showInSource, copyResult and jumpToRow over resultList and sourceBox.
#include "ui/navigation.h"

#include "match/match_table.h"
#include "text/editor_search.h"
#include "text/occurrences.h"
#include "text/primitives.h"
#include "ui/box_mirror.h"
#include "ui/control_ops.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/qt_text.h"
#include "ui/result_list.h"

#include <QPlainTextEdit>

#include <vector>

namespace vexlo {

// Hits are gathered by searching again from one past each hit, so overlaps count. For example,
// "aa" in "aaa" hits at q1 and q2 (k = 2). n = 3 gives 3 % 3 = 0, so -1; n = 4 gives 4 % 3 = 1, so
// q1.
BytePos nthOccurrence(std::string_view source, std::string_view match, int n) {
    if (n < 1) {
        return 0;
    }
    std::vector<BytePos> found;
    for (BytePos p = findTextFrom(source, match, 1); p != -1;
         p = findTextFrom(source, match, p + 1)) {
        found.push_back(p);
        // This returns as soon as the n-th hit is found, so the vector only fills completely when
        // n exceeds the number of hits.
        if (int(found.size()) == n) {
            return p;
        }
    }
    // The walk yields q1 .. qk, then -1, then starts again: a cycle of k + 1 steps.
    const auto place = std::size_t(n % (found.size() + 1));
    return place == 0 ? -1 : found[place - 1];
}

} // namespace vexlo

namespace vexlo::ui {

void showInSource(const Controls& c, bool sourceUnchanged) {
    const int row = currentRow(c.resultList);
    // The page and focus change even when nothing ends up selected.
    showPage(c.tabs, 0);
    setFocus(c.sourceBox);
    if (row < 0) {
        setSelection(c.sourceBox, 0, 0);
        return;
    }
    if (sourceUnchanged) {
        // With no stored span, it falls through to finding the match again by its number.
        if (const std::optional<SourceSpan> span = c.table->sourceSpan(row)) {
            setSelection(c.sourceBox, span->start, span->length);
            return;
        }
    }
    // Column 1 holds the match text; column 0 holds the row's number, which is used as n.
    const AnsiText match = c.table->cellText(row, 1);
    if (c.sourceMirror) {
        // The walk over the mirror's text, without reading the box.
        const CharPos at = nthOccurrenceInEditorText(unitsOf(c.sourceMirror->text()), match,
                                                     toInt(c.table->cellText(row, 0)));
        // A miss leaves the current selection as it is.
        if (at != -1) {
            setSelection(c.sourceBox, at, charCountOfBytes(match));
        }
        return;
    }
    const AnsiText source = readText(c.sourceBox);
    const BytePos p = nthOccurrence(source, match, toInt(c.table->cellText(row, 0)));
    if (p == -1) {
        return;
    }
    // nthOccurrence gives a byte position. The characters in the p - 1 bytes before it become the
    // selection start; for example, p = 5 counts the characters of the first 4 bytes.
    setSelection(c.sourceBox, charCountOfBytes(textLeft(source, p - 1)), charCountOfBytes(match));
}

void copyResult(const Controls& c) {
    const AnsiText match = c.table->cellText(currentRow(c.resultList), 1);
    setClipboardText(match);
    messageBox(concatText(match, "\r\n", ansiFromUtf8("已复制到剪切版")), MB_ICONINFORMATION_OK,
               c.mainWindow);
}

void jumpToRow(const Controls& c) {
    const AnsiText question = ansiFromUtf8("跳转第几个");
    AnsiText answer;
    // "1" is offered as the default answer; Cancel returns before anything changes.
    if (!inputBox(question, question, "1", answer, c.mainWindow)) {
        return;
    }
    const long long number = toInt(answer);
    // For example, the answer 3 selects row index 2; any number below 1 becomes -1.
    const int row = number < 1 ? -1 : int(number - 1);
    selectRow(c.resultList, row);
    ensureVisible(c.resultList, row);
}

} // namespace vexlo::ui
