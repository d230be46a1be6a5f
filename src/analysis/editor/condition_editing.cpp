/*
 * Finds the date to show for a condition, from one stock's daily bars or else from the daily axis,
 * and writes an edited condition file back, recording its title and path on success.
 */
#include "analysis/editor/condition_editing.h"

#include <filesystem>

#include "analysis/editor/expression_transfer.h"
#include "store/daily_loader.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"

namespace qarn::analysis {

namespace {

constexpr std::int32_t datestock = 6501;

}  // namespace

platform::DateTime conditiondateshown(platform::DateTime date)
{
    if (store::stockmasterrow(datestock) != -999) {
        const int slot = store::currentstockselect(datestock);
        if (slot != -999) {
            store::dailypriceloadbare(slot, date);
            const int newest = store::newestdayindex;
            // The result is never earlier than date: for 2024/05/10, a newest bar of 05/13 gives
            // 05/13, one of 05/09 gives 05/10.
            if (newest >= 1 && store::dailybars[newest].date > date) {
                return store::dailybars[newest].date;
            }
            return date;
        }
    }
    const auto day = store::dailyaxisday(date);
    return day && *day > date ? *day : date;
}

bool conditionfilewriteback(const std::string& path, const ConditionFields& fields)
{
    std::error_code error;
    // A bare file name has an empty parent path, which is no directory, so it is refused too.
    if (path.empty() || std::filesystem::is_directory(path, error) ||
        !std::filesystem::is_directory(std::filesystem::path(path).parent_path(), error)) {
        return false;
    }
    if (!conditionfilewrite(path, fields)) {
        return false;
    }
    // Set only after a successful write; a failure leaves the previous values.
    conditiontitle = fields.title;
    conditionfileresult = path;
    return true;
}

}  // namespace qarn::analysis
