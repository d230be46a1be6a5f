/*
 * Feeds price files to the CSV update and checks the daily and weekly files it keeps for each
 * stock. Every run goes through importfilepath, and later runs build on the rows earlier ones
 * stored, so the order of the days matters. The dates are chosen around a week's end: 20 and 21
 * June 2024 are a Thursday and a Friday, 24 June the next Monday. The last test counts and breaks
 * the writes through the journal's fault point.
 */
#include <gtest/gtest.h>

#include "download/csv_update.h"
#include "download/download_tables.h"
#include "download/price_file.h"
#include "store/store_journal.h"
#include "support/store_faults.h"
#include "import_fixture.h"

namespace qarn::testing {
namespace {

class CsvUpdate : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        std::string root = folder.path().string() + "/";
        settings::appfolder = root + "app/";
        settings::csvday_dir = root + "brand/";
        settings::csvweek_dir = root + "brand_w/";
        settings::backupfolder = root + "old/";
        settings::systemfolder = root;  // the import's journal lies there
        std::filesystem::create_directories(folder / "app");
        std::filesystem::create_directories(folder / "files");
    }
    void day(const std::vector<std::string>& lines)
    {
        download::importfilepath = pricefile("day.txt", lines);
        download::csvupdate();
    }
    std::string text(const std::string& relative) const
    {
        // Decoded to UTF-8 so that the contents compare with plain literals; line ends stay as
        // stored, \r\n in the price files and a bare \r in the log.
        return platform::utf8FromCp932(readBytes(folder / relative));
    }
};

TEST_F(CsvUpdate, DaysAndWeeksOfANewListingAndOfADayWithoutTrades)
{
    day({"20240620", "1302,1,\"銘柄2\",100,110,90,105,12", "12345,1,\"長い\",1,1,1,1,1", "1303,1,\"無商い\",1,1,1,1,0"});
    const std::string head = "1302,\"銘柄2\"\r\n年月日,始値,高値,安値,終値,出来高\r\n";
    EXPECT_EQ(text("brand/1302.csv"), head + "2024/06/20,100,110,90,105,12\r\n");
    EXPECT_EQ(text("brand_w/1302.csv"), head + "2024/06/20,100,110,90,105,12\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "brand" / "1303.csv"));
    EXPECT_FALSE(std::filesystem::exists(folder / "brand_w" / "1303.csv"));
    EXPECT_EQ(text("app/K20240620.LOG"), "新規上場銘柄があります\r1302,\"銘柄2\"\r1303,\"無商い\"");
    ASSERT_EQ(download::refusedlines.size(), 1U);
    EXPECT_NE(download::refusedlines[0].find("3行目：12345,1"), std::string::npos);

    day({"20240621", "1302,1,\"銘柄2\",104,120,95,118,8"});
    // Friday merges into Thursday's row, which keeps its date and open: high max(110, 120) = 120,
    // low min(90, 95) = 90, close 118, volume 12 + 8 = 20.
    EXPECT_EQ(text("brand_w/1302.csv"), head + "2024/06/20,100,120,90,118,20\r\n");
    // A volume of - means no trade, so the prices of 1 on this line are ignored. The daily row
    // repeats Friday's four prices with volume 0, while the new weekly row takes the last close,
    // 118, for all four.
    day({"20240624", "1302,1,\"銘柄2\",1,1,1,1,-"});
    EXPECT_EQ(text("brand/1302.csv"), head + "2024/06/20,100,110,90,105,12\r\n2024/06/21,104,120,95,118,8\r\n"
                                             "2024/06/24,104,120,95,118,0\r\n");
    EXPECT_EQ(text("brand_w/1302.csv"), head + "2024/06/20,100,120,90,118,20\r\n2024/06/24,118,118,118,118,0\r\n");
}

// A 9-field line carries the sector code after the volume: a volume of 0 before it is no
// trade, and the rows keep their six columns.
TEST_F(CsvUpdate, ASectorCodeAfterTheVolumeIsNeitherVolumeNorTrade)
{
    day({"20240620", "1302,1,\"銘柄2\",100,110,90,105,12,3050"});
    day({"20240621", "1302,1,\"銘柄2\",0,0,0,0,0,3050"});
    const std::string head = "1302,\"銘柄2\"\r\n年月日,始値,高値,安値,終値,出来高\r\n";
    EXPECT_EQ(text("brand/1302.csv"), head + "2024/06/20,100,110,90,105,12\r\n2024/06/21,100,110,90,105,0\r\n");
    // The week already has a row, so a day without trades leaves it unchanged. Had the zeros
    // counted as prices, its low and close would have become 0.
    EXPECT_EQ(text("brand_w/1302.csv"), head + "2024/06/20,100,110,90,105,12\r\n");
}

// The pass is one change: each file is written once however many lines name its stock,
// and a failure half-way puts back every file it had written.
TEST_F(CsvUpdate, EachFileIsWrittenOnceAndAFailureHalfWayPutsEveryFileBack)
{
    day({"20240620", "1302,1,\"銘柄2\",100,110,90,105,12", "1303,1,\"銘柄3\",50,55,45,52,7"});
    const std::string day1 = text("brand/1302.csv") + text("brand_w/1302.csv") + text("brand/1303.csv") +
                             text("brand_w/1303.csv");
    int changes = 0;
    store::storejournal::faultpoint = atchanges([&changes] { ++changes; });
    // One file can hold several days, each headed by its date. These two fall in different weeks,
    // so the weekly file gains a row and still is written once.
    day({"20240621", "1302,1,\"銘柄2\",104,120,95,118,8", "20240624", "1302,1,\"銘柄2\",118,119,117,118,5"});
    EXPECT_EQ(changes, 2);  // the daily and the weekly file of 1302
    EXPECT_EQ(text("brand_w/1302.csv"), "1302,\"銘柄2\"\r\n年月日,始値,高値,安値,終値,出来高\r\n"
                                        "2024/06/20,100,120,90,118,20\r\n2024/06/24,118,119,117,118,5\r\n");

    const std::string day2 = text("brand/1302.csv") + text("brand_w/1302.csv") + text("brand/1303.csv") +
                             text("brand_w/1303.csv");
    changes = 0;
    // Two stocks with two files each make four changes, so failing at the third leaves earlier
    // writes to undo.
    store::storejournal::faultpoint = atchanges([&changes] {
        if (++changes == 3) {
            throw std::runtime_error("No space left on device");
        }
    });
    download::importfilepath = pricefile("day.txt", {"20240625", "1302,1,\"銘柄2\",1,2,1,2,3", "1303,1,\"銘柄3\",1,2,1,2,3"});
    // The hook throws a plain runtime_error; the update reports it to its caller as importfailure.
    EXPECT_THROW(download::csvupdate(), download::importfailure);
    // The hook refers to the local counter, so it has to be cleared before the test returns.
    store::storejournal::faultpoint = nullptr;
    EXPECT_EQ(text("brand/1302.csv") + text("brand_w/1302.csv") + text("brand/1303.csv") + text("brand_w/1303.csv"),
              day2);
    // Shows that the second run did alter the files, so matching day2 means a return to the latest
    // state and not to the first day's.
    EXPECT_NE(day1, day2);
}

}  // namespace
}  // namespace qarn::testing
