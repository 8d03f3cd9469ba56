// vexlo-explain PATTERN: prints the syntax tree of PATTERN (a UTF-8 argument) as the engine
// reads it, one line per node in pre-order, then the warnings and, for a rejected pattern,
// the error (see regex/tree_lines.h for the lines). Exit status 1 for a rejected pattern, 2
// for a wrong command line.
#include "regex/syntax_tree.h"
#include "regex/tree_lines.h"

#include <unicode/ustring.h>

#include <cstring>
#include <iostream>
#include <string>

namespace {

/// UTF-8 to UTF-16; malformed bytes become U+FFFD.
std::u16string fromUtf8(const char* text) {
    const auto length = std::int32_t(std::strlen(text));
    std::u16string out(std::size_t(length), u'\0'); // never more units than bytes
    std::int32_t written = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), length, &written, text, length, 0xFFFD, nullptr, &status);
    out.resize(U_SUCCESS(status) ? std::size_t(written) : 0);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vexlo-explain PATTERN\n";
        return 2;
    }
    const vexlo::SyntaxTree tree = vexlo::parsePattern(fromUtf8(argv[1]));
    std::cout << vexlo::treeLines(tree);
    return tree.error.kind == vexlo::CompileError::Kind::none ? 0 : 1;
}
