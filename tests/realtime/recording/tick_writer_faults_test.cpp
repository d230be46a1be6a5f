#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/record_file.h"
#include "realtime/board/quote_window.h"
#include "realtime/recording/evening_ticks.h"
#include "realtime/recording/live_batch.h"
#include "realtime/recording/tick_files.h"
#include "realtime/recording/tick_writer.h"
#include "realtime/recording/update_intent.h"
#include "store/ramdisk_copy.h"
#include "store/realtime_work.h"
#include "support/file_size_limit.h"
#include "support/file_step_faults.h"
#include "support/folder_snapshot.h"
#include "support/record_bytes.h"
#include "support/store_builder.h"
#include "tick_fixture.h"

namespace qarn::testing {
namespace {

using Cells = std::array<float, 5>;
using realtime::quoterows;

const char* const minutefiles[] = {"qarnt0002.dat", "qarnt0002.da1", "qarnt0002.da2"};

/// The tick recording's writers stopped at each file step by a kill or a failure: every
/// file is left as before or as after, a failure leaves the minute's three files together
/// as before or as after and is noted, and the next update goes through.
class TickWriterFaults : public TickFixture {
protected:
    /// The tick fixture with the daily block file of trading days 12/14 to 12/18 in the
    /// price folder: today's bar of each stock is its entry of the 18th.
    void SetUp() override
    {
        TickFixture::SetUp();
        StoreBuilder(temp).stocks(6).days(5).firstday(platform::dateSerial(2026, 12, 14)).open();
        std::filesystem::rename(temp / "qarn001.dat", temp / "price" / blockfile);
        settings::systemfolder = minutes.folder();
        settings::pricefolder = (temp / "price").string() + "/";
    }

    /// An update of the row as the dispatch hands it over: with today's bar.
    void dispatched(int row, const realtime::tickupdate& u)
    {
        realtime::tickcsvwrite(row, realtime::quoterows[row + 1].rowslot, u, true);
    }
    /// The stock's bar of today in the block file.
    std::string todaybar(int dataslot) const
    {
        return readBytes(temp / "price" / blockfile).substr(static_cast<std::size_t>(dataslot - 1) * 2000 + 4 * 20, 20);
    }
    static std::string bar(float open, float high, float low, float close, float volume)
    {
        return RecordBytes().f32(open).f32(high).f32(low).f32(close).f32(volume).str();
    }
    static constexpr const char* blockfile = "qarn001.dat";

    /// The recording's files, empty ones too; the retry trace of the settings folder, the
    /// hidden temporaries of a replacement a kill cut short and the intent of an update cut
    /// short aside (nothing reads the temporaries, the next start makes the intent and
    /// empties it).
    FolderBytes files() const
    {
        FolderBytes held = folderbytes(temp.path(), {"app/", "."});
        held.erase("qarnt.upd");
        return held;
    }

    /// The files that hold anything.
    static FolderBytes nonempty(FolderBytes files)
    {
        std::erase_if(files, [](const auto& file) { return file.second.empty(); });
        return files;
    }

    /// The store as before the writer, after running it once from there.
    void record(const std::function<void()>& writer)
    {
        before = files();
        writer();
        after = files();
        ASSERT_NE(before, after);
    }

    /// What a new start finds: nothing kept open, the state as the quote window loads it.
    void restart()
    {
        realtime::updateintentreplay();
        realtime::tickfilesreset();
        realtime::tickstatereset();
        store::rtwrecordsread();
    }
    /// The store as before and a new start.
    void asbefore()
    {
        folderrestore(temp.path(), before, {"app/"});
        std::filesystem::remove(trace);
        restart();
    }

    bool noted() const
    {
        return std::filesystem::exists(trace) &&
               platform::utf8FromCp932(readBytes(trace)).find(realtime::tickfailuretext) != std::string::npos;
    }

