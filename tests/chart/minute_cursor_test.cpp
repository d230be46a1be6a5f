// The cursor over the minute charts in the lower pane: the slot readout with Alt and the
// left button, the real-time view with Alt and the right button, the day summary on
// release and the evening views stepped with Ctrl, over three days of 5-minute slots.

#include <string>
#include <vector>

#include "chart/captions/caption_press.h"
#include "chart/readouts/minute_readout_hooks.h"
#include "common/chart_mapping.h"
#include "lower_mouse_fixture.h"
#include "minutechart/minute_chart_install.h"
#include "store/minute_tables.h"

namespace qarn::chart::testing {
namespace {

constexpr int perday = 288;

/// Day d (1 to 3) dated 2026-12-14 on; day 3 is shown. Day 1 trades in every slot, day 2
/// from 09:00 to 15:00 (slots 1 to 72), day 3 in slots 2 to 72 but 3 and in the evening
/// (slots 91 to 288). The close of slot s of day d is 1000 + 10d + s mod 7, its volume
/// 100 + s. The stock has no evening session unless a test makes it 1005.
class MinuteCursor : public LowerPaneMouse {
protected:
    void SetUp() override
    {
        LowerPaneMouse::SetUp();
        data.stocks(1).days(300).open();
        openstock(1, 35, 1);
        savedreset = store::minutechartreset;
        minutechart::minutechartinstall();  // the status-bar writers of the minute folder
        setchartkind(
            35, 1, [this](const chartpanes&, int& day) { drawn.push_back({35, 1, day}); },
            [](platform::Canvas&, int&) {});
        store::minutebars = platform::Table<store::minutebar>(3 * perday);
        for (int d = 1; d <= 3; ++d) {
            for (int s = 1; s <= perday; ++s) {
                store::minutebar& bar = store::minutebars[(d - 1) * perday + s];
                bar.datetime = 46370 + d + (9 * 60 + (s - 1) * 5) / 1440.0;
                const bool traded = d == 1 || (s <= 72 && (d == 2 || (s != 1 && s != 3))) || (d == 3 && s > 90);
                const auto close = static_cast<float>(1000 + 10 * d + s % 7);
                bar.open = close - 1;
                bar.high = close + 2.456f;
                bar.low = close - 2;
                bar.close = close;
                bar.volume = traded ? static_cast<float>(100 + s) : -1.0f;
            }
        }
        settings::minutefilecount = 3;
        store::minutedisplayday = 3;
        chartstate.lowerpanewidth = static_cast<int>(window.lower.width());
        drawn.clear();
    }
    void TearDown() override
    {
        minutereadouts() = {};
        minutecaptions() = {};
        store::minutechartreset = savedreset;
        LowerPaneMouse::TearDown();
    }
    /// x of the centre of the p-th of count shown slots.
    float slotx(int p, int count) const { return static_cast<float>(window.lower.width() * (p - 0.5) / count); }
    /// The slot element of day d, slot s.
    static long long element(int d, int s) { return static_cast<long long>(d - 1) * perday + s; }
    static std::string time(const std::string& clock) { return "取引時刻　　" + clock; }
    static const store::minutebar& bar(int d, int s) { return store::minutebars[element(d, s)]; }
    int redraws() const
    {
        int count = 0;
        for (const kindcall& call : drawn) {
            count += call.code == 35 ? 1 : 0;
        }
        return count;
    }

