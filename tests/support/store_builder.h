#pragma once
// A small but complete data folder for tests: a stock master of N stocks, D trading days of
// deterministic prices spread over several daily block files, and whatever else a test asks
// for (empty days, a split, margin balances, short block files).
//
//     testing::TempFolder folder;
//     testing::StoreBuilder store(folder);
//     store.stocks(4).days(250).emptyday(2, 30).split(3, 120, 2.0F).marginweeks(20);
//     store.build();   // writes the files
//     store.open();    // points the folder settings at them and loads the master
//     store::currentstockselect(store.code(2));
//
// Stock 1 is the market index (code 1001); stock s > 1 has code 1300 + s. Stock s has data
// slot s + 1. Trading days are the weekdays from the first day on, skipping holidays.
// Stored prices follow price(s, day); before a split's rights date they are stored
// multiplied by its ratio, so that the adjusted series equals price(s, day) throughout.

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/dates.h"
#include "store/daily_blocks.h"
#include "support/temp_folder.h"

namespace qarn::testing {

/// A stock's day as stored: open, high, low, close, volume (-1 = no data).
using StoredDay = store::dailyslot;

class StoreBuilder {
public:
    explicit StoreBuilder(const TempFolder& folder);

    StoreBuilder& stocks(int count);
    StoreBuilder& days(int count);
    StoreBuilder& firstday(platform::DateTime date);
    StoreBuilder& firstblockfile(int number);
    StoreBuilder& holiday(platform::DateTime date);
    /// Stock s has no data on day index d (0, 0, 0, 0, -1).
    StoreBuilder& emptyday(int stock, int day);
    /// Stock s has no data before day index d.
    StoreBuilder& listedfrom(int stock, int day);
    /// Stock s split by ratio with its rights on day index d, listed in 株式分割.txt.
    StoreBuilder& split(int stock, int day, float ratio);
    /// A margin file qarns001.dat with one slot per week for the first count weeks, dated
    /// on each week's first trading day; balances of stock s in week w: sell 100 s + w, buy
    /// 200 s + w.
    StoreBuilder& marginweeks(int count);
    /// Stock s stores exactly this day on day index d (no split applied to it).
    StoreBuilder& setday(int stock, int day, StoredDay bar);
    /// Block file number holds only the first count records (stocks added later read empty).
    StoreBuilder& shortblockfile(int number, int records);
    /// Also writes the kana index qarn.ind (stock s named 会社s, read ｶｲｼｬ) and an empty
    /// added-stock list qarn.add: the files a new-day import backs up beside qarn.sys.
    StoreBuilder& kanaindex();
    /// The stored prices of the days with data: the model's in place of the fixed pattern
    /// below (the splits still multiply the days up to their rights dates).
    using PriceModel = std::function<StoredDay(int stock, int day)>;
    StoreBuilder& prices(PriceModel model);
    /// Stock s stands in the deleted list qarn.del with the delete counter and the deleted
    /// flag (-1 or 0), after the stocks listed before it.
    StoreBuilder& deleted(int stock, int counter, int flag);
    /// Stock s stands in the added list qarn.add (written with the kana index).
    StoreBuilder& added(int stock);
    /// Stock s gets this code instead of 1300 + s (the master must stay sorted by code).
    StoreBuilder& stockcode(int stock, std::int32_t code);
    /// Stock s's listing code, listing-type code and sector code in the master (by default
    /// the index 9, 0, 10 and every other stock 1, 0, 10). The deleted flag comes with
    /// deleted(): the master loader sets it for the stocks of qarn.del.
    StoreBuilder& listing(int stock, int listingcode, int listingtype, int sector = 10);

    /// Writes qarn.sys, qarn.del, the block files, 株式分割.txt and the margin file.
    void build();
    /// Sets settings::systemfolder and pricefolder to the folder and loads the deleted list,
    /// the stock master and the split list. Builds first when build() was not called.
    void open();

    std::string folder() const;
    int stockcount() const { return stocks_; }
    int daycount() const { return days_; }
    std::int32_t code(int stock) const;
    int slot(int stock) const { return stock + 1; }
    platform::DateTime date(int day) const { return dates_.at(static_cast<std::size_t>(day - 1)); }
    /// The day as the loader shows it after the split adjustment: the price model's or
    /// 1000 + 100 s + (7 d mod 31) with its high, low, open and volume, or empty.
    StoredDay price(int stock, int day) const;
    /// The day as written to the block file (setday's, or price() with the splits applied).
    StoredDay stored(int stock, int day) const;
    /// The stock's stored days with data as a daily price text (code page 932): a heading
    /// line, then "yyyy/mm/dd,open,high,low,close,volume" a day.
    std::string dailytext(int stock) const;
    /// Block file number of day index d.
    int blockfileof(int day) const { return firstblock_ + (day - 1) / 100; }

private:
    struct Split {
        int stock;
        int day;
        float ratio;
    };

    void makedates();
    bool isempty(int stock, int day) const;
    void writemaster() const;
    void writeblockfiles() const;
    void writesplits() const;
    void writemargins() const;
    void writekanaindex() const;
    /// qarn.del or qarn.add of the stocks, each named "銘柄s" as in the master.
    std::string stocklistbytes(const std::vector<std::array<int, 3>>& entries) const;

    const TempFolder& folder_;
    int stocks_ = 3;
    int days_ = 120;
    int firstblock_ = 1;
    platform::DateTime firstday_ = platform::dateSerial(2024, 1, 4);
    std::vector<platform::DateTime> holidays_;
    std::set<std::pair<int, int>> emptydays_;
    std::map<int, int> listed_;  // stock, first day with data
    std::vector<Split> splits_;
    std::set<int> splitstocks_;
    PriceModel model_;
    std::vector<std::pair<int, int>> shortfiles_;
    std::map<std::pair<int, int>, StoredDay> setdays_;
    std::vector<std::pair<int, std::int32_t>> codes_;
    struct Listing {
        int listingcode;
        int listingtype;
        int sector;
    };
    std::map<int, Listing> listings_;
    std::vector<std::array<int, 3>> deleted_;
    std::vector<int> added_;
    int marginweeks_ = 0;
    bool kanaindex_ = false;
    std::vector<platform::DateTime> dates_;
    bool built_ = false;
};

}  // namespace qarn::testing
