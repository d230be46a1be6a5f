// The fixed-scale oscillators of the lower pane (RCI, RSI, stochastics, volume ratio):
// their lines against the indicator library bar by bar, their legends and latest values.

#include <cmath>
#include <functional>

#include "chart/chart_frame.h"
#include "indicators/oscillators.h"
#include "lower_fixture.h"

namespace qarn::chart::testing {
namespace {

using platform::Color;
using platform::Money;

// Checks four oscillators by recomputing their lines from the indicator functions and comparing
// them with the calls recorded by the pane and the printed page. Each entry of oscillators() ties
// a chart code to the foot of its scale, the functions behind its two lines and the fields for
// their latest values, so several tests can loop over the same kinds. Offsets run from 0 at the
// newest bar down into the past. The days have to be loaded before a chart is drawn, and forget()
// drops earlier calls before a drawing whose lines are examined.
struct oscillatorcase {
    int code;
    double bottom;
    std::function<float(int offset)> first;
    std::function<float(int offset)> second;
    Money latestvaluesrecord::*firstlatest;
    Money latestvaluesrecord::*secondlatest;
};

std::vector<oscillatorcase> oscillators()
{
    using namespace indicators;
    // RCI reaches down to -100, the others to 0. The -999 passed last is what comes back when
    // there is no value, and the line test treats it as a gap. The order counts:
    // ALineSwitchedOffKeepsItsLatestValue pairs this list with its own cases by index.
    return {
        {50, -100, [](int o) { return rcidaily(14, o, -999); }, [](int o) { return rcidaily(32, o, -999); },
         &latestvaluesrecord::rci1latest, &latestvaluesrecord::rci2latest},
        {70, 0, [](int o) { return rsidaily(14, o, -999); }, [](int o) { return rsidaily(32, o, -999); },
         &latestvaluesrecord::rsi1latest, &latestvaluesrecord::rsi2latest},
        {80, 0, [](int o) { return stochastickdaily(5, o, -999); }, [](int o) { return stochasticddaily(5, 3, o, -999); },
         &latestvaluesrecord::stochasticklatest, &latestvaluesrecord::stochasticdlatest},
        {90, 0, [](int o) { return volumeratiodaily(14, o, -999); }, [](int o) { return volumeratiodaily(32, o, -999); },
         &latestvaluesrecord::vr1latest, &latestvaluesrecord::vr2latest},
    };
}

/// 260 days of a wavy price with volume, a day without data at row 100 and a flat week
/// at rows 150 to 156.
void loadwaves()
{
    std::vector<store::dailybar> bars;
    for (int i = 1; i <= 260; ++i) {
        // The chart shows the last 240 of the 260 days, rows 21 to 260, so this day lies inside it
        // and interrupts the lines.
        if (i == 100) {
            bars.push_back(tests::emptybar());
            continue;
        }
        const float close = i >= 150 && i <= 156 ? 1000 : std::round(1000 + 80 * std::sin(i / 6.0) + 7 * (i % 5));
        const float volume = i % 7 == 0 ? 0 : 1000 + 37 * (i % 11);
        bars.push_back(tests::pricebar(close + (i % 3) * 4, close - (i % 4) * 3, close, volume, close - 2));
    }
    tests::loaddaily(tests::dated(bars));
}

using OscillatorCharts = LowerPaneTest;

TEST_F(OscillatorCharts, LinesFollowTheIndicatorsBarByBar)
{
    loadwaves();
    // All four kinds draw in the two RSI colours, so lines are picked out by these whatever the
    // code.
    const Color colours[] = {colour(settings::rsi1_color), colour(settings::rsi2_color)};
    for (const oscillatorcase& kind : oscillators()) {
        SCOPED_TRACE(kind.code);
        pane.forget();
        drawkind(kind.code);
        const int n = 240;
        const double X = W / n;
        // Maps the foot of the scale to 0 and 100 to the full height H: an RCI of 0 gives 100 * H
        // / 200, half the height, just as an RSI of 50 does.
        const auto y = [&](float v) { return (v - kind.bottom) * H / (100 - kind.bottom); };
        for (int line = 0; line < 2; ++line) {
            const auto& value = line == 0 ? kind.first : kind.second;
            std::vector<DrawCall> expected;
            int gaps = 0;
            // Bar k sits at offset k - n, so 240 bars give at most 239 segments, from offset -239
            // to 0. A segment needs a value at both ends: one bar without a value removes the
            // segment into it and the one out of it.
            for (int k = 1; k < n; ++k) {
                const float from = value(k - n);
                const float to = value(k + 1 - n);
                if (from == -999 || to == -999) {
                    ++gaps;
                    continue;
                }
                DrawCall call;
                call.x1 = (k - 0.5) * X;
                call.y1 = y(from);
                call.x2 = (k + 0.5) * X;
                call.y2 = y(to);
                expected.push_back(call);
            }
            EXPECT_GT(gaps, 0) << "the day without data breaks every line";
            const auto drawn = lines(pane, colours[line]);
            ASSERT_EQ(drawn.size(), expected.size()) << "line " << line + 1;
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                EXPECT_NEAR(drawn[i].x1, expected[i].x1, 1e-9);
                EXPECT_NEAR(drawn[i].y1, expected[i].y1, 1e-6);
                EXPECT_NEAR(drawn[i].x2, expected[i].x2, 1e-9);
                EXPECT_NEAR(drawn[i].y2, expected[i].y2, 1e-6);
            }
        }
        EXPECT_EQ(chartstate.latestvalues.*kind.firstlatest, moneyof(kind.first(0)));
        EXPECT_EQ(chartstate.latestvalues.*kind.secondlatest, moneyof(kind.second(0)));
    }
}

TEST_F(OscillatorCharts, PrintedLinesAreTheScreensOnTheBand)
{
    loadwaves();
    chartstate.printincolour = true;
    for (const oscillatorcase& kind : oscillators()) {
        SCOPED_TRACE(kind.code);
        pane.forget();
        page.forget();
        drawkind(kind.code);
        // The screen drawing has just set these values; clearing them makes it visible if the
        // print stored any.
        chartstate.latestvalues = {};
        printkind(kind.code);
        const auto screen = lines(pane, colour(settings::rsi1_color));
        const auto printed = lines(page, colour(settings::rsi1_color));
        ASSERT_EQ(printed.size(), screen.size());
        // 7580 takes the place of H as the height of the band, so a value keeps its share of the
        // height.
        EXPECT_NEAR(printed.back().y2, screen.back().y2 * 7580 / H, 1e-6);
        EXPECT_EQ(chartstate.latestvalues.*kind.firstlatest, novaluemoney) << "the print keeps no values";
    }
}

TEST_F(OscillatorCharts, LegendsWithTheLatestValues)
{
    struct Case {
        int code;
        std::vector<float> closes;
        const char* first;
        const char* second;
    };
    std::vector<float> rising;
    for (int i = 0; i < 40; ++i) {
        rising.push_back(100 + static_cast<float>(i));
    }
    // Enough closes for the 14-day figures, too few for the 32-day ones.
    const std::vector<float> twenty(rising.begin(), rising.begin() + 20);
    // Ten rises of 1, three falls of 1 and an unchanged close: 10 / 13 of the moves rose.
    const std::vector<float> mixed{100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 109, 108, 107, 107};
    const std::vector<float> flat(40, 100);
    std::vector<float> falling;
    for (int i = 0; i < 40; ++i) {
        falling.push_back(200 - static_cast<float>(i));
    }
    // The last five closes of mixed are 110, 109, 108, 107, 107; the last is the lowest, so %K is
    // 0. It is 0 on the two days before as well, and so is %D. With equal closes each of 14 days
    // has rank 7.5: the squared rank differences sum to 227.5, and 1 - 6 * 227.5 / 2730 = 0.5,
    // shown as 50.
    const Case cases[] = {
        {70, rising, "RSI14:100", "RSI32:100"},
        {70, flat, "RSI14:-999", "RSI32:-999"},  // closes that never moved: no value, not 50
        {70, twenty, "RSI14:100", "RSI32:-999"},
        {70, mixed, "RSI14:76.9", "RSI32:-999"},
        {90, rising, "VR14:100", "VR32:100"},
        {90, twenty, "VR14:100", "VR32:-999"},
        {90, flat, "VR14:50", "VR32:50"},  // unchanged closes count half
        {90, falling, "VR14:0", "VR32:0"},
        {80, flat, "%K5:-999", "%D3:-999"},  // no range to place the close in
        {80, rising, "%K5:100", "%D3:100"},
        {80, mixed, "%K5:0", "%D3:0"},
        {50, rising, "RCI14:100", "RCI32:100"},
        {50, twenty, "RCI14:100", "RCI32:-999"},
        {50, falling, "RCI14:-100", "RCI32:-100"},
        {50, flat, "RCI14:50", "RCI32:50"},  // equal closes share the mean rank
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << " over " << c.closes.size() << " days");
        tests::loaddaily(tests::closebars(c.closes));
        // From the second case on, the labels still hold the legends of the case before, so this
        // drawing also has to clear them.
        settings::current_check = 0;
        drawkind(c.code);
        EXPECT_EQ(label(8), "");
        EXPECT_EQ(label(11), "");
        settings::current_check = 1;
        drawkind(c.code);
        EXPECT_EQ(label(8), c.first);
        EXPECT_EQ(label(11), c.second);
        EXPECT_EQ(chartstate.lowercaptions.label(8).color, colour(settings::rsi1_color));
        EXPECT_EQ(chartstate.lowercaptions.label(11).color, colour(settings::rsi2_color));
    }
}

