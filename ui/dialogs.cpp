// The real message box, input box, clipboard, event pump and focus, and the seam around them.
#include "ui/dialogs.h"

#include "ui/qt_text.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace vexlo {
namespace {

// Only bits 0xF0 of flags choose the icon; the low four bits are left for hasCancel, so 0x31 gives
// Warning with OK and Cancel.
QMessageBox::Icon iconOf(int flags) {
    switch (flags & 0xF0) {
    case 0x10:
        return QMessageBox::Critical;
    case 0x20:
        return QMessageBox::Question;
    case 0x30:
        return QMessageBox::Warning;
    case 0x40:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Marks the boxes of showMessage, so that closeMessages finds them among the owner's children.
constexpr const char* SHOWN_MESSAGE_PROPERTY = "vexloShownMessage";

// Only visible direct children that carry the showMessage mark are closed; other message boxes of
// the owner stay open, and a null owner does nothing.
void realCloseMessages(QWidget* owner) {
    if (owner == nullptr) {
        return;
    }
    for (QMessageBox* box : owner->findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly)) {
        if (box->property(SHOWN_MESSAGE_PROPERTY).toBool() && box->isVisible()) {
            box->close();
        }
    }
}

// Low four bits 1 (OK and Cancel) give two buttons; every other value gives OK alone.
bool hasCancel(int flags) {
    return (flags & 0x0F) == 1;
}

// The box is modal: exec returns when it closes, and only a click on OK gives MB_RESULT_OK,
// anything else MB_RESULT_CANCEL.
int realMessageBox(const AnsiText& text, int flags, const AnsiText& caption, QWidget* owner) {
    QMessageBox box(iconOf(flags), toDisplayText(caption), toDisplayText(text),
                    QMessageBox::NoButton, owner);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    if (hasCancel(flags)) {
        // Esc and the close box press the escape button, so they count as Cancel.
        box.setEscapeButton(box.addButton(QMessageBox::Cancel));
    } else {
        // Without Cancel, Esc and the close box press OK, so they also return MB_RESULT_OK.
        box.setEscapeButton(ok);
    }
    box.exec();
    return box.clickedButton() == ok ? MB_RESULT_OK : MB_RESULT_CANCEL;
}

// Returns at once: the box is non-modal, always uses the default caption, and deletes itself when
// closed.
void realShowMessage(const AnsiText& text, int flags, QWidget* owner,
                     std::function<void()> closed) {
    auto* box = new QMessageBox(iconOf(flags), toDisplayText(defaultMessageCaption()),
                                toDisplayText(text), QMessageBox::Ok, owner);
    // The mark is what realCloseMessages looks for.
    box->setProperty(SHOWN_MESSAGE_PROPERTY, true);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    // The box is the connection's context, so the connection goes with the box; closed runs once
    // the box finishes, if it was given.
    QObject::connect(box, &QDialog::finished, box, [closed = std::move(closed)](int) {
        if (closed) {
            closed();
        }
    });
    box->show();
}

// out is written only when the user confirms; on cancel or close it keeps its value and false is
// returned.
bool realInputBox(const AnsiText& prompt, const AnsiText& title, const AnsiText& initial,
                  AnsiText& out, QWidget* owner) {
    QDialog dialog(owner);
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog.setWindowTitle(toDisplayText(title));
    auto* label = new QLabel(toDisplayText(prompt), &dialog);
    auto* field = new QLineEdit(toQString(initial), &dialog);
    field->setObjectName(QStringLiteral("inputField"));
    auto* accept = new QPushButton(QString::fromUtf8("确认输入(&O)"), &dialog);
    accept->setObjectName(QStringLiteral("acceptButton"));
    accept->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8("取消(&C)"), &dialog);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    QObject::connect(accept, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addLayout(buttons);
    // The initial text starts selected, so typing replaces it.
    field->selectAll();
    field->setFocus();

    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    out = toAnsi(field->text());
    return true;
}

// Success is judged by reading the clipboard back: false when there is no clipboard or it does not
// hold the text afterwards.
bool realSetClipboardText(const AnsiText& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    const QString wanted = toQString(text);
    clipboard->setText(wanted);
    return clipboard->text() == wanted;
}

bool realSetClipboardUnicodeText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    clipboard->setText(text);
    return clipboard->text() == text;
}

} // namespace

