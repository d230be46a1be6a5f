// A run that lets window events through, and what a user does meanwhile: closes the run's
// window, ends the program from the main window, or starts another run from the main
// window's menu. The program lives, the run ends as it would have, each file it writes is as
// after it, and the user is told why the window stays or the other run does not start.

// First, before the Qt headers (see there).
#include "order_stand_in_road.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/mdiform1_form.h"
#include "platform/encoding.h"
#include "platform/run_hold.h"
#include "store/price_tables.h"
#include "support/yielding_notifier.h"

namespace qarn::testing {
namespace {

class RunHoldRoad;

enum class Meanwhile { runwindowclosed, programended, otherrunstarted };

struct RunCase {
    const char* name;
    const char* button;  // the run's button in the real-time screening window
    const char* what;    // the run as its messages name it
    /// The window's options for the run, and what must have run before it.
    std::function<void(RunHoldRoad&)> prepare;
    /// The orders file's records and the holdings file as the run leaves them.
    std::function<void(RunHoldRoad&)> leaves;
};

void PrintTo(const RunCase& run, std::ostream* out) { *out << run.name; }

class RunHoldRoad : public OrderStandInRoad,
                    public ::testing::WithParamInterface<std::tuple<RunCase, Meanwhile>> {
public:
    /// 株価分析 buys at the 10:00 tick's best ask and sells at the 10:30 tick's best bid.
    void tickrunprepare()
    {
        settings::realtimesettings.AutoDealMarketOrderKbn_Option = 1;
        settings::realtimesettings.AutoDeallMarketOrderPrice_Combo = 15;  // 現在値
    }
    std::vector<std::string> tickrunorders() const
    {
        return {orderline(neworder(0, 1), at(10, 0), 543), orderline(exitorder(), at(10, 30), 544)};
    }
    /// 簡易分析 over the minutes 株価分析 stored: a limit two ticks above the 10:00 bar's open.
    void quickprepare()
    {
        tickrunprepare();
        YieldingNotifier before;
        before.onyield = [this] { clock->set(platform::now() + 1.0 / 86400); };
        const platform::NotifierScope scope{before};
        form->findChild<QPushButton*>("rss_update_Command")->click();
        settle();
        settings::realtimesettings.AutoDealMarketOrderKbn_Option = 0;
        settings::realtimesettings.AutoDeallMarketOrderPrice_Combo = 13;  // 売り気配値2
    }
    std::vector<std::string> quickrunorders() const
    {
        std::vector<std::string> orders = tickrunorders();
        orders.push_back(orderline(neworder(2, 0), at(10, 0), 542));
        orders.push_back(orderline(exitorder(), at(10, 30), 544));
        return orders;
    }
    void leave(const std::vector<std::string>& expected)
    {
        EXPECT_EQ(recordedorders(orders()), expected);
        EXPECT_EQ(platform::readFileBytes(heldfile()).value_or("none"), "") << "the holding is sold again";
    }
    platform::DateTime at(int hour, int minute) const { return today() + platform::timeSerial(hour, minute, 0); }

    realtime::rssanalysis_Form* form = nullptr;

protected:
    std::string orders() const { return home.path().string() + "/qarnorders.txt"; }
    /// A new day for every stock in the program's own layout, which 株価更新 would import.
    std::string newday() const
    {
        std::string day = platform::formatDateCompact(platform::today()) + "\r\n";
        for (int s = 1; s <= store.stockcount(); ++s) {
            day += std::to_string(store.code(s)) + ",1,\"銘柄\",1500,1510,1490,1505,1000\r\n";
        }
        const std::filesystem::path file = home / "newday.txt";
        writeBytes(file, platform::cp932FromUtf8(day));
        return file.string();
    }
};

TEST_P(RunHoldRoad, TheRunEndsAsItWouldHaveAndTheUserIsToldWhatWasHeldOff)
{
    const auto& [run, meanwhile] = GetParam();
    form = windowready();
    ASSERT_NE(form, nullptr);
    run.prepare(*this);
    const QPointer<QWidget> screening(form);
    auto* end = form->findChild<QPushButton*>("Command2");
    ASSERT_NE(end, nullptr);
    const std::string update = newday();
    const std::int32_t newest = store::newestdayindex;

    YieldingNotifier during;
    bool acted = false;
    bool endgreyed = false;
    during.onyield = [&] {
        clock->set(platform::now() + 1.0 / 86400);  // the waits after an order pass
        if (acted) {
            return;
        }
        acted = true;
        endgreyed = !end->isEnabled();
        switch (meanwhile) {
        case Meanwhile::runwindowclosed: form->close(); break;
        case Meanwhile::programended: window().close(); break;
        case Meanwhile::otherrunstarted:
            onnextmodal(updatefrom(update));
            choose("kabuka_update");
            break;
        }
        // What a window closed now would leave behind is gone before the run's next step.
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    {
        const platform::NotifierScope scope{during};
        form->findChild<QPushButton*>(run.button)->click();
        settle();
    }
    ASSERT_TRUE(acted);
    ASSERT_TRUE(screening) << "the window was deleted under its run";
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(endgreyed) << "終了 stays usable during the run";
    EXPECT_TRUE(end->isEnabled()) << "終了 is given back after the run";
    EXPECT_FALSE(platform::runworking());
    run.leaves(*this);

    std::vector<std::string> said;
    for (const auto& box : during.shown()) {
        said.push_back(box.text);
    }
    const std::string closetext = platform::runworkingclosetext(run.what);
    const std::string starttext = platform::runworkingstarttext(run.what, "株価更新");
    EXPECT_EQ(std::count(said.begin(), said.end(), closetext), meanwhile == Meanwhile::programended ? 1 : 0);
    EXPECT_EQ(std::count(said.begin(), said.end(), starttext), meanwhile == Meanwhile::otherrunstarted ? 1 : 0);
    EXPECT_EQ(std::count(said.begin(), said.end(), "株価更新が終了しました。"), 0);
    EXPECT_EQ(store::newestdayindex, newest) << "the store was updated under the run";

    // 終了 now ends the program and leaves no marker for the next start.
    window().close();
    EXPECT_FALSE(std::filesystem::exists(home / "qarn.act"));
    EXPECT_FALSE(std::filesystem::exists(home / "qarnuser.act"));
}

const RunCase runs[] = {
    {"TickFileAnalysis", "rss_update_Command", "株価分析", [](RunHoldRoad& road) { road.tickrunprepare(); },
     [](RunHoldRoad& road) { road.leave(road.tickrunorders()); }},
    {"QuickAnalysis", "AbbreviatedanAlysisCommand", "簡易分析", [](RunHoldRoad& road) { road.quickprepare(); },
     [](RunHoldRoad& road) { road.leave(road.quickrunorders()); }},
};

std::string casename(const ::testing::TestParamInfo<RunHoldRoad::ParamType>& info)
{
    static const char* const meanwhile[] = {"RunWindowClosed", "ProgramEnded", "OtherRunStarted"};
    return std::string(std::get<0>(info.param).name) + "_" + meanwhile[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Runs, RunHoldRoad,
                         ::testing::Combine(::testing::ValuesIn(runs),
                                            ::testing::Values(Meanwhile::runwindowclosed, Meanwhile::programended,
                                                              Meanwhile::otherrunstarted)),
                         casename);

}  // namespace
}  // namespace qarn::testing
