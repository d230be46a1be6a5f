#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/kinds/composite_chart.h"
#include "chart/kinds/formula_chart.h"
#include "chart/lower_frame.h"
#include "minute_composite_fixture.h"
#include "minutechart/minute_composite.h"
#include "minutechart/minute_composite_multiday.h"
#include "minutechart/minute_line_cache.h"
#include "minutechart/sound_markers.h"

namespace qarn::minutechart::testing {
namespace {

using Money = platform::Money;
using platform::timeSerial;

// ---- The pipeline of the standard view ---------------------------------------------

TEST_F(MinuteCompositeTest, StandardViewDrawsTheLinesOverTheDayAndPublishesWhatItDrew)
{
    tradeday(3);
    setline(0, 1, 0, "位(0)");
    settings::Complex4chartDefault = 1;
    // The stored title has a second word after the blank, and the caption expected below is made
    // of the first word alone, set in brackets.
    setting(profile.lines()[0].title) = "位置チャート 説明";
    drawstandard();

    // The pair 35 and 3 is also what the entry test passes to `chart::chartkinddraw` to reach this
    // chart.
    EXPECT_EQ(settings::charttype, 35);
    EXPECT_EQ(settings::chartsubtype, 3);
    EXPECT_EQ(label(7), "【位置チャート】");
    EXPECT_EQ(label(10), "       2026/12/16");
    EXPECT_EQ(chart::chartstate.minuteendslot, 90);
    EXPECT_EQ(chart::chartstate.minutechart.window.dayfile, 3);
    // With 5-minute bars a day has 288 slots. The window keeps the first 90, from 09:00 up to
    // 16:30, so 288 - 90 = 198 are cut at the end.
    EXPECT_EQ(chart::chartstate.minutechart.window.endcut, 198);
    EXPECT_EQ(chart::chartstate.minutepriceheight, static_cast<int>(H));
    EXPECT_EQ(chart::chartstate.minutepricebase, 0);
    // Fewer candles than the 90 shown slots, because slots without a trade, in the midday break
    // and after 15:25, get no body.
    EXPECT_EQ(candles(), 66);
    EXPECT_EQ(common::minutescalehigh, 1006 * M);
    EXPECT_EQ(common::minutescalelow, 998 * M) << "the previous close widens the candle scale";
    // The 09:00 candle at 1000 stands a quarter up the candle scale 998 to 1006.
    const std::vector<DrawCall> bodies = shown(DrawKind::Box, settings::chartup_color);
    ASSERT_FALSE(bodies.empty());
    EXPECT_DOUBLE_EQ(bodies.front().y1, H / 4);
    EXPECT_DOUBLE_EQ(bodies.front().x1, 0);
    EXPECT_DOUBLE_EQ(bodies.front().x2, W / 90);

    // 15:25 is the newest trade, slot 66 of day 3's 288 before the newest slot 864.
    const Money latest = (2 * 288 + position(15, 25) - 864) * M;
    // The term in the line's formula yields the slot counted back from the newest one, so 864
    // itself would give 0 and earlier slots give negative values. The stored value is scaled by
    // `M`, which the legend check below divides out again.
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest[0], latest);
    EXPECT_EQ(label(8), settings::complex41_koumoku + ":" + platform::formatNumber(latest / M));
    EXPECT_EQ(chart::chartstate.lowercaptions.label8alignment, chart::captionalignment::centre);
    // The line stops at the newest trade: segments into positions 2 to 76.
    EXPECT_EQ(segments(0).size(), static_cast<std::size_t>(position(15, 25) - 1));
}

TEST_F(MinuteCompositeTest, OnAPaneNoWiderThanThreeUnitsTheFirstTimeLabelStaysWhereTheChartAlwaysPrintsIt)
{
    // Days 1 to 3 are filled because the view over two days begins on day 2, which is where the
    // label 12/15 comes from.
    for (int d = 1; d <= 3; ++d) {
        tradeday(d);
    }
    series.build();
    chart::chartstate.minutemultidaydays = 2;
    enum class where { standard, realtime, severaldays, standardpage, severaldayspage };
    // One row per profile and view: the text of the first time label, and whether it is still
    // expected when the pane is no wider than three units. Chart 4 drops it in both views listed,
    // chart 5 keeps it over several days, and chart 3 loses it only on the standard printed page.
    struct Case {
        compositeprofile chosen;
        where view;
        const char* first;
        bool printed;
    };
    const Case cases[] = {
        {chart::minutecomposite4profile(), where::standard, "09:00", false},
        {chart::minutecomposite4profile(), where::severaldays, "12/15 9:00", false},
        {chart::minutecomposite5profile(), where::standard, "09:00", false},
        {chart::minutecomposite5profile(), where::realtime, "09:00", false},
        {chart::minutecomposite5profile(), where::severaldays, "12/15 9:00", true},
        {chart::minutecomposite3profile(), where::standard, "09:00", true},
        {chart::minutecomposite3profile(), where::realtime, "09:00", true},
        {chart::minutecomposite3profile(), where::severaldays, "12/15 9:00", true},
        {chart::minutecomposite3profile(), where::standardpage, "09:00", false},
        {chart::minutecomposite3profile(), where::severaldayspage, "12/15 9:00", true},
    };
    // The printed page derives its unit from the canvas, so a probe of the same height as the page
    // canvases below supplies the unit from which the narrow width is computed.
    RecordingCanvas probe{800, 1100};
    const double pageunit = chart::lowerprintpage(probe).unit;
    for (const Case& c : cases) {
        const bool page = c.view == where::standardpage || c.view == where::severaldayspage;
        const double unit = page ? pageunit : m;
        SCOPED_TRACE(std::to_string(c.chosen.chartnumber) + " view " + std::to_string(static_cast<int>(c.view)));
        choose(c.chosen);
        chart::chartstate.minutemultiday = c.view == where::severaldays || c.view == where::severaldayspage;
        // Both canvases go through the same lambda, so the width is the sole difference between
        // the two drawings of a case.
        const auto draw = [&](RecordingCanvas& canvas) {
            const minutepane target = page ? minutepane(canvas, printedpage{true}) : minutepane(canvas, unit);
            int day = 3;
            if (chart::chartstate.minutemultiday) {
                minutecompositemultidaydraw(target, profile, day);
            } else if (c.view == where::realtime) {
                minutecompositedraw(target, profile, day, realtimecompositeview(),
                                    {series.day(3) + timeSerial(15, 0, 0), position(15, 0)});
            } else {
                minutecompositedraw(target, profile, day, standardcompositeview());
            }
        };
        // At most three units wide (pixels of 15 twips), and a pixel wider.
        const int narrowwidth = static_cast<int>(3 * unit / 15);
        RecordingCanvas narrow{narrowwidth, page ? 1100 : 480};
        draw(narrow);
        EXPECT_EQ(findtext(narrow, c.first) != nullptr, c.printed);
        RecordingCanvas wider{narrowwidth + 1, page ? 1100 : 480};
        draw(wider);
        // Without this second drawing, a missing label could also mean that the view never prints
        // it at all.
        EXPECT_NE(findtext(wider, c.first), nullptr) << "a pane a unit wider has room";
    }
    // The flag lives in the global chart state and the last case left it on, so it is switched
    // back to the single-day view.
    chart::chartstate.minutemultiday = false;
}

TEST_F(MinuteCompositeTest, TitleFallsBackToTheDefaultWhileTheSelectedLineIsOff)
{
    settings::Complex4chartDefault = 2;
    setline(1, 0, 0);
    setting(profile.lines()[1].title) = "名前あり";
    drawstandard();
    EXPECT_EQ(label(7), "【分足複合チャート２】");
    EXPECT_EQ(label(8), "") << "an unchecked line shows no legend";
    settings::Complex4chartDefault = 9;  // hand-edited: reads as line 1
    drawstandard();
    EXPECT_EQ(label(7), "【分足複合チャート１】");
}

// ---- The line cache and the flat run -----------------------------------------------

TEST_F(MinuteCompositeTest, LiveRedrawsReuseKeptValuesButTheNewestTradeAndZerosAreEvaluatedAgain)
{
    tradeday(3);
    setline(0, 1, 0, "値(0)");
    drawstandard();
    const int full = terms.lookups;
    // The 90 lookups include the slots after the newest trade: the formula is evaluated there too,
    // before any flat run is laid over the result.
    EXPECT_EQ(full, 90) << "every shown slot is evaluated";

    // From here on values kept by the previous drawing may be reused. The newest traded slot is
    // the exception, since its price can still change while the bar is open.
    chart::chartstate.keeplinecache = true;
    terms.lookups = 0;
    drawstandard();
    EXPECT_EQ(terms.lookups, 1) << "only the newest traded slot";

    // This drawing re-evaluates the newest slot and stores 0 there, while the other slots keep
    // their earlier nonzero values. In the next drawing that slot qualifies twice, as the newest
    // and as a zero, yet the count must stay 1.
    terms.value = 0;  // the newest slot now caches 0: it and only it comes again
    drawstandard();
    terms.lookups = 0;
    drawstandard();
    EXPECT_EQ(terms.lookups, 1);

    // Another view keeps entries of its own: the real-time view never reads these.
    terms.lookups = 0;
    drawview(realtimecompositeview(), {series.day(3) + timeSerial(10, 0, 0), position(10, 0)});
    // The real-time view evaluates from 09:00 up to and including the bar now, which is 13 slots
    // at 10:00. A smaller count would mean that it had picked up values cached by the standard
    // view.
    EXPECT_EQ(terms.lookups, position(10, 0));

    // Without the flag every slot is evaluated again.
    chart::chartstate.keeplinecache = false;
    terms.lookups = 0;
    drawstandard();
    EXPECT_EQ(terms.lookups, full);
}

TEST_F(MinuteCompositeTest, TheCacheIsDroppedWhenOtherMinuteDataAreLoaded)
{
    tradeday(3);
    setline(0, 1, 0, "値(0)");
    drawstandard();
    // Keeping is requested throughout, so an empty cache below can only result from the check
    // noticing the changed data.
    chart::chartstate.keeplinecache = true;
    // Each change touches one global on which the cached slots depend. The lambdas capture
    // nothing, which is what lets them convert to plain function pointers.
    const struct {
        const char* name;
        void (*change)();
    } changes[] = {
        {"another stock", [] { store::currentstockcode = 1302; }},
        {"another bar length", [] { settings::minutesperbar = 1; }},
        {"another day count", [] { settings::minutefilecount = 2; }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        // Fills the cache anew in every pass, since the previous pass ended with it empty and a
        // check on an empty cache would prove nothing.
        drawstandard();
        terms.lookups = 0;
        const auto code = store::currentstockcode;
        const auto minutes = settings::minutesperbar;
        const auto files = settings::minutefilecount;
        change.change();
        linecachecheck();
        // The three globals are put back whichever one was changed, so the next pass draws with
        // the original data and tests its own change alone.
        store::currentstockcode = code;
        settings::minutesperbar = minutes;
        settings::minutefilecount = files;
        EXPECT_EQ(linecachesize(), 0u);
    }
}

TEST_F(MinuteCompositeTest, AfterTheNewestTradeLinesRunFlatWhileTheirRangeKeepsWhatWasEvaluated)
{
    // Trades exist at 09:00, 09:05 and 09:10, which are positions 1 to 3. The remaining 87 shown
    // slots have no trade.
    series.closes(store::MinuteSeries::base, 3, 9, 0, {1000, 1001, 1002});
    setline(0, 1, 0, "位(0)");
    setline(1, 1, 4, "位(0)");
    for (const std::int16_t toend : {std::int16_t{0}, std::int16_t{-1}}) {
        SCOPED_TRACE(toend);
        settings::RealChartLastView = toend;
        drawstandard();
        // Mode 0 stops at the newest trade (position 3) unless lines run to the end; mode 4
        // always runs on, flat at the newest value.
        EXPECT_EQ(segments(0).size(), toend == -1 ? 89u : 2u);
        const std::vector<DrawCall> mode4 = segments(1);
        ASSERT_EQ(mode4.size(), 89u);
        EXPECT_DOUBLE_EQ(mode4.back().y1, mode4.back().y2);
        // Segment 2 counted from zero runs from position 3 to position 4, so its start is the
        // value at the newest trade. The last segment has to end at that same height.
        EXPECT_DOUBLE_EQ(mode4.back().y2, mode4[2].y1);
    }
    // The own scale of line 1 (the axis) reaches 16:25, evaluated before the flat copy.
    const std::vector<std::string> all = texts();
    // The formula grows with the slot: 576 + 1 - 864 = -287 at 09:00, -285 at the newest trade and
    // -198 at position 90. Finding -198 on the axis shows that slots later replaced by the flat
    // run still counted for the range.
    EXPECT_NE(std::find(all.begin(), all.end(), std::to_string(2 * 288 + 90 - 864)), all.end());
}

TEST_F(MinuteCompositeTest, SegmentsLeaveOutSlotsWhoseFormulaFailed)
{
    tradeday(3);
    // 10:00 is position 13 of day 3, so the formula is asked for 576 + 13 - 864 = -275, and the
    // failure is registered under that number.
    const int failed = 2 * 288 + position(10, 0) - 864;
    terms.failing = {failed};
    setline(0, 1, 0, "欠(0)");
    drawstandard();
    // One failed slot takes the segment into it and the one out of it.
    EXPECT_EQ(segments(0).size(), static_cast<std::size_t>(position(15, 25) - 1 - 2));
}

// ---- Scales ------------------------------------------------------------------------

struct scalecase {
    const char* name;
    int mode;
    bool candles;
    double value;  // the line's value at every slot
    double max, min;  // its scale
};

/// Each scale case with the profile of minute composite chart 1 (4), chart 2 (5), chart 3 (6),
/// chart 4 (7) and chart 5 (8).
class MinuteCompositeScales : public MinuteCompositeTest,
                              public ::testing::WithParamInterface<std::tuple<scalecase, int>> {};

// The scale is checked through the axis: the labels of its upper and lower end must both be among
// the texts drawn. Running the same cases with five profiles pins down that the mode rules do not
// differ between the charts.
TEST_P(MinuteCompositeScales, EachModeGivesItsScale)
{
    const auto& [c, chartnumber] = GetParam();
    // Chart number 4 has no branch because the fixture starts out with the profile of chart 1.
    if (chartnumber == 5) {
        choose(chart::minutecomposite2profile());
    } else if (chartnumber == 6) {
        choose(chart::minutecomposite3profile());
    } else if (chartnumber == 7) {
        choose(chart::minutecomposite4profile());
    } else if (chartnumber == 8) {
        choose(chart::minutecomposite5profile());
    }
    tradeday(3);  // candles 1000 to 1006, previous close 998
    // Set after `choose`, because the switch belongs to the profile chosen and would otherwise be
    // written to the setting of another chart.
    setting(profile.candles) = c.candles ? 1 : 0;
    // A constant line has no height of its own. A nonzero value is opened by a tenth of its size
    // to each side, so 50 gives 45 to 55 and -50 gives -55 to -45. For 0 a tenth is still nothing,
    // hence -100 to 100. Joined with candles, 1010 and the candle range 998 to 1006 give 998 to
    // 1010.
    terms.value = c.value;
    setline(0, 1, c.mode);
    *profile.chart->selected = 1;
    drawstandard();
    const std::vector<std::string> all = texts();
    EXPECT_NE(std::find(all.begin(), all.end(), chart::pricelabel(chart::moneyof(c.max), 3)),
              all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), chart::pricelabel(chart::moneyof(c.min), 3)),
              all.end());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MinuteCompositeScales,
    ::testing::Combine(
        ::testing::Values(scalecase{"own flat 50", 0, true, 50, 55, 45}, scalecase{"own flat -50", 0, true, -50, -45, -55},
                          scalecase{"own all 0", 0, true, 0, 100, -100},
                          scalecase{"candles joined", 1, true, 1010, 1010, 998},
                          scalecase{"mode 4 joined", 4, true, 990, 1006, 990},
                          scalecase{"mode 1 without candles", 1, false, 50, 55, 45},
                          scalecase{"0 to 100", 2, true, 7, 100, 0}, scalecase{"-100 to 100", 3, false, 7, 100, -100}),
        ::testing::Values(4, 5, 6, 7, 8)),
    [](const auto& info) {
        // Parameter names may hold only letters, digits and underscores, so blanks and minus signs
        // are replaced. "own flat 50" and "own flat -50" still differ, by one underscore. The
        // chart number at the end keeps the five profiles apart.
        std::string name = std::get<0>(info.param).name;
        for (char& ch : name) {
            // The cast is needed because `std::isalnum` is undefined for negative values, which a
            // plain `char` can hold.
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name + "_chart" + std::to_string(std::get<1>(info.param));
    });

TEST_F(MinuteCompositeTest, TheFixedPriceScaleInBothFormsAndBeforeTheFirstTrade)
{
    // Mode 1 joins the line to the candle scale, so the constant 1003 lies within the fixed range
    // 1001 to 1004 and its segments are drawn in full.
    setline(0, 1, 1, "値(0)");
    terms.value = 1003;
    settings::FixKabukaScale = -1;
    settings::FixKabukaTakane = 1004;
    settings::FixKabukaYasune = 1001;
    tradeday(3);
    drawstandard();
    EXPECT_EQ(common::minutescalehigh, 1004 * M);
    EXPECT_EQ(common::minutescalelow, 1001 * M);
    EXPECT_EQ(segments(0).size(), static_cast<std::size_t>(position(15, 25) - 1));
    // Candles reaching outside are left out whole: only prices 1001 to 1004 (4 of 7).
    const int inside = candles();
    // The exact number depends on how the fixture spreads its prices, so the test asks just for
    // some candles, but not all 66.
    EXPECT_LT(inside, 66);
    EXPECT_GT(inside, 0);

    // Following the data: the traded range 1000 to 1006 with a margin of 50 percent.
    settings::FixKabuScaleHightLowCheck = -1;
    settings::FixKabuScaleHightLowGap = 50;
    drawstandard();
    // The traded range is 1006 - 1000 = 6, and 50 percent of it is 3, added at the top and taken
    // off at the bottom: 1009 and 997.
    EXPECT_EQ(common::minutescalehigh, 1009 * M);
    EXPECT_EQ(common::minutescalelow, 997 * M);
    EXPECT_EQ(chart::chartstate.minutechart.scalegapmargin, 3 * M);
    EXPECT_EQ(candles(), 66);

    // A day without a trade has nothing to follow: scaled as without the fixed scale, from
    // its previous close (997) widened by a tenth.
    drawstandard(2);
    EXPECT_EQ(common::minutescalehigh, chart::moneyof(997 + 99.7));
    EXPECT_EQ(common::minutescalelow, chart::moneyof(997 - 99.7));
}

TEST_F(MinuteCompositeTest, LinesOfModeTenAndTwentyShareTheirGroupsRange)
{
    series.closes(store::MinuteSeries::base, 3, 9, 0, {1000, 1001});
    setline(0, 1, 10, "位(0) + 300");
    setline(1, 1, 10, "位(0) * 0 + 5");
    setline(2, 1, 20, "位(0) * 0 + 7");
    settings::Complex4chartDefault = 2;
    drawstandard();
    const std::vector<std::string> all = texts();
    // Line 2's axis is the union of lines 1 and 2; line 3 of mode 20 alone keeps its own.
    const Money top = (2 * 288 + 90 - 864 + 300) * M;
    EXPECT_NE(std::find(all.begin(), all.end(), chart::pricelabel(top, 3)), all.end());
}

// ---- Grid and axis ------------------------------------------------------------------

TEST_F(MinuteCompositeTest, WithoutLinesOrCandlesTheGridRunsFromMinusToPlusHundred)
{
    setting(profile.candles) = 0;
    drawstandard();
    std::vector<double> levels;
    for (const DrawCall& call : shown(DrawKind::Line, settings::chartline_color)) {
        if (call.style == platform::LineStyle::Dot && call.y1 == call.y2) {
            // Turns a height in the pane back into a value on the scale from -100 to 100: height 0
            // gives -100, `H / 2` gives 0 and `H` gives 100.
            levels.push_back(call.y1 / H * 200 - 100);
        }
    }
    // The lower end, -100, has a label but no dotted line, since the grid begins one step above
    // it.
    EXPECT_EQ(levels, (std::vector<double>{-50, 0, 50, 100}));
    const std::vector<std::string> all = texts();
    for (const char* label : {"-50", "0", "50", "100", "-100"}) {
        EXPECT_NE(std::find(all.begin(), all.end(), label), all.end()) << label;
    }
    EXPECT_EQ(std::count(all.begin(), all.end(), "100"), 1) << "the top grid line has no label, the end label does";
}

TEST_F(MinuteCompositeTest, TheGridEndsWhereItsStepNoLongerMovesAHugeValue)
{
    tradeday(3);
    // A range of about 14,000 around 9e10: its steps of 2,000 vanish in the grid's 32-bit sum.
    setline(0, 1, 0, "位(0) * 157 + 90000000000");
    settings::Complex4chartDefault = 1;
    drawstandard();
    int levels = 0;
    for (const DrawCall& call : shown(DrawKind::Line, settings::chartline_color)) {
        levels += call.style == platform::LineStyle::Dot && call.y1 == call.y2 ? 1 : 0;
    }
    // Near 9e10 neighbouring 32-bit floating-point values lie 8192 apart. Adding 2000 is less than
    // half of that and rounds back to the same number, so the grid must stop after its first line
    // instead of repeating it without end.
    EXPECT_EQ(levels, 1);
}

// ---- Candles at the openings --------------------------------------------------------

TEST_F(MinuteCompositeTest, UntradedOpeningSlotsWithAQuoteGetACandle)
{
    for (const auto& [hour, minute] : {std::pair{9, 0}, std::pair{12, 30}, std::pair{16, 30}, std::pair{10, 0}}) {
        // The volume of -1 marks a quote without a trade. The same bar is placed at 10:00 to show
        // that the time of day decides, not the quote alone.
        series.bars(store::MinuteSeries::base, 3, hour, minute, {{1000, 1000, 1000, 1000, -1}});
    }
    store::currentstockcode = 1005;  // the evening shows
    drawstandard();
    EXPECT_EQ(candles(), 3) << "09:00, 12:30 and 16:30, not 10:00";
    // With the evening data off the window ends before 16:30, so the third candle disappears and
    // 09:00 and 12:30 remain.
    chart::chartstate.eveningviewmode = 4;
    store::eveningdataoff = -1;
    drawstandard();
    EXPECT_EQ(candles(), 2);
    store::eveningdataoff = 0;
}

// ---- The window -------------------------------------------------------------------

struct windowcase {
    std::int32_t code;
    int option;
    int minutes;
    int hour;
    int shown;
    int endslot;
};

TEST_F(MinuteCompositeTest, TheWindowFollowsTheCodeTheEveningViewAndTheBarLength)
{
    // The first 90 slots of 5 minutes are 450 minutes. At 4 minutes that is 112.5, taken as 112,
    // which leaves 360 - 112 = 248 for the evening. Options 5 and 6 show three and six hours
    // starting at the given hour: hour 2 at 5 minutes begins after 24 slots and ends at 24 + 36 =
    // 60.
    const windowcase cases[] = {
        {1301, 1, 5, 0, 90, 90},   {1301, 3, 4, 0, 112, 112}, {1005, 1, 5, 0, 288, 288}, {1005, 0, 5, 0, 288, 288},
        {1005, 2, 4, 0, 112, 112}, {1005, 3, 4, 0, 248, 360}, {1005, 3, 5, 0, 198, 288}, {1005, 5, 5, 2, 36, 60},
        {1005, 6, 4, 3, 90, 135},
    };
    for (const compositeprofile& chosen : {chart::minutecomposite1profile(), chart::minutecomposite2profile(),
                                           chart::minutecomposite3profile(), chart::minutecomposite4profile(),
                                           chart::minutecomposite5profile()}) {
        for (const windowcase& c : cases) {
            SCOPED_TRACE(::testing::Message() << "chart " << chosen.chartnumber << ": " << c.code << " option "
                                              << c.option << " at " << c.minutes);
            // Each case needs a series of its own, because the number of slots in a day follows
            // from the bar length.
            qarn::testing::MinuteSeriesFixture days{3, c.minutes};
            store::currentstockcode = c.code;
            chart::chartstate.eveningviewmode = c.option;
            chart::chartstate.minutewindowhour = c.hour;
            days.build();
            minutecompositedraw(minutepane(pane, m), chosen, 3, standardcompositeview());
            EXPECT_EQ(chart::chartstate.minuteendslot, c.endslot);
            const chart::minutewindowrecord& window = chart::chartstate.minutechart.window;
            // The cuts are counted in slots at either end of the day, so what remains of 1440
            // minutes divided by the bar length is the number shown.
            EXPECT_EQ(1440 / c.minutes - window.startcut - window.endcut, c.shown);
        }
    }
}

// ---- The views --------------------------------------------------------------------

TEST(MinuteCompositeViews, EachViewRunsItsStages)
{
    // The order must match the columns of `runs` below, since both are indexed by the same `v`.
    const compositeview views[] = {standardcompositeview(), realtimecompositeview(), multidaycompositeview()};
    const struct {
        const char* stage;
        std::array<bool, 3> runs;  // standard, real-time, multi-day
        bool compositeview::*flag;
    } matrix[] = {
        {"several days", {false, false, true}, &compositeview::severaldays},
        {"day shift", {false, false, true}, &compositeview::dayshift},
        {"only elapsed slots", {false, true, false}, &compositeview::elapsedonly},
        {"traded slot told to the formulas", {true, true, false}, &compositeview::slottraded},
        {"line cache", {true, false, true}, &compositeview::linecache},
        {"sound marks", {true, false, true}, &compositeview::soundmarks},
        {"flat run", {true, false, true}, &compositeview::flatrun},
        {"every slot's range", {false, false, true}, &compositeview::everyslotrange},
        {"fixed scale", {true, true, false}, &compositeview::fixedscale},
        {"erasable close", {true, true, false}, &compositeview::closeerasable},
        {"close widens without candles", {true, true, false}, &compositeview::uncandledclose},
        {"last slot's candle alone", {false, false, true}, &compositeview::lastslotcandleonly},
        {"last slot emptied for the profile", {true, false, false}, &compositeview::lastslotemptied},
        {"day summary", {true, true, false}, &compositeview::daysummary},
        {"trend lines", {true, false, true}, &compositeview::overlays},
        {"M-point figures", {true, false, false}, &compositeview::mpointfigures},
        {"end slot", {true, false, false}, &compositeview::writesendslot},
    };
    for (const auto& row : matrix) {
        for (std::size_t v = 0; v < std::size(views); ++v) {
            // The pointer to member picks the flag from the view, so a new stage needs one more
            // row and no further code.
            EXPECT_EQ(views[v].*row.flag, row.runs[v]) << row.stage << " in the " << views[v].name << " view";
        }
    }
    EXPECT_EQ(views[0].readout, compositereadout::day);
    EXPECT_EQ(views[1].readout, compositereadout::slot);
    EXPECT_EQ(views[2].readout, compositereadout::newestday);
    // The cache key is compared for the standard and the several-day view, the two that use the
    // line cache according to the table.
    EXPECT_EQ(views[0].cachekey, cachedview::standard);
    EXPECT_EQ(views[2].cachekey, cachedview::multiday);
}

TEST_F(MinuteCompositeTest, RealTimeViewShowsTheDayAsItStoodAtTheBarNow)
{
    tradeday(3);
    setline(0, 1, 0, "位(0)");
    // An arbitrary value that the standard view would overwrite with 90.
    chart::chartstate.minuteendslot = 7;
    const platform::DateTime now = series.day(3) + timeSerial(10, 0, 0);
    drawview(realtimecompositeview(), {now, position(10, 0)});

    EXPECT_EQ(chart::chartstate.minuteendslot, 7) << "the real-time view leaves the standard view's end slot";
    EXPECT_EQ(candles(), position(10, 0));
    EXPECT_EQ(segments(0).size(), static_cast<std::size_t>(position(10, 0) - 1)) << "nothing after the bar now";
    // At 10:00 the newest value is 576 + 13 - 864 = -275, not the one of 15:25, although the later
    // trades are already in the series.
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest[0], (2 * 288 + position(10, 0) - 864) * M);
    EXPECT_EQ(panel(3), "取引時刻　　10:00");
    EXPECT_EQ(common::minutescalehigh, 1006 * M);

