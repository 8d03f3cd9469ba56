// The tooltip texts.
#include "ui/tooltips.h"

#include "ui/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace vexlo {
namespace {

// A null control is skipped, so a roster lacking one of these controls still gets all the other
// tooltips.
void tip(QWidget* control, const char* utf8) {
    if (control != nullptr) {
        control->setToolTip(QString::fromUtf8(utf8));
    }
}

} // namespace

void setToolTips(const Controls& c) {
    // The doubled backslashes below are C++ escapes: each tooltip shows a single \, as in \s or
    // \d. Only the match and optimise texts name a key (F5, F6).
    tip(c.matchButton, "用正则匹配原文本，结果列在“匹配结果”页（F5，窗口内任何位置都可按）");
    tip(c.escapeButton, "确认后，先把原正则复制到剪切版，再在每个正则元字符和 \\ 前加 \\");
    tip(c.newlineButton, "把正则中的每个换行改为 \\s\\s");
    tip(c.blankButton, "把正则中的每个空格改为 \\s");
    tip(c.quoteButton, "把正则中的双引号改为替代记号，匹配时按“替换引号”还原");
    tip(c.collapseButton, "把连续的 \\s（或右边框中的字母）合并为 \\s{n}，再按一次改为 \\s*");
    tip(c.escapeCombo, "“处理多余的\\”和“智能优化”合并的转义字母");
    tip(c.dedupeButton, "输入一段文本，把正则中它的连续重复合并为 {n}（6 次以上为 *）");
    tip(c.tidyButton,
        "确认后，先把原正则复制到剪切版，再把字母改为 [a-z]/[A-Z]、数字改为 \\d 并合并");
    // The adjacent literals join into one text before fromUtf8 reads it.
    tip(c.optimiseButton, "依次：换行改为 \\s\\s，空格改为 \\s，再合并连续的 "
                          "\\s（或右边框中的字母）（F6，窗口内任何位置都可按）");
    tip(c.findPrevButton, "在原文本中从选中处往前找左边框中的文本");
    tip(c.findNextButton, "在原文本中从光标处往后找左边框中的文本");
    tip(c.genCodeButton, "用当前正则和原文本生成E代码，显示在“生成的e代码”页");
    tip(c.copyCodeButton, "把生成的E代码复制到剪切版");
    tip(c.highlightCheck, "在原文本中用底色标出每个匹配和子匹配");
    tip(c.blanksCheck, "在正则和原文本中显示空格、制表符和换行");
    tip(c.copyExplainButton, "把正则解释按层级缩进复制到剪切版");
}

} // namespace vexlo
