// The Chinese wording of each CompileError kind and the script engine's number for it.
#include "regex/compile_error_text.h"

namespace vexlo {
namespace {

using Kind = CompileError::Kind;

// The offset must lie inside pattern before it is read; a negative or too-large offset means the
// ')' is treated as missing.
bool strayParenthesis(const CompileError& error, std::u16string_view pattern) {
    return error.offset >= 0 && std::size_t(error.offset) < pattern.size() &&
           pattern[std::size_t(error.offset)] == u')';
}

} // namespace

int scriptErrorNumber(const CompileError& error, std::u16string_view pattern) {
    switch (error.kind) {
    case Kind::none:
    case Kind::engineRejected:
    case Kind::tooLarge:
        return 0;
    case Kind::unbalancedParenthesis:
        // A ')' at the offset has no partner and counts as a plain syntax error (5017); otherwise
        // a ')' is expected (5020).
        return strayParenthesis(error, pattern) ? 5017 : 5020;
    case Kind::unterminatedClass:
        return 5019;
    case Kind::trailingBackslash:
    case Kind::unsupportedSyntax:
    case Kind::badQuantifier:
        return 5017;
    case Kind::badRange:
        return 5021;
    case Kind::nothingToRepeat:
        return 5018;
    }
    // A Kind value outside the listed cases gets no number.
    return 0;
}

// Each kind maps to one fixed UTF-8 phrase, and only the parenthesis case reads the pattern.
std::string compileErrorReason(const CompileError& error, std::u16string_view pattern) {
    switch (error.kind) {
    case Kind::none:
        return {};
    case Kind::unbalancedParenthesis:
        return strayParenthesis(error, pattern) ? "多余的 ')'" : "缺少 ')'";
    case Kind::unterminatedClass:
        return "缺少 ']'";
    case Kind::trailingBackslash:
        return "末尾的 \\ 后缺少字符";
    case Kind::badRange:
        return "字符集中的范围无效";
    case Kind::badQuantifier:
        return "重复次数无效";
    case Kind::nothingToRepeat:
        return "意外的量词：前面没有可重复的内容";
    case Kind::unsupportedSyntax:
        return "不支持的语法";
    case Kind::engineRejected:
        return "引擎无法编译此正则";
    case Kind::tooLarge:
        return "正则过大或嵌套过深";
    }
    return {};
}

std::string compileErrorMessage(const CompileError& error, std::u16string_view pattern) {
    if (error.kind == Kind::none)
        return {};
    std::string text = "正则有误：" + compileErrorReason(error, pattern);
    // A negative offset leaves out the place; offsets count from 0, so they are shown plus one.
    if (error.offset >= 0)
        text += "，在第 " + std::to_string(error.offset + 1) + " 个字符";
    // Kinds that have no script number, such as tooLarge, end the sentence without the bracketed
    // number.
    if (const int number = scriptErrorNumber(error, pattern); number != 0)
        text += "（错误 " + std::to_string(number) + "）";
    return text;
}

} // namespace vexlo