    /// The named files all as before or all as after.
    void together(std::initializer_list<const char*> names, const std::string& step) const
    {
        together(names, {&before, &after}, step);
    }
    /// The named files all as in one of the states.
    void together(std::initializer_list<const char*> names, std::initializer_list<const FolderBytes*> states,
                  const std::string& step) const
    {
        const FolderBytes now = files();
        auto same = [&now, names](const FolderBytes* state) {
            return std::all_of(names.begin(), names.end(), [&](const char* name) {
                const auto was = state->find(name);
                const auto is = now.find(name);
                return was == state->end() ? is == now.end() : is != now.end() && is->second == was->second;
            });
        };
        EXPECT_TRUE(std::any_of(states.begin(), states.end(), same)) << step << ": the update's files disagree";
    }
    /// The three minute files all as before or all as after.
    void minutetogether(const std::string& step) const
    {
        together({minutefiles[0], minutefiles[1], minutefiles[2]}, step);
    }

    /// The quantities of the tick file's lines summed, in thousands.
    double linevolume(const std::string& file) const
    {
        const std::string text = platform::utf8FromCp932(readBytes(temp / file));
        double sum = 0;
        std::size_t at = 0;
        while ((at = text.find("\r\n2026/12/", at)) != std::string::npos) {
            at += 2;
            const std::size_t price = text.find(',', text.find(',', at) + 1);
            sum += std::stod(text.substr(text.find(',', price + 1) + 1));
        }
        return sum;
    }

    std::filesystem::path trace = temp / "app" / "RssRetryPrint_20261218.txt";
    FolderBytes before;
    FolderBytes after;
};

TEST_F(TickWriterFaults, ALineAppendedAloneThatAFullDiskTookPartOfIsCutOffAgain)
{
    const auto line = [](const std::string& text) {
        return realtime::tickfileline{realtime::tickfilepath("tick", "1061"), "1061", "\"米ドル\"", realtime::ticktitles(), text};
    };
    ASSERT_TRUE(realtime::tickfileappend(line("2026/12/18,15:30:00,150.1,0,0,0,0,0,0,0")));
    platform::failedappendtakespart = true;
    platform::replacestepfault = [](platform::ReplaceStep step) { return step == platform::ReplaceStep::append; };
    EXPECT_FALSE(realtime::tickfileappend(line("2026/12/18,15:30:10,150.2,0,0,0,0,0,0,0")));
    platform::replacestepfault = nullptr;
    platform::failedappendtakespart = false;
    ASSERT_TRUE(realtime::tickfileappend(line("2026/12/18,15:30:20,150.3,0,0,0,0,0,0,0")));
    EXPECT_EQ(tickfile("tick", "1061"), header("1061", "\"米ドル\"") +
                                            "2026/12/18,15:30:00,150.1,0,0,0,0,0,0,0\r\n"
                                            "2026/12/18,15:30:20,150.3,0,0,0,0,0,0,0\r\n");
    EXPECT_TRUE(noted());
}

/// A new minute of the stock with its tick line and today's bar, the tick files synced as
/// at the end of the clock second: the update's intent, the tick line, the three minute
/// files, qarn.rtw, today's bar, the intent emptied and the tick file's flush.
class LiveUpdateFaults : public TickWriterFaults {
protected:
    void SetUp() override
    {
        TickWriterFaults::SetUp();
        at("09:00:40");
        dispatched(stockrow, traded("100", "102", "99", "101", "5000"));
        realtime::tickfilessync();
        realtime::tickfilessyncwait();
        record(update);
    }

    std::function<void()> update = [this] {
        at("09:01:10");
        dispatched(stockrow, traded("100", "104", "99", "103", "8000"));
        realtime::tickfilessync();
        realtime::tickfilessyncwait();
    };

