#include "realtime/screening/item_values.h"

#include "common/heapsort.h"
#include "realtime/screening/item_table.h"
#include "realtime/screening/minute_day.h"
#include "store/stock_lookup.h"

namespace qarn::realtime {

float displayitemvalue(int k, std::int32_t code, const itemscan& scan, const previousdayvalues& previous)
{
    if (code < 1) {
        return 0;
    }
    return realitemvalue(screeningwindow.displayitemtexts.at(static_cast<std::size_t>(k - 1)), scan, previous);
}

void screeningrowvalues(std::int16_t buysellindex)
{
    auto& window = screeningwindow;
    const int count = window.registeredcount();
    if (count < 1) {
        return;
    }
    window.lasttradetimes.reset(static_cast<std::size_t>(count));
    common::ensuresparerow(window.registeredcopy, count);
    const std::string stem = dayfilechoicestem();
    for (int r = 1; r <= count; ++r) {
        screenstockrecord& row = window.registeredstocks[r];
        const minutestockday day = readminutestockday(stem, store::masterrowslot(row.stockindex));
        const itemscan scan = screeningscan(day, 1, store::minuteslotsperday, buysellindex);
        screenstockrecord& copy = window.registeredcopy[r];
        copy = row;
        for (int k = 1; k <= displayitemcount; ++k) {
            const float value = displayitemvalue(k, row.code, scan, row.previousday);
            row.itemvalues[static_cast<std::size_t>(k)] = value;
            copy.itemvalues[static_cast<std::size_t>(k)] = value;
        }
        window.lasttradetimes[r] = lasttradetime(scan);
    }
}

}  // namespace qarn::realtime
