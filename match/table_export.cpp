// Table text from a snapshot's offsets: lines are built in UTF-16 a block at a time, and each
// block is handed on (appended, or encoded and written) before the next one is built, so a
// file of millions of rows never sits in memory twice.
#include "match/table_export.h"

#include "match/utf16_units.h"
#include "text/codepage.h"

#include <QSaveFile>
#include <QStringList>

#include <charconv>

namespace vexlo {

namespace {

// A block is handed on once it holds this many units or this many rows, whichever comes
// first: a few milliseconds of work, so a cancel is seen at once and progress moves smoothly.
constexpr std::size_t BLOCK_UNITS = 256 * 1024;
constexpr int BLOCK_ROWS = 16 * 1024;

constexpr std::u16string_view LINE_END = u"\r\n";
// The units that put a field in quotes, as bits by their value (all below 64).
constexpr std::uint64_t TSV_SPECIAL =
    (1ull << '\t') | (1ull << '\r') | (1ull << '\n') | (1ull << '"');
constexpr std::uint64_t CSV_SPECIAL = TSV_SPECIAL | (1ull << ',');
constexpr char UTF8_BOM[] = "\xEF\xBB\xBF";

QStringView viewOf(std::u16string_view units) {
    return QStringView(units.data(), qsizetype(units.size()));
}

char16_t separatorOf(FieldFormat format) {
    return format == FieldFormat::csv ? u',' : u'\t';
}

bool needsQuotes(std::u16string_view field, std::uint64_t special) {
    for (const char16_t unit : field) {
        if (unit < 64 && ((special >> unit) & 1u) != 0)
            return true;
    }
    return false;
}

void appendField(std::u16string& out, std::u16string_view field, FieldFormat format) {
    if (!needsQuotes(field, format == FieldFormat::csv ? CSV_SPECIAL : TSV_SPECIAL)) {
        out.append(field);
        return;
    }
    out.push_back(u'"');
    while (true) {
        const std::size_t quote = field.find(u'"');
        out.append(field.substr(0, quote));
        if (quote == std::u16string_view::npos)
            break;
        out.append(u"\"\"");
        field.remove_prefix(quote + 1);
    }
    out.push_back(u'"');
}

void appendNumber(std::u16string& out, int number) {
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, end); // ASCII digits widen unit for unit
}

void appendTitleLine(std::u16string& out, int groups, FieldFormat format) {
    const QStringList titles = columnTitles(groups);
    for (qsizetype i = 0; i < titles.size(); ++i) {
        if (i > 0)
            out.push_back(separatorOf(format));
        appendField(out, unitsOf(titles[i]), format);
    }
    out.append(LINE_END);
}

/// Row's match and groups as fields; groups is at most the table's. The offsets are read here
/// rather than through cellUnits, once a row: this is the loop of millions.
void appendRow(std::u16string& out, const TableSnapshot& table, int row, int groups,
               FieldFormat format) {
    const char16_t separator = separatorOf(format);
    appendNumber(out, row + 1);
    const std::u16string_view subject =
        table.subject ? std::u16string_view(*table.subject) : std::u16string_view();
    const std::int32_t* offsets = table.rowOffsets(row);
    for (int group = 0; group <= groups; ++group) {
        out.push_back(separator);
        const std::int32_t start = offsets[2 * group];
        const std::int32_t end = offsets[2 * group + 1];
        if (start >= 0 && end >= start && std::size_t(end) <= subject.size())
            appendField(out, subject.substr(std::size_t(start), std::size_t(end - start)), format);
    }
}

/// Builds the title line and every row, handing each block to flush (which may take its
/// units; the block is cleared after). False when progress or flush stopped the work.
bool buildBlocks(const TableSnapshot& table, FieldFormat format, const ExportProgress& progress,
                 const std::function<bool(std::u16string& block)>& flush) {
    const int groups = exportedGroups(table);
    std::u16string block;
    block.reserve(BLOCK_UNITS + 1024);
    appendTitleLine(block, groups, format);
    int inBlock = 0;
    for (int row = 0; row < table.rows; ++row) {
        appendRow(block, table, row, groups, format);
        block.append(LINE_END);
        ++inBlock;
        const bool last = row + 1 == table.rows;
        if (last || inBlock == BLOCK_ROWS || block.size() >= BLOCK_UNITS) {
            if (!flush(block))
                return false;
            block.clear();
            inBlock = 0;
            if (progress && !progress(row + 1))
                return false;
        }
    }
    return table.rows > 0 || flush(block);
}

ExportResult failure(const QString& reason) {
    ExportResult result;
    result.outcome = ExportResult::Outcome::failed;
    result.reason = reason;
    return result;
}

} // namespace

QString quoteField(QStringView field, FieldFormat format) {
    std::u16string out;
    appendField(out, unitsOf(field), format);
    return viewOf(out).toString();
}

QStringList columnTitles(int groups) {
    QStringList titles{QStringLiteral("序号"), QStringLiteral("匹配文本")};
    for (int group = 1; group <= groups; ++group)
        titles << QStringLiteral("子匹配文本") + QString::number(group);
    return titles;
}

int exportedGroups(const TableSnapshot& table) {
    return table.rows > 0 ? std::max(table.groups, 0) : 0;
}

QString rowLine(const TableSnapshot& table, int row) {
    if (row < 0 || row >= table.rows)
        return {};
    std::u16string line;
    appendRow(line, table, row, exportedGroups(table), FieldFormat::tsv);
    return viewOf(line).toString();
}

std::optional<QString> tableText(const TableSnapshot& table, FieldFormat format,
                                 const ExportProgress& progress) {
    QString text;
    const bool whole = buildBlocks(table, format, progress, [&text](std::u16string& block) {
        text.append(viewOf(block));
        return true;
    });
    if (!whole)
        return std::nullopt;
    return text;
}

ExportResult writeTableFile(const TableSnapshot& table, const QString& path, FieldFormat format,
                            FileEncoding encoding, const ExportProgress& progress) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(file.errorString());
    // Each write is checked: QSaveFile would refuse the commit after a failed one anyway, but
    // there is no use building the rest of a file that cannot be written.
    const auto write = [&file](const char* data, qint64 size) {
        return file.write(data, size) == size;
    };
    bool writable = true;
    if (encoding == FileEncoding::utf8Bom)
        writable = write(UTF8_BOM, qint64(sizeof UTF8_BOM - 1));
    bool stopped = false;
    if (writable) {
        const bool whole = buildBlocks(table, format, progress, [&](std::u16string& block) {
            if (encoding == FileEncoding::utf8Bom) {
                const QByteArray bytes = viewOf(block).toUtf8();
                writable = write(bytes.constData(), bytes.size());
            } else {
                const AnsiText bytes = utf16ToAnsi(block);
                writable = write(bytes.data(), qint64(bytes.size()));
            }
            return writable;
        });
        stopped = !whole && writable;
    }
    if (!writable || stopped) {
        const QString reason = file.errorString();
        file.cancelWriting(); // the temporary file goes with the QSaveFile
        if (stopped) {
            ExportResult cancelled;
            cancelled.outcome = ExportResult::Outcome::cancelled;
            return cancelled;
        }
        return failure(reason);
    }
    const qint64 bytes = file.size();
    if (!file.commit())
        return failure(file.errorString());
    ExportResult written;
    written.outcome = ExportResult::Outcome::written;
    written.rows = table.rows;
    written.bytes = bytes;
    return written;
}

} // namespace vexlo
