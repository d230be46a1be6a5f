/*
 * Loads one stock's day by handing a data slot to three file readers, for prices, book and quotes,
 * and gathering their records into one day or a view of it. A reader built for a stem serves many
 * stocks in turn, while the free functions build one for a single call or, for prices alone, go
 * straight to the .dat file.
 */
#include "realtime/screening/engine/minute_stock_day.h"

#include "settings/settings.h"

namespace qarn::realtime {

minutestockday emptyminutestockday()
{
    return {store::emptyminutedayrecord(true), store::emptyminutedayrecord(false),
            store::emptyminutedayrecord(false), {}};
}

minutedayreader::minutedayreader(const std::string& stem, std::shared_ptr<store::MinuteFilesKept> kept)
    : prices_(settings::minutefolder + stem + ".dat", true, kept),
      book_(settings::minutefolder + stem + ".da1", false, kept),
      quotes_(settings::minutefolder + stem + ".da2", false, kept)
{
}

minutestockday minutedayreader::read(int dataslot)
{
    minutestockday day;
    readrecords(dataslot, day, store::minuteslotsperday);
    day.slottimes = prices_.datetimes();
    return day;
}

// A part not asked for is still passed on, with 0 slots, so that an earlier stock's rows do not
// stay in the reused storage.
void minutedayreader::readrecords(int dataslot, minutestockday& day, int slots, bool book, bool quotes)
{
    prices_.record(dataslot, day.prices, slots);
    book_.record(dataslot, day.book, book ? slots : 0);
    quotes_.record(dataslot, day.quotes, quotes ? slots : 0);
}

// Parts of the view may lie in `day`, so `day` must outlive the view and stay unchanged while it
// is used.
minutedayview minutedayreader::recordsview(int dataslot, minutestockday& day, int slots, bool book, bool quotes)
{
    return {prices_.recordview(dataslot, day.prices, slots), book_.recordview(dataslot, day.book, book ? slots : 0),
            quotes_.recordview(dataslot, day.quotes, quotes ? slots : 0)};
}

void minutedayreader::take(const std::array<std::optional<platform::FileIdentity>, 3>& found)
{
    prices_.take(found[0]);
    book_.take(found[1]);
    quotes_.take(found[2]);
}

minutestockday readminutestockday(const std::string& stem, int dataslot)
{
    return minutedayreader(stem).read(dataslot);
}

minutestockday readminutestockday(int number, int dataslot)
{
    return number >= 1 ? readminutestockday(minutedaystem(number), dataslot) : emptyminutestockday();
}

minutestockday readminuteprices(int number, int dataslot)
{
    if (number < 1) {
        // Book and quotes have no rows at all here, unlike in emptyminutestockday, which gives
        // them untraded records.
        return {store::emptyminutedayrecord(true), {}, {}, {}};
    }
    store::minutefileread prices =
        store::readminutestock(settings::minutefolder + minutedaystem(number) + ".dat", dataslot, true);
    return {std::move(prices.slots), {}, {}, std::move(prices.datetimes)};
}

std::string minutedaystem(int number)
{
    return store::minutefilepath("", number, "");
}

}  // namespace qarn::realtime
