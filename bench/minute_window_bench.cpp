// The minute composite charts as a user waits for them in the chart window: the main window
// started offscreen on a market of 50 stocks x 250 days with six minute day files (every
// stock traded minute by minute from 09:00 to 15:29, shown in the default 5-minute bars),
// stock 1305 opened from the command line, composite chart 1 at its defaults or chart 5
// with all twelve lines and both averages chosen from the chart window's menu, in the
// one-day view or over five days side by side as the multi-day prompt sets them. The lower
// pane clicked, so that paging moves its day; each iteration chooses 前頁 or 次頁 from the
// window's menu (the shown day one back, then one forward again) and times until the window
// is painted: the daily chart of the upper pane and the composite of the lower pane redrawn.
// Beside each, in the same run: the same lower-pane kind drawn by itself onto the recording
// canvas (the renderer, without the upper pane, Qt's painting or the window's captions).

#include <benchmark/benchmark.h>

// The store headers come before Qt's, whose "slots" keyword would take a member of that name.
#include "chart/chart_kinds.h"
#include "chart/chart_state.h"
#include "chart/kinds/composite_chart.h"
#include "platform/recording_canvas.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/minute_tables.h"
#include "store/system_tables.h"
#include "support/market_store.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <chrono>
#include <stdexcept>
#include <string>

#include "chart/window/chart_form.h"
#include "main_window.h"

namespace {

using namespace qarn;

constexpr int stockcount = 50;
constexpr int daycount = 250;
constexpr int minutedays = 6;      // five shown side by side need one more
constexpr int tradedslots = 390;   // 09:00 to 15:29

const testing::StoreBuilder& market()
{
    static testing::TempFolder folder;
    static const testing::StoreBuilder& store = []() -> const testing::StoreBuilder& {
        static testing::StoreBuilder built(folder);
        testing::marketstore(built, stockcount, daycount);
        built.build();
        testing::marketminutefiles(built, built.folder(), minutedays, tradedslots);
        // The start-up makes a set without its summary files anew, empty.
        for (int n = 1; n <= minutedays; ++n) {
            store::writeminutefile(store::minutefilepath(built.folder(), n, ".adm"),
                                   store::encodeminutesummaryheader({}), store::defaultminutesummaryrecord(),
                                   stockcount + 1);
        }
        return built;
    }();
    return store;
}

/// The chart window showing the composite chart (1 or 5) over days (1 or 5), its lower
/// pane holding the paging.
class compositewindow {
public:
    compositewindow(int chart, int days)
        : main_(market(), "/1305/",
                {{"QARN", "Common", "DaytimeFilecount", std::to_string(minutedays)},
                 {"QARN", "Common", "DaytimeFileViewcount", std::to_string(minutedays)}}),
          subkind_(chart == 5 ? 7 : 3)
    {
        if (chart == 5) {
            settings::complexchart5_idou = 1;
            for (const chart::compositeline& line : chart::minutecomposite5profile().lines()) {
                *line.check = 1;
            }
        }
        form().chartmenuaction(chart::chartmenu::tchartsubchart, subkind_)->trigger();
        QApplication::processEvents();
        form().inputbox = [days](const std::string&, const std::string&, const std::string&) {
            return std::to_string(days);
        };
        action("Closed_door_TwoOrMoreDays").trigger();
        QApplication::processEvents();
        QTest::mouseClick(form().findChild<QWidget*>("Picture2"), Qt::LeftButton);
        QApplication::processEvents();
        const long long newest = static_cast<long long>(minutedays) * settings::barsperday;
        if (!store::minutebars.contains(newest) || store::minutebars[newest - settings::barsperday + 10].volume == -1 ||
            settings::charttype != 35 || settings::chartsubtype != subkind_ ||
            chart::chartstate.minutechart.window.days != days || chart::chartstate.pagingfocus != 0) {
            throw std::runtime_error("the composite chart is not shown as asked");
        }
    }

    chart::chart_Form& form() { return main_.window().chartform(); }
    int subkind() const { return subkind_; }

    /// 前頁 or 次頁 by turns, until the window is painted; the seconds taken.
    double page()
    {
        const bool back = store::minutedisplayday == minutedays;
        QAction& item = menuitem(back ? "前頁(&L)" : "次頁(&R)");
        const auto begun = std::chrono::steady_clock::now();
        item.trigger();
        QApplication::processEvents();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        if (store::minutedisplayday != (back ? minutedays - 1 : minutedays)) {
            throw std::runtime_error("the shown day did not move");
        }
        return seconds;
    }

private:
    QAction& action(const char* name)
    {
        auto* found = form().findChild<QAction*>(QString::fromLatin1(name));
        if (found == nullptr) {
            throw std::runtime_error(std::string("no action ") + name);
        }
        return *found;
    }
    QAction& menuitem(const char* caption)
    {
        for (QAction* found : form().findChildren<QAction*>()) {
            if (found->text() == QString::fromUtf8(caption)) {
                return *found;
            }
        }
        throw std::runtime_error(std::string("no menu item ").append(caption));
    }

    bench::MainWindow main_;
    int subkind_;
};

void BM_MinuteCompositeWindowPage(benchmark::State& state)
{
    compositewindow window(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.SetIterationTime(window.page());
    }
}
BENCHMARK(BM_MinuteCompositeWindowPage)
    ->ArgNames({"chart", "days"})
    ->ArgsProduct({{1, 5}, {1, 5}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void BM_MinuteCompositeWindowRenderer(benchmark::State& state)
{
    compositewindow window(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const QWidget* shown = window.form().findChild<QWidget*>("Picture2");
    platform::RecordingCanvas pane(shown->width(), shown->height());
    platform::RecordingCanvas band(192, shown->height());
    for (auto _ : state) {
        pane.forget();
        int day = store::minutedisplayday;
        chart::chartkinddraw(35, window.subkind(), {pane, band}, day);
    }
    state.counters["calls"] = static_cast<double>(pane.calls().size());
}
BENCHMARK(BM_MinuteCompositeWindowRenderer)
    ->ArgNames({"chart", "days"})
    ->ArgsProduct({{1, 5}, {1, 5}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
