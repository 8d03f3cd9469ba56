// The explanation of a pattern: one Chinese line per node of its syntax tree, saying what the
// engine will read there, with the warnings marked on their lines and a rejected pattern's
// error after the tree read so far. Qt-free; texts are UTF-8. The page of the window shows
// these lines; the copy button and the tests take the indented text.
#pragma once

#include "regex/syntax_tree.h"

#include <string>
#include <string_view>
#include <vector>

namespace vexlo {

/// A parsed pattern with the links a tree view needs: the children of each node in order,
/// each node's row among its parent's children, and the node each warning is marked on.
/// Built once per parse; read-only afterwards.
struct Explanation {
    std::u16string pattern; // as the engine reads it
    SyntaxTree tree;
    std::vector<int> childBegin; // children of node i: children[childBegin[i] .. childBegin[i+1])
    std::vector<int> children;
    std::vector<int> row;          // row of node i among its parent's children; 0 for the root
    std::vector<int> warningNode;  // per warning of tree.warnings: the node it is marked on
    std::vector<int> warningBegin; // warnings of node i: nodeWarnings[warningBegin[i] .. +1)
    std::vector<int> nodeWarnings; // indices into tree.warnings, grouped by node
};

/// Parses pattern and links its tree. Never fails: a rejected pattern gives the tree read so
/// far and tree.error.
Explanation explainPattern(std::u16string_view pattern);

/// Links a tree already parsed from pattern (nodes in pre-order, as parsePattern gives them).
/// A node whose parent is out of range or not before it is treated as a child of the root.
Explanation linkTree(std::u16string pattern, SyntaxTree tree);

/// Number of children of node, and the child at row (-1 when row is out of range).
int childCount(const Explanation& e, int node);
int childAt(const Explanation& e, int node, int row);

/// The innermost node that holds the pattern span [start, end); for an empty span, the one
/// that holds the character at start, else the one before it (a caret at the end of a node).
/// The root when no node holds it; -1 when there are no nodes.
int innermostNode(const Explanation& e, int start, int end);

/// What node means to the engine, in Chinese, without its pattern text; for example
/// "捕获组 3，结果在“子匹配文本3”列". Empty for an index out of range.
std::string describeNode(const Explanation& e, int node);

/// The one wording of a warning code, for example "转义的字母只表示字母本身".
std::string describeWarning(SyntaxWarning code);

/// The warnings marked on node, each as "警告 " + the pattern text it concerns + "：" + its
/// wording, joined by "；"; empty when it has none.
std::string nodeWarningText(const Explanation& e, int node);

/// The line of the error of a rejected pattern: compileErrorMessage's sentence; empty when
/// the pattern was accepted.
std::string errorLine(const Explanation& e);

/// The pattern text of [start, end) for display: a control character or a lone surrogate
/// spelled as the escape the engine reads the same way (CR as \r, U+0001 as \x01), cut after
/// maxUnits units with "…". UTF-8.
std::string patternExcerpt(std::u16string_view pattern, int start, int end, int maxUnits = 40);

/// The whole explanation as indented text, one line per node in pre-order: two blanks per
/// level (deeper levels carry their depth instead), the node's pattern text (none for an
/// empty node), then its description and warnings in brackets; the error line last, marked
/// "[错误]". Lines end with "\n".
std::string explanationText(const Explanation& e);

} // namespace vexlo
