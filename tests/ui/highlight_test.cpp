// Matches drawn in sourceBox: the pieces and their colours for the part on screen (what the
// paint draws, and the painted pixels), the group colours on resultList's header, the tooltip, the
// caret leading to its row, F4, removal on edit, rows arriving, a runaway's rows, the toggle.
#include "match/match_table.h"
#include "regex/syntax_tree.h"
#include "ui/control_ops.h"
#include "ui/group_header.h"
#include "ui/highlight_colours.h"
#include "ui/match_tooltip.h"
#include "ui/pattern_group.h"
#include "ui/result_list.h"
#include "ui/source_highlight.h"
#include "ui_fixture.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QToolTip>
#include <QtTest>

#include <set>

using namespace vexlo;
using namespace vexlo::test;

namespace {

// One painted piece: where it lies and its colour.
struct Piece {
    int start = 0;
    int end = 0;
    QColor colour;
};

QList<Piece> piecesOf(ShownWindow& w) {
    QList<Piece> pieces;
    for (const HighlightPiece& p : w.window.sourceHighlight().piecesOnScreen()) {
        pieces.push_back({p.start, p.end, p.colour});
    }
    return pieces;
}

// The colour of the index-th piece; an invalid colour when there is no such piece.
QColor colourOf(ShownWindow& w, int index) {
    const QList<Piece> pieces = piecesOf(w);
    return index < pieces.size() ? pieces[index].colour : QColor();
}

QString describe(const QList<Piece>& pieces) {
    QStringList parts;
    for (const Piece& p : pieces) {
        parts << QStringLiteral("%1-%2 %3").arg(p.start).arg(p.end).arg(p.colour.name());
    }
    return parts.join(QStringLiteral(", "));
}

// Runs pattern over source, then shows page 0 with the focus in sourceBox, as the user
// looking at the text would.
bool runAndLook(ShownWindow& w, const AnsiText& pattern, const AnsiText& source) {
    if (!runThroughButton(w, pattern, source)) {
        return false;
    }
    showPage(w.c.tabs, 0);
    w.c.sourceBox->setFocus();
    return true;
}

// The characters of the box on screen, first to end.
QPair<int, int> screenStretch(const QPlainTextEdit* box) {
    const QRect area = box->viewport()->rect();
    return {box->cursorForPosition(area.topLeft()).position(),
            box->cursorForPosition(area.bottomRight()).position() + 1};
}

void putCaret(QPlainTextEdit* box, int pos) {
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(pos);
    box->setTextCursor(cursor);
}

GroupHeader* groupHeader(const Controls& c) {
    return qobject_cast<GroupHeader*>(c.resultList->horizontalHeader());
}

// The colour in the middle of the strip at the foot of column's header section.
QColor stripColour(const Controls& c, int column) {
    QHeaderView* header = c.resultList->horizontalHeader();
    const QImage image = header->viewport()->grab().toImage();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    return image.pixelColor(x, header->viewport()->height() - GroupHeader::STRIP_HEIGHT / 2 - 1);
}

// Counts the paint events of a widget: a change on screen is a paint asked for.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

const QColor TONE_A = matchColour(0, false);
const QColor TONE_B = matchColour(1, false);

} // namespace

class HighlightTest : public QObject {
    Q_OBJECT
  private slots:
    void drawsMatchesAndGroups_data();
    void drawsMatchesAndGroups();
    void paintsUnderTheText();
    void onlyTheScreenIsDrawn();
    void currentRowAndHeaderColours();
    void tooltipText_data();
    void tooltipText();
    void tooltipOverTheText();
    void caretLeadsToRow_data();
    void caretLeadsToRow();
    void f4ShowsTheCaretsRow();
    void groupAtPatternCaret_data();
    void groupAtPatternCaret();
    void patternCaretEmphasisesItsGroup();
    void editRemovesThemAtOnce();
    void rowsArrivingAreDrawn();
    void runawayRowsAreDrawn();
    void toggleTurnsThemOff();
};

