// Fuzzing the parser: any UTF-16 pattern (the input's bytes in pairs, little-endian) parses
// without a crash into a well-formed tree (offsets inside the pattern, pre-order with depth
// and parent, children inside their parents and in order), and is accepted exactly when the
// pattern compiles, with the same error otherwise; its explanation renders and finds the
// node under every place of the pattern.
#include "regex/explain.h"
#include "regex/regex.h"
#include "regex/syntax_tree.h"
#include "regex/tree_lines.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string pattern;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        pattern += char16_t(data[i] | (data[i + 1] << 8));
    const int length = int(pattern.size());
    const vexlo::SyntaxTree tree = vexlo::parsePattern(pattern);

    check(!tree.nodes.empty() && tree.nodes[0].parent == -1 && tree.nodes[0].depth == 0);
    std::vector<int> childrenEnd(tree.nodes.size(), 0);
    for (std::size_t k = 0; k < tree.nodes.size(); ++k) {
        const vexlo::SyntaxNode& n = tree.nodes[k];
        check(0 <= n.start && n.start <= n.end && n.end <= length);
        if (k == 0)
            continue;
        check(n.parent >= 0 && std::size_t(n.parent) < k);
        const vexlo::SyntaxNode& p = tree.nodes[std::size_t(n.parent)];
        check(n.depth == p.depth + 1 && p.start <= n.start && n.end <= p.end);
        check(childrenEnd[std::size_t(n.parent)] <= n.start);
        childrenEnd[std::size_t(n.parent)] = n.end;
    }
    for (const vexlo::SyntaxWarningAt& w : tree.warnings)
        check(0 <= w.start && w.start < w.end && w.end <= length);
    const bool accepted = tree.error.kind == vexlo::CompileError::Kind::none;
    if (!accepted)
        check(0 <= tree.error.offset && tree.error.offset < length);
    check(!vexlo::treeLines(tree).empty());

    // The explanation renders every line; the node under any place, and the node a warning
    // is marked on, hold it.
    const vexlo::Explanation e = vexlo::linkTree(pattern, tree);
    check(!vexlo::explanationText(e).empty());
    for (std::size_t k = 0; k < tree.nodes.size(); ++k)
        check(!vexlo::describeNode(e, int(k)).empty());
    const auto holds = [&](int node, int at) {
        const vexlo::SyntaxNode& n = tree.nodes[std::size_t(node)];
        return n.start <= at && at < n.end;
    };
    for (int at = 0; at <= length; ++at) {
        const int node = vexlo::innermostNode(e, at, at);
        check(node >= 0 && std::size_t(node) < tree.nodes.size());
        check(node == 0 || holds(node, at) || holds(node, at - 1));
    }
    for (std::size_t w = 0; w < tree.warnings.size(); ++w) {
        const int node = e.warningNode[w];
        check(node >= 0 && (node == 0 || (holds(node, tree.warnings[w].start) &&
                                          tree.warnings[w].end <= tree.nodes[std::size_t(node)].end)));
    }

    // The compiled pattern agrees; PCRE2's own limits may still refuse an accepted one.
    vexlo::RegexOptions options;
    options.useJit = false;
    const vexlo::Regex regex = vexlo::Regex::compile(pattern, options);
    if (accepted) {
        check(regex.ok() || regex.error().kind == vexlo::CompileError::Kind::tooLarge);
    } else {
        check(!regex.ok() && regex.error().kind == tree.error.kind &&
              regex.error().offset == tree.error.offset);
    }
    return 0;
}