    // Before the first trade of the day nothing counts and the latest values stay.
    chart::chartstate.latestvalues.compositelatest[0] = 77 * M;
    // The clock stands before the opening although the position passed is already 1, so the time
    // has to be taken into account as well.
    drawview(realtimecompositeview(), {series.day(3) + timeSerial(8, 55, 0), 1});
    EXPECT_EQ(candles(), 0);
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest[0], 77 * M);

    // A window wholly after the bar now: the evening alone during the day session.
    store::currentstockcode = 1005;
    chart::chartstate.eveningviewmode = 3;
    terms.lookups = 0;
    drawview(realtimecompositeview(), {now, position(10, 0)});
    // The evening window begins at position 91 and the bar now is 13, so there is no slot left to
    // evaluate.
    EXPECT_EQ(terms.lookups, 0);
    EXPECT_EQ(segments(0).size(), 0u);
}

TEST_F(MinuteCompositeTest, TheRealTimePanelShowsTheVolumeAsTheProfileSwitchSays)
{
    // 100.0625 is 100 and one sixteenth, which a `float` holds exactly, so the unrounded text
    // shows these digits and nothing more. Rounded to three decimals the tie goes up to 100.063.
    series.bars(store::MinuteSeries::base, 3, 9, 0, {{1000, 1000, 1000, 1000, 100.0625F}});
    const barnow now{series.day(3) + timeSerial(9, 0, 0), 1};
    drawview(realtimecompositeview(), now);
    EXPECT_EQ(panel(9), "出来高 " + chart::rightaligned("100.0625", 10)) << "chart 1 shows it as it stands";
    profile.slotvolumeunrounded = false;
    drawview(realtimecompositeview(), now);
    EXPECT_EQ(panel(9), "出来高 " + chart::rightaligned("100.063", 10));
}

