/*
 * Checks how group files are parsed and how the chart walks through them, from the text lines to
 * the stocks opened. The first tests call the parsers and date helpers directly; the later ones
 * write a file, point a setting at it and step, then read the position and side list rows from
 * `chartstate`, the opened charts from `host` and the messages from `notes`. Positions count from
 * 1, side list rows from 0. An answer to a question has to be queued before the step that asks it.
 */
#include <gtest/gtest.h>

#include "chart/group_stepping.h"
#include "chart/stock_stepping.h"
#include "commands_fixture.h"
#include "store/daily_loader.h"

namespace qarn::chart::testing {
namespace {

using Answer = platform::Answer;

class GroupSteps : public CommandsTest {
protected:
    GroupSteps()
    {
        stockmasterset({{1301, 1, 10, "一番 株式"}, {1302, 2, 20, "二番"}, {1303, 3, 30, "三番", 4}, {1304, 1, 10, "四番", 5}});
    }
};

TEST_F(GroupSteps, SerialFileReadsEntriesTitleDatesAndSkipsUnknownCodes)
{
    std::vector<std::string> dates;
    // 150 further dates, more than the 100 an entry keeps. The days run from 1 to 28 and repeat,
    // and single digits have no leading zero.
    for (int i = 0; i < 150; ++i) {
        dates.push_back("2023/01/" + std::to_string(1 + i % 28));
    }
    std::string many = "1303,三番,,2023/05/02";
    for (const std::string& d : dates) {
        many += "," + d;
    }
    // Title and date lines are taken in either letter case and the last one wins, so "t:最後"
    // replaces "題,名". The title keeps nothing of the earlier line.
    const std::string path = groupfile("serial.txt", {"#comment", "T:題,名", "D:2023/01/01", "d:2023/02/01",
                                                      "1301,一番,100", "9999,なし", "130x,bad", "1302,二番,,notadate,2023/04/01",
                                                      many, "t:最後"});
    const serialfileread read = serialfileparse(path);
    EXPECT_EQ(read.title, "最後");
    EXPECT_EQ(read.date, "2023/02/01");
    // The entries are 1301, 1302 and 1303 in file order. 9999 is well formed but not in the stock
    // master, so it is reported; 130x is not a code and is dropped without a report.
    ASSERT_EQ(read.entries.size(), 3u);
    EXPECT_EQ(read.entries[0].date, 0);
    EXPECT_EQ(read.entries[1].date, 0);  // field 4 is no date: no further dates either
    EXPECT_TRUE(read.entries[1].moredates.empty());
    EXPECT_EQ(read.entries[2].date, day(2023, 5, 2));
    EXPECT_EQ(read.entries[2].moredates.size(), 100u);
    EXPECT_EQ(read.unknowncodes, std::vector<std::int32_t>{9999});
}

TEST_F(GroupSteps, ComparisonLinesNeedBothCodesAndBothDates)
{
    // The first line lacks the fourth field and the second has a five-digit code, so neither gives
    // a pair or a report. A single date is not enough: the third line stays a pair, with both
    // dates left out.
    const std::string path = groupfile("compare.txt", {"1301,a,1302", "1301,a,13022,b", "1301,a,1302,b,2023/01/05",
                                                       "1303,a,1304,b,2023/01/05,2023/01/06", "9999,a,1301,b",
                                                       "1301,a,8888,b"});
    const comparefileread read = comparefileparse(path);
    ASSERT_EQ(read.pairs.size(), 2u);
    EXPECT_EQ(read.pairs[0].firstdate, 0);
    EXPECT_EQ(read.pairs[1].firstdate, day(2023, 1, 5));
    EXPECT_EQ(read.pairs[1].seconddate, day(2023, 1, 6));
    // A code is reported from either side of the pair, in the order of the lines.
    EXPECT_EQ(read.unknowncodes, (std::vector<std::int32_t>{9999, 8888}));
}

TEST_F(GroupSteps, DatedSerialNameReadsTheNewestDaysFile)
{
    const platform::DateTime newest = day(2024, 1, 5);
    EXPECT_EQ(datedserialpath("/d/patrol/kyyyymmdd.txt", newest), "/d/patrol/k20240105.txt");
    EXPECT_EQ(datedserialpath("/d/patrol/Kyyyymmdd.txt", newest), "/d/patrol/k20240105.txt");
    // A capital first letter is accepted, but the date letters must be lower case; otherwise the
    // path comes back unchanged.
    EXPECT_EQ(datedserialpath("/d/patrol/KYYYYMMDD.TXT", newest), "/d/patrol/KYYYYMMDD.TXT");
}

TEST_F(GroupSteps, OpeningDateFollowsTheListSettings)
{
    // With no date at all the chart opens at 10 January 2024. An entry's own date goes before the
    // date of the list.
    EXPECT_EQ(listopendate(0, ""), day(2024, 1, 10));
    EXPECT_EQ(listopendate(0, "2023/12/01"), day(2023, 12, 1));
    EXPECT_EQ(listopendate(day(2023, 5, 2), "2023/12/01"), day(2023, 5, 2));
    settings::entrydayplus_check = 1;
    settings::barsshown = 100;
    // Three quarters of the bars shown are added as calendar days: 100 bars give 75 days, and 2
    // May plus 75 is 16 July.
    EXPECT_EQ(listopendate(day(2023, 5, 2), ""), day(2023, 7, 16));
    settings::barsshown = 90;  // 67.5 goes to the even 68
    EXPECT_EQ(listopendate(day(2023, 5, 2), ""), day(2023, 5, 2) + 68);
    settings::shownow_check = 1;
    // The show-now setting overrides the entry date, the list date and the added days.
    EXPECT_EQ(listopendate(day(2023, 5, 2), "2023/12/01"), day(2024, 1, 10));
}

TEST_F(GroupSteps, SerialWalkWrapsAtBothEndsWithItsMessages)
{
    settings::serial_file = groupfile("serial.txt", {"1301,a,,2023/05/02", "1302", "1303"});
    serialstockstep(1);
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0], (RecordingHost::Opened{1301, day(2023, 5, 2)}));
    EXPECT_EQ(chartstate.listentrydate, day(2023, 5, 2));
    const grouplistsrecord& gl = chartstate.grouplists;
    ASSERT_EQ(gl.sidelistrows.size(), 3u);
    EXPECT_EQ(gl.sidelistrows[1].date, "");  // an entry without a date shows none
    // The name comes from the stock master, up to the space in "一番 株式", and not from the "a" in
    // the file.
    EXPECT_EQ(gl.sidelistrows[0].name, "一番");
    EXPECT_EQ(gl.sidelistrows[0].codecolour, static_cast<platform::Color>(settings::mnutousyou1_color));
    EXPECT_EQ(gl.sidelistrows[2].textcolour, static_cast<platform::Color>(settings::mnutaisyaku_color));
    EXPECT_EQ(gl.selectionfirst, 0);

