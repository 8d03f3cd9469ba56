// The Chinese wording of the explanation: one description per kind of node, one per warning
// code, characters named as the user would say them, and the indented text of the copy.
#include "regex/explain.h"

#include "regex/compile_error_text.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdio>

namespace vexlo {
namespace {

// A literal longer than this is named by its first 60 units followed by "…" in charRun, so a
// 100-unit literal shows 60.
constexpr std::size_t kMaxShownChars = 60;   // characters of a literal named on its line
constexpr std::size_t kMaxShownMembers = 40; // members of a class named on its line
constexpr int kMaxIndentLevels = 32;         // deeper levels of the copy carry their number

// U8_APPEND_UNSAFE writes one to four bytes without checks. Callers keep lone surrogates away from
// it: controlName names them, and patternExcerpt spells them as escapes.
void appendUtf8(std::string& out, UChar32 c) {
    char buffer[U8_MAX_LENGTH];
    int length = 0;
    U8_APPEND_UNSAFE(buffer, length, c);
    out.append(buffer, std::size_t(length));
}

// Always at least four upper-case hex digits, for example 0x7F gives "U+007F". A char16_t never
// needs more than "U+FFFF" plus the terminator, which fits the buffer.
std::string hexCode(char16_t c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "U+%04X", unsigned(c));
    return buffer;
}

// The name of a character that does not show itself; empty for one that does.
std::string controlName(char16_t c) {
    switch (c) {
    case 0x00:
        return "空字符 NUL";
    case 0x08:
        return "退格符 BS";
    case 0x09:
        return "制表符 TAB";
    case 0x0A:
        return "换行符 LF";
    case 0x0B:
        return "垂直制表符 VT";
    case 0x0C:
        return "换页符 FF";
    case 0x0D:
        return "回车符 CR";
    case 0x20:
        return "空格";
    case 0xA0:
        return "不换行空格 U+00A0";
    case 0x3000:
        return "全角空格 U+3000";
    default:
        break;
    }
    // This covers the C0 controls not named above, DEL and the C1 range 0x7F..0x9F. For example
    // 0x01 gives "控制字符 U+0001", while 0x0A was already named by the switch.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return "控制字符 " + hexCode(c);
    // Surrogates are named rather than encoded, because one unit alone has no UTF-8 form.
    if (U16_IS_SURROGATE(c))
        return "代理单元 " + hexCode(c);
    return {};
}

// One character as its name, or itself in quotes.
std::string charName(char16_t c) {
    std::string name = controlName(c);
    if (!name.empty())
        return name;
    // The curly quotes mark the character as shown text, as opposed to a name.
    name = "“";
    appendUtf8(name, c);
    return name + "”";
}

// A run of characters: quoted stretches of characters that show themselves, named ones
// between them, separated by "、"; cut after kMaxShownChars with the count.
std::string charRun(std::u16string_view text) {
    std::string out;
    bool inQuote = false;
    // For "a\tb" the loop yields “a”、制表符 TAB、“b”. Characters that show themselves share one pair
    // of quotes until a named character breaks the run.
    const std::size_t shown = std::min(text.size(), kMaxShownChars);
    for (std::size_t i = 0; i < shown; ++i) {
        const char16_t c = text[i];
        const std::string name = controlName(c);
        if (name.empty()) {
            if (!inQuote)
                out += out.empty() ? "“" : "、“";
            inQuote = true;
            appendUtf8(out, c);
            continue;
        }
        if (inQuote)
            out += "”";
        inQuote = false;
        // A name is never quoted. It takes the "、" separator only when something precedes it.
        out += out.empty() ? name : "、" + name;
    }
    if (inQuote)
        out += "”";
    if (shown < text.size())
        out += "…";
    return out;
}

// A character that does not show itself, spelled as the escape the engine reads as it.
std::string escapeSpelling(char16_t c) {
    switch (c) {
    case 0x09:
        return "\\t";
    case 0x0A:
        return "\\n";
    case 0x0B:
        return "\\v";
    case 0x0C:
        return "\\f";
    case 0x0D:
        return "\\r";
    default:
        break;
    }
    char buffer[8];
    if (c < 0x100)
        std::snprintf(buffer, sizeof buffer, "\\x%02X", unsigned(c));
    else
        std::snprintf(buffer, sizeof buffer, "\\u%04X", unsigned(c));
    return buffer;
}

std::string number(int n) {
    return std::to_string(n);
}

// A set escape as a member of a class.
std::string setEscapeName(char16_t letter) {
    switch (letter) {
    case u'd':
        return "\\d（0-9）";
    case u'D':
        return "\\D（0-9 以外）";
    case u's':
        return "\\s（空格、TAB、LF、VT、FF、CR）";
    case u'S':
        return "\\S（空白以外）";
    case u'w':
        return "\\w（ASCII 字母、数字、_）";
    case u'W':
        return "\\W（ASCII 字母、数字、_ 以外）";
    default:
        // Letters other than the six set escapes are shown as a backslash and the letter.
        return "\\" + std::string(1, char(letter));
    }
}

std::string describeEscapeClass(char16_t letter) {
    switch (letter) {
    case u'd':
        return "数字：0-9 中的一个（仅 ASCII，全角数字不算）";
    case u'D':
        return "非数字：0-9 以外的任意一个字符（包括换行符 LF 和回车符 CR）";
    case u's':
        return "空白：空格、制表符 TAB、换行符 LF、垂直制表符 VT、换页符 FF、回车符 CR 中的一个"
               "（全角空格不算）";
    case u'S':
        return "非空白：空格、TAB、LF、VT、FF、CR 以外的任意一个字符";
    case u'w':
        return "单词字符：ASCII 字母、数字或下划线 _ 中的一个（汉字不算）";
    case u'W':
        return "非单词字符：ASCII 字母、数字、下划线 _ 以外的任意一个字符（汉字也算）";
    default:
        return "字符类 " + setEscapeName(letter);
    }
}

std::string classMembers(const std::vector<ClassMember>& members) {
    std::string out;
    const std::size_t shown = std::min(members.size(), kMaxShownMembers);
    for (std::size_t i = 0; i < shown; ++i) {
        const ClassMember& m = members[i];
        if (!out.empty())
            out += "、";
        // setLetter is nonzero only for a set escape written inside the class. Otherwise
        // first..last is a single character or a range.
        if (m.setLetter != 0)
            out += setEscapeName(m.setLetter);
        else if (m.first == m.last)
            out += charName(m.first);
        else
            out += charName(m.first) + " 到 " + charName(m.last);
    }
    // The total counts every member, not only the 40 shown.
    if (shown < members.size())
        out += "…（共 " + number(int(members.size())) + " 项）";
    return out;
}

std::string describeClass(const SyntaxNode& n) {
    const bool negated = n.kind == SyntaxKind::negatedClass;
    // An empty class either matches nothing, or in its negated form matches any character.
    if (n.members.empty())
        return negated ? "字符集 [^]：任意一个字符（包括换行符 LF 和回车符 CR）"
                       : "空字符集 []：什么也不匹配";
    if (negated)
        return "排除型字符集：一个不属于以下各项的字符（包括换行符 LF 和回车符 CR）：" +
               classMembers(n.members);
    return "字符集：以下各项中的一个字符：" + classMembers(n.members);
}

std::string describeQuantifier(const SyntaxNode& n) {
    std::string count;
    // A negative max means no upper bound, so {2,} reads "至少重复 2 次", while * and + get their own
    // wordings.
    if (n.max < 0) {
        count = n.min == 0   ? "重复 0 次或多次"
                : n.min == 1 ? "重复 1 次或多次"
                             : "至少重复 " + number(n.min) + " 次";
    } else if (n.min == n.max) {
        count = "恰好重复 " + number(n.min) + " 次";
    } else if (n.min == 0 && n.max == 1) {
        count = "可有可无（0 次或 1 次）";
    } else {
        count = "重复 " + number(n.min) + " 到 " + number(n.max) + " 次";
    }
    // With a fixed count, greed cannot change the match. {3}? therefore only notes that laziness
    // is the same as greed here.
    if (n.min == n.max)
        return count + (n.greedy ? "" : "（懒惰，次数固定，与贪婪相同）");
    return count + (n.greedy ? "，贪婪：尽可能多" : "，懒惰：尽可能少");
}

std::string columnName(int group) {
    return "“子匹配文本" + number(group) + "”";
}

std::string describeOctal(const SyntaxNode& n) {
    // n.number is used as the character code itself. For n.number 65 this gives "字符码
    // 65（U+0041），即“A”".
    const char16_t code = char16_t(n.number);
    return "八进制字符码：字符码 " + number(n.number) + "（" + hexCode(code) + "），即" +
           charName(code);
}

// What a sequence is to its parent: the whole pattern, a branch, or a group's content.
std::string sequenceRole(const Explanation& e, int node) {
    const int parent = e.tree.nodes[std::size_t(node)].parent;
    // The root and any node whose parent index is out of range are worded as the whole pattern.
    if (node == 0 || parent < 0 || std::size_t(parent) >= e.tree.nodes.size())
        return "整个正则：";
    if (e.tree.nodes[std::size_t(parent)].kind == SyntaxKind::alternation)
        return "分支 " + number(e.row[std::size_t(node)] + 1) + "：";
    return "组内：";
}

} // namespace

