#pragma once
// The market of a benchmark program with its minute-bar day files: built once, opened,
// the day files in the folder's minute/ (tests/support/market_store.h).

#include <filesystem>
#include <string>

#include "settings/settings.h"
#include "support/market_store.h"
#include "support/temp_folder.h"

namespace qarn::bench {

/// The stocks over the trading days, split-adjusted, and minute day files 1 .. minutedays
/// traded from 09:00 through slot lastslot. The first call builds it; later calls return
/// the same market.
inline const testing::StoreBuilder& marketwithminutes(int stocks, int days, int minutedays, int lastslot)
{
    static testing::TempFolder folder;
    static testing::StoreBuilder built(folder);
    static const bool made = [&] {
        testing::marketstore(built, stocks, days);
        settings::bunkatsu_auto_check = 1;
        built.open();
        const std::string minutes = built.folder() + "minute/";
        std::filesystem::create_directories(minutes);
        testing::marketminutefiles(built, minutes, minutedays, lastslot);
        return true;
    }();
    (void)made;
    return built;
}

}  // namespace qarn::bench
