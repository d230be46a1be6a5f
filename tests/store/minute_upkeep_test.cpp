#include <gtest/gtest.h>

#include <filesystem>

#include "common/instance_marker.h"
#include "support/minute_fixture.h"
#include "store/minute_upkeep.h"
#include "store/screening_files.h"
#include "support/record_bytes.h"
#include "support/store_faults.h"

namespace qarn::store {
namespace {

namespace fs = std::filesystem;
using platform::dateSerial;
using platform::timeSerial;
using testing::bytesString;
using testing::readBytes;
using testing::writeBytes;

const platform::DateTime monday = dateSerial(2026, 12, 14);

class MinuteUpkeepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::minutesettings();
        resetsystemtables();
        resetpricetables();
        stockcount = 3;
        for (const fs::path& dir : {live, saved, full, user, system}) {
            fs::create_directories(dir);
        }
        settings::minutefolder = live.string() + "/";
        settings::systemfolder = system.string() + "/";
        settings::pricefolder = saved.string() + "/";
        settings::settingsfolder = user.string() + "/";
        dailybars.reset(5);
        for (int i = 1; i <= 5; ++i) {
            dailybars[i].date = monday + i - 1;
        }
        newestdayindex = 5;
        common::ownsappfolder = true;
    }
    void TearDown() override
    {
        settings::resetsettings();
        resetminutetables();
        resetsystemtables();
        resetpricetables();
        common::ownsappfolder = false;
    }

    std::string file(const fs::path& dir, int number, std::string_view extension) const
    {
        return minutefilepath(dir.string() + "/", number, extension);
    }
    /// The date of slot 1 of a day's .dat file.
    platform::DateTime dayof(const fs::path& dir, int number) const
    {
        return readminutestock(file(dir, number, ".dat"), 2, true).datetimes[0] - timeSerial(9, 0, 0);
    }
    /// Marks a day's .dat file with a trade in slot 1 of data slot 2, to follow it around.
    void mark(const fs::path& dir, int number, float price) const
    {
        platform::RecordFile out(file(dir, number, ".dat"), minuterecordlength, platform::FileAccess::write);
        minutedayrecord record = emptyminutedayrecord(true);
        record[0].cells = {price, price, price, price, 1};
        out.write(2, encodeminutedayrecord(record));
    }
    float markof(const fs::path& dir, int number) const
    {
        return readminutestock(file(dir, number, ".dat"), 2, true).slots[0].cells[datclose];
    }
    void age(const std::string& path, int hours) const
    {
        fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(hours));
    }

    testing::TempFolder temp;
    fs::path live = temp / "minute";
    fs::path saved = temp / "price";
    fs::path full = temp / "full";
    fs::path user = temp / "user";
    fs::path system = temp / "system";  // where the store's journal is kept
};

TEST_F(MinuteUpkeepTest, PrepareCreatesTheWholeSetDatedByTheDailySeries)
{
    minutefilesprepare();
    for (int i = 1; i <= 3; ++i) {
        for (std::string_view ext : minutedayextensions) {
            const std::size_t length = ext == ".adm" ? 3 * 212 : 3 * 28800;
            EXPECT_EQ(fs::file_size(file(live, i, ext)), length) << i << ext;
        }
        EXPECT_EQ(fs::file_size(file(user, i, ".scr")), 1160u);
        EXPECT_EQ(dayof(live, i), monday + 1 + i);
    }
    const std::string summary = readBytes(file(live, 2, ".adm"));
    EXPECT_EQ(summary.substr(0, 212), bytesString(encodeminutesummaryheader({})));
    EXPECT_EQ(summary.substr(212, 212), bytesString(defaultminutesummaryrecord()));
    EXPECT_EQ(readBytes(file(live, 1, ".da1")), std::string(3 * 28800, '\0'));
    EXPECT_EQ(readBytes(file(user, 3, ".scr")).substr(0, 116),
              bytesString(encodescreeningresultheader(screeningplaceholderheader(1, monday + 4))));
    EXPECT_EQ(readminutestock(file(live, 3, ".dat"), 3, true).slots[5].cells[datvolume], -1);
}

