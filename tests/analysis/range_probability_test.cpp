// The price-range probability tables from a trade file over the chart stock's bars and from
// intraday bar files, compared line by line with the expected reports.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "analysis/statistics/range_probability.h"
#include "common/number_helpers.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "support/indicator_series.h"
#include "support/temp_folder.h"

namespace qarn::analysis {
namespace {

using Bands = std::array<std::vector<std::string>, 12>;

const char* const titles[] = {"始値と高値の値幅率", "始値と安値の値幅率", "終値と高値の値幅率",
                              "終値と安値の値幅率", "高値と安値の値幅率", "始値と終値の値幅率"};

/// The whole report: per table an empty line, its banner, an empty line and its band lines.
std::vector<std::string> report(const Bands& bands)
{
    std::vector<std::string> lines;
    for (int t = 0; t < 12; ++t) {
        lines.push_back("");
        lines.push_back(std::string("****************  ") + titles[t % 6] + (t < 6 ? "" : "（損益がプラス）") +
                        "  ****************");
        lines.push_back("");
        lines.insert(lines.end(), bands[static_cast<std::size_t>(t)].begin(), bands[static_cast<std::size_t>(t)].end());
    }
    return lines;
}

std::string band(const std::string& bound, const std::string& share)
{
    return bound + "円以上の値幅になる確率," + share;
}

class RangeProbabilityTest : public ::testing::Test {
protected:
    void SetUp() override { tests::loaddaily(bars()); }

    /// Three days: 2024-01-08 open 1000 high 1015 low 990 close 1000, 01-09 without data,
    /// 01-10 open 1000 high 1004 low 996 close 1002.
    static std::vector<store::dailybar> bars()
    {
        std::vector<store::dailybar> bars = {tests::pricebar(1015, 990, 1000, 1000, 1000), tests::emptybar(),
                                             tests::pricebar(1004, 996, 1002, 1000, 1000)};
        return tests::dated(bars);
    }

    void input(const std::string& text) { testing::writeBytes(in(), platform::cp932FromUtf8(text)); }
    std::filesystem::path in() const { return folder / "in.csv"; }
    std::filesystem::path out() const { return folder / "out.txt"; }
    std::vector<std::string> written() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : common::textfilelines(out())) {
            lines.push_back(platform::utf8FromCp932(line));
        }
        return lines;
    }

    testing::TempFolder folder;
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
};

const std::string tradeheaderline = "新規売買日付,返済売買日付,新規売買株価,返済売買株価,売買株数,損益,総損益\r\n";

TEST_F(RangeProbabilityTest, NoQualifyingRowGivesThreeLinesATable)
{
    input(tradeheaderline + "\r\nabc,def\r\n");
    ASSERT_TRUE(traderangeprobability(in().string(), out().string(), 2, 6));
    EXPECT_EQ(written(), report({}));
    EXPECT_EQ(written().size(), 36U);
}

// Rows before the first non-zero profit are left out; profit 0 later counts in both sets,
// a loss only in the first; the day without data counts a span of 0 everywhere; a line
// of twelve fields is read whole.
TEST_F(RangeProbabilityTest, TradeRowsCountFromTheFirstNonZeroProfit)
{
    input(tradeheaderline +
          "2024/01/05,2024/01/10,1,1,1000,0,0\r\n"        // before the gate: not counted
          "2024/01/05,2024/01/08,1,1,1000,500,500\r\n"    // 1015/990/1000: both sets
          "2024/01/05,2024/01/09,1,1,1000,-5,495\r\n"     // no data: spans 0, first set
          "2024/01/05,2024/01/10,1,1,1000,0,495,x,x,x,x,x\r\n");  // 1004/996/1002: both
    ASSERT_TRUE(traderangeprobability(in().string(), out().string(), 2, 6));
    Bands bands;
    bands[0] = {band("   0", "100"), band("  10", "33.33")};
    bands[1] = {band("   0", "100"), band("  10", "33.33")};
    bands[2] = {band("   0", "100"), band("  10", "33.33")};
    bands[3] = {band("   0", "100"), band("  10", "33.33")};
    bands[4] = {band("   0", "100"), band("  10", "33.33"), band("  20", "33.33")};
    bands[5] = {band("   0", "100")};
    bands[6] = {band("   0", "100"), band("  10", "50")};
    bands[7] = {band("   0", "100"), band("  10", "50")};
    bands[8] = {band("   0", "100"), band("  10", "50")};
    bands[9] = {band("   0", "100"), band("  10", "50")};
    bands[10] = {band("   0", "100"), band("  10", "50"), band("  20", "50")};
    bands[11] = {band("   0", "100")};
    EXPECT_EQ(written(), report(bands));
}

TEST_F(RangeProbabilityTest, TradeBeforeTheFirstBarIsSkippedAfterTheWarning)
{
    input(tradeheaderline + "2024/01/01,2023/12/01,1,1,1000,100,100\r\n"
                        "2024/01/01,2024/01/08,1,1,1000,100,200\r\n");
    ASSERT_TRUE(traderangeprobability(in().string(), out().string(), 2, 6));
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, "日付：2023/12/01が見つかりません。");
    Bands bands;
    for (int t : {0, 1, 2, 3, 6, 7, 8, 9}) {
        bands[static_cast<std::size_t>(t)] = {band("   0", "100"), band("  10", "100")};
    }
    for (int t : {4, 10}) {
        bands[static_cast<std::size_t>(t)] = {band("   0", "100"), band("  10", "100"), band("  20", "100")};
    }
    for (int t : {5, 11}) {
        bands[static_cast<std::size_t>(t)] = {band("   0", "100")};
    }
    EXPECT_EQ(written(), report(bands));
}

