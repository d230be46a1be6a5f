#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "realtime/board/tick_replay.h"
#include "realtime/feed/lan_messages.h"
#include "realtime/recording/minute_tick_store.h"
#include "realtime/recording/update_intent.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/realtime_work.h"
#include "store/system_tables.h"
#include "support/file_step_faults.h"
#include "support/folder_snapshot.h"
#include "support/recorded_day.h"
#include "support/temp_folder.h"

namespace qarn::testing {
namespace {

using rows = std::vector<realtime::replaytick>;

/// The recorded day's ticks stock by stock, as the replay's table holds them.
rows stockbystock(const RecordedDay& day)
{
    rows ordered = day.ticks();
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const realtime::replaytick& a, const realtime::replaytick& b) { return a.dataslot < b.dataslot; });
    return ordered;
}

/// The first stock's day goes on into the evening: a trade in the minute before the
/// evening opening, whose volume the evening's first trade takes away again, then two more.
rows witheveningtrades(rows ticks)
{
    const auto last = std::find_if(ticks.begin(), ticks.end(),
                                   [&](const realtime::replaytick& t) { return t.dataslot != ticks.front().dataslot; });
    realtime::replaytick tick = *(last - 1);
    rows evening;
    for (const std::int16_t slot : {450, 456, 457}) {
        ++tick.ticknumber;
        tick.minuteslot = slot;
        tick.cumulativevolume += 3000;
        tick.price += 1;
        evening.push_back(tick);
    }
    ticks.insert(last, evening.begin(), evening.end());
    return ticks;
}

/// The newest day file and qarn.rtw, the files the stores write.
FolderBytes storedfiles(const TempFolder& folder)
{
    FolderBytes files;
    for (const auto& [name, bytes] : folderbytes(folder.path())) {
        if (name.starts_with("qarnt0003.") || name == "qarn.rtw") {
            files[name] = bytes;
        }
    }
    return files;
}

void pertick(const rows& ticks)
{
    for (const realtime::replaytick& row : ticks) {
        realtime::replayrowstore(row);
    }
}

/// How a batched run writes its held stock back between ticks: letting it go, or keeping it
/// held with its files locked.
struct writebacks {
    std::size_t every = 0;  // ticks; 0: only when the stock changes and at the end
    void (*writeback)() = realtime::minutestorewriteback;
    std::string name() const
    {
        return std::string(writeback == realtime::minutestoreflush ? "kept" : "let go") + " every " +
               std::to_string(every) + " ticks";
    }
};

/// The ticks stored with each stock held in memory, written back as given too.
void batched(const rows& ticks, const writebacks& how = {})
{
    realtime::minutestorebatched([&] {
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            if (how.every != 0 && i % how.every == 0) {
                how.writeback();
            }
            realtime::replayrowstore(ticks[i]);
        }
    });
}

/// Whether the batched run of the ticks fails on a file, the fault hook on meanwhile.
bool batchedfails(const rows& ticks, std::function<bool(platform::ReplaceStep)> fault, const writebacks& how = {})
{
    platform::replacestepfault = std::move(fault);
    bool failed = false;
    try {
        batched(ticks, how);
    } catch (const platform::FileError&) {
        failed = true;
    }
    platform::replacestepfault = nullptr;
    return failed;
}

/// qarn.rtw as long as the stock table, as a store that has recorded before holds it.
void tickrunsmade()
{
    platform::RecordFile(store::realtimeworkpath(), store::realtimeworkrecordlength, platform::FileAccess::write)
        .write(store::stockcount, store::encoderealtimeworkrecord({}));
}

/// The folder's files as they were, and the tick runs in memory as a new start reads them.
void storerestore(const TempFolder& temp, const FolderBytes& files)
{
    folderrestore(temp.path(), files);
    store::realtimeworktable.reset(static_cast<std::size_t>(store::stockcount));
}

TEST(MinuteStoreBatch, HeldStocksLeaveTheFilesAsStoringTickByTickDoes)
{
    FolderBytes expected;
    {
        TempFolder temp;
        RecordedDay day(temp);
        pertick(witheveningtrades(stockbystock(day)));
        expected = storedfiles(temp);
    }
    ASSERT_EQ(expected.size(), 4u);
    const writebacks kept{1, realtime::minutestoreflush};
    for (const writebacks& how : {writebacks{0}, writebacks{1}, writebacks{97}, kept, writebacks{7, kept.writeback}}) {
        SCOPED_TRACE(how.name());
        TempFolder temp;
        RecordedDay day(temp);
        batched(witheveningtrades(stockbystock(day)), how);
        EXPECT_TRUE(differingfiles(storedfiles(temp), expected).empty());
    }
}