TEST_F(MinuteUpkeepTest, ACurrentSetIsLeftAlone)
{
    minutefilesprepare();
    mark(live, 2, 700);
    fs::remove(file(user, 3, ".scr"));
    writeBytes(file(user, 1, ".scr"), "kept?");
    minutefilesprepare();
    EXPECT_EQ(markof(live, 2), 700);  // no data file touched
    EXPECT_EQ(fs::file_size(file(user, 1, ".scr")), 1160u);  // every screening file again
    EXPECT_EQ(fs::file_size(file(user, 3, ".scr")), 1160u);

    minutefilesprepare();
    EXPECT_EQ(markof(live, 2), 700);
}

TEST_F(MinuteUpkeepTest, AMissingOrOutdatedFileRecreatesTheWholeSet)
{
    minutefilesprepare();
    mark(live, 1, 700);
    fs::remove(file(live, 2, ".da2"));
    minutefilesprepare();
    EXPECT_EQ(markof(live, 1), 0);
    EXPECT_TRUE(fs::exists(file(live, 2, ".da2")));

    mark(live, 1, 700);
    testing::RecordBytes old;
    old.i16(0).zeros(202).f32(4.9f).zeros(4);
    writeBytes(file(live, 3, ".adm"), old);
    minutefilesprepare();
    EXPECT_EQ(markof(live, 1), 0);
}

TEST_F(MinuteUpkeepTest, MissingFilesAreRestoredFromThePriceFolder)
{
    minutefilesprepare();
    mark(live, 2, 700);
    for (std::string_view ext : minutedayextensions) {
        fs::copy_file(file(live, 2, ext), file(saved, 2, ext));
    }
    fs::remove(file(live, 2, ".dat"));
    minutefilesprepare();
    EXPECT_EQ(markof(live, 2), 700);
}

TEST_F(MinuteUpkeepTest, SyncCopiesNewerFilesOnlyForTheOwner)
{
    minutefilesprepare();
    for (std::string_view ext : minutedayextensions) {
        fs::copy_file(file(live, 1, ext), file(saved, 1, ext));
    }
    mark(saved, 1, 600);
    age(file(saved, 1, ".dat"), 2);
    mark(live, 1, 700);
    age(file(live, 1, ".dat"), 1);

    common::ownsappfolder = false;
    minutefilessync();
    EXPECT_EQ(markof(saved, 1), 600);
    common::ownsappfolder = true;
    minutefilessync();
    EXPECT_EQ(markof(saved, 1), 700);
    EXPECT_EQ(fs::last_write_time(file(saved, 1, ".dat")), fs::last_write_time(file(live, 1, ".dat")));

    mark(saved, 1, 800);  // now the price folder's copy is the newer one
    minutefilessync();
    EXPECT_EQ(markof(saved, 1), 800);
    // One folder: nothing to write back.
    settings::pricefolder = settings::minutefolder;
    minutefilessync();
}

TEST_F(MinuteUpkeepTest, RollShiftsTheDaysAndDatesTheNewOneBySession)
{
    minutefilesprepare();
    for (int i = 1; i <= 3; ++i) {
        mark(live, i, 100.0f * i);
    }
    {
        platform::FixedClock clock(dateSerial(2026, 12, 19) + timeSerial(2, 30, 0));
        minutefilesroll();
    }
    EXPECT_EQ(markof(live, 1), 200);
    EXPECT_EQ(markof(live, 2), 300);
    EXPECT_EQ(dayof(live, 2), monday + 4);
    EXPECT_EQ(markof(live, 3), 0);
    EXPECT_EQ(dayof(live, 3), dateSerial(2026, 12, 18));  // 02:30 belongs to the 18th's session
    EXPECT_EQ(readBytes(file(live, 3, ".adm")).substr(0, 212), bytesString(encodeminutesummaryheader({})));
    for (const auto& entry : fs::directory_iterator(live)) {
        EXPECT_EQ(entry.path().filename().string().size(), std::string("qarnt0001.dat").size())
            << entry.path();  // nothing staged or set aside is left behind
    }
    platform::FixedClock clock(dateSerial(2026, 12, 19) + timeSerial(9, 0, 0));
    settings::minutefilecount = 2;
    minutefilesroll();
    EXPECT_EQ(markof(live, 1), 300);
    EXPECT_EQ(dayof(live, 1), monday + 4);
    EXPECT_EQ(markof(live, 2), 0);
    EXPECT_EQ(dayof(live, 2), dateSerial(2026, 12, 19));
}

