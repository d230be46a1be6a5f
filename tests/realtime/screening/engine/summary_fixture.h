#pragma once
// A day summary (.adm) of the real-time windows written from the rows of its computer
// blocks: header counts per block, then 300 rows per block up to the last block used.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qarn::testing {

struct SummaryRow {
    std::int32_t code;
    std::string name;
    float close;
};

/// Writes the summary to path; the rows' previous day is 90 / 110 / 80 / close / 5000.
inline std::string summarywrite(const std::filesystem::path& path, const std::map<int, std::vector<SummaryRow>>& blocks)
{
    RecordBytes header;
    header.i16(0).i16(0);
    for (int k = 1; k <= 100; ++k) {
        header.i16(static_cast<std::int16_t>(blocks.contains(k) ? blocks.at(k).size() : 0));
    }
    header.f32(5).zeros(4);
    std::string bytes = header;
    const int lastblock = blocks.empty() ? 0 : blocks.rbegin()->first;
    for (int k = 1; k <= lastblock; ++k) {
        for (std::size_t n = 0; n < 300; ++n) {
            const bool used = blocks.contains(k) && n < blocks.at(k).size();
            const SummaryRow row = used ? blocks.at(k)[n] : SummaryRow{0, "", 0};
            RecordBytes record;
            record.i32(row.code).text(row.name, 16).f32(90).f32(110).f32(80).f32(row.close).f32(5000).zeros(172);
            bytes += record.str();
        }
    }
    writeBytes(path, bytes);
    return path.string();
}

}  // namespace qarn::testing
