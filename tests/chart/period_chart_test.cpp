// The weekly and monthly charts of the lower pane and their prints, through the recording
// canvas: a 960 by 480 pixel pane (14,400 by 7,200 twips, layout unit 300) and an A4 page.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/chart_store_source.h"
#include "chart/kinds/period_kinds.h"
#include "common/chart_mapping.h"
#include "indicators/regression.h"
#include "lower_fixture.h"

namespace qarn::chart::testing {
namespace {

using dailybar = store::dailybar;

/// Bars dated one a month from the first of (year, month) on.
std::vector<dailybar> monthly(int year, int month, std::vector<dailybar> bars)
{
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // The month is counted from 0 so that the division carries the year over: starting at
        // month 11, bar 3 gives m = 13, which is month 2 of the next year.
        const int m = month - 1 + static_cast<int>(i);
        bars[i].date = platform::dateSerial(year + m / 12, m % 12 + 1, 1);
    }
    return bars;
}

/// Bars dated one a week from the Monday first on.
std::vector<dailybar> weekly(platform::DateTime first, std::vector<dailybar> bars)
{
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // A date counts in days, so steps of 7.0 keep every bar on the weekday of the first one.
        bars[i].date = first + 7.0 * static_cast<double>(i);
    }
    return bars;
}

// Bars whose prices all equal close. A test that needs a price range or one odd volume overwrites
// a single element afterwards.
std::vector<dailybar> flat(int count, float close, float volume = 1000)
{
    return std::vector<dailybar>(static_cast<std::size_t>(count), tests::pricebar(close, close, close, volume, close));
}

// Fixture for both periods. A test sets the globals in settings, loads months or weeks, draws, and
// then reads the recorded calls and chartstate. Heights count upwards from the bottom edge, so y =
// 0 is the bottom of the pane.
class PeriodChart : public LowerPaneTest {
protected:
    // In twips: 0.7 of the pane's 7200 is 5040, which leaves 2160 for the sub-chart.
    static constexpr double P = 5040;  // the price area above a sub-chart: 0.7 of the pane
    static constexpr double S = 2160;

    void SetUp() override
    {
        LowerPaneTest::SetUp();
        // The charts read their bars through this global source. The one replaced is kept, because
        // TearDown has to put it back before storesource_ is destroyed with the fixture.
        previous_ = common::setchartsource(&storesource_);
        settings::chartsubtype = 1;
        // These switches alone do not fix the scale: it follows the bars until a test also sets
        // FixKabukaScale.
        settings::FixKabukaWChart = 1;
        settings::FixKabukaMChart = 1;
    }
    void TearDown() override
    {
        common::setchartsource(previous_);
        LowerPaneTest::TearDown();
    }

    /// The monthly bars over daily bars of every calendar day of their months, which the
    /// date mappings of the trend lines and split marks go through.
    static void loadmonths(const std::vector<dailybar>& bars, const std::vector<store::marginbar>& margins = {})
    {
        std::vector<dailybar> days;
        // The emptiness test stands before bars.back(), so an empty history loads no days. The end
        // is exclusive: with the last bar on the 1st, the days run through the 28th of that month.
        for (platform::DateTime day = bars.empty() ? 0 : bars.front().date; !bars.empty() && day < bars.back().date + 28;
             day += 1) {
            // The days stay at 500 whatever the months do, so a result that follows the monthly
            // prices cannot have come from the daily bars.
            days.push_back(tests::pricebar(500, 500, 500));
            days.back().date = day;
        }
        tests::loaddaily(days);
        tests::loadmonthly(bars);
        // The table is replaced on every load, with or without margins, so balances from an
        // earlier case do not reach the next one.
        store::monthlymarginbars = table(margins, bars.size());
    }
    static void loadweeks(const std::vector<dailybar>& bars, const std::vector<store::marginbar>& margins = {})
    {
        tests::loadweekly(bars);
        // The display end follows the newly loaded weeks, since the cases load histories of
        // different lengths one after another.
        store::weeklydisplayendindex = store::weeklycount;
        store::marginbars = table(margins, bars.size());
    }
    static platform::Table<store::marginbar> table(const std::vector<store::marginbar>& margins, std::size_t count)
    {
        // Rows are numbered from 1 like the bars, so margins[0] goes to row 1. Surplus margins are
        // dropped, and rows without one keep their initial value.
        platform::Table<store::marginbar> rows(count);
        for (std::size_t i = 0; i < margins.size() && i < count; ++i) {
            rows[i + 1] = margins[i];
        }
        return rows;
    }

