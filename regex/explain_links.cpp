// The links of an explained tree: children in order, rows, the node each warning belongs to,
// and the innermost node at a place of the pattern. Linear in the number of nodes, so a long
// pattern is linked in well under a millisecond.
#include "regex/explain.h"

#include <algorithm>
#include <utility>

namespace vexlo {
namespace {

bool validNode(const Explanation& e, int node) {
    return node >= 0 && std::size_t(node) < e.tree.nodes.size();
}

// The parent a view should use: a parent out of range or not before its child (which a
// well-formed pre-order tree never has) becomes the root.
int linkedParent(const std::vector<SyntaxNode>& nodes, std::size_t i) {
    if (i == 0)
        return -1;
    const int parent = nodes[i].parent;
    return parent >= 0 && std::size_t(parent) < i ? parent : 0;
}

bool holds(const SyntaxNode& n, int start, int end) {
    if (start == end)
        return n.start <= start && start < n.end;
    return n.start <= start && end <= n.end;
}

// The deepest ancestor-or-self of the last node that starts at or before start and holds the
// span. Nodes are in pre-order, so starts do not decrease along the vector and a node that
// holds the span is an ancestor of that last node.
int deepestHolding(const Explanation& e, int start, int end) {
    const std::vector<SyntaxNode>& nodes = e.tree.nodes;
    auto after = std::upper_bound(nodes.begin(), nodes.end(), start,
                                  [](int s, const SyntaxNode& n) { return s < n.start; });
    int node = int(after - nodes.begin()) - 1;
    while (node >= 0) {
        if (holds(nodes[std::size_t(node)], start, end))
            return node;
        node = linkedParent(nodes, std::size_t(node));
    }
    return -1;
}

} // namespace

Explanation linkTree(std::u16string pattern, SyntaxTree tree) {
    Explanation e;
    e.pattern = std::move(pattern);
    e.tree = std::move(tree);
    const std::vector<SyntaxNode>& nodes = e.tree.nodes;
    const std::size_t n = nodes.size();

    // Children: count, prefix sums, then place each node after its parent's earlier children.
    e.childBegin.assign(n + 1, 0);
    for (std::size_t i = 1; i < n; ++i)
        ++e.childBegin[std::size_t(linkedParent(nodes, i)) + 1];
    for (std::size_t i = 0; i < n; ++i)
        e.childBegin[i + 1] += e.childBegin[i];
    e.children.assign(n == 0 ? 0 : n - 1, 0);
    e.row.assign(n, 0);
    std::vector<int> placed(n, 0);
    for (std::size_t i = 1; i < n; ++i) {
        const std::size_t parent = std::size_t(linkedParent(nodes, i));
        e.row[i] = placed[parent]++;
        e.children[std::size_t(e.childBegin[parent] + e.row[i])] = int(i);
    }

    // Warnings: each on the innermost node that holds its text (the root when none does).
    const std::vector<SyntaxWarningAt>& warnings = e.tree.warnings;
    e.warningNode.assign(warnings.size(), n == 0 ? -1 : 0);
    e.warningBegin.assign(n + 1, 0);
    for (std::size_t w = 0; w < warnings.size(); ++w) {
        const int node = deepestHolding(e, warnings[w].start, warnings[w].end);
        if (node >= 0)
            e.warningNode[w] = node;
        if (e.warningNode[w] >= 0)
            ++e.warningBegin[std::size_t(e.warningNode[w]) + 1];
    }
    for (std::size_t i = 0; i < n; ++i)
        e.warningBegin[i + 1] += e.warningBegin[i];
    e.nodeWarnings.assign(std::size_t(n == 0 ? 0 : e.warningBegin[n]), 0);
    std::vector<int> filled(n, 0);
    for (std::size_t w = 0; w < warnings.size(); ++w) {
        const int node = e.warningNode[w];
        if (node < 0)
            continue;
        const std::size_t slot =
            std::size_t(e.warningBegin[std::size_t(node)] + filled[std::size_t(node)]++);
        e.nodeWarnings[slot] = int(w);
    }
    return e;
}

Explanation explainPattern(std::u16string_view pattern) {
    return linkTree(std::u16string(pattern), parsePattern(pattern));
}

int childCount(const Explanation& e, int node) {
    if (!validNode(e, node))
        return 0;
    return e.childBegin[std::size_t(node) + 1] - e.childBegin[std::size_t(node)];
}

int childAt(const Explanation& e, int node, int row) {
    if (row < 0 || row >= childCount(e, node))
        return -1;
    return e.children[std::size_t(e.childBegin[std::size_t(node)] + row)];
}

int innermostNode(const Explanation& e, int start, int end) {
    if (end < start)
        std::swap(start, end);
    int node = deepestHolding(e, start, end);
    if (node < 0 && start == end && start > 0)
        node = deepestHolding(e, start - 1, start - 1);
    if (node < 0 && !e.tree.nodes.empty())
        node = 0;
    return node;
}

} // namespace vexlo
