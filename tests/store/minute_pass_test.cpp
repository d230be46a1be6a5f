#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/record_file.h"
#include "store/minute_bar_index.h"
#include "store/minute_files.h"
#include "store/minute_loader.h"
#include "store/minute_stock_reader.h"
#include "store/minute_tables.h"
#include "store/system_tables.h"
#include "support/market_store.h"
#include "support/minute_fixture.h"
#include "support/minute_series.h"

namespace qarn::store {
namespace {

constexpr MinuteSeries loadedseries[] = {MinuteSeries::base, MinuteSeries::x, MinuteSeries::y};

/// What a load leaves in one series.
struct SeriesState {
    std::vector<minutebar> bars;
    std::vector<minutebar> packed;
    std::vector<std::int32_t> map;
    std::int32_t count = 0;
    bool operator==(const SeriesState&) const = default;
};

SeriesState stateof(MinuteSeries series)
{
    const MinuteSeriesRefs refs = minuteseriesrefs(series);
    return {refs.bars.rows(), refs.packed.rows(), refs.map.rows(), refs.count};
}

/// Where a series' tables open after a load of days all shown: on its newest traded bar,
/// on the last position when none traded.
std::int32_t newesttradeposition(MinuteSeries series)
{
    const MinuteSeriesRefs refs = minuteseriesrefs(series);
    for (auto j = static_cast<std::int32_t>(refs.bars.size()); j >= 1; --j) {
        if (refs.bars[j].volume != -1) {
            return j;
        }
    }
    return *refs.viewslots;
}

std::vector<SeriesState> loadall(int dataslot)
{
    minutebarload(dataslot);
    minutebarloadx(dataslot);
    minutebarloady(dataslot);
    return {stateof(MinuteSeries::base), stateof(MinuteSeries::x), stateof(MinuteSeries::y)};
}

TEST(MinutePass, LoadsEveryStockAsTheLoadersDoAlone)
{
    // A generated market with splits, read as 5-minute bars (base and X, which share their
    // bars) and 1-minute bars (Y) over the two newest of three day files, one of which
    // lacks its order-book file.
    testing::TempFolder folder;
    testing::StoreBuilder market(folder);
    testing::marketstore(market, 45, 60);
    settings::bunkatsu_auto_check = 1;
    market.open();
    testing::minutesettings(3, 2, 5);
    settings::minutesperbary = 1;
    settings::barsperdayy = 1440;
    settings::minutefolder = market.folder();
    testing::marketminutefiles(market, settings::minutefolder, 3, 300);
    std::filesystem::remove(minutefilepath(settings::minutefolder, 2, ".da1"));
    const platform::FixedClock clock(market.date(60) + platform::timeSerial(14, 0, 0));

    std::vector<std::vector<SeriesState>> alone;
    for (int s = 1; s <= market.stockcount(); ++s) {
        resetminutetables();
        currentstockindex = s;
        alone.push_back(loadall(market.slot(s)));
    }
    resetminutetables();
    MinutePass pass;
    for (int s = 1; s <= market.stockcount(); ++s) {
        pass.forget();
        currentstockindex = s;
        EXPECT_EQ(loadall(market.slot(s)), alone[static_cast<std::size_t>(s - 1)]) << "stock " << s;
    }
    // Loaded again without forgetting, the stock's days come from what the pass read.
    EXPECT_EQ(loadall(market.slot(market.stockcount())), alone.back());
    settings::resetsettings();
    resetminutetables();
}

/// Puts the cells of one minute into the stock's record of a day file.
void putminute(const std::string& path, int dataslot, int slot, const std::array<float, 5>& cells)
{
    platform::RecordFile file(path, minuterecordlength, platform::FileAccess::write);
    platform::Bytes record = file.read(dataslot);
    minuteslotcellsput(record, slot, cells);
    file.write(dataslot, record);
}

/// 25 stocks over 40 days whose three day files trade 09:00 to 09:59, read as 5-minute
/// (base), 10-minute (X) and 1-minute (Y) bars.
void threeseriesmarket(testing::StoreBuilder& market)
{
    testing::marketstore(market, 25, 40);
    market.open();
    testing::minutesettings(3, 3, 5);
    settings::minutesperbarx = 10;
    settings::barsperdayx = 144;
    settings::minutesperbary = 1;
    settings::barsperdayy = 1440;
    settings::minutefolder = market.folder();
    testing::marketminutefiles(market, settings::minutefolder, 3, 60);
}

/// Every stock's three series loaded over every shown day, by the loaders alone.
std::vector<std::vector<SeriesState>> wholeview(const testing::StoreBuilder& market)
{
    std::vector<std::vector<SeriesState>> whole;
    for (int s = 1; s <= market.stockcount(); ++s) {
        resetminutetables();
        currentstockindex = s;
        whole.push_back(loadall(market.slot(s)));
    }
    resetminutetables();
    return whole;
}

/// A pass limited to the newest bars (base, X, Y) packs at least as many of them as it
/// needs, each equal to the whole view's, and leaves out the oldest day of each stock
/// that trades on it.
void limitedpasscheck(const testing::StoreBuilder& market, const std::int32_t (&limits)[3],
                      const std::vector<std::vector<SeriesState>>& whole,
                      const std::shared_ptr<MinuteFilesKept>& kept = nullptr)
{
    MinutePass pass(kept);
    for (std::size_t k = 0; k < std::size(loadedseries); ++k) {
        pass.limit(loadedseries[k], limits[k]);
    }
    for (int s = 1; s <= market.stockcount(); ++s) {
        SCOPED_TRACE("stock " + std::to_string(s));
        pass.forget();
        currentstockindex = s;
        const std::vector<SeriesState> limited = loadall(market.slot(s));
        for (std::size_t k = 0; k < std::size(loadedseries); ++k) {
            const SeriesState& all = whole[static_cast<std::size_t>(s - 1)][k];
            const SeriesState& part = limited[k];
            ASSERT_GE(part.count, std::min(limits[k], all.count));
            if (s % 10 != 0) {  // every tenth stock has no minutes on the oldest day
                EXPECT_LT(part.count, all.count) << "the oldest day is not read";
            }
            const auto newest = static_cast<std::size_t>(limits[k]);
            EXPECT_TRUE(std::equal(part.packed.begin() + part.count - static_cast<long>(newest),
                                   part.packed.begin() + part.count,
                                   all.packed.begin() + all.count - static_cast<long>(newest)));
        }
    }
}

// A pass limited to the newest bars packs exactly the newest bars of the whole view, each
// with all its fields, while it reads fewer days: here the limits reach one bar into the
// day before the newest, over 5-, 10- and 1-minute bars. At 16:27 the evening's opening
// quote (no trade, a price) is kept as the newest 1-minute bar with its own book and
// quotes, which lie after the last traded minute.
TEST(MinutePass, ALimitedPassPacksTheNewestBarsOfTheWholeView)
{
    testing::TempFolder folder;
    testing::StoreBuilder market(folder);
    threeseriesmarket(market);
    const int quoted = 7;  // the stock with the evening quote
    const int opening = minuteslotofclock(16, 30);
    putminute(minutefilepath(settings::minutefolder, 3, ".dat"), market.slot(quoted), opening, {500, 500, 500, 500, -1});
    putminute(minutefilepath(settings::minutefolder, 3, ".da1"), market.slot(quoted), opening, {10, 20, 30, 40, 0});
    putminute(minutefilepath(settings::minutefolder, 3, ".da2"), market.slot(quoted), opening, {0, 0, 0, 501, 499});
    const platform::FixedClock clock(market.date(40) + platform::timeSerial(16, 27, 0));
    const std::int32_t limits[] = {13, 7, 61};  // base, X, Y: the newest day holds 12, 6, 60

    const std::vector<std::vector<SeriesState>> whole = wholeview(market);
    limitedpasscheck(market, limits, whole);
    EXPECT_EQ(whole[quoted - 1][2].packed[static_cast<std::size_t>(whole[quoted - 1][2].count - 1)].bidprice, 499);
    settings::resetsettings();
    resetminutetables();
}

// A day file cut in place by another program between two loads of a pass (a copy of a
// backup over it, stopped after its first 4 KiB or before its first byte) stops the next
// load with a message naming the file, where the load took zeros past the cut as the
// stock's minutes; copied back whole, a new pass loads as before.
TEST(MinutePass, ADayFileCutInPlaceBetweenLoadsStopsTheNextLoadWithAMessage)
{
    testing::TempFolder folder;
    testing::StoreBuilder market(folder);
    threeseriesmarket(market);
    const platform::FixedClock clock(market.date(40) + platform::timeSerial(15, 0, 0));
    const std::vector<std::vector<SeriesState>> whole = wholeview(market);
    const int last = market.stockcount();
    const std::string path = minutefilepath(settings::minutefolder, 2, ".da1");
    const std::string bytes = testing::readBytes(path);

    for (const std::size_t left : {std::size_t{4096}, std::size_t{0}}) {
        SCOPED_TRACE(left);
        MinutePass pass;
        currentstockindex = 1;
        EXPECT_EQ(loadall(market.slot(1)), whole.front());
        testing::writeBytes(path, bytes.substr(0, left));
        pass.forget();
        currentstockindex = last;
        try {
            minutebarload(market.slot(last));
            ADD_FAILURE() << "the load took the cut file's zeros";
        } catch (const platform::FileError& error) {
            EXPECT_EQ(platform::usertext(error), "ファイル（" + path + "）が読み込み中に変更されました。");
        }
        testing::writeBytes(path, bytes);
    }
    MinutePass pass;
    currentstockindex = last;
    EXPECT_EQ(loadall(market.slot(last)), whole.back());
    settings::resetsettings();
    resetminutetables();
}

// Where each stock's minutes of an older day end is kept from one pass to the next while
// the day file is unchanged, and the later passes read that day only from there back:
// their bars stay the whole view's. Stock 4's day before the newest ends in a quote long
// after its last trade, so the bars it needs lie further back than the limits from there.
// A changed file is read whole again; so is one changed within two seconds of the pass
// that looked at it, even when the change left its length and time as they were (a write
// in the same tick of the file system's clock).
TEST(MinutePass, AnOlderDayIsReadFromItsKnownEndOnlyWhileItsFileIsUnchanged)
{
    testing::TempFolder folder;
    testing::StoreBuilder market(folder);
    threeseriesmarket(market);
    const std::string older = minutefilepath(settings::minutefolder, 2, ".dat");
    putminute(older, market.slot(4), minuteslotofclock(15, 0), {0, 0, 0, 480, -1});
    const auto anhourago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (int n = 1; n <= 3; ++n) {
        for (const auto extension : minutedataextensions) {
            std::filesystem::last_write_time(minutefilepath(settings::minutefolder, n, extension), anhourago);
        }
    }
    const platform::FixedClock clock(market.date(40) + platform::timeSerial(14, 0, 0));
    const std::int32_t limits[] = {13, 7, 61};  // base, X, Y: the newest day holds 12, 6, 60

    const auto kept = std::make_shared<MinuteFilesKept>();
    std::vector<std::vector<SeriesState>> whole = wholeview(market);
    for (const char* run : {"a pass", "the next pass"}) {
        SCOPED_TRACE(run);
        limitedpasscheck(market, limits, whole, kept);
    }

    // Stock 5 trades at 11:00 on the day before the newest. The write is stamped with the
    // time the program reads, so that the test holds under a clock moved away from the file
    // system's.
    putminute(older, market.slot(5), minuteslotofclock(11, 0), {300, 310, 290, 305, 1000});
    std::filesystem::last_write_time(older, std::filesystem::file_time_type::clock::now());
    whole = wholeview(market);
    for (const char* run : {"the pass after a change", "the next pass"}) {
        SCOPED_TRACE(run);
        limitedpasscheck(market, limits, whole, kept);
    }

    // Stock 5 trades at 12:40 as well; the file keeps its length and its time.
    const platform::RecordFile::Stamp before = platform::RecordFile(older, minuterecordlength,
                                                                    platform::FileAccess::read).stamp();
    const auto written = std::filesystem::last_write_time(older);
    putminute(older, market.slot(5), minuteslotofclock(12, 40), {320, 330, 310, 325, 2000});
    std::filesystem::last_write_time(older, written);
    ASSERT_EQ(platform::RecordFile(older, minuterecordlength, platform::FileAccess::read).stamp(), before);
    whole = wholeview(market);
    limitedpasscheck(market, limits, whole, kept);
    settings::resetsettings();
    resetminutetables();
}

/// Where each stock's minutes of the newest day end, found by readers through `kept`.
void newestextentsfind(const testing::StoreBuilder& market, const std::shared_ptr<MinuteFilesKept>& kept)
{
    minutestockreader reader(minutefilepath(settings::minutefolder, 3, ".dat"), true, kept);
    for (int s = 1; s <= market.stockcount(); ++s) {
        reader.extent(market.slot(s));
    }
}

// A pass after readers found where the stocks' minutes of the newest day end takes that
// from them while they are handed, its bars the whole view's: stock 7's newest day ends in
// the evening's opening quote after its last trade. A minute written after they looked,
// with a new file time, is read; so is one written after the handing ended, even with the
// file's length and time left as they were.
TEST(MinutePass, APassTakesWhereTheNewestDayEndsFromTheReadersBeforeItWhileTheFileIsAsTheyFoundIt)
{
    testing::TempFolder folder;
    testing::StoreBuilder market(folder);
    threeseriesmarket(market);
    const std::string newest = minutefilepath(settings::minutefolder, 3, ".dat");
    putminute(newest, market.slot(7), minuteslotofclock(16, 30), {500, 500, 500, 500, -1});
    const platform::FixedClock clock(market.date(40) + platform::timeSerial(16, 27, 0));
    const std::int32_t limits[] = {13, 7, 61};  // base, X, Y: the newest day holds 12, 6, 60
    const auto kept = std::make_shared<MinuteFilesKept>();
    {
        const HandedExtents handed(kept);
        newestextentsfind(market, kept);
        {
            SCOPED_TRACE("the pass after the readers");
            limitedpasscheck(market, limits, wholeview(market), kept);
        }
        newestextentsfind(market, kept);
        const auto written = std::filesystem::last_write_time(newest);
        putminute(newest, market.slot(3), minuteslotofclock(10, 30), {900, 950, 890, 940, 7000});
        std::filesystem::last_write_time(newest, written + std::chrono::seconds(1));
        SCOPED_TRACE("a minute written after the readers looked");
        limitedpasscheck(market, limits, wholeview(market), kept);
    }
    {
        const HandedExtents handed(kept);
        newestextentsfind(market, kept);
    }
    const auto written = std::filesystem::last_write_time(newest);
    putminute(newest, market.slot(4), minuteslotofclock(11, 0), {300, 310, 290, 305, 1000});
    std::filesystem::last_write_time(newest, written);
    SCOPED_TRACE("a minute written in place after the handing ended");
    limitedpasscheck(market, limits, wholeview(market), kept);
    settings::resetsettings();
    resetminutetables();
}

/// A pass over every stock keeping its files in `kept` loads each as the loaders do alone.
void keptpasscheck(const testing::StoreBuilder& market, const std::shared_ptr<MinuteFilesKept>& kept)
{
    const std::vector<std::vector<SeriesState>> whole = wholeview(market);
    MinutePass pass(kept);
    for (int s = 1; s <= market.stockcount(); ++s) {
        pass.forget();
        currentstockindex = s;
        EXPECT_EQ(loadall(market.slot(s)), whole[static_cast<std::size_t>(s - 1)]) << "stock " << s;
    }
}

/// The file cut or grown to hold `records` records (the bytes it gains read as zeros).
void recordscut(const std::string& path, std::int64_t records)
{
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(records) * minuterecordlength);
}

/// The three-series market with the files its passes keep, the clock at 14:00 of its newest
/// day: the newest day's .dat and .da1 files.
struct KeptDays {
    testing::TempFolder folder;
    testing::StoreBuilder market{folder};
    const platform::FixedClock clock{built(market)};
    const std::string newest = minutefilepath(settings::minutefolder, 3, ".dat");
    const std::string book = minutefilepath(settings::minutefolder, 3, ".da1");
    std::shared_ptr<MinuteFilesKept> kept = std::make_shared<MinuteFilesKept>();