    /// The next update of the minute is stored whole, whatever the stopped one left.
    void nextupdate(const std::string& step)
    {
        std::filesystem::remove(trace);
        at("09:01:20");
        dispatched(stockrow, traded("100", "104", "99", "103", "9000"));
        realtime::tickfilessync();
        realtime::tickfilessyncwait();
        EXPECT_EQ(slot(todayfile, stockslot, 2), (Cells{103, 103, 103, 103, 4})) << step;
        EXPECT_EQ(todaybar(stockslot), bar(100, 104, 99, 103, 9)) << step;
        EXPECT_NE(tickfile("tick", "7203").find("2026/12/18,09:01:20,103,"), std::string::npos) << step;
        EXPECT_DOUBLE_EQ(linevolume("tick7203.csv"), 9) << step << ": the tick lines add up to the day's volume";
        EXPECT_FALSE(noted()) << step;
    }
    /// The minute, the tick run, the trade's tick line and today's bar all as before or all
    /// as after.
    void updatetogether(const std::string& step) const { updatetogether({&before, &after}, step); }
    void updatetogether(std::initializer_list<const FolderBytes*> states, const std::string& step) const
    {
        together({minutefiles[0], minutefiles[1], minutefiles[2], "qarn.rtw", "tick7203.csv", "price/qarn001.dat"},
                 states, step);
    }
};

TEST_F(LiveUpdateFaults, AKillAtEveryStepLeavesEachFileAsBeforeOrAfterAndTheNextStartGoesOn)
{
    const int kills = killedateveryfilestep([this] { asbefore(); }, update, [this](const std::string& step) {
        eachbeforeorafter(files(), before, after, step);
        restart();
        updatetogether(step);
        nextupdate(step);
    });
    // The intent, the tick line, the three minute files, qarn.rtw, today's bar, the intent
    // emptied and the tick file's flush.
    EXPECT_EQ(kills, 9);
}

TEST_F(LiveUpdateFaults, AFailedStepKeepsTheMinuteWholeIsNotedAndTheNextUpdateGoesThrough)
{
    const int failures = failedateveryfilestep([this] { asbefore(); }, update, [this](const std::string& step) {
        eachbeforeorafter(files(), before, after, step);
        minutetogether(step);
        EXPECT_TRUE(noted()) << step;
        restart();
        updatetogether(step);
        nextupdate(step);
    });
    // The kills' steps and the openings of the tick file, the three minute files, qarn.rtw
    // and the block file.
    EXPECT_EQ(failures, 15);
}

TEST_F(LiveUpdateFaults, AFailureThatPersistsFromAnyStepLeavesTheUpdateWholeAtTheNextStart)
{
    for (int from = 1;; ++from) {
        const std::string step = "failing from step " + std::to_string(from);
        asbefore();
        bool failed = false;
        platform::replacestepfault = [from, &failed, seen = 0](platform::ReplaceStep) mutable {
            return failed = ++seen >= from;
        };
        update();
        platform::replacestepfault = nullptr;
        if (!failed) {
            EXPECT_EQ(from, 16) << "every step failed once";
            break;
        }
        restart();
        updatetogether(step);
        nextupdate(step);
    }
}

/// A disk that fills up at a step, an append there taking part of its line before it fails,
/// and then has room again at the next step, after a few steps (a put-back among them
/// failing too) or not at all; the recording goes on with the stock's next update (which
/// retries what the failure left), and the next start comes once there is room again.
class FullDiskFaults : public LiveUpdateFaults, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        LiveUpdateFaults::SetUp();
        asbefore();
        update();
        retry();
        afterretry = files();
        asbefore();
        retry();
        retryalone = files();
        platform::failedappendtakespart = true;
    }
    void TearDown() override
    {
        platform::failedappendtakespart = false;
        LiveUpdateFaults::TearDown();
    }

    std::function<void()> retry = [this] {
        at("09:01:20");
        dispatched(stockrow, traded("100", "104", "99", "103", "9000"));
        realtime::tickfilessync();
        realtime::tickfilessyncwait();
    };
    FolderBytes afterretry;
    FolderBytes retryalone;  // the update failed absent, the next one whole
};

