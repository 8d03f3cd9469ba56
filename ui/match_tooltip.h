// The tooltip over a highlighted match in sourceBox: its number, its text and each group's.
#pragma once

#include <QString>

namespace vexlo {

class MatchTable;

/// Characters of a match or group text the tooltip shows before cutting it with "…".
inline constexpr int TOOLTIP_TEXT_LIMIT = 200;

/// Plain text, one line each (the column titles of resultList as labels): "序号：" and the
/// row's number, "匹配文本：" and the match text, then for each group j "子匹配文本j：" and its
/// text, or "(未参与)" for a group that took no part. A text longer than TOOLTIP_TEXT_LIMIT
/// characters is cut there and ends in "…"; a line break inside a text stays a line break.
/// Empty for a row the table does not have.
QString matchTooltip(const MatchTable& table, int row);

} // namespace vexlo
