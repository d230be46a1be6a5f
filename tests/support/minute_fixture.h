#pragma once
// Small minute-bar day files for the tests of the minute store: a few data slots, the
// minutes set one by one, written into a temporary minute folder.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <tuple>

#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/minute_series.h"
#include "support/temp_folder.h"

namespace qarn::testing {

/// The day files of numbers 1 .. files, each dated, with the minutes a test sets.
class MinuteDayFiles {
public:
    explicit MinuteDayFiles(const TempFolder& folder, int records = 4)
        : folder_(folder.path().string() + "/"), records_(records)
    {
        settings::minutefolder = folder_;
    }

    const std::string& folder() const { return folder_; }

    void date(int number, platform::DateTime day) { days_[number] = day; }

    /// A traded (or, with volume -1, untraded) minute of the .dat file.
    void price(int number, int dataslot, int slot, float open, float high, float low, float close,
               float volume)
    {
        cells(number, 0, dataslot, slot) = {open, high, low, close, volume};
    }
    void trade(int number, int dataslot, int slot, float price, float volume)
    {
        this->price(number, dataslot, slot, price, price, price, price, volume);
    }
    /// The .da1 cells: best-ask quantity, ask total, best-bid quantity, bid total.
    void book(int number, int dataslot, int slot, float ask, float asktotal, float bid, float bidtotal)
    {
        cells(number, 1, dataslot, slot) = {ask, asktotal, bid, bidtotal, 0};
    }
    /// The .da2 cells: average price, price ticks, volume ticks, ask price, bid price.
    void extra(int number, int dataslot, int slot, float average, float priceticks = 0,
               float volumeticks = 0, float askprice = 0, float bidprice = 0)
    {
        cells(number, 2, dataslot, slot) = {average, priceticks, volumeticks, askprice, bidprice};
    }

    /// Writes every day's .dat, .da1 and .da2 file.
    void write() const
    {
        static constexpr std::array<std::string_view, 3> extensions = {".dat", ".da1", ".da2"};
        for (const auto& [number, day] : days_) {
            for (int file = 0; file < 3; ++file) {
                // A record without a minute set is the same in every slot: encoded once.
                const platform::Bytes unset = store::encodeminutedayrecord(store::emptyminutedayrecord(file == 0));
                platform::RecordFile out(store::minutefilepath(folder_, number, extensions[file]),
                                         store::minuterecordlength, platform::FileAccess::write);
                out.write(1, file == 0 ? store::minutedaterecord(day) : store::zerominuterecord());
                for (int dataslot = 2; dataslot <= records_; ++dataslot) {
                    const auto first = cells_.lower_bound({number, file, dataslot, std::numeric_limits<int>::min()});
                    const auto last = cells_.lower_bound({number, file, dataslot + 1, std::numeric_limits<int>::min()});
                    if (first == last) {
                        out.write(dataslot, unset);
                        continue;
                    }
                    store::minutedayrecord record = store::emptyminutedayrecord(file == 0);
                    for (auto set = first; set != last; ++set) {
                        record[static_cast<std::size_t>(std::get<3>(set->first) - 1)].cells = set->second;
                    }
                    out.write(dataslot, store::encodeminutedayrecord(record));
                }
            }
        }
    }

private:
    std::array<float, 5>& cells(int number, int file, int dataslot, int slot)
    {
        return cells_[{number, file, dataslot, slot}];
    }

    std::string folder_;
    int records_;
    std::map<int, platform::DateTime> days_;
    std::map<std::tuple<int, int, int, int>, std::array<float, 5>> cells_;
};

/// The slot of a clock time on a trading day.
inline int slotat(int hour, int minute) { return store::minuteslotofclock(hour, minute); }

}  // namespace qarn::testing
