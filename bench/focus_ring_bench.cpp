// A key on the chart window's lower pane as a user presses it: the main window started
// offscreen on a market of 50 stocks x 250 days, stock 1305 opened from the command line,
// ← and → bound to ＲＳＩチャート表示 and 出来高チャート表示; each iteration sends one of
// them by turns to the pane and times until the window is painted, the chart drawn anew.
// With the keyboard on the pane its focus ring is drawn round it and chooses its colour from
// what the pane drew beside it; beside it, in the same run, the same key sent to the same
// pane while the keyboard is elsewhere, without the ring: the floor. The two take turns with
// --benchmark_repetitions=20 --benchmark_enable_random_interleaving=true, so that neither is
// measured only while the machine is busier.

#include <benchmark/benchmark.h>

// The store headers come before Qt's, whose "slots" keyword would take a member of that name.
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/market_store.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>

#include <chrono>
#include <stdexcept>
#include <string>

#include "chart/window/chart_form.h"
#include "main_window.h"
#include "small_market.h"
#include "platform/qt_picture_pane.h"

namespace {

using namespace qarn;

const testing::StoreBuilder& market() { return bench::smallmarket(); }

/// Binds the key to the command, as the key-assignment dialog does.
void keybind(int row, int keycode, int command)
{
    store::keytable.resize(std::max<std::size_t>(store::keytable.size(), 201));
    store::keytable[row] = {0, static_cast<std::int16_t>(keycode), 0, static_cast<std::int16_t>(command)};
    store::keycount = std::max(store::keycount, row);
}

/// The chart window of stock 1305, its lower pane given the keyboard or not.
class chartwindow {
public:
    explicit chartwindow(bool keyboard) : main_(market(), "/1305/")
    {
        main_.window().setGeometry(0, 0, 1366, 768);
        keybind(1, 37, 2600);  // ←
        keybind(2, 39, 2300);  // →
        QApplication::processEvents();
        pane_ = form().findChild<platform::QtPicturePane*>("Picture2");
        if (pane_ == nullptr || !pane_->isVisible()) {
            throw std::runtime_error("the chart is not shown");
        }
        const QImage without = pane_->grab().toImage();
        pane_->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (!pane_->hasFocus() || pane_->grab().toImage() == without) {
            throw std::runtime_error("the pane shows no ring with the keyboard");
        }
        if (!keyboard) {
            form().setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        }
        press();
        if (settings::charttype == kindbefore_) {
            throw std::runtime_error("the key did not change the chart");
        }
    }

    chart::chart_Form& form() { return main_.window().chartform(); }

    /// ← or → by turns, until the window is painted; the seconds taken.
    double press()
    {
        kindbefore_ = settings::charttype;
        left_ = !left_;
        QKeyEvent key(QEvent::KeyPress, left_ ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
        const auto begun = std::chrono::steady_clock::now();
        QApplication::sendEvent(pane_, &key);
        QApplication::processEvents();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    }

private:
    bench::MainWindow main_;
    platform::QtPicturePane* pane_ = nullptr;
    bool left_ = false;
    int kindbefore_ = 0;
};

void BM_ChartKeyWithTheRing(benchmark::State& state)
{
    chartwindow window(true);
    for (auto _ : state) {
        state.SetIterationTime(window.press());
    }
}
BENCHMARK(BM_ChartKeyWithTheRing)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ChartKeyWithoutTheRingFloor(benchmark::State& state)
{
    chartwindow window(false);
    for (auto _ : state) {
        state.SetIterationTime(window.press());
    }
}
BENCHMARK(BM_ChartKeyWithoutTheRingFloor)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