    // A negative end stands for the newest bar. The count is read at the call, after the test has
    // loaded its data.
    void drawmonthly(int end = -1) { monthlychartdraw({pane, band}, inputs, end < 0 ? store::monthlycount : end); }
    void drawweekly(int end = -1) { weeklychartdraw({pane, band}, inputs, end < 0 ? store::weeklycount : end); }

    /// The candle bodies drawn (boxes, outlined or filled, in the candle colours).
    static int bodies(const RecordingCanvas& canvas)
    {
        int count = 0;
        for (const DrawCall& call : canvas.shown()) {
            const bool box = call.kind == DrawKind::Box || call.kind == DrawKind::FilledBox;
            // Volume bars are boxes too and are told apart by colour alone. Balances have no such
            // filter, so tests that count bodies under subtype 2 load no margins.
            if (box && call.color != colour(settings::dekidakachart_color)) {
                ++count;
            }
        }
        return count;
    }
    static std::vector<std::string> textsat(const RecordingCanvas& canvas, double y)
    {
        std::vector<std::string> result;
        for (const DrawCall& call : canvas.shown(DrawKind::Text)) {
            // The comparison is exact, which suits the period marks: they are written at exactly y
            // = 0.
            if (call.y1 == y) {
                result.push_back(call.text);
            }
        }
        return result;
    }
    // The regression line is recognised by its dash-dot style alone, so it is found in whatever
    // colour it was drawn, including the black of a print.
    static std::vector<DrawCall> dashdots(const RecordingCanvas& canvas)
    {
        std::vector<DrawCall> result;
        for (const DrawCall& call : canvas.shown(DrawKind::Line)) {
            if (call.style == platform::LineStyle::DashDot) {
                result.push_back(call);
            }
        }
        return result;
    }

    // Declared in the fixture so that it lives as long as the global pointer set in SetUp refers
    // to it.
    storechartsource storesource_;
    const common::chartsource* previous_ = nullptr;
};

// From ten bars on, the window shrinks to a full multiple of ten: 95 months show 90 and 195 weeks
// show 190. Below ten, every bar is shown, as with 5 and 7. An end of 40 under a window of 90
// still draws 90 candles.
TEST_F(PeriodChart, ShortHistoriesShowTheBarsThereAre)
{
    struct Case {
        const char* name;
        bool monthlychart;
        int count;
        int end;
        int shown;
    };
    const Case cases[] = {
        {"95 months", true, 95, 95, 90},   {"100 months", true, 100, 100, 100}, {"5 months", true, 5, 5, 5},
        {"195 weeks", false, 195, 195, 190}, {"7 weeks", false, 7, 7, 7},
        {"an end below the window", true, 95, 40, 90},
    };
    settings::chartsubtype = 2;  // no balances: the candles alone
    for (const Case& c : cases) {
        if (c.monthlychart) {
            loadmonths(monthly(2000, 1, flat(c.count, 500)));
            drawmonthly(c.end);
        } else {
            loadweeks(weekly(platform::dateSerial(2020, 1, 6), flat(c.count, 500)));
            drawweekly(c.end);
        }
        EXPECT_EQ(bodies(pane), c.shown) << c.name;
        // The shortened window must not be written back to the setting, or a later chart with a
        // long history would show too few bars.
        EXPECT_EQ(settings::barsshown, 240) << c.name;
        // The cases go from monthly to weekly and back, so a value left over from the chart before
        // would be noticed.
        EXPECT_EQ(settings::charttype, c.monthlychart ? 30 : 20) << c.name;
    }
}

