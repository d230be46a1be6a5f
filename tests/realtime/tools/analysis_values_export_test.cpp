#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "realtime/screening/engine/screening_inputs.h"
#include "realtime/tools/analysis_values_export.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "support/folder_snapshot.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

using platform::dateSerial;

/// The instruments the fixture's master lacks, in the order the run meets them.
const std::string missinginstruments = "銘柄コード：1005、1006、1007、1009、1061、1062、1051、1052、1053、1054、1072";

/// Three of the fourteen instruments (1001 and 1002 with every item, 1020 with ten), stock
/// 1304 and stock 7203 over thirty trading days; today is the day after the newest, so
/// that the newest loaded day is day 30. Stock s closes day d at 1000 s + d.
class AnalysisValuesExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        store::resetsystemtables();
        store.stocks(5).days(30).firstday(dateSerial(2026, 11, 2)).stockcode(2, 1002).stockcode(3, 1020).stockcode(5, 7203);
        store.prices([](int s, int d) {
            const float close = static_cast<float>(1000 * s + d);
            return testing::StoredDay{close - 10, close + 5, close - 20, close, 100};
        });
        store.open();
        settings::appfolder = store.folder();
        clock.emplace(store.date(30) + 1 + platform::timeSerial(8, 0, 0));
        store::currentstockselect(1002);
    }
    void TearDown() override
    {
        store::resetsystemtables();
        store::resetpricetables();
        settings::resetsettings();
        realtimeitemtextstable.reset(realtimeitemcount);
    }
    std::optional<std::string> run()
    {
        return analysisvaluesexport([this] { ++yields; });
    }
    static void writefile(const std::string& text) { testing::writeBytes(itemvaluespath(), platform::cp932FromUtf8(text)); }
    static std::string filetext() { return platform::utf8FromCp932(testing::readBytes(itemvaluespath())); }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : notifier.shown()) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    testing::TempFolder folder;
    testing::StoreBuilder store{folder};
    std::optional<platform::FixedClock> clock;
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
    int yields = 0;
};

TEST_F(AnalysisValuesExport, WithoutAFileTheInstrumentBlockIsWrittenAndASecondRunReplacesIt)
{
    EXPECT_EQ(run(), std::nullopt);
    const std::string text = filetext();
    // The instruments the master holds write their valued items, under their own numbers.
    EXPECT_EQ(text.rfind("101,1019,日経平均の始値（昨日）\r\n102,1034,日経平均の高値（昨日）\r\n", 0), 0u);
    EXPECT_NE(text.find("\r\n111,1027,日経平均の５日移動平均\r\n"), std::string::npos);
    EXPECT_EQ(text.find("\r\n115,"), std::string::npos);  // no 200 days to average
    EXPECT_NE(text.find("\r\n201,2019,TOPIXの始値（昨日）\r\n"), std::string::npos);
    const std::string shortblock = "801,3019,日経平均ＶＩの始値（昨日）\r\n802,3034,日経平均ＶＩの高値（昨日）\r\n"
                                   "803,3009,日経平均ＶＩの安値（昨日）\r\n804,3029,日経平均ＶＩの終値（昨日）\r\n"
                                   "805,100,日経平均ＶＩの出来高（昨日）\r\n806,3018,日経平均ＶＩの始値（一昨日）\r\n"
                                   "807,3033,日経平均ＶＩの高値（一昨日）\r\n808,3008,日経平均ＶＩの安値（一昨日）\r\n"
                                   "809,3028,日経平均ＶＩの終値（一昨日）\r\n810,100,日経平均ＶＩの出来高（一昨日）\r\n";
    ASSERT_GE(text.size(), shortblock.size());
    EXPECT_EQ(text.substr(text.size() - shortblock.size()), shortblock);
    // The eleven instruments the master lacks are named together, in one message.
    EXPECT_EQ(messages(), std::vector<std::string>{missinginstruments + "が見つかりません。"});
    EXPECT_EQ(yields, 14);
    EXPECT_EQ(store::currentstockcode, 1002);
    EXPECT_FLOAT_EQ(store::dailybars[store::newestdayindex].close, 2030);

    const std::string first = testing::readBytes(itemvaluespath());
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(testing::readBytes(itemvaluespath()), first);

    // In blind mode the chart stock's code reads 10000: it is found again by its master row.
    store::blindmode = -1;
    store::currentstockselect(1304);
    const int row = store::currentstockindex;
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(store::currentstockindex, row);
    EXPECT_FLOAT_EQ(store::dailybars[store::newestdayindex].close, 4030);
}

