// Light shades keep the violet text of sourceBox readable; the strong shades are the same
// hues, darker.
#include "ui/highlight_colours.h"

#include <array>

namespace vexlo {
namespace {

const QColor MATCH_TONES[2] = {QColor(255, 240, 165), QColor(255, 214, 140)};
const QColor CURRENT_MATCH(255, 170, 60);

struct GroupShades {
    QColor plain;
    QColor strong;
};

const std::array<GroupShades, GROUP_COLOURS> GROUP_SHADES = {{
    {QColor(180, 235, 160), QColor(110, 205, 90)},  // green
    {QColor(170, 205, 255), QColor(95, 150, 255)},  // blue
    {QColor(255, 185, 205), QColor(245, 120, 160)}, // pink
    {QColor(150, 230, 225), QColor(60, 195, 185)},  // teal
    {QColor(220, 195, 250), QColor(180, 135, 240)}, // lilac
    {QColor(225, 210, 170), QColor(195, 170, 110)}, // sand
}};

} // namespace

QColor matchColour(int row, bool strong) {
    if (strong) {
        return CURRENT_MATCH;
    }
    return MATCH_TONES[row % 2 == 0 ? 0 : 1];
}

QColor groupColour(int group, bool strong) {
    const GroupShades& shades =
        GROUP_SHADES[std::size_t((group < 1 ? 0 : group - 1) % GROUP_COLOURS)];
    return strong ? shades.strong : shades.plain;
}

} // namespace vexlo
