#pragma once
// The price-file lines of the pseudo-stocks the quote pages do not give: the day bar of
// each index future from the tick recording's <code>TodayData.txt, and a line of zero
// prices for each foreign index, currency and CME future.

#include <cstdint>

namespace qarn::download {

/// Appends the future's line (codes 1005 to 1009) from systemfolder + <code>TodayData.txt
/// when that file's first line is dated quotedate with five non-zero numbers; nothing
/// otherwise.
void futuresbarappend(std::int32_t code);
/// Appends the zero line of each of 1051 to 1054, 1061, 1062 and 1071 to 1073.
void foreignzerolinesappend();

}  // namespace qarn::download
