#include "store/chart_stock_kept.h"

#include <exception>

#include "platform/clock.h"
#include "store/daily_loader.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::store {

chartstockkept::chartstockkept() : row_(currentstockindex) {}

chartstockkept::~chartstockkept()
{
    if (row_ < 2 || row_ > stockcount || !stockmaster.contains(row_)) {
        return;
    }
    try {
        const int slot = currentstockselect(stockmaster[row_].code);
        if (slot != -999) {
            dailypriceload(slot, platform::today());
        }
    } catch (const std::exception&) {
        // The chart loads its series again when it is next shown.
    }
}

}  // namespace qarn::store