TEST_F(MinuteCompositeTest, EntryShowsTheStandardViewOnceThenTheRealTimeView)
{
    minutecompositeinstall();
    tradeday(3);
    series.build();
    replayat(9, 30);
    chart::chartstate.minutestandardonce = true;
    int day = 3;
    chart::chartkinddraw(35, 3, {pane, band}, day);
    // The first drawing uses up the flag, and that is why the second call with the same arguments
    // takes the real-time view.
    EXPECT_FALSE(chart::chartstate.minutestandardonce);
    EXPECT_EQ(candles(), 66);
    // `candles()` counts the recorded strokes, so without this the 66 of the first drawing would
    // be added to the second.
    pane.forget();
    chart::chartkinddraw(35, 3, {pane, band}, day);
    EXPECT_EQ(candles(), position(9, 30));
}

// ---- Overlays and marks --------------------------------------------------------------

TEST_F(MinuteCompositeTest, TrendLinesMpointFiguresAndMarksOnlyInTheStandardView)
{
    bottompatternwithtrendline();
    // The marks are read for the newest daily bar's day, here the day shown: 09:30 gets -1.
    dailyupto(4);
    qarn::testing::writeBytes(folder.path() / soundformatfilename, "1,2,A\r\n");
    qarn::testing::writeBytes(folder.path() / ("20261216" + std::string(soundresultfilesuffix)), "09:30:00,A\r\n");

    const auto count = [this] {
        int trend = 0;
        int figures = 0;
        int marks = 0;
        for (const DrawCall& call : pane.calls()) {
            if (call.kind != DrawKind::Line) {
                continue;
            }
            // Trend lines and figures are drawn with the XOR pen and told apart by colour. Sound
            // marks are vertical dash-dot lines; the equal x values keep out the previous close
            // line, which is dash-dot too but horizontal.
            const bool xorpen = call.mode == platform::DrawMode::XorPen;
            trend += xorpen && call.color == static_cast<platform::Color>(settings::charttrendline_color) ? 1 : 0;
            figures += xorpen && call.color == static_cast<platform::Color>(settings::chartup_color) ? 1 : 0;
            marks += !xorpen && call.style == platform::LineStyle::DashDot && call.x1 == call.x2 ? 1 : 0;
        }
        return std::array<int, 3>{trend, figures, marks};
    };
    drawstandard();
    EXPECT_EQ(count(), (std::array<int, 3>{1, 3, 1}));
    // The pen mode must be back to normal after the overlays, or whatever is drawn next would be
    // combined with the pixels below it.
    EXPECT_EQ(pane.drawMode(), platform::DrawMode::CopyPen);
    drawview(realtimecompositeview(), {series.day(3) + timeSerial(10, 10, 0), position(10, 10)});
    EXPECT_EQ(count(), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(MinuteCompositeTest, WithoutAnEarlierDailyBarThereIsNoPreviousDay)
{
    store::dailybars.clear();
    store::newestdayindex = store::displayendindex = 0;
    tradeday(3);
    drawstandard();
    EXPECT_EQ(store::previousdayclose, 0);
    EXPECT_EQ(common::minutescalelow, 1000 * M) << "nothing widens the candle scale";
    // With no previous day the change reads 0 and not the whole closing price.
    EXPECT_EQ(panel(8), "前日比 " + chart::rightaligned("0", 10));
    for (const DrawCall& call : shown(DrawKind::Line, settings::chartup_color)) {
        EXPECT_NE(call.style, platform::LineStyle::DashDot) << "no previous close line";
    }
}

TEST_F(MinuteCompositeTest, TheErasedPreviousCloseNeitherDrawsNorWidens)
{
    tradeday(3);
    settings::complex_dailychart_yesterdayline_erase = -1;
    drawstandard();
    // With the line erased the scale starts at the lowest trade, 1000, and no longer at the
    // previous close of 998.
    EXPECT_EQ(common::minutescalelow, 1000 * M);
    for (const DrawCall& call : shown(DrawKind::Line, settings::chartup_color)) {
        EXPECT_NE(call.style, platform::LineStyle::DashDot);
    }
    EXPECT_EQ(panel(8), "前日比 " + chart::rightaligned("2", 10)) << "the day's change still counts";
}

// ---- The data panel ----------------------------------------------------------------

TEST_F(MinuteCompositeTest, DataPanelShowsTheDayAndThePreOpeningQuote)
{
    tradeday(3);
    drawstandard();
    EXPECT_EQ(panel(3), "日付 2026/12/16");
    EXPECT_EQ(panel(5), "高値 " + chart::rightaligned("1006", 10));
    EXPECT_EQ(panel(8), "前日比 " + chart::rightaligned("2", 10));
    EXPECT_EQ(panel(9), "出来高 " + chart::rightaligned("6600", 10));

    // At 08:30 of the day shown (day 2, after a close of 997), its 09:00 slot holds a
    // quote without a trade; at 09:00 the check is over.
    series.bars(store::MinuteSeries::base, 2, 9, 0, {{1010, 1010, 1010, 1010, -1}});
    // The clock decides whether the quote stands in for the missing prices, so the same series is
    // drawn at 08:30 and again at 09:00.
    series.setclock(series.day(2) + timeSerial(8, 30, 0));
    drawstandard(2);
    EXPECT_EQ(panel(4), "始値 " + chart::rightaligned("1010", 10));
    EXPECT_EQ(panel(7), "終値 " + chart::rightaligned("1010", 10));
    EXPECT_EQ(panel(8), "前日比 " + chart::rightaligned("13", 10));
    EXPECT_EQ(panel(9), "出来高 " + chart::rightaligned("-1", 10));
    series.setclock(series.day(2) + timeSerial(9, 0, 0));
    drawstandard(2);
    // No trade has arrived by 09:00, so the close falls back to 0 even though the quote is still
    // in the slot.
    EXPECT_EQ(panel(7), "終値 " + chart::rightaligned("0", 10));

    // The upper pane holds the focus: the status bar stays as it was.
    chart::chartstate.lowerpanefull = false;
    chart::chartstate.statusbar.panels[3].text = "kept";
    drawstandard(2);
    EXPECT_EQ(panel(3), "kept");
}

}  // namespace
}  // namespace qarn::minutechart::testing
