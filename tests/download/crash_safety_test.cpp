#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "download/price_file.h"
#include "download/store_import.h"
#include "download/store_journal.h"
#include "import_fixture.h"
#include "platform/record_file.h"

namespace qarn::testing {
namespace {

namespace fs = std::filesystem;
using download::importfilepath;
using download::storejournal;

using Files = std::map<std::string, std::string>;

/// An import stopped at every change it makes to the store, by a kill or by a failed write,
/// must leave each file as it was before or as the whole import leaves it.
class CrashSafety : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        builder.stocks(3).days(120).marginweeks(10);
    }
    void TearDown() override
    {
        storejournal::beforestorewrite = nullptr;
        ImportTest::TearDown();
    }

    /// Every file of the store with the backup folder and the journal, the input and the
    /// reports left out.
    Files snapshot() const
    {
        Files files;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            std::string relative = fs::relative(entry.path(), folder.path()).string();
            if (entry.is_regular_file() && relative.rfind("app/", 0) != 0 && relative.rfind("files/", 0) != 0) {
                files[relative] = readBytes(entry.path());
            }
        }
        return files;
    }

    void restore(const Files& files) const
    {
        for (const auto& [name, bytes] : snapshot()) {
            if (!files.count(name)) {
                fs::remove(folder / name);
            }
        }
        for (const auto& [name, bytes] : files) {
            writeBytes(folder / name, bytes);
        }
    }

    /// Runs the import in a child process killed just before its change number stop
    /// (never when stop is 0); true when the child was killed.
    bool importkilledat(int stop)
    {
        pid_t child = fork();
        if (child == 0) {
            int changes = 0;
            storejournal::beforestorewrite = [&changes, stop] {
                if (++changes == stop) {
                    ::kill(::getpid(), SIGKILL);
                }
            };
            try {
                download::newdayimport(newest);
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << "stopped at " << stop;
        }
        return WIFSIGNALED(status);
    }

    static void expectbeforeorafter(const Files& now, const Files& before, const Files& after, int stop)
    {
        bool isbefore = now == before;
        EXPECT_TRUE(isbefore || now == after) << "stopped at change " << stop;
        if (isbefore || now == after) {
            return;
        }
        for (const auto& [name, bytes] : now) {
            bool known = (before.count(name) && before.at(name) == bytes) || (after.count(name) && after.at(name) == bytes);
            EXPECT_TRUE(known) << name << " is neither as before nor as after";
        }
    }

    /// Kills the import at each of its changes in turn; the next start's roll-back must
    /// bring back the state before, and a finished import the state after.
    void killedateverychange(const std::vector<std::string>& lines)
    {
        importfilepath = pricefile("day.txt", lines);
        Files before = snapshot();
        ASSERT_FALSE(importkilledat(0));
        Files after = snapshot();
        ASSERT_NE(after, before);
        int stop = 1;
        for (; stop < 10000; ++stop) {
            restore(before);
            if (!importkilledat(stop)) {
                break;
            }
            EXPECT_EQ(download::leftjournalsrollback(), 1) << "stopped at " << stop;
            expectbeforeorafter(snapshot(), before, after, stop);
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
        EXPECT_GT(stop, 5);
        EXPECT_EQ(snapshot(), after);
    }
};

TEST_F(CrashSafety, KilledAtAnyChangeOfANewDayWithANewStockAWeeksFirstDayAndLoggedChanges)
{
    open();
    clock.emplace(newest + 7);  // a week later: the day begins a week
    killedateverychange({compact(newest + 7), "1001,9,\"銘柄1\",100,110,90,105,5000", "1302,2,\"新社名\",200,210,190,205,12,33",
                         "1400,1,\"新規\",50,55,45,52,3"});
}

TEST_F(CrashSafety, KilledAtAnyChangeOfADayThatStartsANewBlockFile)
{
    builder.days(100);
    open();
    killedateverychange({compact(newest + 1), "1001,9,\"銘柄1\",100,110,90,105,0", "1302,1,\"銘柄2\",3,3,3,3,-",
                         "1500,1,\"新規\",9,9,9,9,1"});
}

TEST_F(CrashSafety, KilledAtAnyChangeOfAReimportOfTheNewestDay)
{
    open();
    std::vector<std::string> lines{compact(newest + 1), "1001,9,\"銘柄1\",100,110,90,105,5000",
                                   "1302,1,\"新社名\",200,210,190,205,10"};
    importfilepath = pricefile("first.txt", lines);
    download::newdayimport(newest);
    lines[2] = "1302,1,\"別社名\",201,211,191,206,11";
    killedateverychange(lines);
}

/// A write that fails half-way (a full disk, a file that cannot be written) puts every file
/// back, the backup included; the retry then imports the day as if nothing had happened.
TEST_F(CrashSafety, AFailedWriteAtAnyChangePutsEveryFileBackAndTheRetryImports)
{
    open();
    importfilepath = pricefile("day.txt", {compact(newest + 1), "1001,9,\"銘柄1\",100,110,90,105,5000",
                                           "1302,1,\"新社名\",200,210,190,205,10", "1400,1,\"新規\",50,55,45,52,3"});
    Files before = snapshot();
    platform::DateTime start = newest;
    download::newdayimport(newest);
    Files after = snapshot();
    int total = 0;
    for (int stop = 1;; ++stop) {
        restore(before);
        store::resetsystemtables();
        builder.open();
        store::addedlistload(builder.folder());
        store::kanaindexload(builder.folder(), 0, 1);
        newest = start;
        int changes = 0;
        storejournal::beforestorewrite = [&changes, stop] {
            if (++changes == stop) {
                throw platform::FileError("No space left on device");
            }
        };
        try {
            download::newdayimport(newest);
        } catch (const download::importfailure& failure) {
            EXPECT_EQ(failure.restored, 1) << stop;
            EXPECT_EQ(snapshot(), before) << "failed at change " << stop;
            EXPECT_EQ(newest, start);
            storejournal::beforestorewrite = nullptr;
            download::newdayimport(newest);
            EXPECT_EQ(snapshot(), after) << "retry after a failure at change " << stop;
            continue;
        }
        total = stop;
        break;
    }
    EXPECT_GT(total, 5);
}

TEST(StoreJournal, AJournalCutShortRollsBackWhatItHoldsAndIgnoresTheTornEntry)
{
    TempFolder folder;
    settings::systemfolder = folder.path().string() + "/";
    std::string small = (folder / "small.txt").string();
    std::string records = (folder / "records.dat").string();
    writeBytes(small, "before");
    writeBytes(records, std::string(8, 'a'));
    {
        storejournal journal;
        journal.replace(small, "after");
        std::vector<std::uint8_t> bs(4, 'b');
        journal.write(records, 2, bs);
        journal.write(records, 3, bs);
        journal.closefiles();
        // The program ends here without a commit: the journal stays.
        std::string kept = readBytes(folder / "qarn.jnl");
        writeBytes(folder / "qarn.jnl", kept + std::string("R\x07\x00", 3));
    }
    EXPECT_EQ(readBytes(records), "aaaabbbbbbbb");
    platform::ScriptedNotifier notes;
    platform::NotifierScope scope{notes};
    EXPECT_EQ(download::leftjournalsrollback(), 1);
    EXPECT_EQ(readBytes(small), "before");
    EXPECT_EQ(readBytes(records), std::string(8, 'a'));
    EXPECT_FALSE(fs::exists(folder / "qarn.jnl"));
    EXPECT_EQ(download::leftjournalsrollback(), 0);
    settings::resetsettings();
}

}  // namespace
}  // namespace qarn::testing