std::string describeNode(const Explanation& e, int node) {
    if (node < 0 || std::size_t(node) >= e.tree.nodes.size())
        return {};
    const SyntaxNode& n = e.tree.nodes[std::size_t(node)];
    // The count comes from the links that linkTree built, not from the tree itself.
    const int children = childCount(e, node);
    switch (n.kind) {
    case SyntaxKind::alternation:
        return "选择：以下 " + number(children) + " 个分支之一，从左到右先试先得";
    case SyntaxKind::sequence:
        return sequenceRole(e, node) +
               (children == 0 ? "空，匹配空文本" : "依次匹配以下 " + number(children) + " 项");
    case SyntaxKind::literal:
        return "文字 " + charRun(n.text) + "：按原样匹配这 " + number(int(n.text.size())) +
               " 个字符";
    case SyntaxKind::any:
        return "任意字符：除换行符 LF 外的任何一个字符（回车符 CR 也算）";
    case SyntaxKind::charClass:
    case SyntaxKind::negatedClass:
        return describeClass(n);
    case SyntaxKind::escapeClass:
        return describeEscapeClass(n.letter);
    case SyntaxKind::lineStart:
        return "行首：文本开头，以及每个回车符 CR 和每个换行符 LF 之后（多行模式）";
    case SyntaxKind::lineEnd:
        return "行尾：文本末尾，以及每个回车符 CR 和每个换行符 LF 之前（多行模式）";
    case SyntaxKind::wordBoundary:
        return "单词边界：一侧是单词字符（ASCII 字母、数字、_）而另一侧不是的位置";
    case SyntaxKind::notWordBoundary:
        return "非单词边界：两侧都是单词字符（ASCII 字母、数字、_）或都不是的位置";
    case SyntaxKind::group:
        return "捕获组 " + number(n.number) + "：所匹配的文本在" + columnName(n.number) + "列";
    case SyntaxKind::nonCapturingGroup:
        return "非捕获组：只分组，不占组号";
    case SyntaxKind::lookahead:
        return "正向预查：此处之后必须能匹配其内容，不占用字符";
    case SyntaxKind::negativeLookahead:
        return "负向预查：此处之后不能匹配其内容，不占用字符";
    case SyntaxKind::quantifier:
        return describeQuantifier(n);
    case SyntaxKind::backreference:
        return "反向引用：再次匹配捕获组 " + number(n.number) + " 所匹配的文本（" +
               columnName(n.number) + "列）";
    case SyntaxKind::octal:
        return describeOctal(n);
    }
    // This is reached only for a kind value outside the listed enumerators.
    return {};
}

