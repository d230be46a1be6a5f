#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/analysis_tables.h"
#include "analysis/ranking/ranking_csv.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/record_file.h"
#include "settings/ini_sections.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"
#include "support/temp_folder.h"

namespace qarn::analysis {
namespace {

TEST(RankValueText, WholeNumbersStayAndFractionsRoundToHundredthsAwayFromZero)
{
    const std::vector<std::pair<double, const char*>> cases = {
        {12, "12"},       {0, "0"},         {-999, "-999"},   {1234, "1234"},  {2.5, "2.5"},
        {3.14159, "3.14"}, {0.126, "0.13"}, {1.234, "1.23"},  {1.236, "1.24"}, {-1.236, "-1.24"},
        {-0.126, "-0.13"}, {-2.5, "-2.5"},  {1e15, "1E+15"},  {0.004, "0"},    {99.995, "100"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(rankvaluetext(value), text) << value;
    }
}

TEST(RankCsvAnswer, KindMarketAndCountOfEachKindOfAnswer)
{
    struct Case {
        const char* answer;
        int kind, market, count;
    };
    const std::vector<Case> cases = {
        {"0", 0, 0, 900},   {"5", 5, 0, 900},   {"1,50", 1, 0, 50}, {"40", 4, 0, 900},  {"41", 4, 1, 900},
        {"43", 4, 3, 900},  {"9", 4, 0, 900},   {"01", 4, 0, 900},  {"1.0", 4, 0, 900}, {"abc", 0, 0, 900},
        {"１", 0, 0, 900},  {",20", 0, 0, 20},  {"0,0", 0, 0, 0},   {"0,-5", 0, 0, -5}, {"0,2.5", 0, 0, 2},
        {"0,x", 0, 0, 900}, {"0,99999", 0, 0, 32767}, {"0,-99999", 0, 0, -32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const std::optional<rankcsvrequest> request = rankcsvanswer(c.answer, 900);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->kind, c.kind);
        EXPECT_EQ(request->market, c.market);
        EXPECT_EQ(request->maxcount, c.count);
    }
    EXPECT_FALSE(rankcsvanswer("", 900));
}

class RankingCsv : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        store::resetsystemtables();
        resetanalysistables();
        settings::settingsfolder = testing::folderOf(folder);
        settings::appfolder = testing::folderOf(folder);
        (void)settings::rankinginiload();
        std::filesystem::create_directories(folder / "rank");
        testing::stockmasterset({{1301, 1, 10, "極洋 ﾏﾙﾊ", 4},
                                 {1332, 2, 10, "一二三四五六七八九十", 5},
                                 {1333, 3, 10, " 前空白", 0},
                                 {1334, 1, 10, "日本水産", 5},
                                 {1335, 2, 10, "消えた", 4, -1},
                                 {1400, 1, 10, "上場廃止"}});
        store::deletedlist.reset(1);
        store::deletedlist[1].code = 1335;
        store::deletedcount = 1;
        // Held in value order; the last row's code is no longer in the master (whose 1400
        // came after the file).
        hold({{1334, 4.5}, {1332, 3.126}, {1335, 3}, {1301, 2}, {1333, 1}, {9999, -0.126}});
    }
    void TearDown() override
    {
        resetanalysistables();
        store::resetsystemtables();
        settings::resetsettings();
    }

    static void hold(const std::vector<std::pair<std::int32_t, double>> rows)
    {
        rankingrows.reset(static_cast<std::size_t>(store::stockcount) + 1);
        currentrankingheader.rowcount = static_cast<std::int16_t>(rows.size());
        currentrankingheader.analysisdate = platform::dateSerial(2024, 3, 15);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rankingrecord& row = rankingrows[static_cast<long long>(i) + 1];
            row.code = rows[i].first;
            const int masterrow = store::stockmasterrow(row.code);
            row.name = masterrow == -999 ? "名無し" : store::stockmaster[masterrow].companyname;
            row.values = {static_cast<double>(row.code), rows[i].second, 0, -999, 0, 0, 0, 1234};
        }
    }

