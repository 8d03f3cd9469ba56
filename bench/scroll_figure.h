// scroll_stall_ms: sourceBox scrolled a page at a time from the top of the sample text to its
// end with the matches of \d+ drawn in it; the longest the window thread was kept busy.
#pragma once

#include "bench/report.h"

namespace vexlo {
class MainWindow;
}

namespace vexlo::bench {

/// Runs \d+ with F5 over the text window holds, shows sourceBox and scrolls it down a page at
/// a time to its end, serving the repaint after each page. Adds, under WINDOW_FIGURES,
/// scroll_stall_ms (the longest gap of the 1 ms timer), scroll_page_ms and scroll_page_p99_ms
/// (the mean and 99th percentile of a page, repaint included) and scroll_pages; a note when the
/// run fails or a sampled page shows no highlighted match.
void runScrollFigure(Report& report, MainWindow& window);

} // namespace vexlo::bench
