/*
 * Loads a day, has its grids written and reads the result back from screeningview.pages. Data goes
 * from the fixture's files through dayfileload into screeningwindow, and from there showselect
 * writes the title grids and showentry the registered grid, number 10. VScroll1_Change writes one
 * title grid again from a new position, and the mouse handlers act on what the grids show. A load
 * must therefore come before a show, and a show before a press.
 */
#include <gtest/gtest.h>

#include "realtime/orders/order_window_opener.h"
#include "realtime/screening/engine/screening_day_files.h"
#include "realtime/screening/engine/screening_grids.h"
#include "screening_window_fixture.h"

namespace qarn::realtime {
namespace {


class ScreeningGridsTest : public testday::ScreeningWindowDay {
protected:
    void SetUp() override
    {
        ScreeningWindowDay::SetUp();
        // Three different values, so that a colour check can tell a rise, a fall and a neutral
        // value apart.
        settings::chartup_color = 255;
        settings::chartdown_color = 65535 * 256;
        settings::chartchar_color = 16777215;
        screeningwindow.displayitemtexts = {"現在値", "前日比", "出来高", "前日比率", "", "", ""};
        screeningview.gridwritten = [this](int grid) { written.push_back(grid); };
    }
    void TearDown() override
    {
        // The order window test puts a lambda here that refers to its own locals; left in place,
        // it would outlive them.
        orderwindowshow = nullptr;
        ScreeningWindowDay::TearDown();
    }
    const screeninggridpage& page(int grid) const { return screeningview.pages[static_cast<std::size_t>(grid)]; }
    // Grid numbers in the order in which the grids were written. A test clears it before the step
    // whose writes it wants to see.
    std::vector<int> written;
};

TEST_F(ScreeningGridsTest, ALineShowsRoundedValuesInTheColoursOfTheirUnroundedValue)
{
    // Item i belongs to value i + 1 and column i + 3: the first item takes 12.345 and fills column
    // 3, the last takes 1 and fills column 9. Value 0 appears in no column checked here.
    const std::array<std::string, 7> items = {"現在値", "前日比", "前日比", "前日比", "出来高", "分析項目", "前日比"};
    const gridline line = gridlinefill("09:05:00", -1332, "日本 水産", 4, {0, 12.345f, -0.004f, 0, 2.5f, 7, 8, 1}, items);
    EXPECT_EQ(line.texts[1], "-1332");
    // An ordinary blank ends the name. The full-width blank further down does not: it stays and
    // counts as one of the 8 characters.
    EXPECT_EQ(line.texts[2], "日本");
    EXPECT_EQ(line.texts[3], "12.35 ");
    // -0.004 rounds to 0 and is shown without a sign, so the colour is the one trace of the fall.
    EXPECT_EQ(line.texts[4], "0 ");
    EXPECT_EQ(line.colours[4], settings::chartdown_color);  // taken before the rounding
    EXPECT_EQ(line.colours[5], settings::chartchar_color);  // a comparison at 0
    EXPECT_EQ(line.colours[6], settings::chartup_color);
    EXPECT_EQ(line.colours[7], settings::dekidakachart_color);
    EXPECT_EQ(line.texts[9], "1  ");
    EXPECT_EQ(line.colours[2], settings::mnutaisyaku_color);  // listing type 4
    EXPECT_EQ(gridlinefill("", 1, "ABCDEFGHIJKLMNOP", 0, {}, items).texts[2], "ABCDEFGH");
    EXPECT_EQ(gridlinefill("", 1, "日本　水産ABCDEFG", 0, {}, items).texts[2], "日本　水産ABC");

    // An hour past the end of the day is shown as 08:59:59, just ahead of 09:00:00; ordinary times
    // pass unchanged.
    for (const auto& [time, shown] : std::vector<std::pair<std::string, std::string>>{
             {"08:59:00", "08:59:00"}, {"10:00:00", "10:00:00"}, {"33:00:00", "08:59:59"}}) {
        EXPECT_EQ(registeredtimetext(time), shown) << time;
    }
}

TEST_F(ScreeningGridsTest, TheTitleGridsPageTheirHitsTwentyAtATime)
{
    std::vector<std::tuple<std::int32_t, int, platform::DateTime>> hits;
    // The hits of titles 3 and 0 alternate in the file, so a grid has to pick out its own: the
    // sixth hit of title 3 is the eleventh record.
    for (int n = 1; n <= 25; ++n) {
        hits.emplace_back(1301, 3, testday::on(9, 0, n));
        hits.emplace_back(1332, 0, testday::on(9, 1, n));
    }
    results(3, hits);
    dayfileload("qarnt0003.dat");
    showselect();
    EXPECT_EQ(page(3).headings[0], "時刻");
    EXPECT_EQ(page(3).headings[3], "現在値");
    EXPECT_EQ(page(3).lines[0].texts[0], "09:00:01");
    EXPECT_EQ(page(3).lines[19].texts[0], "09:00:20");
    EXPECT_EQ(page(5).lines[0].texts[1], "");  // a title without hits: its rows empty
    written.clear();
    // The position is the number of hits skipped. At 5 the page starts with hit 6, at 09:00:06,
    // and its twentieth line is the last hit, 09:00:25.
    VScroll1_Change(3, 5);
    EXPECT_EQ(written, std::vector<int>{3});  // the other grids are left alone
    EXPECT_EQ(page(3).lines[0].texts[0], "09:00:06");
    EXPECT_EQ(page(3).lines[19].texts[0], "09:00:25");
    EXPECT_EQ(page(0).lines[0].texts[0], "09:01:01");
    // Position 25 skips all the hits and leaves an empty page. It is also the highest position: 90
    // is brought back to it.
    VScroll1_Change(3, 25);
    EXPECT_EQ(page(3).lines[0].texts[1], "");
    VScroll1_Change(3, 90);
    EXPECT_EQ(screeningview.scrollpositions[3], 25);
}

TEST_F(ScreeningGridsTest, MoreHitsThanASixteenBitScrollBarHoldsStillPageToTheEnd)
{
    results(3, {});
    // Comes before the rows are added, because a load replaces the table.
    dayfileload("qarnt0003.dat");
    constexpr int hits = 33000;  // past 32767
    for (int n = 1; n <= hits; ++n) {
        screeningresultrow hit;
        hit.code = -(1000 + n);  // withdrawn: no values to read
        hit.titleindex = 1;
        screeningwindow.screeningresulttable.push_back(hit);
    }
    // The load sets this from the file's hits; rows added by hand need it set by hand, or the
    // position would be held at the old maximum.
    screeningwindow.scrollmaxima[1] = hits;
    // Position 32980 is itself past 32767. The first line is hit 32981 with code -33981, the last
    // is hit 33000 with code -34000.
    VScroll1_Change(1, hits - 20);
    EXPECT_EQ(page(1).lines[0].texts[1], "-" + std::to_string(1000 + hits - 19));
    EXPECT_EQ(page(1).lines[19].texts[1], "-" + std::to_string(1000 + hits));
}

TEST_F(ScreeningGridsTest, TheRegisteredGridShowsTheRankedOrderWhenAsked)
{
    summary(3, {{1, {{1301, "極洋", 100}, {1332, "日本水産", 100}, {1333, "マルハ", 100}}}});
    results(3, {});
    // Slots 3, 4 and 5 are the stock indexes of 1301, 1332 and 1333. With a previous close of 100
    // for all three, price and gain give the same ranking.
    for (const auto& [slot, hour, price] : std::vector<std::tuple<int, int, float>>{{3, 9, 99}, {4, 10, 105}, {5, 11, 101}}) {
        files.trade(3, slot, testing::slotat(hour, 0), price, 100);
    }
    files.write();
    settings::realtimesettings.RssAnalysisMeigaraFile =
        registeredfile("1301,極洋,,2026/12/16\r\n1332,日本水産,,2026/12/16\r\n1333,マルハ,,2026/12/16\r\n");
    dayfileload("qarnt0003.dat");
    showentry();
    EXPECT_EQ(page(10).lines[0].texts[1], "1301");
    EXPECT_EQ(page(10).lines[0].texts[3], "99 ");

    // One answer is queued for three presses; it is meant for the third, so the first two must not
    // ask.
    notifier.queueAnswer(platform::Answer::Yes);
    Rank_LabelE_MouseUp(2, 1, notifier);  // Shift alone: nothing
    Rank_LabelE_MouseUp(1, 3, notifier);  // the left button: nothing
    // Button 2 with shift value 3, which adds a second key to the 1 of Shift, is the press that
    // counts.
    Rank_LabelE_MouseUp(2, 3, notifier);
    EXPECT_EQ(screeningview.ranklabelcaption, "ソート後ランキング：");
    ranksearch_Option_Click(1);
    showentry();
    std::vector<std::pair<std::string, std::string>> shown;
    for (int r = 0; r < 3; ++r) {
        // Code and time are taken from the same line, to show that the time moves with its stock:
        // 1332 comes first and keeps 10:00:00.
        shown.emplace_back(page(10).lines[static_cast<std::size_t>(r)].texts[1],
                           page(10).lines[static_cast<std::size_t>(r)].texts[0]);
    }
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{
                         {"1332", "10:00:00"}, {"1333", "11:00:00"}, {"1301", "09:00:00"}}));
}

