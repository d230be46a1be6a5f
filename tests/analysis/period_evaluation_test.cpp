// The evaluation of a trade file by month, year and whole period, compared byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/simulation/period_evaluation.h"
#include "platform/encoding.h"
#include "support/temp_folder.h"

namespace qarn::analysis {
namespace {

const std::string header =
    "日付,勝ちトレード数,負けトレード数,分けトレード数,売買回数,勝率,利益,損失,損益,プロフィットファクター,"
    "勝ちトレードの平均利益,負けトレードの平均損失,ペイオフレシオ";

/// A stock trade file's header and lines: exit date in field 2, profit in field 6.
const std::string tradeheader = "新規売買日付,返済売買日付,新規売買株価,返済売買株価,売買株数,損益,総損益";

// The entry date stays in January 2024, so grouping by the wrong date column would show up as a
// line for that month.
std::string trade(const std::string& exitdate, const std::string& profit)
{
    return "2024年01月04日," + exitdate + ",100,110,100," + profit + ",0";
}

// Each test passes through real files in a temporary folder: the lines are written in code page
// 932 with CR LF, evaluated into a second file, and read back as UTF-8.
class PeriodEvaluationTest : public ::testing::Test {
protected:
    /// Evaluates the lines (date column 2, profit column 6) and returns the output's lines.
    std::vector<std::string> evaluate(const std::vector<std::string>& lines, int datecolumn = 2, int profitcolumn = 6)
    {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        testing::writeBytes(folder / "in.csv", platform::cp932FromUtf8(text));
        // An EXPECT is used because ASSERT can't be used in a function that returns a value. If
        // the evaluation fails, the test goes on and the comparison of the lines reports as well.
        EXPECT_TRUE(periodevaluationput((folder / "in.csv").string(), (folder / "out.csv").string(), datecolumn,
                                        profitcolumn));
        const std::string bytes = platform::utf8FromCp932(testing::readBytes(folder / "out.csv"));
        std::vector<std::string> out;
        // Splits at CR LF. Without the break, an unterminated last line would never end the loop,
        // since npos + 2 wraps round to 1.
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t end = bytes.find("\r\n", at);
            EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
            if (end == std::string::npos) {
                break;
            }
            out.push_back(bytes.substr(at, end - at));
            at = end + 2;
        }
        return out;
    }