TEST_F(PeriodChart, AWindowWithoutDataDrawsTheEmptyFrame)
{
    // 0 is a history without bars. 12 is a history whose bars exist but hold no prices, so a high
    // and low cannot be found by counting bars alone.
    for (const int count : {0, 12}) {
        loadmonths(monthly(2000, 1, std::vector<dailybar>(static_cast<std::size_t>(count), tests::emptybar())));
        drawmonthly();
        EXPECT_TRUE(scalelabels(pane).empty()) << count << " months: no 0 over 100000000";
        EXPECT_TRUE(gridys(pane).empty()) << count;
        EXPECT_EQ(bodies(pane), 0) << count;
        EXPECT_EQ(lines(pane, colour(settings::chartline_color)).size(), 2u) << count << ": the two axes";
        EXPECT_EQ(label(7), "【月足チャート】");
    }
}

TEST_F(PeriodChart, PriceScaleSteps)
{
    // Flat prices at 500 open up to 450 and 550, with grid levels at multiples of 20. From 500 to
    // 1000 the step is 200, and the ends are labelled once, not again by the grid. From 100 to 103
    // no grid label appears, just the two ends.
    struct Case {
        const char* name;
        float low, high;
        std::vector<std::string> labels;  // the grid's, then the top and bottom end labels
    };
    const Case cases[] = {
        {"flat at 500", 500, 500, {"460", "480", "500", "520", "540", "550", "450"}},
        {"500 to 1000", 500, 1000, {"600", "800", "1000", "500"}},
        {"100 to 103", 100, 103, {"103", "100"}},
    };
    settings::chartsubtype = 2;
    for (const Case& c : cases) {
        std::vector<dailybar> bars = flat(20, c.low);
        // One bar supplies the high and the others the low, so the window's range is exactly low
        // to high.
        bars[10] = tests::pricebar(c.high, c.low, c.low, 1000, c.low);
        loadmonths(monthly(2000, 1, bars));
        drawmonthly();
        EXPECT_EQ(scalelabels(pane), c.labels) << c.name;
    }
    // Still the scale of the last case, 100 to 103, in money units of which moneyScale make 1. The
    // drawing leaves it in these globals for later conversions between price and height.
    EXPECT_EQ(common::monthlyscalehigh, 103 * platform::moneyScale);
    EXPECT_EQ(common::monthlyscalelow, 100 * platform::moneyScale);
}

TEST_F(PeriodChart, SubChartStepsAndLabelsThatFit)
{
    // Volumes up to 0.005 from a zero base step by 0.001; 0.004's label would reach into
    // the top label and is left out with its line.
    settings::dekidaka_zero_base_check = 1;
    std::vector<dailybar> bars = flat(12, 500, 0.001f);
    // The newest bar carries the maximum, so it lies in the window even though only 10 of the 12
    // months are shown.
    bars[11].volume = 0.005f;
    loadmonths(monthly(2000, 1, bars));
    drawmonthly();
    const std::vector<std::string> labels{"460", "480", "500", "520", "540", "0.001", "0.002",
                                          "0.003", "550", "450", "0.005", " 出来高"};
    EXPECT_EQ(scalelabels(pane), labels);
    EXPECT_EQ(gridys(pane).size(), 5u + 3u) << "five price levels, three volume levels";

    settings::chartsubtype = 2;
    std::vector<store::marginbar> margins(12, {0, 100, 1100});
    loadmonths(monthly(2000, 1, bars), margins);
    drawmonthly();
    const std::vector<std::string> sub = scalelabels(pane);
    // The sub-chart's top label and caption come last in the list, so the price labels before them
    // need not be spelled out here.
    EXPECT_EQ(std::vector<std::string>(sub.end() - 2, sub.end()), (std::vector<std::string>{"1100", " 信用残"}));
    EXPECT_NE(textcall(pane, "400"), nullptr) << "a margin level of the 200 step";
}

