/*
 * Takes recorded ticks from text to minute files and checks every stage. CSV lines become
 * fixed-length records through tickcsvconvert(), tickreplayload() puts one day of them into
 * replayticktable, and tickreplayer stores them into the day's minute files, at once or step by
 * step on the timer. The fixture builds a small stock master and two minute days in temporary
 * folders, and resets the global settings and tables that all these stages share. The last fixture
 * covers the redisplay of stored days, which draws from minutebars and uses no tick files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analysis/screening/analysis_days.h"
#include "chart/chart_state.h"
#include "common/instance_marker.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/record_file.h"
#include "realtime/board/stored_day_redisplay.h"
#include "realtime/board/tick_replay.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/replay_ticks.h"
#include "realtime/recording/tick_conversion.h"
#include "realtime/recording/tick_files.h"
#include "realtime/recording/tick_state.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/minute_tables.h"
#include "store/realtime_work.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"
#include "support/minute_fixture.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

using platform::dateSerial;
using platform::timeSerial;
using strings = std::vector<std::string>;

// The two days become minute files 1 and 2. Ticks after midnight on the second one carry the date
// 2026/12/19 but still belong to file 2.
const platform::DateTime replayday1 = dateSerial(2026, 12, 17);
const platform::DateTime replayday2 = dateSerial(2026, 12, 18);
// Slots follow the order of the master set in SetUp(): 1001, 1006, 1061 and 7203 take 2 to 5.
constexpr std::int16_t slot1001 = 2;
constexpr std::int16_t slot1061 = 4;
constexpr std::int16_t slot7203 = 5;

// The default heading, one stock line and one line of column names. It is UTF-8 here; csv()
// converts it together with the data to code page 932 before writing.
const char* tickhead = "7203,\"トヨタ\"\r\n日付,時刻,約定値,約定数量（千株）,売り気配値,買い気配値\r\n";

/// Records what the replay shows on the windows.
class recordingwindow : public replaywindow {
public:
    strings calls;
    std::vector<int> intervals;
    int redraws = 0;
    bool buttonenabled = true;
    bool progressshown = false;

    void showprogress(float) override {}
    void showprogressbar(bool shown) override { progressshown = shown; }
    void showstocklabel(const std::string& caption) override { calls.push_back(caption); }
    void showstocklabelvisible(bool) override {}
    void showclock(const std::string&, const std::string&) override {}
    void enableupdatebutton(bool enabled) override { buttonenabled = enabled; }
    void settimerinterval(int milliseconds) override { intervals.push_back(milliseconds); }
    void enabletimer(bool) override {}
    void chartredraw() override
    {
        ++redraws;
        if (onredraw) {
            onredraw();
        }
    }
    // Runs inside a redraw when set, which lets a test look at the files or arm a fault between
    // two write-backs.
    std::function<void()> onredraw;
};

class TickReplayTest : public ::testing::Test {
protected:
    // Everything the replay reads outside its arguments is global, so it is reset first and then
    // pointed at the temporary folders. The work table and the minute files are both made for 6
    // slots, which covers the highest slot used, 5.
    void SetUp() override
    {
        settings::resetsettings();
        feedstatereset();
        tickstatereset();
        store::resetsystemtables();
        replayticktable.clear();
        testing::stockmasterset({{1001}, {1006}, {1061}, {7203}});
        store::realtimeworktable.reset(6);
        std::filesystem::create_directories(temp / "price");
        settings::pricefolder = (temp / "price").string() + "/";
        settings::minutefolder = minutes.folder();
        settings::systemfolder = minutes.folder();
        settings::appfolder = minutes.folder();
        common::ownsappfolder = true;
        settings::minutefilecount = 2;
        settings::DaytimeFileViewcount = 2;
        settings::minutesperbar = settings::minutesperbarx = settings::minutesperbary = 1;
        // One bar per minute and 1440 bars make a day run around the clock, so the evening and
        // night ticks have slots too.
        settings::barsperday = settings::barsperdayx = settings::barsperdayy = 1440;
        minutes.date(1, replayday1);
        minutes.date(2, replayday2);
        minutes.trade(2, slot7203, 30, 999, 5);  // emptied by the load
        minutes.write();
    }
    void TearDown() override
    {
        common::ownsappfolder = false;
        store::resetsystemtables();
        settings::resetsettings();
    }

    // The stock is not a parameter: the path comes from codeof, so a test that writes files for
    // another stock changes that member first.
    void csv(const std::string& name, const std::string& lines, const char* head = tickhead)
    {
        const std::filesystem::path path = tickfilepath(name, codeof);
        std::filesystem::create_directories(path.parent_path());
        testing::writeBytes(path, platform::cp932FromUtf8Replacing(head + lines));
    }
    // Reads the converted file back field by field. A record is two 8-byte doubles, the date and
    // the time, followed by eight 4-byte singles at offsets 16 to 44, which makes 48 bytes. Record
    // numbers start at 1.
    std::vector<tickrecord> records(const std::string& code = "7203") const
    {
        const platform::RecordFile file(tickdatpath(code), tickrecordlength, platform::FileAccess::read);
        std::vector<tickrecord> out;
        for (std::int64_t n = 1; n <= file.recordCount(); ++n) {
            const platform::Bytes bytes = file.read(n);
            const platform::FieldReader r(bytes);
            out.push_back({r.real(0), r.real(8), r.single(16), r.single(20), r.single(24), r.single(28),
                           r.single(32), r.single(36), r.single(40), r.single(44)});
        }
        return out;
    }
    // The date is a whole number of days and the time a fraction of one, so their sum is the
    // moment.
    static std::string when(const tickrecord& r) { return platform::formatDateTime(r.date + r.time); }
    /// The converted records in file order, each as its date, time and price.
    strings pricedmoments() const
    {
        strings order;
        for (const tickrecord& r : records()) {
            order.push_back(when(r) + " " + platform::formatSingle(r.price));
        }
        return order;
    }
    // Joins the three files of one day so that a single comparison covers them all.
    std::string minutebytes(int number, const std::string& folder) const
    {
        std::string all;
        for (const char* extension : {".dat", ".da1", ".da2"}) {
            all += testing::readBytes(store::minutefilepath(folder, number, extension));
        }
        return all;
    }

    std::string codeof = "7203";
    testing::TempFolder temp;
    // Declared after temp because members are constructed in order and this one needs the folder
    // to exist.
    testing::MinuteDayFiles minutes{temp, 6};
    platform::FixedClock clock{replayday2 + timeSerial(20, 0, 0)};
};

// The expected order is not chronological. Quotes are held back until a trade opens a session:
// those of 08:45 and 08:59 precede the 09:00:05 trade, while 09:10 and 12:29 wait behind the whole
// morning for the 12:30 trade. The 16:29 quote waits for the first evening trade, which is at
// 23:58.
TEST_F(TickReplayTest, TheQuotesGoInJustBeforeTheFirstTradeOfEachSession)
{
    csv("kehaitick",
        "2026/12/18,08:45:00,501,500,10,20\r\n"
        "2026/12/18,08:59:00,502,501,11,21,300,400\r\n"
        "2026/12/18,09:00:00,503,502,12\r\n"  // fewer than six columns: skipped
        "2026/12/18,09:10:00,504,503,13,23\r\n"
        "2026/12/18,12:29:00,505,504,14,24\r\n"
        "2026/12/18,16:29:00,506,505,15,25\r\n",
        "7203,\"トヨタ\"\r\n日付,時刻,売り気配値,買い気配値\r\n");
    csv("tick",
        "2026/12/18,09:00:05,510,2,511,509,1,2,3,4\r\n"
        "2026/12/18,10:59:59,512,1\r\n"
        "2026/12/18,11:00:00,513,1\r\n"
        "2026/12/18,12:30:00,514,1\r\n"
        "2026/12/18,23:58:00,515,1\r\n"
        "2026/12/19,02:15:00,516,1\r\n");
    // The tests that pass true as the last argument have written a kehaitick file; the ones that
    // pass false have not.
    tickcsvconvert("7203", replayday2, replayday2, true);
    EXPECT_EQ(pricedmoments(),
              (strings{"2026/12/18 08:45:00 501", "2026/12/18 08:59:00 502", "2026/12/18 09:00:05 510",
                       "2026/12/18 10:59:59 512", "2026/12/18 11:00:00 513", "2026/12/18 09:10:00 504",
                       "2026/12/18 12:29:00 505", "2026/12/18 12:30:00 514", "2026/12/18 16:29:00 506",
                       "2026/12/18 23:58:00 515", "2026/12/19 02:15:00 516"}))
        << "each quote waits for the first trade of a session after it; 02:15 stays in the evening";

    const std::vector<tickrecord> r = records();
    EXPECT_EQ(r[1].asktotal, 300);
    EXPECT_EQ(r[0].asktotal, 10) << "without both totals the quantities stand in";
    // A quote becomes a record with quantity 0 and its ask price in the price field, so 501
    // appears as both price and ask.
    EXPECT_EQ(r[0].quantity, 0);
    EXPECT_EQ(r[0].askprice, 501);
    EXPECT_EQ(r[0].bidprice, 500);
    EXPECT_EQ(r[3].askprice, 0) << "a short trade line has zero quotes";

    const std::string bytes = testing::readBytes(tickdatpath("7203"));
    const std::string third = testing::RecordBytes()
                                  .f64(replayday2)
                                  .f64(timeSerial(9, 0, 5))
                                  .f32(510)
                                  .f32(2)
                                  .f32(511)
                                  .f32(509)
                                  .f32(1)
                                  .f32(2)
                                  .f32(3)
                                  .f32(4)
                                  .str();
    // Six trades and five of the six quotes make 11 records. The size is asserted first because
    // the offset used below must lie inside the file.
    ASSERT_EQ(bytes.size(), 11 * tickrecordlength);
    EXPECT_EQ(bytes.substr(2 * tickrecordlength, tickrecordlength), third);
}

TEST_F(TickReplayTest, TheAfternoonSessionEndsAt1515AndTheEveningStartsAt1630)
{
    // This file has one heading line instead of two and its first quote is still converted, so the
    // headings are not skipped as a fixed pair of lines.
    csv("kehaitick",
        "2026/12/18,13:00:00,601,600,1,1\r\n"
        "2026/12/18,15:15:00,602,601,1,1\r\n"
        "2026/12/18,16:00:00,603,602,1,1\r\n"
        "2026/12/18,17:00:00,604,603,1,1\r\n",
        "7203,\"トヨタ\"\r\n");
    csv("tick",
        "2026/12/18,12:30:00,610,1\r\n"
        "2026/12/18,15:15:00,611,1\r\n"
        "2026/12/18,15:15:01,612,1\r\n"
        "2026/12/18,16:30:00,613,1\r\n"
        "2026/12/18,17:30:00,614,1\r\n");
    tickcsvconvert("7203", replayday2, replayday2, true);
    // The 13:00:00 quote is later than the 12:30:00 trade that opens the afternoon, so it is held
    // until the session changes. That happens at 15:15:01, where it goes in together with the
    // 15:15:00 quote. The 16:00:00 quote waits for 16:30:00, and the one of 17:00:00 finds no
    // further session opening.
    EXPECT_EQ(pricedmoments(),
              (strings{"2026/12/18 12:30:00 610", "2026/12/18 15:15:00 611", "2026/12/18 13:00:00 601",
                       "2026/12/18 15:15:00 602", "2026/12/18 15:15:01 612", "2026/12/18 16:00:00 603",
                       "2026/12/18 16:30:00 613", "2026/12/18 17:30:00 614"}))
        << "15:15:00 is still the afternoon's, 15:15:01 outside every session, 16:30:00 the evening's; "
           "a quote after the last session's first trade is left out";
}

TEST_F(TickReplayTest, TheRangeRunsFromSevenOnTheFirstDayToTheNightOfTheLast)
{
    csv("tick",
        "2026/12/17,06:59:00,500,1\r\n"
        "2026/12/17,07:00:00,501,1\r\n"
        "bad,line\r\n"
        "2026/12/17,09:00:00,abc,1\r\n"
        "2026/12/18,03:00:00,502,1\r\n"
        "2026/12/18,09:00:00,503,1\r\n"
        "2026/12/17,10:00:00,504,1\r\n");
    // With the 17th as first and last day, 06:59:00 is too early and 03:00:00 on the 18th still
    // counts. Lines with a bad date or price are passed over. The 09:00:00 line of the 18th ends
    // the reading, so the 10:00:00 line after it is lost although its own time is in range: the
    // file has to be in time order.
    tickcsvconvert("7203", replayday1, replayday1, false);
    strings seen;
    for (const tickrecord& r : records()) {
        seen.push_back(when(r));
    }
    EXPECT_EQ(seen, (strings{"2026/12/17 07:00:00", "2026/12/18 03:00:00"})) << "09:00 the next day ends the file";

    std::filesystem::remove(tickfilepath("tick", "7203"));
    // The converted file of the first call is still there, so this call has to remove it. A stale
    // one would otherwise be replayed as if it were current.
    tickcsvconvert("7203", replayday1, replayday1, false);
    EXPECT_FALSE(std::filesystem::exists(tickdatpath("7203"))) << "no tick file, no converted file";
}

TEST_F(TickReplayTest, ADayLoadEmptiesTheStockAndMovesItsResumeRecord)
{
    csv("tick",
        "2026/12/17,14:00:00,490,1\r\n"
        "2026/12/18,09:00:05,500,1.5\r\n"
        "2026/12/18,15:14:59,510,2\r\n"
        "2026/12/19,00:30:10,520,1\r\n"
        "2026/12/19,09:00:00,530,1\r\n");
    tickcsvconvert("7203", replayday1, dateSerial(2026, 12, 19), false);
    replaystocklist stocks;
    stocks.add(7203, slot7203);
    stocks.add(1001, slot1001);  // no tick file
    int progress = 0;
    std::vector<int> resultfiles;
    // The day starts at record 2, as record 1 is from the 17th, and ends before record 5, which
    // belongs to the day of the 19th. Records 2 to 4 fill the table.
    tickreplayload(replayday2, stocks,
                   {[&](int, int, std::int32_t, platform::DateTime) { ++progress; },
                    [&](int filenumber, platform::DateTime day) { resultfiles.push_back(day == replayday2 ? filenumber : 0); }});
    ASSERT_EQ(replayticktable.size(), 3u);
    // Progress is reported once per stock, also for 1001, which has no file.
    EXPECT_EQ(progress, 2);
    EXPECT_EQ(resultfiles, std::vector<int>{2}) << "the screening run's result file of the day, once";
    const replaytick& last = replayticktable[3];
    EXPECT_EQ(replayticktable[1].minuteslot, 1);
    // 15:14:59 is 374 whole minutes after 09:00, so slot 375. The tick of 00:30:10 after midnight
    // is 930 minutes after it, so slot 931 of the same day.
    EXPECT_EQ(replayticktable[2].minuteslot, 375);
    EXPECT_EQ(last.minuteslot, 931);
    EXPECT_EQ(last.ticknumber, 3);
    // The file gives quantities in thousands: 1.5, 2 and 1 add up to 4.5, held as 4500 shares.
    EXPECT_EQ(last.cumulativevolume, 4500);
    EXPECT_EQ(last.minutefile, 2);
    // The resume record is the first one beyond the loaded day, where the next day's load goes on.
    // Indexes here start at 1, and the stock without a file keeps 1.
    EXPECT_EQ(stocks.simstockresume[1], 5);
    EXPECT_EQ(stocks.simstockresume[2], 1);
    const auto cleared = store::readminutestock(store::minutefilepath(minutes.folder(), 2, ".dat"), slot7203, true);
    // SetUp() stored a volume of 5 in slot 30, which is index 29 here. The value -1 marks a minute
    // without trades.
    EXPECT_EQ(cleared.slots[29].cells[store::datvolume], -1) << "the stock's day was emptied";

    replayticktable.clear();
    tickreplayload(dateSerial(2026, 12, 19), stocks, {});
    EXPECT_EQ(replayticktable.size(), 0u) << "no minute file holds the day";
    // Record 1 belongs to this day, but the resume record already stands at 5. Days loaded with
    // one stock list therefore have to come in rising order.
    tickreplayload(replayday1, stocks, {});
    EXPECT_EQ(replayticktable.size(), 0u) << "the resume record is past the first day";
}

TEST_F(TickReplayTest, TheLastTicksOfAFileLeaveTheResumeRecord)
{
    csv("tick", "2026/12/17,14:00:00,490,1\r\n2026/12/18,10:00:00,500,1\r\n");
    tickcsvconvert("7203", replayday1, replayday2, false);
    replaystocklist stocks;
    stocks.add(7203, slot7203);
    tickreplayload(replayday2, stocks, {});
    EXPECT_EQ(replayticktable.size(), 1u);
    // Record 2 is the last of the file and belongs to the loaded day. No later record follows to
    // mark where to go on, so the resume record stays at 1 even though record 2 was loaded.
    EXPECT_EQ(stocks.simstockresume[1], 1);
}

class TickReplayModes : public TickReplayTest {
protected:
    void SetUp() override
    {
        TickReplayTest::SetUp();
        csv("tick",
            "2026/12/18,09:00:05,500,1\r\n2026/12/18,09:01:10,510,2\r\n2026/12/18,09:02:00,490,1\r\n"
            "2026/12/18,16:35:00,495,1\r\n2026/12/19,01:30:00,497,1\r\n");
        // From here csv() writes for 1061, whose ticks have quantity 0 and fractional prices.
        codeof = "1061";
        csv("tick", "2026/12/18,09:00:30,150.25,0\r\n2026/12/18,09:03:00,150.5,0\r\n");
        list = (temp / "list.txt").string();
        // Two of the five lines lead to a replay, 7203 and 1061. The others must be passed over
        // without ending the list: 999 and 9999 are not in the master, and 12a4 is no number.
        testing::writeBytes(list, "7203,トヨタ\r\n999,three\r\n1061,ドル\r\n12a4,x\r\n9999\r\n");
        before = minutebytes(2, minutes.folder());
    }
    // Stands in for the timer, one second per step. The bound of 100 steps makes a replay that
    // does not end fail the test instead of hanging it.
    void steps(tickreplayer& replayer)
    {
        for (int second = 0; schedule.replaybytimer && second < 100; ++second) {
            replayer.replaystep(replayday2 + timeSerial(20, 0, second));
        }
    }

    std::string list;
    std::string before;
    feedschedulestate schedule;
    recordingwindow window;
};

// The result at the end of the first mode is the reference for the other two. Each replay starts
// on files the one before has filled; the load empties the stocks' day first, so volumes are not
// added twice.
TEST_F(TickReplayModes, EveryModeLeavesTheSameMinuteFiles)
{
    tickreplayer replayer(window, schedule);
    replayer.mode = replaymode::atend;
    replayer.updateclick(list);
    const std::string atend = minutebytes(2, minutes.folder());
    EXPECT_TRUE(atend != before);
    EXPECT_TRUE(window.buttonenabled);
    EXPECT_FALSE(window.progressshown);
    EXPECT_EQ(window.redraws, 1);
    EXPECT_FALSE(std::filesystem::exists(tickdatpath("7203"))) << "the converted files are deleted";

    replayer.mode = replaymode::perinterval;
    schedule.reshowinterval = 60;
    window.redraws = 0;
    replayer.updateclick(list);
    EXPECT_TRUE(minutebytes(2, minutes.folder()) == atend);
    // After the redraw at 09:01:10, which is 65 seconds after the first tick, the 09:02:00 tick is
    // only 50 seconds on and causes none. The ticks of 16:35 and 01:30 each do, and the last row
    // of 1061 is the fourth.
    EXPECT_EQ(window.redraws, 4) << "09:01:10, the two night ticks and the table's last row";

    replayer.mode = replaymode::pertick;
    schedule.reshowinterval = 0;
    replayer.updateclick(list);
    // In this mode updateclick() returns with the replay still to run, so the button stays
    // disabled until the last step.
    EXPECT_TRUE(schedule.replaybytimer);
    EXPECT_FALSE(window.buttonenabled) << "the timer's steps follow";
    window.calls.clear();
    steps(replayer);
    EXPECT_FALSE(schedule.replaybytimer);
    EXPECT_TRUE(window.buttonenabled);
    // The list was not cleared between the modes, so it also shows that the first two never
    // touched the timer. The third speeds it up to 100 ms and puts back 1000 ms at its end.
    EXPECT_EQ(window.intervals, (std::vector<int>{100, 1000}));
    EXPECT_TRUE(minutebytes(2, minutes.folder()) == atend);
    EXPECT_EQ(window.calls, (strings{"銘柄コード：7203", "銘柄コード：1061"}))
        << "the night ticks after midnight stay on the stock's day";
}

// Makes a write fail between two redraws and checks that the files hold what was last drawn, with
// no part of the ticks that came after. The controls must come back although the error is passed
// on to the caller.
TEST_F(TickReplayModes, AFailedWriteEndsTheReplayWithTheStockAsAtItsLastRedraw)
{
    tickreplayer replayer(window, schedule);
    replayer.mode = replaymode::atend;
    replayer.updateclick(list);
    const std::string whole = minutebytes(2, minutes.folder());
    window.redraws = 0;
    replayer.mode = replaymode::perinterval;
    schedule.reshowinterval = 60;
    std::string atredraw;
    window.onredraw = [&] {
        if (atredraw.empty()) {  // the 09:01:10 redraw: the next write-back fails
            atredraw = minutebytes(2, minutes.folder());
            const auto drawn = store::readminutestock(store::minutefilepath(minutes.folder(), 2, ".dat"), slot7203, true);
            EXPECT_NE(drawn.slots[1].cells[store::datvolume], -1) << "the redraw reads the ticks stored before it";
            // The fault is armed inside the first redraw, after its ticks have been stored, so the
            // write-back that follows is the first to meet it.
            platform::replacestepfault = [](platform::ReplaceStep step) {
                return step == platform::ReplaceStep::record;
            };
        }
    };
    EXPECT_THROW(replayer.updateclick(list), platform::FileError);
    // The fault hook is global and has to be taken off before the replay below can write.
    platform::replacestepfault = nullptr;
    EXPECT_EQ(window.redraws, 1);
    EXPECT_TRUE(minutebytes(2, minutes.folder()) == atredraw)
        << "the ticks after the redraw were written back whole or not at all";
    EXPECT_TRUE(window.buttonenabled);
    EXPECT_FALSE(window.progressshown);

    // Without this the comparison above would prove little: the files at the redraw must really
    // lack ticks that a full replay stores.
    EXPECT_TRUE(atredraw != whole);

    window.onredraw = nullptr;
    replayer.updateclick(list);
    EXPECT_TRUE(minutebytes(2, minutes.folder()) == whole) << "the next replay stores the day whole";
}

TEST_F(TickReplayModes, TheTimerPacedStepFollowsTheRedisplayInterval)
{
    tickreplayer replayer(window, schedule);
    replayer.mode = replaymode::pertick;
    schedule.reshowinterval = 5;
    replayer.tickreplay(list);
    EXPECT_TRUE(window.intervals.empty()) << "the interval pace keeps the one-second timer";
    for (int second = 1; second <= 10; ++second) {
        replayer.replaystep(replayday2 + timeSerial(10, 0, second));
    }
    // The pace follows the clock, not the time since the last step: after the first tick at
    // 10:00:01 the next comes at 10:00:05, only 4 seconds later. The steps in between replay
    // nothing, so ten steps give position 3.
    EXPECT_EQ(replayer.replayposition, 3) << "at once, then at 10:00:05 and 10:00:10";
}

TEST_F(TickReplayModes, WithAFullDayFolderTheTimerGetsOnlyTheRegularReplay)
{
    testing::TempFolder fullday;
    testing::MinuteDayFiles full{fullday, 6};
    full.date(1, replayday1);
    full.date(2, replayday2);
    // These files lack the trade that SetUp() stored in the regular ones. The two sets can be
    // equal at the end only if the load has emptied it there.
    full.write();
    settings::minutefolder = minutes.folder();
    settings::fulldayminutefolder = full.folder();
    settings::FullDaytimeFilecount = 2;
    const std::string fullbefore = minutebytes(2, full.folder());

    tickreplayer replayer(window, schedule);
    replayer.mode = replaymode::pertick;
    replayer.updateclick(list);
    // The full-day replay works on the other folder and runs to its end inside the click, so
    // folder and mode must both be back before the timer takes up the regular replay.
    EXPECT_EQ(settings::minutefolder, minutes.folder());
    EXPECT_EQ(replayer.mode, replaymode::pertick);
    EXPECT_TRUE(minutebytes(2, full.folder()) != fullbefore) << "the full-day replay ran to its end";
    steps(replayer);
    EXPECT_TRUE(minutebytes(2, minutes.folder()) == minutebytes(2, full.folder()));
}

TEST_F(TickReplayModes, AMissingListOnlyPutsTheControlsBack)
{
    tickreplayer replayer(window, schedule);
    replayer.tickreplay((temp / "none.txt").string());
    EXPECT_TRUE(window.buttonenabled);
    EXPECT_FALSE(window.progressshown);
    // No stock was read, so the day must still hold the trade from SetUp(): nothing may be emptied
    // before the list is open.
    EXPECT_TRUE(minutebytes(2, minutes.folder()) == before);
}

TEST(TickReplayChoices, TheModeAnswer)
{
    EXPECT_EQ(replaymodeanswer("1"), replaymode::pertick);
    EXPECT_EQ(replaymodeanswer("2"), replaymode::perinterval);
    // A number other than 1 and 2 means the replay that stores at the end. Text without a number
    // gives no mode at all.
    EXPECT_EQ(replaymodeanswer("7"), replaymode::atend);
    EXPECT_FALSE(replaymodeanswer(""));
    EXPECT_FALSE(replaymodeanswer("x"));
    EXPECT_EQ(redisplaywaitanswer("0.5"), 0.5f);
    // Unlike the mode, a wait that cannot be read becomes 0, that is, no wait.
    EXPECT_EQ(redisplaywaitanswer("abc"), 0.0f);
}

class StoredDayRedisplay : public TickReplayTest {
protected:
    // Each draw is noted as day and slot, with an exclamation mark if the replay view is off at
    // that moment. The functions refer to members declared further down, which works because they
    // run only after the fixture is built.
    redisplaycontrols window{[this](bool on) { timer = on; }, [](bool) {},
                           [this] { shown.push_back(std::to_string(store::minutedisplayday) + ":" +
                                                    std::to_string(chart::chartstate.replayslot) + (chart::chartstate.replayview ? "" : "!")); }};
    bool timer = true;
    strings shown;
};

TEST_F(StoredDayRedisplay, EachListedDayIsDrawnBarByBarSkippingBarsWithoutTrades)
{
    store::minutebars.reset(2 * 1440);
    for (auto& bar : store::minutebars) {
        bar.volume = -1;
    }
    // The bars of both days lie in one array, 1440 to a day, so 1440 + 3 is slot 3 of day 2. A
    // volume of 0 still counts as a bar to draw; only -1 is skipped.
    store::minutebars[1440 + 3].volume = 10;
    store::minutebars[1440 + 5].volume = 0;
    store::minutebars[7].volume = 4;
    testing::writeBytes(analysis::analysisdayfile(2), "2026/12/18\r\nnot a date\r\n2026/12/20\r\n2026/12/17\r\n");
    // Of the four lines only the first yields a file. The text that is no date, the 20th, which no
    // minute file holds, and the 17th listed after them add nothing.
    EXPECT_EQ(redisplayfiles(), (std::vector<int>{2}));
    testing::writeBytes(analysis::analysisdayfile(2), "2026/12/17\r\n2026/12/18\r\n");
    storeddayredisplay(window, 0);
    EXPECT_EQ(shown, (strings{"1:7", "2:3", "2:5"}));
    EXPECT_FALSE(chart::chartstate.replayview);
    // The redisplay switches the window's timer through the controls, and it has to be running
    // again afterwards.
    EXPECT_TRUE(timer);

    shown.clear();
    std::filesystem::remove(analysis::analysisdayfile(2));
    EXPECT_EQ(redisplayfiles(), (std::vector<int>{2})) << "without the file the newest day";

    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope(notifier);
    // While the feed is acquiring, the redisplay must refuse with one message and draw nothing.
    // The flag is global, so it is cleared right after the call.
    feedacquiring = true;
    storeddayredisplay(window, 0);
    feedacquiring = false;
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(notifier.shown()[0].text, redisplayrefused);
}

}  // namespace
}  // namespace qarn::realtime