TEST_P(FullDiskFaults, EveryUpdateIsWholeOrAbsentAfterTheRetriesAndTheNextStart)
{
    const int fullsteps = GetParam();  // 0: it stays full
    for (int from = 1;; ++from) {
        const std::string step = "full from step " + std::to_string(from);
        asbefore();
        bool failed = false;
        platform::replacestepfault = [from, fullsteps, &failed, seen = 0](platform::ReplaceStep) mutable {
            ++seen;
            const bool full = seen >= from && (fullsteps == 0 || seen < from + fullsteps);
            failed = failed || full;
            return full;
        };
        update();
        retry();
        platform::replacestepfault = nullptr;
        if (!failed) {
            break;
        }
        restart();
        updatetogether({&before, &after, &afterretry, &retryalone}, step);
    }
}

INSTANTIATE_TEST_SUITE_P(Room, FullDiskFaults, ::testing::Values(1, 3, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("StaysFull")
                                                    : "HasRoomAgainAfter" + std::to_string(info.param) + "Steps";
                         });

/// A step fails, and from it on no write reaches the stock's minute records, which lie past
/// every other byte the update writes (a size limit at their offset): a minute file written
/// before the failure cannot be put back either. The update is reported failed, its intent
/// stays as it was written wherever the files are not all as before, and the next start makes
/// the update whole.
TEST_F(LiveUpdateFaults, AFailedStepWhosePutBackFailsTooKeepsTheIntentForTheNextStart)
{
    const auto intent = [] { return platform::readFileBytes(realtime::updateintentpath()).value_or(""); };
    const auto minuterecords = static_cast<rlim_t>((stockslot - 1) * store::minuterecordlength);
    bool leftpartmade = false;
    for (int from = 1;; ++from) {
        const std::string step = "failing from step " + std::to_string(from);
        asbefore();
        std::optional<FileSizeLimit> limit;
        std::string standing;  // the intent as it stood when the step failed
        bool failed = false;
        platform::replacestepfault = atfilestep(from, [&] {
            standing = intent();
            limit.emplace(minuterecords);
            return failed = true;
        });
        update();
        platform::replacestepfault = nullptr;
        limit.reset();
        if (!failed) {
            break;
        }
        EXPECT_TRUE(noted()) << step;
        if (files() != before) {
            leftpartmade = true;
            EXPECT_EQ(intent(), standing) << step << ": the update is left part made without its intent";
        }
        restart();
        updatetogether(step);
        nextupdate(step);
    }
    EXPECT_TRUE(leftpartmade) << "no put-back failed";
}

/// The recording on a RAM disk (the three folders in one) that fills up from a step on and
/// stays full: the quote window's closing and the end copy the files home, and the next
/// start, before its copy-in, works on the home files.
class RamDiskFullFaults : public LiveUpdateFaults {
protected:
    void SetUp() override
    {
        LiveUpdateFaults::SetUp();
        std::filesystem::create_directories(home / "price");
        std::filesystem::create_directories(temp / "app" / "tick");
        settings::ramdiskfolder = minutes.folder();
        folderrestore(temp.path(), before, {"app/"});
        std::filesystem::rename(temp / "price" / blockfile, temp / blockfile);
        ramdisk();
        restart();
        record(update);
    }
    void TearDown() override
    {
        ramdisk();
        settings::ramdiskfolder.clear();
        store::resetramdisk();
        LiveUpdateFaults::TearDown();
    }
    void ramdisk()
    {
        settings::systemfolder = minutes.folder();
        settings::minutefolder = minutes.folder();
        settings::pricefolder = minutes.folder();
    }
    /// The folders on the RAM disk as after the start's copy-in, the home files as before
    /// the update and older than the RAM disk's.
    void copiedin()
    {
        ramdisk();
        asbefore();
        std::filesystem::remove(home / "qarnt.upd");
        for (const char* name : homefiles) {
            const std::filesystem::path to = homepath(name);
            std::filesystem::copy_file(temp / name, to, std::filesystem::copy_options::overwrite_existing);
            std::filesystem::last_write_time(to, std::filesystem::last_write_time(to) - std::chrono::hours(1));
        }
        store::savedsystemfolder = (home / "").string();
        store::savedpricefolder = (home / "price" / "").string();
        store::savedminutefolder = (home / "").string();
    }
    /// 終了: the quote window closes, then the end copies the RAM disk home.
    static void ended()
    {
        realtime::quotewindowclosing("2027/01/04 15:00:00");
        store::ramdiskcopyback(settings::ramdiskfolder);
    }
    std::filesystem::path homepath(std::string_view name) const
    {
        if (name.ends_with(".csv")) {
            return temp / "app" / "tick" / name;
        }
        return (name == blockfile ? home / "price" : home) / name;
    }
    /// Which home files are as before ("b"), as after ("a") or neither ("?").
    std::string homestates() const
    {
        std::string states;
        for (const char* name : homefiles) {
            const std::string bytes = readBytes(homepath(name));
            states += std::string(name) + (bytes == before.at(name) ? "=b " : bytes == after.at(name) ? "=a " : "=? ");
        }
        return states;
    }

