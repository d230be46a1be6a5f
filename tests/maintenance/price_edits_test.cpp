/*
 * Checks the edits of stored prices: single-day corrections, clears, corrections from csv files,
 * repairs and the reserving of records for added stocks. Most tests build a small store in a
 * temporary folder, patch a snapshot of its files by hand into the expected bytes, run the edit
 * and compare every file, so a stray write elsewhere shows up too. Failures are injected through
 * the journal's static fault point, and an edit that fails has to leave the files as they were, or
 * say that the next start will put them back. Messages to the user are caught by a scripted
 * notifier.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <map>
#include <stdexcept>

#include "store/store_journal.h"
#include "support/folder_snapshot.h"
#include "support/store_faults.h"
#include "maintenance/price_checks.h"
#include "maintenance/price_edits.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "support/record_bytes.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// One stock's record in a block file: 100 days of 20 bytes each.
constexpr std::size_t recordlength = 2000;

// The stored form of a day: five 4-byte singles in the order open, high, low, close, volume.
std::string daybytes(const store::dailyslot& day)
{
    return testing::RecordBytes().f32(day.open).f32(day.high).f32(day.low).f32(day.close).f32(day.volume).str();
}

// Gives each test its own folder, store builder and notifier. A test describes the store through
// the builder and calls open() before it edits anything.
class PriceEditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables are shared by the whole process, so without the resets a test would start
        // with what the previous one loaded.
        store::resetsystemtables();
        store::resetpricetables();
    }
    // The fault point is static and would otherwise outlive the test that set it, also when an
    // ASSERT left that test early.
    void TearDown() override { store::storejournal::faultpoint = nullptr; }

    // Snapshot of the folder by file name, used both as the state before an edit and as the base
    // for the expected bytes.
    Files files() const
    {
        Files all;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            all[entry.path().filename().string()] = testing::readBytes(entry.path());
        }
        return all;
    }
    static std::string blockname(int number)
    {
        char name[16];
        std::snprintf(name, sizeof name, "qarn%03d.dat", number);
        return name;
    }
    /// The day of the stock in the file's bytes replaced.
    static void putday(std::string& file, int slot, int entry, const store::dailyslot& day)
    {
        // Slot and entry both count from 1: slot 3, entry 50 lies at 2 * 2000 + 49 * 20 = 4980.
        // Exactly 20 bytes replace 20, so the file keeps its length and later records stay in
        // place.
        file.replace(static_cast<std::size_t>(slot - 1) * recordlength + static_cast<std::size_t>(entry - 1) * 20, 20,
                     daybytes(day));
    }
    void write(const std::string& name, const std::string& utf8) const
    {
        // Text files are written in code page 932, in binary mode so that the \r\n in the text
        // reaches the disk unchanged.
        std::ofstream(folder / name, std::ios::binary) << platform::cp932FromUtf8(utf8);
    }
    /// Every store change after the first throws.
    static void failaftertwo()
    {
        store::storejournal::faultpoint = testing::atstep(store::storestep::change, 2, [] { throw std::runtime_error("ディスクがいっぱいです。"); });
    }
    std::string lastmessage() const { return notifier.shown().empty() ? "" : notifier.shown().back().text; }

    // Members are built in this order and destroyed in reverse: the builder needs the folder, and
    // the scope needs the notifier for as long as it lasts.
    testing::TempFolder folder;
    testing::StoreBuilder store{folder};
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
};

TEST_F(PriceEditsTest, TheShortestTextReadsBackAsTheSameSingle)
{
    // These values cover whole numbers, a fraction, a sign, a single with no exact decimal form
    // (0.1) and a large one that must not turn into exponent notation.
    EXPECT_EQ(singletext(980), "980");
    EXPECT_EQ(singletext(12.5F), "12.5");
    EXPECT_EQ(singletext(-1), "-1");
    EXPECT_EQ(singletext(12345678), "12345678");  // seven digits would lose the 8
    EXPECT_EQ(singletext(0.1F), "0.1");
    EXPECT_EQ(singletext(1e10F), "10000000000");
}

TEST_F(PriceEditsTest, ADayIsWrittenIntoItsBlockFileAndSlotOnly)
{
    // Block files hold 100 days each, counted on from the first block file: day 250 with first
    // file 1 is in file 1 + 249 / 100 = 3, at entry 249 % 100 + 1 = 50.
    struct Case {
        const char* name;
        int firstblock;
        int day;
        int file;
        int entry;
    } cases[] = {
        {"day 100 ends block 1", 1, 100, 1, 100},
        {"day 101 starts block 2", 1, 101, 2, 1},
        {"newest of 250 days", 1, 250, 3, 50},
        {"first block file 4", 4, 1, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a store of its own, so the fixture's folder and builder are left aside
        // here.
        testing::TempFolder here;
        testing::StoreBuilder built(here);
        built.stocks(3).days(250).firstblockfile(c.firstblock).open();
        const std::string name = blockname(c.file);
        std::string expected = testing::readBytes(here / name);
        // A close of 0 is a value like any other, and 12345678 is below 2^24, so a single holds it
        // exactly.
        const store::dailyslot values{101, 110.5F, 99, 0, 12345678};
        putday(expected, built.slot(2), c.entry, values);
        std::string failure;
        EXPECT_EQ(pricecorrect(built.slot(2), built.date(c.day), values, failure), correctionresult::written);
        EXPECT_EQ(testing::readBytes(here / name), expected);
        // The day is also read back through the store, which must give the new value and not one
        // loaded earlier.
        EXPECT_EQ(storedday(built.slot(2), built.date(c.day))->volume, 12345678);
    }
}

TEST_F(PriceEditsTest, ACorrectionWritesNothingWithoutTheRecordOrOnAFailure)
{
    // Block file 2 is cut to three records. Day 120 is in that file, and the record of stock 4
    // lies behind the cut.
    store.stocks(4).days(150).shortblockfile(2, 3).open();
    const Files before = files();
    std::string failure;
    EXPECT_EQ(pricecorrect(store.slot(4), store.date(120), {1, 1, 1, 1, 1}, failure), correctionresult::norecord);
    // The date before the first stored day belongs to no entry, which is told apart from a missing
    // record.
    EXPECT_EQ(pricecorrect(store.slot(2), store.date(1) - 1, {1, 1, 1, 1, 1}, failure), correctionresult::notaday);
    // Here day and record both exist, so the correction gets as far as the write before it is
    // stopped.
    store::storejournal::faultpoint = testing::atchanges([] { throw std::runtime_error("ディスクがいっぱいです。"); });
    EXPECT_EQ(pricecorrect(store.slot(2), store.date(20), {1, 1, 1, 1, 1}, failure), correctionresult::failed);
    // One comparison covers all three refusals: none of them may have touched a file.
    EXPECT_EQ(testing::differingfiles(files(), before), std::vector<std::string>{});
}

TEST_F(PriceEditsTest, AClearEmptiesTheDaysUpToTheDayAndTheMarginWeeksUpToItsWeek)
{
    store.stocks(3).days(150).marginweeks(30).open();
    store::currentstockselect(store.code(2));
    const int slot = store.slot(2);
    Files expected = files();
    // Day 108 is the eighth entry of block file 2, so the clear takes all 100 entries of file 1
    // and entries 1 to 8 of file 2.
    for (int e = 1; e <= 100; ++e) {
        putday(expected[blockname(1)], slot, e, {});
    }
    for (int e = 1; e <= 8; ++e) {
        putday(expected[blockname(2)], slot, e, {});
    }
    // Day 108's week begins on the margin slot of that week: it and every earlier one go.
    int first = 108;
    // Walks back to the first trading day of the week. The weekday has to fall with each step, and
    // the gap must be under 7 days, or a Friday followed by a Monday two weeks on, or similar long
    // breaks, could be joined wrongly.
    while (first > 1 && store.date(first) - store.date(first - 1) < 7 &&
           platform::weekday(store.date(first - 1)) < platform::weekday(store.date(first))) {
        --first;
    }
    const platform::DateTime weekstart = store.date(first);
    std::string& margins = expected["qarns001.dat"];
    int cleared = 0;
    // The first record of the margin file holds the week dates, 100 entries of 12 bytes with the
    // date as a double in the first 8. The stock's balances are at the same entry of its own
    // record.
    for (int e = 1; e <= 100; ++e) {
        double date;
        std::memcpy(&date, margins.data() + (e - 1) * 12, 8);
        // A zero date marks an entry without a week; it would pass the comparison with weekstart,
        // so it is excluded first.
        if (date != 0 && date <= weekstart) {
            margins.replace(static_cast<std::size_t>(slot - 1) * 1200 + (e - 1) * 12, 12, std::string(12, '\0'));
            ++cleared;
        }
    }
    // The bounds prove that the loop above found weeks to clear and also left some, so the
    // comparison below tests both sides.
    EXPECT_GT(cleared, 20);
    EXPECT_LT(cleared, 30);  // the weeks after day 108's keep their balances
    EXPECT_EQ(priceclear(slot, 108, weekstart), std::nullopt);
    EXPECT_EQ(testing::differingfiles(files(), expected), std::vector<std::string>{});
}

/// A clear of ten days over three block files and the margin files: ended or failing at any
/// of its writes, or at any step of the file layer (each sync of the commit among them), it
/// leaves the days as they were (after the next start) or all cleared.
TEST_F(PriceEditsTest, AClearKilledOrFailingAtAnyChangeLeavesEveryFileAsBeforeOrAsAfter)
{
    store.stocks(3).days(250).marginweeks(30).open();
    // Only the before state is known yet; the first, undisturbed clear supplies the after state
    // that the runs below are compared with.
    testing::writerstates states{folder.path(), testing::folderbytes(folder.path()), {}, {}};
    const auto clear = [this] { return priceclear(store.slot(2), 230, store.date(228)); };
    ASSERT_EQ(clear(), std::nullopt);
    states.after = testing::folderbytes(folder.path());
    // The helpers return how many steps they disturbed. Requiring more than 3 keeps the test from
    // passing because hardly any step was reached.
    EXPECT_GT(testing::killedateverychange(states, clear), 3);
    std::optional<std::string> failure;
    // The action stores its result in failure, and the check run after it reads that same
    // variable, so it has to be declared outside both.
    EXPECT_GT(testing::failedateverychange(
                  states, [&] { failure = clear(); },
                  [&failure](int) {
                      ASSERT_TRUE(failure);
                      EXPECT_TRUE(failure->starts_with("ファイルは元のままです。")) << *failure;
                  }),
              3);
    EXPECT_GT(testing::killedateveryfilestepofstore(states, clear), 3);
    EXPECT_GT(testing::failedateveryfilestepofstore(states, clear), 3);
}

/// Syncs failing from some call on: the clear's own roll-back cannot finish, and then it
/// does not say the files are as they were; the next start puts them back.
TEST_F(PriceEditsTest, AClearWhoseRollBackCannotFinishSaysSoAndTheNextStartPutsTheFilesBack)
{
    store.stocks(3).days(250).marginweeks(30).open();
    const testing::FolderBytes before = testing::folderbytes(folder.path());
    int kept = 0;
    // Each round lets from - 1 syncs through and fails all later ones. The loop ends at the first
    // round in which the clear has fewer syncs than that and succeeds.
    for (int from = 1;; ++from) {
        // The last round may have left files half changed, so each one starts from the same bytes.
        testing::folderrestore(folder.path(), before);
        int syncs = 0;
        store::storejournal::faultpoint = [&syncs, from](store::storestep step) {
            if (step == store::storestep::sync && ++syncs >= from) {
                throw std::runtime_error("Input/output error");
            }
        };
        const std::optional<std::string> failure = priceclear(store.slot(2), 230, store.date(228));
        // Must be cleared before the roll-back below, whose own syncs would fail too, and before
        // syncs, captured by reference, goes out of scope.
        store::storejournal::faultpoint = nullptr;
        if (!failure) {
            break;
        }
        // An early failure can still be undone at once; then the message promises unchanged files,
        // and the bytes must bear that out.
        if (failure->starts_with("ファイルは元のままです。")) {
            EXPECT_EQ(testing::folderbytes(folder.path()), before) << "syncs failing from call " << from;
            continue;
        }
        ++kept;
        EXPECT_TRUE(failure->starts_with("ファイルを元に戻せませんでした。次の起動で元に戻します。")) << *failure;
        // Stands for the next start: exactly one journal was left behind, and rolling it back
        // restores every byte.
        EXPECT_EQ(store::leftjournalsrollback(), 1);
        EXPECT_EQ(testing::folderbytes(folder.path()), before) << "syncs failing from call " << from;
    }
    // Without this the test would pass even if no round had reached the unfinished roll-back.
    EXPECT_GT(kept, 0);
}

TEST_F(PriceEditsTest, AnEditWhileAnotherCopyHoldsTheStoreIsRefusedAndSaysWhy)
{
    store.stocks(3).days(150).marginweeks(30).open();
    const testing::FolderBytes before = testing::folderbytes(folder.path());
    // Holding the lock in this process plays the part of the other copy until the end of the test.
    store::storelock other;
    ASSERT_TRUE(other.held());
    EXPECT_EQ(priceclear(store.slot(2), 120, store.date(120)),
              "ファイルは元のままです。\r\nほかの株価更新が実行中です。終わってからやり直してください。");
    EXPECT_EQ(testing::folderbytes(folder.path()), before);
}

TEST_F(PriceEditsTest, ACorrectionFileGivesTheDateLinesAfterItsLastOtherLine)
{
    // A line without a date discards the rows before it: in the second case only the row after the
    // dashes is left. An error leaves no rows at all and names the line, counted from 1 with the
    // heading included.
    struct Case {
        const char* name;
        const char* text;
        std::size_t rows;
        const char* error;
    } cases[] = {
        {"heading", "日付,始値,高値,安値,終値,出来高\r\n2024/01/04,1,2,3,4,5\r\n2024/01/05,1,2,3,4,5,extra\r\n", 2, ""},
        {"mid-file other line", "2024/01/04,1,2,3,4,5\r\n--\r\n2024/01/05,1,2,3,4,5\r\n", 1, ""},
        {"nothing after the heading", "日付\r\n", 0, ""},
        {"a value not a number", "2024/01/04,1,2,x,4,5\r\n", 0, "1行目の株価が数値ではありません。（2024/01/04,1,2,x,4,5）"},
        {"values missing", "h\r\n2024/01/04,1,2\r\n", 0, "2行目の株価が数値ではありません。（2024/01/04,1,2）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("c.csv", c.text);
        const correctionrows read = correctionfileread((folder / "c.csv").string());
        EXPECT_EQ(read.rows.size(), c.rows);
        EXPECT_EQ(read.error, c.error);
    }
}

TEST_F(PriceEditsTest, AFileCorrectionFillsStoredDaysAndDropsTheOthers)
{
    store.stocks(3).days(150).listedfrom(3, 50).open();
    const int slot = store.slot(3);
    Files expected = files();
    // Day 10 lies before the listing; the day after day k, a Saturday, is no stored day.
    int k = 101;
    // A gap of three days or more is taken as a weekend. Starting at 101 puts day k + 1 in block
    // file 2, at entry k + 1 - 100.
    while (store.date(k + 1) - store.date(k) < 3) {
        ++k;
    }
    write(std::to_string(store.code(3)) + ".csv",
          "日付,始値,高値,安値,終値,出来高\r\n" + platform::formatDate(store.date(10)) + ",10,11,9,10.5,1000\r\n" +
              platform::formatDate(store.date(k) + 1) + ",1,1,1,1,1\r\n" + platform::formatDate(store.date(k + 1)) +
              ",20,21,19,20,2000\r\n");
    // Day 10 is filled although the stock was not listed yet, because the store has that date; the
    // Saturday line changes nothing.
    putday(expected[blockname(1)], slot, 10, {10, 11, 9, 10.5F, 1000});
    putday(expected[blockname(2)], slot, k + 1 - 100, {20, 21, 19, 20, 2000});
    EXPECT_EQ(journaledit([&](store::storejournal& j) { pricefilecorrect(j, std::to_string(store.code(3))); }),
              std::nullopt);
    EXPECT_TRUE(notifier.shown().empty()) << lastmessage();
    // The snapshot is older than the csv file, so the csv is added here and the comparison is left
    // to the store's own files.
    expected[std::to_string(store.code(3)) + ".csv"] = files()[std::to_string(store.code(3)) + ".csv"];
    EXPECT_EQ(testing::differingfiles(files(), expected), std::vector<std::string>{});
}

TEST_F(PriceEditsTest, TheListFileTakesFourDigitCodesOfTheMaster)
{
    store.stocks(4).open();
    // Only the first and last lines qualify: 13010 has five digits, abcd is no number and 9999 is
    // not in the master.
    write("brandfile.txt", std::to_string(store.code(2)) + "\r\n13010\r\nabcd\r\n9999\r\n" +
                               std::to_string(store.code(4)) + "\r\n");
    EXPECT_EQ(brandfilecodes((folder / "brandfile.txt").string()),
              (std::vector<std::string>{std::to_string(store.code(2)), std::to_string(store.code(4))}));

    const std::size_t before = notifier.shown().size();
    // An unusable code or a missing csv is shown to the user but does not fail the edit, so
    // journaledit returns nothing and all three calls run.
    const std::optional<std::string> none = journaledit([&](store::storejournal& j) {
        pricefilecorrect(j, "");
        pricefilecorrect(j, "13010");
        pricefilecorrect(j, std::to_string(store.code(4)));
    });
    EXPECT_EQ(none, std::nullopt);
    ASSERT_EQ(notifier.shown().size() - before, 3U);
    EXPECT_EQ(notifier.shown()[before].text, "銘柄コードが指定されていません。");
    EXPECT_EQ(notifier.shown()[before + 1].text, "銘柄コードが指定されていません。");
    EXPECT_EQ(lastmessage(), "株価修正用ファイルが見つかりません。\r\n" + store.folder() + "ディレクトリに\r\n" +
                                 std::to_string(store.code(4)) + ".csvファイルが必要です。");
}

TEST_F(PriceEditsTest, ReservingGivesEveryBlockFileTheRecordsOfAddedStocks)
{
    // 299 stocks give 300 records, so block files cut to 290 lack the last ten.
    store.stocks(299).days(250);
    for (int n = 1; n <= 3; ++n) {
        store.shortblockfile(n, 290);
    }
    store.open();
    ASSERT_EQ(store::stockcount, 300);
    Files expected = files();
    // A record of 100 empty days, in the form the added stocks should get.
    const std::string empty = [] {
        std::string record;
        for (int e = 0; e < 100; ++e) {
            record += daybytes({});
        }
        return record;
    }();
    for (int n = 1; n <= 3; ++n) {
        std::string& file = expected[blockname(n)];
        file.resize(290 * recordlength);
        for (int k = 291; k <= 300; ++k) {
            file += empty;
        }
    }
    EXPECT_EQ(journaledit([](store::storejournal& j) { slotreserve(j); }), std::nullopt);
    EXPECT_EQ(testing::differingfiles(files(), expected), std::vector<std::string>{});
    // A second run finds every record in place and must not append the ten again.
    EXPECT_EQ(journaledit([](store::storejournal& j) { slotreserve(j); }), std::nullopt);
    EXPECT_EQ(testing::differingfiles(files(), expected), std::vector<std::string>{});
}


TEST_F(PriceEditsTest, ABatchOrARepairFailingHalfWayLeavesEveryFileAsItWas)
{
    store.stocks(4).days(150).open();
    // Two stocks, each with a file of its own, so that the injected failure falls after the first
    // change and the batch is caught half done.
    for (int s : {2, 4}) {
        write(std::to_string(store.code(s)) + ".csv", platform::formatDate(store.date(120)) + ",1,2,3,4,5\r\n");
    }
    write("repair.txt", std::to_string(store.code(2)) + "," + platform::formatDate(store.date(120)) + "\r\n" +
                            std::to_string(store.code(3)) + "," + platform::formatDate(store.date(130)) + "\r\n");
    const Files before = files();
    failaftertwo();
    // Both corrections share one journal, so the failure of the later one must also undo the
    // earlier one.
    EXPECT_NE(journaledit([&](store::storejournal& j) {
                  for (int s : {2, 4}) {
                      pricefilecorrect(j, std::to_string(store.code(s)));
                  }
              }),
              std::nullopt);
    EXPECT_EQ(testing::differingfiles(files(), before), std::vector<std::string>{});
    // Armed afresh, so that the count of changes begins again with the repair.
    failaftertwo();
    // The repair reports through a plain string, where empty means success, unlike journaledit's
    // optional.
    EXPECT_NE(invaliddatarepair((folder / "repair.txt").string(), {}), "");
    EXPECT_EQ(testing::differingfiles(files(), before), std::vector<std::string>{});
}

}  // namespace
}  // namespace qarn::maintenance
