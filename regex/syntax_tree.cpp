// The parser of the engine's pattern language: one left-to-right pass that builds the syntax
// tree with a stack of open groups (never recursion, so deep nesting cannot exhaust the call
// stack), then lays the tree out in pre-order.
#include "regex/syntax_tree.h"

#include "regex/char_class.h"
#include "regex/escapes.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vexlo {
namespace {

using namespace escapes;
using Kind = CompileError::Kind;

constexpr int kMaxCount = 65535; // the engine's largest repeat count

/// A node while the tree grows: its children by index into the drafts.
struct Draft {
    SyntaxNode node;
    std::vector<int> children;
};

/// A group being read (or the whole pattern): its node and the sequences of its branches, the
/// last one being filled.
struct Frame {
    int group = -1; // draft of the group; -1 for the whole pattern
    std::vector<int> branches;
};

// What the current branch ended with, for the quantifier rules.
enum class Last { nothing, atom, assertion, quantifier };

/// Reads a count {n}, {n,} or {n,m} whose brace is p[i]; on success i is past the closing
/// brace, max is -1 for no upper bound, and the numbers saturate just above kMaxCount.
bool readCount(std::u16string_view p, std::size_t& i, int& min, int& max) {
    std::size_t j = i + 1;
    auto number = [&](int& value) {
        const std::size_t start = j;
        value = 0;
        while (j < p.size() && isDigit(p[j])) {
            value = std::min(value * 10 + (p[j] - u'0'), kMaxCount + 1);
            ++j;
        }
        return j > start;
    };
    if (!number(min))
        return false;
    max = min;
    if (j < p.size() && p[j] == u',') {
        ++j;
        if (!number(max))
            max = -1;
    }
    if (j >= p.size() || p[j] != u'}')
        return false;
    i = j + 1;
    return true;
}

class Parser {
  public:
    explicit Parser(std::u16string_view pattern) : p_(pattern) {}
    SyntaxTree run();

  private:
    bool failed() const { return tree_.error.kind != Kind::none; }
    void fail(Kind kind, std::size_t offset) {
        if (!failed())
            tree_.error = {kind, int(offset)};
    }
    char16_t at(std::size_t i) const { return i < p_.size() ? p_[i] : char16_t(0); }
    bool has(std::size_t i) const { return i < p_.size(); }

    int add(SyntaxKind kind, std::size_t start, std::size_t end) {
        Draft d;
        d.node.kind = kind;
        d.node.start = int(start);
        d.node.end = int(end);
        drafts_.push_back(std::move(d));
        return int(drafts_.size()) - 1;
    }
    std::vector<int>& items() { return drafts_[open_.back().branches.back()].children; }
    void item(int draft, Last last) {
        items().push_back(draft);
        last_ = last;
    }
    void warn(SyntaxWarning code, std::size_t start, std::size_t end) {
        tree_.warnings.push_back({code, int(start), int(end)});
    }

    void openGroup();
    void closeGroup();
    void alternative();
    void closeFrame(std::size_t end, bool closed);
    void quantifier();
    void escape();
    void literal(char16_t c, std::size_t start, std::size_t end);
    SyntaxTree finish();

