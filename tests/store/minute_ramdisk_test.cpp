/*
 * Runs the RAM-disk copy on real files in a temporary tree of home folders, a RAM folder and an
 * application folder. A copy-in fills the RAM folder and points the folder settings at it; a
 * copy-back brings newer files home and points the settings back. The tests tell the two states
 * apart by the folder settings and by file contents, since each version of a file has its own
 * text. Settings, the master header and the ownership flag are globals shared with the store, so
 * the fixture sets them before each test and resets them after. Which copy wins depends on write
 * times, so the order of writes and agings in a test matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/instance_marker.h"
#include "support/minute_fixture.h"
#include "platform/notifier.h"
#include "store/ramdisk_copy.h"

namespace qarn::store {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::writeBytes;

class RamDiskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::minutesettings(2, 2, 5);
        resetsystemtables();
        resetramdisk();
        for (const fs::path& dir : {sys, price, minute, ram, app / "tick"}) {
            fs::create_directories(dir);
        }
        // Folder settings end in a slash because file names are appended to them directly, and the
        // tests compare them as whole strings.
        settings::systemfolder = sys.string() + "/";
        settings::pricefolder = price.string() + "/";
        settings::minutefolder = minute.string() + "/";
        settings::settingsfolder = sys.string() + "/";
        settings::appfolder = app.string() + "/";
        // The header's range matches the files written below: blocks 1 and 2, margin file 1. A
        // test that writes block 3 or margin file 2 is therefore outside it until it raises the
        // header.
        masterheader.firstblockfile = 1;
        masterheader.lastblockfile = 2;
        masterheader.newestmarginfile = 1;
        common::ownsappfolder = true;
        writeBytes(sys / "qarn.sys", "master");
        writeBytes(sys / "株式分割.txt", "splits");
        writeBytes(price / "qarn001.dat", "block 1");
        writeBytes(price / "qarn002.dat", "block 2");
        writeBytes(price / "qarns001.dat", "margin 1");
        writeBytes(minute / "qarnt0002.dat", "minutes 2");
        // Home files an hour old, so that a copy written in a test is newer whatever the
        // clock resolution of the file system.
        for (const fs::path& dir : {sys, price, minute}) {
            for (const auto& entry : fs::directory_iterator(dir)) {
                age(entry.path(), 1);
            }
        }
    }
    void TearDown() override
    {
        // These globals outlive the fixture; left alone, they would name folders of a temporary
        // tree that is gone by the next test.
        settings::resetsettings();
        resetsystemtables();
        resetramdisk();
        common::ownsappfolder = false;
    }

    // Moves the time back from the file's present one, not from now, so calls on one file add up.
    void age(const fs::path& path, int hours) const
    {
        fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(hours));
    }
    std::string ramfolder() const { return ram.string() + "/"; }

    // Declared first because the paths below are initialised from it in declaration order.
    testing::TempFolder temp;
    fs::path sys = temp / "sys";
    fs::path price = temp / "price";
    fs::path minute = temp / "minute";
    fs::path ram = temp / "ram";
    fs::path app = temp / "app";
    platform::ScriptedNotifier notifier;
    // Holds the notifier above, so it must stay declared after it: members are destroyed in
    // reverse order.
    platform::NotifierScope scope{notifier};
};

TEST_F(RamDiskTest, NothingHappensWithoutARamDiskOrBeforeACopyIn)
{
    ramdiskcopyin();
    EXPECT_EQ(settings::pricefolder, price.string() + "/");
    EXPECT_TRUE(fs::is_empty(ram));
    settings::ramdiskfolder = ramfolder();
    ramdiskcopyback(ramfolder());  // no completed copy-in yet
    ramdiskcopyback("");
    EXPECT_EQ(settings::pricefolder, price.string() + "/");
    EXPECT_TRUE(fs::is_empty(ram));
}

TEST_F(RamDiskTest, CopyInCopiesWhatIsMissingOrNewerThenSwitches)
{
    settings::ramdiskfolder = ramfolder();
    // Written now, while the home block is an hour old, so the copy-in must leave it; the other
    // files are missing here and are copied.
    writeBytes(ram / "qarn001.dat", "newer on the RAM disk");
    ramdiskcopyin();
    EXPECT_EQ(readBytes(ram / "qarn.sys"), "master");
    EXPECT_EQ(readBytes(ram / "株式分割.txt"), "splits");
    EXPECT_EQ(readBytes(ram / "qarn002.dat"), "block 2");
    EXPECT_EQ(readBytes(ram / "qarns001.dat"), "margin 1");
    EXPECT_EQ(readBytes(ram / "qarnt0002.dat"), "minutes 2");
    EXPECT_EQ(readBytes(ram / "qarn001.dat"), "newer on the RAM disk");
    EXPECT_EQ(settings::systemfolder, ramfolder());
    EXPECT_EQ(settings::pricefolder, ramfolder());
    EXPECT_EQ(settings::minutefolder, ramfolder());
    // Once the setting names the RAM disk, the home folder is known only from this saved value.
    EXPECT_EQ(savedpricefolder, price.string() + "/");
    // The copy carries the home file's time. With the time of copying it would look newer than
    // home, and a copy-back would take it for a changed file.
    EXPECT_EQ(fs::last_write_time(ram / "qarn.sys"), fs::last_write_time(sys / "qarn.sys"));
}

TEST_F(RamDiskTest, CopyBackReturnsChangedFilesAndNewBlocksOnly)
{
    settings::ramdiskfolder = ramfolder();
    ramdiskcopyin();
    writeBytes(ram / "qarn.sys", "master changed");
    writeBytes(ram / "qarn003.dat", "block started during the run");
    masterheader.lastblockfile = 3;
    writeBytes(ram / "qarnt0001.dat", "minute day only on the RAM disk");
    writeBytes(ram / "qarn002.dat", "stale");
    // The home block is one hour old and this one now five, so the copy-back must keep "block 2".
    age(ram / "qarn002.dat", 5);

    common::ownsappfolder = false;
    // Without ownership the call neither copies nor switches the folders, and it leaves the
    // copy-in standing, so the owner's call below still does the whole work.
    ramdiskcopyback(ramfolder());
    EXPECT_EQ(settings::pricefolder, ramfolder());
    EXPECT_EQ(readBytes(sys / "qarn.sys"), "master");

    common::ownsappfolder = true;
    ramdiskcopyback(ramfolder());
    EXPECT_EQ(settings::systemfolder, sys.string() + "/");
    EXPECT_EQ(settings::pricefolder, price.string() + "/");
    EXPECT_EQ(readBytes(sys / "qarn.sys"), "master changed");
    EXPECT_EQ(readBytes(price / "qarn003.dat"), "block started during the run");
    EXPECT_EQ(readBytes(price / "qarn002.dat"), "block 2");
    EXPECT_FALSE(fs::exists(minute / "qarnt0001.dat"));
    EXPECT_TRUE(fs::exists(ram / "qarn.sys"));  // the copies stay
}

// A run a kill ended left block files on the RAM disk that the header read at home does not
// name yet (today's first bar past a block's hundredth day, a new margin file): the end of
// the next run brings them home, and an update's intent on them is copied home onto them.
TEST_F(RamDiskTest, BlockFilesTheRamDiskHoldsPastTheHeadersRangeComeHome)
{
    settings::ramdiskfolder = ramfolder();
    ramdiskcopyin();
    writeBytes(ram / "qarn003.dat", "today's first bar");
    writeBytes(ram / "qarn004.dat", "a block after it");
    writeBytes(ram / "qarns002.dat", "margin file started");
    // The header still ends at block 2 and margin file 1 here, so the home path cannot depend on
    // its range.
    EXPECT_EQ(ramdiskhomepath(ramfolder() + "qarn004.dat"), (price / "qarn004.dat").string());
    EXPECT_EQ(ramdiskhomepath(ramfolder() + "qarns002.dat"), (price / "qarns002.dat").string());

    ramdiskcopyback(ramfolder());
    EXPECT_EQ(readBytes(price / "qarn003.dat"), "today's first bar");
    EXPECT_EQ(readBytes(price / "qarn004.dat"), "a block after it");
    EXPECT_EQ(readBytes(price / "qarns002.dat"), "margin file started");
}

TEST_F(RamDiskTest, TheQuoteWindowCopiesNewerMinuteFilesHomeAndStaysOnTheRamDisk)
{
    ramdiskminutecopyback();  // no RAM disk
    settings::ramdiskfolder = ramfolder();
    ramdiskminutecopyback();  // no copy-in yet
    ramdiskcopyin();
    writeBytes(ram / "qarnt0002.dat", "minutes 2 recorded");
    writeBytes(ram / "qarnt0002.adm", "summary only on the RAM disk");
    writeBytes(ram / "qarn.sys", "master changed");
    writeBytes(minute / "qarnt0001.da1", "home");
    writeBytes(ram / "qarnt0001.da1", "as old as home");
    // Equal times count as not newer; the differing texts would show a copy made by mistake.
    fs::last_write_time(ram / "qarnt0001.da1", fs::last_write_time(minute / "qarnt0001.da1"));

    ramdiskminutecopyback();
    EXPECT_EQ(readBytes(minute / "qarnt0002.dat"), "minutes 2 recorded");
    EXPECT_FALSE(fs::exists(minute / "qarnt0002.adm"));  // no home file to bring up to date
    EXPECT_EQ(readBytes(minute / "qarnt0001.da1"), "home");
    EXPECT_EQ(readBytes(sys / "qarn.sys"), "master");     // only the minute files
    // Unlike the full copy-back, this one leaves the folders switched, so the run goes on with the
    // RAM disk.
    EXPECT_EQ(settings::minutefolder, ramfolder());
}

TEST_F(RamDiskTest, SettingsDialogLeavesTheLiveFoldersOnTheRamDisk)
{
    settings::ramdiskfolder = ramfolder();
    ramdiskcopyin();
    // The home folders are handed out as a separate value while the live settings keep naming the
    // RAM disk; the same value goes back in at closing.
    const homefolders home = ramdisksettingsopened();
    EXPECT_EQ(home.price, price.string() + "/");
    EXPECT_EQ(settings::pricefolder, ramfolder());
    // A timer writes while the dialog is open; closing unchanged keeps the RAM disk in use.
    writeBytes(ram / "qarn001.dat", "written during the dialog");
    ramdisksettingsclosed(home);
    EXPECT_EQ(settings::pricefolder, ramfolder());
    EXPECT_EQ(readBytes(ram / "qarn001.dat"), "written during the dialog");
    EXPECT_EQ(readBytes(price / "qarn001.dat"), "block 1");

    // Clearing the RAM-disk folder brings the newer files home and the folders back.
    ramdisksettingsopened();
    settings::ramdiskfolder.clear();
    // The RAM-disk setting is already empty here, so the folder to copy from cannot be taken from
    // it.
    ramdisksettingsclosed(home);
    EXPECT_EQ(settings::pricefolder, price.string() + "/");
    EXPECT_EQ(readBytes(price / "qarn001.dat"), "written during the dialog");
    EXPECT_EQ(notifier.busyDepth(), 0);

    // Naming it again copies in and switches.
    ramdisksettingsopened();
    settings::ramdiskfolder = ramfolder();
    ramdisksettingsclosed(home);
    EXPECT_EQ(settings::minutefolder, ramfolder());
}

TEST_F(RamDiskTest, TickFilesGoToTheWorkingFolderAndBack)
{
    writeBytes(app / "tick" / "tick1301.csv", "ticks");
    writeBytes(app / "tick" / "notes.txt", "not a tick file");
    // Aged so that the version written to the RAM disk later in the test is the newer one.
    age(app / "tick" / "tick1301.csv", 1);
    settings::ramdiskfolder = ramfolder();
    common::ownsappfolder = false;
    tickfilescopyin();
    EXPECT_FALSE(fs::exists(ram / "tick1301.csv"));

    common::ownsappfolder = true;
    tickfilescopyin();
    EXPECT_EQ(readBytes(ram / "tick1301.csv"), "ticks");
    EXPECT_FALSE(fs::exists(ram / "notes.txt"));

    writeBytes(ram / "tick1301.csv", "more ticks");
    writeBytes(ram / "rank.csv", "written today");
    // rank.csv has no file at home and is still brought there, whereas a minute file without a
    // home file stays on the RAM disk.
    tickfilescopyback();
    EXPECT_EQ(readBytes(app / "tick" / "tick1301.csv"), "more ticks");
    EXPECT_EQ(readBytes(app / "tick" / "rank.csv"), "written today");

    // Without a RAM disk and with the minute folder the price folder: nothing to do.
    settings::ramdiskfolder.clear();
    settings::minutefolder = settings::pricefolder;
    tickfilescopyin();
    // The tick file still lies in the application folder, so its absence here shows that the copy
    // was skipped.
    EXPECT_FALSE(fs::exists(price / "tick1301.csv"));
}

TEST_F(RamDiskTest, TickCopyAsksWhenTheApplicationLiesOnAnotherDrive)
{
    // An ordinary folder inside the temporary one; only its name carries a drive letter.
    const fs::path drive = temp / "D:app";
    fs::create_directories(drive / "tick");
    writeBytes(drive / "tick" / "tick1301.csv", "ticks");
    settings::appfolder = drive.string() + "/";
    settings::ramdiskfolder = ramfolder();
    // Answers are queued before the call, which asks its question and goes on within the same
    // call.
    notifier.queueAnswer(platform::Answer::No);
    tickfilescopyin();
    EXPECT_FALSE(fs::exists(ram / "tick1301.csv"));
    // An assertion that ends the test, because the lines below index the first message.
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(notifier.shown()[0].title, "株ぽるてむ");
    EXPECT_EQ(notifier.shown()[0].text, "アプリケーションパスは" + settings::appfolder +
                                            "です。\r\nこのままＴＩＣＫデータをコピーしますか？");
    notifier.queueAnswer(platform::Answer::Yes);
    // The earlier No held for that call alone; with Yes the same files are copied.
    tickfilescopyin();
    EXPECT_EQ(readBytes(ram / "tick1301.csv"), "ticks");
}

}  // namespace
}  // namespace qarn::store