/// The row's numbers as the texts of a recorded tick, which a float of more than seven
/// digits rounds.
realtime::recordedtick textsof(const realtime::replaytick& row)
{
    return {platform::formatSingle(row.price),       platform::formatSingle(row.cumulativevolume),
            platform::formatSingle(row.bestask),     platform::formatSingle(row.bestbid),
            platform::formatSingle(row.askquantity), platform::formatSingle(row.bidquantity),
            platform::formatSingle(row.asktotal),    platform::formatSingle(row.bidtotal),
            std::to_string(row.ticknumber),          std::to_string(row.minuteslot)};
}

/// Prices and quantities of eight and nine digits, volumes past 2^24, a price of 0.
rows withlongnumbers(rows ticks)
{
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        realtime::replaytick& t = ticks[i];
        const float odd = 1 + static_cast<float>(i % 7) / 7;
        t.price = i == 5 ? 0 : t.price * odd;
        t.cumulativevolume = t.cumulativevolume * 4099.7f * odd;
        t.bestask = t.price + 0.1f;
        t.bestbid = t.price - odd;
        t.askquantity *= odd;
        t.asktotal = 16777217.0f * odd;
    }
    return ticks;
}

TEST(MinuteStoreBatch, AReplayedRowStoresWhatItsRecordedTextsStore)
{
    FolderBytes fromtexts;
    rows ticks;
    {
        TempFolder temp;
        RecordedDay day(temp);
        ticks = withlongnumbers(stockbystock(day));
        for (const realtime::replaytick& row : ticks) {
            realtime::minutetickstore(row.minutefile, row.dataslot, textsof(row));
        }
        fromtexts = storedfiles(temp);
    }
    TempFolder temp;
    RecordedDay day(temp);
    pertick(ticks);
    EXPECT_TRUE(differingfiles(storedfiles(temp), fromtexts).empty());
}

TEST(MinuteStoreBatch, TheHeldStockReachesTheFilesBeforeAnotherStoreOrAReaderRuns)
{
    TempFolder temp;
    RecordedDay day(temp);
    const rows ticks = stockbystock(day);
    const FolderBytes before = storedfiles(temp);
    realtime::minutestorebatched([&] {
        realtime::replayrowstore(ticks[0]);
        realtime::replayrowstore(ticks[1]);
        EXPECT_TRUE(storedfiles(temp) == before) << "held in memory";
        realtime::minutestoreflush();
        const FolderBytes flushed = storedfiles(temp);
        EXPECT_TRUE(flushed != before) << "written back, still held";
        realtime::replayrowstore(ticks[2]);
        realtime::minutestorewriteback();
        const FolderBytes written = storedfiles(temp);
        EXPECT_TRUE(written != flushed);
        realtime::replayrowstore(ticks[3]);
        // a quote relayed meanwhile writes the held stock back first, even one refused
        EXPECT_THROW(realtime::relayquotestore({}), std::out_of_range);
        EXPECT_TRUE(storedfiles(temp) != written);
    });
}

/// Every record write of the batched day fails in turn (the third stock's record missing
/// from the .da2 file, so that its write-back adds it): the run throws, and the files are as
/// the tick-by-tick store leaves them at a write-back before the failing one: before or after
/// each stock, or, with the stock kept held between write-backs, at one of those.
TEST(MinuteStoreBatch, AFailedWriteBackLeavesTheStockAsBeforeItsTicks)
{
    TempFolder temp;
    RecordedDay day(temp);
    const std::string da2 = store::minutefilepath(settings::minutefolder, 3, ".da2");
    std::filesystem::resize_file(da2, 4 * store::minuterecordlength);
    tickrunsmade();
    const rows ticks = stockbystock(day);
    const FolderBytes start = folderbytes(temp.path());
    for (const writebacks& how : {writebacks{0}, writebacks{400, realtime::minutestoreflush}}) {
        SCOPED_TRACE(how.name());
        storerestore(temp, start);
        std::vector<FolderBytes> states = {storedfiles(temp)};  // at each write-back, the end last
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            realtime::replayrowstore(ticks[i]);
            const bool last = i + 1 == ticks.size();
            if (last || ticks[i + 1].dataslot != ticks[i].dataslot || (how.every != 0 && (i + 1) % how.every == 0)) {
                states.push_back(storedfiles(temp));
            }
        }
        ASSERT_GE(states.size(), 4u);

        int failures = 0;
        for (int failing = 1;; ++failing) {
            SCOPED_TRACE("record write " + std::to_string(failing));
            storerestore(temp, start);
            const bool failed = batchedfails(
                ticks,
                [failing, seen = 0](platform::ReplaceStep step) mutable {
                    return step == platform::ReplaceStep::record && ++seen == failing;
                },
                how);
            if (!failed) {
                EXPECT_TRUE(storedfiles(temp) == states.back());
                break;
            }
            ++failures;
            const FolderBytes now = storedfiles(temp);
            EXPECT_TRUE(std::find(states.begin(), states.end() - 1, now) != states.end() - 1)
                << "not as at a write-back: " << differingfiles(now, states.front()).size() << " files differ";
        }
        EXPECT_GE(failures, 9) << "each stock's three minute files and tick run";
    }
}