    // These three steps open 1302, then 1303, and then wrap round to 1301.
    serialstockstep(1);
    serialstockstep(1);
    serialstockstep(1);  // past the last: message, then entry 1
    EXPECT_EQ(host.opened.back().code, 1301);
    EXPECT_EQ(texts().back(), "銘柄コードを最後までサーチしました。");
    serialstockstep(-1);  // before the first: message, then the last
    EXPECT_EQ(host.opened.back().code, 1303);
    EXPECT_EQ(texts().back(), "銘柄コードを先頭までサーチしました。");
    // Position 3 is row 2, as rows count from 0.
    EXPECT_EQ(gl.selectionfirst, 2);
}

TEST_F(GroupSteps, RefreshReadsAndHighlightsWithoutOpening)
{
    settings::serial_file = groupfile("serial.txt", {"1301", "1302"});
    serialstockstep(refreshstep);
    EXPECT_TRUE(host.opened.empty());
    // The refresh already puts the position on entry 1, so the step that follows opens entry 2,
    // and a second refresh keeps the position there.
    EXPECT_EQ(chartstate.serialposition, 1);
    serialstockstep(1);
    serialstockstep(refreshstep);
    EXPECT_EQ(chartstate.serialposition, 2);
    EXPECT_EQ(host.opened.size(), 1u);
    EXPECT_TRUE(notes.shown().empty());
}

