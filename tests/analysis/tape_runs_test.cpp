// Runs of rises and falls on a tick tape and the counter-trend trade list, compared line by
// line with the expected files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/statistics/tape_runs.h"
#include "common/number_helpers.h"
#include "platform/encoding.h"
#include "support/temp_folder.h"

namespace qarn::analysis {
namespace {

const std::string tickheader =
    "日付,時刻,約定値,約定数量（千株）,売り気配値,買い気配値,売り気配数量（売買単位）,買い気配数量（売買単位）,"
    "売り気配総数量（売買単位）,買い気配総数量（売買単位）";

class TapeRunsTest : public ::testing::Test {
protected:
    void input(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        testing::writeBytes(folder / "in.csv", platform::cp932FromUtf8(text));
    }
    std::vector<std::string> read(const std::string& name) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : common::textfilelines(folder / name)) {
            lines.push_back(platform::utf8FromCp932(line));
        }
        return lines;
    }
    bool make()
    {
        return ayumimake(path("in.csv"), path("marked.csv"), path("runs.csv"), 1, 3);
    }
    bool analyse() { return ayumianalysis(path("in.csv"), path("trades.csv"), 1, 3, 5, 6, 7); }
    std::string path(const std::string& name) const { return (folder / name).string(); }

    testing::TempFolder folder;
};

/// A tick line at a price, nine o'clock plus the seconds.
std::string tick(const std::string& price, int second = 0, const std::string& date = "2024/01/05")
{
    const std::string time = "09:00:" + std::string(second < 10 ? "0" : "") + std::to_string(second);
    return date + "," + time + "," + price + ",1,0,0,1,1,1,1";
}

std::string marked(const std::string& price, int second, const std::string& count)
{
    return "2024/01/05,09:00:" + std::string(second < 10 ? "0" : "") + std::to_string(second) + "," + price +
           ",1,0,0," + count;
}

/// The runs report's end: rises and falls of 1 to 10 with their counts.
std::vector<std::string> histograms(const std::vector<int>& rises, const std::vector<int>& falls)
{
    std::vector<std::string> lines = {"連続して上昇した回数を出力"};
    for (int k = 1; k <= 10; ++k) {
        lines.push_back((k < 10 ? "  " : " ") + std::to_string(k) + "回連続して上昇した回数," +
                        std::to_string(rises[static_cast<std::size_t>(k - 1)]));
    }
    lines.push_back("連続して下降した回数を出力");
    for (int k = 1; k <= 10; ++k) {
        lines.push_back((k < 10 ? "  " : " ") + std::to_string(k) + "回連続して下降した回数," +
                        std::to_string(falls[static_cast<std::size_t>(k - 1)]));
    }
    return lines;
}

const std::string runsheading = "連続して３回以上上昇、または下降した場合のデータを出力";

// The turning row closes the old run with 0; the header gains its eleventh field; any
// other line that does not qualify is copied; a run still open at the end is not counted.
TEST_F(TapeRunsTest, MarksTheExampleTape)
{
    input({tickheader, tick("100", 0), tick("101", 1), tick("102", 2), tick("103", 3), "#memo,x", tick("102", 4),
           tick("101", 5), tick("100", 6), tick("101", 7), tick("102", 8)});
    ASSERT_TRUE(make());
    EXPECT_EQ(read("marked.csv"),
              (std::vector<std::string>{tickheader + ",歩み情報", marked("100", 0, "0"), marked("101", 1, "1"),
                                        marked("102", 2, "2"), marked("103", 3, "3"), "#memo,x",
                                        marked("102", 4, "0"), marked("101", 5, "-1"), marked("100", 6, "-2"),
                                        marked("101", 7, "0"), marked("102", 8, "1")}));
    std::vector<std::string> runs = {runsheading, marked("102", 4, "3")};
    const std::vector<std::string> counts = histograms({0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0});
    runs.insert(runs.end(), counts.begin(), counts.end());
    EXPECT_EQ(read("runs.csv"), runs);
}

struct CountCase {
    const char* name;
    std::vector<std::string> prices;
    std::vector<std::string> counts;
};

