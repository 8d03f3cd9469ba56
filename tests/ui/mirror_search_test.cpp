// findPrevious and the walk of showInSource over the box's mirror give what they gave over the
// box's code page 936 bytes: every needle and every place over texts with CR LF, Chinese, a
// two-byte character whose second byte is ASCII, units without a code page form and "?".
#include "text/codepage.h"
#include "text/editor_search.h"
#include "text/primitives.h"
#include "ui/navigation.h"

#include <QTest>

#include <set>
#include <string>

using namespace vexlo;

namespace {

/// The box's text as readText gives it: each "\n" as CR LF, through code page 936.
AnsiText bytesOf(const std::u16string& editor) {
    std::u16string crLf;
    for (const char16_t unit : editor) {
        if (unit == u'\n')
            crLf += u"\r\n";
        else
            crLf += unit;
    }
    return utf16ToAnsi(crLf);
}

/// The editor texts the searches are tried over.
std::vector<std::u16string> texts() {
    const std::u16string ascii41 = ansiToUtf16("\xB0\x41"); // second byte is "A"
    return {
        u"ab\nab\n\nb",
        u"中文ab中\n文中文",
        ascii41 + u"A" + ascii41 + u"\nAA",
        u"x\U0001F600?y?\u0E01?",
        u"aaa\naaa",
        // Digits overlap too, and begin on a character wherever they stand.
        u"1111\n22 2222中11",
        // Runs of ASCII longer than eight units, with breaks and Chinese at odd places.
        u"0123456789abcdef\nAAAAAAAAAAAAAAAAA中AAAAAAAA\n\n12345678x",
        u"",
    };
}

/// Needles: every stretch of up to three bytes of the text's bytes, whole characters or not,
/// and a few that occur nowhere.
std::set<AnsiText> needlesOf(const AnsiText& bytes) {
    std::set<AnsiText> needles{"z", "\r\n\r\n", "??", "?"};
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (std::size_t length = 1; length <= 3 && at + length <= bytes.size(); ++length)
            needles.insert(bytes.substr(at, length));
    }
    return needles;
}

/// True when wanted is whole characters with CR LF for each break, as readText gives a box.
bool wholeCharacters(const AnsiText& wanted) {
    std::u16string units = ansiToUtf16(wanted);
    std::u16string editor;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i] == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') {
            editor += u'\n';
            ++i;
        } else if (units[i] == u'\r' || units[i] == u'\n') {
            return false;
        } else {
            editor += units[i];
        }
    }
    return bytesOf(editor) == wanted;
}

} // namespace

class MirrorSearchTest : public QObject {
    Q_OBJECT
  private slots:
    void findLastAgreesWithTheByteSearch();
    void nthOccurrenceAgreesWithTheByteWalk();
};

// The old findPrevious: the last occurrence that ends at or before the caret, over the bytes.
void MirrorSearchTest::findLastAgreesWithTheByteSearch() {
    for (const std::u16string& text : texts()) {
        const AnsiText bytes = bytesOf(text);
        for (const AnsiText& wanted : needlesOf(bytes)) {
            // findPrevious searches for what readText gives of searchBox: whole characters.
            if (!wholeCharacters(wanted))
                continue;
            for (int caret = 0; caret <= int(text.size()); ++caret) {
                const AnsiText before = bytesOf(text.substr(0, std::size_t(caret)));
                const BytePos p = findTextReverse(bytes, wanted, textLength(before) + 1);
                const CharPos expected =
                    p == -1 ? -1 : charCountOfBytes(textLeft(bytes, p - 1));
                const CharPos got = findLastInEditorText(text, wanted, caret);
                if (got != expected) {
                    QFAIL(qPrintable(QStringLiteral("text %1, wanted %2, caret %3: %4, not %5")
                                         .arg(QString::fromStdU16String(text))
                                         .arg(QString::fromStdU16String(ansiToUtf16(wanted)))
                                         .arg(caret)
                                         .arg(got)
                                         .arg(expected)));
                }
            }
        }
    }
}

// The old showInSource after an edit: the walk over the bytes, placed as a character count.
void MirrorSearchTest::nthOccurrenceAgreesWithTheByteWalk() {
    std::vector<std::u16string> all = texts();
    // Long enough to cross the search's chunks, with an occurrence astride each boundary.
    std::u16string longText;
    std::u16string longAscii;
    while (longText.size() < 200'000) {
        longText += u"中x\nab文";
        longAscii += u"line 12345 of some text\n";
    }
    all.push_back(longText);
    all.push_back(longAscii + u"中" + longAscii);
    for (const std::u16string& text : all) {
        const AnsiText bytes = bytesOf(text);
        std::set<AnsiText> needles =
            text.size() > 1000
                ? std::set<AnsiText>{"x\r", "\nab", bytesOf(u"文中"), "5 o", "5", "\r\nl", "t\r",
                                     bytesOf(u"\n中l")}
                : needlesOf(bytes);
        needles.insert("");
        for (const AnsiText& match : needles) {
            const int occurrences = text.size() > 1000 ? 1 : 12;
            for (int n : {0, 1, 2, 3, occurrences, 70'000, 130'000}) {
                const BytePos p = nthOccurrence(bytes, match, n);
                const CharPos expected =
                    p <= 0 ? p : charCountOfBytes(textLeft(bytes, p - 1));
                const CharPos got = nthOccurrenceInEditorText(text, match, n);
                if (got != expected) {
                    QFAIL(qPrintable(QStringLiteral("text of %1, match %2, n %3: %4, not %5")
                                         .arg(text.size())
                                         .arg(QString::fromStdU16String(ansiToUtf16(match)))
                                         .arg(n)
                                         .arg(got)
                                         .arg(expected)));
                }
            }
        }
    }
}

QTEST_GUILESS_MAIN(MirrorSearchTest)
#include "mirror_search_test.moc"
