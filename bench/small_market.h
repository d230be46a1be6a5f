#pragma once
// The store of a market of 50 stocks x 250 days, built once for the program's benchmarks.

#include "support/market_store.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::bench {

inline const testing::StoreBuilder& smallmarket()
{
    static testing::TempFolder folder;
    static const testing::StoreBuilder& store = []() -> const testing::StoreBuilder& {
        static testing::StoreBuilder built(folder);
        testing::marketstore(built, 50, 250);
        built.build();
        return built;
    }();
    return store;
}

}  // namespace qarn::bench
