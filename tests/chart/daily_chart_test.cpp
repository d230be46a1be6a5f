/*
 * Draws the daily chart onto a recording canvas and checks the recorded calls, the stored scale
 * and the captions. A test loads bars, may change the global settings or chartstate, calls draw()
 * and then searches the pane by kind, colour and style, so elements that share a colour are told
 * apart by style, direction or pen mode. Expected positions are in twips on a pane 14400 wide and
 * 7200 high, with y growing upwards from 0. Bars have to be loaded before draw(), and
 * store::dailybars is counted from 1.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "chart/chart_layout.h"
#include "chart/chart_redraw.h"
#include "chart_fixture.h"
#include "common/common_tables.h"

namespace qarn::chart::testing {
namespace {

using platform::LineStyle;

// Adds to the shared fixture only the wick measurement that the scale tests compare with the
// pane's edges.
class DailyChart : public ChartTest {
protected:
    /// The lowest and highest y reached by a line in a candle colour.
    std::pair<double, double> wickextent() const
    {
        // The two start far outside the pane and the wrong way round, so the first matching line
        // replaces both. Without a match they stay as they are and the comparisons with 0 and 7200
        // fail.
        double lowest = 1e9, highest = -1e9;
        for (const DrawCall& call : pane.shown(DrawKind::Line)) {
            // Colour is the only filter, so simulated trade marks and the price band's last close
            // would be taken in as well; use it with those off.
            if (call.color == colour(settings::chartup_color) || call.color == colour(settings::chartdown_color)) {
                // An upper wick has its high in y2 and a lower wick its low, so both ends are
                // compared.
                lowest = std::min({lowest, call.y1, call.y2});
                highest = std::max({highest, call.y1, call.y2});
            }
        }
        return {lowest, highest};
    }
};

// Turns yen into Money's scaled units, the form in which scale ends, trend lines and regression
// results are held.
platform::Money money(double value) { return static_cast<platform::Money>(value * platform::moneyScale); }

TEST_F(DailyChart, UprightScaleSpansTheBarsAndLabelsItsEnds)
{
    loadrising(240);
    draw();
    // Highest high 3410 on the last bar, lowest low 980 on the first; the averages lie inside.
    EXPECT_EQ(common::dailyscalehigh, money(3410));
    EXPECT_EQ(common::dailyscalelow, money(980));
    const auto [lowest, highest] = wickextent();
    // y = (price - 980) * 7200 / 2430, so the wick to 3410 ends at 7200 and the wick to 980 at 0:
    // the scale touches both extremes.
    EXPECT_DOUBLE_EQ(highest, 7200);
    EXPECT_DOUBLE_EQ(lowest, 0);
    const auto top = textcall(pane, "3410");
    const auto bottom = textcall(pane, "980");
    ASSERT_TRUE(top && bottom);
    EXPECT_DOUBLE_EQ(top->y1, 7200);
    EXPECT_DOUBLE_EQ(bottom->y1, unit / 2.0);
    EXPECT_EQ(settings::barsshown, 240);
}

TEST_F(DailyChart, GridEveryStepWithLabelsOnlyAwayFromTheEdges)
{
    loadrising(240);  // range 2430: step 500, grid at 1000 to 3000
    draw();
    std::vector<double> gridprices;
    for (const DrawCall& call : shown(DrawKind::Line, colour(settings::chartline_color))) {
        if (call.style == LineStyle::Dot && call.y1 == call.y2) {
            // Undoes the scale to get a price back from y: 59.26 gives 980 + 59.26 * 2430 / 7200 =
            // 1000.
            gridprices.push_back(980 + call.y1 * 2430 / 7200);
        }
    }
    // Steps of 500 between 980 and 3410 meet 1000, 1500, 2000, 2500 and 3000; 3500 would lie above
    // the scale.
    ASSERT_EQ(gridprices.size(), 5u);
    EXPECT_NEAR(gridprices.front(), 1000, 1e-6);
    EXPECT_NEAR(gridprices.back(), 3000, 1e-6);
    // 1000 lies 59 twips above the bottom: its label would overlap the low's, so it is left out.
    EXPECT_EQ(textcall(pane, "1000"), nullptr);
    ASSERT_NE(textcall(pane, "1500"), nullptr);
    EXPECT_NEAR(textcall(pane, "3000")->y1, (3000 - 980) * 7200 / 2430.0 + unit / 2.0, 1e-6);
}

TEST_F(DailyChart, ScaleRulesFixedFlatAndMargin)
{
    load({tests::pricebar(1000, 800, 900), tests::pricebar(1000, 800, 900)});
    tests::loaddaily(tests::dated(std::vector<store::dailybar>(10, tests::pricebar(1000, 800, 900))));
    settings::dayidou1_check = settings::dayidou2_check = 0;
    settings::daymargin = 10;
    draw();
    // The margin is a percentage of each end, not of the range: 1000 * 1.1 = 1100 and 800 * 0.9 =
    // 720, where a tenth of the range would give 1020 and 780.
    EXPECT_EQ(common::dailyscalehigh, money(1100));
    EXPECT_EQ(common::dailyscalelow, money(720));

    settings::daymargin = 0;
    settings::FixKabukaScale = -1;
    // Equal ends would leave a range of 0 to divide by, so the scale is widened by a tenth of its
    // value each way, 550 over 450. The margin is 0 here and has no part in it.
    settings::FixKabukaTakane = settings::FixKabukaYasune = 500;
    draw();
    EXPECT_EQ(common::dailyscalehigh, money(550));
    EXPECT_EQ(common::dailyscalelow, money(450));
    EXPECT_TRUE(shown(DrawKind::Line, colour(settings::chartup_color)).empty()) << "candles outside the fixed scale";

    // FixKabukaScale is still -1: clearing FixKabukaChart alone brings back the scale fitted to
    // the bars, whose high is 1000.
    settings::FixKabukaChart = 0;
    draw();
    EXPECT_EQ(common::dailyscalehigh, money(1000));
}

TEST_F(DailyChart, BarCountFitsShortHistoriesAndIsGivenBack)
{
    // 240 bars are asked for and 233 exist: the count goes down in tens until it fits, to 230, and
    // the setting is 240 again after the drawing.
    loadrising(233);
    draw();
    // A bar's body is outlined when rising and filled when falling, so both kinds together count
    // the bars.
    EXPECT_EQ(pane.shown(DrawKind::Box).size() + pane.shown(DrawKind::FilledBox).size(), 230u);
    EXPECT_EQ(settings::barsshown, 240);

    pane.forget();
    loadrising(9);
    draw();
    EXPECT_EQ(pane.shown(DrawKind::Box).size() + pane.shown(DrawKind::FilledBox).size(), 9u)
        << "fewer than 10 days: the steps leave none, so every day shows";
    EXPECT_EQ(settings::barsshown, 240);

    // With the upper pane hidden draw() makes no call, not even a Clear, so the earlier calls must
    // be forgotten for the pane to be empty.
    pane.forget();
    loadrising(30);
    settings::mainchartshare = 0;
    draw();
    EXPECT_TRUE(pane.calls().empty());
}

TEST_F(DailyChart, CandleGeometryAndColours)
{
    // The arguments are high, low, close, volume and open; a bar given no open counts as flat. Bar
    // 1 falls from 110 to 100, bar 2 rises from 100 to 125, bar 3 is flat at 105 and bar 4 has no
    // data.
    load({tests::pricebar(120, 90, 100, 500, 110), tests::pricebar(130, 95, 125, 500, 100),
          tests::pricebar(110, 100, 105, 500, 105), tests::emptybar(), tests::pricebar(110, 90, 100),
          tests::pricebar(110, 90, 100), tests::pricebar(110, 90, 100), tests::pricebar(110, 90, 100),
          tests::pricebar(110, 90, 100), tests::pricebar(110, 90, 100)});
    settings::dayidou1_check = settings::dayidou2_check = 0;
    settings::chartgappercent = 10;
    draw();
    // Scale 90..130 over 7200: 180 twips a yen. Slots of 1440, a tenth free on each side.
    const auto falling = pane.shown(DrawKind::FilledBox);
    ASSERT_EQ(falling.size(), 1u);
    EXPECT_EQ(falling[0].color, colour(settings::chartdown_color));
    EXPECT_DOUBLE_EQ(falling[0].x1, 144);
    EXPECT_DOUBLE_EQ(falling[0].x2, 1296);
    EXPECT_DOUBLE_EQ(falling[0].y1, 20 * 180.0);  // open 110
    EXPECT_DOUBLE_EQ(falling[0].y2, 10 * 180.0);  // close 100
    const auto rising = pane.shown(DrawKind::Box);
    // Ten bars less the falling one and the empty one leave 8, since flat bars are drawn as
    // rising.
    ASSERT_EQ(rising.size(), 8u) << "no candle for the empty day";
    EXPECT_EQ(rising[0].color, colour(settings::chartup_color));
    EXPECT_DOUBLE_EQ(rising[0].x1, 1440 + 144);
    // y1 is the body's upper edge in both directions: the open of a falling bar, the close of a
    // rising one.
    EXPECT_DOUBLE_EQ(rising[0].y1, 35 * 180.0);  // close 125
    EXPECT_DOUBLE_EQ(rising[1].y1, rising[1].y2) << "open = close: a flat rising body";
    // Wicks at the slot's centre: high to the body's top, low to its bottom.
    const auto down = shown(DrawKind::Line, colour(settings::chartdown_color));
    ASSERT_EQ(down.size(), 2u);
    EXPECT_DOUBLE_EQ(down[0].x1, 720);
    EXPECT_DOUBLE_EQ(down[0].y2, 30 * 180.0);  // high 120
    EXPECT_DOUBLE_EQ(down[1].y2, 0);

    // This style fills the 8 rising bodies too, which makes 9 with the falling one. The filled box
    // of the first drawing must not be counted again.
    settings::boxfillstyle_check = 1;
    draw();
    EXPECT_EQ(pane.shown(DrawKind::FilledBox).size(), 9u);
}

TEST_F(DailyChart, AverageLinesBreakWhereAverageHasNoValue)
{
    std::vector<store::dailybar> bars;
    for (int i = 0; i < 10; ++i) {
        // i counts from 0, so the empty day is bar 5 in the numbering used below.
        bars.push_back(i == 4 ? tests::emptybar() : tests::pricebar(110 + i, 90 + i, 100 + i));
    }
    load(bars);
    settings::dayidou1_number = 3;
    settings::dayidou2_check = 0;
    settings::dayidou3_check = 1;  // 200 days: never a value
    draw();
    // Bar 7's window starts on the empty bar 5: no value, so segments 6-7 and 7-8 are missing.
    const auto segments = shown(DrawKind::Line, colour(settings::dayidou1_color));
    // A 3-day line can start on bar 3, which gives 7 segments up to bar 10. Without the two
    // missing ones there remain 3-4, 4-5, 5-6, 8-9 and 9-10, so index 3 is 8-9 and starts at bar
    // 8's centre, 10800.
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_DOUBLE_EQ(segments[3].x1, 7 * 1440 + 720.0);
    EXPECT_TRUE(shown(DrawKind::Line, colour(settings::dayidou3_color)).empty());
}

TEST_F(DailyChart, BandsFollowTheFirstAverageEvenWhenItIsHidden)
{
    loadrising(60);
    // This hides only the average's line; its values are still needed, because the bands are built
    // on them.
    settings::dayidou1_check = 0;
    settings::daykairi_check = 1;
    draw();
    // The average has its first value on bar 25 of 60, so each of the two bands has 35 segments.
    EXPECT_EQ(shown(DrawKind::Line, colour(settings::daykairi_color)).size(), 2u * (60 - 25));
    EXPECT_TRUE(shown(DrawKind::Line, colour(settings::dayidou1_color)).empty());
    EXPECT_NE(chartstate.dailybandvalues[0], 0);
}

TEST_F(DailyChart, FlippedLayoutMirrorsPricesAndAlwaysDrawsTheFittedLine)
{
    loadrising(240);
    // On screen, flipping alone turns the fit on; upright, it depends on ShowTrendline.
    chartstate.dailychartflipped = true;
    draw();
    EXPECT_DOUBLE_EQ(textcall(pane, "980")->y1, 7200) << "the low's label at the top";
    // The half-unit lift belongs to the bottom edge, not to the low: flipped, the high's label
    // gets it.
    EXPECT_DOUBLE_EQ(textcall(pane, "3410")->y1, unit / 2.0);
    const auto [lowest, highest] = wickextent();
    EXPECT_DOUBLE_EQ(lowest, 0) << "the highest wick reaches the bottom";
    EXPECT_DOUBLE_EQ(highest, 7200) << "the lowest wick reaches the top";
    // Trend lines hidden, yet the least-squares line is fitted and drawn.
    const auto fitted = shown(DrawKind::Line, colour(settings::charttrendline_color));
    ASSERT_EQ(fitted.size(), 1u);
    EXPECT_EQ(fitted[0].style, LineStyle::DashDot);
    EXPECT_DOUBLE_EQ(fitted[0].x1, 0);
    EXPECT_DOUBLE_EQ(fitted[0].x2, 14400);
    EXPECT_GT(fitted[0].y1, fitted[0].y2) << "a rising line runs downwards when flipped";
    EXPECT_NE(chartstate.dailyregression.slope, novaluemoney);
}

TEST_F(DailyChart, UprightFitOnlyWithTrendLinesAndARatioBelowOneCountsAsOne)
{
    loadrising(240);
    draw();
    EXPECT_TRUE(shown(DrawKind::Line, colour(settings::charttrendline_color)).empty());
    // novaluemoney marks that no fit was made, which a 0 could not be told apart from a real
    // intercept.
    EXPECT_EQ(chartstate.dailyregression.intercept, novaluemoney);

    settings::ShowTrendline = -1;
    // The ratio divides the number of bars to fit, so 0 is taken as 1 and all 240 bars are used.
    settings::trendlineratio = 0;
    draw();
    const auto fitted = shown(DrawKind::Line, colour(settings::charttrendline_color));
    ASSERT_EQ(fitted.size(), 1u);
    EXPECT_DOUBLE_EQ(fitted[0].x1, 0);
    EXPECT_DOUBLE_EQ(fitted[0].x2, 14400);
    // The closes run from 1000 to 3390 by 10 a bar: x = 0 lies at 990.
    EXPECT_EQ(chartstate.dailyregression.intercept, money(990));
    // x counts the bars from 1: 990 + 10 * 1 = 1000 on the first and 990 + 10 * 240 = 3390 on the
    // last.
    EXPECT_EQ(chartstate.dailyregression.slope, money(10));
}

TEST_F(DailyChart, TheStoresInputsFitTheDailyCloses)
{
    loadrising(240);
    settings::ShowTrendline = -1;
    settings::trendlineratio = 1;
    // Replaces the fixture's inputs with those that read the store, so the fit comes from the
    // loaded bars. It has to be done before draw().
    inputs = dailychartinputsfromstore();
    draw();
    const auto fitted = shown(DrawKind::Line, colour(settings::charttrendline_color));
    ASSERT_EQ(fitted.size(), 1u) << "the least-squares line of the shown closes";
    EXPECT_EQ(fitted[0].style, LineStyle::DashDot);
    EXPECT_DOUBLE_EQ(fitted[0].x1, 0);
    EXPECT_DOUBLE_EQ(fitted[0].x2, 14400);
    EXPECT_GT(fitted[0].y2, fitted[0].y1) << "rising to the right";
    // The tolerance of 100 is in Money's scaled units, not in yen.
    EXPECT_NEAR(static_cast<double>(chartstate.dailyregression.intercept), static_cast<double>(money(990)), 100);
    EXPECT_NEAR(static_cast<double>(chartstate.dailyregression.slope), static_cast<double>(money(10)), 100);
}

TEST_F(DailyChart, TrendLinesAreDrawnWithTheExclusiveOrPen)
{
    loadrising(240);
    settings::ShowTrendline = -1;
    // The ends lie on the closes of bars 11 and 201: 1000 + 10 * 10 = 1100 and 1000 + 200 * 10 =
    // 3000.
    inputs.trendlines = {{store::dailybars[11].date, money(1100), store::dailybars[201].date, money(3000)}};
    draw();
    std::vector<DrawCall> xor_;
    for (const DrawCall& call : pane.shown(DrawKind::Line)) {
        // The fitted line has the same colour and is drawn too, so the pen mode is what singles
        // out the trend line.
        if (call.mode == platform::DrawMode::XorPen) {
            xor_.push_back(call);
        }
    }
    ASSERT_EQ(xor_.size(), 1u);
    EXPECT_EQ(xor_[0].color, colour(settings::charttrendline_color));
    EXPECT_DOUBLE_EQ(xor_[0].x1, 10 * 60 + 30);  // bar 11's centre
    // The mode stays set on the canvas: left at XorPen, whatever is drawn next would be combined
    // with the pixels beneath it.
    EXPECT_EQ(pane.drawMode(), platform::DrawMode::CopyPen);
}

TEST_F(DailyChart, MonthBoundariesAndDateLines)
{
    loadrising(30);  // weekdays from 2024-01-08: February begins at bar 19
    settings::barsshown = 30;
    chartstate.listentrydate = store::dailybars[5].date;
    store::currentstockcode = 7203;
    chartstate.serialposition = 1;
    // The appended entry is at index 1, which serialposition selects. Its own date is the entry
    // date again, so only the date of bar 20 adds a line.
    chartstate.seriallist.push_back({7203, store::dailybars[5].date, {store::dailybars[20].date}});
    draw();
    const auto month = textcall(pane, "2402");
    ASSERT_NE(month, nullptr);
    // January has 18 weekdays from the 8th on, so the label stands at the left edge of slot 19, 18
    // * 480 = 8640. Date lines run through a bar's centre, 240 further right.
    EXPECT_DOUBLE_EQ(month->x1, 18 * 480);
    EXPECT_DOUBLE_EQ(month->y1, 0);
    const auto entry = shown(DrawKind::Line, colour(settings::chartmoveline_color));
    ASSERT_EQ(entry.size(), 2u) << "the entry date and a further date of the serial list's line";
    EXPECT_EQ(entry[0].style, LineStyle::DashDot);
    EXPECT_DOUBLE_EQ(entry[0].x1, 4 * 480 + 240);
    EXPECT_DOUBLE_EQ(entry[1].x1, 19 * 480 + 240);

    // Further dates are drawn only while the entry's code is that of the current stock; the entry
    // date's own line does not depend on it.
    chartstate.seriallist[1].code = 6758;  // the list shows another stock
    draw();
    EXPECT_EQ(shown(DrawKind::Line, colour(settings::chartmoveline_color)).size(), 1u);
}

TEST_F(DailyChart, SimulatedTradesBracketTheirBarsWithDottedLines)
{
    loadrising(30);
    settings::barsshown = 30;
    settings::chartgappercent = 10;
    // A trade bought on bar 5 and sold on bar 10, as the simulator's result list gives it.
    chartstate.simulationsignals.push_back({store::dailybars[5].date, 1.0F});
    // The signal's value picks the colour of the marks: 1.0, the purchase, the rising one and 2.0,
    // the sale, the falling one.
    chartstate.simulationsignals.push_back({store::dailybars[10].date, 2.0F});
    chartstate.simulationsignalcount = 2;
    chartstate.simulationmarksshown = true;
    const auto marks = [this](std::int32_t setting) {
        std::vector<double> xs;
        for (const DrawCall& call : shown(DrawKind::Line, colour(setting))) {
            // Wicks are vertical lines in the same colours, so the dotted style is what tells a
            // mark from a wick.
            if (call.style == LineStyle::Dot && call.x1 == call.x2) {
                xs.push_back(call.x1);
            }
        }
        return xs;
    };
    draw();
    // Slots of 480 twips with a gap of 48: a mark runs from the bar's left edge to the next's.
    EXPECT_EQ(marks(settings::chartup_color), (std::vector<double>{4 * 480 + 48, 5 * 480 + 48}));
    EXPECT_EQ(marks(settings::chartdown_color), (std::vector<double>{9 * 480 + 48, 10 * 480 + 48}));

    chartstate.simulationmarksshown = false;  // 売買シミュレーション 非表示
    draw();
    EXPECT_TRUE(marks(settings::chartup_color).empty());
    EXPECT_TRUE(marks(settings::chartdown_color).empty());
}

// In a chart window as small as its frame goes, the pane's labels are drawn at 7 points or
// more: the layout gives the pane no smaller font, and the chart draws in the pane's font.
TEST_F(DailyChart, ASmallWindowsLabelsAreDrawnAtTheReadableFloor)
{
    loadrising(240);
    chartlayoutinputs in;
    in.width = 6000;
    in.height = 4500;
    const chartlayout layout = chartwindowlayout(in);
    // Guards the test itself: if the plain rule gave 7 points or more here, the floor would not
    // come into play.
    ASSERT_LT(layoutfont(layout.layoutunit / 21.0, layout.captionwidth / 56 / 21, 1), 7) << "the rule alone gives less";
    chartstate.layoutunit = layout.layoutunit;
    // The layout is in twips and the pane's size in pixels, 15 twips to a pixel.
    pane.resize(static_cast<int>(layout.picture1.width / 15), static_cast<int>(layout.picture1.height / 15));
    pane.setFontSize(layout.picture1.fontsize);
    draw();
    const std::vector<DrawCall> drawn = pane.shown(DrawKind::Text);
    // An empty list would let the loop below pass without checking a single label.
    ASSERT_FALSE(drawn.empty());
    for (const DrawCall& text : drawn) {
        EXPECT_GE(text.font.size, 7) << text.text;
    }
}

TEST_F(DailyChart, CaptionsAndDataPanelOfTheLastBar)
{
    // Ten weekdays from 2024-01-08, with no data on the first and the ninth: the date range
    // therefore starts on the 9th, and the change on the 19th has no previous close to start from.
    load({tests::emptybar(), tests::pricebar(110, 90, 100), tests::pricebar(110, 90, 100),
          tests::pricebar(110, 90, 100), tests::pricebar(110, 90, 100), tests::pricebar(110, 90, 100),
          tests::pricebar(110, 90, 100), tests::pricebar(110, 90, 100), tests::emptybar(),
          tests::pricebar(1234.5f, 1200, 1210.25f, 12345600, 1200)});
    store::currentcompanyname = "トヨタ";
    store::currentstockcode = 7203;
    store::currentlistingcode = 3;
    store::secondcompanyname = "ソニー";
    store::secondstockcode = 6758;
    settings::charttype = 920;
    draw();
    // A reference, not a copy, so the checks after the second draw() see the new captions.
    const dailycaptionsrecord& captions = chartstate.dailycaptions;
    EXPECT_EQ(captions.windowcaption, "チャート銘柄：トヨタ(7203)－ソニー(6758)");
    EXPECT_EQ(captions.labels[0].text, "連続表示リスト");
    // The section name keeps a leading full-width blank on screen, which the print leaves out.
    EXPECT_EQ(captions.labels[1].text, "　グロース");
    EXPECT_EQ(captions.labels[1].color, colour(settings::mnutentou_color));
    EXPECT_EQ(captions.labels[3].text, "トヨタ（7203）");
    EXPECT_EQ(captions.labels[5].text, "24/01/09-24/01/19") << "from the first day with data";
    EXPECT_EQ(chartstate.statusbar.panels[3].text, "日付 2024/01/19");
    EXPECT_EQ(chartstate.statusbar.panels[5].text, "高値     1234.5");
    EXPECT_EQ(chartstate.statusbar.panels[8].text, "前日比          0") << "the day before has no data";
    EXPECT_EQ(chartstate.statusbar.panels[9].text, "出来高   12345600");

    chartstate.logonusername = "tanaka";
    settings::charttype = 35;
    chartstate.lowerpanefull = true;
    draw();
    EXPECT_EQ(captions.windowcaption, "ユーザ情報：tanaka　チャート銘柄：トヨタ(7203)");
    EXPECT_FALSE(captions.statuswritten) << "the minute chart keeps its readout";
}

TEST_F(DailyChart, PriceBandHookDrawsTheLastCloseAndThePanel)
{
    loadrising(240);
    chartstate.pricebandshown = true;
    draw();
    const auto down = shown(DrawKind::Line, colour(settings::chartdown_color));  // the last bar falls
    EXPECT_TRUE(std::any_of(down.begin(), down.end(), [](const DrawCall& c) {
        // A level line across the whole width cannot be a wick, which is vertical.
        return c.x1 == 0 && c.x2 == 14400 && c.y1 == c.y2;
    }));
    EXPECT_TRUE(chartstate.pricebandpanelshown);
    EXPECT_FALSE(band.shown(DrawKind::FilledBox).empty());
}

TEST_F(DailyChart, AFailureEndsTheScreenDrawingQuietlyAndReachesThePrintCommand)
{
    loadrising(240);
    settings::ShowTrendline = -1;
    // The fit runs before the candles are drawn, so a failure here leaves a cleared pane with its
    // title and no bodies.
    inputs.regressionintercept = [](int, int, int) -> double { throw std::runtime_error("fit failed"); };
    draw();
    EXPECT_EQ(settings::barsshown, 240);
    EXPECT_EQ(pane.calls().front().kind, DrawKind::Clear) << "cleared and captioned before the failure";
    EXPECT_EQ(chartstate.dailycaptions.labels[2].text, "【日足チャート】");
    EXPECT_TRUE(pane.shown(DrawKind::Box).empty());

    RecordingCanvas page(794, 1123);
    // The print passes the exception on to its caller, while draw() above returned normally. On
    // both paths barsshown must hold its old value, or later charts would show another number of
    // bars.
    EXPECT_THROW(dailychartprint(page, inputs, 240), std::runtime_error);
    EXPECT_EQ(settings::barsshown, 240);
}

}  // namespace
}  // namespace qarn::chart::testing
