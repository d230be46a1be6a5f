#pragma once
// How many lines the trend-line file qarn.lin in the folder holds for the data slot: the
// entries of the slot's 320-byte record whose start date is set.

#include <filesystem>
#include <string>

#include "support/record_bytes.h"

namespace qarn::chart::testing {

inline int trendlinerecordlines(const std::filesystem::path& folder, int slot)
{
    const std::string bytes = qarn::testing::readBytes(folder / "qarn.lin");
    const std::size_t at = static_cast<std::size_t>(slot - 1) * 320;
    int lines = 0;
    for (std::size_t k = 0; k < 10 && at + k * 32 + 8 <= bytes.size(); ++k) {
        lines += bytes.substr(at + k * 32, 8) != std::string(8, '\0') ? 1 : 0;
    }
    return lines;
}

}  // namespace qarn::chart::testing
