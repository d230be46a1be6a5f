// The volume chart of the lower pane: its scale fitted to the volumes and averages with
// the small-range steps, money levels and the zero base; the bars and average lines, the
// legends and latest values; and the print against the screen.

#include "chart/chart_frame.h"
#include "indicators/averages.h"
#include "lower_fixture.h"

namespace qarn::chart::testing {
namespace {

using platform::Color;

/// 30 days whose volumes repeat the given ones (-1 a day without data).
void loadvolumes(const std::vector<float>& volumes)
{
    // The given volumes are repeated in turn over the 30 days, so {100, 200} alternates. All
    // prices are the same, which leaves the volumes as the only thing that differs between cases.
    std::vector<store::dailybar> bars;
    for (int i = 0; i < 30; ++i) {
        const float volume = volumes[static_cast<std::size_t>(i) % volumes.size()];
        bars.push_back(volume == tests::nodata ? tests::emptybar() : tests::pricebar(110, 90, 100, volume, 100));
    }
    tests::loaddaily(tests::dated(bars));
}

using VolumeChart = LowerPaneTest;

TEST_F(VolumeChart, ScaleLevelsAndEndLabels)
{
    // The labels hold the levels from the bottom up, then the top and the bottom end. A level
    // close to the top keeps its line but loses its label: up to 1,234,567 there are six lines,
    // but 1,200,000 is not among the labels. A level exactly at the top gets no line, as with 200
    // in the first case.
    struct Case {
        const char* name;
        std::vector<float> volumes;
        bool zerobase;
        std::vector<std::string> labels;  // the levels bottom up, then the top and bottom ends
        std::size_t levels;               // level lines, labelled or too near the top for a label
    };
    const Case cases[] = {
        {"range 100: step 20, no level at the top", {100, 200}, false, {"120", "140", "160", "180", "200", "100"}, 4},
        {"range 1,234,567: step 200,000",
         {0, 1234567},
         false,
         {"200000", "400000", "600000", "800000", "1000000", "1234567", "0"},
         6},
        {"range under 5 with a top of 1 or more: step 10", {1.1f, 3}, false, {"3", "1.1"}, 0},
        {"top under 1: step 0.1", {0.2f, 0.5f}, false, {"0.3", "0.4", "0.5", "0.2"}, 2},
        {"top under 0.1: step 0.01", {0.02f, 0.05f}, false, {"0.03", "0.04", "0.05", "0.02"}, 2},
        {"top under 0.01: step 0.001, summed exactly", {0.0025f, 0.0075f}, false,
         {"0.003", "0.004", "0.005", "0.006", "0.007", "0.0075", "0.0025"},
         5},
        {"ends of 10 and more rounded to even, smaller ends as they are", {2.5f, 12.5f}, false,
         {"4", "6", "8", "10", "12", "2.5"},
         5},
        {"one volume: widened by a tenth each way", {1000}, false, {"950", "1000", "1050", "1100", "900"}, 3},
        {"one volume on the zero base", {1000}, true, {"200", "400", "600", "800", "1000", "1100", "0"}, 5},
        {"all volumes 0: 0 to 100", {0}, false, {"20", "40", "60", "80", "100", "0"}, 4},
        {"no data: no levels, the starting ends", {tests::nodata}, false, {"0", "100000000"}, 0},
        {"no data on the zero base: 0 to 100", {tests::nodata}, true, {"20", "40", "60", "80", "100", "0"}, 4},
    };
    // Both averages are switched off so that the volumes alone set the range.
    settings::dekidakaidou1_check = 0;
    settings::dekidakaidou2_check = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadvolumes(c.volumes);
        settings::dekidaka_zero_base_check = c.zerobase ? 1 : 0;
        // The canvas keeps earlier calls, so without this the labels of the case before would be
        // read again.
        pane.forget();
        drawkind(40);
        EXPECT_EQ(scalelabels(pane), c.labels);
        EXPECT_EQ(gridys(pane).size(), c.levels);
    }
}

TEST_F(VolumeChart, AveragesWidenTheScaleOnlyWhileSwitchedOn)
{
    // Volumes of 1000 and one day of 4000: the 25-day average stays between them, and
    // only the volumes set the range with the averages off.
    std::vector<float> volumes(29, 1000);
    // The thirtieth value fills the last day, so nothing is repeated and the 4000 occurs once. The
    // latest 25-day average is then (24 * 1000 + 4000) / 25 = 1120.
    volumes.push_back(4000);
    loadvolumes(volumes);
    settings::dekidakaidou2_check = 0;
    drawkind(40);
    // The last label is the bottom end of the scale.
    EXPECT_EQ(scalelabels(pane).back(), "1000");
    // An average over two days reaches (1000 + 4000) / 2 = 2500 at most, still inside 1000 to
    // 4000.
    settings::dekidakaidou1_number = 2;
    pane.forget();
    drawkind(40);
    EXPECT_EQ(scalelabels(pane).back(), "1000") << "the averages lie inside the volumes' range";
    settings::dekidaka_zero_base_check = 1;
    pane.forget();
    drawkind(40);
    EXPECT_EQ(scalelabels(pane).back(), "0");
}

TEST_F(VolumeChart, BarsAndAverageLinesOverTheShownDays)
{
    loadwave();
    store::dailybars[150] = tests::emptybar();  // a day without data among the shown ones
    // The empty bar replaced the whole record, so the day gets a date again to keep the dates
    // rising.
    store::dailybars[150].date = store::dailybars[149].date + 1;
    settings::dekidakaidou1_number = 10;
    settings::dekidakaidou2_number = 30;
    drawkind(40);
    const int n = 160;  // 240 lowered by tens to the 160 days held
    const double X = W / n;
    const auto boxes = pane.shown(DrawKind::FilledBox);
    ASSERT_EQ(boxes.size(), static_cast<std::size_t>(n - 1)) << "no bar on the day without data";
    // Rebuilds the range of the scale on its own, from the volumes and both averages, starting
    // from ends that the first real value replaces.
    float top = 0;
    float bottom = 1e8f;
    for (int j = 1; j <= n; ++j) {
        const store::dailybar& bar = store::dailybars[j];
        if (!bar.empty()) {
            top = std::max(top, bar.volume);
            bottom = std::min(bottom, bar.volume);
        }
        for (int period : {10, 30}) {
            // Days are counted back from the newest: j - n is 0 for the last day and -159 for the
            // first. The -999 passed in comes back where there is no average, and must not enter
            // the range.
            const float value = indicators::volumeaveragedaily(period, j - n, -999);
            if (value != -999) {
                top = std::max(top, value);
                bottom = std::min(bottom, value);
            }
        }
    }
    const auto y = [&](double v) { return (v - bottom) * H / (top - bottom); };
    const DrawCall& first = boxes.front();
    // A bar fills the middle half of its slot, from one quarter to three quarters, and stands on
    // the pane's bottom at 0.
    EXPECT_NEAR(first.x1, X / 4, 1e-9);
    EXPECT_NEAR(first.x2, 3 * X / 4, 1e-9);
    EXPECT_NEAR(first.y1, y(store::dailybars[1].volume), 1e-6);
    EXPECT_EQ(first.y2, 0);
    EXPECT_EQ(first.color, colour(settings::dekidakachart_color));
    // Boxes count from 0 and day 150 has none, so index 149 is day 151, whose slot starts at 150 *
    // X.
    EXPECT_NEAR(boxes[149].x1, 150 * X + X / 4, 1e-9) << "day 150 is skipped";

    // A segment joins two neighbouring days that both have an average. Days 10 to 160 would give
    // 150 segments; day 159, whose window starts on the empty day 150, takes away the two that
    // touch it, leaving 148. No 30-day window starts there, so the second line keeps all its 130.
    const auto averages = lines(pane, colour(settings::dekidakaidou1_color));
    // From the tenth day; the window that starts on the empty day has no average.
    ASSERT_EQ(averages.size(), static_cast<std::size_t>(n - 10 - 2));
    EXPECT_NEAR(averages.front().x1, 9.5 * X, 1e-9);
    EXPECT_NEAR(averages.front().y1, y(indicators::volumeaveragedaily(10, 10 - n, -999)), 1e-6);
    EXPECT_EQ(lines(pane, colour(settings::dekidakaidou2_color)).size(), static_cast<std::size_t>(n - 30));

    // Each bar comes after the segments leaving its slot, so that it covers them.
    const auto& calls = pane.calls();
    std::size_t lastsegment = 0;
    std::size_t lastbox = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].kind == DrawKind::Line && calls[i].color == colour(settings::dekidakaidou2_color)) {
            lastsegment = i;
        }
        if (calls[i].kind == DrawKind::FilledBox) {
            lastbox = i;
        }
    }
    // Drawing order decides what lies on top, so the last bar must come after the last segment of
    // the second average.
    EXPECT_GT(lastbox, lastsegment);
    EXPECT_EQ(chartstate.latestvalues.volumeaverage1latest, moneyof(indicators::volumeaveragedaily(10, 0, -999)));
    EXPECT_EQ(chartstate.latestvalues.volumeaverage2latest, moneyof(indicators::volumeaveragedaily(30, 0, -999)));
}

