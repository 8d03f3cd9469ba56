// The tree is read again only after the pattern changes; a caret move looks the group up in
// the tree already read (a pattern being typed has its group reported after the pause).
#include "ui/pattern_group.h"

#include "match/utf16_units.h"
#include "regex/syntax_tree.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include <memory>

namespace vexlo {
namespace {

// Typing pauses this long before the pattern is read again.
constexpr int READ_PAUSE_MS = 150;

} // namespace

int capturingGroupAt(const SyntaxTree& tree, int pos) {
    // Pre-order: of the groups holding pos, the innermost comes last.
    int group = 0;
    for (const SyntaxNode& node : tree.nodes) {
        if (node.kind == SyntaxKind::group && node.start < pos && pos < node.end) {
            group = node.number;
        }
    }
    return group;
}

PatternCaretGroup::PatternCaretGroup(QPlainTextEdit* box, std::function<void(int)> changed)
    : box_(box), changed_(std::move(changed)) {
    pause_.setSingleShot(true);
    pause_.setInterval(READ_PAUSE_MS);
    QObject::connect(&pause_, &QTimer::timeout, &context_, [this] { readPattern(); });
    QObject::connect(box->document(), &QTextDocument::contentsChanged, &context_, [this] {
        tree_.reset();
        pause_.start();
    });
    QObject::connect(box, &QPlainTextEdit::cursorPositionChanged, &context_, [this] { report(); });
    readPattern();
}

PatternCaretGroup::~PatternCaretGroup() = default;

void PatternCaretGroup::readPattern() {
    tree_ = std::make_unique<SyntaxTree>();
    if (box_->document()->characterCount() - 1 <= PATTERN_GROUP_LIMIT) {
        const QString pattern = box_->toPlainText();
        *tree_ = parsePattern(unitsOf(pattern));
    }
    report();
}

void PatternCaretGroup::report() {
    if (!tree_) {
        return; // read after the pause, which reports then
    }
    changed_(capturingGroupAt(*tree_, box_->textCursor().position()));
}

} // namespace vexlo
