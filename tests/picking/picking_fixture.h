#pragma once
// A small stock master and kana index set straight into the store's tables, with list
// colours that tell the cells apart.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picking/picking_hooks.h"
#include "picking/picking_state.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"

namespace qarn::testing {

/// Kana-index rows (reading, code) in the order given; each row's master position is
/// looked up.
inline void kanaindexset(const std::vector<std::pair<std::string, std::int32_t>>& rows)
{
    store::kanaindex.reset(rows.size());
    int i = 1;
    for (const auto& [reading, code] : rows) {
        store::kanaindexrecord& r = store::kanaindex[i++];
        r.name = "名" + std::to_string(code);
        r.reading = reading;
        r.code = code;
        for (int m = 2; m <= store::stockcount; ++m) {
            if (store::stockmaster[m].code == code) {
                r.masterindex = static_cast<std::int16_t>(m);
            }
        }
    }
    store::kanaindexcount = static_cast<int>(rows.size());
}

class PickingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::resetsystemtables();
        settings::resetsettings();
        picking::resetpickingstate();
        picking::pickinghooks() = {};
        settings::deleteshow_check = 1;
        settings::mnubase_color = 0;
        settings::mnuchar_color = 0xFFFFFF;
        settings::mnutousyou1_color = 0x0000FF;
        settings::mnutousyou2_color = 0xFFFF00;
        settings::mnutentou_color = 0xFFFFFE;
        settings::mnutaisyaku_color = 0x00FF00;
        settings::mnunk225_color = 0x00FFFF;
    }
    void TearDown() override
    {
        store::resetsystemtables();
        settings::resetsettings();
        picking::resetpickingstate();
        picking::pickinghooks() = {};
    }
};

}  // namespace qarn::testing