    std::u16string_view p_;
    std::size_t i_ = 0;
    std::vector<Draft> drafts_;
    std::vector<Frame> open_; // the whole pattern, then the groups still open
    Last last_ = Last::nothing;
    std::size_t lastCharStart_ = 0; // where the last character of a literal run began
    int root_ = -1;
    SyntaxTree tree_;
};

SyntaxTree Parser::run() {
    open_.push_back({-1, {add(SyntaxKind::sequence, 0, 0)}});
    while (has(i_) && !failed()) {
        const std::size_t start = i_;
        const char16_t c = p_[i_];
        switch (c) {
        case u'(':
            openGroup();
            break;
        case u')':
            closeGroup();
            break;
        case u'|':
            alternative();
            break;
        case u'*':
        case u'+':
        case u'?':
            quantifier();
            break;
        case u'{': {
            std::size_t end = i_;
            int min = 0, max = 0;
            if (readCount(p_, end, min, max)) {
                quantifier();
            } else {
                warn(SyntaxWarning::literalBrace, start, start + 1);
                literal(c, start, start + 1);
                ++i_;
            }
            break;
        }
        case u'^':
        case u'$':
            item(add(c == u'^' ? SyntaxKind::lineStart : SyntaxKind::lineEnd, start, start + 1),
                 Last::assertion);
            ++i_;
            break;
        case u'.':
            item(add(SyntaxKind::any, start, start + 1), Last::atom);
            ++i_;
            break;
        case u'[': {
            SyntaxNode cls;
            if (readClass(p_, i_, cls, tree_.warnings, tree_.error)) {
                const int d = add(cls.kind, start, i_);
                drafts_[std::size_t(d)].node.members = std::move(cls.members);
                item(d, Last::atom);
            }
            break;
        }
        case u'\\':
            escape();
            break;
        default:
            literal(c, start, start + 1);
            ++i_;
            break;
        }
    }
    if (!failed() && open_.size() > 1)
        fail(Kind::unbalancedParenthesis,
             std::size_t(drafts_[std::size_t(open_.back().group)].node.start));
    return finish();
}

void Parser::openGroup() {
    const std::size_t start = i_;
    const char16_t next = at(i_ + 2);
    if (at(i_ + 1) == u'*' && has(i_ + 2) && ((next >= u'A' && next <= u'Z') || next == u':')) {
        fail(Kind::unsupportedSyntax, start); // a PCRE verb such as (*ACCEPT)
        return;
    }
    SyntaxKind kind = SyntaxKind::group;
    std::size_t length = 1;
    if (at(i_ + 1) == u'?') {
        // Only (?: (?= (?!; lookbehind, named groups, inline flags, atomic groups and
        // comments are not the engine's syntax.
        if (next == u':')
            kind = SyntaxKind::nonCapturingGroup;
        else if (next == u'=')
            kind = SyntaxKind::lookahead;
        else if (next == u'!')
            kind = SyntaxKind::negativeLookahead;
        else {
            fail(Kind::unsupportedSyntax, start);
            return;
        }
        length = 3;
    }
    const int d = add(kind, start, start);
    if (kind == SyntaxKind::group)
        drafts_[std::size_t(d)].node.number = ++tree_.groupCount;
    i_ += length;
    open_.push_back({d, {add(SyntaxKind::sequence, i_, i_)}});
    last_ = Last::nothing;
}

void Parser::closeGroup() {
    if (open_.size() < 2) {
        fail(Kind::unbalancedParenthesis, i_);
        return;
    }
    closeFrame(i_, true);
    ++i_;
    // A group, and as the engine allows also a lookahead, may be repeated.
    last_ = Last::atom;
}

void Parser::alternative() {
    drafts_[std::size_t(open_.back().branches.back())].node.end = int(i_);
    ++i_;
    open_.back().branches.push_back(add(SyntaxKind::sequence, i_, i_));
    last_ = Last::nothing;
}

/// Ends the innermost frame at end (the offset of its ')' when closed, else where reading
/// stopped): its last branch, the alternation of its branches, and its group, which becomes
/// an item of the enclosing branch.
void Parser::closeFrame(std::size_t end, bool closed) {
    Frame frame = std::move(open_.back());
    open_.pop_back();
    drafts_[std::size_t(frame.branches.back())].node.end = int(end);
    int body = frame.branches.front();
    if (frame.branches.size() > 1) {
        body = add(SyntaxKind::alternation,
                   std::size_t(drafts_[std::size_t(frame.branches.front())].node.start), end);
        drafts_[std::size_t(body)].children = std::move(frame.branches);
    }
    if (frame.group < 0) {
        root_ = body;
        return;
    }
    Draft& group = drafts_[std::size_t(frame.group)];
    group.node.end = int(closed ? end + 1 : end);
    group.children.push_back(body);
    items().push_back(frame.group);
}

/// A quantifier at i_: * + ? or a valid count {n} {n,} {n,m}, with an optional lazy '?'. It
/// takes the last item of the branch, which must be an atom; of a literal run, only the last
/// character.
void Parser::quantifier() {
    const std::size_t start = i_;
    if (last_ != Last::atom) {
        fail(Kind::nothingToRepeat, start);
        return;
    }
    int min = 0, max = -1;
    if (p_[i_] == u'{') {
        readCount(p_, i_, min, max);
        if (min > kMaxCount || max > kMaxCount || (max >= 0 && max < min)) {
            i_ = start;
            fail(Kind::badQuantifier, start);
            return;
        }
    } else {
        min = p_[i_] == u'+' ? 1 : 0;
        max = p_[i_] == u'?' ? 1 : -1;
        ++i_;
    }
    bool greedy = true;
    if (at(i_) == u'?' && has(i_)) {
        greedy = false;
        ++i_;
    }
    int atom = items().back();
    Draft& run = drafts_[std::size_t(atom)];
    if (run.node.kind == SyntaxKind::literal && run.node.text.size() > 1) {
        const char16_t last = run.node.text.back();
        const int runEnd = run.node.end;
        run.node.text.pop_back();
        run.node.end = int(lastCharStart_);
        atom = add(SyntaxKind::literal, lastCharStart_, std::size_t(runEnd));
        drafts_[std::size_t(atom)].node.text = std::u16string(1, last);
        items().push_back(atom);
    }
    const int q =
        add(SyntaxKind::quantifier, std::size_t(drafts_[std::size_t(atom)].node.start), i_);
    Draft& node = drafts_[std::size_t(q)];
    node.node.min = min;
    node.node.max = max;
    node.node.greedy = greedy;
    node.children.push_back(atom);
    items().back() = q;
    last_ = Last::quantifier;
}

void Parser::escape() {
    const std::size_t start = i_;
    if (!has(i_ + 1)) {
        fail(Kind::trailingBackslash, start);
        return;
    }
    std::size_t i = i_ + 1;
    const char16_t c = p_[i];
    if (c == u'b' || c == u'B') {
        i_ = i + 1;
        item(add(c == u'b' ? SyntaxKind::wordBoundary : SyntaxKind::notWordBoundary, start, i_),
             Last::assertion);
        return;
    }
    const Ranges* set = nullptr;
    bool negated = false;
    if (setOfEscape(c, set, negated)) {
        i_ = i + 1;
        const int d = add(SyntaxKind::escapeClass, start, i_);
        drafts_[std::size_t(d)].node.letter = c;
        item(d, Last::atom);
        return;
    }
    if (isDigit(c) && c != u'0') {
        // \nm is a back-reference when that many groups precede it (open ones included),
        // else \n followed by the digit m when n groups do; else octal (8 and 9 stand for
        // themselves).
        const int groups = tree_.groupCount;
        const int one = c - u'0';
        const bool twoDigits = has(i + 1) && isDigit(p_[i + 1]);
        const int two = twoDigits ? one * 10 + (p_[i + 1] - u'0') : 0;
        int ref = 0;
        if (twoDigits && two <= groups) {
            ref = two;
            i += 2;
        } else if (one <= groups) {
            ref = one;
            i += 1;
        }
        if (ref > 0) {
            i_ = i;
            const int d = add(SyntaxKind::backreference, start, i_);
            drafts_[std::size_t(d)].node.number = ref;
            item(d, Last::atom);
            return;
        }
    }
    if (isOctal(c)) {
        const char16_t value = octalEscape(p_, i);
        i_ = i;
        const int d = add(SyntaxKind::octal, start, i_);
        drafts_[std::size_t(d)].node.number = value;
        if (c != u'0')
            warn(SyntaxWarning::octalEscape, start, i_);
        item(d, Last::atom);
        return;
    }
    const char16_t value = characterEscape(p_, i);
    i_ = i;
    warnCharacterEscape(p_, start, i_, tree_.warnings);
    literal(value, start, i_);
}

/// Adds one character to the branch: to the literal run it ends with, or as a new run.
void Parser::literal(char16_t c, std::size_t start, std::size_t end) {
    const std::vector<int>& branch = items();
    if (!branch.empty() && drafts_[std::size_t(branch.back())].node.kind == SyntaxKind::literal) {
        SyntaxNode& run = drafts_[std::size_t(branch.back())].node;
        run.text += c;
        run.end = int(end);
    } else {
        const int d = add(SyntaxKind::literal, start, end); // may move the drafts
        drafts_[std::size_t(d)].node.text = std::u16string(1, c);
        items().push_back(d);
    }
    lastCharStart_ = start;
    last_ = Last::atom;
}

/// Closes what is still open (at the error, for a rejected pattern) and lays the drafts out
/// in pre-order with depth and parent.
SyntaxTree Parser::finish() {
    // Reading stops before the item that failed, so i_ is where the tree read so far ends.
    while (!open_.empty())
        closeFrame(i_, false);
    tree_.nodes.reserve(drafts_.size());
    struct Visit {
        int draft;
        int depth;
        int parent;
    };
    std::vector<Visit> stack{{root_, 0, -1}};
    while (!stack.empty()) {
        const Visit v = stack.back();
        stack.pop_back();
        Draft& d = drafts_[std::size_t(v.draft)];
        const int index = int(tree_.nodes.size());
        d.node.depth = v.depth;
        d.node.parent = v.parent;
        tree_.nodes.push_back(std::move(d.node));
        for (auto child = d.children.rbegin(); child != d.children.rend(); ++child)
            stack.push_back({*child, v.depth + 1, index});
    }
    return std::move(tree_);
}

} // namespace

SyntaxTree parsePattern(std::u16string_view pattern) {
    return Parser(pattern).run();
}

} // namespace vexlo
