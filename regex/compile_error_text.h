// Why a pattern was rejected, said in the window's language: the one wording that the status
// line and the explanation of the pattern both show. Qt-free; texts are UTF-8.
#pragma once

#include "regex/regex.h"

#include <string>
#include <string_view>

namespace vexlo {

/// The script engine's error number for the reason (5017 "syntax error", 5018 "unexpected
/// quantifier", 5019 "expected ']'", 5020 "expected ')'", 5021 "invalid range in character
/// set"); 0 where the engine has none (a pattern beyond this program's limits). pattern is
/// the pattern that was rejected (a ')' at the offset tells a stray one from a missing one).
int scriptErrorNumber(const CompileError& error, std::u16string_view pattern);

/// The reason alone, in Chinese (UTF-8), for example "缺少 ')'"; empty for kind none.
std::string compileErrorReason(const CompileError& error, std::u16string_view pattern);

/// The whole sentence: the reason, the place (the character number, counting from 1) and
/// the engine's error number where it has one, for example
/// "正则有误：缺少 ')'，在第 5 个字符（错误 5020）".
std::string compileErrorMessage(const CompileError& error, std::u16string_view pattern);

} // namespace vexlo
