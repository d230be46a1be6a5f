/*
 * Prints the daily chart onto a recording page and checks its coordinate system, heading, colours
 * and fitted line. Every test loads 240 bars, sets the pane share or chartstate, then prints and
 * inspects the page. Coordinates are in twips with y growing upwards, so scaleTop is the largest y
 * and scaleHeight is negative. A print does not clear the page, so earlier calls stay until
 * forget().
 */
#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "common/common_tables.h"

namespace qarn::chart::testing {
namespace {

class DailyPrint : public ChartTest {
protected:
    // An A4 page at 96 dots an inch: 11,910 by 16,845 twips; the 9-point font gives t = 189.
    RecordingCanvas page{794, 1123};
    // One dot is 1440 / 96 = 15 twips.
    static constexpr double pageheight = 1123 * 15.0;
    // 21 twips for each point of the font: 9 * 21 = 189.
    static constexpr double t = 189;

    // Reads the end index when called, so the bars must be loaded first.
    void print() { dailychartprint(page, inputs, store::displayendindex); }
};

TEST_F(DailyPrint, PageCoordinatesFollowTheUpperPaneShare)
{
    loadrising(240);
    struct Case {
        const char* name;
        float share;
        double top;
        double bottom;
    };
    const double h = pageheight;
    const double g = 842;  // 0.05 H rounded
    // For 0.6 the top is 9264.75 + 3 * 842 = 11790.75 and the bottom -(9264.75 + 842 + 189) =
    // -10295.75.
    const Case cases[] = {
        {"0.6", 0.6f, 0.55 * h + 3 * g, -(0.55 * h + g + t)},
        {"1.0", 1.0f, 0.95 * h + 3 * g, -(g + t)},
        {"0.7", 0.7f, 0.65 * h + 3 * g, 3 * g - 0.65 * h - t},
        {"0.5", 0.5f, 0.45 * h + 3 * g, -(0.45 * h + 5 * g + t)},
    };
    for (const Case& c : cases) {
        settings::mainchartshare = c.share;
        print();
        EXPECT_NEAR(page.scaleTop(), c.top, 1) << c.name;
        EXPECT_NEAR(page.scaleTop() + page.scaleHeight(), c.bottom, 1) << c.name;
        EXPECT_DOUBLE_EQ(page.scaleLeft(), -4 * t) << c.name;
    }
    EXPECT_EQ(settings::barsshown, 240);
}

TEST_F(DailyPrint, HeadingDateRangeAndScaleLabels)
{
    loadrising(240);
    settings::mainchartshare = 0.6f;
    store::currentcompanyname = "トヨタ";
    store::currentstockcode = 7203;
    store::currentlistingcode = 3;
    print();
    // The share stays a float here so that it carries the same rounding as the setting.
    const double u = (0.6f - 0.05) * pageheight;
    const auto section = textcall(page, "グロース");
    ASSERT_NE(section, nullptr) << "no leading blank in print";
    EXPECT_DOUBLE_EQ(section->x1, -4 * t);
    EXPECT_NEAR(section->y1, u + 842, 1e-6);
    const auto title = textcall(page, "【日足チャート】");
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->font.size, 13);
    const auto stock = textcall(page, "トヨタ（7203）");
    ASSERT_NE(stock, nullptr);
    // The name starts 6 * 21 * 13 = 1638 twips left of the page's centre, at 5955 - 1638 = 4317.
    EXPECT_NEAR(stock->x1, 794 * 15.0 / 2 - 6 * 21 * 13, 1e-6);
    const auto range = textcall(page, "24/01/08-24/12/06");
    ASSERT_NE(range, nullptr);
    EXPECT_DOUBLE_EQ(range->font.size, 9);
    EXPECT_NEAR(textcall(page, "3410")->y1, u, 1e-3);
    EXPECT_NEAR(textcall(page, "980")->y1, t / 2, 1e-6);
    EXPECT_EQ(page.shown(DrawKind::Clear).size(), 0u) << "the page is not cleared";
    EXPECT_EQ(chartstate.dailycaptions.windowcaption, "") << "the print publishes no captions";
}

TEST_F(DailyPrint, BlackUnlessPrintingInColourAndNeverWhite)
{
    loadrising(240);
    chartstate.pricebandshown = true;
    print();
    for (const DrawCall& call : page.shown()) {
        EXPECT_EQ(call.color, platform::rgb(0, 0, 0));
    }
    page.forget();
    chartstate.printincolour = true;
    // White would be invisible on paper, so falling candles have to come out in another colour.
    settings::chartdown_color = static_cast<std::int32_t>(platform::rgb(255, 255, 255));
    print();
    bool up = false;
    for (const DrawCall& call : page.shown()) {
        EXPECT_NE(call.color, platform::rgb(255, 255, 255));
        // An all-black page would pass the check for white as well, so one call in the rising
        // colour shows that colours are used.
        up = up || call.color == colour(settings::chartup_color);
    }
    EXPECT_TRUE(up);
    EXPECT_FALSE(page.shown(DrawKind::FilledBox).empty()) << "falling candles and the band panel";
}

TEST_F(DailyPrint, FlippedPrintMirrorsPricesAndSwapsTheEndLabels)
{
    loadrising(240);
    settings::mainchartshare = 1.0f;
    chartstate.dailychartflipped = true;
    print();
    const double u = 0.95 * pageheight;
    // The low now takes the upper end, 0.95 * 16845 = 16002.75, and the high the lower one.
    EXPECT_NEAR(textcall(page, "980")->y1, u, 1e-3);
    EXPECT_NEAR(textcall(page, "3410")->y1, t / 2, 1e-6);
    EXPECT_TRUE(page.shown(DrawKind::Line).size() > 0);
    // Trend lines hidden: no least-squares line in print, whichever way up.
    for (const DrawCall& call : page.shown(DrawKind::Line)) {
        EXPECT_NE(call.style, platform::LineStyle::DashDot);
    }
}

TEST_F(DailyPrint, FitOverHalfTheBarsWithRatioTwo)
{
    loadrising(240);
    settings::ShowTrendline = -1;
    settings::trendlineratio = 2;
    chartstate.printincolour = true;
    print();
    std::vector<DrawCall> fitted;
    for (const DrawCall& call : page.shown(DrawKind::Line)) {
        if (call.style == platform::LineStyle::DashDot) {
            fitted.push_back(call);
        }
    }
    ASSERT_EQ(fitted.size(), 1u);
    EXPECT_DOUBLE_EQ(fitted[0].x1, 0);
    // Only half the bars are fitted, yet the line spans the whole page.
    EXPECT_DOUBLE_EQ(fitted[0].x2, 794 * 15.0);
    // 120 newest closes, 2200 to 3390: x = 0 at 2190.
    EXPECT_EQ(chartstate.dailyregression.intercept, 2190 * platform::moneyScale);
}

TEST_F(DailyPrint, NothingWithTheUpperPaneHidden)
{
    loadrising(240);
    settings::mainchartshare = 0;
    print();
    EXPECT_TRUE(page.calls().empty());
}

}  // namespace
}  // namespace qarn::chart::testing
