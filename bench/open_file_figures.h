// Opening a 20 MB UTF-8 log file in the real window: from the drop on sourceBox to the box
// showing it, with the window thread's longest stalls on the way.
#pragma once

#include "bench/report.h"

#include <string>

namespace vexlo {
class MainWindow;
}

namespace vexlo::bench {

/// Adds open_file_ms, open_file_max_stall_ms (the hand-over of the text to the box),
/// open_file_other_stall_ms (the longest stall apart from it), replace_text_ms (the hand-over
/// alone) and undo_open_ms, reps samples each, under scenario "window". file holds the text.
void runOpenFileFigures(Report& report, MainWindow& window, const std::string& file, int reps);

} // namespace vexlo::bench