    static constexpr const char* homefiles[] = {"qarnt0002.dat", "qarnt0002.da1", "qarnt0002.da2",
                                                "qarn.rtw",      "tick7203.csv",  blockfile};
    std::filesystem::path home = temp / "app" / "home";
};

TEST_F(RamDiskFullFaults, AnUpdateLeftStandingAtTheEndIsWholeOrAbsentAtHomeAfterTheNextStart)
{
    const std::string allbefore = "qarnt0002.dat=b qarnt0002.da1=b qarnt0002.da2=b qarn.rtw=b tick7203.csv=b qarn001.dat=b ";
    const std::string allafter = "qarnt0002.dat=a qarnt0002.da1=a qarnt0002.da2=a qarn.rtw=a tick7203.csv=a qarn001.dat=a ";
    for (int from = 1;; ++from) {
        const std::string step = "full from step " + std::to_string(from);
        copiedin();
        bool failed = false;
        platform::failedappendtakespart = true;
        platform::replacestepfault = [from, &failed, seen = 0](platform::ReplaceStep) mutable {
            return failed = ++seen >= from;
        };
        update();
        platform::replacestepfault = nullptr;
        platform::failedappendtakespart = false;
        if (!failed) {
            break;
        }
        ended();
        ASSERT_EQ(settings::systemfolder, (home / "").string());
        realtime::updateintentreplay();
        const std::string states = homestates();
        EXPECT_TRUE(states == allbefore || states == allafter) << step << ": " << states;
    }
}

/// The updates one delivery of the quote link brings, recorded as one batch: the stock
/// twice in its minute and the futures between.
class LiveBatchFaults : public LiveUpdateFaults {
protected:
    void SetUp() override
    {
        TickWriterFaults::SetUp();
        at("09:00:40");
        dispatched(stockrow, traded("100", "102", "99", "101", "5000"));
        dispatched(futuresrow, traded("14000", "14010", "13990", "14005", "3000"));
        realtime::tickfilessync();
        realtime::tickfilessyncwait();
        record(batch);
    }

    std::function<void()> batch = [this] {
        realtime::liveupdatesbatched([this] {
            at("09:01:10");
            dispatched(stockrow, traded("100", "104", "99", "103", "7000"));
            dispatched(futuresrow, traded("14000", "14030", "13990", "14025", "3600"));
            dispatched(stockrow, traded("100", "104", "99", "103", "8000"));
        });
    };

    /// Both stocks' minutes, their tick runs, their tick lines and their bars of today all
    /// as before or all as after.
    void batchtogether(const std::string& step) const
    {
        together({minutefiles[0], minutefiles[1], minutefiles[2], "qarn.rtw", "tick7203.csv", "tick1006.csv",
                  "price/qarn001.dat"},
                 step);
    }
};