// A sub-chart takes its 2160 twips only when it has something to show. With all volumes or
// balances at 0 the prices get the full 7200, and a zero base for the volumes does not change
// that.
TEST_F(PeriodChart, SubChartPresenceAndTheHeightsLeft)
{
    struct Case {
        const char* name;
        int subkind;
        float volume;
        float balance;
        int zerobase;
        double priceheight;
        bool marginshown;
    };
    const Case cases[] = {
        {"volumes", 1, 1000, 0, 0, P, false},
        {"all volumes 0", 1, 0, 0, 0, H, false},
        {"zero base, all volumes 0", 1, 0, 0, 1, H, false},
        {"balances", 2, 1000, 50, 0, P, true},
        {"all balances 0", 2, 1000, 0, 0, H, false},
    };
    for (const Case& c : cases) {
        settings::chartsubtype = static_cast<std::int16_t>(c.subkind);
        settings::dekidaka_zero_base_check = static_cast<std::uint8_t>(c.zerobase);
        // Starts as the opposite of the expected value, so a drawing that never writes the flag
        // fails the check.
        chartstate.marginsubchartshown = !c.marginshown;
        loadweeks(weekly(platform::dateSerial(2020, 1, 6), flat(30, 500, c.volume)),
                  std::vector<store::marginbar>(30, {0, c.balance, c.balance * 2}));
        drawweekly();
        EXPECT_EQ(chartstate.pricepaneheight, c.priceheight) << c.name;
        EXPECT_EQ(chartstate.subpaneheight, H - c.priceheight) << c.name;
        // The flag is checked for the balance kind only; for volumes it keeps the value preset
        // above.
        if (c.subkind == 2) {
            EXPECT_EQ(chartstate.marginsubchartshown, c.marginshown) << c.name;
            EXPECT_EQ(textcall(pane, " 信用残") != nullptr, c.marginshown) << c.name;
        }
        // The price grid's lowest level is drawn from the sub-chart's top up.
        EXPECT_NEAR(textcall(pane, "450")->y1, H - c.priceheight + u / 2, 1e-6) << c.name;
    }
    // The last case had balances of 0, so the values kept for the captions must be 0 too and not
    // the 50 of the case before.
    EXPECT_EQ(chartstate.latestvalues.weeklymargin[1], 0);
}

TEST_F(PeriodChart, QuarterAndYearMarks)
{
    settings::chartsubtype = 2;
    // Weeks from 2023-11-06: the first month change (into December) is marked, then March
    // (-9 across the year's end) and June.
    loadweeks(weekly(platform::dateSerial(2023, 11, 6), flat(40, 500)));
    drawweekly();
    EXPECT_EQ(textsat(pane, 0), (std::vector<std::string>{"2312", "2403", "2406"}));

    struct Case {
        int month;
        std::vector<std::string> labels;
    };
    // Twenty months from March 2022 run to October 2023 and carry both years. From May 2022 they
    // run to December 2023, and the shorter stretch of 2022 gets no label.
    for (const Case& c : {Case{3, {"2022", "2023"}}, Case{5, {"2023"}}}) {
        loadmonths(monthly(2022, c.month, flat(20, 500)));
        drawmonthly();
        EXPECT_EQ(textsat(pane, 0), c.labels) << "a window from month " << c.month;
    }
    // Belongs to the second window of the loop: May to December 2022 fill 8 of the 20 slots, so
    // the line stands at the end of slot 8.
    EXPECT_EQ(separatorxs(pane), std::vector<double>{W / 20 * 8}) << "after December 2022";
}

TEST_F(PeriodChart, FixedScaleLeavesOutWhatLiesOutside)
{
    settings::chartsubtype = 2;
    settings::FixKabukaScale = -1;
    std::vector<dailybar> bars = flat(20, 600);
    // A single bar reaches 1200, above the fixed top of 1000. It is left out whole rather than cut
    // off, hence 19 candles of 20.
    bars[5] = tests::pricebar(1200, 590, 600, 1000, 600);
    struct Case {
        int monthlyswitch;
        int candles;
        std::string top;
    };
    // With the monthly switch at 0 the scale follows the bars again, although FixKabukaScale stays
    // on: the top becomes 1200 and the tall candle returns.
    for (const Case& c : {Case{1, 19, "1000"}, Case{0, 20, "1200"}}) {
        settings::FixKabukaMChart = static_cast<std::uint8_t>(c.monthlyswitch);
        loadmonths(monthly(2000, 1, bars));
        drawmonthly();
        EXPECT_EQ(bodies(pane), c.candles);
        // The list ends with the top and bottom labels, so the top one is second from the end.
        EXPECT_EQ(scalelabels(pane).at(scalelabels(pane).size() - 2), c.top);
    }
    settings::FixKabukaWChart = 0;  // the monthly switch does not rule the weekly chart
    settings::FixKabukaMChart = 1;
    loadweeks(weekly(platform::dateSerial(2020, 1, 6), bars));
    drawweekly();
    EXPECT_EQ(bodies(pane), 20);
}