    /// The market built; 14:00 of its newest day.
    static platform::DateTime built(testing::StoreBuilder& market)
    {
        threeseriesmarket(market);
        return market.date(40) + platform::timeSerial(14, 0, 0);
    }

    /// The .da1 file replaced by a copy of the same length whose third stock's 09:30 differs.
    void bookreplace() const
    {
        const std::string copy = (folder.path() / "replacing.da1").string();
        std::filesystem::copy_file(book, copy);
        putminute(copy, market.slot(3), minuteslotofclock(9, 30), {11, 22, 33, 44, 0});
        std::filesystem::rename(copy, book);
    }
};

// Passes keeping their files from one to the next see each time the files as they are: a
// minute written in place after the files were mapped, the day's date-times written in
// place, a file replaced by another of the
// same length, one cut short (the stocks past its end read as without data) and one grown
// again while a pass runs (the records past the mapping read from the file), the files'
// keeper letting go of them meanwhile (the pass holds them till it ends).
TEST(MinutePass, PassesKeepingTheirFilesSeeEachTheFilesAsTheyAre)
{
    KeptDays days;
    testing::StoreBuilder& market = days.market;
    const std::string& newest = days.newest;
    const std::string& book = days.book;
    std::shared_ptr<MinuteFilesKept>& kept = days.kept;
    {
        SCOPED_TRACE("the first pass");
        keptpasscheck(market, kept);
    }
    putminute(newest, market.slot(3), minuteslotofclock(9, 30), {900, 950, 890, 940, 7000});
    {
        SCOPED_TRACE("a minute written in place");
        keptpasscheck(market, kept);
    }
    platform::RecordFile(newest, minuterecordlength, platform::FileAccess::write)
        .write(1, minutedaterecord(market.date(40) + 1));
    {
        SCOPED_TRACE("the date-times written in place");
        keptpasscheck(market, kept);
    }
    days.bookreplace();
    {
        SCOPED_TRACE("a file replaced by one of the same length");
        keptpasscheck(market, kept);
    }
    const std::int64_t records = platform::RecordFile(book, minuterecordlength, platform::FileAccess::read).recordCount();
    recordscut(book, records / 2);
    {
        SCOPED_TRACE("a file cut short");
        keptpasscheck(market, kept);
    }
    const std::vector<std::vector<SeriesState>> cut = wholeview(market);
    const auto regrow = [&] {
        recordscut(book, records);
        for (int s = 1; s <= market.stockcount(); ++s) {
            if (market.slot(s) > records / 2) {
                putminute(book, market.slot(s), minuteslotofclock(9, 30), {5, 6, 7, 8, 0});
            }
        }
    };
    regrow();
    const std::vector<std::vector<SeriesState>> grown = wholeview(market);
    ASSERT_NE(grown, cut);
    recordscut(book, records / 2);
    {
        SCOPED_TRACE("a file grown while a pass runs");
        MinutePass pass(kept);
        kept.reset();
        regrow();
        for (int s = 1; s <= market.stockcount(); ++s) {
            pass.forget();
            currentstockindex = s;
            EXPECT_EQ(loadall(market.slot(s)), grown[static_cast<std::size_t>(s - 1)]) << "stock " << s;
        }
    }
    settings::resetsettings();
    resetminutetables();
}

/// A reader of the book's file through the passes' kept files, after a look at its path,
/// reads every stock's record as the file holds it.
void keptbookcheck(const KeptDays& days, minutestockreader& reader)
{
    reader.take(platform::lookAtPath(days.book));
    for (int s = 1; s <= days.market.stockcount(); ++s) {
        const int slot = days.market.slot(s);
        EXPECT_EQ(encodeminutedayrecord(reader.record(slot)),
                  encodeminutedayrecord(readminutestock(days.book, slot, false).slots))
            << "stock " << s;
    }
}

// A reader of the book's file kept from one tick to the next, looking at it through the
// mappings the passes keep, reads the file as it is at each look: a minute written in
// place, the file replaced by one of the same length (before and after a pass maps it),
// cut short, then grown again with no pass since, where the passes' mapping is too short.
TEST(MinutePass, AReaderThroughThePassesFilesReadsTheBookAsItIsAtEachLook)
{
    KeptDays days;
    minutestockreader reader(days.book, false, days.kept);
    const auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        keptbookcheck(days, reader);
    };
    keptpasscheck(days.market, days.kept);
    check("the file as the pass mapped it");
    putminute(days.book, days.market.slot(2), minuteslotofclock(9, 10), {1, 2, 3, 4, 0});
    check("a minute written in place");
    days.bookreplace();
    check("the file replaced");
    keptpasscheck(days.market, days.kept);
    check("the file replaced, mapped by a pass");
    const std::int64_t records =
        platform::RecordFile(days.book, minuterecordlength, platform::FileAccess::read).recordCount();
    recordscut(days.book, records / 2);
    keptpasscheck(days.market, days.kept);
    check("the file cut short, mapped by a pass");
    recordscut(days.book, records);
    for (int s = 1; s <= days.market.stockcount(); ++s) {
        if (days.market.slot(s) > records / 2) {
            putminute(days.book, days.market.slot(s), minuteslotofclock(9, 30), {5, 6, 7, 8, 0});
        }
    }
    check("the file grown again");
    settings::resetsettings();
    resetminutetables();
}