TEST_F(LiveBatchFaults, AKillAtEveryStepLeavesTheWholeBatchAsBeforeOrAfterAndTheNextStartGoesOn)
{
    const int kills = killedateveryfilestep([this] { asbefore(); }, batch, [this](const std::string& step) {
        // A minute file holds both stocks, written one after the other: the next start
        // makes the batch whole.
        restart();
        beforeorafter(files(), before, after, step);
        batchtogether(step);
        nextupdate(step);
        EXPECT_DOUBLE_EQ(linevolume("tick1006.csv"), files().at("tick1006.csv") == after.at("tick1006.csv") ? 3.6 : 3)
            << step;
    });
    // The intent, the two tick files' lines, each stock's three minute files, qarn.rtw, the
    // two bars of today and the intent emptied: one write a file for the batch, a bar each.
    EXPECT_EQ(kills, 13);
}

TEST_F(LiveBatchFaults, AFailedStepLeavesTheWholeBatchAsBeforeIsNotedAndTheNextUpdateGoesThrough)
{
    const int failures = failedateveryfilestep([this] { asbefore(); }, batch, [this](const std::string& step) {
        eachbeforeorafter(files(), before, after, step);
        batchtogether(step);
        EXPECT_TRUE(noted()) << step;
        restart();
        batchtogether(step);
        nextupdate(step);
    });
    // The kills' steps and the openings: the minute files' at the batch's first update,
    // the two tick files', qarn.rtw's and the block file's as the batch is written.
    EXPECT_EQ(failures, 20);
}

/// Updates in the last minute before an opening, which write the standing quotes' line of
/// the quote-tick file with the rest of the update: before the first trade at 08:59 (the
/// quotes alone into the 09:00 minute), the stock and the futures at 12:29 as one delivery
/// of the quote link, the futures at 16:29 (its quotes into the 16:30 minute); each with
/// today's bar, the tick files synced as at the end of the clock second.
class OpeningQuoteFaults : public TickWriterFaults {
protected:
    /// Stopped at each file step by a kill or a failure, and the next start made: every
    /// file of the store, the quote-tick files among them, as before or as after the update.
    void stoppedateverystep(const std::function<void()>& update)
    {
        realtime::tickfilessync();
        realtime::tickfilessyncwait();
        record([&update] {
            update();
            realtime::tickfilessync();
            realtime::tickfilessyncwait();
        });
        const auto checked = [this](const std::string& step) {
            restart();
            beforeorafter(files(), before, after, step);
        };
        const auto writer = [this, &update] {
            update();
            realtime::tickfilessync();
            realtime::tickfilessyncwait();
        };
        EXPECT_GT(killedateveryfilestep([this] { asbefore(); }, writer, checked), 5);
        EXPECT_GT(failedateveryfilestep([this] { asbefore(); }, writer, checked), 5);
    }
};

TEST_F(OpeningQuoteFaults, QuotesBeforeTheFirstTradeAt0859StandOrFallWithTheirQuoteTickLine)
{
    at("08:58:30");
    dispatched(stockrow, quotesonly("1199"));
    stoppedateverystep([this] {
        at("08:59:10");
        dispatched(stockrow, quotesonly("1200"));
    });
    EXPECT_NE(after.at("kehaitick7203.csv").find("2026/12/18,08:59:10,0,1200,"), std::string::npos);
}

