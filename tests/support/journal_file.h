#pragma once
// A trade journal file (qarn.trn) for fixtures: its header with the cash balance, then one
// record a trade row.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/dates.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qarn::testing {

struct JournalRow {
    std::int16_t tradeno;
    std::int16_t localno;
    platform::DateTime tradedate;
    int stock;  ///< the store builder's stock number: 1 is code 1001, n is 1300 + n
    float price;
    float shares;
    std::int16_t tradekind;
};

/// The journal file with these rows, names and newest prices left for the load to fill.
inline void tradejournalwrite(const std::string& path, std::int32_t cash, std::initializer_list<JournalRow> rows)
{
    RecordBytes bytes;
    bytes.i16(static_cast<std::int16_t>(rows.size())).i16(rows.end()[-1].tradeno).i32(cash).zeros(60);
    for (const JournalRow& r : rows) {
        bytes.i16(r.tradeno).i16(r.localno).f64(r.tradedate).i32(r.stock == 1 ? 1001 : 1300 + r.stock)
            .text("", 16).f32(r.price).f32(r.shares).i16(r.tradekind).f64(0).f32(0).i16(1).i16(1).zeros(10);
    }
    writeBytes(path, bytes.str());
}

}  // namespace qarn::testing