// Passes that hold their looks at the day files' paths see a minute written in place at
// once, and a file replaced or cut short once the looks are renewed, as a run that lets
// events through renews them after each time.
TEST(MinutePass, PassesHoldingTheirLooksSeeTheFilesAsTheyAreOnceTheLooksAreRenewed)
{
    KeptDays days;
    testing::StoreBuilder& market = days.market;
    const std::string& newest = days.newest;
    const std::string& book = days.book;
    std::shared_ptr<MinuteFilesKept>& kept = days.kept;
    const DayFileLooksHeld looks;
    keptpasscheck(market, kept);
    putminute(newest, market.slot(3), minuteslotofclock(9, 30), {900, 950, 890, 940, 7000});
    {
        SCOPED_TRACE("a minute written in place");
        keptpasscheck(market, kept);
    }
    days.bookreplace();
    dayfilelooksrenew();
    {
        SCOPED_TRACE("a file replaced");
        keptpasscheck(market, kept);
    }
    recordscut(book, platform::RecordFile(book, minuterecordlength, platform::FileAccess::read).recordCount() / 2);
    dayfilelooksrenew();
    {
        SCOPED_TRACE("a file cut short");
        keptpasscheck(market, kept);
    }
    settings::resetsettings();
    resetminutetables();
}

