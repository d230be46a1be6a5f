#pragma once
// The opri code list: stock codes read from qarnopri.txt of the system folder, each with a
// mark; the store imports pass over the lines of marked codes.

#include <cstdint>
#include <string_view>

namespace qarn::download {

/// Empties opricodelist and fills it from qarnopri.txt when that file exists: one row per
/// line whose first comma field is a four-character number.
void opricodelistload();
/// -1 when the first row with the code is marked, else 0.
int opricodemarked(std::int32_t code);
/// Marks the first row with the code when the price text is neither "0" nor "-" and the
/// mode is 3, and returns -1; otherwise returns 0.
int opricodemark(std::int32_t code, std::string_view price, int mode);

}  // namespace qarn::download
