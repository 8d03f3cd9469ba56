// Rows of the result table as text for elsewhere: one line per match, the number, the match and
// each group as fields (tab- or comma-separated), for the clipboard or a file written whole.
// Reads only a TableSnapshot, so every function here may run on any thread.
#pragma once

#include "match/match_table.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace vexlo {

/// How fields are separated: a tab, or a comma.
enum class FieldFormat { tsv, csv };

/// How a file's text is encoded: UTF-8 behind a byte-order mark, or code page 936 with "?"
/// for a character that has no form there.
enum class FileEncoding { utf8Bom, codePage936 };

/// Called after every block of rows with the rows done so far; false stops the work.
using ExportProgress = std::function<bool(int rowsDone)>;

/// field as it goes into a line: put in double quotes, with its quotes doubled, when it holds
/// a tab, a CR, an LF or a double quote (in csv a comma too); otherwise as it is.
QString quoteField(QStringView field, FieldFormat format);

/// The title line's fields: "序号", "匹配文本", then "子匹配文本1" to "子匹配文本<groups>".
QStringList columnTitles(int groups);

/// Number of group columns the snapshot's text has: its groups when it has rows, else 0 (an
/// empty table shows only its two fixed columns).
int exportedGroups(const TableSnapshot& table);

/// row (0-based) of table as one tab-separated line without a line break: its number, its
/// match, each group (empty for a group that took no part). Empty for no such row.
QString rowLine(const TableSnapshot& table, int row);

/// The title line and every row of table, each line ending in CR LF. Calls progress (may be
/// empty) every few thousand rows; nullopt when it returned false.
std::optional<QString> tableText(const TableSnapshot& table, FieldFormat format,
                                 const ExportProgress& progress = {});

/// What writing a file came to.
struct ExportResult {
    enum class Outcome { written, cancelled, failed };
    Outcome outcome = Outcome::failed;
    int rows = 0;           // rows written (written only)
    std::int64_t bytes = 0; // size of the file (written only)
    QString reason;         // the system's reason (failed only)
};

/// Writes the title line and every row of table to path, in format and encoding, through
/// QSaveFile: the file appears whole or not at all (an existing file is replaced only on
/// success). progress as for tableText; when it stops the work, nothing is written.
ExportResult writeTableFile(const TableSnapshot& table, const QString& path, FieldFormat format,
                            FileEncoding encoding, const ExportProgress& progress = {});

} // namespace vexlo
