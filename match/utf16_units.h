// Where Qt strings meet the Qt-free layers: a QString's UTF-16 units as a view, no copy.
#pragma once

#include <QStringView>

#include <string_view>

namespace vexlo {

/// The units of text; valid while text is alive and unchanged.
inline std::u16string_view unitsOf(QStringView text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

} // namespace vexlo
