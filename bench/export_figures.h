// The export of the result table timed on the real window: "导出结果…" clicked with the rows
// of \d+ over the sample text in the table, until the status line says the file is written.
#pragma once

#include "bench/report.h"

namespace vexlo {
class MainWindow;
}

namespace vexlo::bench {

/// Runs \d+ with F5, then exports its table reps times in each encoding (CSV) to a temporary
/// file; adds export_ms (UTF-8 with its mark), export_936_ms, export_stall_ms (the longest
/// gap of the window thread meanwhile), export_mb (the UTF-8 file's size), and copy_table_ms
/// with copy_table_stall_ms (Ctrl+Shift+C to the clipboard) to the scenario "\d+".
void runExportFigures(Report& report, MainWindow& window, int reps);

} // namespace vexlo::bench
