// vexlo-explain-bench: the time to explain a 10,000-character pattern on the page "正则解释":
// parsing and linking the tree alone, the page's whole reparse (map to the box, parse, link,
// model reset, opening the tree, selecting the node under the caret), and that reparse with
// the paint of the tree that follows. The caret stands in the middle of the pattern, so the
// tree opens down to the node there. Median of 21 runs each; runs on the offscreen platform unless
// told otherwise.
#include "regex/explain.h"
#include "ui/controls.h"
#include "ui/explain_page.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int RUNS = 21;
constexpr std::size_t LENGTH = 10000;

double medianMs(const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < RUNS; ++run) {
        const auto t0 = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// piece repeated up to LENGTH characters (whole pieces only).
std::u16string repeated(std::u16string_view piece) {
    std::u16string out;
    while (out.size() + piece.size() <= LENGTH)
        out += piece;
    return out;
}

struct Sample {
    const char* name;
    std::u16string pattern;
};

QString toQString(const std::u16string& s) {
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const Sample samples[] = {
        {"mixed", repeated(u"(\\d{1,3}\\.){3}\\d+|[A-Za-z_]\\w*\\s*=\\s*\"[^\"]*\"|\\bkey\\B.+?;")},
        {"one literal", std::u16string(LENGTH, u'a')},
        {"alternation", repeated(u"ab|")},
        {"classes", repeated(u"[a-z0-9_\\s-]")},
        {"nested", std::u16string(LENGTH / 2, u'(') + std::u16string(LENGTH / 2, u')')},
        {"nested 300", std::u16string(300, u'(') + std::u16string(300, u')')},
    };

    vexlo::MainWindow window;
    const vexlo::Controls& c = window.controls();
    window.show();
    c.tabs->setCurrentIndex(3);
    vexlo::ExplainPage& page = window.explainPage();

    std::printf("%-12s %7s %6s %12s %14s %14s\n", "pattern", "units", "nodes", "parse+link",
                "page reparse", "reparse+paint");
    for (const Sample& s : samples) {
        std::size_t nodes = 0;
        const double parse =
            medianMs([&] { nodes = vexlo::explainPattern(s.pattern).tree.nodes.size(); });
        c.patternBox->setPlainText(toQString(s.pattern));
        QTextCursor caret = c.patternBox->textCursor();
        caret.setPosition(int(s.pattern.size() / 2)); // where the user types, the tree opens
        c.patternBox->setTextCursor(caret);
        const double reparse = medianMs([&] { page.refresh(); });
        const double painted = medianMs([&] {
            page.refresh();
            c.explainTree->viewport()->repaint();
        });
        std::printf("%-12s %7zu %6zu %9.3f ms %11.3f ms %11.3f ms\n", s.name, s.pattern.size(),
                    nodes, parse, reparse, painted);
    }
    return 0;
}