/// Every stock's three series loaded in a pass limited to the newest bars: each stock in a
/// pass of its own on empty tables, or all of them in one pass.
std::vector<std::vector<SeriesState>> limitedloads(const testing::StoreBuilder& market,
                                                   const std::int32_t (&limits)[3], bool onepass)
{
    std::vector<std::vector<SeriesState>> loads;
    std::optional<MinutePass> shared;
    for (int s = 1; s <= market.stockcount(); ++s) {
        std::optional<MinutePass> own;
        if (!onepass) {
            resetminutetables();
        }
        if (!onepass || !shared) {
            (onepass ? shared : own).emplace();
            for (std::size_t k = 0; k < std::size(loadedseries); ++k) {
                (onepass ? shared : own)->limit(loadedseries[k], limits[k]);
            }
        }
        if (onepass) {
            shared->forget();
        }
        currentstockindex = s;
        loads.push_back(loadall(market.slot(s)));
    }
    resetminutetables();
    return loads;
}

// A stock loaded in a pass after others leaves the tables whole (bars, packed bars, map)
// as it does in a pass of its own, whatever the stocks before it packed or left out: here
// stock 4 did not trade on the two older days, so it fills further back and packs fewer
// bars than the stocks either side of it.
TEST(MinutePass, AStockLoadedAfterOthersLeavesTheTablesAsAloneInAPass)
{
    testing::TempFolder folder;
    testing::StoreBuilder market(folder);
    threeseriesmarket(market);
    for (int n = 1; n <= 2; ++n) {
        platform::RecordFile file(minutefilepath(settings::minutefolder, n, ".dat"), minuterecordlength,
                                  platform::FileAccess::write);
        platform::Bytes record = file.read(market.slot(4));
        for (int slot = 1; slot <= minuteslotsperday; ++slot) {
            minuteslotcellsput(record, slot, {0, 0, 0, 0, -1});
        }
        file.write(market.slot(4), record);
    }
    const platform::FixedClock clock(market.date(40) + platform::timeSerial(14, 0, 0));
    const std::int32_t limits[] = {13, 7, 61};

    const std::vector<std::vector<SeriesState>> alone = limitedloads(market, limits, false);
    const std::vector<std::vector<SeriesState>> together = limitedloads(market, limits, true);
    for (std::size_t s = 0; s < alone.size(); ++s) {
        EXPECT_EQ(together[s], alone[s]) << "stock " << s + 1;
    }
    settings::resetsettings();
    resetminutetables();
}

