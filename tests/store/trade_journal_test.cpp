/*
 * Drives the load and save of the trade journal through its file and the global journal table. A
 * price store of three stocks and 30 days is opened first, because the load takes the name, newest
 * date and newest close of each known stock from it. Files are built and compared as 68-byte
 * records, a header and then the trades, and a scripted notifier collects the messages.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/trade_journal.h"
#include "support/record_bytes.h"
#include "support/store_builder.h"

namespace qarn::store {
namespace {

testing::RecordBytes journalRow(std::int16_t no, std::int32_t code, const std::string& name,
                                std::int16_t kind, platform::DateTime date, float price)
{
    testing::RecordBytes b;
    b.i16(no).i16(1).f64(date).i32(code).text(name, 16).f32(price).f32(100).i16(kind)
        .f64(0).f32(0).i16(0).i16(1).zeros(10);
    return b;
}

class TradeJournalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        resetsystemtables();
        resetpricetables();
        store.stocks(3).days(30).open();
        settings::meisai_file = (folder / "qarn.trn").string();
    }

    testing::TempFolder folder;
    // Members are made in the order declared and destroyed in reverse, so the folder must stand
    // before the store built on it, and the notifier before its scope.
    testing::StoreBuilder store{folder};
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
};

TEST_F(TradeJournalTest, OneTradeRefreshesBothRowsFromTheNewestBar)
{
    testing::RecordBytes file;
    // Count, last trade number, cash and filler: 2 + 2 + 4 + 60 = 68 bytes, as long as one trade
    // row.
    file.i16(2).i16(2).i32(500000).zeros(60);
    file.raw(journalRow(1, store.code(2), "old", 1, store.date(3), 1234.5F).str());
    file.raw(journalRow(2, store.code(2), "old", 101, 0, 0).str());
    testing::writeBytes(folder / "qarn.trn", file);

    platform::FixedClock clock(store.date(30) + 5);  // a day after the newest bar
    tradejournalload();
    ASSERT_EQ(tradejournalcount, 2);
    EXPECT_EQ(tradejournallastno, 2);
    EXPECT_EQ(cashbalance, 500000);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(tradejournal[i].stockname, "銘柄2");
        EXPECT_EQ(tradejournal[i].latestdate, store.date(30));
        EXPECT_EQ(tradejournal[i].latestclose, store.price(2, 30).close);
    }
    EXPECT_EQ(tradejournal[2].tradekind, 101);

    tradejournalsave();
    testing::RecordBytes expected;
    expected.i16(2).i16(2).i32(500000).zeros(60);
    for (int i = 1; i <= 2; ++i) {
        const tradejournalrecord& r = tradejournal[i];
        expected.i16(r.tradeno).i16(1).f64(r.tradedate).i32(store.code(2)).text("銘柄2", 16)
            .f32(r.price).f32(100).i16(r.tradekind).f64(store.date(30)).f32(store.price(2, 30).close)
            .i16(0).i16(1).zeros(10);
    }
    EXPECT_EQ(testing::readBytes(folder / "qarn.trn"), expected.str());

    tradejournalcount = 0;
    tradejournalsave();  // every trade deleted: the rows stay behind the header
    std::string bytes = testing::readBytes(folder / "qarn.trn");
    // Three records of 68 bytes: the save rewrote the header and did not shorten the file.
    EXPECT_EQ(bytes.size(), 204u);
    EXPECT_EQ(bytes.substr(0, 2), testing::RecordBytes().i16(0).str());
    tradejournalload();
    // With a count of 0 the load does not touch the table, so tradejournalcount and not size()
    // tells how many trades there are.
    EXPECT_EQ(tradejournal.size(), 2u);  // left as it was
}

TEST_F(TradeJournalTest, RowsOfAStockThatLeftTheMasterKeepTheirValues)
{
    testing::RecordBytes file;
    file.i16(2).i16(2).i32(0).zeros(60);
    file.raw(journalRow(1, 4444, "消えた", 1, store.date(3), 500).str());
    file.raw(journalRow(2, 4444, "消えた", 101, 0, 0).str());
    testing::writeBytes(folder / "qarn.trn", file);
    tradejournalload();
    ASSERT_EQ(notifier.shown().size(), 2u);
    EXPECT_EQ(notifier.shown()[1].text, "銘柄コード：4444が見つかりません。");
    // The name stays as read, padded to its 16-byte field: 6 bytes for three characters in code
    // page 932 and 10 blanks.
    EXPECT_EQ(tradejournal[1].stockname, "消えた          ");
    EXPECT_EQ(tradejournal[2].latestdate, 0);
}

TEST_F(TradeJournalTest, MissingJournalIsEmpty)
{
    tradejournalload();
    EXPECT_EQ(tradejournalcount, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "qarn.trn"));  // reading creates nothing
}

TEST_F(TradeJournalTest, AJournalThatCannotBeReadIsNotOverwritten)
{
    // A path that opens but fails at the first read.
    std::filesystem::create_symlink("/proc/self/mem", folder / "qarn.trn");
    tradejournalcount = 0;
    // The save has to read the existing file before it writes, and a failed read must end it with
    // an error, even with no trades to store.
    EXPECT_THROW(tradejournalsave(), platform::FileError);
    // Renaming a new file over the path would have left a regular file where the link was.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "qarn.trn"));
}

}  // namespace
}  // namespace qarn::store
