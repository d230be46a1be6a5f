/*
 * Checks screeningslotsrun, which goes through a group of slots, counted from 1, each a condition
 * file with a checked flag. A checked slot is screened. A slot's work list, whether the slot ran
 * or not, is also recorded for its stocks as day, week and month indexes, in hitdaytable and in
 * the hit day file. The indexes count in the market index's days, which marketdaysload loads. A
 * run may move the block window in the store's master header and has to put it back, even when it
 * fails.
 */
#include <filesystem>
#include <map>

#include "analysis/screening/analysis_days.h"
#include "analysis/screening/result_files.h"
#include "analysis/screening/screening_driver.h"
#include "indicators/date_mapping.h"
#include "platform/files.h"
#include "screening_fixture.h"
#include "store/stock_master.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qarn::analysis {
namespace {

class ScreeningSlots : public ScreeningTest {
protected:
    /// Every file of the store folder and below, by its path inside it.
    std::map<std::string, std::string> files() const
    {
        std::map<std::string, std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(store.folder())) {
            if (entry.is_regular_file()) {
                found[std::filesystem::relative(entry.path(), store.folder()).string()] =
                    *platform::readFileBytes(entry.path());
            }
        }
        return found;
    }
};

TEST_F(ScreeningSlots, TheHitDayFileIsResetAndFilledRecordByRecord)
{
    open();
    // An older, longer file: its header's unused bytes and its records past the master stay.
    testing::writeBytes(hitdayfilepath(), std::string(12 * 48, '\xAB'));
    // Without a work list the call just resets the file. A record is 48 bytes and data slot n
    // starts at (n - 1) * 48, so the nine stocks in slots 2 to 10 take bytes 48 to 479, and the 10
    // in the header is the last slot.
    ASSERT_TRUE(hitdayfileput("", 0));
    std::string expected(12 * 48, '\xAB');
    expected.replace(0, 2, testing::RecordBytes().i16(10).str());
    expected.replace(48, 9 * 48, std::string(9 * 48, '\0'));
    EXPECT_EQ(*platform::readFileBytes(hitdayfilepath()), expected);

    marketdaysload();
    const std::string worklist = results() + "w.txt";
    const auto line = [&](int s, int day) {
        return std::to_string(store.code(s)) + ",n,1," + platform::formatDate(store.date(day)) + ",2030/01/01\r\n";
    };
    // The second line of stock 2 replaces day 5 with day 130, and the unknown code is passed over.
    // The first date of a line counts, not the 2030 one behind it.
    testing::writeBytes(worklist, platform::cp932FromUtf8("T:t\r\nD:d\r\n" + line(2, 5) + line(3, 7) + "9999,x,1,2024/01/04\r\n" +
                                                          line(2, 130) + "1304,日付なし\r\n" + line(5, 9)));
    ASSERT_TRUE(hitdayfileput(worklist, 3));
    const auto record = [&](int day) {
        const platform::DateTime date = store.date(day);
        testing::RecordBytes bytes;
        for (int row = 0; row < 3; ++row) {
            const int value = row == 0 ? day : row == 1 ? indicators::weekbarofdate(date) : indicators::monthbarofdate(date);
            // A row is eight 16-bit numbers indexed by slot: 6 zero bytes bring the value to index
            // 3, and 8 more fill the row to 16 bytes.
            bytes.zeros(6).i16(static_cast<std::int16_t>(value)).zeros(8);
        }
        return bytes.str();
    };
    // Stock 2 (data slot 3) keeps its later line; the line without a date ends the reading.
    expected.replace(2 * 48, 48, record(130));
    expected.replace(3 * 48, 48, record(7));
    EXPECT_EQ(*platform::readFileBytes(hitdayfilepath()), expected);
    EXPECT_EQ(hitdaytable[3].rows[0][3], 130);
    // Stock 5 comes after the line without a date, so its entry stays 0.
    EXPECT_EQ(hitdaytable[6].rows[0][3], 0);
}