TEST_F(MinuteUpkeepTest, AFailedRollLeavesTheSetAsItWas)
{
    minutefilesprepare();
    for (int i = 1; i <= 3; ++i) {
        mark(live, i, 100.0f * i);
    }
    platform::FixedClock clock(dateSerial(2026, 12, 19) + timeSerial(10, 0, 0));
    // A missing file of a day that moves.
    fs::rename(file(live, 2, ".da1"), temp / "away");
    EXPECT_THROW(minutefilesroll(), platform::FileError);
    fs::rename(temp / "away", file(live, 2, ".da1"));
    // A failure after days have begun to move: the newest file cannot be set aside.
    fs::create_directories(file(live, 3, ".adm") + ".qarn-aside/blocker");
    EXPECT_THROW(minutefilesroll(), platform::FileError);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(markof(live, i), 100.0f * i) << i;
        EXPECT_EQ(dayof(live, i), monday + 1 + i);
        for (std::string_view ext : minutedayextensions) {
            EXPECT_TRUE(fs::exists(file(live, i, ext))) << i << ext;
            EXPECT_FALSE(fs::exists(file(live, i, ext) + ".roll")) << i << ext;
        }
    }
}

/// Ended or failing at any of its changes, or at any step of the file layer (inside the
/// replacements, where their hidden temporaries stand, and at each sync of the commit,
/// made on worker threads), the roll leaves the set as it was (after the next start for a
/// kill) or fully rolled, and no temporary beside it: no kept day is lost.
TEST_F(MinuteUpkeepTest, ARollKilledOrFailingAtAnyChangeOrFileStepLeavesTheSetAsBeforeOrAsAfter)
{
    minutefilesprepare();
    for (int i = 1; i <= 3; ++i) {
        mark(live, i, 100.0f * i);
    }
    platform::FixedClock clock(dateSerial(2026, 12, 19) + timeSerial(10, 0, 0));
    testing::writerstates states{temp.path(), testing::folderbytes(temp.path()), {}, {}};
    minutefilesroll();
    states.after = testing::folderbytes(temp.path());
    EXPECT_EQ(markof(live, 2), 300);
    EXPECT_GT(testing::killedateverychange(states, [] { minutefilesroll(); }), 12);
    // The folder copied between the kill and the next start: other inodes, the same bytes.
    EXPECT_GT(testing::killedateverychange(states, [] { minutefilesroll(); }, [this] { testing::copiedinplace(temp.path()); }),
              12);
    const auto roll = [] {
        try {
            minutefilesroll();
        } catch (const platform::FileError&) {
            // the set as it was: checked by the sweep
        }
    };
    EXPECT_GT(testing::failedateverychange(states, roll), 12);
    EXPECT_GT(testing::killedateveryfilestepofstore(states, [] { minutefilesroll(); }), 12);
    EXPECT_GT(testing::failedateveryfilestepofstore(states, roll), 12);
}

TEST_F(MinuteUpkeepTest, FullDaySetFollowsTheMinuteSet)
{
    // Without a full-day set nothing happens.
    minutefilesprepare();
    fulldayminuteprepare(1);
    fulldayminutesync();
    fulldayminuteroll();
    EXPECT_TRUE(fs::is_empty(full));

    settings::fulldayminutefolder = full.string() + "/";
    settings::FullDaytimeFilecount = 5;
    fulldayminuteprepare(0);
    EXPECT_TRUE(fs::is_empty(full));  // mode 0 only checks the screening files
    fulldayminuteprepare(1);
    EXPECT_EQ(dayof(full, 5), monday + 4);
    EXPECT_EQ(dayof(full, 1), monday);

    for (int i = 1; i <= 5; ++i) {
        mark(full, i, 10.0f * i);
        age(file(full, i, ".dat"), 2);
    }
    mark(live, 3, 300);
    mark(live, 2, 200);
    mark(live, 1, 100);
    fulldayminutesync();
    EXPECT_EQ(markof(full, 5), 300);
    EXPECT_EQ(markof(full, 4), 200);
    EXPECT_EQ(markof(full, 3), 30);

    platform::FixedClock clock(dateSerial(2026, 12, 19) + timeSerial(10, 0, 0));
    fulldayminuteroll();
    EXPECT_EQ(markof(full, 4), 300);
    EXPECT_EQ(markof(full, 1), 20);
    EXPECT_EQ(dayof(full, 5), dateSerial(2026, 12, 19));

    settings::FullDaytimeFilecount = 3;  // as many days as the minute set: no roll
    fulldayminuteroll();
    EXPECT_EQ(markof(full, 3), 200);
}

}  // namespace
}  // namespace qarn::store
