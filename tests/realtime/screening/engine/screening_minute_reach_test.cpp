#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formula/condition.h"
#include "formula/evaluate.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "realtime/screening/engine/screening_pass.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/market_store.h"

namespace qarn::realtime {
namespace {

// A generated market whose three day files trade 09:00 to 09:59: twelve 5-minute bars a
// day in the base series, six 10-minute bars in Ｘ, sixty 1-minute bars in Ｙ.
class ScreeningMinuteReach : public ::testing::Test {
protected:
    static constexpr int days = 3;

    void SetUp() override
    {
        testing::marketstore(store, 30, 40);
        settings::bunkatsu_auto_check = 1;
        store.open();
        const std::string minutes = store.folder() + "minute/";
        std::filesystem::create_directories(minutes);
        testing::marketminutefiles(store, minutes, days, 60);
        moment = store.date(40) + platform::timeSerial(10, 0, 0);
        clock.emplace(moment);
        settings::minutefolder = minutes;
        settings::settingsfolder = store.folder();
        settings::minutefilecount = settings::DaytimeFileViewcount = days;
        settings::minutesperbar = 5;
        settings::minutesperbarx = 10;
        settings::minutesperbary = 1;
        settings::barsperday = 1440 / 5;
        settings::barsperdayx = 1440 / 10;
        settings::barsperdayy = 1440;
        settings::daily_hige_check = 1;
        store::resetminutetables();
        store::realtimeanalysisactive = -1;
        screeningwindowreset();
        for (int s = 2; s <= store.stockcount(); ++s) {
            screenstockrecord stock;
            stock.code = store.code(s);
            stock.stockindex = static_cast<std::int16_t>(s);
            screeningwindow.receivedstocks.push_back(stock);
        }
        settings::realtimesettings.RssAnalysisMeigaraCode2 = settings::realtimesettings.RssAnalysisMeigaraCode2x =
            std::to_string(store.code(1));
    }

    void TearDown() override
    {
        screeningwindowreset();
        settings::resetsettings();
        store::resetsystemtables();
        store::resetpricetables();
        store::resetminutetables();
    }

    /// Every side's value for every stock, with the loads limited to the title's reach or
    /// over every day; and the packed bars of the last stock's base series.
    struct Run {
        std::vector<std::vector<double>> values;
        std::int32_t basecount = 0;
    };
    Run run(const std::string& text, bool limited)
    {
        analysistitle& title = screeningwindow.titles[0];
        title.formula = text;
        title.checkvalue = 1;
        formula::EvaluationContext& context = *screeningwindow.context;
        Run result;
        screeningpass pass(moment);
        pass.setup();
        if (limited) {
            pass.minutereachlimit();
        }
        const formula::PreparedCondition condition = formula::preparecondition(text, context);
        for (long long j = 1; j <= static_cast<long long>(screeningwindow.receivedstocks.size()); ++j) {
            EXPECT_TRUE(pass.stockprepare(screeningwindow.receivedstocks[j], -999));
            std::vector<double> values;
            for (const auto& group : condition.groups) {
                for (const formula::ConditionItem& item : group) {
                    for (const formula::ConditionSide& side : item.sides) {
                        std::int32_t offset = 0;
                        values.push_back(formula::formulaevaluate(side.formula, offset, context));
                    }
                }
            }
            result.values.push_back(values);
        }
        result.basecount = store::minutebarcount;
        pass.minutereachend();
        EXPECT_EQ(store::minutebarcount, days * 12) << "the last stock's series are whole after the pass";
        return result;
    }

    testing::TempFolder folder;
    testing::StoreBuilder store{folder};
    platform::DateTime moment = 0;
    std::optional<platform::FixedClock> clock;
    platform::ScriptedNotifier quiet;
    platform::NotifierScope scope{quiet};
};

// Each reach reaches one bar into the day before the newest: a pass that read one day too
// few would find too few bars there and give the default, or another value.
TEST_F(ScreeningMinuteReach, ThePassReadsOnlyTheDaysTheTitlesLookBackOverWithTheWholeViewsValues)
{
    struct Case {
        const char* condition;
        bool limited;  // the base series holds fewer days than the whole view
    };
    const Case cases[] = {
        {"分足終値(-12)>0", true},                            // one bar at an offset
        {"分足前分足比(-11)>0", true},                        // and the bar before it
        {"分足移動平均(13,0)>0", true},                       // a window
        {"分足ＲＳＩ(12,0)>50", true},                        // a window and the bar before it
        {"分足出来高合計Ｘ(4,-3)>0and分足終値(0)>0", true},  // Ｘ's own bar length and offset
        {"分足安値Ｙ(-60)>0and分足終値(0)>0", true},         // Ｙ's
        {"分足移動平均(13,0,0)>分足移動平均(25,-1)", true},   // two bars into the oldest day
        {"分足最高値(5,0)>0", false},                         // a word that cannot say
        {"If 分足終値(0)>0 Then ENTRYMAGNIFICATION=2 Else ENTRYMAGNIFICATION=1 EndIf 分足終値(-12)>0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        const Run whole = run(c.condition, false);
        const Run limited = run(c.condition, true);
        EXPECT_EQ(limited.values, whole.values);
        EXPECT_EQ(whole.basecount, days * 12);
        EXPECT_EQ(limited.basecount < whole.basecount, c.limited);
        // The values are the stocks' own, not a default every stock gives.
        EXPECT_NE(whole.values.front(), whole.values.back());
    }
}

}  // namespace
}  // namespace qarn::realtime