// Built once, on the first call, and shared by every later one.
const AnsiText& defaultMessageCaption() {
    static const AnsiText caption = ansiFromUtf8("信息：");
    return caption;
}

UiHooks realUiHooks() {
    UiHooks hooks;
    hooks.messageBox = realMessageBox;
    hooks.showMessage = realShowMessage;
    hooks.inputBox = realInputBox;
    hooks.setClipboardText = realSetClipboardText;
    hooks.setClipboardUnicodeText = realSetClipboardUnicodeText;
    hooks.processEvents = [] { QCoreApplication::processEvents(); };
    hooks.setFocus = [](QWidget* control) {
        if (control != nullptr) {
            control->setFocus(Qt::OtherFocusReason);
        }
    };
    hooks.closeMessages = realCloseMessages;
    return hooks;
}

// A function-local static: made from the real hooks on first use; ScopedUiHooks swaps its entries
// and every public function below calls through it.
UiHooks& uiHooks() {
    static UiHooks hooks = realUiHooks();
    return hooks;
}

// saved_ takes the current hooks, then every entry is assigned again, so nothing is left
// moved-from; nested scopes must end in reverse order, since each destructor restores what it
// saved.
ScopedUiHooks::ScopedUiHooks(UiHooks hooks) : saved_(std::move(uiHooks())) {
    // A hook the caller left empty keeps the real behaviour.
    const UiHooks real = realUiHooks();
    UiHooks& current = uiHooks();
    current.messageBox = hooks.messageBox ? hooks.messageBox : real.messageBox;
    current.showMessage = hooks.showMessage ? hooks.showMessage : real.showMessage;
    current.inputBox = hooks.inputBox ? hooks.inputBox : real.inputBox;
    current.setClipboardText =
        hooks.setClipboardText ? hooks.setClipboardText : real.setClipboardText;
    current.setClipboardUnicodeText = hooks.setClipboardUnicodeText
                                          ? hooks.setClipboardUnicodeText
                                          : real.setClipboardUnicodeText;
    current.processEvents = hooks.processEvents ? hooks.processEvents : real.processEvents;
    current.setFocus = hooks.setFocus ? hooks.setFocus : real.setFocus;
    current.closeMessages = hooks.closeMessages ? hooks.closeMessages : real.closeMessages;
}

// Puts back the hooks that were current when this object was made.
ScopedUiHooks::~ScopedUiHooks() {
    uiHooks() = std::move(saved_);
}

// The caption is always the default one; callers pass only text and flags.
int messageBox(const AnsiText& text, int flags, QWidget* owner) {
    return uiHooks().messageBox(text, flags, defaultMessageCaption(), owner);
}

void showMessage(const AnsiText& text, int flags, QWidget* owner, std::function<void()> closed) {
    uiHooks().showMessage(text, flags, owner, std::move(closed));
}

bool inputBox(const AnsiText& prompt, const AnsiText& title, const AnsiText& initial, AnsiText& out,
              QWidget* owner) {
    return uiHooks().inputBox(prompt, title, initial, out, owner);
}

bool setClipboardText(const AnsiText& text) {
    return uiHooks().setClipboardText(text);
}

bool setClipboardUnicodeText(const QString& text) {
    return uiHooks().setClipboardUnicodeText(text);
}

void processEvents() {
    uiHooks().processEvents();
}

void setFocus(QWidget* control) {
    uiHooks().setFocus(control);
}

void closeMessages(QWidget* owner) {
    uiHooks().closeMessages(owner);
}

} // namespace vexlo
