// Copy and export of the result table: the keys, the export button, the status line, and the
// job that builds or writes the text off the window thread.
#include "ui/results_out.h"

#include "match/match_table.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/export_dialog.h"
#include "ui/match_command.h"
#include "ui/qt_text.h"
#include "ui/result_list.h"
#include "ui/status_line.h"
#include "ui/window_events.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace vexlo {
namespace {

constexpr int RESULTS_PAGE = 1;
// The status line is told of progress this often at most.
constexpr int PROGRESS_INTERVAL_MS = 250;

QString partialNote(bool runStillAdding) {
    return runStillAdding ? QString::fromUtf8("（匹配仍在进行，只含开始时已有的行）") : QString();
}

QShortcut* addKey(QWidget* widget, QKeyCombination key) {
    auto* shortcut = new QShortcut(QKeySequence(key), widget);
    shortcut->setContext(Qt::WidgetShortcut);
    return shortcut;
}

} // namespace

// Every connection made here uses context_ as its receiver, so each one ends when context_ is
// destroyed. The keys are Qt::WidgetShortcut, so Ctrl+C and Ctrl+Shift+C act only while resultList
// has focus.
ResultsOut::ResultsOut(const Controls& c, MatchCommand& match)
    : c_(c), match_(match), context_(std::make_unique<QObject>()),
      progressTimer_(std::make_unique<QTimer>()), folder_(QDir::homePath()) {
    QObject* context = context_.get();
    QObject::connect(addKey(c.resultList, Qt::CTRL | Qt::Key_C), &QShortcut::activated, context,
                     [this] { copyRow(); });
    QObject::connect(addKey(c.resultList, Qt::CTRL | Qt::SHIFT | Qt::Key_C), &QShortcut::activated,
                     context, [this] { copyTable(); });

    exportButton_ = new QPushButton(QString::fromUtf8("导出结果…"), c.tabs);
    exportButton_->setObjectName(QStringLiteral("exportButton"));
    exportButton_->setAutoDefault(false);
    exportButton_->setToolTip(QString::fromUtf8("把匹配结果整表写入 CSV 或 TSV 文件（UTF-8 或 "
                                                "GBK）；Ctrl+C 复制当前行，Ctrl+Shift+C 复制整表"));
    c.tabs->setCornerWidget(exportButton_, Qt::TopRightCorner);
    exportButton_->setVisible(c.tabs->currentIndex() == RESULTS_PAGE);
    QObject::connect(exportButton_, &QPushButton::clicked, context, [this] { exportTable(); });
    // The lambda holds a guarded pointer, so it does nothing if the button has been deleted while
    // tabs still emits currentChanged.
    QPointer<QPushButton> button = exportButton_;
    QObject::connect(c.tabs, &QTabWidget::currentChanged, context, [button](int page) {
        if (button)
            button->setVisible(page == RESULTS_PAGE);
    });

    // The timer is started by startProgress, and showProgress stops it once job_ is no longer
    // busy. Until then it ticks every 250 ms.
    progressTimer_->setInterval(PROGRESS_INTERVAL_MS);
    QObject::connect(progressTimer_.get(), &QTimer::timeout, context, [this] { showProgress(); });
    match_.setStartingHandler([this] { cancel(); });
    closeWatch_ = new WindowEvents(c.mainWindow, [this] { cancel(); }, {});
}

// The two callers of cancel are removed first, so neither a new run nor a window close can reach
// this object while it is being destroyed. Only then is the job cancelled.
ResultsOut::~ResultsOut() {
    match_.setStartingHandler({});
    delete closeWatch_.data();
    job_.cancel();
}

