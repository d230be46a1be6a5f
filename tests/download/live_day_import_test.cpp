// 株価更新 imports today's prices while the quote window records the live day: the trades
// that come while the import lets events through, and those before it of the stocks its
// file leaves out, stay in today's bars whether the import ends done, refused, or killed and
// put back by the next start; the rows the import writes are its own.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "download/store_import.h"
#include "download/waiting_bars.h"
#include "import_fixture.h"
#include "realtime/recording/minute_tick_store.h"
#include "realtime/recording/update_intent.h"
#include "store/day_append.h"
#include "store/store_journal.h"
#include "support/file_step_faults.h"
#include "support/folder_snapshot.h"
#include "support/yielding_notifier.h"

namespace qarn::testing {
namespace {

using download::importfilepath;

struct blockcase {
    const char* name;
    int days;  // stored before the live day: 100 fill the newest block file
};

/// A trade of a stock: today's bar as the feed's cells give it.
struct livetrade {
    int stock;
    float close;
    store::dailyslot bar() const { return {close - 5, close + 5, close - 10, close, close * 10}; }
};

// Stocks 1001 and 1302 to 1304; the day file lists 1001 and 1302.
const livetrade tradesbefore[] = {{2, 300}, {3, 400}};
const livetrade tradesduring[] = {{2, 310}, {4, 500}};

class LiveDayImport : public ImportTest, public ::testing::WithParamInterface<blockcase> {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        builder.stocks(4).days(GetParam().days);
        open();
        clock->set(newest + 1 + platform::timeSerial(10, 0, 0));
        day = GetParam().days % 100 + 1;
        livefile = blockname(builder.blockfileof(GetParam().days + 1));
        importfilepath = pricefile("day.txt", {compact(platform::today()), "1001,9,\"銘柄1\",100,110,90,105,5000",
                                               "1302,1,\"銘柄2\",200,210,190,205,12"});
        stored = storefiles();
    }

    static void trade(const livetrade& t) { realtime::todaybarwrite({t.stock + 1, t.bar()}); }

    /// The store as built, read anew.
    void reopen(const std::map<std::string, std::string>& files)
    {
        folderrestore(folder.path(), files, {"old/", "app/", "files/"});
        store::resetsystemtables();
        builder.open();
        store::addedlistload(builder.folder());
        store::kanaindexload(builder.folder(), 0, 1);
    }
    /// The quote window started on the store: today counted in memory, its date slot stamped.
    void livedaycount(const std::map<std::string, std::string>& files)
    {
        reopen(files);
        store::tradingdayappended = 0;
        store::tradingdayappend();
    }
    /// The quote window started on the store as built, the trades before the import recorded.
    void livestart()
    {
        livedaycount(stored);
        for (const livetrade& t : tradesbefore) {
            trade(t);
        }
    }
    /// The import run with the trades coming at its first yield, each noted in files/ once
    /// it came; true when they came.
    bool importwithtrades(const std::function<void()>& import)
    {
        YieldingNotifier during;
        std::size_t came = 0;
        during.onyield = [this, &came] {
            for (; came < std::size(tradesduring); ++came) {
                trade(tradesduring[came]);
                writeBytes(folder / "files" / "came", std::to_string(came + 1));
            }
        };
        const platform::NotifierScope yielding(during);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the import's pace is due
        import();
        return came == std::size(tradesduring);
    }
    void importday() { download::newdayimport(newest); }

    /// The live block file of the same day without an import, with the first `during` trades
    /// and then the later one when given.
    std::string withoutimport(std::size_t during, const std::optional<livetrade>& later = {})
    {
        livestart();
        for (std::size_t n = 0; n < during; ++n) {
            trade(tradesduring[n]);
        }
        if (later) {
            trade(*later);
        }
        return storefiles()[livefile];
    }
    /// The store as the import alone leaves it, today's entries of the traded stocks as
    /// their last trades give them.
    std::map<std::string, std::string> importalone()
    {
        reopen(stored);
        importday();
        std::map<std::string, std::string> files = storefiles();
        for (const livetrade& t : {tradesduring[0], tradesbefore[1], tradesduring[1]}) {
            patch(files[livefile], dayoffset(t.stock + 1, day), daybytes(t.bar()));
        }
        return files;
    }
    std::string todayentry(int stock) { return storefiles()[livefile].substr(dayoffset(stock + 1, day), 20); }

