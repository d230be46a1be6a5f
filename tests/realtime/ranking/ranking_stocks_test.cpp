/*
 * Checks how the ranking gets its rows: first the received stocks from a day summary, then the
 * registered stocks, picked from those by a text list. The second load takes the result of the
 * first, so a stock that was not received cannot be registered, and a registered row carries its
 * previous day over. Either load gives an empty table when its file is missing.
 */
#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "ranking_fixture.h"
#include "realtime/ranking/ranking_stocks.h"
#include "realtime/screening/engine/summary_fixture.h"
#include "support/record_bytes.h"

namespace qarn::realtime {
namespace {

using testing::SummaryRow;

class RankingStocksTest : public testday::RankingDay {
protected:
    /// A day summary whose computer blocks hold the rows given (blocks 1 .. 100).
    std::string summary(const std::map<int, std::vector<SummaryRow>>& blocks)
    {
        return testing::summarywrite(temp / "qarnt0001.adm", blocks);
    }
    std::string list(const std::string& text)
    {
        const auto path = temp / "ranking.txt";
        testing::writeBytes(path, platform::cp932FromUtf8(text));
        return path.string();
    }
};

TEST_F(RankingStocksTest, ReceivedStocksComeFromEveryBlockInOrder)
{
    const rankingtable rows = receivedstocksload(summary({
        {1, {{1332, "日本 水産ABCDEFGH", 101}, {1301, "極洋", 102}}},
        {3, {{9999, "マスタにない", 103}, {1332, "日本水産", 104}}},
        {100, {{1334, "ニチロ", 105}}},
    }));
    // Of the five rows written, 9999 is not in the stock master and is dropped. The rows keep the
    // order of the blocks, not of the codes, and 1332 from blocks 1 and 3 stays as two rows.
    ASSERT_EQ(rows.size(), 4u);
    const struct {
        std::int32_t code;
        const char* name;
        std::int16_t master;
        float close;
    } expected[] = {{1332, "日本水産ABC", 3, 101}, {1301, "極洋", 2, 102}, {1332, "日本水産", 3, 104}, {1334, "ニチロ", 5, 105}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].code, expected[i].code);
        EXPECT_EQ(rows[i].name, expected[i].name);
        EXPECT_EQ(rows[i].masterindex, expected[i].master);
        EXPECT_EQ(rows[i].previousday.close, expected[i].close);
        EXPECT_EQ(rows[i].previousday.open, 90);
        EXPECT_EQ(rows[i].previousday.volume, 5000);
        EXPECT_EQ(rows[i].itemvalues, rowitemvalues{});
    }
    EXPECT_TRUE(receivedstocksload(summary({})).empty());
    EXPECT_TRUE(receivedstocksload((temp / "qarnt0002.adm").string()).empty());
    EXPECT_FALSE(std::filesystem::exists(temp / "qarnt0002.adm"));
}

TEST_F(RankingStocksTest, RegisteredStocksAreTheReceivedOnesOfTheFile)
{
    const rankingtable received = receivedstocksload(summary({{1, {{1301, "極洋", 102}, {1334, "ニチロ", 105}}}}));
    const std::string path = list(
        "T:ランキング\r\nD:2026/12/16\r\n1334,ニチロ,,2026/12/16\r\n1332,日本水産,,2026/12/16\r\n"
        "1301,極洋,,2026/12/16\r\n133,x\r\n1334,ニチロ,,2026/12/16\r\n");
    const rankingtable registered = registeredstocksload(path, received);
    // Seven lines give three rows: the T: and D: lines, 133,x and the unreceived 1332 drop out.
    // The order of the file is kept, and so is the repeated 1334.
    ASSERT_EQ(registered.size(), 3u);
    EXPECT_EQ(registered[0].code, 1334);
    EXPECT_EQ(registered[1].code, 1301);
    EXPECT_EQ(registered[2].code, 1334);
    EXPECT_EQ(registered[2].previousday.close, 105);
    EXPECT_TRUE(registeredstocksload("", received).empty());
    EXPECT_TRUE(registeredstocksload((temp / "none.txt").string(), received).empty());
    EXPECT_TRUE(registeredstocksload(path, {}).empty());
    // The caption does not depend on the file being there: none.txt was never written.
    EXPECT_EQ(registeredstockseditcaption((temp / "none.txt").string()), "変更...");
    EXPECT_EQ(registeredstockseditcaption(""), "追加...");
}

}  // namespace
}  // namespace qarn::realtime