    decltype(store::minutechartreset) savedreset;
};

TEST_F(MinuteCursor, TheSlotUnderTheCursorInEveryViewAndMargin)
{
    const float W = static_cast<float>(window.lower.width());
    struct Case {
        const char* name;
        int code;
        int view;
        int hour;
        int days, startcut, endcut;  // the window the last drawing published
        float x;
        long long slot;
    };
    const std::vector<Case> cases{
        {"day session of a plain stock", 1301, 1, 0, 1, 0, 198, slotx(1, 90), element(3, 1)},
        {"its last shown slot", 1301, 1, 0, 1, 0, 198, slotx(90, 90), element(3, 90)},
        {"the left margin reads the first slot", 1301, 1, 0, 1, 0, 198, -500, element(3, 1)},
        {"the right margin a slot beyond the range", 1301, 1, 0, 1, 0, 198, W + 1, element(3, 91)},
        {"far right: the day's last slot", 1301, 1, 0, 1, 0, 198, 10 * W, element(3, perday)},
        {"evening code, day and evening", 1005, 1, 0, 1, 0, 0, slotx(288, 288), element(3, 288)},
        {"evening code, day session", 1005, 2, 0, 1, 0, 198, slotx(90, 90), element(3, 90)},
        {"evening code, evening only", 1005, 3, 0, 1, 90, 0, slotx(1, 198), element(3, 91)},
        {"evening only, left margin", 1005, 3, 0, 1, 90, 0, -1, element(3, 90)},
        {"day session with the evening left out", 1005, 4, 0, 1, 0, 198, slotx(2, 90), element(3, 2)},
        {"3-hour window from 06:00", 1005, 5, 21, 1, 252, 0, slotx(1, 36), element(3, 253)},
        {"6-hour window from 12:00", 1005, 6, 3, 1, 36, 180, slotx(72, 72), element(3, 108)},
        {"three days", 1301, 1, 0, 3, 0, 0, slotx(1, 864), element(1, 1)},
        {"three days, the newest slot", 1005, 3, 0, 3, 0, 0, slotx(864, 864), element(3, 288)},
        // The multi-day view of a single day (no more loaded) draws it whole, whatever
        // the evening view would cut.
        {"one day drawn whole: 20:00", 1301, 1, 0, 1, 0, 0, slotx(133, 288), element(3, 133)},
        {"one day drawn whole: the right edge", 1301, 1, 0, 1, 0, 0, slotx(288, 288), element(3, 288)},
        {"one day drawn whole, evening only asked", 1005, 3, 0, 1, 0, 0, slotx(1, 288), element(3, 1)},
        {"two-day window from 16:30", 1301, 1, 0, 2, 90, 264, slotx(1, 222), element(2, 91)},
        {"two-day window to 11:00", 1301, 1, 0, 2, 90, 264, slotx(222, 222), element(3, 24)},
    };
    for (const Case& c : cases) {
        store::currentstockcode = c.code;
        chartstate.eveningviewmode = c.view;
        chartstate.minutewindowhour = c.hour;
        chartstate.minutechart.window = {3, c.days, c.startcut, c.endcut};
        EXPECT_EQ(common::minuteslotunder(c.x), c.slot) << c.name;
    }
}

TEST_F(MinuteCursor, AltAndTheLeftButtonReadTheSlotAndTheReleaseTheDay)
{
    chartstate.minutechart.daysummary = {46373.6, 1011, 1020, 1005, 1015.125f, 12345, 1001};
    picture2_MouseDown(left, alt, slotx(4, 90), 0);
    ASSERT_TRUE(chartstate.drag.readoutmode);
    EXPECT_EQ(panel(1), std::string(21, ' '));
    EXPECT_EQ(panel(3), time("09:15"));
    EXPECT_EQ(panel(4), value("始値 ", "1033"));
    EXPECT_EQ(panel(5), value("高値 ", "1036.46"));
    EXPECT_EQ(panel(7), value("終値 ", "1034"));
    EXPECT_EQ(panel(8), value("時刻比 ", "2")) << "against slot 2: slot 3 has no trades";
    EXPECT_EQ(panel(9), value("出来高 ", "104"));

    Picture2_MouseMove(left, 0, slotx(2, 90), 0);
    EXPECT_EQ(panel(3), time("09:05"));
    EXPECT_EQ(panel(8), value("時刻比 ", "10")) << "the first traded slot against day 2's last, slot 72";
    Picture2_MouseMove(left, 0, slotx(3, 90), 0);
    EXPECT_EQ(panel(3), time("09:05")) << "a slot without trades keeps the panels";
    EXPECT_TRUE(drawn.empty()) << "no cursor line and no redraw";

    chartstate.statusbar.panels[10].shown = true;
    Picture2_MouseUp(left, 0, slotx(3, 90), 0);
    EXPECT_FALSE(chartstate.drag.readoutmode);
    EXPECT_EQ(panel(3), "日付 " + platform::formatDate(46373.6));
    EXPECT_EQ(panel(7), value("終値 ", "1015.13"));
    EXPECT_EQ(panel(8), value("前日比 ", "14.13"));
    EXPECT_EQ(panel(9), value("出来高 ", "12345"));
    EXPECT_TRUE(visible(8));
    EXPECT_TRUE(visible(9));
    EXPECT_FALSE(visible(10));

    // A day without trades: the last shown daily bar instead.
    chartstate.minutechart.daysummary = {};
    picture2_MouseDown(left, alt, slotx(4, 90), 0);
    Picture2_MouseUp(left, 0, 0, 0);
    EXPECT_EQ(panel(3), dateof(store::dailybars, store::displayendindex));

    // A press on a slot without trades starts nothing: the drag shows nothing after it.
    picture2_MouseDown(left, alt, slotx(1, 90), 0);
    EXPECT_FALSE(chartstate.drag.readoutmode);
    Picture2_MouseMove(left, 0, slotx(10, 90), 0);
    EXPECT_EQ(panel(3), dateof(store::dailybars, store::displayendindex));
}

TEST_F(MinuteCursor, TheSlotAndTheReleasedDayShowTheVolumeUnrounded)
{
    store::minutebars[element(3, 4)].volume = 1.23456f;
    chartstate.minutechart.daysummary = {46373.6, 1011, 1020, 1005, 1015, 1234.5677f, 1001};
    picture2_MouseDown(left, alt, slotx(4, 90), 0);
    EXPECT_EQ(panel(9), value("出来高 ", "1.2346"));
    Picture2_MouseUp(left, 0, slotx(4, 90), 0);
    EXPECT_EQ(panel(9), value("出来高 ", "1234.5677"));
}

TEST_F(MinuteCursor, TimesAfterMidnightAndTheFirstSlotOfTheSeries)
{
    store::currentstockcode = 1005;
    chartstate.eveningviewmode = 1;
    struct Case {
        int day;
        int p;  // of the 288 shown
        const char* clock;
        const char* change;
    };
    const std::vector<Case> cases{
        {3, 182, "24:05", "-6"},  // 00:05 of the next morning
        {3, 288, "32:55", "1"},
        {1, 1, "09:00", "0"},    // nothing before it in the whole series
        {1, 253, "30:00", "1"},
    };
    for (const Case& c : cases) {
        store::minutedisplayday = c.day;
        chartstate.minutechart.window = {c.day, 1, 0, 0};
        picture2_MouseDown(left, alt, slotx(c.p, 288), 0);
        EXPECT_EQ(panel(3), time(c.clock)) << c.clock;
        EXPECT_EQ(panel(8), value("時刻比 ", c.change)) << c.clock;
        Picture2_MouseUp(left, 0, 0, 0);
    }
}

TEST_F(MinuteCursor, MultiDayViewsReadTheDaysDrawnAndPageOtherwise)
{
    // Three days asked while only two are loaded before the shown day 2: the drawing
    // showed two, and the cursor maps over those.
    store::minutedisplayday = 2;
    chartstate.minutemultiday = true;
    chartstate.minutemultidaydays = 3;
    chartstate.minutechart.window = {2, 2, 0, 0};
    picture2_MouseDown(left, alt, slotx(1, 576), 0);
    EXPECT_TRUE(chartstate.drag.readoutmode);
    EXPECT_EQ(panel(3), time("09:00"));
    EXPECT_EQ(panel(7), value("終値 ", "1011")) << "day 1's first slot";
    Picture2_MouseUp(left, 0, 0, 0);

    // A window reaching before the series reads those slots as slots without trades.
    chartstate.minutechart.window = {2, 3, 0, 0};
    picture2_MouseDown(left, alt, slotx(1, 864), 0);
    EXPECT_FALSE(chartstate.drag.readoutmode);
    Picture2_MouseUp(left, 0, 0, 0);

    // The right button in any multi-day view pages forward and starts no real-time view.
    picture2_MouseDown(right, alt, slotx(300, 864), 0);
    EXPECT_FALSE(chartstate.replayview);
    EXPECT_EQ(store::minutedisplayday, 3);
    Picture2_MouseUp(right, 0, 0, 0);

    // Two days with time windows: the left button pages back instead of reading out.
    chartstate.minutemultidaydays = 2;
    chartstate.minutemultidayoption = 1;
    picture2_MouseDown(left, alt, slotx(10, 576), 0);
    EXPECT_FALSE(chartstate.drag.readoutmode);
    EXPECT_EQ(store::minutedisplayday, 2);
}

TEST_F(MinuteCursor, AltAndTheRightButtonShowTheDayAsItStoodAtTheSlot)
{
    chartstate.minutechart.daysummary = {46373.6, 1011, 1020, 1005, 1015, 500, 0};
    picture2_MouseDown(right, alt, slotx(10, 90), 0);
    EXPECT_TRUE(chartstate.drag.readoutmode);
    EXPECT_TRUE(chartstate.replayview);
    EXPECT_EQ(chartstate.replayslot, 10);
    EXPECT_EQ(chartstate.replaytime, bar(3, 10).datetime);
    EXPECT_EQ(redraws(), 1);
    Picture2_MouseMove(right, 0, slotx(20, 90), 0);
    EXPECT_EQ(chartstate.replayslot, 20);
    EXPECT_EQ(redraws(), 2);
    Picture2_MouseMove(right, 0, slotx(3, 90), 0);
    EXPECT_EQ(chartstate.replayslot, 20) << "a slot without trades keeps the moment";
    EXPECT_EQ(redraws(), 2);
    Picture2_MouseUp(right, 0, 0, 0);
    EXPECT_FALSE(chartstate.replayview);
    EXPECT_EQ(chartstate.replayslot, perday);
    EXPECT_EQ(chartstate.replaytime, bar(3, perday).datetime);
    EXPECT_EQ(redraws(), 3);
    EXPECT_EQ(panel(8), value("前日比 ", "0")) << "no previous close";
    EXPECT_FALSE(chartstate.drag.readoutmode);

    picture2_MouseDown(right, alt, slotx(1, 90), 0);
    EXPECT_FALSE(chartstate.replayview) << "no trades in the slot";
    EXPECT_EQ(redraws(), 3);
}

TEST_F(MinuteCursor, CtrlStepsTheEveningViewsAndPagesAtEitherEnd)
{
    struct Case {
        const char* name;
        int view, hour, day, button;
        int toview, tohour, today;
        int redraws;
    };
    const std::vector<Case> cases{
        {"day to the evening before", 2, 0, 3, left, 3, 0, 2, 1},
        {"day on the oldest day", 2, 0, 1, left, 2, 0, 1, 0},
        {"day to the same evening", 2, 0, 1, right, 3, 0, 1, 1},
        {"evening to the same day", 3, 0, 3, left, 2, 0, 3, 1},
        {"evening on the newest day", 3, 0, 3, right, 3, 0, 3, 0},
        {"evening to the next day", 3, 0, 2, right, 2, 0, 3, 1},
        {"an hour later", 5, 20, 2, right, 5, 21, 2, 1},
        {"past the last window", 5, 21, 2, right, 5, 0, 3, 1},
        {"the last window of the newest day", 5, 21, 3, right, 5, 21, 3, 0},
        {"an hour earlier", 5, 4, 3, left, 5, 3, 3, 1},
        {"before the first window", 5, 0, 2, left, 5, 21, 1, 1},
        {"the first window of the oldest day", 5, 0, 1, left, 5, 0, 1, 0},
        {"three hours later", 6, 15, 3, right, 6, 18, 3, 1},
        {"the last 6-hour window of the newest day", 6, 18, 3, right, 6, 18, 3, 0},
        {"before the first 6-hour window", 6, 0, 3, left, 6, 18, 2, 1},
        {"the middle button", 2, 0, 3, middle, 2, 0, 3, 0},
    };
    store::currentstockcode = 1005;
    for (const Case& c : cases) {
        chartstate.eveningviewmode = c.view;
        chartstate.minutewindowhour = c.hour;
        store::minutedisplayday = c.day;
        drawn.clear();
        picture2_MouseDown(c.button, ctrl, 100, 0);
        Picture2_MouseUp(c.button, 0, 100, 0);
        EXPECT_EQ(chartstate.eveningviewmode, c.toview) << c.name;
        EXPECT_EQ(chartstate.minutewindowhour, c.tohour) << c.name;
        EXPECT_EQ(store::minutedisplayday, c.today) << c.name;
        EXPECT_EQ(redraws(), c.redraws) << c.name;
    }

    // Elsewhere Ctrl pages: views 1 and 4, another stock, the multi-day view.
    for (const int view : {1, 4}) {
        chartstate.eveningviewmode = view;
        store::minutedisplayday = 3;
        picture2_MouseDown(left, ctrl, 100, 0);
        EXPECT_EQ(store::minutedisplayday, 2) << "view " << view;
    }
    chartstate.eveningviewmode = 2;
    store::currentstockcode = 1301;
    picture2_MouseDown(left, ctrl, 100, 0);
    EXPECT_EQ(store::minutedisplayday, 1);
    EXPECT_EQ(chartstate.eveningviewmode, 2);
}

}  // namespace
}  // namespace qarn::chart::testing
