/*
 * Replays a recorded day of ticks and runs a screening pass at six chosen moments. The expected
 * hits are worked out first from the ticks alone, without the stored bars, so the passes are
 * checked against an independent count. The rows in screeningwindow must match that list in order,
 * and the records of the result file must match the rows.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/notifier.h"
#include "platform/record_file.h"
#include "realtime/screening/engine/screening_pass.h"
#include "realtime/screening/screening_state.h"
#include "screening_pass_fixture.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/minute_tables.h"
#include "store/screening_files.h"
#include "store/system_tables.h"
#include "support/recorded_day.h"

namespace qarn::realtime {
namespace {

using testing::RecordedDay;

class ScreeningRecordedDay : public ::testing::Test {
protected:
    void SetUp() override
    {
        screeningwindowreset();
        auto& rt = settings::realtimesettings;
        rt.RssAnalysisMeigaraCode2 = rt.RssAnalysisMeigaraCode2x = "1001";
        testday::receivedstocksadd(3, 2 + RecordedDay::stockcount, {490, 520, 480, 500, 9000});
        screeningwindow.minutefiledate = day.day();
    }
    void TearDown() override
    {
        screeningwindowreset();
        settings::resetsettings();
        store::resetsystemtables();
        store::resetminutetables();
    }
    void title(int n, const std::string& formula)
    {
        auto& t = screeningwindow.titles[static_cast<std::size_t>(n - 1)];
        t.formula = formula;
        t.checkvalue = 1;
        t.enabled = true;
    }
    /// The close of the 5-minute bar `back` bars before the newest one at the moment, from
    /// the recorded ticks themselves: the last price of each bar's minutes.
    float closeback(std::int32_t code, platform::DateTime moment, int back) const
    {
        // The ticks must come in time order: each overwrites the price of its bar, so 09:45 to
        // 09:49 share a key and the last of them is the close. A bar without a tick has no entry,
        // so the steps back count traded bars, not minutes.
        std::map<int, float> closes;  // by bar start, in minutes of the day
        for (const replaytick& tick : day.ticks()) {
            if (tick.code == code && tick.ticktime <= moment) {
                closes[store::minuteofday(tick.ticktime) / 5] = tick.price;
            }
        }
        // Starts at the newest bar and walks to older ones; the stock needs at least back + 1 bars
        // by the moment.
        auto bar = closes.rbegin();
        std::advance(bar, back);
        return bar->second;
    }

    testing::TempFolder temp;
    RecordedDay day{temp};
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
};

TEST_F(ScreeningRecordedDay, PassesAtChosenMomentsHitAsTheRecordedTicksSay)
{
    ASSERT_GT(day.ticks().size(), 2000u);
    // The distances of six and three bars are repeated in the closeback() calls below; change both
    // together.
    title(1, "分足終値(0)>分足終値(-6)");
    title(2, "分足終値(0)<分足終値(-3)");
    // What each pass must hit: a title hits a stock once, at the first moment it holds.
    const std::vector<platform::DateTime> moments = {day.at(9, 45), day.at(10, 0), day.at(10, 0, 1),
                                                      day.at(10, 40), day.at(11, 20, 30), day.at(14, 59, 59)};
    std::vector<std::tuple<std::int32_t, int, platform::DateTime>> expected;
    std::map<std::pair<std::int32_t, int>, bool> hit;
    // The lists are compared as sequences, so these loops must nest as the pass works: moment,
    // stock, title.
    for (const platform::DateTime moment : moments) {
        for (int s = 0; s < RecordedDay::stockcount; ++s) {
            const std::int32_t code = RecordedDay::firstcode + s;
            const float now = closeback(code, moment, 0);
            const bool holds[] = {now > closeback(code, moment, 6), now < closeback(code, moment, 3)};
            for (int t = 0; t < 2; ++t) {
                // A pair not seen yet reads as false; after its first hit it stays out, since no
                // marks are cleared between the passes.
                if (holds[t] && !hit[{code, t}]) {
                    hit[{code, t}] = true;
                    expected.emplace_back(code, t, moment);
                }
            }
        }
    }
    // A day on which almost nothing hits, or everything at once, would prove little, hence a bound
    // on both sides.
    ASSERT_GT(expected.size(), 3u);
    ASSERT_LT(expected.size(), 12u) << "some stocks and titles hit later or never";

    for (const platform::DateTime moment : moments) {
        // Ticks are stored up to the moment before the pass runs, and the moments rise, so the
        // files grow as they would during the day.
        day.storeuntil(moment);
        screeningwindow.passtime = moment;
        screeningpassall();
    }
    std::vector<std::tuple<std::int32_t, int, platform::DateTime>> rows;
    for (const screeningresultrow& row : screeningwindow.screeningresulttable.rows()) {
        rows.emplace_back(row.code, row.titleindex, row.hittime);
    }
    EXPECT_EQ(rows, expected);
    // The day's result file holds the hits after its ten headers, record for record.
    const platform::RecordFile scr(store::newestscreeningfilepath(), store::screeningresultrecordlength,
                                   platform::FileAccess::read);
    // Records count from 1 and the ten headers come first, so hit 1 is record 11.
    ASSERT_EQ(scr.recordCount(), store::screeningheadercount + static_cast<std::int64_t>(rows.size()));
    for (std::size_t r = 1; r <= rows.size(); ++r) {
        const screeningresultrow& row = screeningwindow.screeningresulttable[static_cast<long long>(r)];
        EXPECT_EQ(scr.read(store::screeningheadercount + static_cast<std::int64_t>(r)),
                  store::encodescreeningresultrecord(resultrecordof(row)))
            << r;
    }
    EXPECT_TRUE(notifier.shown().empty());
}

}  // namespace
}  // namespace qarn::realtime
