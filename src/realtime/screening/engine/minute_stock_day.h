#pragma once
// One stock's day as the item values see it: its records of the three minute-bar day
// files (.dat prices, .da1 book, .da2 quotes), read whole by the caller and opened
// read-only, so that any stock and day can be looked at without touching the chart
// stock's loaded series.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dates.h"
#include "store/minute_files.h"
#include "store/minute_loader.h"
#include "store/minute_stock_reader.h"

namespace qarn::realtime {

struct minutestockday {
    store::minutedayrecord prices;  // open, high, low, close, volume (-1 untraded)
    store::minutedayrecord book;    // ask quantity, ask total, bid quantity, bid total
    store::minutedayrecord quotes;  // -, price ticks, volume ticks, best ask, best bid
    /// The date-times of the day's slots (record 1 of the .dat file); empty when the file
    /// was not there.
    std::vector<platform::DateTime> slottimes;
};

/// A stock's day where its records lie, as the item values read it: a minutestockday's
/// rows, or the records as mapped files store them.
struct minutedayview {
    // Implicit: a day's rows are looked at where they are.
    minutedayview(const minutestockday& day) : prices(day.prices), book(day.book), quotes(day.quotes) {}
    minutedayview(store::minuterecordview dat, store::minuterecordview da1, store::minuterecordview da2)
        : prices(dat), book(da1), quotes(da2)
    {
    }
    store::minuterecordview prices;
    store::minuterecordview book;
    store::minuterecordview quotes;
};

/// A day without any trade.
minutestockday emptyminutestockday();

/// The records of the data slot in minutefolder + stem + ".dat", ".da1" and ".da2". A
/// missing file, a record beyond its end or a slot below 1 reads as a day without trades.
minutestockday readminutestockday(const std::string& stem, int dataslot);
/// The three files of minutefolder + stem opened once, for reading many stocks' days of
/// them in a row: each read gives what readminutestockday(stem, dataslot) gives. Given
/// `kept`, the files are looked at through the mappings a pass keeps there, where they
/// map the files as they now are.
class minutedayreader {
public:
    explicit minutedayreader(const std::string& stem, std::shared_ptr<store::MinuteFilesKept> kept = nullptr);
    minutestockday read(int dataslot);
    /// Slots 1 .. slots of the stock's price record, and of its book and quote records
    /// where asked (else left empty), into `day`, whose storage is used again; its slot
    /// times are left as they are (the item values do not look at them).
    void readrecords(int dataslot, minutestockday& day, int slots, bool book = true, bool quotes = true);
    /// What readrecords reads, where it lies: the records as the files store them where
    /// they can be read so (minutestockreader::recordview), else read into `day`; in view
    /// until the next read.
    minutedayview recordsview(int dataslot, minutestockday& day, int slots, bool book, bool quotes);
    /// Where the stock's minutes of the .dat file end (told to the kept files when given).
    store::minuteextent extent(int dataslot) { return prices_.extent(dataslot); }
    /// Reads on from the files that `found` (.dat, .da1, .da2) names (minutestockreader::take).
    void take(const std::array<std::optional<platform::FileIdentity>, 3>& found);

private:
    store::minutestockreader prices_;
    store::minutestockreader book_;
    store::minutestockreader quotes_;
};

/// A reader of one stem's files kept from one use to the next (through the kept files it
/// was made with), so that its files are opened and mapped once while the stem and the
/// files it names stay the same.
struct keptdayreader {
    keptdayreader(const std::string& name, std::shared_ptr<store::MinuteFilesKept> kept)
        : stem(name), files(kept.get()), reader(name, std::move(kept))
    {
    }
    std::string stem;
    const store::MinuteFilesKept* files;  // the kept files read through (null: none)
    minutedayreader reader;
};

/// The same for day file `number` ("qarnt" and the number in four digits). A number below
/// 1 names no file: nothing is opened (or created), the day has no trades.
minutestockday readminutestockday(int number, int dataslot);

/// The price rows and slot times alone (book and quote rows empty), for the callers that
/// read nothing else.
minutestockday readminuteprices(int number, int dataslot);

/// "qarnt" and the day-file number in four digits.
std::string minutedaystem(int number);

}  // namespace qarn::realtime
