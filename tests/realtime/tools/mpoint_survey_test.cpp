/*
 * Runs the survey that picks a main chart bar length for the mini, the Dow and the dollar and
 * writes dated text reports on bands, breaks and closes. The fixture supplies five days of hourly
 * trades whose bands can be worked out by hand, a fixed clock that decides the report names, and a
 * notifier that records messages. Each test runs the survey and then reads the reports back as
 * UTF-8 lines. The chosen lengths, bar settings and minute tables are globals, so the teardown
 * resets them for the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/number_helpers.h"
#include "formula/inputs.h"
#include "formula/main_chart_minutes.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "realtime/tools/mpoint_survey.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"
#include "support/minute_fixture.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

namespace fs = std::filesystem;
using platform::dateSerial;
using platform::timeSerial;

/// Five minute files of 2026/12/14 .. 12/18, one trade an hour (120 bars at every bar
/// length): 1005 alternates 900 and 1100 (a band of 400 at every length), 1006 has no
/// trade, 1061 alternates 100.05 and 99.95 (a band of exactly 0.2), 1073 stays at 30000.
class MpointSurvey : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Gives bars of 5 minutes, 288 to a day; the maintenance test expects these settings back
        // after its survey.
        testing::minutesettings(5, 5, 5);
        settings::appfolder = base;
        settings::minutefolder = minutes.folder();
        store::resetsystemtables();
        // Trades below are placed by slot, one above the position in this list: 2 is 1005, 3 is
        // 1006, 4 is 1061 and 5 is 1073.
        testing::stockmasterset({{1005}, {1006}, {1061}, {1073}});
        for (int day = 1; day <= 5; ++day) {
            minutes.date(day, dateSerial(2026, 12, 13 + day));
            for (int hour = 0; hour < 24; ++hour) {
                // day * 24 is even, so only the hour decides. The last hour, 23, is odd and stands
                // at 08:00 of the next morning, which makes 900 and 100.05 the newest closes.
                const bool odd = (day * 24 + hour) % 2 == 1;
                // Prices 100 above and below a mean of 1000 have a deviation of 100, so the
                // distance from +2 to -2 deviations is 400. For 1061 the deviation is 0.05 and the
                // distance 0.2.
                minutes.trade(day, 2, hour * 60 + 1, odd ? 900 : 1100, 1);
                minutes.trade(day, 4, hour * 60 + 1, odd ? 100.05F : 99.95F, 1);
                minutes.trade(day, 5, hour * 60 + 1, 30000, 1);
            }
        }
        minutes.write();
    }
    void TearDown() override
    {
        settings::resetsettings();
        store::resetsystemtables();
        store::resetminutetables();
        // The survey leaves its chosen lengths in globals that formula contexts read, so they
        // would carry over into later tests.
        formula::resetmainchartminutes();
    }
    /// The report's lines in UTF-8.
    std::vector<std::string> lines(const std::string& name) const
    {
        // The name takes the clock's date, 12/18, even though the newest bar is stamped 12/19
        // 08:00.
        const std::string text = platform::utf8FromCp932(testing::readBytes(folder / ("20261218_" + name)));
        std::vector<std::string> result;
        for (std::string_view line : common::textlineviews(text)) {
            result.emplace_back(line);
        }
        return result;
    }
    static bool has(const std::vector<std::string>& lines, const std::string& line)
    {
        // Compares whole lines, so a longer line that merely contains the text does not count.
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    testing::TempFolder folder;
    std::string base = folder.path().string() + "/";
    testing::MinuteDayFiles minutes{folder, 6};
    platform::FixedClock clock{dateSerial(2026, 12, 18) + timeSerial(14, 59, 0)};
    platform::ScriptedNotifier notifier;
    // Declared after the notifier it refers to, so it is destroyed first and never outlives it.
    platform::NotifierScope scope{notifier};
};

TEST_F(MpointSurvey, TheFeedWindowsSurveyChoosesTheMainChartsAndWritesItsReports)
{
    EXPECT_EQ(mpointsurvey(feedwindowsurvey, defaultsurveyrange), std::nullopt);
    // The dollar's band of 0.2 is below its single-precision threshold, the Dow's 0 below
    // 200; the mini's 400 never is, and the feed window's survey leaves it 0.
    EXPECT_EQ(lines("トレードするメインチャートの分足.txt"),
              (std::vector<std::string>{"トレードするメインチャートの分足,0,60,60"}));
    // The report line gives the mini, the Dow and the dollar in that order; these globals must
    // agree with its 0, 60 and 60.
    EXPECT_EQ(formula::trademainminutesusd, 60);
    EXPECT_EQ(formula::trademainminutesdow, 60);
    EXPECT_EQ(formula::trademainminutes, 0);

    // The clock stands at 14:59, so the reports carry １; from 15:00 they carry ２.
    const std::vector<std::string> bands = lines("ボリンジャーバンド情報１.txt");
    EXPECT_EQ(bands.front(), std::string(133, '-'));
    EXPECT_TRUE(has(bands, "アメリカドル　60分　ボリンジャーバンド情報"));
    EXPECT_TRUE(has(bands, "60分　１００本ボリンジャーバンド；＋２～－２の差 ：0.2"));
    EXPECT_TRUE(has(bands, "ボリンジャーバンド情報調査日時： 2026/12/19 08:00:00"));
    // The 0 is the mini's length, left unchosen by this survey.
    EXPECT_TRUE(has(bands, "トレードのメインになるチャートは、中心線が１００本移動平均の0分足ボリンジャーバンドチャートです。"));
    EXPECT_TRUE(has(bands, std::string(128, '+')));
    // 1006 has no bar: no date-time, every value -999.
    EXPECT_TRUE(has(bands, "ボリンジャーバンド情報調査日時： なし"));
    EXPECT_TRUE(has(bands, "1分　２０本ボリンジャーバンド＋２ ：-999"));

    const std::vector<std::string> mpoint = lines("Ｍポイント情報１.txt");
    EXPECT_TRUE(has(mpoint, "日経２２５先物　60分買いＭポイント情報調査範囲日時：なし　～　なし"));
    EXPECT_TRUE(has(mpoint, "日経２２５先物　60分買いＭポイントブレーク価格：なし"));
    EXPECT_TRUE(has(mpoint, "調査範囲で連続ブレークした回数：なし"));
    EXPECT_TRUE(has(mpoint, "直近日経２２５先物　1分売りＭ３日時：なし"));
    // The range reaches back past the first bar: it runs from bar 1 to the newest.
    EXPECT_TRUE(has(mpoint, "ＣＭＥダウ先物　60分買いＭポイント情報調査範囲日時：2026/12/14 09:00:00　～　2026/12/19 08:00:00"));

    // Closes are listed as dollar, Dow, 1006 and mini. A series without bars gives なし for its time
    // and -999 for its price.
    EXPECT_EQ(lines("分足終値情報.txt"),
              (std::vector<std::string>{"ドルの分足終値情報,2026/12/19 08:00:00,100.05",
                                        "ＣＭＥダウ先物の分足終値情報,2026/12/19 08:00:00,30000",
                                        "日経２２５先物の分足終値情報,なし,-999",
                                        "日経２２５先物ミニの分足終値情報,2026/12/19 08:00:00,900"}));
    EXPECT_TRUE(fs::exists(folder / "20261218_トレードするメインチャートの分足（履歴）.txt"));
}

TEST_F(MpointSurvey, TheMaintenanceSurveyFallsBackToOneMinuteAndPutsTheBarSettingsBack)
{
    EXPECT_EQ(mpointsurvey(maintenancesurvey, defaultsurveyrange), std::nullopt);
    // The mini's band of 400 fits at no length, as before, but this survey then settles on 1 where
    // the feed window's leaves 0.
    EXPECT_EQ(lines("トレードするメインチャートの分足.txt"),
              (std::vector<std::string>{"トレードするメインチャートの分足,1,60,60"}));
    const std::vector<std::string> bands = lines("ボリンジャーバンド情報１.txt");
    EXPECT_EQ(bands.front(), std::string(120, '-'));
    EXPECT_TRUE(has(bands, std::string(120, '+')));
    // The survey goes through several bar lengths, so the 5-minute setting of the fixture has to
    // be put back along with its matching 1440 / 5 = 288 bars a day.
    EXPECT_EQ(settings::minutesperbar, 5);
    EXPECT_EQ(settings::barsperday, 288);
    EXPECT_EQ(store::currentstockcode, 1005);
    // The current stock is to have its minute bars loaded as well, not just its code set.
    EXPECT_GT(store::minutebarcount, 0);
    // Each survey adds a line to the history; a formula context made now reads the mini's
    // main chart.
    clock.set(dateSerial(2026, 12, 18) + timeSerial(15, 0, 0));
    // Run again one minute later, at 15:00: the history gains a second line, while the band and
    // break reports go to new files marked ２.
    EXPECT_EQ(mpointsurvey(maintenancesurvey, defaultsurveyrange), std::nullopt);
    EXPECT_EQ(lines("トレードするメインチャートの分足（履歴）.txt"),
              (std::vector<std::string>{"2026/12/18 14:59:00,トレードするメインチャートの分足,1,60,60",
                                        "2026/12/18 15:00:00,トレードするメインチャートの分足,1,60,60"}));
    EXPECT_TRUE(fs::exists(folder / "20261218_ボリンジャーバンド情報２.txt"));
    EXPECT_TRUE(fs::exists(folder / "20261218_Ｍポイント情報２.txt"));
    // A newly made set of inputs picks up the chosen length from the global, here the mini's 1.
    EXPECT_EQ(formula::FormulaInputs{}.trademainchartminutes, 1);
}

TEST_F(MpointSurvey, AtEightOClockValuesAreTakenOneBarBeforeTheNewest)
{
    // Only the hour of the clock differs from the first test, yet the survey now takes its values
    // from the 07:00 bar although the 08:00 bar exists.
    clock.set(dateSerial(2026, 12, 18) + timeSerial(8, 30, 0));
    EXPECT_EQ(mpointsurvey(feedwindowsurvey, defaultsurveyrange), std::nullopt);
    const std::vector<std::string> bands = lines("ボリンジャーバンド情報１.txt");
    EXPECT_TRUE(has(bands, "ボリンジャーバンド情報調査日時： 2026/12/19 07:00:00"));
    EXPECT_FALSE(has(bands, "ボリンジャーバンド情報調査日時： 2026/12/19 08:00:00"));
}

TEST_F(MpointSurvey, ASeriesTheMasterLacksIsSurveyedAsEmptyAfterOneMessage)
{
    // The minute files still hold trades in slot 5, but without a master row the survey can't find
    // the series.
    testing::stockmasterset({{1005}, {1006}, {1061}});
    EXPECT_EQ(mpointsurvey(maintenancesurvey, defaultsurveyrange), std::nullopt);
    // Exactly one message, although the missing series is reported on at more than one bar length.
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, "銘柄コード：1073が見つかりません。");
    // The missing Dow gets 0, not the fallback of 1, which is the mini's; the dollar is chosen as
    // usual.
    EXPECT_EQ(lines("トレードするメインチャートの分足.txt"),
              (std::vector<std::string>{"トレードするメインチャートの分足,1,0,60"}));
    EXPECT_TRUE(has(lines("Ｍポイント情報１.txt"), "ＣＭＥダウ先物　5分売りＭポイント情報調査範囲日時：なし　～　なし"));
    EXPECT_EQ(lines("分足終値情報.txt")[1], "ＣＭＥダウ先物の分足終値情報,なし,-999");
}

TEST_F(MpointSurvey, BreaksAreListedOneByOneWithTheirPointsAndCounts)
{
    // 1006 climbs in steps: a low, a high, a higher low, then above the high, again and again.
    const float steps[] = {1000, 900, 1100, 1000, 1200, 1100, 1300, 1200, 1400, 1300, 1500, 1400, 1600};
    // After the leading 1000 the steps form three groups of four: 900, 1100, 1000, 1200, then
    // 1100, 1300, 1200, 1400, then 1300, 1500, 1400, 1600. Each group is a low, a high, a higher
    // low and a price above the high. Hour 0 is 09:00, so the last step falls at 21:00.
    for (int hour = 0; hour < 13; ++hour) {
        minutes.trade(5, 3, hour * 60 + 1, steps[hour], 1);
    }
    // The setup has already written the files, so they are written again to take in the trades of
    // 1006.
    minutes.write();
    EXPECT_EQ(mpointsurvey(feedwindowsurvey, defaultsurveyrange), std::nullopt);
    const std::vector<std::string> mpoint = lines("Ｍポイント情報１.txt");
    const std::string x = "日経２２５先物　60分買い";
    const auto first = std::find(mpoint.begin(), mpoint.end(), x + "Ｍポイント情報");
    ASSERT_NE(first, mpoint.end());
    // The section has 35 lines: title, range, three breaks of seven lines each, two counts, nine
    // lines on the latest points and the closing rule.
    const std::vector<std::string> section(first, first + 35);
    EXPECT_EQ(section[1], x + "Ｍポイント情報調査範囲日時：2026/12/18 09:00:00　～　2026/12/18 21:00:00");
    // The price of 1200 at 13:00 passes the high of 1100 from 11:00. The break price is that high,
    // and the loss cut is the low of 1000 from 12:00.
    EXPECT_EQ(std::vector<std::string>(section.begin() + 2, section.begin() + 9),
              (std::vector<std::string>{x + "++++++++++          1回目　Ｍポイントブレーク情報          ++++++++++",
                                        x + "Ｍポイントブレーク価格：1100", x + "Ｍポイントブレーク日時：2026/12/18 13:00:00",
                                        x + "Ｍポイントブレークロスカット価格：1000",
                                        x + "ＭポイントブレークＭ１日時：2026/12/18 10:00:00",
                                        x + "ＭポイントブレークＭ２日時：2026/12/18 11:00:00",
                                        x + "ＭポイントブレークＭ３日時：2026/12/18 12:00:00"}));
    EXPECT_EQ(section[16], x + "++++++++++          3回目　Ｍポイントブレーク情報          ++++++++++");
    // The latest points are those of the third group, at 18:00, 19:00 and 20:00. High and low are
    // equal because each bar holds a single trade.
    EXPECT_EQ(std::vector<std::string>(section.begin() + 23, section.end()),
              (std::vector<std::string>{"調査範囲でブレークした回数：3", "調査範囲で連続ブレークした回数：3",
                                        "直近" + x + "Ｍ１高値価格：1300", "直近" + x + "Ｍ１安値価格：1300",
                                        "直近" + x + "Ｍ１日時：2026/12/18 18:00:00", "直近" + x + "Ｍ２高値価格：1500",
                                        "直近" + x + "Ｍ２安値価格：1500", "直近" + x + "Ｍ２日時：2026/12/18 19:00:00",
                                        "直近" + x + "Ｍ３高値価格：1400", "直近" + x + "Ｍ３安値価格：1400",
                                        "直近" + x + "Ｍ３日時：2026/12/18 20:00:00", std::string(133, '-')}));
}

}  // namespace
}  // namespace qarn::realtime