void HighlightTest::drawsMatchesAndGroups_data() {
    QTest::addColumn<AnsiText>("pattern");
    QTest::addColumn<AnsiText>("source");
    QTest::addColumn<QList<Piece>>("pieces");
    const QColor g1 = groupColour(1, false);
    const QColor g2 = groupColour(2, false);
    const QColor g3 = groupColour(3, false);
    // Each match, then its groups by number over it; a group that took no part draws nothing.
    QTest::newRow("tones alternate, optional group")
        << AnsiText("(\\d)(\\d)?") << AnsiText("a12b3 c45")
        << QList<Piece>{{1, 3, TONE_A}, {1, 2, g1},     {2, 3, g2}, {4, 5, TONE_B},
                        {4, 5, g1},     {7, 9, TONE_A}, {7, 8, g1}, {8, 9, g2}};
    // A line break and a two-byte character are one position each in the box.
    QTest::newRow("after line breaks and Chinese") << AnsiText("\\d+") << gbk("中文\r\nab 12\r\n34")
                                                   << QList<Piece>{{6, 8, TONE_A}, {9, 11, TONE_B}};
    // A piece a line: the first takes in the line break.
    QTest::newRow("a match across a line break") << AnsiText("2\\s+3") << AnsiText("12\r\n34")
                                                 << QList<Piece>{{1, 3, TONE_A}, {3, 4, TONE_A}};
    // Group 2 inside group 1, group 3 inside group 2: each drawn over the one around it.
    QTest::newRow("nested groups")
        << AnsiText("x((a)(b))") << AnsiText("xab")
        << QList<Piece>{{0, 3, TONE_A}, {1, 3, g1}, {1, 2, g2}, {2, 3, g3}};
    QTest::newRow("empty matches draw nothing")
        << AnsiText("b*") << AnsiText("abba") << QList<Piece>{{1, 3, TONE_B}};
}

void HighlightTest::drawsMatchesAndGroups() {
    QFETCH(AnsiText, pattern);
    QFETCH(AnsiText, source);
    QFETCH(QList<Piece>, pieces);
    FakeDialogs dialogs;
    ShownWindow w;
    QVERIFY(runAndLook(w, pattern, source));
    QTRY_COMPARE(describe(piecesOf(w)), describe(pieces));
}

void HighlightTest::paintsUnderTheText() {
    FakeDialogs dialogs;
    ShownWindow w;
    QVERIFY(runAndLook(w, "(\\d)\\d", "ab 12 cd 345 ef\r\ngh 67"));
    QTRY_VERIFY(!piecesOf(w).isEmpty());
    const std::vector<HighlightPiece> pieces = w.window.sourceHighlight().piecesOnScreen();
    const QImage shot = w.c.sourceBox->viewport()->grab().toImage();
    for (const HighlightPiece& piece : pieces) {
        const QRect rect = piece.rect.toAlignedRect().adjusted(1, 1, -1, -1);
        QVERIFY(rect.width() > 2 && rect.height() > 2);
        // The colour of the last piece over the corner shows there; the text goes over it, in
        // the box's violet.
        QColor expected;
        for (const HighlightPiece& over : pieces) {
            expected = over.rect.contains(rect.topLeft()) ? over.colour : expected;
        }
        QCOMPARE(shot.pixelColor(rect.topLeft()), expected);
        bool text = false;
        for (int y = rect.top(); y <= rect.bottom() && !text; ++y) {
            for (int x = rect.left(); x <= rect.right() && !text; ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                text = pixel.green() < 60 && pixel.blue() > 180 && pixel.red() < 200; // violet
            }
        }
        QVERIFY2(text, qPrintable(QString::number(piece.start)));
    }
    QCOMPARE(pieces.size(), std::size_t(6));
}