    int day = 0;  // today's in the live block file
    std::string livefile;
    std::map<std::string, std::string> stored;
};

void PrintTo(const blockcase& c, std::ostream* out) { *out << c.name; }

const blockcase blockcases[] = {{"FullNewestBlock", 100}, {"NewestBlockWithRoom", 120}};
INSTANTIATE_TEST_SUITE_P(Blocks, LiveDayImport, ::testing::ValuesIn(blockcases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LiveDayImport, ADoneImportKeepsTheLiveBarsOfTheStocksItLeavesOutAndOfTheTradesThatCameMeanwhile)
{
    std::map<std::string, std::string> expected = importalone();
    livestart();
    ASSERT_TRUE(importwithtrades([this] { importday(); }));

    std::map<std::string, std::string> now = storefiles();
    now.erase("qarnt.upd");  // the recording's voided intent
    EXPECT_EQ(now, expected);
    trade({4, 520});
    EXPECT_EQ(todayentry(4), daybytes(livetrade{4, 520}.bar())) << "a trade after the import";
}

TEST_P(LiveDayImport, ARefusedImportLeavesTodaysBarsAsTheDayWithoutAnImportAndTheLaterTradesGoIn)
{
    const livetrade later{3, 410};
    const std::string expected = withoutimport(std::size(tradesduring), later);
    livestart();
    const std::vector<std::string> lines = {compact(platform::today()), "1001,9,\"銘柄1\",100,110,90,105,5000",
                                            "1302,1,\"銘柄2\",200,210,190,205,12", "1303,1,\"銘柄3\",abc,1,1,1,100"};
    ASSERT_TRUE(importwithtrades([&] { EXPECT_THROW(download::newdayimport(lines, newest), download::importfailure); }));
    trade(later);
    EXPECT_EQ(storefiles()[livefile], expected);
}

TEST_P(LiveDayImport, KilledAtAnyStepTheNextStartLeavesTodaysBarsAsWithoutTheImportOrAsAfterIt)
{
    std::vector<std::string> without;  // with the first n trades that came during the import
    for (std::size_t n = 0; n <= std::size(tradesduring); ++n) {
        without.push_back(withoutimport(n));
    }
    const std::string done = importalone()[livefile];
    livestart();
    const std::map<std::string, std::string> before = storefiles();
    const std::filesystem::path came = folder / "files" / "came";
    const auto prepare = [&] {
        std::filesystem::remove(came);
        livedaycount(before);
    };
    const int kills = killedateveryfilestep(prepare, [this] { importwithtrades([this] { importday(); }); },
                                            [&](const std::string& step) {
        // The next start: the store put back, the recording's update made whole, then the bars.
        EXPECT_GE(store::leftjournalsrollback(), 0) << step;
        realtime::updateintentreplay();
        download::waitingbarsfinish();
        const std::size_t trades = std::filesystem::exists(came) ? std::stoul(readBytes(came)) : 0;
        const std::string now = storefiles()[livefile];
        // A trade the kill cut short stands whole or not at all.
        const bool asrecorded = now == without[trades] || (trades < without.size() - 1 && now == without[trades + 1]);
        EXPECT_TRUE(asrecorded || (trades == std::size(tradesduring) && now == done)) << step;
        EXPECT_FALSE(std::filesystem::exists(download::waitingbarspath())) << step;
    });
    EXPECT_GT(kills, 10);
}

// The waiting bars that cannot go into today's entries when an import ends go on waiting,
// with the trades after it, so that the next start writes the newest of each stock.
TEST_P(LiveDayImport, BarsThatCannotBeWrittenAtTheImportsEndWaitWithTheLaterTradesForTheNextStart)
{
    const livetrade later{4, 520};
    const std::string expected = withoutimport(std::size(tradesduring), later);
    livestart();
    const std::map<std::string, std::string> before = storefiles();
    const auto prepare = [&] {
        livedaycount(before);
        download::todayholdbegin();  // as an import's start
        for (const livetrade& t : tradesduring) {
            trade(t);
        }
    };
    const int failures = failedateveryfilestep(prepare, [] { download::todayholdend(); }, [&](const std::string& step) {
        trade(later);
        download::waitingbarsfinish();  // the next start
        EXPECT_EQ(storefiles()[livefile], expected) << step;
    });
    EXPECT_EQ(failures, 2) << "one write into the entry of each stock that traded meanwhile";
}

}  // namespace
}  // namespace qarn::testing
