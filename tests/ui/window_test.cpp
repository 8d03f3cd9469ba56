// The window's frame: the controls grown with the window (and back at the opening size), the
// result list's fitted column widths, Qt's own texts in Chinese and the buttons' tooltips.
#include "match/match_table.h"
#include "ui/column_widths.h"
#include "ui/translations.h"
#include "ui_fixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <map>

using namespace vexlo;
using namespace vexlo::test;

class WindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void controlsGrowWithTheWindow();
    void numberColumnFitsTheRowCount();
    void textColumnsFitTheirRowsWithinACap();
    void qtTextsAreChinese();
    void everyButtonHasATooltip();
    void escapeComboShowsItsWholeText();
};

namespace {

// Every named control's place, relative to the window (or to tabs for the pages' controls).
std::map<QString, QRect> places(const Controls& c) {
    std::map<QString, QRect> found;
    for (QWidget* w : c.mainWindow->findChildren<QWidget*>()) {
        QWidget* parent = w->parentWidget();
        if (!w->objectName().isEmpty() && (parent == c.mainWindow || parent == c.tabs)) {
            found[w->objectName()] = w->geometry();
        }
    }
    return found;
}

} // namespace

void WindowTest::initTestCase() {
    QVERIFY(loadQtTranslations(*QCoreApplication::instance()));
}

void WindowTest::controlsGrowWithTheWindow() {
    FakeDialogs dialogs;
    ShownWindow w;
    QWidget* window = w.c.mainWindow;
    const QSize opening = window->size();
    QCOMPARE(window->minimumSize(), opening);
    const std::map<QString, QRect> before = places(w.c);

    const QSize frame = window->frameGeometry().size() - window->size();
    window->resize(QSize(1200, 800) - frame);
    QTRY_COMPARE(window->frameGeometry().size(), QSize(1200, 800));
    const int dx = window->width() - opening.width();
    const int dy = window->height() - opening.height();

    struct Growth {
        int moveX, moveY, growX, growY;
    };
    const std::map<QString, Growth> expected{
        {"patternLabel", {0, 0, 0, 0}},    {"caseCheck", {dx, 0, 0, 0}},
        {"quoteCheck", {dx, 0, 0, 0}},     {"patternBox", {0, 0, dx, 0}},
        {"matchButton", {0, 0, 0, 0}},     {"escapeButton", {0, 0, 0, 0}},
        {"newlineButton", {0, 0, 0, 0}},   {"blankButton", {0, 0, 0, 0}},
        {"quoteButton", {0, 0, 0, 0}},     {"collapseButton", {0, 0, 0, 0}},
        {"escapeCombo", {0, 0, 0, 0}},     {"dedupeButton", {0, 0, 0, 0}},
        {"tidyButton", {0, 0, 0, 0}},      {"optimiseButton", {0, 0, 0, 0}},
        {"searchBox", {0, 0, dx, 0}},      {"findPrevButton", {dx, 0, 0, 0}},
        {"findNextButton", {dx, 0, 0, 0}}, {"genCodeButton", {dx, 0, 0, 0}},
        {"tabs", {0, 0, dx, dy}},          {"sourceBox", {0, 0, dx, dy}},
        {"resultList", {0, 0, dx, dy}},    {"copyCodeButton", {0, 0, 0, 0}},
        {"codeBox", {0, 0, dx, dy}},       {"statusLine", {0, dy, dx, 0}},
    };
    const std::map<QString, QRect> after = places(w.c);
    for (const auto& [name, growth] : expected) {
        QVERIFY2(before.count(name) == 1 && after.count(name) == 1, qPrintable(name));
        const QRect old = before.at(name);
        const QRect grown(old.x() + growth.moveX, old.y() + growth.moveY,
                          old.width() + growth.growX, old.height() + growth.growY);
        QVERIFY2(after.at(name) == grown, qPrintable(name));
    }
    // Everything stays inside the grown window.
    for (const auto& [name, place] : after) {
        const QRect within = w.c.tabs->geometry();
        const bool onPage = w.c.tabs->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        QVERIFY2(onPage ? QRect(QPoint(), within.size()).contains(place)
                        : window->rect().contains(place),
                 qPrintable(name));
    }

    // Back at the opening size, every control is at its opening place again.
    window->resize(opening);
    QTRY_COMPARE(window->size(), opening);
    QVERIFY(places(w.c) == before);
    // The opening size is the least: a smaller one is refused.
    window->resize(opening - QSize(100, 100));
    QCOMPARE(window->size(), opening);
}

