// The status line's sentences.
#include "ui/status_texts.h"

namespace vexlo::status {
namespace {

// Every sentence goes through here: the literals are UTF-8 in the source and fromUtf8 reads them
// as such.
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

QString groupedNumber(long long n) {
    // The sign is set aside so separators fall between digits only; it is put back in front at the
    // end.
    QString digits = QString::number(n < 0 ? -n : n);
    // Commas go in from the right every three digits and never at index 0: for 1234567, i is 4
    // then 1, giving "1,234,567"; for 123 the loop does not run.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) {
        digits.insert(i, QLatin1Char(','));
    }
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

QString duration(long long milliseconds) {
    if (milliseconds < 1000) {
        return u("%1 毫秒").arg(milliseconds);
    }
    // From a second on, the time is shown in seconds with two decimals: 1250 gives "1.25 秒".
    return u("%1 秒").arg(double(milliseconds) / 1000.0, 0, 'f', 2);
}

QString runProgress(long long rows, int percent) {
    const QString found = u("正在匹配：已找到 %1 个").arg(groupedNumber(rows));
    return percent < 0 ? found : found + u("，进度 %1%").arg(percent);
}

QString runListed(long long rows, int groups, long long milliseconds) {
    return u("找到 %1 个匹配，%2 个分组，用时 %3")
        .arg(groupedNumber(rows), groupedNumber(groups), duration(milliseconds));
}

QString runNoMatch(long long milliseconds) {
    return u("没有匹配，用时 %1").arg(duration(milliseconds));
}

QString runaway(long long rows, long long stopChar, int percent) {
    // The two-string arg fills %1 and %2 in one pass; percent, an int, fills the remaining %3
    // through a second call.
    return u("超出回溯限制：已列出 %1 个匹配，在第 %2 个字符处停止（文本的 %3%）")
        .arg(groupedNumber(rows), groupedNumber(stopChar))
        .arg(percent);
}

QString staleResults() {
    return u("原文本已修改，匹配结果属于修改前的文本");
}

QString patternChanged(const QString& caption, const QString& whatItDid) {
    return caption + u("：") + whatItDid;
}

QString patternUnchanged(const QString& caption) {
    return caption + u("：正则没有变化");
}

QString findMissed(const QString& caption, const QString& wanted) {
    return caption + u("：没有找到“%1”").arg(wanted);
}

QString findEmpty(const QString& caption) {
    return caption + u("：查找的文本为空");
}

QString findFound(const QString& caption, long long charNumber) {
    return caption + u("：找到，在第 %1 个字符").arg(groupedNumber(charNumber));
}

} // namespace vexlo::status