TEST_F(OscillatorCharts, ALineSwitchedOffKeepsItsLatestValue)
{
    loadwaves();
    settings::current_check = 1;
    struct Case {
        int code;
        std::function<void(std::uint8_t)> check;
        bool both;  // one setting switches both lines
    };
    const Case cases[] = {
        {50, [](std::uint8_t on) { settings::rci1_check = on; }, false},
        {70, [](std::uint8_t on) { settings::rsi1_check = on; }, false},
        {80, [](std::uint8_t on) { settings::stochastics_check = on; }, true},
        {90, [](std::uint8_t on) { settings::dekidakavr1_check = on; }, false},
    };
    const auto all = oscillators();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.code);
        // With the record cleared, a value written for a line that is off would show; the field
        // has to stay at novaluemoney.
        chartstate.latestvalues = {};
        c.check(2);  // any value but 1 is off
        pane.forget();
        drawkind(c.code);
        EXPECT_EQ(label(8), "");
        EXPECT_EQ(chartstate.latestvalues.*all[i].firstlatest, novaluemoney);
        EXPECT_TRUE(lines(pane, colour(settings::rsi1_color)).empty());
        // Only the stochastics switch takes the second line and its legend away too.
        EXPECT_EQ(lines(pane, colour(settings::rsi2_color)).empty(), c.both);
        EXPECT_EQ(label(11).empty(), c.both);
        EXPECT_FALSE(gridys(pane).empty()) << "the frame stands";
        // The settings are global, so the switch would otherwise stay off for later drawings.
        c.check(1);
    }
}

