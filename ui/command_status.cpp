// The status reports of the pattern and code commands.
#include "ui/command_status.h"

#include "ui/control_ops.h"
#include "ui/controls.h"
#include "ui/qt_text.h"
#include "ui/status_line.h"
#include "ui/status_texts.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vexlo {
namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// What a pattern command did, by the button that runs it.
QString whatItDid(const Controls& c, const QPushButton* button) {
    // The letter is read from escapeCombo before the button is known because two messages fill it
    // in as %1: with "s" shown, collapseButton reports "连续的 \s 已合并".
    const QString letter = c.escapeCombo->currentText();
    if (button == c.newlineButton) {
        return u("换行已改为 \\s\\s");
    }
    if (button == c.blankButton) {
        return u("空格已改为 \\s");
    }
    if (button == c.quoteButton) {
        return u("双引号已改为替代记号");
    }
    if (button == c.escapeButton) {
        return u("元字符已加 \\，原正则已复制到剪切版");
    }
    if (button == c.collapseButton) {
        return u("连续的 \\%1 已合并").arg(letter);
    }
    if (button == c.dedupeButton) {
        return u("连续重复的文本已合并");
    }
    if (button == c.tidyButton) {
        return u("字母和数字已改为通用写法，原正则已复制到剪切版");
    }
    if (button == c.optimiseButton) {
        return u("换行和空格已改为 \\s，连续的 \\%1 已合并").arg(letter);
    }
    // Any other button gets this general message.
    return u("正则已改写");
}

} // namespace

std::function<void()> reportingPatternCommand(const Controls& c, const QPushButton* button,
                                              std::function<void()> command) {
    // The closure holds c by reference, so the Controls must outlive the returned function; the
    // command is moved in and runs on each call.
    return [&c, button, command = std::move(command)] {
        const int before = c.patternBox->document()->revision();
        const QString old = boxText(c.patternBox);
        command();
        // Both tests must hold: an unchanged revision skips the text comparison, and a revision
        // that moved while the text came out equal (the same text written again) still counts as
        // no change.
        const bool changed =
            c.patternBox->document()->revision() != before && boxText(c.patternBox) != old;
        setStatus(c, changed ? status::patternChanged(button->text(), whatItDid(c, button))
                             : status::patternUnchanged(button->text()));
    };
}

std::function<void()> reportingCodeCommand(const Controls& c, const QPushButton* button,
                                           std::function<void()> command) {
    return [&c, button, command = std::move(command)] {
        // The pattern is taken before the command runs because generating code can rewrite line
        // breaks or quotes in patternBox; the later comparison chooses between the two messages.
        const QString pattern = boxText(c.patternBox);
        command();
        // Copying is judged by whether codeBox holds anything, not by the pattern.
        if (button == c.copyCodeButton) {
            setStatus(c, c.codeBox->document()->isEmpty()
                             ? u("没有可复制的代码")
                             : status::patternChanged(button->text(), u("代码已复制到剪切版")));
            return;
        }
        setStatus(c, status::patternChanged(button->text(),
                                            boxText(c.patternBox) == pattern
                                                ? u("代码已生成")
                                                : u("代码已生成，正则中的换行或引号已改写")));
    };
}

} // namespace vexlo