TEST(MinutePass, AStockWhoseNewestBarLooksLikeThePreviousStocksIsPackedAfresh)
{
    // Stock A trades at 09:00 and 09:05, stock B only at 09:05 with the same open: the
    // chart's refresh of an unchanged newest bar must not keep A's bars for B.
    testing::minutesettings();
    testing::TempFolder temp;
    testing::MinuteDayFiles files(temp);
    const platform::DateTime day = platform::dateSerial(2026, 12, 14);
    for (int n = 1; n <= 3; ++n) {
        files.date(n, day + n - 1);
    }
    files.trade(3, 2, testing::slotat(9, 0), 100, 5);
    files.trade(3, 2, testing::slotat(9, 5), 200, 5);
    files.trade(3, 3, testing::slotat(9, 5), 200, 5);
    files.write();
    const platform::FixedClock clock(day + 2 + platform::timeSerial(10, 0, 0));
    MinutePass pass;
    minutebarload(2);
    EXPECT_EQ(minutebarcount, 2);
    pass.forget();
    minutebarload(3);
    ASSERT_EQ(minutebarcount, 1);
    EXPECT_EQ(packedminutebars[1].open, 200);
    settings::resetsettings();
    resetminutetables();
}

/// A day recorded minute by minute into the day files in place, with now and then a minute
/// further back written again, a quote without a trade (the sessions' openings among
/// them), a book written well after the newest minute, and the day's records emptied as a
/// new day's conversion leaves them; the clock goes along, now and then into the hours
/// whose opening quotes count as bars.
class RecordedDay {
public:
    RecordedDay(int dataslot, platform::DateTime day, unsigned seed)
        : dataslot_(dataslot), day_(day), random_(seed), clock_(day + platform::timeSerial(8, 55, 0))
    {
        for (const char* extension : {".dat", ".da1", ".da2"}) {
            paths_.push_back(minutefilepath(settings::minutefolder, settings::minutefilecount, extension));
        }
    }

