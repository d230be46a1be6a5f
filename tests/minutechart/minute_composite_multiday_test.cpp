/*
 * Draws several days of a minute composite chart side by side and checks what that leaves in the
 * recording pane, the chart state and the shared scale. A case sets the days, the option and the
 * lines, builds the series, draws, and compares segments, candles, labels and panels with numbers
 * worked out from the slot grid. With 5-minute bars a day holds 288 slots, and offsets count back
 * from 0 at the newest slot, so day 3 runs from -287 to 0. Settings, chart state, store and term
 * resolver are global, so a case sets what it relies on before it draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "chart/captions/caption_press.h"
#include "chart/chart_frame.h"
#include "chart/chart_kinds.h"
#include "minute_composite_fixture.h"
#include "minutechart/minute_composite.h"
#include "minutechart/minute_composite_multiday.h"
#include "minutechart/minute_line_cache.h"

namespace qarn::minutechart::testing {
namespace {

using platform::timeSerial;

/// Each case with minute composite chart 1 (variant 3) and with chart 5 (variant 7).
class CompositeMultiday : public MinuteCompositeTest, public ::testing::WithParamInterface<int> {
protected:
    CompositeMultiday()
    {
        if (GetParam() == 7) {
            choose(chart::minutecomposite5profile());
            setting(profile.candles) = 1;  // as chart 1's are by default
        }
        chart::chartstate.minutemultiday = true;
        chart::chartstate.minutemultidaydays = 3;
        setline(0, 1, 0, "位(0)");
    }

    // Each day gets 66 traded slots with 15:25 as the newest, so three whole days show 198
    // candles. Day 3's newest trade is position 78, offset 78 - 288 = -210.
    void tradedays()
    {
        for (int d = 1; d <= 3; ++d) {
            tradeday(d);
        }
    }
    void twodayoption()
    {
        // Start and end are minutes counted from 09:00: 450 is 16:30 and 120 is 11:00. In slots
        // the window loses 450 / 5 = 90 at its start and 288 - 120 / 5 = 264 at its end, which
        // leaves 2 * 288 - 354 = 222.
        chart::chartstate.minutemultidaydays = 2;
        chart::chartstate.minutemultidayoption = 1;  // 16:30 of the day before to 11:00 of the day
        chart::chartstate.minutemultidaystart = 450;
        chart::chartstate.minutemultidayend = 120;
    }
    void drawmultiday(int day = 3)
    {
        series.build();
        pane.forget();
        // The draw takes the day by reference and may raise it, so it goes through the member,
        // where a test can read the result.
        dayfile = day;
        minutecompositemultidaydraw(minutepane(pane, m), profile, dayfile);
    }

    /// The texts along the bottom edge, left to right.
    std::vector<std::string> timelabels() const
    {
        std::vector<std::string> result;
        for (const DrawCall& call : pane.shown(DrawKind::Text)) {
            // Time labels stand at height 0; the condition on x1 keeps out texts in the left
            // margin, where positions are negative.
            if (call.y1 == 0 && call.x1 >= 0) {
                result.push_back(call.text);
            }
        }
        return result;
    }

    int dayfile = 3;
};

// ---- The day window ----------------------------------------------------------------

TEST_P(CompositeMultiday, TheWindowShowsTheDaysAskedUpToThoseLoadedAndCutsTheTwoDayOption)
{
    const struct {
        const char* name;
        int files;     // day files held
        int asked;     // days of the multi-day view; 0: the caption press over the days held
        int option;
        int day;       // the day number passed
        int written;   // the day number after the draw
        int days;      // days shown
        int startcut;
        int endcut;
    } cases[] = {
        {"two days", 3, 2, 0, 3, 3, 2, 0, 0},
        {"three days", 3, 3, 0, 3, 3, 3, 0, 0},
        {"five days", 5, 5, 0, 5, 5, 5, 0, 0},
        {"five asked, three held", 3, 5, 0, 3, 3, 3, 0, 0},
        {"day 1 raised to 3", 3, 3, 0, 1, 3, 3, 0, 0},
        {"day 2 raised to 3", 3, 2, 0, 2, 3, 2, 0, 0},
        {"day 1 raised only to the 2 held", 2, 3, 0, 1, 2, 2, 0, 0},
        {"two-day option, 16:30 to 11:00", 3, 2, 1, 3, 3, 2, 90, 264},
        {"two days, another option value", 3, 2, 2, 3, 3, 2, 0, 0},
        {"caption press over the days held", 3, 0, 1, 3, 3, 3, 0, 0},
    };
    for (const compositeprofile& chosen :
         {chart::minutecomposite1profile(), chart::minutecomposite2profile(), chart::minutecomposite3profile(),
          chart::minutecomposite4profile()}) {
        choose(chosen);
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "chart " << profile.chartnumber << ": " << c.name);
            qarn::testing::MinuteSeriesFixture days{c.files, 5};
            for (std::size_t n = 0; n < 6; ++n) {
                setline(n, n == 0 ? 1 : 0, 0, "位(0)");
            }
            chart::chartstate.minutemultiday = c.asked != 0;
            chart::chartstate.minutemultidaydays = c.asked;
            chart::chartstate.minutemultidayoption = c.option;
            terms.lookups = 0;
            // Builds this row's own bench, so the store holds the row's number of day files and
            // not those of the fixture's series.
            days.build();
            dayfile = c.day;
            minutecompositemultidaydraw(minutepane(pane, m), profile, dayfile);

            EXPECT_EQ(dayfile, c.written);
            const chart::minutewindowrecord& window = chart::chartstate.minutechart.window;
            EXPECT_EQ(window.dayfile, c.written);
            EXPECT_EQ(window.days, c.days);
            EXPECT_EQ(window.startcut, c.startcut);
            EXPECT_EQ(window.endcut, c.endcut);
            EXPECT_EQ(terms.lookups, c.days * perday - c.startcut - c.endcut) << "every shown slot is evaluated";
            EXPECT_EQ(settings::charttype, 35);
            EXPECT_EQ(settings::chartsubtype, profile.subkind);
        }
    }
}

TEST_P(CompositeMultiday, TimesThatLeaveNoSlotDrawTheEmptyFrame)
{
    tradedays();
    twodayoption();
    // The window would start 1439 minutes after one 09:00, a minute short of a full day, and end 0
    // minutes after the next, so no slot lies between. The preset text shows that the date label
    // is left alone rather than emptied.
    chart::chartstate.minutemultidaystart = 1439;
    chart::chartstate.minutemultidayend = 0;
    chart::chartstate.lowercaptions.label(10).text = "kept";
    drawmultiday();
    EXPECT_EQ(candles(), 0);
    EXPECT_EQ(terms.lookups, 0);
    EXPECT_EQ(label(10), "kept") << "no slot, no date label";
    EXPECT_FALSE(shown(DrawKind::Line, settings::chartline_color).empty()) << "the frame stands";
}

// ---- Evaluation ----------------------------------------------------------------------

/// Records the day shift each slot offset was evaluated under.
class shiftterms : public formula::TermResolver {
public:
    // Keyed by slot offset. A later lookup of the same offset replaces the earlier one, so the map
    // is cleared between two draws that are compared.
    std::map<std::int32_t, int> shifts;
    // The context of the latest lookup, held as a bare pointer and read after the draw, so it is
    // good only while that context lives.
    const formula::EvaluationContext* evaluating = nullptr;

    formula::TermOutcome lookup(std::string_view, std::int32_t& offset, formula::EvaluationContext& context) override
    {
        shifts[offset] = context.inputs.minutedayoffset;
        evaluating = &context;
        return formula::TermOutcome::of(1);
    }
};

TEST_P(CompositeMultiday, EachEarlierDayIsEvaluatedUnderItsDayShiftWhichEndsAtZero)
{
    shiftterms recorder;
    chart::formulachartterms() = &recorder;
    tradedays();
    drawmultiday();
    // Day 1 covers offsets -863 to -576, day 2 -575 to -288 and day 3 -287 to 0. The first and
    // last slot of each day are looked at because a shift changed one slot early or late would
    // show there. A shift left over after the pass would carry into whatever is evaluated next
    // with that context.
    const int newest = 3 * perday;
    for (const auto& [day, shift] : {std::pair{1, -2}, std::pair{2, -1}, std::pair{3, 0}}) {
        SCOPED_TRACE(day);
        EXPECT_EQ(recorder.shifts.at((day - 1) * perday + 1 - newest), shift) << "its 09:00 slot";
        EXPECT_EQ(recorder.shifts.at(day * perday - newest), shift) << "its last slot";
    }
    ASSERT_NE(recorder.evaluating, nullptr);
    EXPECT_EQ(recorder.evaluating->inputs.minutedayoffset, 0) << "after the pass";

    // Cut at the end, the newest day is evaluated before any day end: it keeps 0.
    recorder.shifts.clear();
    twodayoption();
    drawmultiday();
    EXPECT_EQ(recorder.shifts.at(perday * 2 + 1 - newest), 0);
    EXPECT_EQ(recorder.shifts.at(perday * 2 - newest), -1);
    EXPECT_EQ(recorder.evaluating->inputs.minutedayoffset, 0);
    // The recorder is local, so the global resolver goes back to the fixture's terms before it
    // leaves scope.
    chart::formulachartterms() = &terms;
}

TEST_P(CompositeMultiday, TheFormulasAreNotToldWhetherTheSlotTraded)
{
    tradedays();
    drawstandard();
    EXPECT_TRUE(terms.tradedflags.contains(-1)) << "the standard view tells them";
    // Drops the flags gathered by the standard view, so the set compared next speaks for the
    // multi-day draw alone.
    terms.tradedflags.clear();
    drawmultiday();
    EXPECT_EQ(terms.tradedflags, std::set<int>{0});
}

TEST_P(CompositeMultiday, TheCacheKeepsThisViewsValuesApartAcrossALiveRedrawAndAChangeOfView)
{
    tradedays();
    setline(0, 1, 0, "位(0) + 1000");  // never 0, which is always evaluated again
    drawstandard();
    // Keeps cached values from one draw to the next, as a live redraw does. The first multi-day
    // draw still makes 864 lookups, its repeat makes one, and so does the standard view
    // afterwards, so neither view has replaced the other's entries.
    chart::chartstate.keeplinecache = true;
    terms.lookups = 0;
    drawmultiday();
    EXPECT_EQ(terms.lookups, 3 * perday) << "the standard view's entries are not this view's";
    terms.lookups = 0;
    drawmultiday();
    EXPECT_EQ(terms.lookups, 1) << "the live redraw evaluates the newest trade alone";
    terms.lookups = 0;
    drawstandard();
    EXPECT_EQ(terms.lookups, 1) << "the standard view draws from its own values";
}

TEST_P(CompositeMultiday, LinesRunAcrossTheDaysAndStopBeforeTheLastSlot)
{
    tradedays();
    drawmultiday();
    // 15:25 of the third day is the newest trade: segments into positions 2 to it.
    const int newest = 2 * perday + position(15, 25);
    EXPECT_EQ(segments(0).size(), static_cast<std::size_t>(newest - 1));
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest[0], (newest - 3 * perday) * M);
    // With this setting the line runs on past the newest trade. Of the 863 gaps between 864 slots
    // the last gets no segment, which leaves 862, and the line ends at the centre of slot 863, one
    // and a half slot widths from the right edge.
    settings::RealChartLastView = -1;
    drawmultiday();
    EXPECT_EQ(segments(0).size(), static_cast<std::size_t>(3 * perday - 2)) << "the last slot gets no segment";
    const std::vector<DrawCall> drawn = segments(0);
    EXPECT_DOUBLE_EQ(drawn.back().y1, drawn.back().y2) << "flat after the newest trade";
    EXPECT_NEAR(drawn.back().x2, W - 1.5 * W / (3 * perday), 1e-6);
    EXPECT_EQ(candles(), 3 * 66);
}

// ---- Scales and the previous closes --------------------------------------------------

TEST_P(CompositeMultiday, EachWholeDayHasItsPreviousCloseWhateverTheFixedSettingSays)
{
    tradedays();  // 1000 to 1006 each day
    // A fixed scale of 1001 to 1004 is narrower than the trades, so any use of it would show in
    // the range, which has to stay 996 to 1006.
    settings::FixKabukaScale = -1;
    settings::FixKabukaTakane = 1004;
    settings::FixKabukaYasune = 1001;
    // The erasing setting takes the levels away from chart 5's pane alone; the closes widen
    // the range of every chart all the same.
    setting(profile.erasepreviousclose) = -1;
    drawmultiday();
    EXPECT_EQ(closelines().size(), GetParam() == 7 ? 0u : 3u);
    EXPECT_EQ(common::minutescalelow, 996 * M);
    setting(profile.erasepreviousclose) = 0;
    drawmultiday();
    const std::vector<DrawCall> lines = closelines();
    ASSERT_EQ(lines.size(), 3u);
    // 12/14, 12/15 and 12/16 follow the closes 996, 997 and (newer than the daily bars) 998.
    const double range = 1006 - 996;
    // On a scale of 996 to 1006 the closes 996, 997 and 998 stand at 0, 1 and 2 tenths of the
    // height, each across its own third of the width.
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_NEAR(lines[j].x1, W * static_cast<double>(j) / 3, 1e-6);
        EXPECT_NEAR(lines[j].x2, W * static_cast<double>(j + 1) / 3, 1e-6);
        EXPECT_NEAR(lines[j].y1, H * static_cast<double>(j) / range, 1e-6);
    }
    EXPECT_EQ(common::minutescalehigh, 1006 * M) << "no fixed scale";
    EXPECT_EQ(common::minutescalelow, 996 * M);
    EXPECT_EQ(candles(), 3 * 66);

    // A day with no daily bar before it has no previous close.
    std::vector<store::dailybar> fromday1;  // the daily bars from 12/14 on
    for (int i = 1; i <= store::newestdayindex; ++i) {
        if (store::dailybars[i].date >= series.day(1)) {
            fromday1.push_back(store::dailybars[i]);
        }
    }
    store::dailybars.clear();
    for (const store::dailybar& bar : fromday1) {
        store::dailybars.push_back(bar);
    }
    // Bars are read from index 1 to newestdayindex, so the size of the rebuilt list is also the
    // index of its newest bar. 12/14 has no bar before it now; 12/15 and 12/16 keep 997 and 998,
    // which makes 997 the low.
    store::newestdayindex = store::displayendindex = static_cast<int>(store::dailybars.size());
    drawmultiday();
    EXPECT_EQ(closelines().size(), 2u);
    EXPECT_EQ(common::minutescalelow, 997 * M);

    // Cut by the two-day option, the days know no previous close.
    twodayoption();
    drawmultiday();
    EXPECT_TRUE(closelines().empty());
    EXPECT_EQ(common::minutescalelow, 1000 * M);
}

TEST_P(CompositeMultiday, TheCandleRangeTakesUntradedQuotesAndIsEmptyWithoutALow)
{
    tradedays();
    // A volume of -1 marks a quote without a trade. Its high of 1012 lies above the 1006 of the
    // trades, so the scale tells whether it was counted.
    series.bars(store::MinuteSeries::base, 2, 16, 30, {{1010, 1012, 1010, 1010, -1}});
    drawmultiday();
    EXPECT_EQ(common::minutescalehigh, 1012 * M) << "an untraded quote counts here";

    // Without candles the previous closes widen nothing.
    setting(profile.candles) = 0;
    drawmultiday();
    EXPECT_EQ(common::minutescalehigh, 100 * M);
    EXPECT_EQ(common::minutescalelow, -100 * M);
    // Candles go back on, so that the empty range below comes from the data and not from this
    // setting.
    setting(profile.candles) = 1;

    // No slot with a low above 0 and no daily bar: no candle range at all.
    qarn::testing::MinuteSeriesFixture untraded{3, 5};
    setline(0, 1, 0, "位(0)");
    store::dailybars.clear();
    store::newestdayindex = store::displayendindex = 0;
    untraded.build();
    pane.forget();
    minutecompositemultidaydraw(minutepane(pane, m), profile, dayfile);
    EXPECT_EQ(common::minutescalehigh, 100 * M);
    EXPECT_EQ(common::minutescalelow, -100 * M);
    EXPECT_EQ(candles(), 0);
}

// ---- The time axis --------------------------------------------------------------------

TEST_P(CompositeMultiday, TheHourAxisLabelsTheDaysThroughTheSharedTable)
{
    tradedays();
    drawmultiday();
    // A whole day runs from 09:00 to 08:55 of the next calendar day, so midnight falls inside it
    // and is labelled after the day's start.
    EXPECT_EQ(timelabels(), (std::vector<std::string>{"12/14 9:00", "00:00", "12/15 9:00", "00:00", "12/16 9:00",
                                                      "00:00"}));
    // The cut window lasts 222 * 5 = 1110 minutes, 18 hours 30 minutes, just past the 18 hours
    // from which the day is written alone. 12:30 lies in neither day's part of it.
    twodayoption();
    drawmultiday();
    const std::vector<std::string> two = timelabels();
    ASSERT_FALSE(two.empty());
    EXPECT_EQ(two.front(), "16:30");
    EXPECT_NE(std::find(two.begin(), two.end(), "12/16 "), two.end()) << "the day alone over 18 hours";
    EXPECT_NE(std::find(two.begin(), two.end(), "17:00"), two.end());
    EXPECT_EQ(std::find(two.begin(), two.end(), "12:30"), two.end());
}

// At 5 * 288 = 1440 slots the midnight labels seen over three days are gone and one label per day
// start remains.
TEST_P(CompositeMultiday, FiveDaysLabelOnlyTheirStarts)
{
    qarn::testing::MinuteSeriesFixture days{5, 5};
    for (std::size_t n = 0; n < 6; ++n) {
        setline(n, 0, 0, "");
    }
    chart::chartstate.minutemultidaydays = 5;
    days.build();
    dayfile = 5;
    minutecompositemultidaydraw(minutepane(pane, m), profile, dayfile);
    EXPECT_EQ(timelabels(), (std::vector<std::string>{"12/14 9:00", "12/15 9:00", "12/16 9:00", "12/17 9:00",
                                                      "12/18 9:00"}));
    EXPECT_EQ(label(10), "26/12/14-26/12/18");
}

// ---- Date label, readout and trend lines ------------------------------------------------

TEST_P(CompositeMultiday, TheDateLabelGivesWayToTheCountdownOnlyWhileTheWindowEndsToday)
{
    tradedays();
    drawmultiday();
    EXPECT_EQ(label(10), "26/12/14-26/12/16");
    // With the countdown on, label 10 belongs to the remaining time. Its text is set by hand
    // below, so finding it unchanged means that the draw wrote no date over it.
    chart::chartstate.minuteremaintime = true;
    series.setclock(series.day(4) + timeSerial(8, 0, 0));  // the window's last slot, 08:55 of 12/17
    chart::chartstate.lowercaptions.label(10).text = "0:42";
    drawmultiday();
    EXPECT_EQ(label(10), "0:42");
    twodayoption();  // the window's end is cut: its end slot is no date of today
    drawmultiday();
    EXPECT_EQ(label(10), "26/12/15-26/12/16");
}

TEST_P(CompositeMultiday, TheReadoutShowsTheNewestDayInItsThreeCases)
{
    tradedays();
    // Beyond the daily bars: the 09:00 close against the newest daily bar (998).
    drawmultiday();
    EXPECT_EQ(panel(3), "日付 2026/12/16");
    EXPECT_EQ(panel(7), "終値 " + chart::rightaligned("1000", 10));
    EXPECT_EQ(panel(8), "前日比 " + chart::rightaligned("2", 10));
    // Held by the daily bars: the day's bar (999 after 998).
    dailyupto(4);
    drawmultiday();
    EXPECT_EQ(panel(7), "終値 " + chart::rightaligned("999", 10));
    EXPECT_EQ(panel(8), "前日比 " + chart::rightaligned("1", 10));
    // Before the open, an untraded 09:00 quote of today is shown as it stands, against the
    // trading day before.
    dailyupto(3);
    series.bars(store::MinuteSeries::base, 3, 9, 0, {{1010, 1010, 1010, 1010, -1}});
    series.setclock(series.day(3) + timeSerial(8, 30, 0));
    drawmultiday();
    EXPECT_EQ(panel(4), "始値 " + chart::rightaligned("1010", 10));
    EXPECT_EQ(panel(8), "前日比 " + chart::rightaligned("12", 10));
    EXPECT_EQ(panel(9), "出来高 " + chart::rightaligned("-1", 10));
    // The upper pane's readout: nothing written.
    chart::chartstate.lowerpanefull = false;
    chart::chartstate.statusbar.panels[3].text = "kept";
    drawmultiday();
    EXPECT_EQ(panel(3), "kept");
}

TEST_P(CompositeMultiday, TheAfternoonQuoteShowsInTheFiveMinutesBeforeItsSession)
{
    series.session(store::MinuteSeries::base, 3, 9, 0, 11, 25, [](int) { return 1000; });
    series.bars(store::MinuteSeries::base, 3, 12, 30, {{1020, 1020, 1020, 1020, -1}});
    // 12:24 and 12:30 are the first minutes outside the span on either side. While the quote
    // shows, the change is 1020 - 998 = 22, otherwise 1000 - 998 = 2.
    const struct {
        int minute;
        bool shown;
    } times[] = {{24, false}, {25, true}, {29, true}, {30, false}};
    for (const auto& t : times) {
        SCOPED_TRACE(t.minute);
        series.setclock(series.day(3) + timeSerial(12, t.minute, 0));
        drawmultiday();
        EXPECT_EQ(panel(7), "終値 " + chart::rightaligned(t.shown ? "1020" : "1000", 10));
        EXPECT_EQ(panel(8), "前日比 " + chart::rightaligned(t.shown ? "22" : "2", 10));
    }
    // Cut before 12:30 by the two-day option, the slot is not shown and not read.
    twodayoption();
    // The clock is at a minute that showed the quote above, but the window now ends at position 24
    // of day 3 and 12:30 is position 43.
    series.setclock(series.day(3) + timeSerial(12, 25, 0));
    drawmultiday();
    EXPECT_EQ(panel(7), "終値 " + chart::rightaligned("1000", 10));
}

TEST_P(CompositeMultiday, TheCaptionPressDrawsTheDaysHeldWithTrendLinesOnThatWindow)
{
    minutecompositeinstall();
    tradedays();
    store::minutetrendlines.reset(10);
    store::minutetrendlines[1] = {series.day(2) + timeSerial(9, 0, 0), chart::moneyof(1000),
                                  series.day(3) + timeSerial(9, 0, 0), chart::moneyof(1000)};
    store::minutetrendlinecount = 1;
    settings::ShowTrendline = -1;
    settings::ShowTrendlineExtension = 0;
    // The multi-day switch is off: the caption press has to show the days held without it.
    chart::chartstate.minutemultiday = false;
    series.build();
    chart::minutecaptions().multidayviews.at(GetParam())(pane, dayfile);

    EXPECT_EQ(chart::chartstate.minutechart.window.days, 3);
    const std::vector<DrawCall> lines = shown(DrawKind::Line, settings::charttrendline_color);
    ASSERT_EQ(lines.size(), 1u);
    const double slot = W / (3 * perday);
    // Day 3's 09:00 is slot 577, so its centre lies 576.5 slot widths from the left. The larger x
    // is taken because the line may be drawn in either direction.
    EXPECT_NEAR(std::max(lines[0].x1, lines[0].x2), 2 * perday * slot + slot / 2, 0.01);
    // The pane draws trend lines in the XOR pen; were it not put back, later drawing would be
    // inverted.
    EXPECT_EQ(pane.drawMode(), platform::DrawMode::CopyPen);

    // The two-day option draws none.
    chart::chartstate.minutemultiday = true;
    twodayoption();
    drawmultiday();
    EXPECT_TRUE(shown(DrawKind::Line, settings::charttrendline_color).empty());
}

TEST_P(CompositeMultiday, TheChartsEntryHandsOverWhileTheMultiDayViewIsOn)
{
    minutecompositeinstall();
    tradedays();
    series.build();
    chart::chartstate.minutemultidaydays = 2;
    int day = 3;
    chart::chartkinddraw(35, GetParam(), {pane, band}, day);
    EXPECT_EQ(chart::chartstate.minutechart.window.days, 2);
    EXPECT_EQ(candles(), 2 * 66);
    EXPECT_EQ(label(10), "26/12/15-26/12/16");

    // The request for the standard view wins over the multi-day view, which is still on, and the
    // draw uses it up, so it holds for one draw.
    chart::chartstate.minutestandardonce = true;
    pane.forget();
    chart::chartkinddraw(35, GetParam(), {pane, band}, day);
    EXPECT_EQ(chart::chartstate.minutechart.window.days, 1);
    EXPECT_FALSE(chart::chartstate.minutestandardonce);
}

// 3 and 7 are the variants of chart kind 35 for charts 1 and 5; the constructor picks the profile
// by the same number.
INSTANTIATE_TEST_SUITE_P(Charts, CompositeMultiday, ::testing::Values(3, 7),
                         [](const auto& info) { return "variant" + std::to_string(info.param); });

}  // namespace
}  // namespace qarn::minutechart::testing
