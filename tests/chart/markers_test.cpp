/*
 * Checks how simulated trades and stock splits become marks on the chart. The fixture writes a
 * result file in code page 932, and the loader turns the line of one stock code into a signal
 * table, a count and a cursor in the shared chart state, which the lookup and the drawing then
 * read. The split checks return whether a bar carries a mark and leave its kind in that same
 * state, so the kind is read only after a true result. The last test fills both sources by hand
 * and looks at the lines drawn.
 */
#include "chart/markers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "chart_fixture.h"
#include "platform/encoding.h"

namespace qarn::chart::testing {
namespace {

class Markers : public ChartTest {
protected:
    void writeresults(const std::string& utf8)
    {
        std::filesystem::create_directories(folder / "simulation");
        qarn::testing::writeBytes(folder / "simulation" / "シミュレーション結果.txt",
                                  platform::cp932FromUtf8(utf8));
    }
    static platform::DateTime day(int month, int date) { return platform::dateSerial(2024, month, date); }
    // Copies the table into plain pairs so a whole load can be compared at once. Signals count
    // from 1, so entry 0 is left out.
    std::vector<std::pair<platform::DateTime, float>> signals() const
    {
        std::vector<std::pair<platform::DateTime, float>> result;
        for (int i = 1; i <= chartstate.simulationsignalcount; ++i) {
            result.emplace_back(chartstate.simulationsignals[i].date, chartstate.simulationsignals[i].kind);
        }
        return result;
    }
};

TEST_F(Markers, TradeDatesAlternateByDirectionAndALaterLineReplaces)
{
    writeresults("T:シミュレーション結果\r\nD:2024/04/01\r\n"
                 "1234,テスト,1,2024/01/05,2024/02/09,2024/03/01,2024/03/22\r\n"
                 "5678,他,3,2024/01/05,2024/02/09,2024/03/01\r\n");
    simulationsignalload(1234);
    using S = std::vector<std::pair<platform::DateTime, float>>;
    // Direction 1 starts with kind 1 and the kinds then alternate along the dates, giving 1, 2, 1,
    // 2. Direction 3 below starts with kind 2 and gives 2, 1, 2.
    EXPECT_EQ(signals(), (S{{day(1, 5), 1}, {day(2, 9), 2}, {day(3, 1), 1}, {day(3, 22), 2}}));
    EXPECT_EQ(chartstate.simulationsignalcursor, 1);

    settings::shownow_check = 1;
    simulationsignalload(5678);
    EXPECT_EQ(signals(), (S{{day(1, 5), 2}, {day(2, 9), 1}, {day(3, 1), 2}})) << "direction 3 as 2";
    // With this setting on, the cursor stands one past the last of the three signals; without it,
    // the load above left it on the first.
    EXPECT_EQ(chartstate.simulationsignalcursor, 4);

    // Three lines share one code. The second replaces both dates of the first, and the third ends
    // in an empty date field, so it is dropped whole although its first date is readable.
    writeresults("1234,a,1,2024/01/05,2024/02/09\r\n1234,b,2,2024/05/01\r\n1234,c,1,2024/06/01,\r\n");
    simulationsignalload(1234);
    EXPECT_EQ(signals(), (S{{day(5, 1), 2}})) << "the later line; an unreadable date skips its line";

    // A code that is not in the file must also clear the signals of the previous load.
    simulationsignalload(10000);
    EXPECT_EQ(chartstate.simulationsignalcount, 0);
    EXPECT_EQ(chartstate.simulationsignalcursor, 0);
}

TEST_F(Markers, MissingFileAndFindWithoutATrade)
{
    simulationsignalload(1234);
    EXPECT_EQ(chartstate.simulationsignalcount, 0);
    // Both trades fall on one day, a kind 1 followed by a kind 2, so the lookup has two matching
    // rows to choose from.
    writeresults("1234,a,1,2024/01/05,2024/01/05\r\n");
    simulationsignalload(1234);
    // Both results start with values other than zero, so the zeros expected after the failed
    // lookup must have been written by it.
    platform::DateTime found = 1;
    std::int16_t kind = 9;
    simulationsignalfind(day(1, 5), found, kind);
    EXPECT_EQ(kind, 2) << "the last matching row wins";
    simulationsignalfind(day(1, 6), found, kind);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(kind, 0);
}

TEST_F(Markers, SplitMarksOnTheDayWeekAndMonth)
{
    store::splitlistrow row;
    row.code = 1234;
    row.splits.push_back({1.0f, day(1, 10)});  // a consolidation, first on its date
    row.splits.push_back({2.0f, day(1, 10)});
    row.splits.push_back({2.0f, day(2, 14)});
    store::splitlist.push_back(row);
    store::dailybar bar;
    bar.date = day(1, 10);
    EXPECT_TRUE(splitmarkdaily(bar, 1));
    // Two splits share this date. The first has ratio 1.0 and gives kind 0; the second, with ratio
    // 2.0, would have given 1.
    EXPECT_EQ(chartstate.splitkinddaily, 0);
    bar.date = day(2, 14);
    EXPECT_TRUE(splitmarkdaily(bar, 1));
    EXPECT_EQ(chartstate.splitkinddaily, 1);
    bar.date = day(2, 15);
    EXPECT_FALSE(splitmarkdaily(bar, 1));
    EXPECT_FALSE(splitmarkdaily(bar, -999));
    EXPECT_FALSE(splitmarkdaily(bar, 2)) << "a row outside the list";

    tests::loaddaily(tests::dated(std::vector<store::dailybar>(40, tests::pricebar(110, 90, 100))));
    // The split of 14 February matches no bar date here. It has to be found inside the week that
    // starts on 12 February and the month that starts on 1 February.
    tests::loadweekly({{day(1, 8), 100, 110, 90, 100, 1000}, {day(2, 12), 100, 110, 90, 100, 1000}});
    tests::loadmonthly({{day(1, 4), 100, 110, 90, 100, 1000}, {day(2, 1), 100, 110, 90, 100, 1000}});
    EXPECT_TRUE(splitmarkweekly(store::weeklybars[2], 1));
    EXPECT_EQ(chartstate.splitkindweekly, 1);
    EXPECT_TRUE(splitmarkmonthly(store::monthlybars[2], 1));
    EXPECT_EQ(chartstate.splitkindmonthly, 1);
}

TEST_F(Markers, DailyChartDrawsSplitAndSimulationLinesAtTheSlotEdges)
{
    loadrising(30);
    // All 30 loaded bars are shown, so bar n sits in slot n, from (n - 1) * 480 to n * 480.
    settings::barsshown = 30;
    settings::bunkatsu_line_chart = 1;
    store::currentsplitindex = 1;
    store::splitlistrow row;
    row.splits.push_back({0.5f, store::dailybars[3].date});
    store::splitlist.push_back(row);
    chartstate.simulationmarksshown = true;
    chartstate.simulationsignals.push_back({store::dailybars[5].date, 2});
    chartstate.simulationsignalcount = 1;
    draw();
    std::vector<DrawCall> down;
    for (const DrawCall& call : shown(DrawKind::Line, colour(settings::chartdown_color))) {
        // Keeps only vertical lines over the full height of 7200, so other lines in the same
        // colour are not counted.
        if (call.x1 == call.x2 && call.y1 == 7200 && call.y2 == 0) {
            down.push_back(call);
        }
    }
    // Each mark draws both edges of its slot: bar 3 gives 960 and 1440, and the first edge of bar
    // 5 is 1920.
    ASSERT_EQ(down.size(), 4u);
    EXPECT_DOUBLE_EQ(down[0].x1, 2 * 480);  // the consolidation, solid
    EXPECT_DOUBLE_EQ(down[1].x1, 3 * 480);
    EXPECT_EQ(down[0].style, platform::LineStyle::Solid);
    EXPECT_DOUBLE_EQ(down[2].x1, 4 * 480);  // the sell, dotted
    EXPECT_EQ(down[2].style, platform::LineStyle::Dot);
}

}  // namespace
}  // namespace qarn::chart::testing
