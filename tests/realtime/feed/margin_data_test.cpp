/*
 * Runs margindataget() against the fixture's quote server and checks the CSV file it leaves at
 * margincsvpath(). stocks() fills the store's master, kana index and deleted list and gives each
 * code the same served figures. A test that needs other figures calls margin() after stocks(),
 * because stocks() would overwrite them. Once the run is over, csvlines() reads the file back as
 * UTF-8 and kanaorder() reads the index from the store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "common/number_helpers.h"
#include "platform/record_file.h"
#include "realtime/feed/margin_data.h"
#include "store/minute_files.h"

namespace qarn::realtime {
namespace {

using strings = std::vector<std::string>;

struct MarginStock {
    std::int32_t code;
    std::int16_t listingtype = 4;
    bool deleted = false;
};

class MarginDataTest : public testing::BoardFixture {
protected:
    /// The stocks in the master (ascending) and in the kana index in reverse reading order,
    /// each served with the same margin figures unless a test says otherwise.
    void stocks(const std::vector<MarginStock>& list)
    {
        std::vector<testing::MasterRow> rows;
        for (const MarginStock& s : list) {
            rows.push_back({s.code, 1, 10, "銘柄" + std::to_string(s.code), s.listingtype});
        }
        testing::stockmasterset(rows);
        store::kanaindex.reset(list.size());
        store::kanaindexcount = static_cast<int>(list.size());
        store::deletedlist.reset(list.size());
        store::deletedcount = 0;
        // Slots count from 1 and are filled from the end: of six stocks the first goes to slot 6
        // and the last to slot 1.
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Readings run against the codes, so that the index's two orders differ.
            store::kanaindexrecord& entry = store::kanaindex[static_cast<long long>(list.size() - i)];
            entry.code = list[i].code;
            entry.masterindex = static_cast<std::int16_t>(i + 2);
            // The letter follows the slot number, so six stocks read B to G in slots 1 to 6. From
            // 26 stocks on it wraps round to A and readings no longer rise with the slot; the one
            // test that compares the index order uses six.
            entry.reading = std::string(1, static_cast<char>('A' + (list.size() - i) % 26)) + std::to_string(100000 - i);
            if (list[i].deleted) {
                // The count is raised first because the entries start at 1.
                store::deletedlist[++store::deletedcount].code = list[i].code;
            }
            margin(list[i].code, {"500", "0.0500", "1000", "2500", "3", "2", "12.5"});
        }
    }
    /// The figures of a stock: 現在値, 逆日歩, 信用売残, 信用買残, 残高貸株, 残高融資, 回転日数.
    void margin(std::int32_t code, const strings& figures)
    {
        const std::string topic = "RSS|" + std::to_string(code) + ".T";
        const char* items[] = {"現在値", "逆日歩", "信用売残", "信用買残", "残高貸株", "残高融資", "回転日数"};
        for (std::size_t i = 0; i < figures.size(); ++i) {
            server.answer(topic, items[i], figures[i]);
        }
    }
    strings csvlines() const
    {
        strings lines;
        for (const std::string& line : common::textfilelines(margincsvpath())) {
            // The file is in CP932 while the expected texts here are UTF-8.
            lines.push_back(platform::utf8FromCp932(line));
        }
        return lines;
    }
    std::vector<std::int32_t> kanaorder() const
    {
        std::vector<std::int32_t> codes;
        for (int j = 1; j <= store::kanaindexcount; ++j) {
            codes.push_back(store::kanaindex[j].code);
        }
        return codes;
    }

    const std::string header = "銘柄コード,銘柄名,現在値,逆日歩,信用売残,信用買残,信用倍率,残高貸株,残高融資,貸借倍率,回転日数";
};

TEST_F(MarginDataTest, TakenStocksGetOneLineEachWithTheirRatios)
{
    // Three of the six are expected in the file. 1299 is left out although its listing type is 4,
    // 1302 has type 3 and 1303 is deleted, while type 5 alone does not exclude 1304.
    stocks({{1299}, {1301}, {1302, 3}, {1303, 5, true}, {1304, 5}, {1305, 4}});
    margin(1304, {"800", "0", "0", "1500", "0", "7", "-"});
    margin(1305, {"特別気配", "", "3000", "2000", "3", "2", "1.50"});
    const std::vector<std::int32_t> before = kanaorder();
    margindataget();

    // The ratios are bought over sold and financed over lent, to two decimals: 2500 / 1000 = 2.5
    // and 2 / 3 = 0.67. A divisor of 0 gives 0, as do the texts that are no numbers, "-", "特別気配"
    // and the empty one.
    EXPECT_EQ(csvlines(), (strings{header, "1301,銘柄1301,500,0.05,1000,2500,2.5,3,2,0.67,12.5",
                                   "1304,銘柄1304,800,0,0,1500,0,0,7,0,0",
                                   "1305,銘柄1305,0,0,3000,2000,0.67,3,2,0.67,1.5"}));
    // csvlines() has already split the lines, so the closing line break is checked on the raw
    // bytes.
    const std::string bytes = testing::readBytes(margincsvpath());
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(margincsvpath(), settings::systemfolder + "N20261217.csv");
    EXPECT_FALSE(std::filesystem::exists(marginbatchpath()));
    EXPECT_EQ(kanaorder(), before);  // back in reading order
    EXPECT_EQ(quoteboard.linkedcells(), 0u);
    EXPECT_EQ(quoteboard.caption(), captionnotconnected);
    EXPECT_TRUE(notifier.shown().empty());

    // A second run on the same day replaces the file.
    margin(1301, {"510", "0.06", "1000", "2000", "3", "3", "10"});
    margindataget();
    EXPECT_EQ(csvlines()[1], "1301,銘柄1301,510,0.06,1000,2000,2,3,3,1,10");
    EXPECT_EQ(csvlines().size(), 4u);
}

TEST_F(MarginDataTest, BatchesOfABoardAndTheEmptyLastBatch)
{
    // The expected line count is the taken stocks plus the header. Untaken stocks get listing type
    // 0 and the highest codes, so in the second case 2300 and 2301 follow a full batch of 300.
    const struct {
        const char* name;
        int taken;
        int nottaken;   // untaken stocks after the last taken one
        std::size_t lines;
        strings said;
    } cases[] = {
        {"301 stocks: batches of 300 and 1", 301, 0, 302, {}},
        {"exactly 300, then untaken ones: an empty last batch", 300, 2, 301,
         {"リアルタイム株価データ取得銘柄ファイルの中に銘柄コードが見つかりません。"}},
    };
    for (const auto& c : cases) {
        std::vector<MarginStock> list;
        for (int i = 0; i < c.taken + c.nottaken; ++i) {
            list.push_back({2000 + i, static_cast<std::int16_t>(i < c.taken ? 4 : 0)});
        }
        stocks(list);
        // Cleared so that a message from one case is not counted in the next.
        notifier = {};
        margindataget();
        const strings lines = csvlines();
        ASSERT_EQ(lines.size(), c.lines) << c.name;
        EXPECT_EQ(lines[1].substr(0, 5), "2000,") << c.name;
        EXPECT_EQ(lines.back().substr(0, 5), std::to_string(2000 + c.taken - 1) + ",") << c.name;
        strings said;
        for (const auto& shown : notifier.shown()) {
            said.push_back(shown.text);
        }
        EXPECT_EQ(said, c.said) << c.name;
    }
}

TEST_F(MarginDataTest, AShareThatSkipsRowsWritesOnlyTheRowsOfTheBatch)
{
    stocks({{1301}, {1302}, {1303}});
    // Only 1301 answers 111, so a line that paired a code with the figures of the row before it
    // would show up.
    margin(1301, {"111", "0", "0", "0", "0", "0", "0"});
    // Computer No.2 after one row recorded by No.1: its board keeps the batch from the second code.
    settings::realtimesettings.RealComputerNumber = 2;
    store::minutesummaryheader counts;
    counts.computerrows[1] = 1;
    platform::RecordFile(store::minutefilepath(settings::minutefolder, 3, ".adm"), store::minutesummaryrecordlength,
                         platform::FileAccess::write)
        .write(1, store::encodeminutesummaryheader(counts));
    margindataget();
    EXPECT_EQ(csvlines(), (strings{header, "1302,銘柄1302,500,0.05,1000,2500,2.5,3,2,0.67,12.5",
                                   "1303,銘柄1303,500,0.05,1000,2500,2.5,3,2,0.67,12.5"}));
}

}  // namespace
}  // namespace qarn::realtime
