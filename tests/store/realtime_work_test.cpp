#include <gtest/gtest.h>

#include <filesystem>

#include "platform/notifier.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/minute_loader.h"
#include "store/realtime_work.h"
#include "store/system_tables.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qarn::store {
namespace {

using testing::readBytes;
using testing::RecordBytes;
using testing::writeBytes;

class RealtimeWorkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        resetsystemtables();
        settings::systemfolder = temp.path().string() + "/";
        stockcount = 4;
    }
    void TearDown() override
    {
        resetsystemtables();
        settings::resetsettings();
    }
    static std::string record(float tickrun, std::int32_t first)
    {
        RecordBytes bytes;
        bytes.f32(tickrun).i32(first).i32(0).i32(0).i32(0).i32(-1);
        return bytes.str();
    }

    testing::TempFolder temp;
};

TEST_F(RealtimeWorkTest, ResetZeroesTheTickRunsOfRecordsTwoOnAndKeepsTheRest)
{
    const std::string before = record(7, 11) + record(3.5f, 12) + record(0, 13) + record(2, 14);
    writeBytes(realtimeworkpath(), before);
    rtwcountersreset();
    EXPECT_EQ(readBytes(realtimeworkpath()), record(7, 11) + record(0, 12) + record(0, 13) + record(0, 14));
    ASSERT_EQ(realtimeworktable.size(), 4u);
    EXPECT_EQ(realtimeworktable[2].values[0], 12);
    EXPECT_EQ(realtimeworktable[4].values[4], -1);
    EXPECT_EQ(realtimeworktable[1].values[0], 0);  // record 1 is neither read nor written

    // Nothing to zero: the file is not rewritten.
    const auto written = std::filesystem::last_write_time(realtimeworkpath());
    std::filesystem::last_write_time(realtimeworkpath(), written - std::chrono::hours(1));
    rtwcountersreset();
    EXPECT_EQ(std::filesystem::last_write_time(realtimeworkpath()), written - std::chrono::hours(1));
}

TEST_F(RealtimeWorkTest, ARecordIsReadIntoItsSlot)
{
    writeBytes(realtimeworkpath(), record(0, 1) + record(5, 22) + record(9, 33));
    realtimeworktable.reset(4);
    rtwrecordread(3);
    EXPECT_EQ(realtimeworktable[3].tickrun, 9);
    EXPECT_EQ(realtimeworktable[3].values[0], 33);
    rtwrecordread(4);  // past the end of the file: zeros
    EXPECT_EQ(realtimeworktable[4].values[4], 0);
    rtwrecordread(5);  // outside the table: ignored
    const platform::Bytes encoded = encoderealtimeworkrecord(realtimeworktable[3]);
    EXPECT_EQ(std::string(encoded.begin(), encoded.end()), record(9, 33));
}

TEST_F(RealtimeWorkTest, AllRecordsAtOnceReadAsEachAlone)
{
    writeBytes(realtimeworkpath(), record(0, 1) + record(5, 22) + record(9, 33) + record(2, 4).substr(0, 10));
    realtimeworktable.reset(5);
    rtwrecordsread();
    const platform::Table<realtimeworkrecord> atonce = realtimeworktable;
    realtimeworktable.reset(5);
    for (std::int16_t slot = 1; slot <= 5; ++slot) {
        rtwrecordread(slot);
    }
    for (long long slot = 1; slot <= 5; ++slot) {
        EXPECT_EQ(atonce[slot].tickrun, realtimeworktable[slot].tickrun) << slot;
        EXPECT_EQ(atonce[slot].values, realtimeworktable[slot].values) << slot;
    }
    EXPECT_EQ(atonce[3].tickrun, 9);
}