    void next()
    {
        const int event = pick(0, 99);
        if (event < 55) {
            if (insession(minute_)) {
                trade(minute_);
            }
        } else if (event < 62) {
            quote(minute_);
        } else if (event < 68) {
            trade(pick(1, minute_));
        } else if (event < 72) {
            putminute(paths_[pick(1, 2)], dataslot_, pick(1, minute_), {price(), 3, 2, price(), price()});
        } else if (event < 78) {
            quote(std::array{testing::slotat(9, 0), testing::slotat(12, 30), testing::slotat(16, 30)}[pick(0, 2)]);
        } else if (event < 82) {
            putminute(paths_[1], dataslot_, pick(minute_ + 1, minuteslotsperday), {7, 70, 8, 80, 0});
        } else if (event < 86) {
            trade(pick(testing::slotat(0, 0), minuteslotsperday));  // after midnight
        } else if (event < 87) {
            empty();
        } else if (event < 92) {
            book(newest_);  // the newest trade's best ask quantity alone
        }
        minute_ = std::min(minute_ + pick(0, 3), minuteslotsperday);
        // Mostly a little after the newest minute, else in the hours before an opening.
        const int clockminute = std::array{9 * 60 + minute_ - 1 - pick(0, 6), 9 * 60 + minute_ - 1 - pick(0, 6),
                                           8 * 60 + pick(0, 59), 12 * 60 + 24 + pick(0, 6),
                                           16 * 60 + 24 + pick(0, 6)}[pick(0, 4)];
        clock_.set(day_ + platform::timeSerial(clockminute / 60 % 24, clockminute % 60, 0));
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    /// Outside the midday break and the hours before the evening session.
    static bool insession(int slot)
    {
        return (slot < testing::slotat(11, 30) || slot >= testing::slotat(12, 30)) &&
               (slot < testing::slotat(15, 0) || slot >= testing::slotat(16, 30));
    }

    /// A price from a few values, so that quotes handed on are often the same as before;
    /// now and then -0.
    float price() { return pick(0, 19) == 0 ? -0.0f : static_cast<float>(1000 + pick(0, 3)); }

    void trade(int slot)
    {
        const float open = price();
        putminute(paths_[0], dataslot_, slot, {open, open + 2, open - 1, price(), static_cast<float>(pick(1, 9))});
        book(slot);
        putminute(paths_[2], dataslot_, slot, {open, 3, 2, price(), price()});
        newest_ = std::max(newest_, slot);
    }

    void book(int slot) { putminute(paths_[1], dataslot_, slot, {static_cast<float>(pick(1, 3)), 500, 30, 700, 0}); }

    void quote(int slot)
    {
        putminute(paths_[0], dataslot_, slot, {0, 0, 0, price(), -1});
        putminute(paths_[2], dataslot_, slot, {0, 0, 0, price(), price()});
    }

    void empty()
    {
        platform::RecordFile(paths_[0], minuterecordlength, platform::FileAccess::write)
            .write(dataslot_, emptyminutepricerecord());
        for (std::size_t f = 1; f < paths_.size(); ++f) {
            platform::RecordFile(paths_[f], minuterecordlength, platform::FileAccess::write)
                .write(dataslot_, platform::Bytes(minuterecordlength, 0));
        }
        minute_ = newest_ = 1;
    }

    int dataslot_;
    platform::DateTime day_;
    std::mt19937 random_;
    platform::FixedClock clock_;
    std::vector<std::string> paths_;
    int minute_ = 1;
    int newest_ = 1;  // the newest minute traded
};

// Passes keeping their files load the stock of a day being recorded again and again, each
// taking up what the one before formed: the three series, which share their bars at 5
// minutes, are left as a load on empty tables leaves one (the second stock's, of the same
// stock), whole or limited, with splits up to the newest day and with or without the
// bodies-only and day-session-only rules, and the tables open on each series' newest trade.
TEST(MinutePass, PassesOverADayBeingRecordedLeaveTheSeriesAsALoadAfresh)
{
    struct Case {
        const char* name;
        std::optional<std::int32_t> limit;
        bool rules;
    };
    for (const Case& c : {Case{"whole", std::nullopt, false}, Case{"whole, both rules", std::nullopt, true},
                          Case{"limited", 30, false}, Case{"limited, both rules", 30, true}}) {
        SCOPED_TRACE(c.name);
        testing::minutesettings(2, 2, 5);
        testing::TempFolder temp;
        testing::MinuteDayFiles files(temp);
        const platform::DateTime day = platform::dateSerial(2026, 12, 14);
        files.date(1, day);
        files.date(2, day + 1);
        for (int minute = 0; minute < 300; minute += 7) {
            files.trade(1, 2, testing::slotat(9, 0) + minute, 900 + static_cast<float>(minute % 5), 4);
        }
        files.write();
        settings::daily_hige_check = c.rules ? 0 : 1;
        eveningdataoff = c.rules ? -1 : 0;
        testing::splitstock(2, 2.0f, day + 1);
        secondstockindex = 2;

        RecordedDay recorded(2, day + 1, 20261229);
        auto kept = std::make_shared<MinuteFilesKept>();
        for (int pass = 1; pass <= 600; ++pass) {
            recorded.next();
            if (pass % 7 == 0) {  // now and then a pass that loads the base series alone
                MinutePass alone(kept);
                alone.limit(MinuteSeries::base, c.limit);
                minutebarload(2);
                recorded.next();
            }
            {
                MinutePass taken(kept);
                for (MinuteSeries series : loadedseries) {
                    taken.limit(series, c.limit);
                }
                loadall(2);
            }
            minutebarssecond.clear();  // nothing taken up
            packedminutebarssecond.clear();
            minutebarmapsecond.clear();
            raiseminuteseriesgeneration(MinuteSeries::second);
            {
                MinutePass afresh(kept);
                afresh.limit(MinuteSeries::second, c.limit);
                minutebarloadsecond(2);
            }
            const SeriesState alone = stateof(MinuteSeries::second);
            for (MinuteSeries series : loadedseries) {
                ASSERT_EQ(stateof(series), alone) << "pass " << pass << ", series " << static_cast<int>(series);
                ASSERT_EQ(*minuteseriesrefs(series).displayend, newesttradeposition(series))
                    << "pass " << pass << ", series " << static_cast<int>(series);
            }
        }
        splitlist.reset(0);
        splitcount = 0;
        stockmaster.reset(0);
        settings::resetsettings();
        resetminutetables();
    }
}

}  // namespace
}  // namespace qarn::store
