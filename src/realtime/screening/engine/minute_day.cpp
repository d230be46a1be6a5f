#include "realtime/screening/engine/minute_day.h"

#include "settings/settings.h"

namespace qarn::realtime {

minutestockday emptyminutestockday()
{
    return {store::emptyminutedayrecord(true), store::emptyminutedayrecord(false),
            store::emptyminutedayrecord(false), {}};
}

minutestockday readminutestockday(const std::string& stem, int dataslot)
{
    const std::string base = settings::minutefolder + stem;
    store::minutefileread prices = store::readminutestock(base + ".dat", dataslot, true);
    minutestockday day;
    day.prices = std::move(prices.slots);
    day.slottimes = std::move(prices.datetimes);
    day.book = store::readminutestock(base + ".da1", dataslot, false).slots;
    day.quotes = store::readminutestock(base + ".da2", dataslot, false).slots;
    return day;
}

minutestockday readminutestockday(int number, int dataslot)
{
    return number >= 1 ? readminutestockday(minutedaystem(number), dataslot) : emptyminutestockday();
}

minutestockday readminuteprices(int number, int dataslot)
{
    if (number < 1) {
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