void HighlightTest::onlyTheScreenIsDrawn() {
    FakeDialogs dialogs;
    ShownWindow w;
    std::string source;
    for (int line = 0; line < 20000; ++line) {
        source += "line " + std::to_string(line) + " ok\r\n";
    }
    // One match of half a megabyte at the end, across thousands of lines.
    for (int line = 0; line < 20000; ++line) {
        source += "zzzzzzzzzzzzzzzzzzzzzzzz\r\n";
    }
    QVERIFY(runAndLook(w, "\\d+|(?:z+\\r\\n)+", source));
    QPlainTextEdit* box = w.c.sourceBox;
    QScrollBar* bar = box->verticalScrollBar();
    // Each way of scrolling: the bar's value, its page step (which moves the box without the
    // bar's valueChanged), the Page Down key, the bar's end.
    const std::vector<std::function<void()>> scrolls = {
        [bar] { bar->setValue(bar->maximum() / 4); },
        [bar] { bar->triggerAction(QScrollBar::SliderPageStepAdd); },
        [box] { QTest::keyClick(box, Qt::Key_PageDown); },
        [bar] { bar->setValue(bar->maximum() / 2 - 3); },
        [bar] { bar->setValue(bar->maximum()); },
    };
    for (std::size_t step = 0; step < scrolls.size(); ++step) {
        const QPair<int, int> before = screenStretch(box);
        scrolls[step]();
        const QPair<int, int> shown = screenStretch(box);
        QVERIFY(shown != before);
        const QList<Piece> pieces = piecesOf(w);
        QVERIFY2(!pieces.isEmpty(), qPrintable(QString::number(step)));
        // Nothing off the screen, and every match on it.
        for (const Piece& p : pieces) {
            QVERIFY(p.start >= shown.first && p.end <= shown.second);
        }
        std::set<int> rows;
        for (const HighlightPiece& p : w.window.sourceHighlight().piecesOnScreen()) {
            rows.insert(p.row);
        }
        const int firstRow = w.c.table->rowAtOrBefore(shown.first);
        const int lastRow = w.c.table->rowAtOrBefore(shown.second - 1);
        std::set<int> expected;
        for (int row = std::max(firstRow, 0); row <= lastRow; ++row) {
            const std::optional<SourceSpan> span = w.c.table->sourceSpan(row);
            if (span->start + span->length > shown.first) {
                expected.insert(row);
            }
        }
        QVERIFY(rows == expected);
    }
    // At the end the long match is cut to the screen: a piece a line, not 500 KB.
    const QList<Piece> pieces = piecesOf(w);
    QVERIFY(pieces.size() > 5 && pieces.size() < 100);
    for (const Piece& p : pieces) {
        QVERIFY(p.end - p.start <= 25);
    }
    QCOMPARE(pieces.back().end, box->document()->characterCount() - 1);
}

void HighlightTest::currentRowAndHeaderColours() {
    FakeDialogs dialogs;
    ShownWindow w;
    QVERIFY(runAndLook(w, "(\\w)(\\d)(\\w)", "a1b c2d e3f"));
    selectRow(w.c.resultList, 1);
    QTRY_COMPARE(colourOf(w, 4), matchColour(1, true));
    QCOMPARE(colourOf(w, 0), TONE_A);
    QCOMPARE(colourOf(w, 8), TONE_A);

    // Each group column's strip has the colour its group has in the text.
    showPage(w.c.tabs, 1);
    QCOMPARE(w.c.table->columnCount(), 5);
    for (int group = 1; group <= 3; ++group) {
        QCOMPARE(stripColour(w.c, group + 1), colourOf(w, group));
    }
    const QColor numberColumn = stripColour(w.c, 0);
    for (int group = 1; group <= GROUP_COLOURS; ++group) {
        QVERIFY(numberColumn != groupColour(group, false));
    }
    // Six colours for all groups: the seventh has the first one's.
    QCOMPARE(groupColour(GROUP_COLOURS + 1, false), groupColour(1, false));
    QVERIFY(groupColour(2, false) != groupColour(1, false));
}

void HighlightTest::tooltipText_data() {
    QTest::addColumn<AnsiText>("pattern");
    QTest::addColumn<AnsiText>("source");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("tip");
    QTest::newRow("group that took no part")
        << AnsiText("(x)?(y)") << AnsiText("xy y") << 1
        << QString::fromUtf8("序号：2\n匹配文本：y\n子匹配文本1：(未参与)\n子匹配文本2：y");
    QTest::newRow("empty group is not absent")
        << AnsiText("a(b*)") << AnsiText("a") << 0
        << QString::fromUtf8("序号：1\n匹配文本：a\n子匹配文本1：");
    QTest::newRow("line break inside") << AnsiText("1\\s+2") << AnsiText("1\r\n2") << 0
                                       << QString::fromUtf8("序号：1\n匹配文本：1\n2");
    QTest::newRow("cut after 200 characters")
        << AnsiText("q+") << AnsiText(std::string(500, 'q')) << 0
        << QString::fromUtf8("序号：1\n匹配文本：") + QString(200, u'q') + QString::fromUtf8("…");
    QTest::newRow("exactly 200: not cut")
        << AnsiText("q+") << AnsiText(std::string(200, 'q')) << 0
        << QString::fromUtf8("序号：1\n匹配文本：") + QString(200, u'q');
    QTest::newRow("no such row") << AnsiText("q") << AnsiText("q") << 1 << QString();
}

