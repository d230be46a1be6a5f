#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "download/delisting.h"
#include "download/price_file.h"
#include "download/price_update_run.h"
#include "download/store_import.h"
#include "store/store_journal.h"
#include "support/store_faults.h"
#include "import_fixture.h"
#include "platform/record_file.h"
#include "support/file_step_faults.h"
#include "support/folder_snapshot.h"

namespace qarn::testing {
namespace {

namespace fs = std::filesystem;
using download::importfilepath;
using store::storejournal;

using Files = std::map<std::string, std::string>;

/// An import stopped at every change it makes to the store, by a kill or by a failed write,
/// must leave each file as it was before or as the whole import leaves it. Each day file
/// whose import is stopped leaves out stock 1303, which the delisting count then counts.
class CrashSafety : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        builder.stocks(3).days(120).marginweeks(10);
    }
    void TearDown() override
    {
        storejournal::faultpoint = nullptr;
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

    /// The store put back as before and read anew, as the next start reads it, with the
    /// newest day as it was.
    void restart(const Files& before, platform::DateTime newestday)
    {
        restore(before);
        store::resetsystemtables();
        builder.open();
        store::addedlistload(builder.folder());
        store::kanaindexload(builder.folder(), 0, 1);
        newest = newestday;
    }

    /// The new day as the price update imports it: with its delisting count, as one change.
    void importday() { download::newdayimport(newest, [] { download::delistingcheck(); }); }

    /// Runs the import in a child process killed just before its change number stop
    /// (never when stop is 0); true when the child was killed.
    bool importkilledat(int stop)
    {
        pid_t child = fork();
        if (child == 0) {
            int changes = 0;
            storejournal::faultpoint = atchanges([&changes, stop] {
                if (++changes == stop) {
                    ::kill(::getpid(), SIGKILL);
                }
            });
            try {
                importday();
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
        ASSERT_NE(after["qarn.del"], before["qarn.del"]) << "the count is part of the change";
        int stop = 1;
        for (; stop < 10000; ++stop) {
            restore(before);
            if (!importkilledat(stop)) {
                break;
            }
            EXPECT_EQ(store::leftjournalsrollback(), 1) << "stopped at " << stop;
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
                                   "1302,1,\"新社名\",200,210,190,205,10", "1303,1,\"銘柄3\",50,51,49,50,7"};
    importfilepath = pricefile("first.txt", lines);
    importday();
    lines[2] = "1302,1,\"別社名\",201,211,191,206,11";
    lines.pop_back();  // the corrected file leaves 1303 out
    killedateverychange(lines);
}

/// Killed or failing at any step of the file layer (inside the replacements, where their
/// hidden temporaries stand, and at each sync of the commit, made on worker threads), the
/// import leaves the store, once the next start has run, as before or as after and no
/// temporary beside its files.
TEST_F(CrashSafety, KilledOrFailingAtAnyFileStepTheNextStartLeavesNoTemporary)
{
    open();
    importfilepath = pricefile("day.txt", {compact(newest + 1), "1001,9,\"銘柄1\",100,110,90,105,5000",
                                           "1302,1,\"新社名\",200,210,190,205,10", "1400,1,\"新規\",50,55,45,52,3"});
    const Files before = snapshot();
    ASSERT_FALSE(killedinchild([this] { importday(); }));
    const Files after = snapshot();
    const auto nextstart = [&](const std::string& step) {
        store::leftjournalsrollback();
        beforeorafter(snapshot(), before, after, step);
    };
    EXPECT_GT(killedateveryfilestep([&] { restore(before); }, [this] { importday(); }, nextstart), 20);
    // In this process, the tables read anew before each run as a start reads them.
    const platform::DateTime start = newest;
    const int failures = failedateveryfilestep(
        [&] { restart(before, start); },
        [this] {
            try {
                importday();
            } catch (const download::importfailure&) {
                // the store as before: checked after each run
            }
        },
        nextstart);
    EXPECT_GT(failures, 20);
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
    importday();
    Files after = snapshot();
    int total = 0;
    for (int stop = 1;; ++stop) {
        restart(before, start);
        int changes = 0;
        storejournal::faultpoint = atchanges([&changes, stop] {
            if (++changes == stop) {
                throw platform::FileError("No space left on device");
            }
        });
        try {
            importday();
        } catch (const download::importfailure& failure) {
            EXPECT_EQ(failure.restored, 1) << stop;
            EXPECT_EQ(snapshot(), before) << "failed at change " << stop;
            EXPECT_EQ(newest, start);
            storejournal::faultpoint = nullptr;
            importday();
            EXPECT_EQ(snapshot(), after) << "retry after a failure at change " << stop;
            continue;
        }
        total = stop;
        break;
    }
    EXPECT_GT(total, 5);
}

/// Every sync from some call on fails, as on a disk that stopped taking writes: the import
/// fails, its own roll-back cannot finish and keeps the journal; the next start, the disk
/// back, puts every file back, however far the first roll-back came.
TEST_F(CrashSafety, SyncsFailingFromAnyCallOnLeaveAStoreTheNextStartPutsBack)
{
    open();
    importfilepath = pricefile("day.txt", {compact(newest + 1), "1001,9,\"銘柄1\",100,110,90,105,5000",
                                           "1302,1,\"新社名\",200,210,190,205,10", "1400,1,\"新規\",50,55,45,52,3"});
    const Files before = snapshot();
    const platform::DateTime start = newest;
    int kept = 0;
    for (int from = 1;; ++from) {
        restore(before);
        store::resetsystemtables();
        builder.open();
        newest = start;
        int syncs = 0;
        storejournal::faultpoint = [&syncs, from](store::storestep step) {
            if (step == store::storestep::sync && ++syncs >= from) {
                throw platform::FileError("Input/output error");
            }
        };
        bool failed = false;
        try {
            importday();
        } catch (const download::importfailure& failure) {
            failed = true;
            kept += failure.restored == -1 ? 1 : 0;
        }
        storejournal::faultpoint = nullptr;
        if (!failed) {
            break;
        }
        store::leftjournalsrollback();
        EXPECT_EQ(snapshot(), before) << "syncs failing from call " << from;
    }
    EXPECT_GT(kept, 5);
}

/// A user's files in the application folder and minute/, named as the journal's own files
/// once were named, stay through every start, also after a re-import killed at any of its
/// changes or syncs (the last one while its journal ends, with a backup moved aside); what
/// the kills leave of the import's own goes at the next start.
TEST_F(CrashSafety, AUsersFilesOfEveryNameStayThroughTheStartsAfterAKillAtAnyStepOfTheImport)
{
    open();
    settings::settingsfolder = settings::appfolder;
    std::vector<std::string> lines{compact(newest + 1), "1001,9,\"銘柄1\",100,110,90,105,5000",
                                   "1302,1,\"新社名\",200,210,190,205,10"};
    importfilepath = pricefile("first.txt", lines);
    importday();
    lines[2] = "1302,1,\"別社名\",201,211,191,206,11";
    importfilepath = pricefile("again.txt", lines);
    Files users;
    for (const char* folder : {"app/", "minute/"}) {
        for (const char* name : {"notes.was", "写真.was", ".hidden.was", "diary.jnl.end", "qarn.jnl.end", "記録.jnl"}) {
            users[std::string(folder) + name] = std::string("the user's ") + name;
        }
    }
    for (const auto& [name, bytes] : users) {
        writeBytes(folder / name, bytes);
    }
    const auto userfiles = [this, &users] {
        Files found;
        for (const auto& [name, bytes] : users) {
            found[name] = fs::exists(folder / name) ? readBytes(folder / name) : "(gone)";
        }
        return found;
    };
    const Files before = snapshot();
    ASSERT_FALSE(killedinchild([this] { importday(); }));
    const Files after = snapshot();
    ASSERT_NE(after, before);
    for (const store::storestep kind : {store::storestep::change, store::storestep::sync}) {
        int kills = 0;
        for (int n = 1;; ++n) {
            const std::string step = (kind == store::storestep::sync ? "killed at sync " : "killed at change ") +
                                     std::to_string(n);
            restore(before);
            if (!killedinchild([this, kind, n] {
                    storejournal::faultpoint = atstep(kind, n, [] { killself(); });
                    importday();
                })) {
                break;
            }
            ++kills;
            for (int start = 1; start <= 2; ++start) {
                store::leftjournalsrollback();
                EXPECT_EQ(userfiles(), users) << step << ", start " << start;
                if (!beforeorafter(snapshot(), before, after, step)) {
                    return;
                }
            }
        }
        EXPECT_GT(kills, 3);
    }
}

/// A copy whose tables came from the store an import left half-done (no start in between)
/// runs the import again: it rolls the left journal back and reads the store anew first,
/// so that the day, the new stock and the name change are all stored.
TEST_F(CrashSafety, ARetriedImportRollsBackAndReadsAgainBeforeItImports)
{
    open();
    const std::vector<std::string> lines{compact(newest + 1), "1001,9,\"銘柄1\",100,110,90,105,5000",
                                         "1302,1,\"新社名\",200,210,190,205,10", "1400,1,\"新規\",50,55,45,52,3"};
    const Files before = snapshot();
    const platform::DateTime start = newest;
    download::updateoptions options;
    auto importrun = [&options, &lines, this] {
        importfilepath = pricefile("day.txt", lines);  // the run takes the file away
        download::chosenfilepath = importfilepath;
        return download::priceupdaterun(options, newest);
    };
    ASSERT_FALSE(importrun().failed);
    const Files after = snapshot();
    int stop = 1;
    for (; stop < 10000; ++stop) {
        restore(before);
        store::resetsystemtables();
        builder.open();
        newest = start;
        importfilepath = pricefile("day.txt", lines);
        const bool killed = killedinchild([this, stop] {
            int changes = 0;
            storejournal::faultpoint = atchanges([&changes, stop] {
                if (++changes == stop) {
                    killself();
                }
            });
            importday();
        });
        if (!killed) {
            break;
        }
        // What a copy that read the store now holds in memory.
        store::resetsystemtables();
        builder.open();
        store::addedlistload(builder.folder());
        store::kanaindexload(builder.folder(), 0, 1);
        newest = std::max(newest, start);
        EXPECT_FALSE(importrun().failed) << "killed at change " << stop;
        EXPECT_EQ(snapshot(), after) << "retried after a kill at change " << stop;
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    EXPECT_GT(stop, 5);
}

}  // namespace
}  // namespace qarn::testing