class RunCountTest : public TapeRunsTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(RunCountTest, CountsEachRow)
{
    const CountCase& c = GetParam();
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < c.prices.size(); ++i) {
        lines.push_back(tick(c.prices[i], static_cast<int>(i)));
    }
    input(lines);
    ASSERT_TRUE(make());
    std::vector<std::string> counts;
    for (const std::string& line : read("marked.csv")) {
        counts.push_back(line.substr(line.rfind(',') + 1));
    }
    EXPECT_EQ(counts, c.counts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunCountTest,
    ::testing::Values(CountCase{"EqualPricesKeepTheCount", {"100", "101", "101", "102"}, {"0", "1", "1", "2"}},
                      CountCase{"ZeroPriceRestarts", {"100", "101", "0", "50", "51"}, {"0", "1", "0", "0", "1"}},
                      CountCase{"FallsCountDown", {"100", "99", "98.5", "98", "99"}, {"0", "-1", "-2", "-3", "0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Three falls ended by a rise are listed as -3, a run of two is not; a run of 25 rises is
// listed but stays out of the counts.
TEST_F(TapeRunsTest, ListsRunsOfThreeAndLeavesLongRunsOutOfTheCounts)
{
    std::vector<std::string> lines = {tick("100", 0), tick("99", 1), tick("98", 2), tick("97", 3), tick("98", 4),
                                      tick("97", 5), tick("96", 6), tick("97", 7)};
    for (int i = 1; i <= 25; ++i) {
        lines.push_back(tick(std::to_string(97 + i), 7 + i));
    }
    lines.push_back(tick("100", 59));
    input(lines);
    ASSERT_TRUE(make());
    const std::vector<std::string> runs = read("runs.csv");
    ASSERT_EQ(runs.size(), 3U + 22U);
    EXPECT_EQ(runs[1], marked("98", 4, "-3"));
    EXPECT_EQ(runs[2], marked("100", 59, "25"));
    const std::vector<std::string> counts = histograms({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(std::vector<std::string>(runs.begin() + 3, runs.end()), counts);
}

// Fields 1 to 10 that a short line lacks read 0: the marked line shows them as 0.
TEST_F(TapeRunsTest, ShortLineFieldsReadZero)
{
    input({"2024/01/05,09:00:00,100"});
    ASSERT_TRUE(make());
    EXPECT_EQ(read("marked.csv"), (std::vector<std::string>{"2024/01/05,09:00:00,100,0,0,0,0"}));
}

TEST_F(TapeRunsTest, MissingInputWritesNothing)
{
    EXPECT_FALSE(make());
    EXPECT_FALSE(std::filesystem::exists(folder / "marked.csv"));
}

/// A marked-tape line: date, time, price, quantity, ask, bid, count.
std::string row(const std::string& date, const std::string& time, const std::string& price, const std::string& ask,
                const std::string& bid, const std::string& count)
{
    return date + "," + time + "," + price + ",1," + ask + "," + bid + "," + count;
}

const std::string day1 = "2024/01/05";
const std::string day2 = "2024/01/09";

TEST_F(TapeRunsTest, CounterTrendTrades)
{
    input({tickheader + ",歩み情報",
           row(day1, "09:00:00", "500", "505", "500", "-3"),   // long at the ask 505
           row(day1, "09:00:01", "525", "526", "524", "0"),    // d = 20: held
           row(day1, "09:00:02", "530", "531", "528", "1"),    // d = 25: out at the bid 528
           row(day1, "09:00:03", "531", "532", "530", "3"),    // short at the bid 530
           row(day1, "09:00:04", "520", "0", "519", "-1"),     // no ask: nothing changes
           row(day2, "09:00:00", "560", "561", "559", "1"),    // next day: out at 531 of 09:00:03
           row(day2, "09:00:01", "560", "561", "559.5", "4"),  // short at 559.5
           row(day2, "09:00:02", "535", "538.5", "534", "-1"),  // d = 25 (559.5 - 534.5 > 20)
           row(day2, "09:00:03", "540", "541", "539", "-4")}); // long, open at the end
    ASSERT_TRUE(analyse());
    EXPECT_EQ(read("trades.csv"),
              (std::vector<std::string>{"買い,2024/01/05 09:00:00,505,売り,2024/01/05 09:00:02,528,23",
                                        "売り,2024/01/05 09:00:03,530,買い,2024/01/05 09:00:03,531,-1",
                                        "売り,2024/01/09 09:00:01,559.5,買い,2024/01/09 09:00:02,538.5,21"}));
}

}  // namespace
}  // namespace qarn::analysis
