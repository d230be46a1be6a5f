/*
 * Generates a price store on disk for tests and can load it. The chained setters just record
 * wishes; build turns them into dates, the master, block files, splits, margins and, when asked
 * for, the kana index, and open points the settings at the folder and loads from it. Stocks and
 * days count from 1. price gives a bar in terms of the newest shares, stored turns it into what
 * the files hold, and dailytext and the block files both take their bars from stored.
 */
#include "support/store_builder.h"

#include <filesystem>

#include "platform/encoding.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/company_lists.h"
#include "store/kana_index.h"
#include "store/stock_lists.h"
#include "store/stock_master.h"
#include "support/master_fixture.h"
#include "support/record_bytes.h"

namespace qarn::testing {

StoreBuilder::StoreBuilder(const TempFolder& folder) : folder_(folder) {}

StoreBuilder& StoreBuilder::stocks(int count) { stocks_ = count; return *this; }
StoreBuilder& StoreBuilder::days(int count) { days_ = count; return *this; }
StoreBuilder& StoreBuilder::firstday(platform::DateTime date) { firstday_ = date; return *this; }
StoreBuilder& StoreBuilder::firstblockfile(int number) { firstblock_ = number; return *this; }
StoreBuilder& StoreBuilder::holiday(platform::DateTime date) { holidays_.push_back(date); return *this; }
StoreBuilder& StoreBuilder::emptyday(int stock, int day) { emptydays_.insert({stock, day}); return *this; }
StoreBuilder& StoreBuilder::listedfrom(int stock, int day)
{
    // Repeated calls keep the latest day. Days before it are empty: listedfrom(2, 50) leaves days
    // 1 to 49 of stock 2 without data, unless setday gives them a bar.
    int& from = listed_[stock];
    from = std::max(from, day);
    return *this;
}
StoreBuilder& StoreBuilder::split(int stock, int day, float ratio)
{
    splits_.push_back({stock, day, ratio});
    // splitstocks_ repeats the stocks of splits_ so that stored can pass over the others without
    // walking the list; the two have to grow together.
    splitstocks_.insert(stock);
    return *this;
}
StoreBuilder& StoreBuilder::prices(PriceModel model) { model_ = std::move(model); return *this; }
StoreBuilder& StoreBuilder::marginweeks(int count) { marginweeks_ = count; return *this; }
StoreBuilder& StoreBuilder::setday(int stock, int day, StoredDay bar)
{
    setdays_.emplace(std::pair{stock, day}, bar);  // the first one set stays
    return *this;
}

StoreBuilder& StoreBuilder::shortblockfile(int number, int records)
{
    shortfiles_.push_back({number, records});
    return *this;
}

StoreBuilder& StoreBuilder::stockcode(int stock, std::int32_t code)
{
    // code takes the first match, so a second code for the same stock has no effect.
    codes_.push_back({stock, code});
    return *this;
}

StoreBuilder& StoreBuilder::listing(int stock, int listingcode, int listingtype, int sector)
{
    listings_[stock] = {listingcode, listingtype, sector};
    return *this;
}

StoreBuilder& StoreBuilder::deleted(int stock, int counter, int flag)
{
    deleted_.push_back({stock, counter, flag});
    return *this;
}

StoreBuilder& StoreBuilder::added(int stock)
{
    // Recorded here but written by writekanaindex, so it reaches the store only when kanaindex was
    // called too.
    added_.push_back(stock);
    return *this;
}

std::string StoreBuilder::stocklistbytes(const std::vector<std::array<int, 3>>& entries) const
{
    platform::Table<store::stocklistentry> list;
    for (const auto& [stock, counter, flag] : entries) {
        list.push_back({code(stock), "銘柄" + std::to_string(stock), static_cast<std::int16_t>(counter),
                        static_cast<std::int16_t>(flag)});
    }
    return store::stocklistfilebytes(list, static_cast<int>(entries.size()));
}

std::int32_t StoreBuilder::code(int stock) const
{
    for (auto [s, code] : codes_) {
        if (s == stock) {
            return code;
        }
    }
    return stock == 1 ? 1001 : 1300 + stock;
}

std::string StoreBuilder::folder() const { return folder_.path().string() + "/"; }

void StoreBuilder::makedates()
{
    dates_.clear();
    // Ends once days_ dates are found, however many weekends and holidays lie between. Weekdays 1
    // and 7 are Sunday and Saturday. Holidays are compared for equality, so they have to carry the
    // same time of day as firstday_.
    for (platform::DateTime day = firstday_; static_cast<int>(dates_.size()) < days_; ++day) {
        int weekday = platform::weekday(day);
        bool holiday = std::find(holidays_.begin(), holidays_.end(), day) != holidays_.end();
        if (weekday != 1 && weekday != 7 && !holiday) {
            dates_.push_back(day);
        }
    }
}

bool StoreBuilder::isempty(int stock, int day) const
{
    auto listed = listed_.find(stock);
    return (listed != listed_.end() && day < listed->second) || emptydays_.contains({stock, day});
}

StoredDay StoreBuilder::price(int stock, int day) const
{
    if (isempty(stock, day)) {
        return {};
    }
    if (model_) {
        return model_(stock, day);
    }
    // Stock 2 on day 10 closes at 1000 + 200 + 70 % 31 = 1208, opening at 1203 between 1198 and
    // 1218 with a volume of 2010.
    float close = static_cast<float>(1000 + 100 * stock + (day * 7) % 31);
    return {close - 5, close + 10, close - 10, close, static_cast<float>(1000 * stock + day)};
}

StoredDay StoreBuilder::stored(int stock, int day) const
{
    // A bar given by setday goes out as it is, even on an empty day, and with no split applied.
    if (auto set = setdays_.find({stock, day}); set != setdays_.end()) {
        return set->second;
    }
    StoredDay bar = price(stock, day);
    if (!splitstocks_.contains(stock)) {
        return bar;
    }
    for (const Split& split : splits_) {
        // Up to and including the split day the bar goes back to the old shares: at ratio 2 a
        // close of 1208 is stored as 2416 and a volume of 2010 as 1005. Several splits of one
        // stock multiply. Volume -1 marks a day without data, and dividing it would lose the mark.
        if (split.stock == stock && day <= split.day && bar.volume != -1) {
            bar.open *= split.ratio;
            bar.high *= split.ratio;
            bar.low *= split.ratio;
            bar.close *= split.ratio;
            bar.volume /= split.ratio;
        }
    }
    return bar;
}

std::string StoreBuilder::dailytext(int stock) const
{
    std::string text = platform::cp932FromUtf8("日付,始値,高値,安値,終値,出来高\r\n");
    for (int d = 1; d <= days_; ++d) {
        const StoredDay day = stored(stock, d);
        if (day.volume != -1) {
            text += platform::formatDate(date(d)) + "," + platform::formatSingle(day.open) + "," +
                    platform::formatSingle(day.high) + "," + platform::formatSingle(day.low) + "," +
                    platform::formatSingle(day.close) + "," + platform::formatSingle(day.volume) + "\r\n";
        }
    }
    return text;
}

void StoreBuilder::writemaster() const
{
    int last = blockfileof(days_);
    // Days used in the last block file: 250 days over files 1 to 3 give 250 - 200 = 50.
    int used = days_ - (last - firstblock_) * 100;
    std::string bytes = masterHeaderBytes(firstblock_, last, used);
    for (int s = 1; s <= stocks_; ++s) {
        Listing listed{s == 1 ? 9 : 1, 0, 10};
        if (const auto found = listings_.find(s); found != listings_.end()) {
            listed = found->second;
        }
        const MasterStock stock{code(s), static_cast<std::int16_t>(slot(s)), static_cast<std::int16_t>(listed.listingcode),
                                static_cast<std::int16_t>(listed.sector), "銘柄" + std::to_string(s),
                                static_cast<std::int16_t>(listed.listingtype)};
        bytes += masterStockBytes(stock).str();
    }
    writeBytes(folder_ / "qarn.sys", bytes);
    writeBytes(folder_ / "qarn.del", deleted_.empty() ? std::string() : stocklistbytes(deleted_));
}

void StoreBuilder::writeblockfiles() const
{
    for (int f = firstblock_; f <= blockfileof(days_); ++f) {
        // Each file opens with 100 date records of 20 bytes, followed by 100 bars of 20 bytes for
        // each stock. Days past the end are filled up, so that a stock's bars keep their position.
        RecordBytes bytes;
        for (int t = 1; t <= 100; ++t) {
            int day = (f - firstblock_) * 100 + t;
            bool used = day <= days_;
            bytes.f64(used ? date(day) : 0).f32(used ? static_cast<float>(t) : 0).f32(0).f32(0);
        }
        for (int s = 1; s <= stocks_; ++s) {
            for (int t = 1; t <= 100; ++t) {
                int day = (f - firstblock_) * 100 + t;
                StoredDay bar = day <= days_ ? stored(s, day) : StoredDay{};
                bytes.f32(bar.open).f32(bar.high).f32(bar.low).f32(bar.close).f32(bar.volume);
            }
        }
        std::string content = bytes.str();
        for (auto [number, records] : shortfiles_) {
            if (number == f) {
                // 2000 bytes are one group of 100 records, and the dates count as the first group:
                // 3 keeps the dates and stocks 1 and 2.
                content.resize(static_cast<std::size_t>(records) * 2000);
            }
        }
        char name[32];
        std::snprintf(name, sizeof name, "qarn%03d.dat", f);
        writeBytes(folder_ / name, content);
    }
}

void StoreBuilder::writesplits() const
{
    std::string text = "T:株式分割銘柄,株式減資銘柄\r\nD:2100/01/01\r\n銘柄コード,銘柄名,分割倍率,権利付最終日\r\n";
    for (const Split& split : splits_) {
        text += std::to_string(code(split.stock)) + ",銘柄," + platform::formatSingle(split.ratio) + "," +
                platform::formatDate(date(split.day)) + "\r\n";
    }
    writeBytes(folder_ / "株式分割.txt", platform::cp932FromUtf8(text));
}

void StoreBuilder::writemargins() const
{
    if (marginweeks_ == 0) {
        return;
    }
    std::vector<platform::DateTime> weeks;
    for (int day = 1; day <= days_ && static_cast<int>(weeks.size()) < marginweeks_; ++day) {
        // A week begins where the weekday does not rise from the trading day before, as from
        // Friday to Monday. The gap test catches a long closure, such as from a Monday to the
        // Wednesday nine days later, where the weekday does rise.
        if (day == 1 || platform::weekday(date(day)) <= platform::weekday(date(day - 1)) ||
            date(day) - date(day - 1) >= 7) {
            weeks.push_back(date(day));
        }
    }
    RecordBytes bytes;
    for (int p = 1; p <= 100; ++p) {
        bool used = p <= static_cast<int>(weeks.size());
        bytes.f64(used ? weeks[static_cast<std::size_t>(p - 1)] : 0).f32(static_cast<float>(p));
    }
    for (int s = 1; s <= stocks_; ++s) {
        for (int p = 1; p <= 100; ++p) {
            bool used = p <= static_cast<int>(weeks.size());
            // Stock 2 in week 3 gets 203 and 403, so the value tells which stock and week it was
            // written for.
            bytes.f32(used ? static_cast<float>(100 * s + p) : 0).f32(used ? static_cast<float>(200 * s + p) : 0).i32(0);
        }
    }
    writeBytes(folder_ / "qarns001.dat", bytes);
}

StoreBuilder& StoreBuilder::kanaindex()
{
    kanaindex_ = true;
    return *this;
}

void StoreBuilder::writekanaindex() const
{
    std::string kana;
    for (int s = 1; s <= stocks_; ++s) {
        const store::kanaindexrecord row{"会社" + std::to_string(s), "ｶｲｼｬ", code(s), static_cast<std::int16_t>(slot(s))};
        const store::Bytes bytes = store::encodeKanaIndexRecord(row);
        kana.append(bytes.begin(), bytes.end());
    }
    writeBytes(folder_ / "qarn.ind", kana);
    std::vector<std::array<int, 3>> added;
    for (int stock : added_) {
        added.push_back({stock, 0, 0});
    }
    // With nothing added the file still holds 24 zero bytes, unlike qarn.del, which is then left
    // empty.
    writeBytes(folder_ / "qarn.add", added.empty() ? std::string(24, '\0') : stocklistbytes(added));
}

void StoreBuilder::build()
{
    makedates();
    writemaster();
    writeblockfiles();
    writesplits();
    writemargins();
    if (kanaindex_) {
        writekanaindex();
    }
    built_ = true;
}

void StoreBuilder::open()
{
    // Wishes recorded after a build reach the files only when build is called again.
    if (!built_) {
        build();
    }
    // The loaders take no path, so the folders have to be set before them.
    settings::systemfolder = folder();
    settings::pricefolder = folder();
    settings::deleteshow_check = 1;
    store::deletedlistload();
    store::stockmasterload();
    store::splitlistload();
}

}  // namespace qarn::testing