TEST_F(ScreeningGridsTest, TheRankCountTakesWholeNumbersWithinSixteenBits)
{
    screeningwindow.ranklimittext = "5";
    // The handler returns the text to show. Input that is no number, or is too large for sixteen
    // bits, gives back the limit in force.
    EXPECT_EQ(Rank_Text_LostFocus("三位"), "5");
    EXPECT_EQ(Rank_Text_LostFocus("70000"), "5");
    EXPECT_EQ(Rank_Text_LostFocus("3"), "3");
}

TEST_F(ScreeningGridsTest, APressWithCtrlOrAltOpensTheOrderWindow)
{
    results(3, {{1301, 0, testday::on(9, 5)}});
    dayfileload("qarnt0003.dat");
    showselect();
    std::vector<std::tuple<std::int32_t, std::int16_t, std::int16_t>> opened;
    orderwindowshow = [&](std::int32_t code, orderwindowkind kind) { opened.emplace_back(code, kind.exitflag, kind.cancelflag); };
    // Row 2 holds the only hit. Ctrl leaves both flags at 0, Alt sets the exit flag, and the two
    // together set the cancel flag alone.
    EXPECT_EQ(MSFlexGrid1_MouseDown(0, 2, 1, ctrlkey), gridpressaction::order);
    EXPECT_EQ(MSFlexGrid1_MouseDown(0, 2, 1, altkey), gridpressaction::order);
    EXPECT_EQ(MSFlexGrid1_MouseDown(0, 2, 1, ctrlkey + altkey), gridpressaction::order);
    EXPECT_EQ(opened, (std::vector<std::tuple<std::int32_t, std::int16_t, std::int16_t>>{
                          {1301, 0, 0}, {1301, 1, 0}, {1301, 0, 1}}));
    // A press does nothing when one condition fails: a row without a hit, no key held, or a button
    // other than 1.
    for (const auto& [row, button, shift] : std::vector<std::tuple<int, int, int>>{
             {0, 1, ctrlkey}, {1, 1, 0}, {3, 1, ctrlkey}, {3, 1, 0}, {2, 2, ctrlkey}, {2, 4, 0}}) {
        EXPECT_EQ(MSFlexGrid1_MouseDown(0, row, button, shift), gridpressaction::none) << row << " " << button;
    }
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_FALSE(orderwindowkindofpress(ctrlkey + shiftkey));
}

}  // namespace
}  // namespace qarn::realtime