void HighlightTest::tooltipText() {
    QFETCH(AnsiText, pattern);
    QFETCH(AnsiText, source);
    QFETCH(int, row);
    QFETCH(QString, tip);
    FakeDialogs dialogs;
    ShownWindow w;
    QVERIFY(runThroughButton(w, pattern, source));
    QCOMPARE(matchTooltip(*w.c.table, row), tip);
}

void HighlightTest::tooltipOverTheText() {
    FakeDialogs dialogs;
    ShownWindow w;
    QVERIFY(runAndLook(w, "\\d+", gbk("中文 12 ab 345 cd")));
    QPlainTextEdit* box = w.c.sourceBox;
    QTRY_COMPARE(piecesOf(w).size(), 2);
    const auto tipAt = [box](int character) {
        QTextCursor cursor(box->document());
        cursor.setPosition(character);
        const QRect left = box->cursorRect(cursor);
        cursor.setPosition(character + 1);
        const QPoint middle((left.left() + box->cursorRect(cursor).left()) / 2, left.center().y());
        QHelpEvent event(QEvent::ToolTip, middle, box->viewport()->mapToGlobal(middle));
        QToolTip::hideText();
        QCoreApplication::sendEvent(box->viewport(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The misses first: a tooltip once shown takes a while to go.
    QCOMPARE(tipAt(5), QString());                            // the blank after 12
    QCOMPARE(tipAt(2), QString());                            // the blank before it
    QVERIFY(tipAt(3).contains(QString::fromUtf8("序号：1"))); // the 1 of 12
    QVERIFY(tipAt(4).contains(QString::fromUtf8("序号：1"))); // the 2 of 12
    QVERIFY(tipAt(9).contains(QString::fromUtf8("序号：2"))); // the 4 of 345
}

void HighlightTest::caretLeadsToRow_data() {
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("row");
    // 中文 CR LF x 12 y 34 CR LF z: the matches are 5-7 and 10-12 in the box.
    QTest::newRow("before every match") << 0 << -1;
    QTest::newRow("at the start of the first") << 5 << 0;
    QTest::newRow("inside the first") << 6 << 0;
    QTest::newRow("just after the first") << 7 << 0;
    QTest::newRow("between") << 9 << 0;
    QTest::newRow("at the start of the second") << 10 << 1;
    QTest::newRow("after the last, next line") << 13 << 1;
}

void HighlightTest::caretLeadsToRow() {
    QFETCH(int, caret);
    QFETCH(int, row);
    FakeDialogs dialogs;
    ShownWindow w;
    QVERIFY(runAndLook(w, "\\d+", gbk("中文\r\nx 12 y 34\r\nz")));
    QTRY_VERIFY(w.c.sourceBox->hasFocus());
    selectRow(w.c.resultList, caret == 0 ? 1 : -1); // something to move away from
    putCaret(w.c.sourceBox, caret);
    QCOMPARE(currentRow(w.c.resultList), row);
    QCOMPARE(w.c.tabs->currentIndex(), 0);
    QVERIFY(w.c.sourceBox->hasFocus());
}

void HighlightTest::f4ShowsTheCaretsRow() {
    FakeDialogs dialogs;
    ShownWindow w;
    std::string source;
    for (int line = 0; line < 3000; ++line) {
        source += "n" + std::to_string(line) + "\r\n";
    }
    QVERIFY(runAndLook(w, "\\d+", source));
    QTRY_VERIFY(w.c.sourceBox->hasFocus());
    // Keys move the caret: into the first match, then far down with Ctrl+End.
    putCaret(w.c.sourceBox, 0);
    QTest::keyClick(w.c.sourceBox, Qt::Key_Right);
    QCOMPARE(currentRow(w.c.resultList), 0);
    QTest::keyClick(w.c.sourceBox, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w.c.sourceBox, Qt::Key_Left); // the end of the last line
    QCOMPARE(currentRow(w.c.resultList), 2999);
    QCOMPARE(w.c.tabs->currentIndex(), 0);

    QTest::keyClick(w.c.sourceBox, Qt::Key_F4);
    QCOMPARE(w.c.tabs->currentIndex(), 1);
    QCOMPARE(currentRow(w.c.resultList), 2999);
    QTRY_VERIFY(w.c.resultList->hasFocus());
    const QRect rowRect = w.c.resultList->visualRect(w.c.resultList->model()->index(2999, 0));
    QVERIFY(w.c.resultList->viewport()->rect().intersects(rowRect));

    // After an edit the positions no longer hold: F4 shows the page and leaves the row.
    showPage(w.c.tabs, 0);
    w.c.sourceBox->setFocus();
    putCaret(w.c.sourceBox, 1);
    QCOMPARE(currentRow(w.c.resultList), 0);
    QTest::keyClick(w.c.sourceBox, Qt::Key_X);
    putCaret(w.c.sourceBox, 30);
    QTest::keyClick(w.c.sourceBox, Qt::Key_F4);
    QCOMPARE(w.c.tabs->currentIndex(), 1);
    QCOMPARE(currentRow(w.c.resultList), 0);
    QTRY_VERIFY(w.c.resultList->hasFocus());
}

void HighlightTest::editRemovesThemAtOnce() {
    FakeDialogs dialogs;
    ShownWindow w;
    QVERIFY(runAndLook(w, "\\d", "a1 b2"));
    QTRY_COMPARE(piecesOf(w).size(), 2);
    putCaret(w.c.sourceBox, 0);
    QTest::keyClick(w.c.sourceBox, Qt::Key_Z);
    QCOMPARE(piecesOf(w).size(), 0); // no waiting: at once
    // Rows arriving or a scroll after the edit draw nothing either.
    w.c.sourceBox->verticalScrollBar()->setValue(0);
    QCOMPARE(piecesOf(w).size(), 0);
    // The next run draws over the new text.
    QTest::mouseClick(w.c.matchButton, Qt::LeftButton);
    QTRY_COMPARE(w.ends.size(), std::size_t(2));
    QTRY_COMPARE(describe(piecesOf(w)), describe({{2, 3, TONE_A}, {5, 6, TONE_B}}));
}

void HighlightTest::rowsArrivingAreDrawn() {
    FakeDialogs dialogs;
    ShownWindow w;
    QVERIFY(runAndLook(w, "\\d", "a1 b2 c3"));
    // Rows handed in while the run goes on, as batches come: drawn without a scroll or an end.
    MatchTable* table = w.c.table;
    table->clearRows();
    QCOMPARE(piecesOf(w).size(), 0);
    QCoreApplication::processEvents(); // the repaint of the clear
    PaintCounter counter(w.c.sourceBox->viewport());
    table->appendBatch({0, {1, 2}});
    QTRY_VERIFY(counter.paints > 0); // repainted without a scroll or an end
    QCOMPARE(describe(piecesOf(w)), describe({{1, 2, TONE_A}}));
    counter.paints = 0;
    table->appendBatch({0, {4, 5, 7, 8}});
    QTRY_VERIFY(counter.paints > 0);
    QCOMPARE(describe(piecesOf(w)), describe({{1, 2, TONE_A}, {4, 5, TONE_B}, {7, 8, TONE_A}}));
}

void HighlightTest::runawayRowsAreDrawn() {
    FakeDialogs dialogs;
    ShownWindow w;
    const AnsiText subject = "bbb" + std::string(30, 'a') + "!";
    QVERIFY(runAndLook(w, "b|(a+)+$", subject));
    QCOMPARE(w.ends.back(), RunEnd::runaway);
    QTRY_COMPARE(describe(piecesOf(w)), describe({{0, 1, TONE_A}, {1, 2, TONE_B}, {2, 3, TONE_A}}));
}

void HighlightTest::toggleTurnsThemOff() {
    FakeDialogs dialogs;
    ShownWindow w;
    QCheckBox* check = w.c.highlightCheck;
    QVERIFY(check != nullptr);
    QCOMPARE(check->objectName(), QStringLiteral("highlightCheck"));
    QCOMPARE(check->text(), QString::fromUtf8("高亮匹配"));
    QVERIFY(check->isChecked());
    QVERIFY(runAndLook(w, "(\\d)", "a1 b2"));
    QTRY_COMPARE(piecesOf(w).size(), 4);

    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(!check->isChecked());
    QCOMPARE(piecesOf(w).size(), 0);
    QVERIFY(!groupHeader(w.c)->coloured());
    // Off stays off through a new run.
    QTest::mouseClick(w.c.matchButton, Qt::LeftButton);
    QTRY_COMPARE(w.ends.size(), std::size_t(2));
    showPage(w.c.tabs, 0);
    QCOMPARE(piecesOf(w).size(), 0);

    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(piecesOf(w).size(), 4);
    QVERIFY(groupHeader(w.c)->coloured());
}

void HighlightTest::groupAtPatternCaret_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("group");
    const QString two = QStringLiteral("(a)(b)");
    QTest::newRow("before the opening parenthesis") << two << 0 << 0;
    QTest::newRow("just after it") << two << 1 << 1;
    QTest::newRow("before the closing one") << two << 2 << 1;
    QTest::newRow("between two groups") << two << 3 << 0;
    QTest::newRow("second group") << two << 4 << 2;
    QTest::newRow("at the end") << two << 6 << 0;
    QTest::newRow("inside the inner of two") << QStringLiteral("(a(b)c)") << 3 << 2;
    QTest::newRow("after the inner, in the outer") << QStringLiteral("(a(b)c)") << 5 << 1;
    QTest::newRow("non-capturing counts nothing") << QStringLiteral("(?:a)(b)") << 2 << 0;
    QTest::newRow("after a non-capturing group") << QStringLiteral("(?:a)(b)") << 6 << 1;
    QTest::newRow("inside a lookahead's group") << QStringLiteral("(?=(a))") << 4 << 1;
    QTest::newRow("escaped parentheses") << QStringLiteral("\\(a\\)(b)") << 2 << 0;
    QTest::newRow("after escaped ones") << QStringLiteral("\\(a\\)(b)") << 6 << 1;
    QTest::newRow("parenthesis in a class") << QStringLiteral("[(]a(b)") << 2 << 0;
    QTest::newRow("group after the class") << QStringLiteral("[(]a(b)") << 5 << 1;
}

void HighlightTest::groupAtPatternCaret() {
    QFETCH(QString, pattern);
    QFETCH(int, caret);
    QFETCH(int, group);
    const SyntaxTree tree = parsePattern(
        {reinterpret_cast<const char16_t*>(pattern.constData()), std::size_t(pattern.size())});
    QCOMPARE(capturingGroupAt(tree, caret), group);
}

void HighlightTest::patternCaretEmphasisesItsGroup() {
    FakeDialogs dialogs;
    ShownWindow w;
    QVERIFY(runAndLook(w, "(\\d)-(\\d)", "1-2 3-4"));
    QTRY_COMPARE(piecesOf(w).size(), 6);
    SourceHighlight& highlight = w.window.sourceHighlight();
    putCaret(w.c.patternBox, 7); // (\d)-(\d|)
    QTRY_COMPARE(highlight.emphasisedGroup(), 2);
    QCOMPARE(groupHeader(w.c)->markedGroup(), 2);
    // Group 2 stronger in every match, group 1 as it was.
    QCOMPARE(colourOf(w, 2), groupColour(2, true));
    QCOMPARE(colourOf(w, 5), groupColour(2, true));
    QCOMPARE(colourOf(w, 1), groupColour(1, false));
    showPage(w.c.tabs, 1);
    QCOMPARE(stripColour(w.c, 3), groupColour(2, true));
    QCOMPARE(stripColour(w.c, 2), groupColour(1, false));

    putCaret(w.c.patternBox, 4); // (\d)|-(\d)
    QCOMPARE(highlight.emphasisedGroup(), 0);
    QCOMPARE(groupHeader(w.c)->markedGroup(), 0);
    QCOMPARE(colourOf(w, 2), groupColour(2, false));

    // An edit of the pattern is read after a pause: a group put in front renumbers them.
    QTextCursor cursor = w.c.patternBox->textCursor();
    cursor.setPosition(0);
    cursor.insertText(QStringLiteral("(x)?"));
    putCaret(w.c.patternBox, 6); // (x)?(\|d)-(\d)
    QTRY_COMPARE(highlight.emphasisedGroup(), 2);
}

QTEST_MAIN(HighlightTest)
#include "highlight_test.moc"