// A ratio above 1 is marked in the rising colour, one below 1 in the falling colour. Each mark is
// a pair of lines around the slot of its month.
TEST_F(PeriodChart, SplitMarksTakeTheirKindsColour)
{
    settings::chartsubtype = 2;
    settings::bunkatsu_line_chart = 1;
    loadmonths(monthly(2000, 1, flat(10, 500)));
    store::currentsplitindex = 1;
    store::splitlistrow row;
    // The dates lie in mid-month, where no monthly bar is dated; the days from loadmonths let them
    // be mapped to a month. March is the third slot, from 2s to 3s, and June the sixth, from 5s to
    // 6s.
    row.splits.push_back({2.0f, platform::dateSerial(2000, 3, 15)});
    row.splits.push_back({0.5f, platform::dateSerial(2000, 6, 15)});
    store::splitlist.push_back(row);
    drawmonthly();
    const double s = W / 10;
    const auto verticals = [&](std::int32_t setting) {
        std::vector<double> xs;
        for (const DrawCall& call : lines(pane, colour(setting))) {
            // Candles use the same two colours and may have vertical lines as well. Starting at
            // the pane's top edge is what singles out the marks.
            if (call.x1 == call.x2 && call.y1 == H) {
                xs.push_back(call.x1);
            }
        }
        return xs;
    };
    EXPECT_EQ(verticals(settings::chartup_color), (std::vector<double>{2 * s, 3 * s}));
    EXPECT_EQ(verticals(settings::chartdown_color), (std::vector<double>{5 * s, 6 * s}));
}

TEST_F(PeriodChart, RegressionLineOverTheFitsWindow)
{
    settings::chartsubtype = 2;
    settings::ShowTrendline = -1;
    // The fit comes in through these functions; the weekly pair makes it run over the weekly
    // closes.
    inputs.regressionintercept = indicators::regressioninterceptweekly;
    inputs.regressionslope = indicators::regressionslopeweekly;
    struct Case {
        const char* name;
        std::vector<float> closes;
        int ratio;
        double x1;      // the line's left end, in shares of the width
        double value1;  // its price there
    };
    const Case cases[] = {
        // The line 88 + 8x meets the low 100 at x = 1.5 of 1 to 5: an eighth of the way.
        {"clipped at the low", {110, 100, 100, 100, 150}, 1, 1.0 / 8, 100},
        {"a ratio of 0 counts as 1", {110, 100, 100, 100, 150}, 0, 1.0 / 8, 100},
        {"flat: never clipped", {100, 100, 100, 100, 100}, 1, 0, 100},
        // Over the newest 3 of 6 weeks (150, 160, 170), stretched over the whole width.
        {"ratio 2", {100, 100, 100, 150, 160, 170}, 2, 0, 150},
    };
    for (const Case& c : cases) {
        settings::trendlineratio = static_cast<std::uint8_t>(c.ratio);
        std::vector<dailybar> bars;
        for (float close : c.closes) {
            bars.push_back(tests::pricebar(close, close, close, 1000, close));
        }
        loadweeks(weekly(platform::dateSerial(2020, 1, 6), bars));
        drawweekly();
        const std::vector<DrawCall> fit = dashdots(pane);
        ASSERT_EQ(fit.size(), 1u) << c.name;
        EXPECT_NEAR(fit[0].x1, c.x1 * W, 1e-3) << c.name;
        EXPECT_NEAR(fit[0].x2, W, 1e-3) << c.name;
        // Read after the drawing, which sets the scale. Dividing by 10000 turns money units back
        // into prices, so that value1 can be placed as a share of the height.
        const double low = common::weeklyscalelow / 10000.0, high = common::weeklyscalehigh / 10000.0;
        EXPECT_NEAR(fit[0].y1, H * (c.value1 - low) / (high - low), 1e-2) << c.name;
    }
    settings::ShowTrendline = 0;
    drawweekly();
    EXPECT_TRUE(dashdots(pane).empty());
}

