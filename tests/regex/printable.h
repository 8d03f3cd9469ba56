// The tests' way of showing a UTF-16 pattern or subject in a failure message.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vexlo {

/// s with every unit outside printable ASCII written as \uXXXX.
inline std::string printable(std::u16string_view s) {
    std::string out;
    for (const char16_t c : s) {
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", unsigned(c));
            out += buf;
        }
    }
    return out;
}

} // namespace vexlo
