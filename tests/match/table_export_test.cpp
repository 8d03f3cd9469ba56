// Table text and table files: quoting of each kind of field, lines of a snapshot with groups
// that took no part, files of 0, 1 and many rows in both formats and encodings read back,
// failures and cancels that leave no file, and the job that does it all on a worker.
#include "match/export_job.h"
#include "match/table_export.h"
#include "text/codepage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A failed comparison shows the text as UTF-8, tabs, CRs and LFs escaped.
void PrintTo(const QString& text, std::ostream* os) {
    // gtest uses this PrintTo overload for QString in failure messages. The escapes make each tab,
    // CR and LF visible, which matters because every exported line ends in "\r\n". The text is
    // copied first so the compared value itself is left as it was.
    QString shown = text;
    shown.replace(u'\t', QStringLiteral("\\t"))
        .replace(u'\r', QStringLiteral("\\r"))
        .replace(u'\n', QStringLiteral("\\n"));
    *os << '"' << shown.toStdString() << '"';
}

namespace vexlo {
namespace {

/// A table over subject with the given matches (offsets as a batch has them).
struct Table {
    // The subject is set before the batch is appended. The offsets hold groups + 1 start/end pairs
    // for each match, the whole match first, and -1, -1 marks a group that took no part.
    Table(std::u16string subject, int groups, std::vector<std::int32_t> offsets) {
        table.setSubject(std::make_shared<const std::u16string>(std::move(subject)));
        MatchBatch batch;
        batch.groups = groups;
        batch.offsets = std::move(offsets);
        table.appendBatch(batch);
    }
    MatchTable table;
};

/// A table of rows matches "k<i>" with group 1 the digits <i>, for i from 0, over a subject
/// of "k0 k1 k2 ...": the text it must give is easy to write down independently.
std::unique_ptr<Table> numberedTable(int rows) {
    // Worked case for rows = 2: the subject is "k0 k1 ". Row 0 has start 0 and end 0 + 1 + 1 = 2,
    // with group 1 spanning 1..2. Row 1 starts at 3, the length of "k0 ", ends at 5, and has group
    // 1 spanning 4..5. The offsets are therefore {0,2,1,2, 3,5,4,5}.
    std::u16string subject;
    std::vector<std::int32_t> offsets;
    for (int i = 0; i < rows; ++i) {
        const auto start = std::int32_t(subject.size());
        const std::u16string digits = QString::number(i).toStdU16String();
        subject += u'k' + digits + u' ';
        const auto end = std::int32_t(start + 1 + digits.size());
        offsets.insert(offsets.end(), {start, end, start + 1, end});
    }
    // With no rows the table gets an empty subject and no offsets. Its text then carries only the
    // two fixed titles, which is the shape numberedText gives for 0.
    if (rows == 0)
        return std::make_unique<Table>(u"", 1, std::vector<std::int32_t>{});
    return std::make_unique<Table>(std::move(subject), 1, std::move(offsets));
}

// Builds the expected text by hand. The group title appears only when there are rows. Each row is
// its 1-based number, "k<i>" and "<i>", and every line ends in CR LF. For 1 row with tabs this
// gives "序号\t匹配文本\t子匹配文本1\r\n1\tk0\t0\r\n".
QString numberedText(int rows, QChar separator) {
    QString text = QString::fromUtf8("序号") + separator + QString::fromUtf8("匹配文本");
    if (rows > 0)
        text += separator + QString::fromUtf8("子匹配文本1");
    text += QStringLiteral("\r\n");
    for (int i = 0; i < rows; ++i)
        text += QString::number(i + 1) + separator + u'k' + QString::number(i) + separator +
                QString::number(i) + QStringLiteral("\r\n");
    return text;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty bytes, so a missing file fails any comparison
    // against non-empty expected contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The file's text decoded as its encoding says; nullopt when a UTF-8 file lacks its mark.
std::optional<QString> decodeFile(const QByteArray& bytes, FileEncoding encoding) {
    // A code page 936 file carries no mark and is decoded whole through ansiToUtf16. A UTF-8 file
    // must begin with the byte order mark, which is stripped before decoding. Returning nullopt
    // makes a missing mark fail the comparison with the expected text.
    if (encoding == FileEncoding::codePage936) {
        const std::u16string units = ansiToUtf16({bytes.constData(), std::size_t(bytes.size())});
        return QString::fromStdU16String(units);
    }
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return std::nullopt;
    return QString::fromUtf8(bytes.mid(3));
}

QStringList entries(const QString& folder) {
    // Hidden entries are listed too, so a leftover temporary file shows up in the before/after
    // comparisons, whatever its name.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// One field with its expected TSV and CSV forms.
struct QuoteCase {
    const char16_t* field;
    const char16_t* tsv;
    const char16_t* csv;
};

// Rules the cases pin down: a tab, CR, LF or quote makes a field quoted in both formats, with
// inner quotes doubled. A comma forces quotes only in CSV. Empty fields, Chinese text and leading
// or trailing spaces pass unchanged. For example, say "hi" becomes "say ""hi""".
TEST(TableExport, QuotesFieldsThatWouldSpillOutOfTheirCell) {
    const QuoteCase cases[] = {
        {u"plain", u"plain", u"plain"},
        {u"", u"", u""},
        {u"a\tb", u"\"a\tb\"", u"\"a\tb\""},
        {u"a\r\nb", u"\"a\r\nb\"", u"\"a\r\nb\""},
        {u"a\nb", u"\"a\nb\"", u"\"a\nb\""},
        {u"a\rb", u"\"a\rb\"", u"\"a\rb\""},
        {u"say \"hi\"", u"\"say \"\"hi\"\"\"", u"\"say \"\"hi\"\"\""},
        {u"\"", u"\"\"\"\"", u"\"\"\"\""},
        {u"1,5", u"1,5", u"\"1,5\""},
        {u"中文", u"中文", u"中文"},
        {u"中,文\t", u"\"中,文\t\"", u"\"中,文\t\""},
        {u"中文,", u"中文,", u"\"中文,\""},
        {u" lead and trail ", u" lead and trail ", u" lead and trail "},
    };
    for (const QuoteCase& c : cases) {
        const QString field = QString::fromStdU16String(c.field);
        EXPECT_EQ(quoteField(field, FieldFormat::tsv), QString::fromStdU16String(c.tsv))
            << field.toStdString();
        EXPECT_EQ(quoteField(field, FieldFormat::csv), QString::fromStdU16String(c.csv))
            << field.toStdString();
    }
}

TEST(TableExport, TitlesNameEveryGroupColumn) {
    // Two fixed titles come first, then one title for each group, numbered from 1.
    EXPECT_EQ(columnTitles(0), (QStringList{u"序号"_qs, u"匹配文本"_qs}));
    EXPECT_EQ(columnTitles(2),
              (QStringList{u"序号"_qs, u"匹配文本"_qs, u"子匹配文本1"_qs, u"子匹配文本2"_qs}));
}

// (a)?(["\t,\r\n]+)x? over a subject where the groups hold every awkward character and the
// first group sometimes takes no part.
std::unique_ptr<Table> awkwardTable() {
    // Indices: a=0, "=1, q=2, "=3, \t=4, 中=5, ,=6, 文=7, \r=8, \n=9, z=10. So row 2's span 4..10 is
    // "\t中,文\r\n", and row 3 is the single z at 10..11.
    const std::u16string subject = u"a\"q\"\t中,文\r\nz";
    // Row 1: "a\"q\"" with group 1 "a", group 2 "\"q\"". Row 2: "\t中,文\r\n" with group 1
    // unset and group 2 the whole match. Row 3: "z" with both groups unset.
    return std::make_unique<Table>(subject, 2,
                                   std::vector<std::int32_t>{0, 4, 0, 1, 1, 4,     //
                                                             4, 10, -1, -1, 4, 10, //
                                                             10, 11, -1, -1, -1, -1});
}

TEST(TableExport, RowLineIsOneTabSeparatedLine) {
    const auto t = awkwardTable();
    const TableSnapshot s = t->table.snapshot();
    // rowLine gives the 1-based row number and then each field quoted as TSV, with no line end. An
    // unset group gives an empty field, as in row 3's "3\tz\t\t". A row outside the snapshot, past
    // the end or negative, gives an empty string.
    EXPECT_EQ(rowLine(s, 0), u"1\t\"a\"\"q\"\"\"\ta\t\"\"\"q\"\"\""_qs);
    EXPECT_EQ(rowLine(s, 1), u"2\t\"\t中,文\r\n\"\t\t\"\t中,文\r\n\""_qs);
    EXPECT_EQ(rowLine(s, 2), u"3\tz\t\t"_qs);
    EXPECT_EQ(rowLine(s, 3), QString());
    EXPECT_EQ(rowLine(s, -1), QString());
}

TEST(TableExport, TableTextHasTheTitleLineAndEveryRowInEitherFormat) {
    const auto t = awkwardTable();
    const TableSnapshot s = t->table.snapshot();
    // Each line, the title line included, ends in CR LF. In CSV the unset group 1 of row 2 leaves
    // two adjacent commas, and the comma inside "中,文" is kept inside the quotes.
    EXPECT_EQ(tableText(s, FieldFormat::tsv), u"序号\t匹配文本\t子匹配文本1\t子匹配文本2\r\n"
                                              u"1\t\"a\"\"q\"\"\"\ta\t\"\"\"q\"\"\"\r\n"
                                              u"2\t\"\t中,文\r\n\"\t\t\"\t中,文\r\n\"\r\n"
                                              u"3\tz\t\t\r\n"_qs);
    EXPECT_EQ(tableText(s, FieldFormat::csv), u"序号,匹配文本,子匹配文本1,子匹配文本2\r\n"
                                              u"1,\"a\"\"q\"\"\",a,\"\"\"q\"\"\"\r\n"
                                              u"2,\"\t中,文\r\n\",,\"\t中,文\r\n\"\r\n"
                                              u"3,z,,\r\n"_qs);
}

// The snapshot keeps its rows and subject. Clearing the table and dropping its subject afterwards
// does not change the text built from it.
TEST(TableExport, ClearedTableKeepsItsSnapshotWhole) {
    const auto t = numberedTable(3);
    const TableSnapshot s = t->table.snapshot();
    t->table.clearRows();
    t->table.setSubject(nullptr);
    EXPECT_EQ(tableText(s, FieldFormat::tsv), numberedText(3, u'\t'));
    // The cleared table itself has only the two fixed titles left.
    EXPECT_EQ(tableText(t->table.snapshot(), FieldFormat::tsv), u"序号\t匹配文本\r\n"_qs);
}

TEST(TableExport, FilesOfZeroOneAndManyRowsReadBackInEachFormatAndEncoding) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 40000 rows run over several blocks of rows.
    for (const int rows : {0, 1, 40000}) {
        const auto t = numberedTable(rows);
        const TableSnapshot s = t->table.snapshot();
        for (const FieldFormat format : {FieldFormat::tsv, FieldFormat::csv}) {
            for (const FileEncoding encoding : {FileEncoding::utf8Bom, FileEncoding::codePage936}) {
                // The row count and the integer values of format and encoding go into the name, so
                // every combination writes its own file.
                const QString path = dir.filePath(
                    QStringLiteral("out-%1-%2-%3").arg(rows).arg(int(format)).arg(int(encoding)));
                SCOPED_TRACE(path.toStdString());
                std::vector<int> progress;
                const ExportResult result =
                    writeTableFile(s, path, format, encoding, [&progress](int done) {
                        progress.push_back(done);
                        return true;
                    });
                ASSERT_EQ(result.outcome, ExportResult::Outcome::written)
                    << result.reason.toStdString();
                EXPECT_EQ(result.rows, rows);
                const QByteArray bytes = readAll(path);
                // The reported byte count is the whole file, checked against its size on disk, so
                // it includes the UTF-8 mark.
                EXPECT_EQ(result.bytes, bytes.size());
                const QChar separator = format == FieldFormat::csv ? u',' : u'\t';
                EXPECT_EQ(decodeFile(bytes, encoding), numberedText(rows, separator));
                if (rows > 0) {
                    ASSERT_FALSE(progress.empty());
                    EXPECT_EQ(progress.back(), rows);
                    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
                }
            }
        }
    }
}

TEST(TableExport, CodePage936FileGivesQuestionMarksForWhatItCannotHold) {
    // "€" has no two-byte form and "😀" is a surrogate pair: "?" and "??", as readText gives.
    const auto t = std::make_unique<Table>(u"中€😀", 0, std::vector<std::int32_t>{0, 4});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gbk.tsv"));
    ASSERT_EQ(writeTableFile(t->table.snapshot(), path, FieldFormat::tsv, FileEncoding::codePage936)
                  .outcome,
              ExportResult::Outcome::written);
    // Only the Chinese part goes through utf16ToAnsi. The three "?" bytes are appended literally:
    // one for "€" and one for each unit of the surrogate pair.
    const std::string expected = utf16ToAnsi(u"序号\t匹配文本\r\n1\t中") + "???\r\n";
    EXPECT_EQ(readAll(path).toStdString(), expected);
    // The UTF-8 file keeps them.
    const QString utf8Path = dir.filePath(QStringLiteral("utf8.tsv"));
    ASSERT_EQ(writeTableFile(t->table.snapshot(), utf8Path, FieldFormat::tsv, FileEncoding::utf8Bom)
                  .outcome,
              ExportResult::Outcome::written);
    EXPECT_EQ(decodeFile(readAll(utf8Path), FileEncoding::utf8Bom),
              u"序号\t匹配文本\r\n1\t中€😀\r\n"_qs);
}

// Three paths that cannot be written: an existing folder, a path under a regular file, and a path
// under folders that do not exist.
TEST(TableExport, FailuresGiveTheReasonAndLeaveNoFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto t = numberedTable(5);
    const TableSnapshot s = t->table.snapshot();
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString regular = dir.filePath(QStringLiteral("regular"));
    {
        QFile file(regular);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    const QStringList before = entries(dir.path());
    for (const QString& path : {folder, regular + QStringLiteral("/under.csv"),
                                dir.filePath(QStringLiteral("missing/folder/x.csv"))}) {
        SCOPED_TRACE(path.toStdString());
        const ExportResult result =
            writeTableFile(s, path, FieldFormat::csv, FileEncoding::utf8Bom);
        EXPECT_EQ(result.outcome, ExportResult::Outcome::failed);
        EXPECT_FALSE(result.reason.isEmpty());
        // The listing is the same after each failure, so no temporary or partial file was left,
        // and the folder stays empty.
        EXPECT_EQ(entries(dir.path()), before);
        EXPECT_TRUE(entries(folder).isEmpty());
    }
    // The regular file that blocked the second path keeps its contents.
    EXPECT_EQ(readAll(regular), QByteArray("keep"));
}

TEST(TableExport, ReadOnlyFolderFailsAndLeavesNoFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Owner read and execute without write should refuse new files here.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    {
        QFile probe(folder + QStringLiteral("/probe"));
        // If the probe can still be created, permissions do not bind this user. The probe is
        // removed and write access is restored before the test skips.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
            GTEST_SKIP() << "permissions do not bind this user (root): covered by the other "
                            "failure paths";
        }
    }
    const auto t = numberedTable(5);
    const ExportResult result =
        writeTableFile(t->table.snapshot(), folder + QStringLiteral("/x.csv"), FieldFormat::csv,
                       FileEncoding::utf8Bom);
    EXPECT_EQ(result.outcome, ExportResult::Outcome::failed);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_TRUE(entries(folder).isEmpty());
    // Write access is restored before the test returns.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(TableExport, CancelMidWayLeavesNoFileAndAnOldFileAsItWas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto t = numberedTable(40000);
    const TableSnapshot s = t->table.snapshot();
    const QString fresh = dir.filePath(QStringLiteral("fresh.csv"));
    const QString old = dir.filePath(QStringLiteral("old.csv"));
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // The same cancelled write is tried on a new path and on an existing file. Neither may be
    // created or replaced: the old file must still hold "old" and fresh.csv must not appear.
    for (const QString& path : {fresh, old}) {
        int calls = 0;
        const ExportResult result =
            writeTableFile(s, path, FieldFormat::csv, FileEncoding::codePage936, [&](int done) {
                ++calls;
                // The callback keeps returning true until the reported count reaches 20000. With
                // 40000 rows that takes at least two calls before the false that cancels.
                return done < 20000; // stops after a block past the first half
            });
        EXPECT_EQ(result.outcome, ExportResult::Outcome::cancelled);
        EXPECT_GE(calls, 2);
    }
    EXPECT_EQ(entries(dir.path()), QStringList{u"old.csv"_qs});
    EXPECT_EQ(readAll(old), QByteArray("old"));

    int textCalls = 0;
    // The second call returns false, which cancels the text build, so tableText gives nullopt
    // after exactly two calls.
    EXPECT_EQ(tableText(s, FieldFormat::tsv, [&](int) { return ++textCalls < 2; }), std::nullopt);
    EXPECT_EQ(textCalls, 2);
}

TEST(ExportJob, DeliversTextAndFileResultsOnItsThread) {
    QTemporaryDir dir;
    const auto t = numberedTable(30000);
    ExportJob job;
    std::optional<QString> text;
    job.buildText(t->table.snapshot(), FieldFormat::tsv, [&](QString delivered) {
        // The callback must run on the application's thread, even though the work is done on a
        // worker.
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        text = std::move(delivered);
    });
    // The job counts as busy until it delivers, and its row total comes from the snapshot it was
    // given.
    EXPECT_TRUE(job.busy());
    EXPECT_EQ(job.rowsTotal(), 30000);
    // The table may be cleared meanwhile: the job reads the rows present when it started.
    t->table.clearRows();
    ASSERT_TRUE(QTest::qWaitFor([&] { return text.has_value(); }, 20000));
    EXPECT_EQ(*text, numberedText(30000, u'\t'));
    EXPECT_FALSE(job.busy());

    std::optional<ExportResult> written;
    const QString path = dir.filePath(QStringLiteral("job.tsv"));
    // The temporary Table is destroyed at the end of this statement. The file still holds both
    // rows, so the snapshot alone carries what the write needs.
    job.writeFile(numberedTable(2)->table.snapshot(), path, FieldFormat::tsv, FileEncoding::utf8Bom,
                  [&](const ExportResult& r) { written = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return written.has_value(); }, 20000));
    EXPECT_EQ(written->outcome, ExportResult::Outcome::written);
    EXPECT_EQ(decodeFile(readAll(path), FileEncoding::utf8Bom), numberedText(2, u'\t'));
}

TEST(ExportJob, ANewJobOrCancelDropsTheOneInProgress) {
    QTemporaryDir dir;
    const auto big = numberedTable(200000);
    std::vector<std::string> delivered;
    {
        ExportJob job;
        // The buildText that follows replaces this write before it can deliver, so "first" must
        // never arrive.
        job.writeFile(big->table.snapshot(), dir.filePath(QStringLiteral("first.csv")),
                      FieldFormat::csv, FileEncoding::utf8Bom,
                      [&](const ExportResult&) { delivered.push_back("first"); });
        job.buildText(big->table.snapshot(), FieldFormat::tsv,
                      [&](const QString&) { delivered.push_back("second"); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !delivered.empty(); }, 20000));
        EXPECT_EQ(delivered, std::vector<std::string>{"second"});

        job.buildText(big->table.snapshot(), FieldFormat::tsv,
                      [&](const QString&) { delivered.push_back("third"); });
        // cancel reports true only when something was running. Straight after, the job is idle and
        // a second cancel reports false.
        EXPECT_TRUE(job.cancel());
        EXPECT_FALSE(job.busy());
        EXPECT_FALSE(job.cancel());
        // A fourth job left running is cancelled and joined by the job's end.
        job.writeFile(big->table.snapshot(), dir.filePath(QStringLiteral("fourth.csv")),
                      FieldFormat::csv, FileEncoding::utf8Bom,
                      [&](const ExportResult&) { delivered.push_back("fourth"); });
    }
    // Events are run once after the job is gone, so any delivery queued by a cancelled job would
    // show up now. None may arrive: only "second" is listed.
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, std::vector<std::string>{"second"});
    // Whole or nothing: a write cancelled before its end leaves no file (nor a temporary
    // one); only a write that got to its end before the cancel came can have left one.
    const QString whole = numberedText(200000, u',');
    // Any file present must hold the whole table. A partial or temporary file would fail this
    // check.
    for (const QString& name : entries(dir.path()))
        EXPECT_EQ(decodeFile(readAll(dir.filePath(name)), FileEncoding::utf8Bom), whole)
            << name.toStdString();
}

} // namespace
} // namespace vexlo