std::string describeWarning(SyntaxWarning code) {
    switch (code) {
    case SyntaxWarning::letterEscape:
        return "转义的字母只表示字母本身，此引擎没有这个转义";
    case SyntaxWarning::literalBrace:
        return "“{” 不是重复次数的开头，按普通字符匹配";
    case SyntaxWarning::octalEscape:
        return "前面的捕获组不够，不是反向引用，按八进制字符码读取";
    case SyntaxWarning::shortHexEscape:
        return "\\x 后不足 2 位或 \\u 后不足 4 位十六进制数字，只表示字母本身";
    case SyntaxWarning::backspaceInClass:
        return "字符集中的 \\b 是退格符 BS，不是单词边界";
    }
    return {};
}

std::string nodeWarningText(const Explanation& e, int node) {
    if (node < 0 || std::size_t(node) >= e.tree.nodes.size())
        return {};
    std::string out;
    // warningBegin has one more entry than there are nodes, so [node + 1] is in range for any
    // valid node. The node's warnings are indices into tree.warnings.
    const int begin = e.warningBegin[std::size_t(node)];
    const int end = e.warningBegin[std::size_t(node) + 1];
    for (int k = begin; k < end; ++k) {
        const SyntaxWarningAt& w = e.tree.warnings[std::size_t(e.nodeWarnings[std::size_t(k)])];
        if (!out.empty())
            out += "；";
        // The excerpt is cut at 12 units, so a long escape stays readable on the line. Several
        // warnings are joined by "；".
        out += "警告 " + patternExcerpt(e.pattern, w.start, w.end, 12) + "：" +
               describeWarning(w.code);
    }
    return out;
}

