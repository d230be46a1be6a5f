#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "platform/files.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/store_journal.h"
#include "support/folder_snapshot.h"
#include "support/record_bytes.h"
#include "support/store_faults.h"
#include "support/temp_folder.h"

namespace qarn::store {
namespace {

namespace fs = std::filesystem;
using testing::FolderBytes;
using testing::readBytes;
using testing::writeBytes;

/// A small store left by a writer that stopped without its commit: a block file moved to
/// the backup folder (over an older backup) and made anew, a small file replaced, records
/// of a third file overwritten and the file extended, a file removed and one created.
class StoreJournalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::systemfolder = folder.path().string() + "/";
        settings::backupfolder = settings::systemfolder + "old/";
        fs::create_directories(folder / "old");
        writeBytes(folder / "qarn002.dat", "newest block");
        writeBytes(folder / "old/qarn002.dat", "older backup");
        writeBytes(folder / "small.txt", "before");
        writeBytes(folder / "records.dat", std::string(8, 'a'));
        writeBytes(folder / "gone.txt", "removed");
        writeBytes(folder / "qarn.sys", "old master");
        before = folderbytes();
    }
    void TearDown() override
    {
        storejournal::faultpoint = nullptr;
        settings::resetsettings();
    }

    FolderBytes folderbytes() const { return testing::folderbytes(folder.path(), {"qarn.jnl"}); }
    std::string path(const std::string& name) const { return (folder / name).string(); }

    /// The changes, then the end of the program without a commit: the journal stays.
    void changeswithoutcommit(bool gathered = false)
    {
        storejournal journal("qarn.jnl");
        if (gathered) {
            journal.gather();
        }
        changes(journal);
    }

    /// The changes and a rebuilt file put in place of one of the store's, which is moved
    /// aside until the commit.
    void changeswithrebuild(storejournal& journal)
    {
        changes(journal);
        journal.keepfile(path("qarn.sys.new"));
        journal.replace(path("qarn.sys.new"), "rebuilt master");
        journal.move(path("qarn.sys.new"), path("qarn.sys"));
        journal.closefiles();
    }

    /// Runs the writer in a child process killed at its nth step of the kind; true when it was killed.
    static bool killedat(storestep kind, int n, const std::function<void()>& writer)
    {
        return testing::killedinchild([&writer, kind, n] {
            storejournal::faultpoint = testing::atstep(kind, n, [] { testing::killself(); });
            writer();
        });
    }

    void changes(storejournal& journal)
    {
        journal.movetobackup(path("qarn002.dat"), path("old/qarn002.dat"));
        std::vector<std::uint8_t> day(4, 'd');
        journal.write(path("qarn002.dat"), 2, day);
        journal.replace(path("small.txt"), "after");
        std::vector<std::uint8_t> bs(4, 'b');
        journal.write(path("records.dat"), 2, bs);
        journal.write(path("records.dat"), 3, bs);
        journal.remove(path("gone.txt"));
        journal.replace(path("created.txt"), "new");
        journal.closefiles();
    }

    testing::TempFolder folder;
    FolderBytes before;
    platform::ScriptedNotifier notes;
    platform::NotifierScope scope{notes};
};

TEST_F(StoreJournalTest, TheNextStartPutsEveryFileBackAndAFinishedRollBackReplayedChangesNothing)
{
    changeswithoutcommit();
    ASSERT_NE(folderbytes(), before);
    const std::string journal = readBytes(folder / "qarn.jnl");
    EXPECT_EQ(leftjournalsrollback(), 1);
    EXPECT_EQ(folderbytes(), before);
    EXPECT_FALSE(fs::exists(folder / "qarn.jnl"));
    // The journal back, as a power cut after its removal may bring it: the block file the
    // first roll-back put back is not taken for the one the change made.
    writeBytes(folder / "qarn.jnl", journal);
    EXPECT_EQ(leftjournalsrollback(), 1);
    EXPECT_EQ(folderbytes(), before);
    EXPECT_EQ(leftjournalsrollback(), 0);
}

