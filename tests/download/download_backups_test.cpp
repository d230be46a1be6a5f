/*
 * Plants small files in a temporary folder, runs the backup or clean-up functions of the download
 * and compares what is left on disk. Backups go from settings::systemfolder to app/old, while the
 * clean-up deletes from app/yahoo. Copies that go wrong show up in download::housekeepingfailures,
 * which the successful runs expect to stay empty.
 */
#include <gtest/gtest.h>

#include <set>

#include "download/download_backups.h"
#include "download/web_download_state.h"
#include "import_fixture.h"

namespace qarn::testing {
namespace {

class DownloadBackups : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        settings::appfolder = folder.path().string() + "/app/";
        settings::systemfolder = folder.path().string() + "/sys/";
        // app/old is not made here, so the first test passes only if the backup creates that
        // folder itself.
        std::filesystem::create_directories(folder / "sys");
        std::filesystem::create_directories(folder / "app/yahoo");
    }
};

TEST_F(DownloadBackups, EachBackupReplacesTheOneBeforeAndAMissingFolderIsCreated)
{
    writeBytes(folder / "sys/qarn.sys", "first");
    writeBytes(folder / "sys/qarn.fin", "fin");
    download::systemfilesbackup();
    download::financefilesbackup();
    EXPECT_EQ(readBytes(folder / "app/old/qarn.sys"), "first");
    EXPECT_EQ(readBytes(folder / "app/old/qarn.fin"), "fin");

    writeBytes(folder / "sys/qarn.sys", "second");
    std::filesystem::remove(folder / "sys/qarn.fin");  // a missing source keeps its old copy
    download::systemfilesbackup();
    download::financefilesbackup();
    EXPECT_EQ(readBytes(folder / "app/old/qarn.sys"), "second");
    EXPECT_EQ(readBytes(folder / "app/old/qarn.fin"), "fin");
    // sys/qarn.ind was never written, so there is no copy of it, and the next check shows that an
    // absent source does not count as a failure.
    EXPECT_FALSE(std::filesystem::exists(folder / "app/old/qarn.ind"));
    EXPECT_TRUE(download::housekeepingfailures.empty());
}

TEST_F(DownloadBackups, TheCleanUpDeletesTheWorkFilesAndKeepsThePriceFile)
{
    for (const char* name : {"YahooHtm.txt", "AccountHtm.txt", "新規上場銘柄.txt", "yahoodata.txt", "ZaimuHtm.txt",
                             "gyos_00_00_01.htm", "gurikai.txt"}) {
        writeBytes(folder / "app/yahoo" / name, "x");
    }
    download::workfilescleanup();
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "app/yahoo")) {
        left.insert(entry.path().filename().string());
    }
    // Comparing the whole set catches both a work file left behind and a kept file deleted by
    // mistake.
    EXPECT_EQ(left, (std::set<std::string>{"YahooHtm.txt", "AccountHtm.txt", "新規上場銘柄.txt"}));
    download::workfilescleanup();  // nothing left to delete changes nothing
    EXPECT_TRUE(download::housekeepingfailures.empty());
}

TEST_F(DownloadBackups, ACopyThatFailsIsReportedAndTheOthersAreMade)
{
    writeBytes(folder / "sys/qarn.sys", "sys");
    writeBytes(folder / "sys/qarn.ind", "ind");
    std::filesystem::create_directories(folder / "app/old/qarn.sys");  // a folder where the copy goes
    download::systemfilesbackup();
    // ASSERT rather than EXPECT, because the next line reads element 0 and must not run on an
    // empty list.
    ASSERT_EQ(download::housekeepingfailures.size(), 1U);
    EXPECT_NE(download::housekeepingfailures[0].find("qarn.sys"), std::string::npos);
    EXPECT_EQ(readBytes(folder / "app/old/qarn.ind"), "ind");
}

}  // namespace
}  // namespace qarn::testing