TEST_F(VolumeChart, LegendsAndLatestValues)
{
    struct Case {
        const char* name;
        std::vector<float> volumes;
        std::uint8_t current;
        std::uint8_t secondcheck;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"two decimals, half away from zero", {987.125f}, 1, 1, "V25:987.13", "V75:-999"},
        {"a whole average", {500}, 1, 1, "V25:500", "V75:-999"},
        {"legends off", {500}, 0, 1, "", ""},
        {"second line off", {500}, 1, 0, "V25:500", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadvolumes(c.volumes);
        settings::current_check = c.current;
        settings::dekidakaidou2_check = c.secondcheck;
        // A marker value that shows whether the draw writes the field. With the second line on it
        // becomes novaluemoney, since 30 days cannot fill a 75-day average; this happens with the
        // legends off as well. With the line off the marker stays.
        chartstate.latestvalues.volumeaverage2latest = 12345;
        drawkind(40);
        EXPECT_EQ(label(7), "【出来高チャート】");
        EXPECT_EQ(label(8), c.first);
        EXPECT_EQ(label(11), c.second);
        EXPECT_EQ(chartstate.lowercaptions.label(11).color, colour(settings::dekidakaidou2_color));
        EXPECT_EQ(chartstate.latestvalues.volumeaverage2latest, c.secondcheck == 1 ? novaluemoney : 12345)
            << "a line switched off keeps its latest value";
    }
}