TEST_F(StoreJournalTest, GatheredChangesWaitForOneSyncOfTheirEntriesAndAreRolledBackAlike)
{
    int syncs = 0;
    bool changed = false;
    storejournal::faultpoint = [&](storestep step) {
        changed = changed || step == storestep::change;
        syncs += !changed && step == storestep::sync ? 1 : 0;
    };
    changeswithoutcommit(true);
    storejournal::faultpoint = nullptr;
    EXPECT_EQ(syncs, 2) << "the journal and its folder, once for the first batch";
    EXPECT_EQ(readBytes(folder / "small.txt"), "after");
    EXPECT_EQ(leftjournalsrollback(), 1);
    EXPECT_EQ(folderbytes(), before);

    // A read through the journal makes the waiting change of its file first.
    storejournal journal("qarn.jnl");
    journal.gather();
    journal.replace(path("small.txt"), "later");
    EXPECT_EQ(readBytes(folder / "small.txt"), "before");
    EXPECT_EQ(journal.length(path("small.txt")), 5);
    EXPECT_EQ(readBytes(folder / "small.txt"), "later");
    EXPECT_TRUE(journal.rollback());
    EXPECT_EQ(folderbytes(), before);
}

TEST_F(StoreJournalTest, GatheredChangesKilledOrFailingAtAnyChangeLeaveEveryFileAsBeforeOrAsAfter)
{
    const auto writer = [this] {
        journaled("qarn.jnl", [this](storejournal& journal) {
            journal.gather();
            changes(journal);
        });
    };
    writer();
    const testing::writerstates states{folder.path(), before, folderbytes(), {"qarn.jnl"}};
    ASSERT_NE(states.after, before);
    EXPECT_GT(testing::killedateverychange(states, writer), 5);
    EXPECT_GT(testing::failedateverychange(states, writer), 5);
}

/// The store copied between a kill and the next start (to another disk, back from a file
/// backup): every file has a new inode, and the moved files are known by their bytes.
TEST_F(StoreJournalTest, AStoreCopiedAfterAKillAtAnyChangeIsPutBackAtTheNextStart)
{
    for (bool gathered : {false, true}) {
        SCOPED_TRACE(gathered ? "gathered" : "one by one");
        testing::folderrestore(folder.path(), before);
        const auto writer = [this, gathered] {
            journaled("qarn.jnl", [this, gathered](storejournal& journal) {
                if (gathered) {
                    journal.gather();
                }
                changeswithrebuild(journal);
            });
        };
        writer();
        const testing::writerstates states{folder.path(), before, folderbytes(), {"qarn.jnl"}};
        ASSERT_NE(states.after, before);
        EXPECT_GT(testing::killedateverychange(states, writer, [this] { testing::copiedinplace(folder.path()); }), 5);
    }
}

/// The store copied to another folder between a kill and the next start, and started there:
/// the copy is put back, and the folder it was copied from is left as the kill left it.
TEST_F(StoreJournalTest, AStoreCopiedElsewhereAfterAKillIsPutBackThereAndTheOriginalLeftAlone)
{
    const auto writer = [this] { journaled("qarn.jnl", [this](storejournal& journal) { changeswithrebuild(journal); }); };
    writer();
    const FolderBytes after = folderbytes();
    const auto storein = [](const fs::path& place) {
        settings::systemfolder = place.string() + "/";
        settings::backupfolder = settings::systemfolder + "old/";
    };
    int killed = 0;
    for (int stop = 1;; ++stop) {
        testing::folderrestore(folder.path(), before);
        if (!killedat(storestep::change, stop, writer)) {
            break;
        }
        ++killed;
        const FolderBytes crashed = testing::folderbytes(folder.path());
        testing::TempFolder elsewhere;
        fs::copy(folder.path(), elsewhere.path(), fs::copy_options::recursive);
        storein(elsewhere.path());
        leftjournalsrollback();
        storein(folder.path());
        const std::string step = "killed at change " + std::to_string(stop);
        EXPECT_EQ(testing::folderbytes(folder.path()), crashed) << step;
        if (!testing::beforeorafter(testing::folderbytes(elsewhere.path(), {"qarn.jnl"}), before, after, step)) {
            break;
        }
    }
    EXPECT_GT(killed, 5);
}