TEST_F(ScreeningSlots, TheBlockWindowOfAPastDayEndsAtItsFile)
{
    // Five files of 100 days, the last one of 50.
    std::vector<blockdays> table;
    for (int j = 1; j <= 5; ++j) {
        table.push_back({j * 100.0, j * 100.0 + (j == 5 ? 49 : 99)});
    }
    struct Case {
        platform::DateTime day;
        int firstfile;
        std::optional<int> expected;
    };
    // The first file given is meant for a window ending at file 5, and it moves back as far as the
    // day's file lies behind that: day 400 is in file 4, one back, so 3 becomes 2. Day 150 would
    // give -1, which is raised to 1. Days 99 and 600 are outside the table and have no window.
    const Case cases[] = {
        {549, 3, 3}, {400, 3, 2}, {250, 3, 1}, {150, 3, 1}, {520, 2, 2}, {450, 2, 1},
        {99, 3, std::nullopt}, {600, 3, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(blockwindow(c.day, table, c.firstfile), c.expected);
    }
    EXPECT_EQ(usablefirstfile(2, 5), 2);
    // The first file is lowered until the window has four files, or to 1 when there are fewer: 3
    // of 5 files becomes 2, 3 of 3 becomes 1.
    EXPECT_EQ(usablefirstfile(3, 5), 2);
    EXPECT_EQ(usablefirstfile(3, 3), 1);
}

TEST_F(ScreeningSlots, AFailureMidRunPutsTheHeaderBackAndWritesNoList)
{
    store.days(450);
    open();
    settings::AnalysisSystemFirstFile = 2;
    // A copy from before the run. Later loads depend on the block window in this header, so one
    // left moved would give them the wrong days.
    const store::stockmasterheader before = store::masterheader;
    screeningslots_t slots;
    slots.paths[1] = condition("f", "終値(0)>0", store.date(450), "全銘柄", results() + "work.txt");
    slots.checked[1] = true;
    class Failing : public RecordingView {
    public:
        void progress(float value) override
        {
            // Progress runs up to 100, so this breaks the run off partway through, before a list
            // is written.
            if (value > 30) {
                throw std::runtime_error("injected");
            }
        }
    } failing;
    EXPECT_THROW(screeningslotsrun(slots, failing), std::runtime_error);
    EXPECT_EQ(store::masterheader.firstblockfile, before.firstblockfile);
    EXPECT_EQ(store::masterheader.lastblockfile, before.lastblockfile);
    EXPECT_EQ(store::masterheader.daysinlastblock, before.daysinlastblock);
    EXPECT_FALSE(std::filesystem::exists(results() + "work.txt"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(results()), {}), 1);
}

TEST_F(ScreeningSlots, ADateFileRunsEachDayWithItsBlockWindow)
{
    store.days(450);
    open();
    marketdaysload();  // as the window does when it opens
    settings::AnalysisSystemFirstFile = 4;  // two files of every day's run
    screeningslots_t slots;
    slots.paths[1] = condition("f", "終値(0)>1450", store.date(450), "全銘柄", results() + "work.txt");
    slots.checked[1] = true;
    slots.datefile = true;
    // The three days lie in different block files of 100 days, so the window has to move from day
    // to day.
    const std::vector<int> days = {150, 320, 449};
    std::string list;
    for (int day : days) {
        list += platform::formatDate(store.date(day)) + "\r\n";
    }
    testing::writeBytes(results() + "analysisday.txt", list);
    screeningslotsrun(slots, view);
    for (int day : days) {
        SCOPED_TRACE(day);
        EXPECT_EQ(codes(results() + "k" + platform::formatDateCompact(store.date(day)) + "_0004.txt"),
                  (std::set<std::int32_t>{1305, 1306, 1307, 1308}));
    }
    // The work list holds every day; qarnana.day its first one, in the market index's days.
    EXPECT_EQ(store::stocklistfilelines(results() + "work.txt")->size(), 6U);
    // The six lines are title, date and four stocks. The later days are appended to a stock's
    // line, so its first date remains day 150.
    EXPECT_EQ(hitdaytable[store.slot(5)].rows[0][1], 150);
    EXPECT_EQ(store::masterheader.firstblockfile, 1);
    // A missing date file: its message, and the slot runs over no day.
    std::filesystem::remove(results() + "analysisday.txt");
    screeningslotsrun(slots, view);
    EXPECT_EQ(notifier.shown().back().text, "分析日付ファイルが見つかりません。");
}

TEST_F(ScreeningSlots, AnUnreadableConditionEndsItsSlotWithAMessageNamingIt)
{
    open();
    screeningslots_t slots;
    slots.paths[1] = results() + "gone.txt";
    slots.paths[2] = condition("b", "終値(0)>1450", store.date(250));
    slots.paths[3] = "";
    // Index 0 is no slot. Slot 3 is checked with an empty path and is passed over without a
    // message, so the one message belongs to slot 1.
    slots.checked = {false, true, true, true};
    screeningslotsrun(slots, view);
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, "株価分析ファイル（" + results() + "gone.txt）を分析できません。\r\nフォーマットが違います");
    EXPECT_TRUE(std::filesystem::exists(results() + "k" + platform::formatDateCompact(store.date(250)) + "_0004.txt"));
}