TEST_F(OpeningQuoteFaults, ADeliveryAt1229StandsOrFallsWithItsQuoteTickLines)
{
    at("12:28:40");
    dispatched(stockrow, traded("100", "102", "99", "101", "5000", "100.5"));
    dispatched(futuresrow, traded("14000", "14010", "13990", "14005", "3000", "14000"));
    stoppedateverystep([this] {
        realtime::liveupdatesbatched([this] {
            at("12:29:10");
            dispatched(stockrow, traded("100", "103", "99", "102", "6000", "101.5"));
            dispatched(futuresrow, traded("14000", "14030", "13990", "14025", "3600", "14020"));
            dispatched(stockrow, traded("100", "103", "99", "103", "7000", "102.5"));
        });
    });
    EXPECT_NE(after.at("kehaitick7203.csv").find("12:29:10,0,101.5,1,2,3,4\r\n2026/12/18,12:29:10,0,102.5,"),
              std::string::npos);
}

TEST_F(OpeningQuoteFaults, AnUpdateAt1629StandsOrFallsWithItsQuoteTickLine)
{
    at("16:28:40");
    dispatched(futuresrow, traded("14000", "14010", "13990", "14005", "3000", "14000"));
    stoppedateverystep([this] {
        at("16:29:10");
        dispatched(futuresrow, traded("14000", "14010", "13990", "14010", "3500", "14005"));
    });
    EXPECT_NE(after.at("kehaitick1006.csv").find("2026/12/18,16:29:10,0,14005,"), std::string::npos);
}

TEST_F(OpeningQuoteFaults, TheDaysFirstTradeStandsOrFallsWithTheTickFileItBegins)
{
    // qarn.rtw as the store's making leaves it, before any tick of the stocks.
    writeBytes(store::realtimeworkpath(), std::string(6 * store::realtimeworkrecordlength, '\0'));
    ASSERT_FALSE(std::filesystem::exists(temp / "tick7203.csv"));
    stoppedateverystep([this] {
        at("09:00:10");
        dispatched(stockrow, traded("100", "100", "100", "100", "1000"));
    });
    EXPECT_NE(after.at("tick7203.csv").find("2026/12/18,09:00:10,100,1,"), std::string::npos);
}

/// An evening update of the futures row after the list gave it another stock: its line,
/// its volume record and the companion naming the row's new stock.
class EveningSaveFaults : public TickWriterFaults {
protected:
    void SetUp() override
    {
        rowgivenanotherstock();
        record(update);
    }
    /// The row's evening line of its stock, then the list giving it 1005, and a new start.
    void rowgivenanotherstock()
    {
        TickWriterFaults::SetUp();
        at("17:00:00");
        evening(futuresrow, "14000", "3000");
        quoterows[futuresrow + 1].rowcode = "1005";
        start();
    }

    /// A new start of the evening recording over the store as before.
    void start()
    {
        restart();
        realtime::eveningtotalsload();
    }

    std::function<void()> update = [this] {
        at("17:00:10");
        evening(futuresrow, "14010", "2000");
    };

    /// The next evening update of the row: its lines add up to its evening volume, neither
    /// counted twice nor lost.
    void nextupdate(const std::string& step)
    {
        at("17:00:20");
        evening(futuresrow, "14020", "2500");
        EXPECT_DOUBLE_EQ(linevolume("eveningtick1005.csv"), 2.5) << step;
    }

};

TEST_F(EveningSaveFaults, AKillAtEveryStepNeverGivesTheRowAnotherStocksVolume)
{
    const int kills = killedateveryfilestep([this] { asbefore(); start(); }, update, [this](const std::string& step) {
        // Before the next start, a kill inside the append of the row's first evening line
        // leaves its file made and still empty: the start fills it from the intent.
        eachbeforeorafter(nonempty(files()), nonempty(before), nonempty(after), step);
        start();
        eachbeforeorafter(files(), before, after, step);
        together({"qarntevening.dat", "qarntevening.txt", "eveningtick1005.csv"}, step);
        const bool named = files().at("qarntevening.txt") == after.at("qarntevening.txt");
        EXPECT_EQ(quoterows[futuresrow + 1].eveningvolume, named ? 2000 : 0) << step;
        nextupdate(step);
    });
    // The intent, the line, the record, the companion's create, fill, sync, rename and
    // folder sync, and the intent emptied.
    EXPECT_EQ(kills, 9);
}

