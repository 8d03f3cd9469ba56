// The page "正则解释" and its ties to patternBox: a pause timer for reparsing, click-to-select,
// caret-to-node, and the copy of the indented text.
#include "ui/explain_page.h"

#include "regex/explain.h"
#include "ui/control_ops.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/explain_model.h"
#include "ui/qt_text.h"
#include "ui/status_line.h"

#include <QCheckBox>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPromise>
#include <QPushButton>
#include <QTabWidget>
#include <QThreadPool>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <string_view>

namespace vexlo {
namespace {

// Trees up to this many nodes open fully; larger ones open their first levels only, so that
// a long pattern's page is laid out in a few milliseconds.
constexpr int EXPAND_ALL_NODES = 1000;
constexpr int EXPAND_DEPTH = 0;
// The caret opens the tree down to this depth at most: a tree view lays out deep nesting in
// time that grows with the square of the depth (5,000 levels take half a second). Below it,
// the caret selects the node's ancestor at this depth.
constexpr int MAX_OPEN_DEPTH = 64;
// Patterns longer than this are parsed on a pool thread (a million units take a few tenths of
// a second); shorter ones, in a few milliseconds at most, on the window thread.
constexpr qsizetype BACKGROUND_UNITS = 100000;

std::u16string_view unitsOf(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

int clampedAt(const std::vector<int>& offsets, int i) {
    return offsets[std::size_t(std::clamp(i, 0, int(offsets.size()) - 1))];
}

// node, or its ancestor at MAX_OPEN_DEPTH when it lies deeper.
int shallowAncestor(const Explanation& e, int node) {
    const std::vector<SyntaxNode>& nodes = e.tree.nodes;
    while (node > 0 && nodes[std::size_t(node)].depth > MAX_OPEN_DEPTH) {
        const int parent = nodes[std::size_t(node)].parent;
        node = parent >= 0 && parent < node ? parent : 0;
    }
    return node;
}

} // namespace

void buildExplainPage(Controls& c) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("explainPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    auto* bar = new QHBoxLayout;
    c.copyExplainButton = new QPushButton(QString::fromUtf8("复制解释"), page);
    c.copyExplainButton->setObjectName(QStringLiteral("copyExplainButton"));
    c.copyExplainButton->setAutoDefault(false);
    bar->addWidget(c.copyExplainButton);
    bar->addStretch(1);
    layout->addLayout(bar);

    c.explainTree = new QTreeView(page);
    c.explainTree->setObjectName(QStringLiteral("explainTree"));
    c.explainTree->setUniformRowHeights(true);
    c.explainTree->setSelectionMode(QAbstractItemView::SingleSelection);
    c.explainTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    c.explainTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.explainTree->setAllColumnsShowFocus(true);
    c.explainTree->setIndentation(14);
    c.explainTree->header()->setStretchLastSection(true);
    c.explainTree->header()->setDefaultSectionSize(180);
    layout->addWidget(c.explainTree, 1);

    c.tabs->addTab(page, QString::fromUtf8("正则解释"));
}

ExplainPage::ExplainPage(const Controls& c)
    : c_(c), model_(new ExplainModel(c.explainTree)), pause_(new QTimer(c.explainTree)) {
    QTreeView* tree = c.explainTree;
    tree->setModel(model_);
    pause_->setSingleShot(true);
    pause_->setInterval(PAUSE_MS);
    QObject::connect(pause_, &QTimer::timeout, tree, [this] { refresh(); });

    QObject::connect(c.patternBox->document(), &QTextDocument::contentsChanged, tree,
                     [this] { patternChanged(); });
    QObject::connect(c.quoteCheck, &QCheckBox::toggled, tree, [this] { patternChanged(); });
    QObject::connect(c.tabs, &QTabWidget::currentChanged, tree, [this] {
        if (pageShown() && stale_)
            refresh();
    });
    QObject::connect(c.patternBox, &QPlainTextEdit::cursorPositionChanged, tree,
                     [this] { followCaret(); });
    QObject::connect(tree, &QTreeView::clicked, tree,
                     [this](const QModelIndex& index) { selectInPattern(index); });
    QObject::connect(tree, &QTreeView::activated, tree,
                     [this](const QModelIndex& index) { selectInPattern(index); });
    QObject::connect(c.copyExplainButton, &QPushButton::clicked, tree,
                     [this] { copyExplanation(); });
}

bool ExplainPage::pageShown() const {
    return c_.tabs->currentWidget() == c_.explainTree->parentWidget();
}

void ExplainPage::patternChanged() {
    stale_ = true;
    ++revision_;
    if (pageShown())
        pause_->start(); // restarts: the pause counts from the last edit
}

void ExplainPage::refresh() {
    pause_->stop();
    const QString text = boxText(c_.patternBox);
    const bool quotes = isTicked(c_.quoteCheck);
    if (text.size() <= BACKGROUND_UNITS) {
        Parsed parsed;
        parsed.map = enginePatternMap(unitsOf(text), quotes);
        parsed.explanation =
            std::make_shared<const Explanation>(explainPattern(parsed.map.pattern));
        show(std::move(parsed));
        return;
    }
    // The pool thread works on its own copy; its result is shown only if no edit came since.
    const int revision = revision_;
    auto promise = std::make_shared<QPromise<std::shared_ptr<Parsed>>>();
    auto* watcher = new QFutureWatcher<std::shared_ptr<Parsed>>(c_.explainTree);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [this, watcher, revision] {
        watcher->deleteLater();
        if (revision == revision_ && watcher->future().resultCount() > 0)
            show(std::move(*watcher->future().result()));
    });
    watcher->setFuture(promise->future());
    QThreadPool::globalInstance()->start([promise, text, quotes] {
        promise->start();
        auto parsed = std::make_shared<Parsed>();
        parsed->map = enginePatternMap(unitsOf(text), quotes);
        parsed->explanation =
            std::make_shared<const Explanation>(explainPattern(parsed->map.pattern));
        promise->addResult(std::move(parsed));
        promise->finish();
    });
}

void ExplainPage::show(Parsed parsed) {
    map_ = std::move(parsed.map);
    model_->setExplanation(std::move(parsed.explanation));
    stale_ = false;
    QTreeView* tree = c_.explainTree;
    if (model_->explanation().tree.nodes.size() <= std::size_t(EXPAND_ALL_NODES))
        tree->expandAll();
    else
        tree->expandToDepth(EXPAND_DEPTH);
    followCaret();
}

void ExplainPage::copyExplanation() {
    if (stale_) {
        // Now, whatever the length: the copy is what the box holds.
        auto map = enginePatternMap(unitsOf(boxText(c_.patternBox)), isTicked(c_.quoteCheck));
        auto explanation = std::make_shared<const Explanation>(explainPattern(map.pattern));
        ++revision_; // a parse still running is out of date
        show({std::move(map), std::move(explanation)});
    }
    QString text = QString::fromStdString(explanationText(model_->explanation()));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (setClipboardText(toAnsi(text)))
        setStatus(c_, QString::fromUtf8("解释已复制到剪切版"));
}

void ExplainPage::selectInPattern(const QModelIndex& index) {
    const Explanation& e = model_->explanation();
    int start = 0, end = 0;
    if (model_->isErrorRow(index)) {
        start = std::max(e.tree.error.offset, 0);
        end = std::min(start + 1, int(e.pattern.size()));
    } else if (const int node = model_->nodeOf(index); node >= 0) {
        start = e.tree.nodes[std::size_t(node)].start;
        end = e.tree.nodes[std::size_t(node)].end;
    } else {
        return;
    }
    const auto [boxStart, boxEnd] = boxSpan(map_, start, end);
    selecting_ = true;
    setSelection(c_.patternBox, boxStart, boxEnd - boxStart);
    // The box shows its selection only while it has the focus.
    c_.patternBox->setFocus(Qt::OtherFocusReason);
    selecting_ = false;
}

void ExplainPage::followCaret() {
    if (selecting_ || stale_)
        return;
    const QTextCursor cursor = c_.patternBox->textCursor();
    const int start = clampedAt(map_.engineOfBox, cursor.selectionStart());
    const int end = clampedAt(map_.engineOfBox, cursor.selectionEnd());
    const Explanation& e = model_->explanation();
    QModelIndex index;
    if (e.tree.error.kind != CompileError::Kind::none && start == end &&
        start == e.tree.error.offset)
        index = model_->errorIndex();
    else
        index = model_->indexOfNode(shallowAncestor(e, innermostNode(e, start, end)));
    QTreeView* tree = c_.explainTree;
    if (!index.isValid()) {
        tree->selectionModel()->clearSelection();
        return;
    }
    tree->setCurrentIndex(index);
    tree->scrollTo(index);
}

} // namespace vexlo
