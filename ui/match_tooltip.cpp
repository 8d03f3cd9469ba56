// The tooltip's text, read from the table's cells and group spans (a cell of a group that took
// no part is empty too, so the span tells it apart from a group that matched nothing).
#include "ui/match_tooltip.h"

#include "match/match_table.h"

namespace vexlo {
namespace {

// The cell's text, cut after the limit (never inside a surrogate pair or a CR LF).
QString shownText(const MatchTable& table, int row, int column) {
    QString text = table.data(table.index(row, column), Qt::DisplayRole).toString();
    if (text.size() > TOOLTIP_TEXT_LIMIT) {
        qsizetype cut = TOOLTIP_TEXT_LIMIT;
        if (text.at(cut - 1).isHighSurrogate() || text.at(cut - 1) == u'\r') {
            --cut;
        }
        text.truncate(cut);
        text += QString::fromUtf8("…");
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

QString matchTooltip(const MatchTable& table, int row) {
    if (row < 0 || row >= table.rowCount()) {
        return {};
    }
    const QString colon = QString::fromUtf8("：");
    QString tip = QString::fromUtf8("序号") + colon + QString::number(row + 1);
    tip += u'\n' + QString::fromUtf8("匹配文本") + colon + shownText(table, row, 1);
    for (int group = 1; group <= table.groupCount(); ++group) {
        tip += u'\n' + QString::fromUtf8("子匹配文本") + QString::number(group) + colon;
        tip += table.groupSpan(row, group) ? shownText(table, row, group + 1)
                                           : QString::fromUtf8("(未参与)");
    }
    return tip;
}

} // namespace vexlo
