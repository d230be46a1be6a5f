/*
 * Writes small summary, result and registration files, loads them with dayfileload and checks what
 * arrives in the two shared objects: the tables in screeningwindow and the texts in screeningview.
 * The load reads the settings, so a test sets the computer number, the LAN check and the
 * registration file before it calls the load. dayhitsload and registeredfilechange then renew one
 * part of a loaded day. The last test needs no day file: it checks the choice of the first block
 * file against the store's header.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "realtime/screening/engine/screening_day_files.h"
#include "screening_window_fixture.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

class ScreeningDayFilesTest : public testday::ScreeningWindowDay {
protected:
    void SetUp() override
    {
        ScreeningWindowDay::SetUp();
        // The stocks are grouped by computer number, 1 to 3. The last figure of a stock comes back
        // as its previousday.close, so 1333 gives 103.
        summary(3, {{1, {{1301, "極洋", 101}, {9999, "マスタにない", 1}}},
                    {2, {{1332, "日本 水産ABCDEFGH", 102}, {1333, "マ ル ハ", 103}}},
                    {3, {{7203, "トヨタ", 104}}}});
        results(3, {});
    }
};

TEST_F(ScreeningDayFilesTest, TheDayShowsItsDateAndTheReceivedStocksOfThisComputerOrAll)
{
    struct Case {
        const char* name;
        std::int16_t computer;
        std::int16_t lan;
        std::vector<std::int32_t> codes;
    } cases[] = {
        {"computer 1", 1, 0, {1301}},  // the code the master lacks is left out
        {"computer 2 from record 302", 2, 0, {1332, 1333}},
        {"every computer", 1, 1, {1301, 1332, 1333, 7203}},
        {"a computer without stocks", 5, 0, {}},
    };
    // A load replaces the list of the one before: after the single stock of computer 1, computer 2
    // shows exactly its own two. With the LAN check at 1 the computer number no longer narrows the
    // list.
    for (const Case& c : cases) {
        settings::realtimesettings.RealComputerNumber = c.computer;
        settings::realtimesettings.RssAnalysisLan_Check = c.lan;
        dayfileload("qarnt0003.dat");
        std::vector<std::int32_t> codes;
        for (const auto& row : screeningwindow.receivedstocks) {
            codes.push_back(row.code);
        }
        EXPECT_EQ(codes, c.codes) << c.name;
        // The count is taken after the filtering: computer 1 received two codes, but 9999 is
        // dropped and the text is "1".
        EXPECT_EQ(screeningview.countedtext, std::to_string(c.codes.size())) << c.name;
        EXPECT_EQ(screeningwindow.hitmarks.size(), c.codes.size()) << c.name;
    }
    EXPECT_EQ(screeningview.dailydaytext, "2026年12月16日");
    // The last case left the list empty, so a computer with stocks is loaded again before single
    // rows are read. These tables count from 1: row 1 is 1332, row 2 is 1333.
    settings::realtimesettings.RealComputerNumber = 2;
    settings::realtimesettings.RssAnalysisLan_Check = 0;
    dayfileload("qarnt0003.dat");
    // The name is cut to 8 characters, then its blanks go.
    EXPECT_EQ(screeningwindow.receivedstocks[1].name, "日本水産ABC");
    EXPECT_EQ(screeningwindow.receivedstocks[2].name, "マルハ");
    // An index looked up by code, not the place in this list: 1333 is row 2 here and has index 5.
    EXPECT_EQ(screeningwindow.receivedstocks[2].stockindex, 5);
    EXPECT_EQ(screeningwindow.receivedstocks[2].previousday.close, 103);
}

TEST_F(ScreeningDayFilesTest, TheHitsComeWholeRecordsOnlyAndTheTitlesFromTheHeaders)
{
    dayfileload("qarnt0003.dat");
    EXPECT_TRUE(screeningwindow.screeningresulttable.empty());
    EXPECT_EQ(screeningwindow.scrollmaxima, (std::array<std::int32_t, 11>{}));
    // The arrays count from 0 and the captions from 1, so entry 0 reads 項目1 and entry 9 reads
    // 見出し10.
    EXPECT_EQ(screeningview.tabcaptions[0], "項目1");
    EXPECT_EQ(screeningview.titleframecaptions[9], "　　見出し10");

    results(3, {{1301, 2, testday::on(9, 5)}, {-1332, 2, testday::on(9, 10)}, {1333, 9, testday::on(9, 15)}});
    {
        // A torn last record (a write cut short) counts for nothing.
        std::ofstream torn(resultpath(3), std::ios::binary | std::ios::app);
        // The stream closes at the end of this block, which puts the 50 bytes on disk before the
        // load reads the file.
        torn << std::string(50, 'x');
    }
    dayhitsload(resultpath(3));
    ASSERT_EQ(screeningwindow.screeningresulttable.size(), 3u);
    // A hit with a negative code counts for its title too: 1301 and -1332 make 2.
    EXPECT_EQ(screeningwindow.titlehitcounts[2], 2);
    EXPECT_EQ(screeningwindow.titlehitcounts[9], 1);
    EXPECT_EQ(screeningwindow.scrollmaxima[2], 2);
    EXPECT_EQ(screeningwindow.screeningresulttable[2].code, -1332);
    EXPECT_EQ(screeningwindow.screeningresulttable[2].stockindex, 4);  // looked up by the code's absolute value
    EXPECT_EQ(screeningwindow.screeningresulttable[3].hittime, testday::on(9, 15));

    // A missing result or summary file gives empty tables and is not created.
    dayfileload("qarnt0002.dat");
    EXPECT_TRUE(screeningwindow.screeningresulttable.empty());
    EXPECT_TRUE(screeningwindow.receivedstocks.empty());
    EXPECT_FALSE(std::filesystem::exists(resultpath(2)));
    EXPECT_FALSE(std::filesystem::exists(minutes.path() / "qarnt0002.adm"));
    // The date still follows the chosen file, so it comes from neither of the two missing ones.
    EXPECT_EQ(screeningview.dailydaytext, "2026年12月15日");
}

TEST_F(ScreeningDayFilesTest, TheRegisteredStocksAreTheReceivedOnesTheFileNames)
{
    settings::realtimesettings.RssAnalysisLan_Check = 1;
    // The two lines for 1333 are the ones that count: T: and D: are no stocks, 133 and 13320 have
    // the wrong length, and 4444 was not received.
    settings::realtimesettings.RssAnalysisMeigaraFile = registeredfile(
        "T:登録\r\nD:2026/12/16\r\n1333,マルハ,,2026/12/16\r\n133,短い,,2026/12/16\r\n13320,長い,,2026/12/16\r\n"
        "4444,受信なし,,2026/12/16\r\n1333,マルハ,,2026/12/16\r\n");
    // With this at 1 the counted text gives the registered stocks, here 2, where the received ones
    // would make 4.
    screeningwindow.rssanalysisentry = 1;
    dayfileload("qarnt0003.dat");
    ASSERT_EQ(screeningwindow.registeredcount(), 2);
    EXPECT_EQ(screeningwindow.registeredstocks[1].code, 1333);
    // A code named twice keeps two rows, and the states beside them are numbered by row, not by
    // code.
    EXPECT_EQ(screeningwindow.registeredstocks[2].code, 1333);
    EXPECT_EQ(screeningwindow.registeredcopy.size(), 2u);
    EXPECT_EQ(screeningwindow.autotradestates[2].exitstage, 1);
    EXPECT_EQ(screeningwindow.scrollmaxima[10], 2);
    EXPECT_EQ(screeningview.countedtext, "2");
    EXPECT_EQ(screeningview.selectchangecaption, "変更...");

    registeredfilechange((settingsdir.path() / "none.txt").string());
    // A named file that can't be read empties the list but keeps the caption 変更...; the caption
    // turns to 追加... when the name itself is empty.
    EXPECT_EQ(screeningwindow.registeredcount(), 0);
    EXPECT_EQ(screeningview.selectchangecaption, "変更...");
    registeredfilechange("");
    EXPECT_EQ(screeningview.selectchangecaption, "追加...");
}

TEST_F(ScreeningDayFilesTest, TheFirstFileLeavesAtLeastFourBlockFiles)
{
    store::masterheader.firstblockfile = 1;
    store::masterheader.lastblockfile = 12;
    settings::realtimesettings.RssAnalysisSystemFirstFile = 1;
    // From 10 to the last file, 12, there are three files, one too few; 9 leaves 9, 10, 11 and 12.
    // A refusal leaves the setting as it was.
    EXPECT_EQ(firstfilechoose(10), "データファイルは４ファイル以上必要です。");
    EXPECT_EQ(settings::realtimesettings.RssAnalysisSystemFirstFile, 1);
    EXPECT_EQ(firstfilechoose(1), std::nullopt);
    // A message does not mean a refusal: 9 is accepted and stored, and the text tells which price
    // dates are then valid.
    const auto message = firstfilechoose(9);
    ASSERT_TRUE(message);
    EXPECT_NE(message->find("先頭ファイルの番号が9の場合、有効な株価データ日付は、"), std::string::npos);
    EXPECT_EQ(settings::realtimesettings.RssAnalysisSystemFirstFile, 9);
    EXPECT_EQ(store::masterheader.firstblockfile, 1);  // the store's own first file stays
}

}  // namespace
}  // namespace qarn::realtime
