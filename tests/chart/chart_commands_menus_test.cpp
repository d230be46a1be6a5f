/*
 * Covers the commands behind the chart menus: stepping through simulation trades, the trend line
 * items, the company and results pages, and the pane buttons. The tests set the shared settings,
 * stores and `chartstate`, call the command and then read the same state back, along with the
 * redraws, web addresses and messages that the host and notes recorded. The address and pane
 * helpers are pure calculations and are checked by their return values.
 */
#include <gtest/gtest.h>

#include "chart/menu_commands.h"
#include "commands_fixture.h"
#include "store/company_lists.h"
#include "store/stock_lookup.h"
#include "support/temp_folder.h"

namespace qarn::chart::testing {
namespace {

class MenuCommands : public CommandsTest {
protected:
    void signals(int count)
    {
        chartstate.simulationsignals.reset(static_cast<std::size_t>(count));
        for (int i = 1; i <= count; ++i) {
            // Entries count from 1. The second value alternates, 1 for odd entries and 2 for even
            // ones, so two neighbouring entries make one trade.
            chartstate.simulationsignals[i] = {day(2023, 1, 1) + i, static_cast<float>(2 - i % 2)};
        }
        chartstate.simulationsignalcount = count;
        chartstate.simulationsignalcursor = 1;
    }
};

TEST_F(MenuCommands, SimulationStepsMoveByTradesAndStayInTheList)
{
    signals(4);
    simulationstep(-1);
    EXPECT_EQ(chartstate.simulationsignalcursor, 1);
    // A step moves by two entries, from 1 to 3. The next would reach 5, past the count of 4, so
    // the cursor stays at 3.
    simulationstep(1);
    EXPECT_EQ(chartstate.simulationsignalcursor, 3);
    simulationstep(1);
    EXPECT_EQ(chartstate.simulationsignalcursor, 3);
    chartstate.simulationsignalcursor = 5;  // after count + 1 (shownow_check): count - 1
    simulationstep(-1);
    EXPECT_EQ(chartstate.simulationsignalcursor, 3);
    // A step that cannot move still redraws, so four calls give four redraws.
    EXPECT_EQ(host.redraws, 4);
}

TEST_F(MenuCommands, SingleKeptDateNeverReadsEntryZero)
{
    signals(1);
    simulationstep(1);
    EXPECT_EQ(chartstate.simulationsignalcursor, 1);
    signals(0);
    simulationstep(1);
    // With an empty list the step does nothing, so the one redraw is from the single entry above.
    EXPECT_EQ(host.redraws, 1);
}

TEST_F(MenuCommands, TrendLineItemsSetTheSwitches)
{
    // Item 2 turns the extension on and item 3 hides the lines. The order matters, since the check
    // is that hiding leaves the extension at -1.
    trendlinemenu(2);
    trendlinemenu(3);
    EXPECT_EQ(settings::ShowTrendline, 0);
    EXPECT_EQ(settings::ShowTrendlineExtension, -1);  // 非表示 keeps the extension
    trendlinemenu(1);
    EXPECT_EQ(settings::ShowTrendlineExtension, 0);
    stockmasterset({{1301}, {1302}});
    const int slot = store::currentstockselect(1302);
    // The same stock is chosen on both sides, so clearing its lines must empty both counts.
    store::secondstockselect(1302);
    store::dailytrendlines.resize(3);
    store::dailytrendlines[3] = {100, 10000, 200, 20000};
    store::dailytrendlinecount = 3;
    store::secondtrendlinecount = 2;
    // The file holds 320 bytes for each stock slot. Clearing zeroes just the block of this slot:
    // for slot 2 that is bytes 320 to 639, and the blocks before it keep their 'x'.
    qarn::testing::writeBytes(folder / "qarn.lin", std::string(320 * static_cast<std::size_t>(slot), 'x'));
    trendlinemenu(4);
    EXPECT_EQ(store::dailytrendlinecount + store::secondtrendlinecount, 0);
    const std::string cleared = std::string(320 * static_cast<std::size_t>(slot - 1), 'x') + std::string(320, '\0');
    EXPECT_EQ(qarn::testing::readBytes(folder / "qarn.lin"), cleared);
    // This file did not exist before the command; it is created with zeros up to and including the
    // slot.
    EXPECT_EQ(qarn::testing::readBytes(folder / "qarnt.lin"), std::string(320 * static_cast<std::size_t>(slot), '\0'));
    pandfnehaba(7);
    EXPECT_EQ(settings::pointandfigure_teiritu, 7);
}

TEST_F(MenuCommands, CompanyPageOpensOnlyWebAddresses)
{
    stockmasterset({{1301, 1, 10, "一番 株式"}, {1302, 1, 10, "二番"}});
    qarn::testing::writeBytes(folder / "企業url.txt",
                              platform::cp932FromUtf8("1301,一番,https://one.example.com/ir\r\n1302,二番,file:///etc/passwd\r\n"));
    store::companyurlload(settings::settingsfolder);
    store::currentstockselect(1301);
    companypageopen();
    store::currentstockselect(1302);
    companypageopen();
    EXPECT_EQ(host.addresses, std::vector<std::string>{"https://one.example.com/ir"});
    EXPECT_EQ(texts().back(),
              "二番（1302）のホームページアドレスが求まりません。\n企業url.txtにホームページアドレスを指定して下さい。");
}

TEST_F(MenuCommands, ResultsPageAddresses)
{
    EXPECT_EQ(resultspageaddress("https://x/scode=", 7203), "https://x/scode=7203");
    // The first "targetcode" is replaced by the code, and the address is cut off at the second
    // one, so "&z" is lost as well.
    EXPECT_EQ(resultspageaddress("https://x/targetcode/a?c=targetcode&z", 7203), "https://x/7203/a?c=");
    settings::searchpage_host = "https://s";
    // 1001 leads to the start page of the host, while 1003 gets a search query with its code.
    EXPECT_EQ(resultssearchaddress(1001), "https://s/");
    EXPECT_EQ(resultssearchaddress(1003), "https://s/search.asp?link_cause=1&search_type=1&kcode=1003");
}

TEST_F(MenuCommands, TheResultsSearchPageOpensOnlyAWebAddress)
{
    stockmasterset({{1301, 1, 10, "一番 株式"}});
    store::currentstockselect(1301);
    // The scheme is checked before anything is opened, so a file address gives the message
    // instead.
    settings::searchpage_host = "file:///etc";
    resultspageopen();
    EXPECT_TRUE(host.addresses.empty());
    EXPECT_EQ(texts().back(), "searchpage_hostにhttp://またはhttps://で始まるアドレスを指定して下さい。");
    settings::searchpage_host = "https://s";
    resultspageopen();
    EXPECT_EQ(host.addresses, std::vector<std::string>{"https://s/search.asp?link_cause=1&search_type=1&kcode=1301"});
}

TEST_F(MenuCommands, PaneButtonsEnlargeOrRestoreTheLastSplit)
{
    // The second argument is the present split and the third the last one kept. From a split view
    // pane 1 is enlarged, giving {1, 1}. When a pane already fills the window (1.0 or 0.0) the
    // kept split comes back: 0.5 is choice 1, 0.55 choice 2 and 0.7 choice 3.
    EXPECT_EQ(panetoggle(1, 0.5F, 0.5F), (viewchoice{1, 1}));
    EXPECT_EQ(panetoggle(1, 1.0F, 0.7F), (viewchoice{2, 3}));
    EXPECT_EQ(panetoggle(2, 0.0F, 0.5F), (viewchoice{2, 1}));
    EXPECT_EQ(panetoggle(2, 0.0F, 0.55F), (viewchoice{2, 2}));
}

}  // namespace
}  // namespace qarn::chart::testing
