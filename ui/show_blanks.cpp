// The blanks are shown through the documents' default text option, which the boxes' layout
// draws with: a dot for a space, an arrow for a tab, a pilcrow at each line end.
#include "ui/show_blanks.h"

#include "ui/controls.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

namespace vexlo {
namespace {

constexpr QTextOption::Flags BLANK_FLAGS =
    QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;

} // namespace

void setBlanksShown(QPlainTextEdit* box, bool shown) {
    QTextDocument* document = box->document();
    QTextOption option = document->defaultTextOption(); // keeps the boxes' wrapping
    option.setFlags(shown ? option.flags() | BLANK_FLAGS : option.flags() & ~BLANK_FLAGS);
    if (option.flags() != document->defaultTextOption().flags()) {
        document->setDefaultTextOption(option);
    }
}

bool blanksShown(const QPlainTextEdit* box) {
    return (box->document()->defaultTextOption().flags() & BLANK_FLAGS) == BLANK_FLAGS;
}

QCheckBox* buildBlanksCheck(const Controls& c) {
    auto* check = new QCheckBox(QString::fromUtf8("显示空白"), c.mainWindow);
    check->setObjectName(QStringLiteral("blanksCheck"));
    check->setGeometry(384, 8, 88, 24);
    check->setChecked(false);
    QPlainTextEdit* pattern = c.patternBox;
    QPlainTextEdit* source = c.sourceBox;
    QObject::connect(check, &QCheckBox::toggled, check, [pattern, source](bool on) {
        setBlanksShown(pattern, on);
        setBlanksShown(source, on);
    });
    return check;
}

} // namespace vexlo
