/*
 * Tests the printing of the minute chart into the lower part of a page that the daily chart
 * shares. The fixture trades day 3, print() rebuilds the series and draws on a fresh recording,
 * and the tests search the recorded texts, lines and boxes for place and colour. Printing runs
 * through the same global state as the screen, so one test draws the screen first and checks that
 * its values survive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_frame.h"
#include "minute_chart_fixture.h"
#include "minutechart/minute_chart.h"
#include "platform/dates.h"

namespace qarn::minutechart::testing {
namespace {

using platform::Color;
using platform::timeSerial;


/// The minute chart printed on an A4 page (11,910 by 16,845 twips) below the daily chart.
class MinutePrint : public MinuteChartTest {
protected:
    MinutePrint()
    {
        settings::mainchartshare = 0.5;
        dailyupto(3);
        tradeday(3);
        chart::chartstate.printincolour = true;
    }
    // The day number is copied because minutechartprint takes a variable it may raise. The old
    // calls are forgotten first, so each test reads only its last print.
    void print(int dayfile = 3)
    {
        series.build();
        page.forget();
        int day = dayfile;
        minutechartprint(page, day);
    }
    const DrawCall* text(const std::string& wanted) const { return findtext(page, wanted); }
    std::vector<DrawCall> kind(DrawKind wanted) const
    {
        std::vector<DrawCall> result;
        for (const DrawCall& call : page.calls()) {
            if (call.kind == wanted) {
                result.push_back(call);
            }
        }
        return result;
    }
    /// The page's band: gap, chart height P and print unit M at the font size.
    double gap() const { return platform::roundHalfEven(0.05 * page.height()); }
    // With a share of 0.5 this is 0.45 of 16,845 twips, rounded to 7,580, and the gap is 842. With
    // share 0 the chart takes 0.95 of the page.
    double chartheight() const { return platform::roundHalfEven((1 - settings::mainchartshare - 0.05) * page.height()); }

    RecordingCanvas page{794, 1123};
};

TEST_F(MinutePrint, TheTitleRowAndTheChartTakeTheLowerBandAtEitherFontSize)
{
    struct Case {
        double points;
        float share;
    };
    settings::current_check = 1;
    for (const Case c : {Case{9, 0.5f}, Case{12, 0.5f}, Case{9, 0}}) {
        SCOPED_TRACE(c.points);
        // Set before printing, since the unit follows from it: 189 twips at 9 points and 252 at
        // 12.
        page.setFontSize(c.points);
        settings::mainchartshare = c.share;
        print();
        const double unit = 21 * c.points;
        const DrawCall* title = text("【分足チャート】");
        ASSERT_NE(title, nullptr);
        EXPECT_DOUBLE_EQ(title->x1, unit);
        EXPECT_DOUBLE_EQ(title->y1, chartheight() + gap());
        // The title alone is printed 4 points larger, so the size must be put back for the labels
        // that follow and for the caller.
        EXPECT_DOUBLE_EQ(title->font.size, c.points + 4);
        EXPECT_DOUBLE_EQ(page.fontSize(), c.points) << "the font size given back";
        const DrawCall* date = text("2026/12/16");
        ASSERT_NE(date, nullptr);
        EXPECT_DOUBLE_EQ(date->x1, page.width() - 11 * unit);
        const DrawCall* legend = text("平均3:1003.67");
        ASSERT_NE(legend, nullptr);
        EXPECT_NEAR(legend->x1, page.width() / 2 - 10 * unit, 0.5);
        EXPECT_NE(text("09:00"), nullptr);
        EXPECT_DOUBLE_EQ(text("09:00")->y1, -unit / 4) << "the time labels' row";
    }
}

TEST_F(MinutePrint, ColourRuleWithItsGates)
{
    settings::boxfillstyle_check = 1;
    print();
    EXPECT_EQ(text("【分足チャート】")->color, black) << "white text prints black";
    EXPECT_FALSE(kind(DrawKind::FilledBox).empty());
    bool coloured = false;
    for (const DrawCall& call : kind(DrawKind::FilledBox)) {
        coloured = coloured || call.color == chart::colourof(settings::chartup_color);
    }
    EXPECT_TRUE(coloured) << "filled rising bodies in colour print";

    chart::chartstate.printincolour = false;
    print();
    for (const DrawCall& call : page.calls()) {
        // Clearing the page is recorded as a call too, but it prints nothing and is left out of
        // the colour check.
        if (call.kind != DrawKind::Clear) {
            EXPECT_EQ(call.color, black) << call.text;
        }
    }
    for (const DrawCall& call : kind(DrawKind::FilledBox)) {
        // Colour cannot identify a rising body in black print, so it is known by its width, a
        // ninetieth of the page.
        EXPECT_NE(call.x2 - call.x1, page.width() / 90) << "no rising body filled in black print";
    }

    // The previous-close line tests the grid colour for white, the trend lines the
    // moving-line colour.
    chart::chartstate.printincolour = true;
    // Only the rising colour turns white here while the grid colour does not, so the
    // previous-close line stays white. Once the grid colour is white as well, the line turns
    // black.
    settings::chartup_color = white;
    print();
    bool whiteclose = false;
    for (const DrawCall& call : kind(DrawKind::Line)) {
        whiteclose = whiteclose || (call.style == platform::LineStyle::DashDot && call.color == chart::colourof(white));
    }
    EXPECT_TRUE(whiteclose) << "kept as the print's rule has it";
    settings::chartline_color = white;
    print();
    for (const DrawCall& call : kind(DrawKind::Line)) {
        if (call.style == platform::LineStyle::DashDot) {
            EXPECT_EQ(call.color, black);
        }
    }
}

TEST_F(MinutePrint, TheScreensValuesComeBackAndTheRealtimeViewPrintsTheStandardOne)
{
    chart::chartstate.replayview = true;
    chart::chartstate.replaytime = series.day(3) + timeSerial(10, 0, 0);
    // 10:00 is 12 slots after 09:00, which makes it the 13th slot counted from 1.
    chart::chartstate.replayslot = 13;
    draw();
    // These four values are taken after the screen has been drawn, because the print computes its
    // own and has to restore them.
    const platform::Money high = common::minutescalehigh;
    const platform::Money average = chart::chartstate.latestvalues.timeidou1value;
    const int pricebase = chart::chartstate.minutepricebase;
    const float volume = chart::chartstate.minutechart.daysummary.volume;
    settings::FixKabukaScale = -1;  // the page's own scale differs from the screen's
    settings::FixKabukaTakane = 1200;
    print();
    // The replay stops the screen at 10:00, yet the page shows the whole day's 66 trades.
    EXPECT_EQ(kind(DrawKind::Box).size(), 66u) << "every traded slot: the standard view";
    EXPECT_EQ(common::minutescalehigh, high);
    EXPECT_EQ(chart::chartstate.latestvalues.timeidou1value, average);
    EXPECT_EQ(chart::chartstate.minutepricebase, pricebase);
    EXPECT_EQ(chart::chartstate.minutechart.daysummary.volume, volume);
    EXPECT_FALSE(chart::chartstate.lowercaptions.written && label(7) != "【分足チャート】");
}

TEST_F(MinutePrint, TheMultidayPrintHasNoMidnightMarkAndItsPeriodCaption)
{
    chart::chartstate.minutemultiday = true;
    chart::chartstate.minutemultidaydays = 2;
    // The fixture has traded only day 3, so the second day is added before the two-day print.
    tradeday(2);
    print(1);  // raised to 3
    EXPECT_NE(text("26/12/15-26/12/16"), nullptr);
    EXPECT_EQ(text("00:00"), nullptr) << "the screen's midnight mark is not printed";
    EXPECT_NE(text("16:30"), nullptr);
    EXPECT_NE(text("12/16 9:00"), nullptr);
    EXPECT_EQ(kind(DrawKind::Box).size(), 132u);
}

TEST_F(MinutePrint, EveryLabelStandsWholeOnThePageAndClearOfTheScalesBottomLabel)
{
    page.setFontSize(9);
    const double unit = 21 * 9;
    // The previous close 998 is the scale's bottom, 1060 its top: the grid of twenties puts
    // 1000 less than a unit above the bottom, where its label would cover the bottom's.
    settings::timeidou1_check = settings::timeidou2_check = 0;
    const auto none = [](int) { return 0; };  // the fixture's day taken back: no trade
    // The volume of -1 empties both sessions, leaving the three closes below as the day's only
    // trades and so fixing the price range.
    series.session(store::MinuteSeries::base, 3, 9, 0, 11, 25, none, -1);
    series.session(store::MinuteSeries::base, 3, 12, 30, 15, 25, none, -1);
    series.closes(store::MinuteSeries::base, 3, 10, 0, {1000, 1060, 1030});
    struct Case {
        bool multiday;
        const char* bottom;  // over two days the day before's previous close, 997, is lower
        bool thousand;       // 1000 stands clear of the bottom label
    };
    // The price band is 5,306 twips high. Over 998 to 1060 the level 1000 lies 2 / 62 of it, or
    // 171, above the bottom, less than the unit of 189. Over 997 to 1060 it is 3 / 63, or 253,
    // which leaves room for the label.
    for (const Case c : {Case{false, "998", false}, Case{true, "997", true}}) {
        SCOPED_TRACE(c.multiday ? "multi-day" : "standard");
        chart::chartstate.minutemultiday = c.multiday;
        chart::chartstate.minutemultidaydays = 2;
        print();
        EXPECT_NE(text(c.bottom), nullptr) << "the bottom label";
        EXPECT_NE(text("1020"), nullptr);
        EXPECT_EQ(text("1000") != nullptr, c.thousand) << "no grid label within 1.5 units above the volume band";
        for (const DrawCall& call : kind(DrawKind::Text)) {
            // Tests the recorded pixel position of the text and not the x it was asked for, since
            // alignment can move a label to the left.
            EXPECT_GE(call.px1, 0) << call.text << " starts left of the page";
        }
        const DrawCall* volumetop = text("100");
        ASSERT_NE(volumetop, nullptr);
        // The volume band is what the rounded price band leaves: 7,580 - 5,306 = 2,274 twips. As y
        // grows upwards, half a unit under its top is a subtraction.
        const double volumeband = chartheight() - platform::roundHalfEven(0.7 * chartheight());
        EXPECT_DOUBLE_EQ(volumetop->y1, volumeband - unit / 2) << "half a unit under the volume band's top";
    }
    chart::chartstate.minutemultiday = false;
}

}  // namespace
}  // namespace qarn::minutechart::testing