TEST_F(VolumeChart, PrintIsTheScreenOnTheBandInPrintColours)
{
    loadwave();
    settings::current_check = 1;
    drawkind(40);
    const auto screen = pane.shown(DrawKind::FilledBox);
    const platform::Money latest = chartstate.latestvalues.volumeaverage1latest;
    // Cleared after the screen draw, so that a value found after printing could only have come
    // from the print.
    chartstate.latestvalues = {};
    struct Case {
        bool colourprint;
        std::int32_t barcolour;
        Color expected;
    };
    // The screen's bar colour is copied into the table before the loop changes the setting, so the
    // third case gets the original colour back after the white one.
    const Case cases[] = {
        {true, settings::dekidakachart_color, colour(settings::dekidakachart_color)},
        {true, 16777215, 0},  // a white bar prints black
        {false, settings::dekidakachart_color, 0},
    };
    for (const Case& c : cases) {
        chartstate.printincolour = c.colourprint;
        settings::dekidakachart_color = c.barcolour;
        page.forget();
        printkind(40);
        const auto printed = page.shown(DrawKind::FilledBox);
        ASSERT_EQ(printed.size(), screen.size());
        const double PH = 7580;
        // The print uses the same proportions on a band 7580 high, so a bar's top is the screen's
        // multiplied by PH / H.
        EXPECT_NEAR(printed.back().y1, screen.back().y1 * PH / H, 1e-6);
        EXPECT_EQ(printed.back().color, c.expected);
    }
    EXPECT_EQ(chartstate.latestvalues.volumeaverage1latest, novaluemoney) << "the print keeps no values";
    // Shows that the screen draw did produce a value; otherwise the check before it would hold
    // without proving anything.
    EXPECT_NE(latest, novaluemoney);
}

}  // namespace
}  // namespace qarn::chart::testing
