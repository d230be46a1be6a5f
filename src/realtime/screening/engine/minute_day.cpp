/*
 * Reads one stock's day from the three files that share a stem: .dat for prices, .da1 for the
 * book, .da2 for the quotes. The free functions build a reader or read the prices for a single
 * call, while a held minutedayreader serves many stocks of one day.
 */
#include "realtime/screening/engine/minute_day.h"

#include "settings/settings.h"

namespace qarn::realtime {

minutestockday emptyminutestockday()
{
    return {store::emptyminutedayrecord(true), store::emptyminutedayrecord(false),
            store::emptyminutedayrecord(false), {}};
}

minutedayreader::minutedayreader(const std::string& stem)
    : prices_(settings::minutefolder + stem + ".dat", true),
      book_(settings::minutefolder + stem + ".da1", false),
      quotes_(settings::minutefolder + stem + ".da2", false)
{
}

minutestockday minutedayreader::read(int dataslot)
{
    minutestockday day;
    readrecords(dataslot, day);
    day.slottimes = prices_.datetimes();
    return day;
}

// Leaves day.slottimes as it was; read() adds the times from the .dat file afterwards.
void minutedayreader::readrecords(int dataslot, minutestockday& day)
{
    prices_.record(dataslot, day.prices);
    book_.record(dataslot, day.book);
    quotes_.record(dataslot, day.quotes);
}

minutestockday readminutestockday(const std::string& stem, int dataslot)
{
    return minutedayreader(stem).read(dataslot);
}

minutestockday readminutestockday(int number, int dataslot)
{
    // Callers may pass number - 1 unchecked: the day before file 1 is number 0 and gives the empty
    // day.
    return number >= 1 ? readminutestockday(minutedaystem(number), dataslot) : emptyminutestockday();
}

minutestockday readminuteprices(int number, int dataslot)
{
    if (number < 1) {
        return {store::emptyminutedayrecord(true), {}, {}, {}};
    }
    // Just the .dat file is read, so book and quotes stay empty in the result.
    store::minutefileread prices =
        store::readminutestock(settings::minutefolder + minutedaystem(number) + ".dat", dataslot, true);
    return {std::move(prices.slots), {}, {}, std::move(prices.datetimes)};
}

std::string minutedaystem(int number)
{
    return store::minutefilepath("", number, "");
}

}  // namespace qarn::realtime