// A location naming the results folder without its closing "/" reads as the work list
// "result" in the store folder: the slot is refused before its result list is written
// there, and its message says which box to correct; the next slot still runs.
TEST_F(ScreeningSlots, AResultFolderWithoutItsClosingSlashIsRefusedBeforeAnythingIsWritten)
{
    open();
    std::string location = results();
    location.pop_back();
    screeningslots_t slots;
    slots.paths[1] = condition("a", "終値(0)>1450", store.date(250), "全銘柄", location);
    // Day 249 keeps this list's name apart from the one slot 1 would have written for day 250.
    slots.paths[2] = condition("b", "終値(0)>1450", store.date(249));
    slots.checked = {false, true, true};
    std::map<std::string, std::string> before = files();
    screeningslotsrun(slots, view);
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, "株価分析ファイル（" + slots.paths[1] + "）を分析できません。\r\n分析結果格納場所の「" +
                                            location + "」はフォルダです。\r\nこのフォルダに格納するときは、最後に「/」を付けて下さい。");
    std::map<std::string, std::string> after = files();
    const std::string slot2 = "result/k" + platform::formatDateCompact(store.date(249)) + "_0004.txt";
    EXPECT_TRUE(after.contains(slot2));
    // The second slot's list and the hit day file are expected to change, so they leave both
    // snapshots before the rest is compared byte for byte.
    for (const std::string& name : {slot2, std::filesystem::relative(hitdayfilepath(), store.folder()).string()}) {
        before.erase(name);
        after.erase(name);
    }
    EXPECT_EQ(after, before) << "nothing of the refused slot";
}

TEST_F(ScreeningSlots, ADayByDayRunWhoseDateListIsGoneStopsWithAMessage)
{
    open();
    screeningslots_t slots;
    slots.paths[1] = condition("a", "終値(0)>1450", store.date(250));
    slots.checked[1] = true;
    slots.daybyday = true;
    screeningslotsrun(slots, view);
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, "分析日付ファイル（analysis_day）が見つかりません。\r\n分析日付を指定し直して下さい。");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(results()), {}), 1);
    // With the list there, each day runs the slot with its condition file's own date.
    testing::writeBytes(analysisdayfile(0), "2024/05/01\r\n2024/05/02\r\n");
    screeningslotsrun(slots, view);
    // Two dates give two captions. The same view served the stopped run, so this also shows that
    // no slot began there.
    EXPECT_EQ(view.captions.size(), 2U);
}