TEST_F(EveningSaveFaults, AFailedStepPutsTheRecordBackAndTheNextSaveNamesTheRow)
{
    const int failures = failedateveryfilestep([this] { asbefore(); start(); }, update,
                                               [this](const std::string& step) {
        const FolderBytes now = files();
        eachbeforeorafter(now, before, after, step);
        EXPECT_TRUE(now.at("qarntevening.txt") != after.at("qarntevening.txt") ||
                    now.at("qarntevening.dat") == after.at("qarntevening.dat"))
            << step << ": the row is named for its stock beside another stock's volume";
        EXPECT_TRUE(noted()) << step;
        start();
        together({"qarntevening.dat", "qarntevening.txt", "eveningtick1005.csv"}, step);
        nextupdate(step);
        EXPECT_EQ(readBytes(temp / "qarntevening.dat"), RecordBytes().f32s({0, 2500}).str()) << step;
        EXPECT_EQ(readBytes(temp / "qarntevening.txt"), "2026/12/18\r\n\r\n1005\r\n") << step;
    });
    // The kills' steps and the opening of the evening tick file.
    EXPECT_EQ(failures, 10);
}

/// An evening update of the row after one of its stock, into the evening tick file that
/// one began, on a disk that fills up in the middle of the line.
class EveningLineFaults : public EveningSaveFaults {
protected:
    void SetUp() override
    {
        rowgivenanotherstock();
        at("17:00:05");
        evening(futuresrow, "14005", "1000");
        record(update);
        platform::failedappendtakespart = true;
    }
    void TearDown() override
    {
        platform::failedappendtakespart = false;
        EveningSaveFaults::TearDown();
    }
};

TEST_F(EveningLineFaults, APartOfTheLineIsCutOffAgainAndTheNextSaveAddsUp)
{
    const int failures = failedateveryfilestep([this] { asbefore(); start(); }, update, [this](const std::string& step) {
        eachbeforeorafter(files(), before, after, step);
        EXPECT_TRUE(noted()) << step;
        start();
        nextupdate(step);
    });
    EXPECT_GT(failures, 0);
}

/// The first load of a trading day over the previous day's evening volumes: the rows'
/// records zeroed and the companion naming the day and the rows' stocks.
class EveningLoadFaults : public TickWriterFaults {
protected:
    void SetUp() override
    {
        TickWriterFaults::SetUp();
        writeBytes(temp / "qarntevening.dat", RecordBytes().f32s({10, 20, 30, 40, 50}).str());
        writeBytes(temp / "qarntevening.txt", "2026/12/17\r\n7203\r\n1006\r\n1001\r\n1061\r\n");
        at("09:00:00");
        record(realtime::eveningtotalsload);
    }
};

TEST_F(EveningLoadFaults, AStopAtEveryStepLeavesTheFilesAsBeforeOrAfterAndTheNextLoadEndsIt)
{
    auto nextload = [this](const std::string& step) {
        restart();
        realtime::eveningtotalsload();
        EXPECT_EQ(differingfiles(files(), after), std::vector<std::string>{}) << step;
        EXPECT_EQ(quoterows[stockrow + 1].eveningvolume, 0) << step;
    };
    const int kills = killedateveryfilestep([this] { asbefore(); }, realtime::eveningtotalsload,
                                            [&](const std::string& step) {
        eachbeforeorafter(files(), before, after, step);
        nextload(step);
    });
    const int failures = failedateveryfilestep([this] { asbefore(); }, realtime::eveningtotalsload,
                                               [&](const std::string& step) {
        const FolderBytes now = files();
        EXPECT_TRUE(now == before || now == after) << step;
        EXPECT_TRUE(noted()) << step;
        nextload(step);
    });
    EXPECT_EQ(kills, 6);
    EXPECT_EQ(failures, 6);
}

}  // namespace
}  // namespace qarn::testing