/// The first stock's first ticks stored with the stock kept held between write-backs, the
/// run killed at each file step in turn: the next start makes its intent, and the files are
/// as storing tick by tick leaves them at one of the write-backs.
TEST(MinuteStoreBatch, AKillAtEveryStepOfAKeptWriteBackLeavesTheFilesAsAtAWriteBack)
{
    TempFolder temp;
    RecordedDay day(temp);
    tickrunsmade();
    const rows all = stockbystock(day);
    const rows ticks(all.begin(), all.begin() + 12);
    const writebacks kept{4, realtime::minutestoreflush};
    const FolderBytes start = folderbytes(temp.path());
    std::vector<FolderBytes> states = {storedfiles(temp)};
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        realtime::replayrowstore(ticks[i]);
        if ((i + 1) % kept.every == 0) {
            states.push_back(storedfiles(temp));
        }
    }
    const int kills = testing::killedateveryfilestep([&] { storerestore(temp, start); }, [&] { batched(ticks, kept); },
                                                     [&](const std::string& step) {
                                                         realtime::updateintentreplay();
                                                         const FolderBytes now = storedfiles(temp);
                                                         EXPECT_TRUE(std::find(states.begin(), states.end(), now) !=
                                                                     states.end())
                                                             << step;
                                                     });
    EXPECT_GE(kills, 12) << "three write-backs of the intent, three minute files and the tick run";
}

/// The first stock's write-back failing at each of its file steps in turn and at every step
/// after it, its intent then left standing; the next run, over the second stock's ticks,
/// makes that intent before its held stock locks the files, instead of waiting for ever on
/// its own lock, and leaves the first stock as before or as after its ticks and the second
/// as after.
TEST(MinuteStoreBatch, AnIntentAFailedWriteBackLeftIsMadeBeforeTheNextHeldStockLocksItsFiles)
{
    TempFolder temp;
    RecordedDay day(temp);
    const rows ticks = stockbystock(day);
    const auto second = std::find_if(ticks.begin(), ticks.end(),
                                     [&](const realtime::replaytick& t) { return t.dataslot != ticks.front().dataslot; });
    const auto third = std::find_if(second, ticks.end(),
                                    [&](const realtime::replaytick& t) { return t.dataslot != second->dataslot; });
    const rows first(ticks.begin(), second);
    const rows next(second, third);
    tickrunsmade();
    const FolderBytes start = folderbytes(temp.path());
    pertick(next);
    const FolderBytes nextalone = storedfiles(temp);
    storerestore(temp, start);
    pertick(first);
    pertick(next);
    const FolderBytes both = storedfiles(temp);

    int failures = 0;
    for (int from = 1;; ++from) {
        SCOPED_TRACE("failing from file step " + std::to_string(from));
        storerestore(temp, start);
        bool faulted = false;
        const bool failed = batchedfails(first, [from, &faulted, seen = 0](platform::ReplaceStep) mutable {
            return faulted = ++seen >= from;
        });
        if (!faulted) {
            break;
        }
        EXPECT_TRUE(failed);
        ++failures;
        batched(next);
        const FolderBytes now = storedfiles(temp);
        EXPECT_TRUE(now == both || now == nextalone)
            << differingfiles(now, both).size() << " files differ from both stocks after";
    }
    EXPECT_GE(failures, 5) << "the intent, the three minute files and the tick run";
}

}  // namespace
}  // namespace qarn::testing