    /// The data lines of the answer, as UTF-8.
    static std::vector<std::string> lines(const std::string& answer)
    {
        const std::optional<std::string> text = rankcsvtext(*rankcsvanswer(answer, store::stockcount));
        std::vector<std::string> out;
        if (!text) {
            return out;
        }
        const std::string utf8 = platform::utf8FromCp932(*text);
        for (std::size_t at = utf8.find("\r\n") + 2; at < utf8.size();) {
            const std::size_t end = utf8.find("\r\n", at);
            out.push_back(utf8.substr(at, end - at));
            at = end + 2;
        }
        return out;
    }

    testing::TempFolder folder;
};

TEST_F(RankingCsv, EveryStockButTheDeletedOneIsRankedByItsLineInTheFile)
{
    const std::optional<std::string> text = rankcsvtext({.kind = 0, .market = 0, .maxcount = 100});
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, platform::cp932FromUtf8(
                         "銘柄コード,銘柄名,上場コード,上場種別コード,出来高,前日比率,乖離率,ＰＥＲ,α値,β値,γ値,順位\r\n"
                         "1334,日本水産,1,5,4.5,0,-999,0,0,0,1234,1\r\n"
                         "1332,一二三四五六七八,2,5,3.13,0,-999,0,0,0,1234,2\r\n"
                         "1301,極洋,1,4,2,0,-999,0,0,0,1234,3\r\n"
                         "1333,,3,0,1,0,-999,0,0,0,1234,4\r\n"
                         "9999,名無し,0,0,-0.13,0,-999,0,0,0,1234,5\r\n"));
}

TEST_F(RankingCsv, KindsMarketsAndCountsChooseTheLines)
{
    const auto codes = [](const std::string& answer) {
        std::vector<std::string> out;
        for (const std::string& line : lines(answer)) {
            out.push_back(line.substr(0, line.find(',')) + ":" + line.substr(line.rfind(',') + 1));
        }
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(codes("1"), (V{"1334:1", "1301:2"}));
    EXPECT_EQ(codes("4"), (V{"1334:1", "1332:2", "1301:3"}));
    EXPECT_EQ(codes("41"), (V{"1334:1", "1301:2"}));
    EXPECT_EQ(codes("5"), (V{"1334:1", "1332:2"}));
    EXPECT_EQ(codes("9"), codes("40"));
    EXPECT_EQ(codes(",2"), (V{"1334:1", "1332:2"}));
    EXPECT_EQ(codes("0,0"), V{});
    EXPECT_EQ(codes("0,-3"), V{});
    settings::rankmaxcsvcount = 3;
    EXPECT_EQ(codes("0"), (V{"1334:1", "1332:2", "1301:3"}));
}

TEST_F(RankingCsv, NothingHeldWritesNoFileAndAFileThatCannotBeWrittenIsReported)
{
    const std::filesystem::path csv = folder / "rank" / "R20240315.csv";
    rankcsvfilewrite({.kind = 0, .market = 0, .maxcount = 100});
    EXPECT_TRUE(std::filesystem::exists(csv));

    std::filesystem::remove(csv);
    for (const std::int16_t rowcount : {std::int16_t{0}, static_cast<std::int16_t>(store::stockcount)}) {
        currentrankingheader.rowcount = rowcount;  // none, or an older file's refused rows
        EXPECT_FALSE(rankcsvtext({.kind = 0, .market = 0, .maxcount = 100}));
        rankcsvfilewrite({.kind = 0, .market = 0, .maxcount = 100});
        EXPECT_FALSE(std::filesystem::exists(csv));
    }

    currentrankingheader.rowcount = 5;
    std::filesystem::remove(folder / "rank");
    EXPECT_THROW(rankcsvfilewrite({.kind = 0, .market = 0, .maxcount = 100}), platform::FileError);
    EXPECT_FALSE(std::filesystem::exists(csv));
}

}  // namespace
}  // namespace qarn::analysis
