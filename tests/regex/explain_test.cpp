// The explanation of patterns: the Chinese line of each kind of node as the engine reads it,
// warnings on the innermost node that holds them, a rejected pattern's tree and error, the
// node under a caret, and the indented text of the copy.
#include "regex/explain.h"

#include "regex/compile_error_text.h"
#include "regex/translate.h"

#include <gtest/gtest.h>

#include <string>

namespace vexlo {
namespace {

// The first node of kind that starts at start; -1 when there is none.
int findNode(const Explanation& e, SyntaxKind kind, int start) {
    for (std::size_t i = 0; i < e.tree.nodes.size(); ++i) {
        if (e.tree.nodes[i].kind == kind && e.tree.nodes[i].start == start)
            return int(i);
    }
    return -1;
}

std::string nodeExcerpt(const Explanation& e, int node) {
    if (node < 0)
        return "<none>";
    const SyntaxNode& n = e.tree.nodes[std::size_t(node)];
    return patternExcerpt(e.pattern, n.start, n.end, 1000);
}

struct NodeCase {
    const char16_t* pattern;
    SyntaxKind kind;
    int start;
    const char* expected;
};

TEST(Explain, DescribesEachKindOfNodeAsTheEngineReadsIt) {
    using K = SyntaxKind;
    const NodeCase cases[] = {
        // Sequences say what they are to their parent.
        {u"ab", K::sequence, 0, "整个正则：依次匹配以下 1 项"},
        {u"", K::sequence, 0, "整个正则：空，匹配空文本"},
        {u"a|b|", K::alternation, 0, "选择：以下 3 个分支之一，从左到右先试先得"},
        {u"a|b|", K::sequence, 4, "分支 3：空，匹配空文本"},
        {u"(?:xy)", K::sequence, 3, "组内：依次匹配以下 1 项"},
        // Literals: escapes decoded, characters that do not show themselves named.
        {u"abc", K::literal, 0, "文字 “abc”：按原样匹配这 3 个字符"},
        {u"a\\r\\n\\t\\u4e2d\u6587 ", K::literal, 0,
         "文字 “a”、回车符 CR、换行符 LF、制表符 TAB、“中文”、空格：按原样匹配这 7 个字符"},
        {u"\\x41\\cJ", K::literal, 0, "文字 “A”、换行符 LF：按原样匹配这 2 个字符"},
        // The dot matches CR in this engine; only LF is left out.
        {u".", K::any, 0, "任意字符：除换行符 LF 外的任何一个字符（回车符 CR 也算）"},
        // Classes: members as read, ranges spelled out, \b the backspace, negation.
        {u"[a-z_\\d]", K::charClass, 0,
         "字符集：以下各项中的一个字符：“a” 到 “z”、“_”、\\d（0-9）"},
        {u"[^\\n\\b]", K::negatedClass, 0,
         "排除型字符集：一个不属于以下各项的字符（包括换行符 LF 和回车符 CR）：换行符 LF、退格符 "
         "BS"},
        {u"[\\w-z]", K::charClass, 0,
         "字符集：以下各项中的一个字符：\\w（ASCII 字母、数字、_）、“-”、“z”"},
        {u"[\\x41-\\u0043]", K::charClass, 0, "字符集：以下各项中的一个字符：“A” 到 “C”"},
        // The set escapes are ASCII.
        {u"\\d", K::escapeClass, 0, "数字：0-9 中的一个（仅 ASCII，全角数字不算）"},
        {u"\\S", K::escapeClass, 0, "非空白：空格、TAB、LF、VT、FF、CR 以外的任意一个字符"},
        {u"\\w", K::escapeClass, 0, "单词字符：ASCII 字母、数字或下划线 _ 中的一个（汉字不算）"},
        // Anchors stand at every CR and every LF; boundaries look at ASCII word characters.
        {u"^", K::lineStart, 0,
         "行首：文本开头，以及每个回车符 CR 和每个换行符 LF 之后（多行模式）"},
        {u"$", K::lineEnd, 0, "行尾：文本末尾，以及每个回车符 CR 和每个换行符 LF 之前（多行模式）"},
        {u"\\b", K::wordBoundary, 0,
         "单词边界：一侧是单词字符（ASCII 字母、数字、_）而另一侧不是的位置"},
        {u"\\B", K::notWordBoundary, 0,
         "非单词边界：两侧都是单词字符（ASCII 字母、数字、_）或都不是的位置"},
        // Groups by number, named as the result table names their column.
        {u"(a)(?:b)(c)((d))", K::group, 12, "捕获组 4：所匹配的文本在“子匹配文本4”列"},
        {u"(?:b)", K::nonCapturingGroup, 0, "非捕获组：只分组，不占组号"},
        {u"(?=x)", K::lookahead, 0, "正向预查：此处之后必须能匹配其内容，不占用字符"},
        {u"(?!x)", K::negativeLookahead, 0, "负向预查：此处之后不能匹配其内容，不占用字符"},
        // Quantifiers: minimum, maximum, greedy or lazy.
        {u"a*", K::quantifier, 0, "重复 0 次或多次，贪婪：尽可能多"},
        {u"a+?", K::quantifier, 0, "重复 1 次或多次，懒惰：尽可能少"},
        {u"a?", K::quantifier, 0, "可有可无（0 次或 1 次），贪婪：尽可能多"},
        {u"a{3}", K::quantifier, 0, "恰好重复 3 次"},
        {u"a{2,}?", K::quantifier, 0, "至少重复 2 次，懒惰：尽可能少"},
        {u"a{2,5}", K::quantifier, 0, "重复 2 到 5 次，贪婪：尽可能多"},
        {u"(ab){0,1}?", K::quantifier, 0, "可有可无（0 次或 1 次），懒惰：尽可能少"},
        // \12 is a back-reference only with twelve groups before it; else an octal code.
        {u"(a)\\1", K::backreference, 3,
         "反向引用：再次匹配捕获组 1 所匹配的文本（“子匹配文本1”列）"},
        {u"(a)\\12", K::backreference, 3,
         "反向引用：再次匹配捕获组 1 所匹配的文本（“子匹配文本1”列）"},
        {u"\\12", K::octal, 0, "八进制字符码：字符码 10（U+000A），即换行符 LF"},
        {u"\\101", K::octal, 0, "八进制字符码：字符码 65（U+0041），即“A”"},
    };
    for (const NodeCase& c : cases) {
        const Explanation e = explainPattern(c.pattern);
        const int node = findNode(e, c.kind, c.start);
        SCOPED_TRACE(patternExcerpt(e.pattern, 0, int(e.pattern.size()), 1000));
        ASSERT_GE(node, 0);
        EXPECT_EQ(describeNode(e, node), c.expected);
    }
}

struct WarningCase {
    const char16_t* pattern;
    SyntaxKind kind; // of the node the warnings are marked on
    int start;
    const char* expected;
};

TEST(Explain, MarksWarningsOnTheInnermostNodeThatHoldsThem) {
    using K = SyntaxKind;
    const WarningCase cases[] = {
        {u"x\\Ay", K::literal, 0, "警告 \\A：转义的字母只表示字母本身，此引擎没有这个转义"},
        {u"(a\\Z)", K::literal, 1, "警告 \\Z：转义的字母只表示字母本身，此引擎没有这个转义"},
        {u"a{", K::literal, 0, "警告 {：“{” 不是重复次数的开头，按普通字符匹配"},
        {u"\\12", K::octal, 0, "警告 \\12：前面的捕获组不够，不是反向引用，按八进制字符码读取"},
        {u"\\x4", K::literal, 0,
         "警告 \\x：\\x 后不足 2 位或 \\u 后不足 4 位十六进制数字，只表示字母本身"},
        {u"[a\\b]", K::charClass, 0, "警告 \\b：字符集中的 \\b 是退格符 BS，不是单词边界"},
        // Two on one line, in the order of the pattern.
        {u"\\e\\u12", K::literal, 0,
         "警告 \\e：转义的字母只表示字母本身，此引擎没有这个转义；"
         "警告 \\u：\\x 后不足 2 位或 \\u 后不足 4 位十六进制数字，只表示字母本身"},
    };
    for (const WarningCase& c : cases) {
        const Explanation e = explainPattern(c.pattern);
        SCOPED_TRACE(patternExcerpt(e.pattern, 0, int(e.pattern.size()), 1000));
        const int node = findNode(e, c.kind, c.start);
        ASSERT_GE(node, 0);
        EXPECT_EQ(nodeWarningText(e, node), c.expected);
        // No other node carries a warning.
        for (std::size_t i = 0; i < e.tree.nodes.size(); ++i) {
            if (int(i) != node) {
                EXPECT_EQ(nodeWarningText(e, int(i)), "") << "node " << i;
            }
        }
    }
}

TEST(Explain, EachWarningCodeHasItsOwnWording) {
    const SyntaxWarning codes[] = {SyntaxWarning::letterEscape, SyntaxWarning::literalBrace,
                                   SyntaxWarning::octalEscape, SyntaxWarning::shortHexEscape,
                                   SyntaxWarning::backspaceInClass};
    for (const SyntaxWarning a : codes) {
        EXPECT_FALSE(describeWarning(a).empty());
        for (const SyntaxWarning b : codes) {
            if (a != b) {
                EXPECT_NE(describeWarning(a), describeWarning(b));
            }
        }
    }
}

TEST(Explain, RejectedPatternShowsTheTreeReadSoFarAndTheErrorLast) {
    const Explanation e = explainPattern(u"x(ab");
    EXPECT_EQ(explanationText(e), "x(ab    整个正则：依次匹配以下 2 项\n"
                                  "  x    文字 “x”：按原样匹配这 1 个字符\n"
                                  "  (ab    捕获组 1：所匹配的文本在“子匹配文本1”列\n"
                                  "    ab    组内：依次匹配以下 1 项\n"
                                  "      ab    文字 “ab”：按原样匹配这 2 个字符\n"
                                  "[错误] 正则有误：缺少 ')'，在第 2 个字符（错误 5020）\n");

    // The error line is the status line's sentence, for the translator's own error.
    for (const char16_t* pattern : {u"a)", u"*a", u"a{2,1}", u"[b-a]", u"(?<=a)b", u"a\\"}) {
        const Explanation rejected = explainPattern(pattern);
        const CompileError error = translatePattern(pattern, {}).error;
        ASSERT_NE(error.kind, CompileError::Kind::none);
        EXPECT_EQ(errorLine(rejected), compileErrorMessage(error, pattern));
        const std::string text = explanationText(rejected);
        EXPECT_EQ(text.substr(text.rfind("[错误] ")), "[错误] " + errorLine(rejected) + "\n");
    }
    EXPECT_EQ(errorLine(explainPattern(u"ab")), "");
}

struct CaretCase {
    const char16_t* pattern;
    int start, end;       // the caret (start == end) or the selection
    const char* expected; // the pattern text of the node found
};

TEST(Explain, FindsTheInnermostNodeUnderACaretOrASelection) {
    const CaretCase cases[] = {
        {u"ab(cd)*e", 3, 3, "cd"},       // inside the group's literal
        {u"ab(cd)*e", 2, 2, "(cd)"},     // on the open parenthesis
        {u"ab(cd)*e", 6, 6, "(cd)*"},    // on the quantifier
        {u"ab(cd)*e", 8, 8, "e"},        // at the end: the node before
        {u"ab(cd)*e", 1, 4, "ab(cd)*e"}, // a selection over two items: their sequence
        {u"ab(cd)*e", 3, 5, "cd"},       // a selection of the literal
        {u"a|b", 1, 1, "a|b"},           // the bar belongs to the alternation only
        {u"[a-z]x", 2, 2, "[a-z]"},      // inside a class
        {u"", 0, 0, ""},                 // the empty pattern: its root
        {u"ab", 7, 9, "ab"},             // past the end: the root
    };
    for (const CaretCase& c : cases) {
        const Explanation e = explainPattern(c.pattern);
        SCOPED_TRACE(patternExcerpt(e.pattern, 0, int(e.pattern.size()), 1000) + " at " +
                     std::to_string(c.start));
        EXPECT_EQ(nodeExcerpt(e, innermostNode(e, c.start, c.end)), c.expected);
    }
}

TEST(Explain, LinksEveryNodeToItsParentsRow) {
    for (const char16_t* pattern : {u"a(b|c(d)*)+[x]|(?=y)z", u"((((a))))", u"(ab", u"a|"}) {
        const Explanation e = explainPattern(pattern);
        int linked = 0;
        for (std::size_t i = 1; i < e.tree.nodes.size(); ++i) {
            const int parent = e.tree.nodes[i].parent;
            EXPECT_EQ(childAt(e, parent, e.row[i]), int(i));
            ++linked;
        }
        int children = 0;
        for (std::size_t i = 0; i < e.tree.nodes.size(); ++i)
            children += childCount(e, int(i));
        EXPECT_EQ(children, linked);
        EXPECT_EQ(childAt(e, 0, childCount(e, 0)), -1);
        EXPECT_EQ(childAt(e, -1, 0), -1);
    }
}

TEST(Explain, HandBuiltTreeWithABadParentHangsUnderTheRoot) {
    SyntaxTree tree;
    const auto node = [](SyntaxKind kind, int start, int end, int depth, int parent) {
        SyntaxNode n;
        n.kind = kind;
        n.start = start;
        n.end = end;
        n.depth = depth;
        n.parent = parent;
        return n;
    };
    tree.nodes.push_back(node(SyntaxKind::sequence, 0, 2, 0, -1));
    tree.nodes.push_back(node(SyntaxKind::literal, 0, 1, 1, 7)); // parent out of range
    tree.nodes.push_back(node(SyntaxKind::literal, 1, 2, 1, 2)); // its own parent
    tree.nodes[1].text = u"a";
    tree.nodes[2].text = u"b";
    tree.warnings.push_back({SyntaxWarning::literalBrace, 5, 6}); // outside every node
    const Explanation e = linkTree(u"ab", std::move(tree));
    EXPECT_EQ(childCount(e, 0), 2);
    EXPECT_EQ(childAt(e, 0, 1), 2);
    EXPECT_EQ(e.warningNode[0], 0);
    EXPECT_FALSE(nodeWarningText(e, 0).empty());
}

TEST(Explain, ExcerptSpellsInvisibleCharactersAndCutsLongText) {
    const std::u16string pattern = u"a\r\n\t\x01\x7F\xD83D\xDE00\xD800z";
    EXPECT_EQ(patternExcerpt(pattern, 0, int(pattern.size())), "a\\r\\n\\t\\x01\\x7F😀\\uD800z");
    EXPECT_EQ(patternExcerpt(u"abcdef", 1, 5, 2), "bc…");
    EXPECT_EQ(patternExcerpt(u"abc", -4, 99), "abc");
    EXPECT_EQ(patternExcerpt(u"abc", 2, 1), "");
}

TEST(Explain, DeepNestingIsLinkedAndItsCopyIndentsOnlySoFar) {
    constexpr int depth = 100000;
    const std::u16string deep = std::u16string(depth, u'(') + u"a" + std::u16string(depth, u')');
    const Explanation e = explainPattern(deep);
    ASSERT_EQ(e.tree.error.kind, CompileError::Kind::none);
    EXPECT_EQ(nodeExcerpt(e, innermostNode(e, depth, depth)), "a");
    EXPECT_EQ(childCount(e, 0), 1);

    const Explanation forty =
        explainPattern(std::u16string(40, u'(') + u"a" + std::u16string(40, u')'));
    const std::string text = explanationText(forty);
    // The literal lies at depth 81: 32 levels of indentation, then its depth.
    EXPECT_NE(text.find("\n" + std::string(64, ' ') + "[81] a    文字 “a”"), std::string::npos);
}

} // namespace
} // namespace vexlo
