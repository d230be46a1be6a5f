// The spread chart (kind 920) and the price-ratio chart (kind 930), on screen and in print,
// through the recording canvas: the two stocks' values day by day, the days where either
// lacks data, the frame they share and the printed heading line.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "indicators/spreads.h"
#include "second_fixture.h"

namespace qarn::chart::testing {
namespace {

// Feeds two series of closes through loadpair, draws the spread chart (920) or the ratio chart
// (930) and finds each line on the canvas by its colour. A line is recorded as one call per pair
// of neighbouring days, so the number and starts of the calls tell which days were joined. The
// labels at H and u/2 give the top and bottom of the range, from which the expected heights are
// worked out. The fixture switches the average and bands off, and tests that need them call
// bands() before drawing. The print test compares the page with the screen drawn just before it.
class TwoStockChart : public SecondChart {
protected:
    void SetUp() override
    {
        SecondChart::SetUp();
        bands(0, 0, 0, 0);
    }
    static void bands(int average, int one, int two, int three)
    {
        settings::bollinger_check = static_cast<std::uint8_t>(average);
        settings::bollinger_check1 = static_cast<std::uint8_t>(one);
        settings::bollinger_check2 = static_cast<std::uint8_t>(two);
        settings::bollinger_check3 = static_cast<std::uint8_t>(three);
    }
    /// The left-edge labels at a height: the end labels at H and u/2.
    static std::vector<std::string> labelsat(const RecordingCanvas& canvas, double y)
    {
        std::vector<std::string> result;
        for (const DrawCall& call : canvas.shown(DrawKind::Text)) {
            // Labels left of the pane have a negative x. The height is compared exactly, so
            // callers pass the very expression the label is placed with.
            if (call.x1 < 0 && call.y1 == y) {
                result.push_back(call.text);
            }
        }
        return result;
    }
    static std::string trimmed(std::string text)
    {
        // A text of blanks only becomes empty: find_first_not_of then gives npos, and erase takes
        // everything.
        text.erase(0, text.find_first_not_of(' '));
        return text;
    }
    std::string toplabel(const RecordingCanvas& canvas, double height) const
    {
        const std::vector<std::string> found = labelsat(canvas, height);
        // Gives an empty string unless exactly one label is at that height, so a missing label and
        // two on top of each other both fail the comparison. With u / 2 it reads the bottom label.
        return found.size() == 1 ? trimmed(found[0]) : "";
    }
};

TEST_F(TwoStockChart, SpreadOnTheDaysBothStocksHaveData)
{
    std::vector<float> first, second;
    for (int i = 0; i < 10; ++i) {
        first.push_back(1000 + 10.0f * i);
        second.push_back(900 + 5.0f * i);
    }
    second[3] = tests::nodata;  // day 4
    first[6] = tests::nodata;   // day 7
    // loadpair takes the second stock first, the reverse of the subtraction: the spread is the
    // chart stock less the second, 1000 - 900 = 100 on day 1 and 1090 - 945 = 145 on day 10.
    loadpair(closes(second), closes(first));
    drawkind(920);

    EXPECT_EQ(settings::charttype, 920);
    EXPECT_EQ(label(7), "【さやチャート】");
    const std::vector<DrawCall> spread = lines(pane, colour(settings::dayidou1_color));
    const double w = W / 10;
    std::vector<double> starts;
    for (const DrawCall& call : spread) {
        starts.push_back(call.x1);
        // The spread 100 + 5 (k - 1) over the range 100 to 145.
        const double value = 100 + 5 * (call.x1 / w - 0.5);
        // Solving the start for its day gives the value: a segment from 4.5w belongs to day 5,
        // spread 120, at 20/45 of H.
        EXPECT_NEAR(call.y1, (value - 100) * H / 45, 1e-6);
    }
    // Days 4 and 7 are missing, which leaves the pairs 1-2, 2-3, 5-6, 8-9 and 9-10.
    EXPECT_EQ(starts, (std::vector<double>{0.5 * w, 1.5 * w, 4.5 * w, 7.5 * w, 8.5 * w}))
        << "no segment to or from a day either stock lacks";
    EXPECT_EQ(chartstate.latestvalues.spreadlast, 145 * moneyScale);
    EXPECT_EQ(toplabel(pane, H), "145");

    // With the newest day gone the last value becomes the no-data figure, not day 9's spread of
    // 140.
    second[9] = tests::nodata;
    loadpair(closes(second), closes(first));
    drawkind(920);
    // LL keeps the product in 64 bits; -100000000 times moneyScale does not fit in 32.
    EXPECT_EQ(chartstate.latestvalues.spreadlast, -100000000LL * moneyScale);
}

TEST_F(TwoStockChart, SpreadAverageAndBandsOverTheShownDays)
{
    settings::barsshown = 10;
    std::vector<float> first, second;
    for (int i = 0; i < 30; ++i) {
        // The wave gives the bands a width, since a constant spread has no deviation. With the
        // second stock flat at 900, the spread is simply the close less 900.
        first.push_back(static_cast<float>(std::round(1000 + 40 * std::sin(i / 2.0))));
        second.push_back(900);
    }
    loadpair(closes(second), closes(first));
    bands(1, 1, 1, 1);
    settings::bollinger_color = 128;  // apart from the spread's colour
    drawkind(920);
    using namespace settings;
    // Lines are counted by colour, so these five have to differ: two sharing a colour would each
    // be counted twice.
    const std::vector<std::int32_t> colours{dayidou1_color,        bollinger_color,       bollingerhensa1_color,
                                            bollingerhensa2_color, bollingerhensa3_color};
    std::size_t segments = 0;
    for (const std::int32_t setting : colours) {
        segments += lines(pane, colour(setting)).size();
    }
    EXPECT_EQ(segments, 9u * 8) << "the spread, the average and six bands between each two days";
    // The range takes the bands: the top is the highest spread or +3 band shown.
    float top = 0;
    // Offsets count back from the newest day, so -9 is day 21 and 0 is day 30, the ten days shown.
    for (int offset = -9; offset <= 0; ++offset) {
        bool ok = false;
        top = std::max(top, indicators::spreadstandarddeviation(10, 3, offset, ok));
        top = std::max(top, store::dailybars[30 + offset].close - 900);
        ASSERT_TRUE(ok);
    }
    EXPECT_EQ(toplabel(pane, H), std::to_string(static_cast<int>(platform::roundHalfEven(top))));

    // Paged back to the first ten days: only the last has a full window, so no day has
    // its values and nothing joins; the grid stays.
    store::displayendindex = 10;
    // With the average and bands on, the spread line goes as well, although both stocks have data
    // on all ten days.
    drawkind(920);
    for (const std::int32_t setting : colours) {
        EXPECT_TRUE(lines(pane, colour(setting)).empty());
    }
    // A grid means that day 10 alone still gives a range; with no usable day at all the frame
    // would have none.
    EXPECT_FALSE(gridys(pane).empty());
}

TEST_F(TwoStockChart, AFlatSpreadIsWidenedByATenthOfItsSize)
{
    struct Case {
        const char* name;
        float spread;
        const char* top;
        const char* bottom;
    };
    // A tenth of the size is added above and below: 50 gives 5, so 45 to 55. For -50 the tenth is
    // taken without its sign, otherwise top and bottom would change places. 0 has no tenth to
    // widen by and gets a fixed range.
    const Case cases[] = {
        {"above 0", 50, "55", "45"},
        {"0 takes 0 to 100", 0, "100", "0"},
        {"below 0 keeps its sense", -50, "-45", "-55"},
    };
    for (const Case& c : cases) {
        // The second stock is set to 1000 less the spread, so 1000 - 950 = 50 and 1000 - 1050 =
        // -50.
        loadpair(closes(std::vector<float>(10, 1000 - c.spread)), closes(std::vector<float>(10, 1000)));
        drawkind(920);
        EXPECT_EQ(toplabel(pane, H), c.top) << c.name;
        EXPECT_EQ(toplabel(pane, u / 2), c.bottom) << c.name;
        const std::vector<DrawCall> spread = lines(pane, colour(settings::dayidou1_color));
        ASSERT_EQ(spread.size(), 9u) << c.name;
        // A widened range has the spread at its middle; for 0 the line lies on the bottom edge,
        // because the range starts there.
        EXPECT_NEAR(spread[0].y1, c.spread == 0 ? 0 : H / 2, 1e-6) << c.name;
    }
}

TEST_F(TwoStockChart, NoDayWithBothStocksDrawsTheEmptyFrame)
{
    // Each stock has data on six of the twelve days, but never on the same day as the other.
    std::vector<float> first(12, 1000), second(12, 900);
    for (int i = 0; i < 12; ++i) {
        (i % 2 == 0 ? first : second)[static_cast<std::size_t>(i)] = tests::nodata;
    }
    loadpair(closes(second), closes(first));
    for (const int code : {920, 930}) {
        drawkind(code);
        EXPECT_TRUE(gridys(pane).empty()) << code;
        EXPECT_TRUE(scalelabels(pane).empty()) << code << ": no -100000000 over 100000000";
        EXPECT_EQ(lines(pane, colour(settings::chartline_color)).size(), 2u) << code << ": the axes";
    }
    // The figure left by the spread chart is still there after 930, which is drawn last.
    EXPECT_EQ(chartstate.latestvalues.spreadlast, -100000000LL * moneyScale);
}

TEST_F(TwoStockChart, RatiosStartAt100OnTheFirstDayBothHaveData)
{
    std::vector<float> first, second;
    for (int i = 0; i < 11; ++i) {
        first.push_back(500 + 10.0f * i);
        second.push_back(1000 - 10.0f * i);
    }
    second[0] = second[1] = second[2] = tests::nodata;  // listed on day 4
    loadpair(closes(second), closes(first));
    settings::barsshown = 11;
    drawkind(930);

    EXPECT_EQ(label(7), "【株価比率チャート】");
    const std::vector<DrawCall> chartline = lines(pane, colour(settings::dayidou1_color));
    const std::vector<DrawCall> secondline = lines(pane, colour(settings::dayidou2_color));
    // Days 4 to 11 are eight days and make seven segments. The chart stock has data from day 1,
    // but its line waits for the second stock.
    ASSERT_EQ(chartline.size(), 7u) << "nothing left of the base day";
    ASSERT_EQ(secondline.size(), 7u);
    const double w = W / 11;
    EXPECT_NEAR(chartline[0].x1, 3.5 * w, 1e-6);
    // Both lines start at 100.0 on the base day; the chart stock's 600 is 600/530.
    EXPECT_EQ(chartline[0].y1, secondline[0].y1);
    // The base closes on day 4 are 530 and 970. 600 / 530 = 1.1321 becomes 113.2 and 900 / 970 =
    // 0.9278 becomes 92.8, both kept to one decimal.
    EXPECT_EQ(chartstate.latestvalues.priceratiolast[0], moneyof(113.2f)) << "600 of 530";
    EXPECT_EQ(chartstate.latestvalues.priceratiolast[1], moneyof(92.8f)) << "900 of 970";
    EXPECT_EQ(label(11), "　第二銘柄");
    EXPECT_EQ(chartstate.lowercaptions.label(11).color, colour(settings::dayidou2_color));
}

TEST_F(TwoStockChart, RatioRangeAndItsGrid)
{
    struct Case {
        const char* name;
        int days;
        int firstboth;  // the first day both have data
        std::vector<double> levels;
        const char* top;
        const char* bottom;
    };
    // The levels leave out the two ends of the range, which are checked through their own labels.
    const Case cases[] = {
        // 500 to 600 and 1000 to 900: 100.0 to 120.0 and to 90.0, the step 10.
        {"rising against falling", 11, 1, {100, 110}, "120", "90"},
        // 100.0 twice: 110 over 90, the step 5.
        {"one day with both", 11, 11, {95, 100, 105}, "110", "90"},
    };
    for (const Case& c : cases) {
        std::vector<float> first, second;
        for (int i = 0; i < c.days; ++i) {
            first.push_back(500 + 10.0f * i);
            // firstboth counts from 1: with 1 the second stock has data throughout, with 11 on the
            // last day only.
            second.push_back(i + 1 < c.firstboth ? tests::nodata : 1000 - 10.0f * i);
        }
        loadpair(closes(second), closes(first));
        settings::barsshown = static_cast<std::int16_t>(c.days);
        drawkind(930);
        const double top = std::stod(c.top), bottom = std::stod(c.bottom);
        std::vector<double> expected;
        for (double level : c.levels) {
            // The vectors are compared without tolerance, so the order of the operations matters
            // here. On 90 to 120 the level 100 is at 10/30 of H and 110 at 20/30.
            expected.push_back((level - bottom) * H / (top - bottom));
        }
        EXPECT_EQ(gridys(pane), expected) << c.name;
        EXPECT_EQ(toplabel(pane, H), c.top) << c.name;
        EXPECT_EQ(toplabel(pane, u / 2), c.bottom) << c.name;
    }
}

TEST_F(TwoStockChart, PrintsMatchTheirScreenTwinsWithTheHeadingLine)
{
    struct Case {
        int code;
        const char* title;
        std::int32_t secondcolour;
    };
    // On the spread chart both names share the colour of the single line; on the ratio chart the
    // second name takes the colour of its own line.
    const Case cases[] = {
        {920, "【さやチャート】", settings::dayidou1_color},
        {930, "【株価比率チャート】", settings::dayidou2_color},
    };
    // Ten shown days of thirty, the chart stock without data on the first two shown.
    std::vector<float> first, second;
    // Indices 20 and 21 are days 21 and 22, the first two of the shown days 21 to 30.
    for (int i = 0; i < 30; ++i) {
        first.push_back(i == 20 || i == 21 ? tests::nodata : 1000 + 10.0f * (i % 7));
        second.push_back(900 + 5.0f * (i % 5));
    }
    loadpair(closes(second), closes(first));
    settings::barsshown = 10;
    store::secondlistingcode = 2;
    bands(1, 1, 0, 0);
    settings::bollinger_color = 128;
    const platform::Color black = platform::rgb(0, 0, 0);
    const double G = 842, PH = 7580, PW = 11910;
    const std::string range = shortdatelabel(store::dailybars[21].date) + "-" + shortdatelabel(store::dailybars[30].date);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Redraws the screen for each kind, since the grid count further down is compared with
        // whatever the pane last recorded.
        drawkind(c.code);
        if (c.code == 930) {
            EXPECT_EQ(label(10).substr(0, 8), shortdatelabel(store::dailybars[23].date))
                << "the screen's range begins at the chart stock's first day with data";
        }
        for (const bool incolour : {true, false}) {
            chartstate.printincolour = incolour;
            page.forget();
            printkind(c.code);
            // The colour expected in the current pass: the setting's own, or black when printing
            // without colour.
            const auto ink = [&](std::int32_t setting) { return incolour ? colour(setting) : black; };
            const auto section = textcall(page, "スタンダード");
            ASSERT_NE(section, nullptr);
            EXPECT_EQ(section->x1, -4 * U);
            EXPECT_EQ(section->y1, PH + G);
            EXPECT_EQ(section->color, ink(settings::mnutousyou2_color));
            const auto title = textcall(page, c.title);
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->x1, U);
            EXPECT_EQ(title->font.size, 13);
            const auto name = textcall(page, "銘柄");
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->x1, PW / 2 - 168 * 13);
            EXPECT_EQ(name->color, ink(settings::dayidou1_color));
            const auto secondname = textcall(page, "　　第二銘柄");
            // The print leads the second name with two full-width blanks and starts it at the
            // middle of the page, while the chart stock's name starts 2184 to the left of that.
            ASSERT_NE(secondname, nullptr);
            EXPECT_EQ(secondname->x1, PW / 2);
            EXPECT_EQ(secondname->color, ink(c.secondcolour));
            const auto dates = textcall(page, range);
            ASSERT_NE(dates, nullptr) << "the print's range begins at the second stock's first day";
            EXPECT_EQ(dates->x1, PW - 13 * U);
            EXPECT_EQ(dates->font.size, 9);
            // Only the number of grid lines can match, because page and pane differ in height.
            EXPECT_EQ(gridys(page).size(), gridys(pane).size());
            if (!incolour) {
                for (const DrawCall& call : page.shown()) {
                    EXPECT_EQ(call.color, black) << call.text;
                }
            }
        }
    }
    // In colour, a band coloured white prints black while the others keep their colours.
    settings::bollingerhensa1_color = 16777215;
    chartstate.printincolour = true;
    page.forget();
    printkind(920);
    // Days 23 to 29 have every value (day 30's window begins on a day without data).
    EXPECT_EQ(lines(page, black).size(), 2u * 6) << "the +1 and -1 bands";
    EXPECT_EQ(lines(page, colour(settings::bollinger_color)).size(), 6u);
    // The spread itself exists from day 23 to day 30, which would make seven segments. Six are
    // drawn, because a day is joined only if its average and bands have values too.
    EXPECT_EQ(lines(page, colour(settings::dayidou1_color)).size(), 6u);
    // Printing leaves the number of shown days as the test set it.
    EXPECT_EQ(settings::barsshown, 10);
}

}  // namespace
}  // namespace qarn::chart::testing
