/*
 * Runs whole screening passes over a three-stock day and checks the result rows, hit counts, marks
 * and the result file byte by byte, then the second stock the passes choose. A test sets titles
 * and settings, calls a pass and reads the shared screeningwindow. That window keeps its rows and
 * marks from one pass to the next, so the order of passes inside a test matters. Two plain tests
 * run tables of cases through the scan for daily words and the quarter-month day flag.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "realtime/screening/engine/screening_pass.h"
#include "realtime/board/feed_scheduler.h"
#include "realtime/screening/engine/sq_day.h"
#include "screening_pass_fixture.h"
#include "store/minute_loader.h"
#include "store/screening_files.h"
#include "support/record_bytes.h"

namespace qarn::realtime {
namespace {

using platform::dateSerial;
using platform::timeSerial;
using testday::passday;

class ScreeningPass : public testday::ScreeningPassDay {
protected:
    // The base sets the minute folder and the master first; todaybars() then writes closes of 99,
    // 105 and 101, so a limit of 100 lets 1302 and 1303 through.
    void SetUp() override
    {
        ScreeningPassDay::SetUp();
        todaybars();
    }

    // Expected header of title n: 20 + 80 + 8 + 8 = 116 bytes. The fixture puts a blank before the
    // number in the item name; the file is expected to hold the name without it.
    static std::string header(int n)
    {
        testing::RecordBytes b;
        b.text("項目" + std::to_string(n), 20).text("見出し" + std::to_string(n), 80).f64(passday).zeros(8);
        return b.str();
    }
    static std::string emptyheader()
    {
        testing::RecordBytes b;
        b.text("", 100).f64(passday).zeros(8);
        return b.str();
    }
    // Expected hit record: 4 + 16 + 2 + 8 bytes, five floats and 66 zeros again make 116, so hits
    // can follow the headers as equal records. t counts titles from 0.
    static std::string hitbytes(std::int32_t code, const std::string& name, int t, platform::DateTime time)
    {
        testing::RecordBytes b;
        b.i32(code).text(name, 16).i16(static_cast<std::int16_t>(t)).f64(time);
        b.f32(90).f32(110).f32(80).f32(100).f32(5000).zeros(66);
        return b.str();
    }
    std::string headers(std::initializer_list<int> named) const
    {
        std::string bytes;
        for (int n = 1; n <= 10; ++n) {
            bytes += std::find(named.begin(), named.end(), n) != named.end() ? header(n) : emptyheader();
        }
        return bytes;
    }
};

TEST_F(ScreeningPass, HitsOfTwoTitlesAreRowsAndRecordsOncePerInterval)
{
    // Title n lies at index n - 1, so these two appear below as 1 and 4. Rows come stock by stock,
    // then title by title: 1302 passes both (105, 600 shares), 1303 the first one (101), 1301 with
    // 99 neither.
    title(2, "分足終値(0)>100");
    title(5, "分足出来高(0)>=500");
    screeningpassall();
    const auto& window = screeningwindow;
    ASSERT_EQ(window.screeningresultcount(), 3);
    EXPECT_EQ(window.screeningresulttable[1].code, 1302);
    EXPECT_EQ(window.screeningresulttable[1].titleindex, 1);
    EXPECT_EQ(window.screeningresulttable[2].code, 1302);
    EXPECT_EQ(window.screeningresulttable[2].titleindex, 4);
    EXPECT_EQ(window.screeningresulttable[3].code, 1303);
    EXPECT_EQ(window.titlehitcounts[1], 2);
    EXPECT_EQ(window.titlehitcounts[4], 1);
    EXPECT_EQ(window.titleblinkcounts[1], 6);
    EXPECT_EQ(window.scrollmaxima[1], 2);
    EXPECT_EQ(window.hitmarks[2][1], -1);
    EXPECT_EQ(window.hitmarks[1][1], 0);
    EXPECT_EQ(testing::readBytes(scrpath()),
              headers({2, 5}) + hitbytes(1302, "テスト", 1, testday::at(10, 0)) +
                  hitbytes(1302, "テスト", 4, testday::at(10, 0)) + hitbytes(1303, "テスト", 1, testday::at(10, 0)));

    // Within the interval the marks keep the stocks from hitting again; once the window
    // clears them, the next hit is appended as row 4.
    screeningwindow.passtime = testday::at(10, 1);
    screeningpassall();
    EXPECT_EQ(window.screeningresultcount(), 3);
    // Clears 1303 alone; 1302 is still marked, so the pass adds one row and not three.
    screeningwindow.hitmarks[3] = {};
    screeningpassall();
    EXPECT_EQ(window.screeningresultcount(), 4);
    EXPECT_EQ(store::screeningfileread(scrpath()).rows.at(3).hittime, testday::at(10, 1));
    EXPECT_FALSE(window.context->barindex.realtime);
    EXPECT_TRUE(notifier.shown().empty());
}

TEST_F(ScreeningPass, NameWithoutBlanksAndCutToEight)
{
    // The blank goes before the cut: eight characters counted with it would end one character
    // earlier, at ホール.
    screeningwindow.receivedstocks[1].name = "日本 水産ホールディングス";
    title(1, "分足終値(0)>0");
    screeningpassall();
    EXPECT_EQ(screeningwindow.screeningresulttable[1].name, "日本水産ホールデ");
}

TEST_F(ScreeningPass, WithoutAnActiveTitleNothingIsDone)
{
    title(1, "分足終値(0)>0", 1, false);  // on but disabled
    title(2, "分足終値(0)>0", 2);
    title(3, "", 1);
    // A pass that runs leaves this flag false, so finding it still true shows that the pass
    // returned early.
    screeningwindow.context->barindex.realtime = true;
    screeningpassall();
    EXPECT_FALSE(std::filesystem::exists(scrpath()));
    EXPECT_TRUE(screeningwindow.context->barindex.realtime);
    EXPECT_EQ(screeningwindow.screeningresultcount(), 0);
}

TEST_F(ScreeningPass, FalseCommonGateWritesHeadersOnly)
{
    // The value -1 turns title 10 into a gate for all stocks. While the gate is 0 no stock is
    // screened, although title 1 would hit all three; the headers are still written and the scroll
    // maximum still follows the hit count set here.
    settings::realtimesettings.RssAnalysis_CommonAnalysis = -1;
    screeningwindow.titlehitcounts[0] = 4;
    title(1, "分足終値(0)>0");
    title(10, "分足終値(0)>1000");
    screeningpassall();
    EXPECT_EQ(screeningwindow.commongate, 0);
    EXPECT_EQ(testing::readBytes(scrpath()), headers({1, 10}));
    EXPECT_EQ(screeningwindow.scrollmaxima[0], 4);
    EXPECT_FALSE(screeningwindow.context->barindex.realtime);

    title(10, "1=1");
    screeningpassall();
    EXPECT_EQ(screeningwindow.commongate, -1);
    EXPECT_EQ(screeningwindow.screeningresultcount(), 6);  // title 10 is screened as well
}

TEST_F(ScreeningPass, ListPassFiltersByRankAndSetsTheRankWord)
{
    auto& window = screeningwindow;
    window.registeredstocks = window.receivedstocks;
    window.rankposition.reset(3);
    // Positions go by registered row: 1301 is third, 1302 first and 1303 second, so a limit of 2
    // drops 1301.
    window.rankposition[1] = 3;
    window.rankposition[2] = 1;
    window.rankposition[3] = 2;
    title(1, "分足ランキング順位(0)>0");
    window.ranklimittext = "2";
    screeningpasslist();
    ASSERT_EQ(window.screeningresultcount(), 2);
    EXPECT_EQ(window.screeningresulttable[1].code, 1302);
    EXPECT_EQ(window.screeningresulttable[2].code, 1303);
    EXPECT_EQ(window.listhitmarks[2][0], -1);
    EXPECT_EQ(window.scrollmaxima[10], 3);

    // 0 means no limit. 1302 and 1303 keep their marks from the pass before, so 1301 alone is
    // added, as row 3.
    window.ranklimittext = "0";
    screeningpasslist();
    EXPECT_EQ(window.screeningresultcount(), 3);
    EXPECT_EQ(window.screeningresulttable[3].code, 1301);

    EXPECT_EQ(window.context->inputs.screenedrank, 2);  // of the last stock, 1303
    screeningpassall();
    EXPECT_EQ(window.context->inputs.screenedrank, -999);
}

TEST_F(ScreeningPass, AResultFileThatCannotBeWrittenIsSaidOnceAndCountsNothing)
{
    // Two faults meet in one pass: a missing folder and a stock without its master row. A hit
    // counts only once it is in the file, so rows, counts and marks stay as they were.
    settings::settingsfolder = (temp / "missing").string() + "/";
    title(1, "分足終値(0)>0");
    screeningwindow.receivedstocks[2].stockindex = 40;  // 1302 without its master row
    screeningpassall();
    EXPECT_EQ(screeningwindow.screeningresultcount(), 0);
    EXPECT_EQ(screeningwindow.titlehitcounts[0], 0);
    EXPECT_EQ(screeningwindow.hitmarks[1][0], 0);
    ASSERT_EQ(notifier.shown().size(), 1u);  // one box for every fault of the pass
    EXPECT_NE(notifier.shown()[0].text.find("1302"), std::string::npos) << notifier.shown()[0].text;
    EXPECT_FALSE(screeningwindow.context->barindex.realtime);
    EXPECT_FALSE(screeningpassbusy());
}

TEST_F(ScreeningPass, NoPassStartsWhileAnotherRuns)
{
    title(1, "分足終値(0)>0");
    {
        // The guard keeps the engine busy to the end of this block. Passes asked for meanwhile are
        // dropped, not queued: the three hits come only from the new call below.
        const screeningpassguard running;
        screeningpassall();
        screeningpasslist();
        EXPECT_EQ(screeningwindow.screeningresultcount(), 0);
    }
    screeningpassall();
    EXPECT_EQ(screeningwindow.screeningresultcount(), 3);
}

TEST(ScreeningDailyScan, WordsBeforeEachParenthesis)
{
    // The text before each parenthesis decides: a 分足 word needs no daily data, another word such
    // as 移動平均 does. Without a parenthesis there is nothing to judge and the answer is false.
    const std::pair<std::string, bool> cases[] = {
        {"分足終値(0)>分足始値(1)", false},
        {"分足終値(0)>移動平均(25)", true},
        {"(分足終値(0))>1", true},  // an empty first part
        {"分足終値>1", false},
        {"", false},
    };
    for (const auto& [condition, daily] : cases) {
        EXPECT_EQ(conditionneedsdaily(condition), daily) << condition;
    }
    std::string many;
    for (int n = 0; n < 3000; ++n) {
        many += "分足終値(";
    }
    EXPECT_FALSE(conditionneedsdaily(many));
    EXPECT_TRUE(conditionneedsdaily(many + "終値(0)"));
}

TEST(ScreeningSqDay, TheDayBeforeTheSecondFridayOfAQuarterMonth)
{
    // In March 2026 the Fridays are the 6th and 13th, so the 12th counts, from 09:00 through the
    // whole minute 15:15. In March 2024 the 1st is itself a Friday, which puts the second on the
    // 8th and the flag on the 7th.
    const std::pair<platform::DateTime, int> cases[] = {
        {dateSerial(2026, 3, 12) + timeSerial(9, 0, 0), 1},
        {dateSerial(2026, 3, 12) + timeSerial(15, 15, 59), 1},
        {dateSerial(2026, 3, 12) + timeSerial(15, 16, 0), 0},
        {dateSerial(2026, 3, 12) + timeSerial(8, 59, 0), 0},
        {dateSerial(2026, 3, 13) + timeSerial(10, 0, 0), 0},
        {dateSerial(2024, 3, 7) + timeSerial(10, 0, 0), 1},
        {dateSerial(2026, 4, 9) + timeSerial(10, 0, 0), 0},
        {dateSerial(2026, 12, 10) + timeSerial(12, 0, 0), 1},
        {dateSerial(2025, 3, 13) + timeSerial(10, 0, 0), 1},  // the 1st a Saturday: Fridays 7 and 14
        {dateSerial(2025, 3, 6) + timeSerial(10, 0, 0), 0},   // before the first Friday
        {dateSerial(2026, 3, 13) + timeSerial(2, 0, 0), 0},   // the night after the day
    };
    for (const auto& [moment, flag] : cases) {
        EXPECT_EQ(sqlastdayvalue(moment), flag) << platform::formatDateTime(moment);
    }
}

}  // namespace
}  // namespace qarn::realtime

namespace qarn::realtime {
namespace {

class ScreeningSecondStock : public testday::ScreeningPassDay {
protected:
    void SetUp() override
    {
        ScreeningPassDay::SetUp();
        // Some title must be active or the pass does nothing at all; the closes in these tests
        // stay below 1000, so this one adds no hits.
        title(1, "分足終値(0)>1000");
    }
    std::int32_t secondat(platform::DateTime moment)
    {
        screeningwindow.passtime = moment;
        screeningpassall();
        return store::secondstockcode;
    }
    void codes(const std::string& early, const std::string& late)
    {
        settings::realtimesettings.RssAnalysisMeigaraCode2x = early;
        settings::realtimesettings.RssAnalysisMeigaraCode2 = late;
    }
    /// Sixty bars from 09:00 for the stock, closes rising by one from `first`.
    void rising(int row, float first, float step = 1)
    {
        for (int n = 0; n < 60; ++n) {
            files.price(3, row, 1 + 5 * n, first, first, first, first + step * n, 100);
        }
    }
};

TEST_F(ScreeningSecondStock, FixedCodesByTheTimeOfThePass)
{
    files.write();
    codes("1301", "1302");
    EXPECT_EQ(secondat(testday::at(9, 0, 0)), 1301);
    EXPECT_EQ(secondat(testday::at(9, 0, 1)), 1302);
    EXPECT_EQ(secondat(passday + 1 + platform::timeSerial(2, 30, 0)), 1301);
    codes("-1303", "1302");  // one negative: still fixed, its absolute value
    EXPECT_EQ(secondat(testday::at(9, 0, 0)), 1303);
    codes("1301", "9999");  // not in the master: said once, the second stock stays
    EXPECT_EQ(secondat(testday::at(10, 0)), 1303);
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(notifier.shown()[0].text, "銘柄コード：9999が見つかりません。");
}

TEST_F(ScreeningSecondStock, ChosenByCorrelationEveryFiveMinutes)
{
    rising(3, 100);
    rising(4, 200);
    rising(5, 300);
    files.write();
    clock.set(testday::at(14, 30));
    store::currentstockindex = 5;
    store::minutebarload(5);  // the base series the choice pairs with
    // Two negative codes ask for a choice instead of a fixed code. All three series rise by one a
    // bar, so both candidates score 1.
    codes("-1301", "-1302");
    auto& window = screeningwindow;
    EXPECT_EQ(secondat(testday::at(14, 0)), 1302);  // equal correlations: the later code
    EXPECT_EQ(secondcodechosen, "-1302");
    EXPECT_EQ(window.secondstockcaption, "第二：1302|1,1");
    EXPECT_EQ(window.secondstockcolour, platform::rgb(255, 0, 0));

    codes("-1001", "-1301");  // 1001 has no bars: -999 keeps the first code, 0 for the other
    // The pass time sets the five-minute step, not the clock, which stands at 14:30 throughout.
    EXPECT_EQ(secondat(testday::at(14, 1)), 1302);  // not a multiple of five: no new choice
    EXPECT_EQ(window.secondstockcaption, "第二：1302|1,1");
    // 1301 scored 1 at 14:00, so the 0 shown for it now is not its correlation: the -999 of the
    // first code has already settled the choice.
    EXPECT_EQ(secondat(testday::at(14, 5)), 1001);
    EXPECT_EQ(window.secondstockcaption, "第二：1001|-999,0");
    EXPECT_EQ(window.secondstockcolour, 0u);
}

}  // namespace
}  // namespace qarn::realtime