/// The start removes the hidden temporaries kills left in the store's folders once no
/// journal that could need them is left; a user's files, also those named as older
/// versions named their temporaries (".qarn.ini.backup": "." + a name + "." + six
/// letters), files moved aside ("notes.was") and ended journals ("diary.jnl.end"), a folder
/// of such a name, and the temporary of a replacement still being made stay.
TEST_F(StoreJournalTest, TheStartRemovesTheTemporariesKillsLeftAndNothingElse)
{
    settings::minutefolder = settings::systemfolder + "minute/";
    fs::create_directories(folder / "minute");
    fs::create_directories(folder / ".qarn.del.Zz9Yy8");
    fs::create_directories(folder / ".qarn.sys.qarn-temporary-Zz9Yy8");
    const std::vector<std::string> others = {".qarn.ini.backup",       "minute/.qarn.ini.backup",
                                             "old/.qarn.ini.backup",   ".qarn002.dat.Ab12Cd",
                                             "qarn002.dat.Ab12Cd",     ".qarn002.dat.qarn-temporary-Ab12C",
                                             ".qarn-temporary-Ab12Cd", ".qarn002.dat.qarn-temporary-Ab-2Cd",
                                             "qarn002.dat.qarn-temporary-Ab12Cd",
                                             "minute/.qarnt0003.dat.qarn-temporary-x9Y8z7.txt",
                                             "notes.was",              "写真.was",
                                             ".hidden.was",            "diary.jnl.end",
                                             "qarn.sys.was",           "minute/notes.was",
                                             "minute/.hidden.was",     "minute/diary.jnl.end",
                                             "old/qarn002.dat.was",    "qarn.jnl.end"};
    for (const std::string& name : others) {
        writeBytes(folder / name, "the user's");
    }
    // Writers killed with their temporaries made, in each of the store's folders.
    for (const char* name : {"qarn002.dat", "minute/qarnt0003.dat", "old/qarn002.dat", "small.txt"}) {
        ASSERT_TRUE(testing::killedinchild([this, name] {
            platform::replacestepfault = [](platform::ReplaceStep step) {
                if (step == platform::ReplaceStep::fill) {
                    testing::killself();
                }
                return false;
            };
            (void)platform::writeFileAtomically(folder / name, "new");
        }));
    }
    const auto hidden = [this] {
        std::vector<std::string> found;
        for (const auto& file : fs::recursive_directory_iterator(folder.path())) {
            if (file.is_regular_file() && file.path().filename().string().starts_with('.')) {
                found.push_back(fs::relative(file.path(), folder.path()).string());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    const auto userhidden = [&others] {
        std::vector<std::string> found;
        std::copy_if(others.begin(), others.end(), std::back_inserter(found),
                     [](const std::string& name) { return fs::path(name).filename().string().starts_with('.'); });
        std::sort(found.begin(), found.end());
        return found;
    }();
    const std::vector<std::string> left = hidden();
    ASSERT_EQ(left.size(), userhidden.size() + 4);

    // A journal the start cannot roll back may need any of them.
    {
        storejournal journal("qarn.jnl");
        changeswithrebuild(journal);
    }
    writeBytes(folder / "qarn.sys.qarn-aside", "changed by hand");
    EXPECT_EQ(leftjournalsrollback(), -1);
    EXPECT_EQ(hidden(), left);

    fs::remove(folder / "qarn.jnl");
    EXPECT_EQ(leftjournalsrollback(), 0);
    EXPECT_EQ(hidden(), userhidden);
    for (const std::string& name : others) {
        EXPECT_EQ(readBytes(folder / name), "the user's") << name;
    }
    EXPECT_TRUE(fs::is_directory(folder / ".qarn.del.Zz9Yy8"));
    EXPECT_TRUE(fs::is_directory(folder / ".qarn.sys.qarn-temporary-Zz9Yy8"));

    // Another copy's replacement in the middle of its rename while this one starts.
    platform::replacestepfault = [](platform::ReplaceStep step) {
        if (step == platform::ReplaceStep::rename) {
            leftjournalsrollback();
        }
        return false;
    };
    const platform::WriteResult written = platform::writeFileAtomically(folder / "small.txt", "replaced");
    platform::replacestepfault = nullptr;
    EXPECT_TRUE(written) << written.reason();
    EXPECT_EQ(readBytes(folder / "small.txt"), "replaced");
}

/// The journal as an older version wrote it, which named the files moved aside
/// "<file>.was": each entry's path so renamed, its check made again.
std::string olderjournal(std::string_view in)
{
    const auto number = [&in](std::size_t width) {
        std::uint64_t value = 0;
        for (std::size_t i = width; i-- > 0;) {
            value = value << 8 | static_cast<std::uint8_t>(in[i]);
        }
        in.remove_prefix(width);
        return value;
    };
    const auto bytes = [&in](std::size_t count) {
        std::string part(in.substr(0, count));
        in.remove_prefix(count);
        return part;
    };
    std::string out = bytes(8);  // the tag
    while (!in.empty()) {
        const std::string kind = bytes(1);
        std::string path = bytes(number(4));
        if (path.ends_with(".qarn-aside")) {
            path.replace(path.size() - 11, 11, ".was");
        }
        const auto value = static_cast<std::int64_t>(number(8));
        const std::string data = bytes(number(8));
        number(4);  // the check, made anew
        std::string entry = testing::RecordBytes()
                                .raw(kind)
                                .i32(static_cast<std::int32_t>(path.size()))
                                .raw(path)
                                .i64(value)
                                .i64(static_cast<std::int64_t>(data.size()))
                                .raw(data)
                                .str();
        std::uint32_t check = 2166136261U;
        for (char c : entry) {
            check = (check ^ static_cast<std::uint8_t>(c)) * 16777619U;
        }
        out += testing::RecordBytes().raw(entry).i32(static_cast<std::int32_t>(check)).str();
    }
    return out;
}

/// A store an older version left: its journal, the files it moved aside as "<file>.was",
/// and once ended, the journal as "<journal>.end".
void asolderversionleftit(const fs::path& folder, const std::string& journal, const std::string& oldname)
{
    for (const auto& file : fs::recursive_directory_iterator(folder)) {
        const std::string name = file.path().string();
        if (name.ends_with(".qarn-aside")) {
            fs::rename(name, name.substr(0, name.size() - 11) + ".was");
        }
    }
    writeBytes(folder / oldname, olderjournal(readBytes(folder / journal)));
    if (oldname != journal) {
        fs::remove(folder / journal);
    }
}

/// A store an older version's writer was killed in: before its commit, the next start still
/// puts every file back; after its commit's end, the files its ended journal lists as moved
/// aside go with the journal. A user's files named alike stay.
TEST_F(StoreJournalTest, AStoreAnOlderVersionWasKilledInIsPutBackOrCleared)
{
    writeBytes(folder / "notes.was", "the user's");
    writeBytes(folder / "old/qarn003.dat.was", "the user's");
    writeBytes(folder / "diary.jnl.end", "the user's");
    before = testing::folderbytes(folder.path());
    {
        storejournal journal("qarn.jnl");
        changeswithrebuild(journal);
    }
    asolderversionleftit(folder.path(), "qarn.jnl", "qarn.jnl");
    ASSERT_TRUE(fs::exists(folder / "qarn.sys.was"));
    EXPECT_EQ(leftjournalsrollback(), 1);
    EXPECT_EQ(testing::folderbytes(folder.path()), before);

    const auto writer = [this] { journaled("qarn.jnl", [this](storejournal& journal) { changeswithrebuild(journal); }); };
    int syncs = 0;
    storejournal::faultpoint = [&syncs](storestep step) { syncs += step == storestep::sync ? 1 : 0; };
    writer();
    storejournal::faultpoint = nullptr;
    const FolderBytes after = testing::folderbytes(folder.path());
    testing::folderrestore(folder.path(), before);
    ASSERT_TRUE(killedat(storestep::sync, syncs, writer));  // the ended journal's sync
    asolderversionleftit(folder.path(), "qarn.jnl.qarn-ended", "qarn.jnl.end");
    ASSERT_TRUE(fs::exists(folder / "old/qarn002.dat.was"));
    ASSERT_TRUE(fs::exists(folder / "qarn.sys.was"));
    for (int start = 1; start <= 2; ++start) {
        EXPECT_EQ(leftjournalsrollback(), 0);
        EXPECT_EQ(testing::folderbytes(folder.path()), after) << "start " << start;
    }
}

/// A moved file the roll-back finds at neither place (changed by hand since) is not guessed
/// at: the roll-back stops there, every start again, the journal stays and the message says
/// where the files as they were before lie.
TEST_F(StoreJournalTest, AMovedFileFoundAtNeitherPlaceKeepsTheJournalAndSaysWhereTheOldFilesAre)
{
    const struct {
        const char* what;
        const char* changed;
        std::string place;
    } cases[] = {
        {"the block file moved to the backup", "old/qarn002.dat",
         "バックアップフォルダ（" + settings::backupfolder + "）のファイルから戻してください。"},
        {"the file a rebuilt one replaces, moved aside", "qarn.sys.qarn-aside",
         "フォルダ（" + settings::systemfolder + "）にある更新前のファイルから戻してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::folderrestore(folder.path(), before);
        {
            storejournal journal("qarn.jnl");
            changeswithrebuild(journal);
        }
        writeBytes(folder / c.changed, "changed by hand");
        const std::string journal = readBytes(folder / "qarn.jnl");
        for (int start = 1; start <= 2; ++start) {
            EXPECT_EQ(leftjournalsrollback(), -1);
            EXPECT_EQ(readBytes(folder / "qarn.jnl"), journal);
            EXPECT_EQ(readBytes(folder / c.changed), "changed by hand");
            ASSERT_FALSE(notes.shown().empty());
            EXPECT_EQ(notes.shown().back().text,
                      "前回の更新が途中で終わっていましたが、データを更新前の状態に戻せませんでした。" + c.place);
        }
    }
}

/// Killed at any sync, the commit's last ones included, the writer leaves after the next
/// start every file as before or as after, and no file moved aside or journal behind.
TEST_F(StoreJournalTest, AWriterKilledAtAnySyncLeavesNoFileMovedAsideAfterTheNextStart)
{
    const auto writer = [this] { journaled("qarn.jnl", [this](storejournal& journal) { changeswithrebuild(journal); }); };
    writer();
    const FolderBytes after = testing::folderbytes(folder.path());
    int killed = 0;
    for (int n = 1;; ++n) {
        testing::folderrestore(folder.path(), before);
        if (!killedat(storestep::sync, n, writer)) {
            break;
        }
        ++killed;
        leftjournalsrollback();
        if (!testing::beforeorafter(testing::folderbytes(folder.path()), before, after,
                                    "killed at sync " + std::to_string(n))) {
            break;
        }
    }
    EXPECT_GT(killed, 3);
}

/// Syncs failing from any call on, the commit's last one included: the writer says it
/// failed, and every file is as before at once or after the next start.
TEST_F(StoreJournalTest, SyncsFailingFromAnyCallOnFailTheWriterAndLeaveEveryFileAsBefore)
{
    int failures = 0;
    for (int from = 1;; ++from) {
        testing::folderrestore(folder.path(), before);
        int syncs = 0;
        storejournal::faultpoint = [&syncs, from](storestep step) {
            if (step == storestep::sync && ++syncs >= from) {
                throw std::runtime_error("Input/output error");
            }
        };
        const journalrun run = journaled("qarn.jnl", [this](storejournal& journal) { changeswithrebuild(journal); });
        storejournal::faultpoint = nullptr;
        if (syncs < from) {
            EXPECT_FALSE(run.failure);
            break;
        }
        ++failures;
        EXPECT_TRUE(run.failure) << "syncs failing from call " << from;
        if (!run.restored) {
            EXPECT_EQ(leftjournalsrollback(), 1) << "syncs failing from call " << from;
        }
        EXPECT_EQ(testing::folderbytes(folder.path()), before) << "syncs failing from call " << from;
    }
    EXPECT_GT(failures, 3);
}

/// A new folder on a file system other than the one of store (memory or disk, whichever the
/// tests' folder is not on); empty where the machine has no second one.
fs::path folderonanotherfilesystem(const fs::path& store)
{
    struct stat here {};
    if (::stat(store.c_str(), &here) != 0) {
        return {};
    }
    for (const char* base : {"/dev/shm", "/tmp", "/var/tmp"}) {
        struct stat there {};
        std::string pattern = std::string(base) + "/qarn-XXXXXX";
        if (::stat(base, &there) == 0 && there.st_dev != here.st_dev && ::mkdtemp(pattern.data()) != nullptr) {
            return pattern;
        }
    }
    return {};
}

TEST_F(StoreJournalTest, ABackupOnAnotherFileSystemIsACopyAndTheFileItsWritesChangedIsPutBack)
{
    const fs::path elsewhere = folderonanotherfilesystem(folder.path());
    if (elsewhere.empty()) {
        GTEST_SKIP() << "no second file system to hold the backup";
    }
    writeBytes(elsewhere / "qarn002.dat", "older backup");
    for (bool gathered : {false, true}) {
        storejournal journal("qarn.jnl");
        if (gathered) {
            journal.gather();
        }
        journal.movetobackup(path("qarn002.dat"), (elsewhere / "qarn002.dat").string());
        std::vector<std::uint8_t> day(4, 'd');
        journal.write(path("qarn002.dat"), 2, day);
        journal.closefiles();
        EXPECT_EQ(readBytes(elsewhere / "qarn002.dat"), "newest block");
        EXPECT_EQ(readBytes(folder / "qarn002.dat"), "neweddddlock");
        EXPECT_TRUE(journal.rollback());
        EXPECT_EQ(folderbytes(), before) << (gathered ? "gathered" : "one by one");
        EXPECT_EQ(readBytes(elsewhere / "qarn002.dat"), "older backup");
    }
    fs::remove_all(elsewhere);
}

TEST_F(StoreJournalTest, ARollBackFailingAtAnyOfItsStepsIsFinishedByTheNextOne)
{
    for (storestep kind : {storestep::restore, storestep::sync}) {
        int failed = 0;
        for (int n = 1;; ++n) {
            testing::folderrestore(folder.path(), before, {"qarn.jnl"});
            changeswithoutcommit();
            storejournal::faultpoint = testing::atstep(kind, n, [] { throw std::runtime_error("I/O error"); });
            const int first = leftjournalsrollback();
            storejournal::faultpoint = nullptr;
            if (first == 1) {
                break;
            }
            ++failed;
            EXPECT_EQ(first, -1);
            EXPECT_TRUE(fs::exists(folder / "qarn.jnl")) << "step " << n;
            EXPECT_EQ(leftjournalsrollback(), 1) << "step " << n;
            EXPECT_EQ(folderbytes(), before) << "replayed after a failure at step " << n;
        }
        EXPECT_GE(failed, 3);
    }
}

TEST_F(StoreJournalTest, ARollBackKilledAtAnyOfItsStepsIsFinishedByTheNextOne)
{
    int killed = 0;
    for (int n = 1;; ++n) {
        testing::folderrestore(folder.path(), before, {"qarn.jnl"});
        changeswithoutcommit();
        const bool stopped = testing::killedinchild([n] {
            int steps = 0;
            storejournal::faultpoint = [&steps, n](storestep step) {
                if (step != storestep::change && ++steps == n) {
                    testing::killself();
                }
            };
            leftjournalsrollback();
        });
        if (!stopped) {
            break;
        }
        ++killed;
        EXPECT_EQ(leftjournalsrollback(), 1) << "step " << n;
        EXPECT_EQ(folderbytes(), before) << "replayed after a kill at step " << n;
    }
    EXPECT_GT(killed, 5);
}

TEST_F(StoreJournalTest, AJournalCutShortRollsBackWhatItHoldsAndIgnoresTheTornEntry)
{
    {
        storejournal journal("qarn.jnl");
        journal.replace(path("small.txt"), "after");
        std::vector<std::uint8_t> bs(4, 'b');
        journal.write(path("records.dat"), 2, bs);
        journal.write(path("records.dat"), 3, bs);
        journal.closefiles();
        const std::string kept = readBytes(folder / "qarn.jnl");
        writeBytes(folder / "qarn.jnl", kept + std::string("R\x07\x00", 3));
    }
    EXPECT_EQ(readBytes(folder / "records.dat"), "aaaabbbbbbbb");
    EXPECT_EQ(leftjournalsrollback(), 1);
    EXPECT_EQ(folderbytes(), before);
}

/// The block file moved to the backup and written from memory by closefiles is read from
/// memory after it, as the disk holds it; once it changes through the journal, or is kept
/// for a change made directly, reads give what it holds then.
TEST_F(StoreJournalTest, AFileWrittenFromMemoryIsReadFromThereUntilItChanges)
{
    struct change {
        const char* name;
        std::function<void(storejournal&, const std::string&)> make;
        std::string after;
    };
    const std::vector<change> cases{
        {"a record written",
         [](storejournal& journal, const std::string& block) {
             std::vector<std::uint8_t> es(4, 'e');
             journal.write(block, 3, es);
         },
         "neweddddeeee"},
        {"replaced", [](storejournal& journal, const std::string& block) { journal.replace(block, "replaced"); },
         "replaced"},
        {"kept, then written directly",
         [](storejournal& journal, const std::string& block) {
             journal.keepfile(block);
             writeBytes(block, "direct");
         },
         "direct"},
    };
    const std::string block = path("qarn002.dat");
    for (const change& c : cases) {
        storejournal journal("qarn.jnl");
        changes(journal);
        ASSERT_NE(journal.inmemory(block), nullptr) << c.name;
        EXPECT_EQ(*journal.inmemory(block), "neweddddlock");
        EXPECT_EQ(readBytes(folder / "qarn002.dat"), "neweddddlock");
        c.make(journal, block);
        EXPECT_EQ(journal.inmemory(block), nullptr) << c.name;
        std::vector<std::uint8_t> whole(static_cast<std::size_t>(journal.length(block)));
        journal.read(block, 1, whole);
        EXPECT_EQ(std::string(whole.begin(), whole.end()), c.after) << c.name;
        EXPECT_TRUE(journal.rollback());
        EXPECT_EQ(folderbytes(), before) << c.name;
    }
}

TEST_F(StoreJournalTest, EveryWritersJournalIsRolledBackAtTheStartAndOtherFilesAreLeftAlone)
{
    {
        storejournal journal("qarnfix.jnl");
        journal.replace(path("small.txt"), "edited");
    }
    writeBytes(folder / "notes.jnl", "someone else's file");
    EXPECT_EQ(leftjournalsrollback(), 1);
    EXPECT_EQ(readBytes(folder / "small.txt"), "before");
    EXPECT_FALSE(fs::exists(folder / "qarnfix.jnl"));
    EXPECT_EQ(readBytes(folder / "notes.jnl"), "someone else's file");
}

TEST_F(StoreJournalTest, AWriterRollsBackItsOwnLeftJournalBeforeItReadsAndRefusesReadOnlyFiles)
{
    {
        storejournal journal("qarnfix.jnl");
        journal.replace(path("small.txt"), "edited");
    }
    std::string seen;
    const journalrun run = journaled("qarnfix.jnl", [&](storejournal& journal) {
        seen = readBytes(folder / "small.txt");
        ::chmod(path("records.dat").c_str(), 0444);
        std::vector<std::uint8_t> bs(4, 'b');
        journal.write(path("records.dat"), 1, bs);
    });
    EXPECT_EQ(seen, "before");
    ASSERT_TRUE(run.failure);
    EXPECT_NE(run.failure->find("読み取り専用"), std::string::npos);
    EXPECT_TRUE(run.restored);
    EXPECT_EQ(readBytes(folder / "records.dat"), std::string(8, 'a'));
}

}  // namespace
}  // namespace qarn::store