void WindowTest::numberColumnFitsTheRowCount() {
    FakeDialogs dialogs;
    ShownWindow w;
    const QHeaderView* columns = w.c.resultList->horizontalHeader();
    const QFontMetrics metrics = w.c.resultList->fontMetrics();

    QVERIFY(runThroughButton(w, "\\d", "12345"));
    const int fewRows = columns->sectionSize(0);
    QVERIFY(fewRows >= columns->fontMetrics().horizontalAdvance(QString::fromUtf8("序号")));

    // 123,456 rows: six digits, wider than the header, and not measured row by row.
    QVERIFY(runThroughButton(w, "\\d", AnsiText(123456, '8'), 60000));
    QCOMPARE(w.c.table->rowCount(), 123456);
    const int manyRows = columns->sectionSize(0);
    QVERIFY(manyRows >= metrics.horizontalAdvance(QStringLiteral("123456")));
    QVERIFY(manyRows > fewRows);
    QCOMPARE(manyRows, numberColumnWidth(w.c.resultList, 123456));
}

void WindowTest::textColumnsFitTheirRowsWithinACap() {
    FakeDialogs dialogs;
    ShownWindow w;
    QHeaderView* columns = w.c.resultList->horizontalHeader();
    const QFontMetrics metrics = w.c.resultList->fontMetrics();
    // Group 1 short, group 2 long past the cap, then a last group that takes the rest.
    const AnsiText longWord(200, 'w');
    QVERIFY(runThroughButton(w, "(a)(w+)(b)", "a" + longWord + "b"));
    // The short group shows its whole header, and no more than a little air beside it.
    const int header = columns->fontMetrics().horizontalAdvance(QString::fromUtf8("子匹配文本1"));
    QVERIFY(columns->sectionSize(2) >= header);
    QVERIFY(columns->sectionSize(2) <= header + 40);
    QVERIFY(metrics.horizontalAdvance(QString::fromStdString(longWord)) > FIT_MAX_WIDTH);
    QCOMPARE(columns->sectionSize(3), FIT_MAX_WIDTH);
    QCOMPARE(columns->sectionSize(1), FIT_MAX_WIDTH);

    // With room to spare, the last column takes the rest of the view.
    QVERIFY(runThroughButton(w, "(a)(b)", "ab"));
    QCOMPARE(columns->sectionPosition(3) + columns->sectionSize(3),
             w.c.resultList->viewport()->width());
    // The user can still drag a column.
    QCOMPARE(columns->sectionResizeMode(2), QHeaderView::Interactive);
    columns->resizeSection(2, 150);
    QCOMPARE(columns->sectionSize(2), 150);
}

void WindowTest::qtTextsAreChinese() {
    QMessageBox box;
    QCOMPARE(box.addButton(QMessageBox::Ok)->text(), QString::fromUtf8("确定"));
    QCOMPARE(box.addButton(QMessageBox::Cancel)->text(), QString::fromUtf8("取消"));
    // The editors' context menu.
    QPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("x"));
    std::unique_ptr<QMenu> menu(editor.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts << action->text();
        }
    }
    QVERIFY(!texts.isEmpty());
    for (const QString& text : texts) {
        // Each names its command in Chinese (a letter may remain as its accelerator).
        QVERIFY2(
            std::any_of(text.begin(), text.end(),
                        [](QChar ch) { return ch.unicode() >= 0x4E00 && ch.unicode() <= 0x9FFF; }),
            qPrintable(text));
    }
}

void WindowTest::everyButtonHasATooltip() {
    ShownWindow w;
    const auto buttons = w.c.mainWindow->findChildren<QPushButton*>();
    QVERIFY(buttons.size() >= 13); // the roster's thirteen, and any added since
    for (const QPushButton* button : buttons) {
        const QString tip = button->toolTip();
        QVERIFY2(
            std::any_of(tip.begin(), tip.end(),
                        [](QChar ch) { return ch.unicode() >= 0x4E00 && ch.unicode() <= 0x9FFF; }),
            qPrintable(button->objectName()));
    }
    QVERIFY(w.c.matchButton->toolTip().contains(QStringLiteral("F5")));
    QVERIFY(w.c.optimiseButton->toolTip().contains(QStringLiteral("F6")));
}

void WindowTest::escapeComboShowsItsWholeText() {
    ShownWindow w;
    QComboBox* combo = w.c.escapeCombo;
    QCOMPARE(combo->geometry(), QRect(440, 128, 32, 20)); // at its place
    const QLineEdit* field = combo->lineEdit();
    const QRect room = field->contentsRect().marginsRemoved(field->textMargins());
    for (int item = 0; item < combo->count(); ++item) {
        // The field's text area holds the letter, with the field's own two-pixel side margin.
        QVERIFY2(room.width() >= field->fontMetrics().horizontalAdvance(combo->itemText(item)) + 4,
                 qPrintable(combo->itemText(item)));
    }
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
