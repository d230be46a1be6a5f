/*
 * Checks the trend line files, made of 320-byte records that are addressed by a slot number from
 * 1. Lines sit in global tables with a separate count; a save writes the newest ten to the slot
 * and a load brings them back numbered from 1. The fixture points the system folder at a temporary
 * one, and the tests compare whole files byte by byte.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "platform/record_file.h"

#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/record_file_cache.h"
#include "store/trendline_files.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qarn::store {
namespace {

class TrendLineFiles : public ::testing::Test {
protected:
    TrendLineFiles()
    {
        settings::resetsettings();
        resetpricetables();
        settings::systemfolder = folder.path().string() + "/";
    }
    // This body runs before the folder member is destroyed, so the cached files are closed while
    // their folder still exists and none stays open into the next test.
    ~TrendLineFiles() override { closecachedrecordfiles(); }

    static trendline line(int n) { return {100.0 + n, 10000 * n, 200.0 + n, 20000 * n}; }

    // The record holding lines first..last as lines 1, 2, ... and empty lines after them.
    static std::string record(int first, int last)
    {
        testing::RecordBytes bytes;
        for (int n = first; n <= last; ++n) {
            const trendline l = line(n);
            bytes.f64(l.startdate).i64(l.startprice).f64(l.enddate).i64(l.endprice);
        }
        // Ten lines of 32 bytes fill a record: record(3, 12) needs no zeros, record(1, 2) gets
        // 256.
        return bytes.zeros(320 - bytes.size());
    }

    static void fill(TrendLineTable& table, int& count, int lines)
    {
        table.resize(static_cast<std::size_t>(lines));
        for (int n = 1; n <= lines; ++n) {
            table[n] = line(n);
        }
        count = lines;
    }

    std::string file(const char* name) const { return testing::readBytes(folder.path() / name); }

    testing::TempFolder folder;
};

TEST_F(TrendLineFiles, TheTenNewestLinesAreWrittenAndLoadBack)
{
    testing::writeBytes(folder.path() / "qarn.lin", std::string(640, 'x'));
    fill(dailytrendlines, dailytrendlinecount, 12);
    trendlinesave(2);
    EXPECT_EQ(file("qarn.lin"), std::string(320, 'x') + record(3, 12));

    trendlineload(2);
    EXPECT_EQ(dailytrendlinecount, 10);
    EXPECT_EQ(dailytrendlines[1].startprice, line(3).startprice);
    EXPECT_EQ(dailytrendlines[10].endprice, line(12).endprice);
}

TEST_F(TrendLineFiles, ACountOfZeroClearsTheRecordAndASlotPastTheEndExtendsTheFile)
{
    testing::writeBytes(folder.path() / "qarn.lin", record(1, 4));
    fill(dailytrendlines, dailytrendlinecount, 4);
    // The table still holds four lines; the count alone decides what is saved.
    dailytrendlinecount = 0;
    trendlinesave(1);
    EXPECT_EQ(file("qarn.lin"), std::string(320, '\0'));

    fill(secondtrendlines, secondtrendlinecount, 2);
    trendlinesave2(3);
    // Slot 3 starts at 2 * 320 = 640, past the end of the 320-byte file, so the skipped slot 2
    // must read as zeros.
    EXPECT_EQ(file("qarn.lin"), std::string(640, '\0') + record(1, 2));
}

TEST_F(TrendLineFiles, MinuteLinesGoToTheirOwnFile)
{
    fill(minutetrendlines, minutetrendlinecount, 1);
    timetrendlinesave(1);
    EXPECT_EQ(file("qarnt.lin"), record(1, 1));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "qarn.lin"));
}

TEST_F(TrendLineFiles, ASaveThatRunsOutOfSpaceLeavesTheFileAsItWas)
{
    testing::writeBytes(folder.path() / "qarn.lin", record(1, 2));
    fill(dailytrendlines, dailytrendlinecount, 10);
    // Room for 8 of the 10 lines of a new record: the file system is full half-way.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which ends the process by default; ignored, it lets
    // the write fail with an error instead.
    auto* oldhandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    // Only the soft limit is lowered, so it can be raised again afterwards.
    full.rlim_cur = 320 + 8 * 32;
    ::setrlimit(RLIMIT_FSIZE, &full);
    EXPECT_THROW(trendlinesave(2), platform::FileError);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldhandler);

    EXPECT_EQ(file("qarn.lin"), record(1, 2));
    trendlineload(2);
    // Slot 2 begins where the file ends, so the load finds no line and the ten in memory no longer
    // count.
    EXPECT_EQ(dailytrendlinecount, 0);
}

TEST_F(TrendLineFiles, ReadingCreatesNoFile)
{
    trendlineload(3);
    EXPECT_EQ(dailytrendlinecount, 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "qarn.lin"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "qarnt.lin"));
}

}  // namespace
}  // namespace qarn::store