std::string errorLine(const Explanation& e) {
    // explanationText adds the "[错误]" line only when this sentence is non-empty.
    return compileErrorMessage(e.tree.error, e.pattern);
}

std::string patternExcerpt(std::u16string_view pattern, int start, int end, int maxUnits) {
    const int size = int(pattern.size());
    // Clamping keeps the span inside the pattern. Clamping end against start turns a reversed span
    // into an empty one.
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    // A maxUnits below 1 is treated as 1. For a 50-unit span with maxUnits 40, stop is start + 40
    // and "…" is appended.
    const int stop = std::min(end, start + std::max(maxUnits, 1));
    std::string out;
    for (int i = start; i < stop;) {
        UChar32 c;
        // The read is limited to stop, so a surrogate pair cut by the limit yields its lone lead
        // unit, which is then escaped. A whole pair becomes one supplementary code point.
        U16_NEXT(pattern.data(), i, stop, c);
        // Only C0 controls, DEL and lone surrogates are spelled as escapes. Each of them fits in a
        // char16_t, so the cast loses nothing.
        if (c < 0x20 || c == 0x7F || U_IS_SURROGATE(c))
            out += escapeSpelling(char16_t(c));
        else
            appendUtf8(out, c);
    }
    if (stop < end)
        out += "…";
    return out;
}

std::string explanationText(const Explanation& e) {
    std::string out;
    const std::size_t n = e.tree.nodes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const SyntaxNode& node = e.tree.nodes[i];
        // A negative depth is indented as the root.
        const int depth = std::max(node.depth, 0);
        // Indentation stops at 32 levels, or 64 blanks. A node at depth 40 gets 64 blanks followed
        // by "[40] ", so deep trees do not run off the line.
        out.append(std::size_t(std::min(depth, kMaxIndentLevels)) * 2, ' ');
        if (depth > kMaxIndentLevels)
            out += "[" + number(depth) + "] ";
        const std::string excerpt = patternExcerpt(e.pattern, node.start, node.end);
        // A node with an empty span, such as an empty sequence, gets no excerpt and no four-blank
        // separator.
        if (!excerpt.empty())
            out += excerpt + "    ";
        out += describeNode(e, int(i));
        const std::string warnings = nodeWarningText(e, int(i));
        if (!warnings.empty())
            out += "    [" + warnings + "]";
        out += '\n';
    }
    // The error line comes after every node line, so a rejected pattern shows the tree read so far
    // first.
    const std::string error = errorLine(e);
    if (!error.empty())
        out += "[错误] " + error + '\n';
    return out;
}

} // namespace vexlo