TEST_F(RangeProbabilityTest, MissingInputWritesNothing)
{
    EXPECT_FALSE(traderangeprobability((folder / "none.csv").string(), out().string(), 2, 6));
    EXPECT_FALSE(std::filesystem::exists(out()));
}

const std::string barheader = "日付,時刻,始値,高値,安値,終値,出来高\r\n";

std::string barline(const std::string& time, const std::string& open, const std::string& high,
                    const std::string& low, const std::string& close)
{
    return "2024/01/05," + time + "," + open + "," + high + "," + low + "," + close + ",100\r\n";
}

// One bar of 32 whose high is 10 over its open: 1 / 32 = 0.03125 rounds to 0.0312.
TEST_F(RangeProbabilityTest, OneOfThirtyTwoShowsAsThreePointOneTwo)
{
    std::string text = barheader + barline("09:00:00", "1000", "1010", "1000", "1000");
    for (int i = 1; i < 32; ++i) {
        text += barline("09:00:00", "1000", "1000", "1000", "1000");
    }
    input(text);
    ASSERT_TRUE(barrangeprobability(in().string(), out().string(), 2, 4, 10));
    const std::vector<std::string> lines = written();
    ASSERT_GE(lines.size(), 5U);
    EXPECT_EQ(lines[3], band("     0", "100"));
    EXPECT_EQ(lines[4], band("    10", "3.12"));
}

// w = 10: 9.99 reaches the band of 0 only, 10 the band of 10 too, 2000 all 101 bands.
TEST_F(RangeProbabilityTest, SpansFillTheBandsUpToTheirOwn)
{
    input(barheader + barline("09:00:00", "1000", "1009.99", "1000", "1000") +
          barline("09:00:00", "1000", "1010", "1000", "1000") + barline("09:00:00", "1000", "3000", "1000", "1000"));
    ASSERT_TRUE(barrangeprobability(in().string(), out().string(), 2, 4, 10));
    const std::vector<std::string> lines = written();
    std::vector<std::string> table1(lines.begin() + 3, lines.begin() + 3 + 101);
    EXPECT_EQ(table1[0], band("     0", "100"));
    EXPECT_EQ(table1[1], band("    10", "66.67"));
    EXPECT_EQ(table1[2], band("    20", "33.33"));
    EXPECT_EQ(table1[100], band("  1000", "33.33"));
    EXPECT_EQ(lines[3 + 101], "");  // table 2 follows
}

struct DayPartCase {
    const char* name;
    int daypart;
    int width;
    std::vector<std::string> table1;  // the band lines of table 1 (and of table 7)
};

class DayPartTest : public RangeProbabilityTest, public ::testing::WithParamInterface<DayPartCase> {};

// A morning bar of high - open 150, an afternoon one of 250; the bar files' second set is
// every selected bar.
TEST_P(DayPartTest, SelectsTheBarsOfTheDayPart)
{
    input(barheader + barline("09:00:00", "1000", "1150", "1000", "1000") +
          barline("12:30:00", "1000", "1250", "1000", "1000") + "2024/01/05,bad,1,1,1,1,1\r\n");
    const DayPartCase& c = GetParam();
    ASSERT_TRUE(barrangeprobability(in().string(), out().string(), 2, c.daypart, c.width));
    Bands bands;
    bands[0] = c.table1;
    bands[6] = c.table1;
    for (int t : {1, 3, 5, 7, 9, 11}) {
        bands[static_cast<std::size_t>(t)] = c.table1.empty() ? std::vector<std::string>{}
                                                              : std::vector<std::string>{band("     0", "100")};
    }
    bands[2] = bands[0];
    bands[8] = bands[0];
    bands[4] = bands[0];
    bands[10] = bands[0];
    EXPECT_EQ(written(), report(bands));
}

INSTANTIATE_TEST_SUITE_P(
    Parts, DayPartTest,
    ::testing::Values(DayPartCase{"Morning", 2, 100, {band("     0", "100"), band("   100", "100")}},
                      DayPartCase{"Afternoon", 3, 100,
                                  {band("     0", "100"), band("   100", "100"), band("   200", "100")}},
                      DayPartCase{"WholeDay", 4, 100,
                                  {band("     0", "100"), band("   100", "100"), band("   200", "50")}},
                      DayPartCase{"NoneForFive", 5, 100, {}},
                      DayPartCase{"MorningByTens", 2, 10,
                                  [] {
                                      std::vector<std::string> lines;
                                      for (int k = 0; k <= 15; ++k) {
                                          std::string bound = std::to_string(k * 10);
                                          lines.push_back(band(std::string(6 - bound.size(), ' ') + bound, "100"));
                                      }
                                      return lines;
                                  }()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RangeProbabilityTest, BandWidthBelowOneIsRefused)
{
    input(barheader + barline("09:00:00", "1000", "1150", "1000", "1000"));
    EXPECT_FALSE(barrangeprobability(in().string(), out().string(), 2, 4, 0));
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, "指定値が正しくありません。");
    EXPECT_FALSE(std::filesystem::exists(out()));
}

}  // namespace
}  // namespace qarn::analysis
