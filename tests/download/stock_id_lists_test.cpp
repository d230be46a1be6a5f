/*
 * Writes the two stock lists ordered by data slot, one with the deleted stocks and one without,
 * and compares them byte for byte in CP932. The tests change the loaded stock master directly and
 * then call the save, which reads it from there. The patrol folder must exist beforehand, or the
 * save returns a result that is false and names the path.
 */
#include <gtest/gtest.h>

#include "download/stock_id_lists.h"
#include "import_fixture.h"

namespace qarn::testing {
namespace {

class StockIdLists : public ImportTest {
protected:
    std::string list(const char* which) const
    {
        return readBytes(folder / "app" / "patrol" / (std::string("銘柄ＩＤ順全銘柄（削除銘柄を") + which + "）.txt"));
    }
};

TEST_F(StockIdLists, EveryStockInDataSlotOrderAndTheListedOnesApart)
{
    builder.stocks(5).days(5);
    open();
    std::filesystem::create_directories(folder / "app" / "patrol");
    // Short names: to the first half-width blank, else 8 characters, then without blanks.
    const std::pair<std::int16_t, const char*> rows[] = {
        {9, "日経平均"}, {4, "極洋 株式会社"}, {7, "ＡＢＣＤ　ＥＦＧＨＩＪ"}, {2, " 先頭が空白"}, {5, "三井住友フィナンシャルＧ"}};
    // Master rows 2 to 6 hold 1001 and 1302 to 1305. For 1303 the full-width blank does not end
    // the name: it counts among the eight characters and is then dropped, which leaves seven.
    for (int r = 2; r <= 6; ++r) {
        store::stockmaster[r].dataslot = rows[r - 2].first;
        store::stockmaster[r].companyname = rows[r - 2].second;
    }
    store::stockmaster[5].deletedflag = -1;  // 1304

    ASSERT_TRUE(download::stockidlistsave());

    const std::string heading = "銘柄コード,銘柄ＩＤ（レコード）,銘柄名\r\n";
    EXPECT_EQ(list("含む"), platform::cp932FromUtf8(heading + "1304,2,\"\"\r\n1302,4,\"極洋\"\r\n"
                                                   "1305,5,\"三井住友フィナン\"\r\n1303,7,\"ＡＢＣＤＥＦＧ\"\r\n"
                                                   "1001,9,\"日経平均\"\r\n"));
    EXPECT_EQ(list("除く"), platform::cp932FromUtf8(heading + "1302,4,\"極洋\"\r\n1305,5,\"三井住友フィナン\"\r\n"
                                                   "1303,7,\"ＡＢＣＤＥＦＧ\"\r\n1001,9,\"日経平均\"\r\n"));
}

TEST_F(StockIdLists, AnEmptyMasterGivesTheHeadingsAndAMissingFolderIsReported)
{
    settings::appfolder = folder.path().string() + "/";
    platform::WriteResult missing = download::stockidlistsave();
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.reason().find("patrol"), std::string::npos);

    std::filesystem::create_directories(folder / "patrol");
    // The count is the number of the last used row and stocks begin at row 2, so 1 means none.
    store::stockcount = 1;
    ASSERT_TRUE(download::stockidlistsave());
    EXPECT_EQ(readBytes(folder / "patrol" / "銘柄ＩＤ順全銘柄（削除銘柄を除く）.txt"),
              platform::cp932FromUtf8("銘柄コード,銘柄ＩＤ（レコード）,銘柄名\r\n"));
}

}  // namespace
}  // namespace qarn::testing