TEST_F(GroupSteps, FileWithoutKnownCodeStopsTheAutomaticDisplayAndReportsOnce)
{
    // None of the codes is known, yet the title and date are still taken over for the side list.
    settings::serial_file = groupfile("serial.txt", {"T:題", "D:2023/01/01", "9999", "8888"});
    autodisplaystart(false);
    ASSERT_TRUE(host.timeron);
    serialstockstep(1);
    EXPECT_FALSE(host.timeron);
    EXPECT_EQ(chartstate.serialposition, 0);
    EXPECT_EQ(chartstate.grouplists.serialtitle, "題");
    EXPECT_EQ(chartstate.grouplists.serialdate, "2023/01/01");
    EXPECT_EQ(texts(), (std::vector<std::string>{"銘柄コード：9999が見つかりません。", "銘柄コード：8888が見つかりません。",
                                                 "銘柄コードが見つかりません。"}));
    // The unknown codes are named once per file, so this step adds a single message to the three
    // before it.
    serialstockstep(1);  // the same file again: only the summary
    EXPECT_EQ(notes.shown().size(), 4u);
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(GroupSteps, UnsetOrMissingFileAsksAndRetriesAfterTheWindow)
{
    // Yes ends the display. No, further down, opens the window for choosing a file instead.
    notes.queueAnswer(Answer::Yes);
    serialstockstep(1);
    EXPECT_EQ(texts().back(), "連続表示ファイルが指定されていません。\n連続表示を終了しますか？");

    settings::serial_file = (folder / "missing.txt").string();
    const std::string good = groupfile("good.txt", {"1302"});
    // The window puts a readable file into the setting, and the same step then tries again and
    // opens 1302 without a second call.
    host.onserialwindow = [&] { settings::serial_file = good; };
    host.timeron = true;
    notes.queueAnswer(Answer::No);
    serialstockstep(1);
    // The timer stays off although the retry found a stock.
    EXPECT_FALSE(host.timeron);
    EXPECT_EQ(host.serialwindows, 1);
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0].code, 1302);
}

TEST_F(GroupSteps, ComparisonWithoutPairFallsBackToSerialMode)
{
    settings::comp_file = groupfile("compare.txt", {"9999,a,1301,b"});
    chartstate.comparemode = true;
    // A leftover position, to show that falling back to serial mode also resets it to 0.
    chartstate.serialposition = 3;
    comparestockstep(1);
    EXPECT_FALSE(chartstate.comparemode);
    EXPECT_EQ(chartstate.serialposition, 0);
    EXPECT_EQ(texts().back(), "銘柄コードが見つかりません。\n選択した比較ファイルに誤りがあります。");
}

TEST_F(GroupSteps, PairWithAMissingCodeChangesNothing)
{
    store::currentstockindex = 3;
    store::secondstockindex = 4;
    // Both codes must be found before either stock is switched. With 1301 first and 7777 second,
    // an early switch would change the current stock and leave it paired with the wrong second
    // one.
    EXPECT_FALSE(comparepairopen({1301, 7777, 0, 0}));
    EXPECT_FALSE(comparepairopen({7777, 1301, 0, 0}));
    EXPECT_EQ(store::currentstockindex, 3);
    EXPECT_EQ(store::secondstockindex, 4);
    EXPECT_TRUE(host.pairs.empty());
}