TEST_F(PeriodChart, MonthlyChartDrawsTheFitOfTheMonthlyCloses)
{
    settings::chartsubtype = 2;
    settings::ShowTrendline = -1;
    // Months rising by 10 over flat days at 500: the daily closes' fit would be flat.
    std::vector<dailybar> bars;
    for (int i = 0; i < 20; ++i) {
        const auto close = static_cast<float>(500 + 10 * i);
        bars.push_back(tests::pricebar(close, close, close, 1000, close));
    }
    loadmonths(monthly(2000, 1, bars));
    int end = store::monthlycount;
    // Goes through the entry point by chart kind, which is not handed the fixture's inputs. The
    // fit functions must therefore be chosen behind it, and the rising slope shows that they are
    // the monthly ones.
    chartkinddraw(30, 1, {pane, band}, end);
    ASSERT_EQ(dashdots(pane).size(), 1u) << "the regression line of the monthly closes";
    EXPECT_EQ(chartstate.monthlyregression.slope, 10 * platform::moneyScale);
    EXPECT_GT(dashdots(pane)[0].y2, dashdots(pane)[0].y1) << "rising to the right";
}

TEST_F(PeriodChart, TrendLinesOnTheScreenScaleAndThePrintsOwn)
{
    settings::chartsubtype = 2;
    settings::ShowTrendline = -1;
    std::vector<dailybar> bars;
    for (int i = 0; i < 20; ++i) {
        const auto close = static_cast<float>(500 + 10 * i);
        bars.push_back(tests::pricebar(close, close, close, 1000, close));
    }
    bars = monthly(2000, 1, bars);
    loadmonths(bars);
    // From bar 2 at 520 to bar 17 at 670, both on the closes. The left end belongs in the middle
    // of the third slot, 2.5 slots from the edge.
    inputs.trendlines = {{bars[2].date, 520 * platform::moneyScale, bars[17].date, 670 * platform::moneyScale}};
    drawmonthly();
    const auto trend = [](const RecordingCanvas& canvas) {
        std::vector<DrawCall> result;
        for (const DrawCall& call : canvas.shown(DrawKind::Line)) {
            // The solid style keeps out the dash-dotted regression line, which can have the same
            // colour.
            if (call.color == colour(settings::charttrendline_color) && call.style == platform::LineStyle::Solid) {
                result.push_back(call);
            }
        }
        return result;
    };
    ASSERT_EQ(trend(pane).size(), 1u);
    EXPECT_EQ(trend(pane)[0].mode, platform::DrawMode::XorPen);
    // On the scale 500 to 690 the screen left, over the whole pane (no sub-chart).
    const double screeny = trend(pane)[0].y1;
    EXPECT_NEAR(screeny, common::pricetocharty(520 * platform::moneyScale, common::seriesmonthly, 7200, -999), 1e-3);
    EXPECT_NEAR(screeny / H, 20.0 / 190, 0.01);
    EXPECT_NEAR(trend(pane)[0].x1, W / 20 * 2.5, 1);

    // The screen last drew another window; the print still places the line on its own.
    common::monthlyscalehigh = 2000 * platform::moneyScale;
    common::monthlyscalelow = 0;
    chartstate.printincolour = true;
    // Any colour but white will do here; with white the print would draw its trend lines in black
    // and the search by colour would find none.
    settings::chartmoveline_color = 255;
    monthlychartprint(page, inputs, store::monthlycount);
    ASSERT_EQ(trend(page).size(), 1u);
    const DrawCall printed = trend(page)[0];
    EXPECT_EQ(printed.mode, platform::DrawMode::CopyPen);
    // The height of the printed price area: 0.45 of a page of 1123 pixels at 15 twips each,
    // rounded to 7580.
    const double lower = std::round(0.45 * 1123 * 15);
    EXPECT_NEAR(printed.y1 / lower, 20.0 / 190, 1e-3) << "520 on the print's own 500 to 690";
    EXPECT_EQ(common::monthlyscalehigh, 2000 * platform::moneyScale) << "the screen's scale is back";
}