TEST_F(ScreeningSlots, AnUncheckedSlotsWorkListIsRecordedButNotRun)
{
    open();
    marketdaysload();
    screeningslots_t slots;
    slots.paths[4] = condition("u", "終値(0)>0", store.date(250), "全銘柄", results() + "wu.txt");
    testing::writeBytes(results() + "wu.txt", platform::cp932FromUtf8("T:u\r\nD:d\r\n1304,n,1," +
                                                                      platform::formatDate(store.date(120)) + "\r\n"));
    const std::string before = *platform::readFileBytes(results() + "wu.txt");
    // No slot is checked, so the call just takes in slot 4's work list: stock 4, in data slot 5,
    // gets day 120 at slot index 4.
    screeningslotsrun(slots, view);
    EXPECT_EQ(hitdaytable[store.slot(4)].rows[0][4], 120);
    EXPECT_EQ(slotresultfiles[4], results() + "wu.txt");
    EXPECT_TRUE(view.captions.empty());
    EXPECT_EQ(*platform::readFileBytes(results() + "wu.txt"), before);
}

TEST_F(ScreeningSlots, AListIsRecordedOnTheMarketIndexAfterARunThatKeptNone)
{
    store.days(450);
    open();
    marketdaysload();
    settings::AnalysisSystemFirstFile = 4;  // the run loads files 2 to 5, from day 101 on
    screeningslots_t none;
    none.paths[1] = condition("n", "終値(0)>999999", store.date(450), "全銘柄", results() + "wn.txt");
    none.checked[1] = true;
    screeningslotsrun(none, view);
    ASSERT_FALSE(std::filesystem::exists(results() + "wn.txt"));
    // The next run records a list whose hit lies before the days that run loaded.
    screeningslots_t listed;
    listed.paths[2] = condition("u", "終値(0)>0", store.date(450), "全銘柄", results() + "wu.txt");
    testing::writeBytes(results() + "wu.txt", platform::cp932FromUtf8("T:u\r\nD:d\r\n1304,n,1," +
                                                                      platform::formatDate(store.date(50)) + "\r\n"));
    // Day 50 comes before day 101, so its date would not be found among the days the last run
    // loaded. The market index's full days have to be in place again before the list is recorded.
    screeningslotsrun(listed, view);
    EXPECT_EQ(hitdaytable[store.slot(4)].rows[0][2], 50);
    // qarnana.day: the stock's record holds day 50 as slot 2's day index.
    const std::size_t at = static_cast<std::size_t>(store.slot(4) - 1) * 48 + 2 * 2;
    // Stock 4 is in data slot 5, so the offset is 4 * 48 + 4 = 196, the third 16-bit number of the
    // day row.
    EXPECT_EQ(platform::readFileBytes(hitdayfilepath())->substr(at, 2), testing::RecordBytes().i16(50).str());
    EXPECT_TRUE(notifier.shown().empty());
}

TEST_F(ScreeningSlots, TheSameGroupOnCopiesOfOneStoreGivesTheSameFiles)
{
    open();
    screeningslots_t slots;
    slots.paths[1] = condition("a", "終値(0)>1450", store.date(240), "全銘柄", results() + "wa.txt");
    slots.paths[2] = condition("b", "終値(analysisdate1)>0", store.date(250), "全銘柄", results() + "wb.txt");
    slots.checked = {false, true, true};
    testing::writeBytes(results() + "wb.txt", platform::cp932FromUtf8("T:b\r\nD:d\r\n1306,銘柄6,1," +
                                                                      platform::formatDate(store.date(200)) + "\r\n"));
    testing::TempFolder copy;
    // The copy is taken before the first run, with the condition files and wb.txt as that run
    // finds them. It later goes back into the same folder, because the condition files name paths
    // there.
    std::filesystem::copy(store.folder(), copy.path(), std::filesystem::copy_options::recursive);
    marketdaysload();
    screeningslotsrun(slots, view);
    const auto first = files();
    std::filesystem::remove_all(store.folder());
    std::filesystem::copy(copy.path(), store.folder(), std::filesystem::copy_options::recursive);
    store.open();
    settings::appfolder = store.folder();
    settings::deleteshow_check = 0;
    // Hit days left in memory by the first run would otherwise still be there, and the two runs
    // would not start alike.
    resetanalysistables();
    marketdaysload();
    screeningslotsrun(slots, view);
    EXPECT_EQ(files(), first);
    EXPECT_TRUE(first.contains("result/wb.txt"));
    EXPECT_TRUE(first.contains("qarnana.day"));
}

}  // namespace
}  // namespace qarn::analysis
