// The second stock's daily chart (kind 910) and its print through the recording canvas:
// the second stock's candles on the chart stock's day axis, its captions, marks, trend
// lines on its own series and the least-squares line.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/chart_mapping.h"
#include "second_fixture.h"

namespace qarn::chart::testing {
namespace {

// Draws kind 910 for a pair of stocks and checks the calls recorded on the canvas, the captions in
// chartstate and the scale kept in common. The tests work through global settings and store
// tables, so bars and settings go in before drawkind or printkind and results are read after it.
// Positions are worked out from the day number, a day being W divided by the days shown. Bar
// vectors count from 0, store::dailybars from 1. The last test draws the screen first, then prints
// and compares the page with what the pane still holds.
TEST_F(SecondChart, CandlesOfTheSecondStockOnTheUpperPanesDays)
{
    std::vector<dailybar> second = rising(30, 500);
    second[2] = tests::emptybar();   // day 3
    second[19] = tests::emptybar();  // day 20
    loadpair(second);
    // Emptied after loadpair, which fills the store, and with its date kept, so that day 10 stays
    // on the axis.
    store::dailybars[10] = {store::dailybars[10].date, 0, 0, 0, 0, -1};  // the chart stock's gap does not matter
    drawkind(910);

    EXPECT_EQ(settings::charttype, 910);
    EXPECT_EQ(settings::barsshown, 240);
    const double w = W / 30;
    std::vector<double> expected;
    // Day k's body begins at (k - 1) * w, so days 3 and 20 leave holes and the later candles do
    // not move up. The vectors are compared in order, which also fixes that the candles come
    // oldest first.
    for (int k = 1; k <= 30; ++k) {
        if (k != 3 && k != 20) {
            expected.push_back((k - 1) * w);
        }
    }
    EXPECT_EQ(bodylefts(pane), expected) << "a candle on every day the second stock has data";
    // The scale of the second stock's series: its highest high and lowest low.
    EXPECT_EQ(common::secondscalehigh, (500 + 290 + 5) * moneyScale);
    // The closes run from 500 to 500 + 29 * 10 = 790 with highs and lows 5 away, which gives 495
    // to 795. Neither empty day is at an end of the series, so the gaps do not move the scale.
    EXPECT_EQ(common::secondscalelow, (500 - 5) * moneyScale);
    EXPECT_EQ(label(10), shortdatelabel(store::dailybars[1].date) + "-" + shortdatelabel(store::dailybars[30].date));
    EXPECT_EQ(label(7), "【日足チャート２】");
    EXPECT_EQ(chartstate.lowercaptions.windowcaption, "チャート銘柄：銘柄(1301)－第二銘柄(1302)");
}

TEST_F(SecondChart, ShortHistoriesShowTheDaysThereAre)
{
    // 95 days of history give 90 candles and 5 give 5, while barsshown reads 240 both times: the
    // candle count does not follow that setting.
    for (const auto& [count, shown] : {std::pair{95, 90}, std::pair{5, 5}}) {
        loadpair(rising(count, 500));
        drawkind(910);
        EXPECT_EQ(bodylefts(pane).size(), static_cast<std::size_t>(shown)) << count;
        EXPECT_EQ(settings::barsshown, 240) << count;
    }
}

TEST_F(SecondChart, SectionAndNameCaptionsTakeTheSecondStocksColours)
{
    struct Case {
        int listing;
        std::int16_t type;
        const char* section;
        std::int32_t sectioncolour;
        std::int32_t namecolour;
    };
    using namespace settings;
    // On screen the two four-character section names are led by a full-width blank, the longer one
    // is not.
    const Case cases[] = {
        {1, 4, "　プライム", mnutousyou1_color, mnutaisyaku_color},
        {2, 5, "スタンダード", mnutousyou2_color, mnunk225_color},
        {3, 0, "　グロース", mnutentou_color, mnuchar_color},
    };
    loadpair(rising(20, 500));
    for (const Case& c : cases) {
        store::secondlistingcode = c.listing;
        // Row 2 is the second stock's, as the fixture sets secondstockindex to 2. Only the listing
        // changes between the cases, so one loadpair before the loop is enough.
        store::stockmaster[2].listingtype = c.type;
        drawkind(910);
        const lowercaptionsrecord& captions = chartstate.lowercaptions;
        EXPECT_EQ(label(6), c.section);
        EXPECT_EQ(chartstate.lowercaptions.label(6).color, colour(c.sectioncolour)) << c.section;
        EXPECT_EQ(label(8), "第二銘柄（1302）");
        EXPECT_EQ(chartstate.lowercaptions.label(8).color, colour(c.namecolour)) << c.section;
        EXPECT_EQ(captions.label8alignment, captionalignment::centre);
    }
}

TEST_F(SecondChart, ComparisonDateLineAndSplitMarks)
{
    std::vector<dailybar> second = rising(20, 500);
    second[2] = tests::emptybar();  // day 3
    loadpair(second);
    const double w = W / 20;
    struct Case {
        const char* name;
        int day;  // 0: no comparison date
        int check;
        std::vector<double> xs;
    };
    // A mark stands in the middle of its day: with 20 days over W, day 5 covers 4w to 5w and is
    // marked at 4.5w.
    const Case cases[] = {
        {"a day with data", 5, 1, {4.5 * w}},
        {"a day without data is marked too", 3, 1, {2.5 * w}},
        {"no comparison date", 0, 1, {}},
        {"switched off", 5, 0, {}},
    };
    for (const Case& c : cases) {
        // The date comes from the chart stock's bars, which have no gap here, so day 3 can be
        // named although the second stock lacks it.
        chartstate.secondlistentrydate = c.day == 0 ? 0 : store::dailybars[c.day].date;
        settings::entryday_check = static_cast<std::uint8_t>(c.check);
        drawkind(910);
        const std::vector<DrawCall> marks = styled(pane, platform::LineStyle::DashDot);
        EXPECT_EQ(verticalxs(marks), c.xs) << c.name;
        // The colour is checked on all dash-dot calls, not just the vertical ones, so a
        // least-squares line, which has the same style, would be noticed if drawn in another
        // colour.
        for (const DrawCall& call : marks) {
            EXPECT_EQ(call.color, colour(settings::dekidakachart_color)) << c.name;
        }
    }

    // The second stock's split on day 7 and consolidation on day 12; the chart stock has none.
    settings::bunkatsu_line_chart = 1;
    store::splitlistrow row;
    // The ratio picks the colour: 2.0 is expected in the rising colour and 0.5 in the falling one.
    // Each event is marked on both edges of its day, so day 7 gives 6w and 7w and day 12 gives 11w
    // and 12w.
    row.splits.push_back({0.5f, store::dailybars[12].date});
    row.splits.push_back({2.0f, store::dailybars[7].date});
    store::splitlist.push_back(row);
    store::secondsplitindex = 1;
    store::currentsplitindex = -999;
    drawkind(910);
    const auto verticals = [&](std::int32_t setting) {
        std::vector<double> xs;
        for (const DrawCall& call : lines(pane, colour(setting))) {
            // The candles use these two colours as well, so only lines over the pane's full height
            // count. A wick is far shorter, 10 out of a range of 200.
            if (call.x1 == call.x2 && call.y1 == H && call.y2 == 0) {
                xs.push_back(call.x1);
            }
        }
        return xs;
    };
    EXPECT_EQ(verticals(settings::chartup_color), (std::vector<double>{6 * w, 7 * w}));
    EXPECT_EQ(verticals(settings::chartdown_color), (std::vector<double>{11 * w, 12 * w}));
}

TEST_F(SecondChart, TrendLinesOnTheSecondSeriesAndTheLeastSquaresLine)
{
    settings::ShowTrendline = -1;
    loadpair(rising(20, 500));
    // Has to follow loadpair, because the line's ends take their dates from store::dailybars.
    storetrendline();
    drawkind(910);
    const std::vector<DrawCall> trend = lines(pane, colour(settings::charttrendline_color));
    ASSERT_EQ(trend.size(), 1u) << "the second stock's line, not the chart stock's";
    EXPECT_EQ(trend[0].mode, platform::DrawMode::XorPen);
    // The left end is in the middle of day 3, two and a half day widths in.
    EXPECT_NEAR(trend[0].x1, W / 20 * 2.5, 1e-3);
    EXPECT_NEAR(trend[0].y1, common::pricetocharty(520 * moneyScale, common::seriessecond, 7200, -999), 1e-3);

    struct Case {
        const char* name;
        int ratio;
        int emptyday;  // a day of the second stock without data, 0 none
        bool line;
        double price1;  // the line's price at its left end
    };
    // The closes rise by exactly 10 a day, so the fitted line runs through them: from 500 to 690
    // over all 20 days. Ratio 2 fits days 11 to 20 only, so it starts at 600 and still reaches
    // from 0 to W.
    const Case cases[] = {
        {"over all shown days", 1, 0, true, 500},
        {"a ratio below 1 counts as 1", 0, 0, true, 500},
        {"over the newest half, spread over the width", 2, 0, true, 600},
        {"a fitted day without data: no line", 1, 15, false, 0},
    };
    // Takes the stored line out of the picture, leaving the fitted line as the one under test.
    store::secondtrendlinecount = 0;
    for (const Case& c : cases) {
        settings::trendlineratio = static_cast<std::uint8_t>(c.ratio);
        std::vector<dailybar> second = rising(20, 500);
        if (c.emptyday != 0) {
            second[static_cast<std::size_t>(c.emptyday - 1)] = tests::emptybar();
        }
        loadpair(second);
        drawkind(910);
        const std::vector<DrawCall> fit = styled(pane, platform::LineStyle::DashDot);
        ASSERT_EQ(fit.size(), c.line ? 1u : 0u) << c.name;
        if (c.line) {
            // Read after drawkind, which has just set the scale to 495 to 695. The right end at
            // 690 is then at 195/200 of H, the left end at 5/200 for 500 and at 105/200 for 600.
            const double low = common::secondscalelow / 10000.0, high = common::secondscalehigh / 10000.0;
            EXPECT_NEAR(fit[0].x1, 0, 1e-6) << c.name;
            EXPECT_NEAR(fit[0].x2, W, 1e-6) << c.name;
            EXPECT_NEAR(fit[0].y1, H * (c.price1 - low) / (high - low), 1e-2) << c.name;
            EXPECT_NEAR(fit[0].y2, H * (690 - low) / (high - low), 1e-2) << c.name;
        }
    }
}

TEST_F(SecondChart, LatestAveragesForTheLegend)
{
    settings::dayidou1_number = 5;
    settings::dayidou2_number = 10;
    settings::dayidou3_check = 0;
    settings::daykairi_check = 1;
    settings::daykairi_ritu = 10;
    // Planted before the draw and far below any average of closes from 500 up, so a recalculated
    // value could not be mistaken for it.
    chartstate.latestvalues.secondaveragelast[2] = 77 * moneyScale;
    loadpair(rising(30, 500));
    drawkind(910);
    const auto& latest = chartstate.latestvalues;
    // The last five closes are 750 to 790, mean 770; the last ten are 700 to 790, mean 745.
    EXPECT_EQ(latest.secondaveragelast[0], 770 * moneyScale) << "the mean of the last five closes";
    EXPECT_EQ(latest.secondaveragelast[1], 745 * moneyScale);
    EXPECT_EQ(latest.secondaveragelast[2], 77 * moneyScale) << "a line switched off keeps its value";
    EXPECT_EQ(latest.secondbandlast[0], 847 * moneyScale) << "ten percent above the first average";
    // In tenths, -770 + 0.5 = -769.5 is cut to -769, and 770 - 76.9 = 693.1. The lower band is
    // therefore not the mirror image of the upper one.
    EXPECT_EQ(latest.secondbandlast[1], 6931000) << "-77 to a tenth by adding a half and cutting: -76.9";
}

TEST_F(SecondChart, AFixedScaleWithoutHeightTakesZeroToHundred)
{
    // Both ends at 0 leave a range without height, and placing a price on it would divide by zero.
    settings::FixKabukaScale = 1;
    settings::FixKabukaTakane = 0;
    settings::FixKabukaYasune = 0;
    loadpair(rising(20, 50));
    drawkind(910);
    EXPECT_EQ(common::secondscalehigh, 100 * moneyScale);
    EXPECT_EQ(common::secondscalelow, 0);
    // The closes run from 50 to 240, so many lie above the top of 100; they too must come out as
    // finite heights.
    for (const DrawCall& call : pane.shown()) {
        EXPECT_TRUE(std::isfinite(call.y1) && std::isfinite(call.y2));
    }
}

TEST_F(SecondChart, PrintMatchesItsScreenTwinWithTheHeadingLine)
{
    settings::ShowTrendline = -1;
    settings::boxfillstyle_check = 1;
    store::stockmaster[2].listingtype = 4;
    loadpair(rising(20, 500));
    storetrendline();
    drawkind(910);
    // The screen last drew another window: the print places its trend line on its own scale.
    common::secondscalehigh = 5000 * moneyScale;
    // On 0 to 5000 the price 520 would be at 0.104 of the height, on the print's own scale at
    // 25/200 = 0.125, well apart for the tolerance of 1e-3 used below.
    common::secondscalelow = 0;
    const platform::Color black = platform::rgb(0, 0, 0);
    const double G = 842, PH = 7580;
    for (const bool incolour : {true, false}) {
        SCOPED_TRACE(incolour ? "colour" : "black");
        chartstate.printincolour = incolour;
        // Starts each pass with an empty page, so that the counts and colours belong to this print
        // alone.
        page.forget();
        printkind(910);
        EXPECT_EQ(bodylefts(page).size(), bodylefts(pane).size());
        const auto section = textcall(page, "プライム");
        ASSERT_NE(section, nullptr) << "no full-width blank before the section in print";
        EXPECT_EQ(section->x1, -4 * U);
        EXPECT_EQ(section->y1, PH + G);
        EXPECT_EQ(section->color, incolour ? colour(settings::mnutousyou1_color) : black);
        const auto title = textcall(page, "【日足チャート２】");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->x1, U);
        EXPECT_EQ(title->font.size, 13);
        EXPECT_EQ(title->color, black) << "the white text colour prints black";
        const auto name = textcall(page, "第二銘柄（1302）");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->x1, 11910.0 / 2 - 6 * 21 * 13);
        EXPECT_EQ(name->color, incolour ? colour(settings::mnutaisyaku_color) : black);
        const std::vector<DrawCall> trend = lines(page, incolour ? colour(settings::charttrendline_color) : black);
        // In the black pass trend holds every black line on the page, so the line is singled out
        // by pen mode, by not being vertical and by its start in the middle of day 3. The screen
        // draws it with XorPen, the print with CopyPen.
        const auto onscale = std::count_if(trend.begin(), trend.end(), [&](const DrawCall& call) {
            return call.mode == platform::DrawMode::CopyPen && call.x1 != call.x2 &&
                   std::abs(call.x1 - 11910.0 / 20 * 2.5) < 1 &&
                   std::abs(call.y1 / PH - 25.0 / 200) < 1e-3;
        });
        EXPECT_EQ(onscale, 1) << "520 on the print's own 495 to 695";
        if (!incolour) {
            for (const DrawCall& call : page.shown()) {
                EXPECT_EQ(call.color, black) << call.text;
            }
        }
    }
    // The planted 5000 differs from the print's own 695, so this fails if the print leaves its
    // scale behind.
    EXPECT_EQ(common::secondscalehigh, 5000 * moneyScale) << "the screen's scale is back";
    EXPECT_EQ(settings::barsshown, 240);

    // A pure black rising colour is outlined in black print like any other.
    chartstate.printincolour = false;
    const auto outlines = [&] {
        page.forget();
        printkind(910);
        return page.shown(DrawKind::Box).size();
    };
    // Hides the helper rising() from here on. The check that it is above 0 keeps the last
    // comparison from passing with no outlines at all.
    const std::size_t rising = outlines();
    ASSERT_GT(rising, 0u);
    settings::chartup_color = 0;
    EXPECT_EQ(outlines(), rising);
}

}  // namespace
}  // namespace qarn::chart::testing