TEST_F(GroupSteps, SerialStepFromComparisonModeStartsTheSerialListAfresh)
{
    settings::serial_file = groupfile("serial.txt", {"1301", "1302"});
    serialstep(1);
    serialstep(1);
    EXPECT_EQ(chartstate.serialposition, 2);
    chartstate.comparemode = true;
    // A serial step taken in comparison mode leaves that mode and opens entry 1 again.
    serialstep(1);
    EXPECT_FALSE(chartstate.comparemode);
    EXPECT_EQ(chartstate.serialposition, 1);
    EXPECT_EQ(host.opened.back().code, 1301);
}

TEST_F(GroupSteps, SelectedStocksEmptyListWarnsAndStopsTheTimer)
{
    host.timeron = true;
    personalstep(1);
    EXPECT_EQ(texts().back(), "選択銘柄が指定されていません。");
    EXPECT_FALSE(host.timeron);
}

TEST_F(GroupSteps, AutomaticDisplayTicksTheListTheSideListShows)
{
    settings::adminimovetimer = 0;
    chartstate.grouplists.toolbarshiftdown = true;
    autodisplaystart(true);
    // A timer setting of 0 still gives an interval of 10.
    EXPECT_EQ(host.interval, 10);
    settings::serial_file = groupfile("serial.txt", {"1301", "1302", "1303"});
    autodisplaytick();  // a fresh read always starts at entry 1
    autodisplaytick();  // backward from 1 wraps to the last
    EXPECT_EQ(host.opened.back().code, 1303);
    autodisplaystop();
    EXPECT_FALSE(host.timeron);
    EXPECT_EQ(host.buttons.back(), std::make_pair(21, false));
}

}  // namespace
}  // namespace qarn::chart::testing

namespace qarn::chart::testing {
namespace {

// Reuses the stock master of the stepping tests. Each test first runs a refresh step, because that
// fills the side list without opening a chart, so what is opened afterwards comes from the clicks.
class SideList : public GroupSteps {};

TEST_F(SideList, ClickOpensTheRowAtItsDateAndAnEmptyRowOnlyClearsTheHighlight)
{
    settings::serial_file = groupfile("serial.txt", {"D:2023/12/01", "1301,a,,2023/05/02", "1302"});
    serialstockstep(refreshstep);
    sidelistclick(1);  // no date of its own: the list's date
    EXPECT_EQ(chartstate.serialposition, 2);
    EXPECT_EQ(host.opened.back(), (RecordingHost::Opened{1302, day(2023, 12, 1)}));
    settings::entrydayplus_check = 1;
    settings::barsshown = 60;
    sidelistclick(0);
    // This row has its own date, which goes before the list's. 60 bars add 45 days, so the chart
    // opens at 16 June 2023.
    EXPECT_EQ(host.opened.back(), (RecordingHost::Opened{1301, day(2023, 5, 2) + 45}));
    // The file gave two rows, so row 5 is empty: the highlight goes to -1 and nothing more is
    // opened.
    sidelistclick(5);
    EXPECT_EQ(chartstate.grouplists.selectionfirst, -1);
    EXPECT_EQ(host.opened.size(), 2u);
}

TEST_F(SideList, ClickOnEitherRowOfAPairHighlightsBoth)
{
    settings::comp_file = groupfile("compare.txt", {"1301,a,1302,b", "1303,a,1304,b"});
    chartstate.comparemode = true;
    comparestockstep(refreshstep);
    // A pair takes two rows, so row 3 is the second row of pair 2 and rows 2 and 3 are highlighted
    // together.
    sidelistclick(3);
    EXPECT_EQ(chartstate.compareposition, 2);
    EXPECT_EQ(chartstate.grouplists.selectionfirst, 2);
    EXPECT_EQ(chartstate.grouplists.selectionlast, 3);
    EXPECT_EQ(host.pairchecks, 1);
}

}  // namespace
}  // namespace qarn::chart::testing