TEST_F(AnalysisValuesExport, UserRowsAreValuedAgainAndLinesWithoutAValueAreKeptAsTheyStood)
{
    writefile("101,1,日経平均の始値（昨日）\r\n"      // the old block, replaced
              "5,,my caption,終値(-1),7203\r\n"
              "9,,unknown,終値(-1),9999\r\n"            // a stock the master lacks
              "007,1,seven,終値(-2),7203,extra\r\n"
              "10,,again,終値(-1),9999\r\n"
              "8,,ma,移動平均(5,-1),7203\r\n"           // the comma cuts the formula
              "12,3.5,fixed caption\r\n"                // typed by hand
              "11,,short,終値(-40),1304\r\n"            // too few days
              "101,,reuse,終値(-1),1304\r\n"
              "20,,decimals by size,終値(-1) / 3,7203\r\n"
              "21,,,終値(-1) / 30,7203\r\n"
              "22,,,終値(-1) / 70,7203\r\n"
              "23,,,終値(-1) / 7000,7203");
    EXPECT_EQ(run(), std::nullopt);
    const std::string rows = "5,5029,my caption,終値(-1),7203\r\n"
                             "9,,unknown,終値(-1),9999\r\n"
                             "7,5028,seven,終値(-2),7203\r\n"
                             "10,,again,終値(-1),9999\r\n"
                             "8,,ma,移動平均(5,-1),7203\r\n"
                             "12,3.5,fixed caption\r\n"
                             "11,,short,終値(-40),1304\r\n"
                             "101,4029,reuse,終値(-1),1304\r\n"
                             "20,1676.33,decimals by size,終値(-1) / 3,7203\r\n"
                             "21,167.633,,終値(-1) / 30,7203\r\n"
                             "22,71.8429,,終値(-1) / 70,7203\r\n"
                             "23,0.7184,,終値(-1) / 7000,7203\r\n";
    const std::string text = filetext();
    ASSERT_GE(text.size(), rows.size());
    EXPECT_EQ(text.substr(text.size() - rows.size()), rows);
    EXPECT_EQ(text.rfind("101,1019,日経平均の始値（昨日）\r\n", 0), 0u);
    // A row's stock the master lacks joins the one message, once however many rows name it.
    EXPECT_EQ(messages(), std::vector<std::string>{missinginstruments + "、9999が見つかりません。"});
    EXPECT_EQ(store::currentstockcode, 1002);
    EXPECT_FLOAT_EQ(store::dailybars[store::newestdayindex].close, 2030);

    // The screening window reads the file back: the later of two lines of one number wins.
    formula::EvaluationContext context;
    itemvaluesload(context);
    EXPECT_EQ(context.inputs.realtimeitemvalues[100], 4029);
    EXPECT_EQ(realtimeitemtextstable[101], "reuse");
    EXPECT_EQ(context.inputs.realtimeitemvalues[6], 5028);
    EXPECT_EQ(context.inputs.realtimeitemvalues[11], 3.5);
    EXPECT_EQ(realtimeitemtextstable[801], "日経平均ＶＩの始値（昨日）");
}

// A rewrite failing at, or killed before, each step of its replacement leaves the file as
// it was or, from the rename on, as rewritten; a failure says so.
TEST_F(AnalysisValuesExport, ARewriteStoppedAtAnyStepLeavesTheOldFileWhole)
{
    writefile("5,1,my caption,終値(-1),7203\r\n");
    const std::string before = testing::readBytes(itemvaluespath());
    ASSERT_EQ(run(), std::nullopt);
    const std::string after = testing::readBytes(itemvaluespath());
    ASSERT_NE(after, before);
    constexpr platform::ReplaceStep steps[] = {platform::ReplaceStep::create, platform::ReplaceStep::fill,
                                               platform::ReplaceStep::sync, platform::ReplaceStep::rename,
                                               platform::ReplaceStep::folderSync};
    for (const platform::ReplaceStep step : steps) {
        for (const bool kill : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(step)) + (kill ? " killed" : " failed"));
            testing::writeBytes(itemvaluespath(), before);
            platform::replacestepfault = [&](platform::ReplaceStep at) {
                if (at == step && kill) {
                    testing::killself();
                }
                return at == step;
            };
            if (kill) {
                EXPECT_TRUE(testing::killedinchild([&] { (void)run(); }));
            } else {
                const std::optional<std::string> failure = run();
                ASSERT_TRUE(failure.has_value());
                EXPECT_EQ(failure->rfind("ファイルに書き込めません。（" + itemvaluespath() + "）", 0), 0u) << *failure;
            }
            platform::replacestepfault = nullptr;
            const std::string now = testing::readBytes(itemvaluespath());
            EXPECT_TRUE(now == before || now == after);
            if (step <= platform::ReplaceStep::rename) {
                EXPECT_EQ(now, before);
            }
        }
    }
}

}  // namespace
}  // namespace qarn::realtime
