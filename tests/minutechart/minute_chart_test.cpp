/*
 * Checks the five-minute stock chart by recording what it paints and reading back the state it
 * publishes. A test fills the intraday series and daily bars, sets global settings, chart state or
 * the clock, and then draws; the assertions count recorded calls by kind, colour, line style and
 * pen mode, or read scales, captions and status panels. Inputs have to be in place before draw(),
 * and tests that count shapes over two drawings call pane.forget() between them. Many expected
 * numbers come from tradeday(): 66 slots of volume 100 whose closes run 1000 + k mod 7, against a
 * previous close of 998.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "chart/chart_frame.h"
#include "minute_chart_fixture.h"
#include "minutechart/minute_chart_install.h"
#include "minutechart/minute_figures.h"
#include "minutechart/sound_markers.h"
#include "platform/clock.h"

namespace qarn::minutechart::testing {
namespace {

using platform::timeSerial;

std::string r10(const std::string& text) { return chart::rightaligned(text, 10); }

class MinuteChartDraw : public MinuteChartTest {
protected:
    // Rising candles are outlined boxes and falling ones filled boxes, each in its own colour, so
    // the two counts add up to the candles on the pane.
    int candles() const
    {
        return static_cast<int>(shown(DrawKind::Box, settings::chartup_color).size() +
                                shown(DrawKind::FilledBox, settings::chartdown_color).size());
    }
    // Volume bars are filled boxes like falling candles, so only their colour separates the two
    // counts.
    int volumebars() const { return static_cast<int>(shown(DrawKind::FilledBox, settings::dekidakachart_color).size()); }
    // Matches a whole recorded text, not a part of one: "21:00" would not be found in "12/16
    // 21:00".
    bool hastext(const std::string& text) const
    {
        const std::vector<std::string> all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    /// Slot 1 of day d is 09:00; 10:00 is slot 13.
    static int slotof(int hour, int minute) { return (hour - 9) * 12 + minute / 5 + 1; }
};

TEST_F(MinuteChartDraw, StandardViewShowsTheDayWithItsReadoutAndPublishesItsValues)
{
    dailyupto(3);  // the newest daily bar, 2026-12-15, closes at 998
    tradeday(3);
    draw();

    EXPECT_EQ(settings::charttype, 35);
    EXPECT_EQ(settings::chartsubtype, 1);
    // Two runs make up the 66: 30 slots from 09:00 to 11:25 and 36 from 12:30 to 15:25.
    EXPECT_EQ(candles(), 66);
    EXPECT_EQ(volumebars(), 66);
    EXPECT_EQ(label(7), "【分足チャート】");
    EXPECT_EQ(label(10), "       2026/12/16");
    EXPECT_TRUE(chart::chartstate.lowercaptions.paneshown);
    // Slot 90 starts 89 * 5 = 445 minutes after 09:00, at 16:25, so the pane runs about an hour
    // past the last trade at 15:25.
    EXPECT_EQ(chart::chartstate.minuteendslot, 90);
    EXPECT_EQ(chart::chartstate.minutepriceheight, 5040);
    EXPECT_EQ(chart::chartstate.minutepricebase, 2160);
    EXPECT_EQ(common::minutescalehigh, chart::moneyof(1006));
    EXPECT_EQ(common::minutescalelow, chart::moneyof(998)) << "the previous close widens the scale";
    EXPECT_EQ(store::previousdayclose, 998);

    const chart::minutedaysummaryrecord& summary = chart::chartstate.minutechart.daysummary;
    EXPECT_EQ(summary.date, series.day(3));
    EXPECT_EQ(summary.open, 1000);
    EXPECT_EQ(summary.high, 1006);
    EXPECT_EQ(summary.low, 1000);
    EXPECT_EQ(summary.close, 1000);  // 15:25 is slot 35 of its run: 1000 + 35 mod 7
    EXPECT_EQ(summary.volume, 6600);
    EXPECT_EQ(chart::chartstate.minutechart.chartshownprice, 1000);
    // At 16:25 the averages are those of the last traded slot: 1005, 1006, 1000 over 3.
    EXPECT_EQ(chart::chartstate.latestvalues.timeidou1value, chart::moneyof(1003.67f));

    EXPECT_EQ(panel(1), std::string(21, ' '));
    EXPECT_EQ(panel(3), "日付 2026/12/16");
    EXPECT_EQ(panel(4), "始値 " + r10("1000"));
    EXPECT_EQ(panel(5), "高値 " + r10("1006"));
    EXPECT_EQ(panel(7), "終値 " + r10("1000"));
    // The change is the day's close less the previous daily close: 1000 - 998 = 2.
    EXPECT_EQ(panel(8), "前日比 " + r10("2"));
    EXPECT_EQ(panel(9), "出来高 " + r10("6600"));
    EXPECT_FALSE(chart::chartstate.statusbar.panels[10].shown);

    // Hour lines at 10:00 to 16:00, labels at 09:00 (the start) and every third hour.
    int hourlines = 0;
    for (const DrawCall& call : shown(DrawKind::Line, settings::chartline_color)) {
        // An hour line is dotted and vertical; the test on equal x values keeps other lines of the
        // same colour out of the count.
        hourlines += call.style == platform::LineStyle::Dot && call.x1 == call.x2 ? 1 : 0;
    }
    EXPECT_EQ(hourlines, 7);
    EXPECT_TRUE(hastext("09:00"));
    EXPECT_TRUE(hastext("12:00"));
    EXPECT_TRUE(hastext("15:00"));
    EXPECT_FALSE(hastext("10:00"));
    EXPECT_TRUE(hastext("1006") && hastext("998")) << "the scale's ends";
}

TEST_F(MinuteChartDraw, HourWindowsLabelEveryHourAndDateTheStart)
{
    store::currentstockcode = 1005;
    chart::chartstate.eveningviewmode = 6;
    // The window start is counted in hours from 09:00, not from midnight: 9 + 12 = 21.
    chart::chartstate.minutewindowhour = 12;  // 21:00 to 03:00
    series.session(store::MinuteSeries::base, 3, 21, 0, 23, 55, [](int k) { return 20000 + k; });
    draw();
    EXPECT_TRUE(hastext("12/16 21:00"));
    EXPECT_TRUE(hastext("22:00"));
    EXPECT_TRUE(hastext("01:00"));
    // Slots keep counting from 09:00 across midnight: slot 216 starts 215 * 5 = 1075 minutes
    // later, at 02:55, the last one before 03:00.
    EXPECT_EQ(chart::chartstate.minuteendslot, 216);
    EXPECT_EQ(label(10), "       2026/12/16");
}

// A volume of -1 marks a slot without a trade, while 0 still counts as traded. Such an untraded
// slot gets a candle only at 09:00, 12:30 or 16:30 and with a close other than 0; the 16:30 one
// also depends on eveningdataoff.
struct CandleCase {
    const char* name;
    int hour;
    int minute;
    float volume;
    float close;
    bool eveningdataoff;
    bool shown;
};

class MinuteCandle : public MinuteChartTest, public ::testing::WithParamInterface<CandleCase> {};

TEST_P(MinuteCandle, TradedSlotsAndOpeningQuotes)
{
    const CandleCase& c = GetParam();
    store::minutebar bar = series.bar(store::MinuteSeries::base, 3, c.hour, c.minute);
    bar.volume = c.volume;
    bar.open = bar.high = bar.low = bar.close = c.close;
    EXPECT_EQ(minutecandleshown(bar, c.eveningdataoff), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, MinuteCandle,
    ::testing::Values(CandleCase{"Traded", 10, 5, 100, 1000, false, true},
                      CandleCase{"TradedAtZero", 10, 5, 0, 0, true, true},
                      CandleCase{"UntradedElsewhere", 10, 5, -1, 1000, false, false},
                      CandleCase{"MorningQuote", 9, 0, -1, 1000, true, true},
                      CandleCase{"AfternoonQuote", 12, 30, -1, 1000, true, true},
                      CandleCase{"EveningQuote", 16, 30, -1, 1000, false, true},
                      CandleCase{"EveningQuoteWithEveningDataOff", 16, 30, -1, 1000, true, false},
                      CandleCase{"NoQuote", 9, 0, -1, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MinuteChartDraw, AnOpeningQuoteDrawsACandleWithoutVolumeNorScale)
{
    dailyupto(3);
    series.closes(store::MinuteSeries::base, 3, 9, 5, {1000, 1001});
    // The quote lies far above the traded closes of 1000 and 1001, so it would show in the scale's
    // top if it were counted.
    series.bars(store::MinuteSeries::base, 3, 9, 0, {{1100, 1100, 1100, 1100, -1}});
    draw();
    EXPECT_EQ(candles(), 3);
    EXPECT_EQ(volumebars(), 2);
    EXPECT_EQ(common::minutescalehigh, chart::moneyof(1001)) << "the quote is drawn, not scaled";
}

TEST_F(MinuteChartDraw, TheVolumeScaleTopReadsTheLargestVolumeToFourDecimals)
{
    dailyupto(3);
    // 35.9 as a float is 35.900001525878906: the label shows the money value, 35.9.
    series.closes(store::MinuteSeries::base, 3, 10, 0, {1000, 1001, 1002}, 35.9f);
    series.closes(store::MinuteSeries::base, 3, 10, 15, {1001}, 12.34567f);
    draw();
    const DrawCall* top = findtext(pane, "35.9");
    ASSERT_NE(top, nullptr) << "the volume scale's top label";
    EXPECT_DOUBLE_EQ(top->y1, chart::chartstate.minutepricebase - m / 2);

    chart::chartstate.minutemultiday = true;
    // The multi-day view formats its own top label, so the same volumes are drawn again through
    // that path.
    chart::chartstate.minutemultidaydays = 2;
    // Drops the first drawing, so that the label found next must come from the multi-day view. The
    // digit search at the end therefore covers this drawing and the printed page.
    pane.forget();
    draw();
    EXPECT_NE(findtext(pane, "35.9"), nullptr) << "the multi-day view's top label";
    // The flag lives in the global chart state; it is cleared before printing so that the page
    // shows the standard view.
    chart::chartstate.minutemultiday = false;

    RecordingCanvas page{794, 1123};
    int day = 3;
    minutechartprint(page, day);
    EXPECT_NE(findtext(page, "35.9"), nullptr) << "the printed top label";
    for (const RecordingCanvas* canvas : {&pane, &page}) {
        for (const DrawCall& call : canvas->calls()) {
            // The digits 152587 occur only in the unrounded float 35.900001525878906, so finding
            // them would mean a label skipped the money conversion. Calls that are not text yield
            // npos and pass.
            EXPECT_EQ(call.kind == DrawKind::Text ? call.text.find("152587") : std::string::npos, std::string::npos)
                << call.text;
        }
    }
}

TEST_F(MinuteChartDraw, APaneNoWiderThanThreeUnitsPrintsNoFirstTimeLabel)
{
    dailyupto(3);
    tradeday(3);
    // minutechartdraw is called directly with a canvas of its own instead of through draw(), so
    // the series is built here first.
    series.build();
    struct Case {
        int pixels;  // 15 twips each: 60 pixels are 900 twips, three units of 300
        bool label;
    };
    for (const Case c : {Case{60, false}, Case{61, true}}) {
        SCOPED_TRACE(c.pixels);
        for (const bool multiday : {false, true}) {
            chart::chartstate.minutemultiday = multiday;
            chart::chartstate.minutemultidaydays = 2;
            RecordingCanvas narrow{c.pixels, 480};
            int day = 3;
            minutechartdraw({narrow, band}, day);
            // With two days shown the axis starts on the day before day 3, and that label carries
            // the date and an hour without a leading zero.
            const char* first = multiday ? "12/15 9:00" : "09:00";
            EXPECT_EQ(findtext(narrow, first) != nullptr, c.label) << (multiday ? "multi-day" : "standard");
        }
    }
    chart::chartstate.minutemultiday = false;
}

// Sets which prices exist: a previous daily close of 1000, one traded bar at 1000, or neither. top
// and bottom are the scale ends expected after widening.
struct ScaleCase {
    const char* name;
    bool daily;
    bool traded;
    double top;
    double bottom;
};

class MinuteScale : public MinuteChartTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(MinuteScale, FlatAndEmptyRangesNeverDivideByZero)
{
    const ScaleCase& c = GetParam();
    // The moving averages are switched off so that the scale rests on the prices of the case
    // alone.
    settings::timeidou1_check = settings::timeidou2_check = 0;
    if (c.daily) {
        store::dailybars.push_back({series.day(3) - 1, 1000, 1000, 1000, 1000, 10});
        store::newestdayindex = 1;
    }
    if (c.traded) {
        series.closes(store::MinuteSeries::base, 3, 10, 0, {1000});
    }
    draw();
    EXPECT_EQ(common::minutescalehigh, chart::moneyof(c.top));
    EXPECT_EQ(common::minutescalelow, chart::moneyof(c.bottom));
    for (const DrawCall& call : pane.calls()) {
        // A scale of zero height would turn y coordinates into infinity or NaN, which the checks
        // on the scale ends alone would not reveal.
        EXPECT_TRUE(std::isfinite(call.y1) && std::isfinite(call.y2));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, MinuteScale,
    ::testing::Values(ScaleCase{"OnePriceWidenedByATenth", false, true, 1100, 900},
                      ScaleCase{"PreviousCloseAloneWidened", true, false, 1100, 900},
                      ScaleCase{"NoPriceAtAll", false, false, 100, -100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MinuteChartDraw, FlatDayKeepsItsPriceInTheReadout)
{
    settings::timeidou1_check = settings::timeidou2_check = 0;
    series.closes(store::MinuteSeries::base, 3, 10, 0, {1000, 1000});
    draw();
    // The scale around this flat day is widened by a tenth to 900 and 1100, but the readout has to
    // keep the real high and low of 1000.
    EXPECT_EQ(panel(5), "高値 " + r10("1000"));
    EXPECT_EQ(panel(6), "安値 " + r10("1000"));
    EXPECT_EQ(panel(8), "前日比 " + r10("0")) << "no previous day";
}

TEST_F(MinuteChartDraw, FixedScaleHidesWhatLiesOutsideAndAppliesOnlyWhenSetForTheMinuteChart)
{
    dailyupto(3);
    tradeday(3);
    settings::FixKabukaScale = -1;
    settings::FixKabukaTakane = 1004;
    settings::FixKabukaYasune = 999;
    draw();
    EXPECT_EQ(common::minutescalehigh, chart::moneyof(1004));
    EXPECT_EQ(common::minutescalelow, chart::moneyof(999));
    // k mod 7 is 5 or 6 for 8 of the 30 morning slots and 10 of the 36 afternoon slots, which
    // makes the 18 hidden candles.
    EXPECT_EQ(candles(), 66 - 18) << "the closes 1005 and 1006 lie above";
    int uplines = 0;
    for (const DrawCall& call : shown(DrawKind::Line, settings::chartup_color)) {
        uplines += call.mode == platform::DrawMode::CopyPen ? 1 : 0;  // not the M-point figures
    }
    // The previous close is drawn in this colour too, so one line more than two per candle would
    // mean it was not hidden.
    EXPECT_EQ(uplines, candles() * 2) << "the wicks alone: the previous close of 998 lies outside the scale";

    pane.forget();
    // With this switch at 0 the fixed limits stay set but no longer reach the minute chart, and
    // the hidden candles return.
    settings::FixKabukaTChart = 0;
    draw();
    EXPECT_EQ(candles(), 66);

    settings::FixKabukaTChart = 1;
    settings::FixKabuScaleHightLowCheck = -1;
    settings::FixKabuScaleHightLowGap = 50;
    draw();
    // The margin is 50 percent of the day's own range: (1006 - 1000) / 2 = 3, added above 1006 and
    // below 1000. The previous close of 998 takes no part, and the fixed limits of 1004 and 999
    // give way.
    EXPECT_EQ(chart::chartstate.minutechart.scalegapmargin, chart::moneyof(3));
    EXPECT_EQ(common::minutescalehigh, chart::moneyof(1009));
    EXPECT_EQ(common::minutescalelow, chart::moneyof(997));
}

// close and change are the readout texts expected at the given clock time; change is close less
// the previous close of 998, so 1010 gives 12.
struct OpeningCase {
    const char* name;
    std::int32_t code;
    int hour;
    int minute;
    int dayshift;  // the clock's day from the shown day
    const char* close;
    const char* change;
};

class PreOpening : public MinuteChartTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(PreOpening, TheIndicativeOpeningPriceShowsInTheFiveMinutesBefore)
{
    const OpeningCase& c = GetParam();
    dailyupto(3);
    store::currentstockcode = c.code;
    series.closes(store::MinuteSeries::base, 3, 9, 0, {1000, 1001});
    // Volume -1 makes the 12:30 and 16:30 bars quotes. They must not replace the last traded close
    // of 1001 outside their own five minutes.
    series.bars(store::MinuteSeries::base, 3, 12, 30, {{1010, 1010, 1010, 1010, -1}});
    series.bars(store::MinuteSeries::base, 3, 16, 30, {{1020, 1020, 1020, 1020, -1}});
    series.setclock(series.day(3) + c.dayshift + timeSerial(c.hour, c.minute, 0));
    draw();
    EXPECT_EQ(panel(7), "終値 " + r10(c.close));
    EXPECT_EQ(panel(8), "前日比 " + r10(c.change));
}

// The 12:30 quote counts from 12:25 through 12:29, ends at 12:30 sharp and needs the clock on the
// shown day. The 16:30 quote shows at 16:27 for code 1005 but not for 1301.
INSTANTIATE_TEST_SUITE_P(
    Clock, PreOpening,
    ::testing::Values(OpeningCase{"BeforeTheWindow", 1301, 12, 24, 0, "1001", "3"},
                      OpeningCase{"AtItsStart", 1301, 12, 25, 0, "1010", "12"},
                      OpeningCase{"AtItsLastMinute", 1301, 12, 29, 0, "1010", "12"},
                      OpeningCase{"AtTheOpen", 1301, 12, 30, 0, "1001", "3"},
                      OpeningCase{"AnotherDay", 1301, 12, 27, 1, "1001", "3"},
                      OpeningCase{"EveningOfAnIndex", 1005, 16, 27, 0, "1020", "22"},
                      OpeningCase{"EveningOutsideTheOrdinaryWindow", 1301, 16, 27, 0, "1001", "3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MinuteChartDraw, NoReadoutWhileTheUpperPaneHoldsIt)
{
    tradeday(3);
    chart::chartstate.lowerpanefull = false;
    // A marker text that the drawing would overwrite if it wrote the readout while lowerpanefull
    // is false.
    chart::chartstate.statusbar.panels[3].text = "kept";
    draw();
    EXPECT_EQ(panel(3), "kept");
}

TEST_F(MinuteChartDraw, ResultMarksDrawDashDotLinesThroughTheirBars)
{
    dailyupto(4);  // the marks are read for the newest daily bar's day, 2026-12-16
    tradeday(3);
    qarn::testing::writeBytes(folder / soundformatfilename, "1,2,A,B\r\n");
    qarn::testing::writeBytes(folder / ("20261216" + std::string(soundresultfilesuffix)),
                              "10:01:00,A\r\n10:32:00,B\r\n");
    draw();
    const double barwidth = W / 90;
    std::vector<DrawCall> marks;
    for (const DrawCall& call : pane.shown(DrawKind::Line)) {
        if (call.style == platform::LineStyle::DashDot && call.x1 == call.x2) {
            marks.push_back(call);
        }
    }
    ASSERT_EQ(marks.size(), 2u);
    // 10:01 falls into the 10:00 bar, slot 13; twelve bars lie to its left and the mark stands in
    // the middle of its own.
    EXPECT_DOUBLE_EQ(marks[0].x1, 12 * barwidth + barwidth / 2);
    EXPECT_EQ(marks[0].color, static_cast<platform::Color>(settings::chartup_color));
    EXPECT_EQ(marks[1].color, static_cast<platform::Color>(settings::chartdown_color));
}

TEST_F(MinuteChartDraw, TrendLinesAndMpointFiguresInTheXorPen)
{
    dailyupto(3);
    bottompatternwithtrendline();
    draw();
    int trend = 0;
    int figures = 0;
    for (const DrawCall& call : pane.calls()) {
        // The pen mode separates trend lines and figures from the candle wicks, which use CopyPen
        // and can share the figures' colour.
        if (call.kind != DrawKind::Line || call.mode != platform::DrawMode::XorPen) {
            continue;
        }
        trend += call.color == static_cast<platform::Color>(settings::charttrendline_color) ? 1 : 0;
        figures += call.color == static_cast<platform::Color>(settings::chartup_color) ? 1 : 0;
    }
    EXPECT_EQ(trend, 1);
    EXPECT_EQ(figures, 3) << "A-B, B-C and C-D";
    // The pen mode has to be put back after the XOR lines, or later drawing on the pane would be
    // combined with what is already there.
    EXPECT_EQ(pane.drawMode(), platform::DrawMode::CopyPen);
}

// Adds the replay state, under which the chart shows a day only up to a chosen trade time.
class RealtimeView : public MinuteChartDraw {
protected:
    void replayat(int day, int hour, int minute)
    {
        chart::chartstate.replayview = true;
        // slotof suits times from 09:00 to midnight; for earlier times it gives 0 or less, so such
        // tests set replayslot themselves afterwards.
        chart::chartstate.replayslot = slotof(hour, minute);
        chart::chartstate.replaytime = series.day(day) + timeSerial(hour, minute, 0);
    }
};

TEST_F(RealtimeView, DrawsTheDayAsItStoodAtTheTradeTime)
{
    dailyupto(3);
    tradeday(3);
    qarn::testing::writeBytes(folder / soundformatfilename, "1,2,A\r\n");
    // With dailyupto(3) the newest daily bar is 2026-12-15, the day whose marks are read, so this
    // file would produce a mark if the replay view drew any.
    qarn::testing::writeBytes(folder / ("20261215" + std::string(soundresultfilesuffix)), "09:30:00,A\r\n");
    replayat(3, 10, 0);
    draw();
    EXPECT_EQ(candles(), 13);
    EXPECT_EQ(volumebars(), 13);
    EXPECT_EQ(chart::chartstate.minuteendslot, 0) << "kept from the last standard drawing";
    EXPECT_EQ(chart::chartstate.minutechart.daysummary.volume, 1300);
    EXPECT_EQ(panel(3), "取引時刻　　10:00");
    // 10:00 is k = 12 and 12 mod 7 = 5, giving 1005; 09:55 closed at 1004, hence the change of 1.
    EXPECT_EQ(panel(7), "終値 " + r10("1005"));
    EXPECT_EQ(panel(8), "時刻比 " + r10("1")) << "against 09:55";
    EXPECT_EQ(panel(9), "出来高 " + r10("100"));
    int averages = 0;
    double lastx = 0;
    for (const DrawCall& call : shown(DrawKind::Line, settings::timeidou1_color)) {
        ++averages;
        lastx = std::max(lastx, call.x2);
    }
    EXPECT_GT(averages, 0);
    // The limit is the middle of slot 13: twelve full bars plus half a bar, W / 180.
    EXPECT_LE(lastx, 12 * (W / 90) + W / 180) << "the averages end at the trade time";
    for (const DrawCall& call : pane.shown(DrawKind::Line)) {
        EXPECT_FALSE(call.style == platform::LineStyle::DashDot && call.x1 == call.x2) << "no result marks";
    }
    EXPECT_TRUE(hastext("1006") && hastext("998"));
}

TEST_F(RealtimeView, ChangeIsSearchedIntoEarlierDayFilesAndIsZeroAtTheFirstSlot)
{
    dailyupto(3);
    series.closes(store::MinuteSeries::base, 2, 15, 0, {1003});
    series.closes(store::MinuteSeries::base, 3, 9, 0, {1000});
    replayat(3, 9, 0);
    draw();
    // 09:00 has no earlier slot on its own day, so the comparison goes back to 15:00 of the day
    // before: 1000 - 1003 = -3.
    EXPECT_EQ(panel(8), "時刻比 " + r10("-3"));

    series.closes(store::MinuteSeries::base, 1, 9, 0, {1000});
    replayat(1, 9, 0);
    draw(1);
    EXPECT_EQ(panel(8), "時刻比 " + r10("0"));
}

TEST_F(RealtimeView, BeforeTheFirstTradeOnlyTheFrameAndThePreviousCloseShow)
{
    dailyupto(3);
    tradeday(3);
    replayat(3, 8, 55);  // the day file's 09:00 record before its first trade
    chart::chartstate.replaytime = series.day(3) + timeSerial(8, 55, 0);
    // slotof(8, 55) gives -12 + 11 + 1 = 0, so the slot is set to 1 by hand while the time stays
    // before the first trade.
    chart::chartstate.replayslot = 1;
    draw();
    EXPECT_EQ(candles(), 0);
    EXPECT_EQ(volumebars(), 0);
    EXPECT_EQ(chart::chartstate.minutechart.daysummary.close, 0);
    EXPECT_EQ(shown(DrawKind::Line, settings::chartup_color).size(), 1u) << "the previous close";
}

TEST_F(RealtimeView, StandardOnceShowsTheStandardViewAndClearsItself)
{
    dailyupto(3);
    tradeday(3);
    replayat(3, 10, 0);
    chart::chartstate.minutestandardonce = true;
    draw();
    EXPECT_EQ(candles(), 66);
    // The flag holds for one drawing only; the next one returns to the 13 candles of the replay.
    EXPECT_FALSE(chart::chartstate.minutestandardonce);
    pane.forget();
    draw();
    EXPECT_EQ(candles(), 13);
}

TEST_F(RealtimeView, BothViewsTakeOnePreviousDayForAnEveningWindowPastMidnight)
{
    dailyupto(4);
    store::currentstockcode = 1005;
    chart::chartstate.eveningviewmode = 5;
    chart::chartstate.minutewindowhour = 21;
    series.session(store::MinuteSeries::base, 2, 6, 0, 8, 55, [](int k) { return 1000 + k; });
    draw(2);
    const float standard = store::previousdayclose;
    replayat(2, 7, 0);
    chart::chartstate.replaytime = series.day(2) + 1 + timeSerial(7, 0, 0);
    // 07:00 of the next morning is 22 hours after 09:00, so its slot is 265; slotof would give -23
    // because it does not cross midnight.
    chart::chartstate.replayslot = 12 * 22 + 1;
    draw(2);
    // The evening window belongs to day 2 though the clock is already on the next date; taking the
    // date from the clock would pick a different previous close.
    EXPECT_EQ(store::previousdayclose, standard);
    EXPECT_EQ(standard, 997);
}

TEST_F(MinuteChartDraw, TheLoaderResetClearsTheDayAndThePastDaysHourWindow)
{
    minutechartinstall();
    chart::chartstate.minutechart.daysummary = {series.day(3), 1, 2, 3, 4, 5, 6};
    chart::chartstate.minutewindowhour = 4;
    store::minutechartreset();
    EXPECT_EQ(chart::chartstate.minutechart.daysummary.volume, 0);
    EXPECT_EQ(chart::chartstate.minutechart.daysummary.close, 0);
    // The reset clears the day's values in either case, but the window hour only when an earlier
    // day is displayed.
    EXPECT_EQ(chart::chartstate.minutewindowhour, 4) << "the newest day is shown";
    store::minutedisplayday = 2;
    store::minutechartreset();
    EXPECT_EQ(chart::chartstate.minutewindowhour, 0);
    // The hook is global, so it is taken out again to keep later tests from calling it.
    store::minutechartreset = nullptr;
}

}  // namespace
}  // namespace qarn::minutechart::testing
