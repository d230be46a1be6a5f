#pragma once
// Small stock masters for the tests: spelled out byte for byte for the files, or set
// straight into the stock master table.

#include <string>
#include <vector>

#include "store/system_tables.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qarn::testing {

struct MasterStock {
    std::int32_t code;
    std::int16_t slot;
    std::int16_t market = 1;
    std::int16_t sector = 10;
    std::string name = "テスト";
    std::int16_t listingtype = 0;
    std::int16_t rank = 0;
};

inline RecordBytes masterHeaderBytes(int first, int last, int days, int firstmargin = 1,
                                     int newestmargin = 1)
{
    RecordBytes b;
    b.i32(1).i16(1).i16(first).i16(last).i16(days).i16(firstmargin).i16(newestmargin)
        .zeros(8).i16(1).zeros(8).text("", 14);
    return b;
}

inline RecordBytes masterStockBytes(const MasterStock& s, std::int16_t deleted = 0)
{
    RecordBytes b;
    b.i32(s.code).i16(s.slot).i16(s.market).i16(s.listingtype).i16(s.sector).i16(s.rank)
        .text(s.name, 16).i16(deleted).text("", 16);
    return b;
}

inline std::string masterBytes(const std::vector<MasterStock>& stocks, int first = 1,
                               int last = 1, int days = 10)
{
    std::string bytes = masterHeaderBytes(first, last, days);
    for (const MasterStock& s : stocks) {
        bytes += masterStockBytes(s).str();
    }
    return bytes;
}

/// A stock of the in-memory master.
struct MasterRow {
    std::int32_t code;
    std::int16_t listingcode = 1;
    std::int16_t sectorcode = 10;
    std::string name = "テスト";
    std::int16_t listingtype = 0;
    std::int16_t deletedflag = 0;
};

/// The stocks as rows 2 on of the stock master (row 1 the header), in the order given;
/// each stock's data slot is its row.
inline void stockmasterset(const std::vector<MasterRow>& stocks)
{
    store::stockmaster.reset(stocks.size() + 1);
    store::stockmaster[1].code = 1;
    int row = 2;
    for (const MasterRow& s : stocks) {
        store::stockmasterrecord& r = store::stockmaster[row];
        r.code = s.code;
        r.dataslot = static_cast<std::int16_t>(row);
        r.listingcode = s.listingcode;
        r.sectorcode = s.sectorcode;
        r.companyname = s.name;
        r.listingtype = s.listingtype;
        r.deletedflag = s.deletedflag;
        ++row;
    }
    store::stockcount = static_cast<int>(stocks.size()) + 1;
}

/// The folder as the program names folders: ending in a separator.
inline std::string folderOf(const TempFolder& folder) { return folder.path().string() + "/"; }

}  // namespace qarn::testing