// The status message numbers rows from 1, so row 0 is reported as row 1.
void ResultsOut::copyRow() {
    const int row = currentRow(c_.resultList);
    if (row < 0) {
        setStatus(c_, QString::fromUtf8("未选中行，没有复制"));
        return;
    }
    // A table copy still building is cancelled first, so that when it finishes it cannot overwrite
    // this row on the clipboard. An export that is running is left alone.
    if (job_.busy() && kind_ == Kind::copy) {
        job_.cancel();
        stopProgress();
    }
    if (!setClipboardUnicodeText(rowLine(c_.table->snapshot(), row))) {
        setStatus(c_, QString::fromUtf8("无法写入剪切版"));
        return;
    }
    setStatus(c_, QString::fromUtf8("已复制第%1行到剪切版").arg(row + 1));
}

// The snapshot fixes the rows now, and rows a running match adds later are left out. stillAdding
// records this so the report can say so. startProgress sets kind_ before the job starts, because
// showProgress and cancel both read it.
void ResultsOut::copyTable() {
    const TableSnapshot table = c_.table->snapshot();
    const bool stillAdding = match_.running();
    startProgress(Kind::copy);
    job_.buildText(table, FieldFormat::tsv, [this, rows = table.rows, stillAdding](QString text) {
        stopProgress();
        if (!setClipboardUnicodeText(text)) {
            setStatus(c_, QString::fromUtf8("无法写入剪切版"));
            return;
        }
        setStatus(c_, QString::fromUtf8("已复制%1行到剪切版").arg(rows) + partialNote(stillAdding));
    });
}

void ResultsOut::exportTable() {
    // The suggested file lies in folder_, which is the home folder at first and afterwards the
    // folder of the last chosen target.
    const QString suggested = QDir(folder_).filePath(QString::fromUtf8("匹配结果.csv"));
    const std::optional<ExportTarget> target = askExportTarget(suggested, c_.mainWindow);
    if (!target)
        return;
    // The folder is remembered as soon as it is chosen, even if the write later fails.
    folder_ = QFileInfo(target->path).absolutePath();
    // The rows present once the user has chosen: the command starts here.
    const TableSnapshot table = c_.table->snapshot();
    const bool stillAdding = match_.running();
    startProgress(Kind::exportFile);
    // The native form is used only in messages; writeFile gets the path as the dialog returned it.
    const QString path = QDir::toNativeSeparators(target->path);
    job_.writeFile(
        table, target->path, target->format, target->encoding,
        [this, path, stillAdding](const ExportResult& result) {
            stopProgress();
            if (result.outcome == ExportResult::Outcome::written) {
                setStatus(c_, QString::fromUtf8("已导出%1行到%2").arg(result.rows).arg(path) +
                                  partialNote(stillAdding));
                return;
            }
            setStatus(c_, QString::fromUtf8("导出失败：%1（%2）").arg(result.reason, path));
            showMessage(toAnsi(QString::fromUtf8("导出失败：") + result.reason +
                               QStringLiteral("\r\n") + path),
                        MB_ICONERROR_OK, c_.mainWindow);
        });
}

// job_.cancel returns false when no job was running, so an idle cancel leaves the status line as
// it is. kind_ still names the cancelled job.
void ResultsOut::cancel() {
    if (!job_.cancel())
        return;
    stopProgress();
    setStatus(c_, kind_ == Kind::copy ? QString::fromUtf8("已取消复制")
                                      : QString::fromUtf8("已取消导出"));
}

// The first tick comes one interval after the start, so a job that finishes within 250 ms shows no
// progress at all.
void ResultsOut::startProgress(Kind kind) {
    kind_ = kind;
    progressTimer_->start();
}

void ResultsOut::showProgress() {
    if (!job_.busy()) {
        stopProgress();
        return;
    }
    const QString doing =
        kind_ == Kind::copy ? QString::fromUtf8("正在复制") : QString::fromUtf8("正在导出");
    setStatus(
        c_, QString::fromUtf8("%1：%2/%3行").arg(doing).arg(job_.rowsDone()).arg(job_.rowsTotal()));
}

void ResultsOut::stopProgress() {
    progressTimer_->stop();
}

} // namespace vexlo
