// The syntax tree: what each construct parses to (as vexlo-explain's lines), the members of
// classes, the tree of a rejected pattern, and the tree's invariants over the case file and
// over generated patterns.
#include "regex/syntax_tree.h"
#include "regex/tree_lines.h"
#include "tools/case_file.h"

#include "printable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace vexlo {
namespace {

using Kind = CompileError::Kind;

struct TreeCase {
    const char16_t* pattern;
    const char* lines; // treeLines of the pattern's tree
};

TEST(SyntaxTree, ReadsEachConstructAsTheEngineDoes) {
    const TreeCase cases[] = {
        // A quantifier takes only the last character of a literal run; escapes join the run.
        {u"a\\x41\\n*", "0\t0\t8\tsequence\n"
                        "1\t0\t5\tliteral\n"
                        "1\t5\t8\tquantifier\t0,inf,greedy\n"
                        "2\t5\t7\tliteral\n"},
        // Every quantifier form, counts normalised, lazy marks.
        {u"a{2}b{3,}c{0,5}?d??", "0\t0\t19\tsequence\n"
                                 "1\t0\t4\tquantifier\t2,2,greedy\n"
                                 "2\t0\t1\tliteral\n"
                                 "1\t4\t9\tquantifier\t3,inf,greedy\n"
                                 "2\t4\t5\tliteral\n"
                                 "1\t9\t16\tquantifier\t0,5,lazy\n"
                                 "2\t9\t10\tliteral\n"
                                 "1\t16\t19\tquantifier\t0,1,lazy\n"
                                 "2\t16\t17\tliteral\n"},
        // Branches are sequences, empty ones included; a group holds its alternation.
        {u"||", "0\t0\t2\talternation\n"
                "1\t0\t0\tsequence\n"
                "1\t1\t1\tsequence\n"
                "1\t2\t2\tsequence\n"},
        {u"(a|)+\\1", "0\t0\t7\tsequence\n"
                      "1\t0\t5\tquantifier\t1,inf,greedy\n"
                      "2\t0\t4\tgroup\t1\n"
                      "3\t1\t3\talternation\n"
                      "4\t1\t2\tsequence\n"
                      "5\t1\t2\tliteral\n"
                      "4\t3\t3\tsequence\n"
                      "1\t5\t7\tbackreference\t1\n"},
        // The three other groups; a lookahead may be repeated.
        {u"(?:a)(?=b)(?!c)*?", "0\t0\t17\tsequence\n"
                               "1\t0\t5\tnon-capturing-group\n"
                               "2\t3\t4\tsequence\n"
                               "3\t3\t4\tliteral\n"
                               "1\t5\t10\tlookahead\n"
                               "2\t8\t9\tsequence\n"
                               "3\t8\t9\tliteral\n"
                               "1\t10\t17\tquantifier\t0,inf,lazy\n"
                               "2\t10\t15\tnegative-lookahead\n"
                               "3\t13\t14\tsequence\n"
                               "4\t13\t14\tliteral\n"},
        // Anchors, boundaries, dot and the set escapes.
        {u"^\\b.\\W\\B$", "0\t0\t9\tsequence\n"
                          "1\t0\t1\tline-start\n"
                          "1\t1\t3\tword-boundary\n"
                          "1\t3\t4\tany\n"
                          "1\t4\t6\tescape-class\tW\n"
                          "1\t6\t8\tnot-word-boundary\n"
                          "1\t8\t9\tline-end\n"},
        // \12 after one group: back-reference 1, then the digit 2.
        {u"(a)\\12", "0\t0\t6\tsequence\n"
                     "1\t0\t3\tgroup\t1\n"
                     "2\t1\t2\tsequence\n"
                     "3\t1\t2\tliteral\n"
                     "1\t3\t5\tbackreference\t1\n"
                     "1\t5\t6\tliteral\n"},
        // A group counts from its opening parenthesis, so it can be referred to inside itself;
        // one that opens later cannot.
        {u"(a\\1)\\2(b)", "0\t0\t10\tsequence\n"
                          "1\t0\t5\tgroup\t1\n"
                          "2\t1\t4\tsequence\n"
                          "3\t1\t2\tliteral\n"
                          "3\t2\t4\tbackreference\t1\n"
                          "1\t5\t7\toctal\t2\n"
                          "1\t7\t10\tgroup\t2\n"
                          "2\t8\t9\tsequence\n"
                          "3\t8\t9\tliteral\n"
                          "warning\t5\t7\toctal-escape\n"},
        // Octal takes at most three digits and stays below 256; 8 and 9 are themselves.
        {u"\\8\\400\\0", "0\t0\t8\tsequence\n"
                         "1\t0\t2\tliteral\n"
                         "1\t2\t5\toctal\t32\n"
                         "1\t5\t6\tliteral\n"
                         "1\t6\t8\toctal\t0\n"
                         "warning\t0\t2\tletter-escape\n"
                         "warning\t2\t5\toctal-escape\n"},
        // Warnings on escapes that mean only their letter and on a brace that is not a count.
        {u"\\A\\x4\\u12\\cJ\\c1\\e{,2}", "0\t0\t21\tsequence\n"
                                         "1\t0\t21\tliteral\n"
                                         "warning\t0\t2\tletter-escape\n"
                                         "warning\t2\t4\tshort-hex-escape\n"
                                         "warning\t5\t7\tshort-hex-escape\n"
                                         "warning\t12\t14\tletter-escape\n"
                                         "warning\t15\t17\tletter-escape\n"
                                         "warning\t17\t18\tliteral-brace\n"},
        // Inside a class: \b is the backspace, digits are octal, \B is a letter.
        {u"x[\\b\\1\\B]", "0\t0\t9\tsequence\n"
                          "1\t0\t1\tliteral\n"
                          "1\t1\t9\tclass\n"
                          "warning\t2\t4\tbackspace-in-class\n"
                          "warning\t4\t6\toctal-escape\n"
                          "warning\t6\t8\tletter-escape\n"},
        // Offsets count UTF-16 units: a surrogate pair is two, and + repeats its second.
        {u"\U0001F600+中[^]a]", "0\t0\t9\tsequence\n"
                                "1\t0\t1\tliteral\n"
                                "1\t1\t3\tquantifier\t1,inf,greedy\n"
                                "2\t1\t2\tliteral\n"
                                "1\t3\t4\tliteral\n"
                                "1\t4\t9\tnegated-class\n"},
        {u"", "0\t0\t0\tsequence\n"},
    };
    for (const TreeCase& c : cases)
        EXPECT_EQ(treeLines(parsePattern(c.pattern)), c.lines) << printable(c.pattern);
}

TEST(SyntaxTree, KeepsTheTreeReadBeforeAnError) {
    const TreeCase cases[] = {
        // Open groups end where reading stopped; the error names the innermost one.
        {u"(a|b(c", "0\t0\t6\tsequence\n"
                    "1\t0\t6\tgroup\t1\n"
                    "2\t1\t6\talternation\n"
                    "3\t1\t2\tsequence\n"
                    "4\t1\t2\tliteral\n"
                    "3\t3\t6\tsequence\n"
                    "4\t3\t4\tliteral\n"
                    "4\t4\t6\tgroup\t2\n"
                    "5\t5\t6\tsequence\n"
                    "6\t5\t6\tliteral\n"
                    "error\t4\tunbalanced-parenthesis\n"},
        // The item that fails is left out: the class, the second star, the lookbehind.
        {u"ab[z-a]", "0\t0\t2\tsequence\n"
                     "1\t0\t2\tliteral\n"
                     "error\t3\tbad-range\n"},
        {u"a**", "0\t0\t2\tsequence\n"
                 "1\t0\t2\tquantifier\t0,inf,greedy\n"
                 "2\t0\t1\tliteral\n"
                 "error\t2\tnothing-to-repeat\n"},
        {u"(x(?<=a)", "0\t0\t2\tsequence\n"
                      "1\t0\t2\tgroup\t1\n"
                      "2\t1\t2\tsequence\n"
                      "3\t1\t2\tliteral\n"
                      "error\t2\tunsupported-syntax\n"},
        {u"\\A[a\\", "0\t0\t2\tsequence\n"
                     "1\t0\t2\tliteral\n"
                     "warning\t0\t2\tletter-escape\n"
                     "error\t4\ttrailing-backslash\n"},
        {u"a{3,2}", "0\t0\t1\tsequence\n"
                    "1\t0\t1\tliteral\n"
                    "error\t1\tbad-quantifier\n"},
    };
    for (const TreeCase& c : cases)
        EXPECT_EQ(treeLines(parsePattern(c.pattern)), c.lines) << printable(c.pattern);
}

TEST(SyntaxTree, ListsClassMembersAsTheEngineReadsThem) {
    const SyntaxTree tree = parsePattern(u"[]a-c\\d-z\\x41-\\u0043\\b-]");
    ASSERT_EQ(tree.error.kind, Kind::none);
    ASSERT_EQ(tree.nodes.size(), 2u);
    const SyntaxNode& cls = tree.nodes[1];
    EXPECT_EQ(cls.kind, SyntaxKind::charClass);
    struct Member {
        int start, end;
        char16_t first, last, set;
    };
    const Member expected[] = {
        {1, 2, u']', u']', 0}, // a leading ] is a member
        {2, 5, u'a', u'c', 0}, // a range
        {5, 7, 0, 0, u'd'},    // a set next to a dash: the set, the dash, the end
        {7, 8, u'-', u'-', 0},   {8, 9, u'z', u'z', 0},
        {9, 20, u'A', u'C', 0},  // a range between escapes
        {20, 22, 0x08, 0x08, 0}, // backspace
        {22, 23, u'-', u'-', 0}, // a dash before ] is itself
    };
    ASSERT_EQ(cls.members.size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        const ClassMember& m = cls.members[k];
        EXPECT_EQ(m.start, expected[k].start) << k;
        EXPECT_EQ(m.end, expected[k].end) << k;
        EXPECT_EQ(m.first, expected[k].first) << k;
        EXPECT_EQ(m.last, expected[k].last) << k;
        EXPECT_EQ(m.setLetter, expected[k].set) << k;
    }
}

TEST(SyntaxTree, DecodesLiteralTextAndNumbersGroups) {
    const SyntaxTree tree = parsePattern(u"a\\x41\\n\\u4e2d\\cJ\\.((?:b)(c))");
    ASSERT_EQ(tree.error.kind, Kind::none);
    EXPECT_EQ(tree.nodes[1].text, u"aA\n中\n.");
    EXPECT_EQ(tree.groupCount, 2);
    std::vector<int> numbers;
    for (const SyntaxNode& n : tree.nodes)
        if (n.kind == SyntaxKind::group)
            numbers.push_back(n.number);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
}

TEST(SyntaxTree, ReadsDeepNestingWithoutRecursion) {
    const std::size_t depth = 100000;
    const std::u16string deep = std::u16string(depth, u'(') + u"a" + std::u16string(depth, u')');
    const SyntaxTree tree = parsePattern(deep);
    ASSERT_EQ(tree.error.kind, Kind::none);
    EXPECT_EQ(tree.groupCount, int(depth));
    // root sequence, then a group and its sequence per level, then the literal
    ASSERT_EQ(tree.nodes.size(), 2 * depth + 2);
    EXPECT_EQ(tree.nodes.back().kind, SyntaxKind::literal);
    EXPECT_EQ(tree.nodes.back().depth, int(2 * depth + 1));
    EXPECT_EQ(tree.nodes.back().start, int(depth));

    const SyntaxTree open = parsePattern(std::u16string(depth, u'('));
    EXPECT_EQ(open.error.kind, Kind::unbalancedParenthesis);
    EXPECT_EQ(open.error.offset, int(depth) - 1);
    EXPECT_EQ(open.nodes.size(), 2 * depth + 1);
}

/// Offsets inside the pattern, children inside their parents, pre-order with depth and parent
/// consistent, an error inside the pattern.
void expectWellFormed(std::u16string_view pattern) {
    const SyntaxTree tree = parsePattern(pattern);
    const std::string shown = printable(pattern);
    if (tree.error.kind != Kind::none) {
        EXPECT_TRUE(0 <= tree.error.offset && tree.error.offset < int(pattern.size())) << shown;
    }
    ASSERT_FALSE(tree.nodes.empty()) << shown;
    EXPECT_EQ(tree.nodes[0].parent, -1) << shown;
    EXPECT_EQ(tree.nodes[0].start, 0) << shown;
    std::vector<int> childrenEnd(tree.nodes.size(), 0);
    for (std::size_t k = 0; k < tree.nodes.size(); ++k) {
        const SyntaxNode& n = tree.nodes[k];
        ASSERT_TRUE(0 <= n.start && n.start <= n.end && n.end <= int(pattern.size()))
            << shown << " node " << k;
        if (k == 0)
            continue;
        ASSERT_TRUE(n.parent >= 0 && std::size_t(n.parent) < k) << shown << " node " << k;
        const SyntaxNode& p = tree.nodes[std::size_t(n.parent)];
        EXPECT_EQ(n.depth, p.depth + 1) << shown << " node " << k;
        EXPECT_TRUE(p.start <= n.start && n.end <= p.end) << shown << " node " << k;
        // Siblings follow one another in pattern order without overlap.
        int& siblingsEnd = childrenEnd[std::size_t(n.parent)];
        EXPECT_LE(siblingsEnd, n.start) << shown << " node " << k;
        siblingsEnd = n.end;
    }
    for (const SyntaxWarningAt& w : tree.warnings)
        EXPECT_TRUE(0 <= w.start && w.start < w.end && w.end <= int(pattern.size())) << shown;
}

TEST(SyntaxTree, IsWellFormedForEveryCasePattern) {
    std::ifstream in(VEXLO_REGEX_CASES, std::ios::binary);
    ASSERT_TRUE(in);
    std::string line, error;
    int patterns = 0;
    while (std::getline(in, line)) {
        if (const auto c = cases::parseLine(line, error); c && error.empty()) {
            expectWellFormed(c->pattern);
            ++patterns;
        }
    }
    EXPECT_GT(patterns, 0);
}

TEST(SyntaxTree, IsWellFormedForGeneratedPatterns) {
    // Short strings over the characters that mean something to the parser.
    static constexpr std::u16string_view kAlphabet =
        u"()[]{}|*+?^$.\\\\\\abxuc0123489,-:=!<PbBdDwWk\u00E9\u4E2D\xD800";
    std::mt19937 random(7);
    for (int n = 0; n < 20000; ++n) {
        std::u16string pattern;
        const unsigned length = random() % 16;
        for (unsigned k = 0; k < length; ++k)
            pattern += kAlphabet[random() % kAlphabet.size()];
        expectWellFormed(pattern);
        if (HasFailure())
            return;
    }
}

} // namespace
} // namespace vexlo
