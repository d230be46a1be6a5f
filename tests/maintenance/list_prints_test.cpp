/*
 * Checks two functions that print stock lists as text files into the app folder: the repeated
 * market 3 lines of qarndata2.csv and the added list of the store. Both append to their output, so
 * a second run doubles it.
 */
#include <gtest/gtest.h>

#include "maintenance/list_prints.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "store/stock_lists.h"
#include "store/system_tables.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::maintenance {
namespace {

// The system tables and the app folder are shared by the whole process, so they are reset before
// each test to keep out what an earlier one left.
class ListPrintsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::resetsystemtables();
        settings::appfolder = folder.path().string() + "/";
    }
    std::string text(const std::string& name) const { return platform::utf8FromCp932(testing::readBytes(folder / name)); }

    testing::TempFolder folder;
};

// A stock's first line of market 3 is passed over and the later ones are printed, until a line of
// market 1 or 2 silences the stock.
TEST_F(ListPrintsTest, TheRepeatedMarket3LinesOfAStockWithoutMarket1Or2AreListedAndEachRunAppends)
{
    const std::string input = "1001,3,甲\r\n1001,3,甲二\r\n"              // two of market 3: the second
                              "1002,3,乙\r\n1002,3,乙二\r\n1002,3,乙三\r\n"  // three: the second and third
                              "1003,1,丙\r\n1003,3,丙二\r\n"              // market 1 first: none
                              "1004,3,丁\r\n1004,3,丁二\r\n1004,2,丁三\r\n1004,3,丁四\r\n"  // silenced after market 2
                              "1005,x,戊\r\n1005,3,戊二\r\n1005,3,戊三\r\n";  // no number reads as 0
    testing::writeBytes(folder / "qarndata2.csv", platform::cp932FromUtf8(input));
    const std::string expected = "1001,3,甲二\r\n1002,3,乙二\r\n1002,3,乙三\r\n1004,3,丁二\r\n1005,3,戊三\r\n";
    EXPECT_EQ(duplicatelisting(), std::nullopt);
    EXPECT_EQ(text("その他市場二重銘柄.txt"), expected);
    EXPECT_EQ(duplicatelisting(), std::nullopt);
    EXPECT_EQ(text("その他市場二重銘柄.txt"), expected + expected);
    // Without its input the function returns a message instead of printing.
    std::filesystem::remove(folder / "qarndata2.csv");
    EXPECT_NE(duplicatelisting(), std::nullopt);
}

TEST_F(ListPrintsTest, TheAddedListIsAppendedAsCodesAndNames)
{
    testing::TempFolder storefolder;
    testing::StoreBuilder built(storefolder);
    // The added list keeps the order in which stocks were added, so 1303 comes before 1302.
    built.stocks(3).kanaindex().added(3).added(2).open();
    store::addedlistload(built.folder());
    addedlistprint();
    addedlistprint();
    EXPECT_EQ(text("追加銘柄.txt"), "1303,銘柄3\r\n1302,銘柄2\r\n1303,銘柄3\r\n1302,銘柄2\r\n");
}

}  // namespace
}  // namespace qarn::maintenance
