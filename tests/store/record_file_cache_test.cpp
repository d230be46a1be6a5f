#include <gtest/gtest.h>

#include <functional>

#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/daily_loader.h"
#include "store/market_pass.h"
#include "store/price_tables.h"
#include "store/record_file_cache.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "support/store_builder.h"

namespace qarn::store {
namespace {

// The loaders keep block files open between loads; each load must still read the files
// as they are on disk then.
class RecordFileCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        closecachedrecordfiles();
        settings::resetsettings();
        resetsystemtables();
        resetpricetables();
        settings::barsshown = 240;
        settings::bunkatsu_auto_check = 1;
    }

    void loadchart(const testing::StoreBuilder& from, int stock)
    {
        dailypriceload(currentstockselect(from.code(stock)), from.date(from.daycount()));
    }

    // The file's bytes with day t of the stock's record set to the close, volume 7.
    static std::string withclose(const std::filesystem::path& file, int dataslot, int t, float close)
    {
        std::string bytes = testing::readBytes(file);
        std::span<std::uint8_t> record(reinterpret_cast<std::uint8_t*>(bytes.data()) +
                                           static_cast<std::size_t>(dataslot - 1) * dailyblockrecordlength,
                                       dailyblockrecordlength);
        FieldWriter out(record);
        encodeDailySlot(out, static_cast<std::size_t>(t - 1) * 20, {close, close, close, close, 7});
        return bytes;
    }

    testing::TempFolder folder;
    testing::StoreBuilder store{folder};
};

TEST_F(RecordFileCacheTest, ABlockFileRewrittenAfterALoadIsReadAsItIsNow)
{
    store.stocks(2).days(150).open();
    const std::filesystem::path file = folder / "qarn002.dat";
    const std::string built = testing::readBytes(file);
    // The chart loader reads the records; the market pass reads the files' mappings, which
    // are kept from one pass to the next.
    const std::function<void()> loads[] = {
        [&] { loadchart(store, 2); },
        [&] {
            MarketPass pass(store.date(150));
            pass.load(currentstockselect(store.code(2)));
        },
    };
    for (const std::function<void()>& load : loads) {
        SCOPED_TRACE(&load == &loads[0] ? "chart loader" : "market pass");
        testing::writeBytes(file, built);
        load();
        ASSERT_EQ(dailybars[150].close, store.price(2, 150).close);

        replaceFile(file, withclose(file, store.slot(2), 50, 1234));  // written aside and renamed
        load();
        EXPECT_EQ(dailybars[150].close, 1234);
        EXPECT_EQ(dailybars[150].volume, 7);

        testing::writeBytes(file, withclose(file, store.slot(2), 50, 4321));  // rewritten in place
        load();
        EXPECT_EQ(dailybars[150].close, 4321);

        testing::writeBytes(file, "");  // cut short in place: the stock's days read empty
        load();
        EXPECT_EQ(dailybars[150].date, 0);
        EXPECT_EQ(dailybars[150].volume, -1);
        EXPECT_EQ(dailybars[100].close, store.price(2, 100).close);
    }
}

// Inside a pass a kept file is not stat'ed again: a file replaced meanwhile is read as the
// pass first found it, and as it is now once the pass has ended.
TEST_F(RecordFileCacheTest, APassReadsAFileReplacedDuringItAsItFoundItThenTheNewOne)
{
    store.stocks(2).days(150).open();
    const std::filesystem::path file = folder / "qarn002.dat";
    {
        RecordFilePass pass;
        loadchart(store, 2);
        replaceFile(file, withclose(file, store.slot(2), 50, 1234));
        loadchart(store, 2);
        EXPECT_EQ(dailybars[150].close, store.price(2, 150).close);
    }
    loadchart(store, 2);
    EXPECT_EQ(dailybars[150].close, 1234);
    {
        RecordFilePass pass;  // a new pass checks each file once again
        loadchart(store, 2);
        EXPECT_EQ(dailybars[150].close, 1234);
    }
}

TEST_F(RecordFileCacheTest, ADeletedFileReadsEmptyAndIsReadAgainWhenWritten)
{
    store.stocks(2).days(150).open();
    const std::filesystem::path file = folder / "qarn002.dat";
    const std::string stored = testing::readBytes(file);
    loadchart(store, 2);

    std::filesystem::remove(file);
    loadchart(store, 2);
    EXPECT_EQ(dailybars[150].volume, -1);
    EXPECT_FALSE(std::filesystem::exists(file));  // reading creates nothing

    std::filesystem::remove(file);  // gone again, then written anew under the same name
    testing::writeBytes(file, stored);
    loadchart(store, 2);
    EXPECT_EQ(dailybars[150].close, store.price(2, 150).close);
}

TEST_F(RecordFileCacheTest, AnotherPriceFolderIsReadFromItsOwnFiles)
{
    store.stocks(2).days(150).open();
    loadchart(store, 2);

    testing::TempFolder otherfolder;
    testing::StoreBuilder other(otherfolder);
    other.stocks(3).days(150).setday(2, 150, {1, 2, 0.5F, 1.5F, 99}).open();
    loadchart(other, 2);
    EXPECT_EQ(dailybars[150].close, 1.5F);
    EXPECT_EQ(dailybars[150].volume, 99);
}

}  // namespace
}  // namespace qarn::store