TEST_F(OscillatorCharts, PrintedLegendsOnTheTitleRow)
{
    loadwaves();
    settings::current_check = 1;
    chartstate.printincolour = true;
    for (const oscillatorcase& kind : oscillators()) {
        SCOPED_TRACE(kind.code);
        drawkind(kind.code);
        // The expected texts are taken from the screen labels before the print and then looked up
        // on the page, so print and screen have to agree word for word.
        const std::string first = label(8);
        const std::string second = label(11);
        page.forget();
        printkind(kind.code);
        const auto one = textcall(page, first);
        ASSERT_NE(one, nullptr);
        // The second legend starts at the middle of the page width, 11910 / 2 = 5955, and the
        // first 10 U to its left.
        EXPECT_DOUBLE_EQ(one->x1, 11910 / 2.0 - 10 * U);
        EXPECT_DOUBLE_EQ(one->y1, 842 + 7580);
        EXPECT_EQ(one->font.size, 13);
        EXPECT_EQ(one->color, colour(settings::rsi1_color));
        const auto two = textcall(page, second);
        ASSERT_NE(two, nullptr);
        EXPECT_DOUBLE_EQ(two->x1, 11910 / 2.0);
        EXPECT_EQ(two->color, colour(settings::rsi2_color));
    }
}

}  // namespace
}  // namespace qarn::chart::testing
