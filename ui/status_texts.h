// The sentences of the status line, in Chinese: one function per kind of report, so that the
// wording stays short and consistent and tests can name what they expect.
#pragma once

#include <QString>

namespace vexlo::status {

/// "正在匹配：已找到 1,234 个，进度 56%"; percent below 0 leaves the progress out.
QString runProgress(long long rows, int percent);
/// "找到 12,345 个匹配，2 个分组，用时 1.25 秒".
QString runListed(long long rows, int groups, long long milliseconds);
/// "没有匹配，用时 3 毫秒".
QString runNoMatch(long long milliseconds);
/// "超出回溯限制：已列出 1,234 个匹配，在第 5,678 个字符处停止（文本的 40%）";
/// stopChar counts from 1.
QString runaway(long long rows, long long stopChar, int percent);
/// Said after a run's report when sourceBox was edited since the run read it.
QString staleResults();
/// A pattern command that changed the pattern: "<caption>：<what it did>".
QString patternChanged(const QString& caption, const QString& whatItDid);
/// A pattern command that left it as it was: "<caption>：正则没有变化".
QString patternUnchanged(const QString& caption);
/// "往后找：没有找到“x”" and its fellows.
QString findMissed(const QString& caption, const QString& wanted);
QString findEmpty(const QString& caption);
QString findFound(const QString& caption, long long charNumber);

/// A count with thousands separators: 1234567 -> "1,234,567".
QString groupedNumber(long long n);
/// "850 毫秒" below a second, "1.25 秒" from there.
QString duration(long long milliseconds);

} // namespace vexlo::status