TEST_F(PeriodChart, PrintMatchesItsScreenTwinInColourOrBlack)
{
    settings::chartsubtype = 2;
    settings::boxfillstyle_check = 1;
    std::vector<dailybar> bars;
    for (int i = 0; i < 24; ++i) {
        const auto close = static_cast<float>(500 + 10 * (i % 5));
        // Even bars open 3 below their close and rise, odd ones open 3 above and fall. Of the 24
        // weeks the newest 20 are shown, which gives 10 rising bodies.
        bars.push_back(tests::pricebar(close + 5, close - 5, close, 1000 + i, i % 2 == 0 ? close - 3 : close + 3));
    }
    loadweeks(weekly(platform::dateSerial(2023, 11, 6), bars));
    drawweekly();
    int end = store::weeklycount;
    const platform::Color black = platform::rgb(0, 0, 0);
    for (const bool incolour : {true, false}) {
        chartstate.printincolour = incolour;
        // Without this the counts below would add up the prints of both rounds.
        page.forget();
        chartkindprint(20, 1, page, end);
        EXPECT_NE(textcall(page, "【週足チャート】"), nullptr);
        EXPECT_EQ(bodies(page), bodies(pane)) << incolour;
        EXPECT_EQ(textsat(page, 0), textsat(pane, 0)) << "the same quarter marks";
        int filledrising = 0;
        EXPECT_EQ(textcall(page, "【週足チャート】")->color, black) << "white text prints black";
        for (const DrawCall& call : page.shown()) {
            if (!incolour) {
                EXPECT_EQ(call.color, black);
            }
            filledrising += call.kind == DrawKind::FilledBox && call.color == colour(settings::chartup_color);
        }
        EXPECT_EQ(filledrising, incolour ? 10 : 0) << "black print outlines the rising bodies";
    }
    // A pure black rising colour is outlined in black print like any other.
    const auto filledboxes = [&] {
        // Counts the filled boxes of a fresh print. The settings are read at each call, so the
        // same function serves before and after the colour changes.
        page.forget();
        chartkindprint(20, 1, page, end);
        return page.shown(DrawKind::FilledBox).size();
    };
    // The loop ended with printincolour false, so this is the count of a black print whose rising
    // bodies are outlined.
    const std::size_t outlined = filledboxes();
    // With a rising colour of 0, comparing colours no longer tells a rising body from other black
    // boxes, so the number of filled boxes is compared instead.
    settings::chartup_color = 0;
    EXPECT_EQ(filledboxes(), outlined);
    chartstate.printincolour = true;
    EXPECT_EQ(filledboxes(), outlined + 10) << "in colour print black fills as itself";
    EXPECT_EQ(settings::barsshown, 240);
}

TEST_F(PeriodChart, PrintTrendLinesBlackWhenTheMovingLineColourIsWhite)
{
    settings::chartsubtype = 2;
    settings::ShowTrendline = -1;
    settings::trendlineratio = 1;
    inputs.regressionintercept = indicators::regressioninterceptweekly;
    inputs.regressionslope = indicators::regressionslopeweekly;
    inputs.regressioncorrelation = indicators::regressioncorrelationweekly;
    std::vector<dailybar> bars;
    for (int i = 0; i < 10; ++i) {
        const auto close = static_cast<float>(500 + 10 * i);
        bars.push_back(tests::pricebar(close, close, close, 1000, close));
    }
    loadweeks(weekly(platform::dateSerial(2020, 1, 6), bars));
    // Colour print is on, so black in the second round can come only from the white moving line
    // colour.
    chartstate.printincolour = true;
    // 16777215 is white. The moving line colour decides whether the regression line keeps the
    // trend line colour; the trend line colour itself stays unchanged.
    for (const std::int32_t moveline : {255, 16777215}) {
        settings::chartmoveline_color = moveline;
        page.forget();
        weeklychartprint(page, inputs, store::weeklycount);
        const std::vector<DrawCall> fit = dashdots(page);
        ASSERT_EQ(fit.size(), 1u);
        EXPECT_EQ(fit[0].color, moveline == 255 ? colour(settings::charttrendline_color) : platform::rgb(0, 0, 0));
    }
    EXPECT_EQ(chartstate.weeklyregression.slope, 10 * platform::moneyScale);
    // The closes rise by exactly 10 a week and lie on one line, so r is 1, stored as moneyScale.
    EXPECT_EQ(chartstate.weeklyregression.correlation, platform::moneyScale) << "a print records r";
}

}  // namespace
}  // namespace qarn::chart::testing
