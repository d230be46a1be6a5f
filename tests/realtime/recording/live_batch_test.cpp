/*
 * Records the same updates one at a time and inside liveupdatesbatched, and compares the files and
 * the tick run they leave. The other tests look at the files from within a batch and after it, to
 * pin down when the held updates reach the disk, which files are locked meanwhile and what a
 * failed write leaves behind. The work table, the tick file state and the fault hook are shared by
 * the process, so tests that replay or fail a batch put them back themselves.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "realtime/recording/live_batch.h"
#include "realtime/recording/tick_files.h"
#include "support/folder_snapshot.h"
#include "tick_fixture.h"

namespace qarn::testing {
namespace {

using Cells = std::array<float, 5>;

/// The live updates of one delivery of the quote link recorded together.
class LiveBatch : public TickFixture {
protected:
    // Each test starts from one trade per row at 09:00:30. Volumes are cumulative, so later
    // updates are measured against these: 8000 after the stock's 5000 is recorded as 3, in
    // thousands.
    void SetUp() override
    {
        TickFixture::SetUp();
        at("09:00:30");
        write(stockrow, traded("100", "102", "99", "101", "5000"));
        write(futuresrow, traded("14000", "14010", "13990", "14005", "3000"));
        // The starting trades must be on disk before a test takes its snapshot, so the sync is
        // waited for.
        realtime::tickfilessync();
        realtime::tickfilessyncwait();
    }

    FolderBytes files() const { return folderbytes(temp.path(), {"app/", "qarnt.upd"}); }

    /// True when another open file of the process cannot lock the file now.
    bool locked(const char* name) const
    {
        const int fd = ::open((temp / name).c_str(), O_RDWR);
        // A flock lock belongs to the open file, not the process, so this second open conflicts
        // with a lock the recorder itself holds. LOCK_NB makes the probe return at once instead of
        // waiting for ever on it.
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        return held;
    }

    /// An update of the row at the time, the clock set first.
    std::function<void()> update(int row, const char* time, const char* last, const char* volume)
    {
        // Nothing is written until the returned function is called. The arguments are captured by
        // value because it outlives this call; the texts must outlive it too, as only their
        // pointers are kept.
        return [this, row, time, last, volume] {
            at(time);
            write(row, traded(row == stockrow ? "100" : "14000", row == stockrow ? "110" : "14100",
                              row == stockrow ? "90" : "13900", last, volume));
        };
    }
};

TEST_F(LiveBatch, UpdatesRecordedTogetherLeaveTheFilesAsOneAtATime)
{
    struct step {
        int row;
        const char* time;
        const char* last;
        const char* volume;
    };
    const struct {
        const char* name;
        std::vector<step> steps;
    } cases[] = {
        {"two stocks", {{stockrow, "09:00:40", "103", "8000"}, {futuresrow, "09:00:40", "14020", "3500"}}},
        {"a stock twice in its minute, the other between",
         {{stockrow, "09:00:40", "103", "8000"},
          {futuresrow, "09:00:41", "14020", "3500"},
          {stockrow, "09:00:42", "98", "9000"}}},
        {"a stock into its next minute", {{stockrow, "09:00:50", "103", "8000"}, {stockrow, "09:01:10", "104", "9500"}}},
        {"a trade without volume between two with", {{stockrow, "09:00:40", "103", "8000"},
                                                    {stockrow, "09:00:41", "104", "8000"},
                                                    {stockrow, "09:00:42", "105", "8100"}}},
        {"a stock's first tick file of the day", {{indexrow, "09:00:40", "20000", "0"}, {stockrow, "09:00:40", "103", "8000"}}},
    };
    // Both runs of each case start from this one snapshot, so a difference can only come from the
    // batching.
    const FolderBytes start = files();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = [&c, this] {
            for (const step& s : c.steps) {
                at(s.time);
                write(s.row, traded("100", "110", "90", s.last, s.volume));
            }
        };
        folderrestore(temp.path(), start, {"app/"});
        // Restoring the files is not enough: the work records and the tick file state in memory
        // must go back too, or this run would build on the one before.
        store::rtwrecordsread();
        realtime::tickfilesreset();
        run();
        realtime::tickfilessync();
        realtime::tickfilessyncwait();
        const FolderBytes onebyone = files();
        // The tick run is also held in memory, where a file comparison would not see it, so it is
        // kept for its own check.
        const float onebyonerun = store::realtimeworktable[stockslot].tickrun;

        folderrestore(temp.path(), start, {"app/"});
        store::rtwrecordsread();
        realtime::tickfilesreset();
        realtime::liveupdatesbatched(run);
        realtime::tickfilessync();
        realtime::tickfilessyncwait();
        EXPECT_EQ(differingfiles(files(), onebyone), std::vector<std::string>{});
        EXPECT_EQ(store::realtimeworktable[stockslot].tickrun, onebyonerun);
    }
}

TEST_F(LiveBatch, NothingIsWrittenUntilTheBatchEndsAndItsMinuteFilesStayLockedMeanwhile)
{
    const FolderBytes before = files();
    realtime::liveupdatesbatched([this, &before] {
        // The update is called within the batch, so it is held in memory; the comparison below
        // shows no file has changed yet.
        update(stockrow, "09:00:40", "103", "8000")();
        update(futuresrow, "09:00:40", "14020", "3500")();
        EXPECT_EQ(differingfiles(files(), before), std::vector<std::string>{});
        for (const char* name : {"qarnt0002.dat", "qarnt0002.da1", "qarnt0002.da2"}) {
            EXPECT_TRUE(locked(name)) << name;
        }
        // The batch holds its locks on the three minute files only; the work file stays free until
        // it is written.
        EXPECT_FALSE(locked("qarn.rtw"));
    });
    // The low of 99 comes from the starting trade. The update's day high of 110 and low of 90 do
    // not enter the minute: its high moves to the last price, 103. The volume is 8000 in
    // thousands.
    EXPECT_EQ(slot(todayfile, stockslot, 1), (Cells{100, 103, 99, 103, 8}));
    EXPECT_EQ(slot(todayfile, futuresslot, 1)[3], 14020);
    // The test asks for no sync, so the end of the batch alone brings the second line to the file.
    // Its volume is (8000 - 5000) / 1000 = 3.
    EXPECT_EQ(tickfile("tick", "7203"), header("7203", "\"トヨタ\"") +
                                            "2026/12/18,09:00:30,101,5,0,0,1,2,3,4\r\n"
                                            "2026/12/18,09:00:40,103,3,0,0,1,2,3,4\r\n");
    for (const char* name : {"qarnt0002.dat", "qarnt0002.da1", "qarnt0002.da2", "qarn.rtw"}) {
        EXPECT_FALSE(locked(name)) << name << " is left locked";
    }
}

TEST_F(LiveBatch, TheSecondsSyncAndAnUpdateOnItsOwnWriteTheBatchFirst)
{
    // All checks sit inside the batch, so what they find on disk was put there by the sync or the
    // append and not by the batch's end.
    realtime::liveupdatesbatched([this] {
        update(stockrow, "09:00:40", "103", "8000")();
        realtime::tickfilessync();
        realtime::tickfilessyncwait();
        EXPECT_EQ(slot(todayfile, stockslot, 1)[3], 103) << "the second's sync writes the batch first";
        EXPECT_NE(tickfile("tick", "7203").find("09:00:40,103,"), std::string::npos);

        // The batch goes on after the sync: this update is held again until the append below
        // forces it out.
        update(stockrow, "09:00:45", "104", "8500")();
        at("09:00:46");
        EXPECT_TRUE(realtime::tickfileappend(realtime::tickfilepath("tick", "7203"), "7203", "\"トヨタ\"",
                                             realtime::ticktitles(), "a line on its own"));
        EXPECT_EQ(slot(todayfile, stockslot, 1)[3], 104) << "a line appended on its own writes the batch first";
        // The held line must come before the appended one, or the file would lose its time order.
        // Its volume is counted from the update already synced: (8500 - 8000) / 1000 = 0.5.
        EXPECT_TRUE(tickfile("tick", "7203").ends_with("2026/12/18,09:00:45,104,0.5,0,0,1,2,3,4\r\na line on its own\r\n"))
            << tickfile("tick", "7203");
    });
}

TEST_F(LiveBatch, ABatchThatCannotBeWrittenLeavesItsStocksAsBeforeItIsNotedAndTheNextGoesThrough)
{
    const FolderBytes before = files();
    const float runbefore = store::realtimeworktable[stockslot].tickrun;
    const std::filesystem::path trace = temp / "app" / "RssRetryPrint_20261218.txt";
    // An earlier trace is removed so that the text found below can only come from this batch.
    std::filesystem::remove(trace);
    // The futures' minute, the batch's second stock, cannot be written.
    platform::replacestepfault = [seen = 0](platform::ReplaceStep step) mutable {
        // Only record steps are counted, over the whole batch. Testing for exactly 5 lets the
        // later record writes through, so a single write fails and not the ones after it.
        return step == platform::ReplaceStep::record && ++seen == 5;
    };
    realtime::liveupdatesbatched([this] {
        update(stockrow, "09:00:40", "98", "8000")();
        update(futuresrow, "09:00:40", "14020", "3500")();
    });
    platform::replacestepfault = nullptr;
    // The first stock is undone along with the second: a batch is kept whole or not at all.
    EXPECT_EQ(differingfiles(files(), before), std::vector<std::string>{});
    EXPECT_EQ(store::realtimeworktable[stockslot].tickrun, runbefore);
    EXPECT_NE(platform::utf8FromCp932(readBytes(trace)).find(realtime::tickfailuretext), std::string::npos);

    realtime::liveupdatesbatched([this] { update(stockrow, "09:00:50", "104", "9000")(); });
    // The low stays at 99 although the failed batch traded at 98, so the lost update left nothing
    // behind in memory either.
    EXPECT_EQ(slot(todayfile, stockslot, 1), (Cells{100, 104, 99, 104, 9}));
    // The volume is again counted from the starting trade, (9000 - 5000) / 1000 = 4, and not from
    // the lost 8000.
    EXPECT_TRUE(tickfile("tick", "7203").ends_with("09:00:30,101,5,0,0,1,2,3,4\r\n2026/12/18,09:00:50,104,4,0,0,1,2,3,4\r\n"))
        << tickfile("tick", "7203");
}

}  // namespace
}  // namespace qarn::testing
