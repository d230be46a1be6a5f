// A drag of the market graph window's edge as a user makes it: the main window started
// offscreen on a market of 50 stocks x 250 days with an analysis of the newest day over
// figures as wide as a whole market's, the graph of 騰落銘柄数 by 業種 (33 pies, their names
// and counts) chosen from the main window's menu and restored from maximised; each iteration
// makes the frame a pixel wider or narrower by turns and times until the window is painted.
// Beside it, in the same run: the floor, one drawing of the same view at the picture's size
// onto an image canvas, as the window lays it out.

#include <benchmark/benchmark.h>

// The store headers come before Qt's, whose "slots" keyword would take a member of that name.
#include "platform/qt_canvas.h"
#include "store/system_tables.h"
#include "support/market_figures.h"
#include "support/market_store.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>

#include <chrono>
#include <stdexcept>

#include "analysis/market/graph_form.h"
#include "main_window.h"
#include "small_market.h"
#include "platform/qt_picture_pane.h"

namespace {

using namespace qarn;

const testing::StoreBuilder& market() { return bench::smallmarket(); }

/// The graph window restored in the main window, its frame dragged a pixel at a time.
class graphwindow {
public:
    graphwindow() : main_(market())
    {
        store::analysisstate.analysisdate = market().date(market().daycount());
        store::analysisstate.analysisperiod = 1;
        testing::widemarketfigures();
        main_.window().menuitem("qarn_marketriseandfall(2)")->trigger();
        QApplication::processEvents();
        analysis::graph_Form* graph = main_.window().graph();
        frame_ = graph != nullptr ? qobject_cast<QMdiSubWindow*>(graph->parentWidget()) : nullptr;
        if (frame_ == nullptr || !frame_->isMaximized()) {
            throw std::runtime_error("the market graph is not shown");
        }
        frame_->showNormal();
        QApplication::processEvents();
    }

    analysis::graph_Form& graph() { return *main_.window().graph(); }

    /// The frame a pixel wider or narrower, by turns, until the window is painted; the seconds taken.
    double drag()
    {
        wider_ = !wider_;
        const int width = frame_->width() + (wider_ ? 1 : -1);
        const auto begun = std::chrono::steady_clock::now();
        frame_->resize(width, frame_->height());
        QApplication::processEvents();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        if (graph().Picture1->width() != graph().centralWidget()->width()) {
            throw std::runtime_error("the picture did not follow the frame");
        }
        return seconds;
    }

private:
    bench::MainWindow main_;
    QMdiSubWindow* frame_ = nullptr;
    bool wider_ = false;
};

void BM_MarketGraphDragStep(benchmark::State& state)
{
    graphwindow window;
    for (auto _ : state) {
        state.SetIterationTime(window.drag());
    }
}
BENCHMARK(BM_MarketGraphDragStep)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_MarketGraphDrawingFloor(benchmark::State& state)
{
    graphwindow window;
    const QWidget& picture = *window.graph().Picture1;
    platform::QtImageCanvas canvas(picture.width(), picture.height());
    for (auto _ : state) {
        window.graph().picturedrawon(canvas);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}
BENCHMARK(BM_MarketGraphDrawingFloor)->Unit(benchmark::kMillisecond);

}  // namespace