    testing::TempFolder folder;
};

// The figures are the twelve fields that follow the period's name, in the header's order.
struct MonthCase {
    const char* name;
    std::vector<const char*> profits;
    const char* figures;
};

TEST_F(PeriodEvaluationTest, OneMonthGivesItsFiguresOnEveryLine)
{
    // In the first case 1000, -300 and -200 give one win in three, 33.33 per cent. The profit
    // factor is 1000 / 500 = 2, and the payoff ratio is the average win over the average loss,
    // 1000 / 250 = 4. Without a loss or without a win both ratios are 0 instead of a division by
    // zero. Sums keep their decimals while averages are rounded to two: -0.125 stays as the loss
    // but averages to -0.13, where rounding to even would give -0.12.
    const MonthCase cases[] = {
        {"win and two losses", {"1000", "-300", "-200"}, "1,2,0,3,33.33,1000,-500,500,2,1000,-250,4"},
        {"wins only", {"100", "50.5"}, "2,0,0,2,100,150.5,0,150.5,0,75.25,0,0"},
        {"losses only", {"-100", "-0.125"}, "0,2,0,2,0,0,-100.125,-100.125,0,0,-50.06,0"},
        {"a draw counts only as a trade", {"0", "100", "-50"}, "1,1,1,3,33.33,100,-50,50,2,100,-50,2"},
        {"rates round halves away from zero", {"-0.125"}, "0,1,0,1,0,0,-0.125,-0.125,0,0,-0.13,0"},
        {"two thirds", {"1", "1", "-1"}, "2,1,0,3,66.67,2,-1,1,2,1,-1,1"},
    };
    for (const MonthCase& c : cases) {
        std::vector<std::string> lines = {tradeheader};
        for (const char* profit : c.profits) {
            lines.push_back(trade("2024年03月15日", profit));
        }
        const std::string figures = c.figures;
        // With a single month, the year and the whole period cover the same trades, so the three
        // lines differ only in their names.
        EXPECT_EQ(evaluate(lines), (std::vector<std::string>{header, "2024年03月," + figures, "2024年," + figures,
                                                              "全期間," + figures}))
            << c.name;
    }
}

TEST_F(PeriodEvaluationTest, MonthsAndYearsCloseAsTheDatesMoveOn)
{
    // A month without trades gets no line, as April 2023 shows, and a year's line follows its last
    // month. Ratios come from the period's own sums, not from its months' ratios: 2023 has 120 /
    // 50 = 2.4, and the whole period 120 / 60 = 2.
    const auto lines = evaluate({tradeheader, trade("2023年03月01日", "100"), trade("2023年03月31日", "-50"),
                                 trade("2023年05月02日", "20"), trade("2024年03月10日", "-10")});
    EXPECT_EQ(lines, (std::vector<std::string>{
                         header,
                         "2023年03月,1,1,0,2,50,100,-50,50,2,100,-50,2",
                         "2023年05月,1,0,0,1,100,20,0,20,0,20,0,0",
                         "2023年,2,1,0,3,66.67,120,-50,70,2.4,60,-50,1.2",
                         "2024年03月,0,1,0,1,0,0,-10,-10,0,0,-10,0",
                         "2024年,0,1,0,1,0,0,-10,-10,0,0,-10,0",
                         "全期間,2,2,0,4,50,120,-60,60,2,60,-30,2",
                     }));
}

TEST_F(PeriodEvaluationTest, AMonthMetAgainOpensASecondLine)
{
    // A month closes as soon as a line with another month arrives, and the trades are not sorted
    // first. The year still gathers all three, 10 + 20 + 30 = 60. There is no header line here,
    // and the first trade is counted all the same.
    const auto lines =
        evaluate({trade("2024年03月01日", "10"), trade("2024年04月01日", "20"), trade("2024年03月20日", "30")});
    EXPECT_EQ(lines, (std::vector<std::string>{
                         header,
                         "2024年03月,1,0,0,1,100,10,0,10,0,10,0,0",
                         "2024年04月,1,0,0,1,100,20,0,20,0,20,0,0",
                         "2024年03月,1,0,0,1,100,30,0,30,0,30,0,0",
                         "2024年,3,0,0,3,100,60,0,60,0,20,0,0",
                         "全期間,3,0,0,3,100,60,0,60,0,20,0,0",
                     }));
}

TEST_F(PeriodEvaluationTest, NoTradeLineGivesTheStartingDatesLinesWithZeros)
{
    const std::string zeros = ",0,0,0,0,0,0,0,0,0,0,0,0";
    // None of these lines counts: the header, an empty line, a profit that is not a number, month
    // 13 and an empty profit. The three closing lines are still written, under the date the
    // evaluation starts from.
    const auto lines = evaluate({tradeheader, "", trade("2024年03月01日", "abc"), trade("2024年13月01日", "10"),
                                 trade("2024/03/01", "")});
    EXPECT_EQ(lines, (std::vector<std::string>{header, "1960年03月" + zeros, "1960年" + zeros, "全期間" + zeros}));
}

TEST_F(PeriodEvaluationTest, ReadsSlashDatesAndFieldsBeyondTheTenth)
{
    // The all-stock file's layout: exit date "yyyy/mm/dd" in field 2, profit in field 8; the
    // lines here carry fourteen fields and the profit is read from field 12.
    const std::string rest = ",1001,ABC     ,100,110,100,0,1,2,3,";
    // Field 8 holds 0 in both lines and field 12 holds 15 and -5, so reading the profit from field
    // 8 would give two draws instead of a win and a loss.
    const auto lines =
        evaluate({"2024/01/04,2024/02/05" + rest + "15,x,y", "2024/01/04,2024/02/06" + rest + "-5,x,y"}, 2, 12);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         header,
                         "2024年02月,1,1,0,2,50,15,-5,10,3,15,-5,3",
                         "2024年,1,1,0,2,50,15,-5,10,3,15,-5,3",
                         "全期間,1,1,0,2,50,15,-5,10,3,15,-5,3",
                     }));
}

TEST_F(PeriodEvaluationTest, AMissingInputFailsNamingIt)
{
    // The result is kept in a variable because both its success and its reason are checked. The
    // reason must contain the name of the input file.
    const auto result =
        periodevaluationput((folder / "none.csv").string(), (folder / "out.csv").string(), 2, 6);
    EXPECT_FALSE(result);
    EXPECT_NE(result.reason().find("none.csv"), std::string::npos);
}

}  // namespace
}  // namespace qarn::analysis