TEST_F(RealtimeWorkTest, RecordsReadAgainSeeTheFileAsItNowIs)
{
    writeBytes(realtimeworkpath(), record(0, 1) + record(5, 22));
    realtimeworktable.reset(2);
    rtwrecordsread();
    realtimeworktable[1].tickrun = 8;  // changed in memory alone: the file's record stands
    writeBytes(realtimeworkpath(), record(0, 1) + record(6, 23));  // written in place
    rtwrecordsread();
    EXPECT_EQ(realtimeworktable[1].tickrun, 0);
    EXPECT_EQ(realtimeworktable[2].tickrun, 6);
    platform::replaceFile(realtimeworkpath(), record(0, 1) + record(7, 24));  // written aside and renamed
    rtwrecordsread();
    EXPECT_EQ(realtimeworktable[2].tickrun, 7);
    EXPECT_EQ(realtimeworktable[2].values[0], 24);
    realtimeworktable.reset(3);
    writeBytes(realtimeworkpath(), record(0, 1) + record(7, 24) + record(3, 5));  // grown in place
    rtwrecordsread();
    EXPECT_EQ(realtimeworktable[3].tickrun, 3);
    std::filesystem::remove(realtimeworkpath());  // gone: zeros
    rtwrecordsread();
    EXPECT_EQ(realtimeworktable[2].tickrun, 0);
}

// While a run holds its looks at the day files, the records read again see a record written
// in place and a file grown at once, and a file replaced once the looks are renewed, as a
// run that lets events through renews them after each time.
TEST_F(RealtimeWorkTest, RecordsReadWhileLooksAreHeldSeeAReplacedFileOnceTheLooksAreRenewed)
{
    writeBytes(realtimeworkpath(), record(0, 1) + record(5, 22));
    realtimeworktable.reset(2);
    const DayFileLooksHeld looks;
    rtwrecordsread();
    writeBytes(realtimeworkpath(), record(0, 1) + record(6, 23));  // written in place
    rtwrecordsread();
    EXPECT_EQ(realtimeworktable[2].tickrun, 6);
    platform::replaceFile(realtimeworkpath(), record(0, 1) + record(7, 24));  // written aside and renamed
    dayfilelooksrenew();
    rtwrecordsread();
    EXPECT_EQ(realtimeworktable[2].tickrun, 7);
    EXPECT_EQ(realtimeworktable[2].values[0], 24);
    realtimeworktable.reset(4);
    writeBytes(realtimeworkpath(), record(0, 1) + record(7, 24) + record(3, 5) + record(4, 6));  // grown in place
    rtwrecordsread();
    EXPECT_EQ(realtimeworktable[3].tickrun, 3);
    EXPECT_EQ(realtimeworktable[4].tickrun, 4);
}

// Cut in place by another program while a run holds its looks (a copy of a backup over it,
// stopped after its first 4 KiB or before its first byte), the file's records read again
// stop with a message naming the file, where they read as zeros past the cut; written back
// whole, the next read sees it.
TEST_F(RealtimeWorkTest, RecordsReadWhileLooksAreHeldStopOnAFileCutInPlaceWithAMessage)
{
    constexpr int count = 400;  // over three pages
    std::string bytes;
    for (int k = 1; k <= count; ++k) {
        bytes += record(static_cast<float>(k), k);
    }
    writeBytes(realtimeworkpath(), bytes);
    realtimeworktable.reset(count);
    const DayFileLooksHeld looks;
    rtwrecordsread();
    for (const std::size_t left : {std::size_t{4096}, std::size_t{0}}) {
        SCOPED_TRACE(left);
        writeBytes(realtimeworkpath(), bytes.substr(0, left));
        try {
            rtwrecordsread();
            ADD_FAILURE() << "the records took the cut file's zeros";
        } catch (const platform::FileError& error) {
            EXPECT_EQ(platform::usertext(error), "ファイル（" + realtimeworkpath() + "）が読み込み中に変更されました。");
        }
        writeBytes(realtimeworkpath(), bytes);
        rtwrecordsread();
        EXPECT_EQ(realtimeworktable[count].tickrun, count);
        EXPECT_EQ(realtimeworktable[count].values[0], count);
    }
}

}  // namespace
}  // namespace qarn::store
