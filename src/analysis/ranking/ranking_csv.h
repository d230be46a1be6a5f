#pragma once
// The ranking CSV rank/R<yyyymmdd>.csv under the application folder: the held ranking rows
// in their current order, filtered by stock kind, each line ranked by its place in the
// file. Written at the end of every ranking run and from the ranking viewer.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/dates.h"

namespace qarn::analysis {

/// The text of a ranking value, the same in the viewer and the CSV: a whole number as it
/// is, else rounded to hundredths with halves away from zero (1.236 gives 1.24, -0.126
/// gives -0.13), written with at most 15 significant digits.
std::string rankvaluetext(double value);

/// Which stocks an export writes: kind 0 all, 1 プライム, 2 スタンダード, 3 グロース,
/// 4 貸借銘柄 (of listing code market when 1 to 3), 5 日経２２５銘柄; ranks up to maxcount.
struct rankcsvrequest {
    int kind = 0;
    int market = 0;
    int maxcount = 0;
};

/// The request of the viewer's answer "kind[,count]"; nothing for an empty answer.
/// fallbackcount is used when the count is missing or not a number.
std::optional<rankcsvrequest> rankcsvanswer(const std::string& answer, int fallbackcount);

/// The file of the analysis date: appfolder + "rank/R" + yyyymmdd + ".csv".
std::string rankcsvpath(platform::DateTime date);

/// The CSV (code page 932, CR LF lines) of rankingrows as held for currentrankingheader;
/// nothing when no row is held.
std::optional<std::string> rankcsvtext(const rankcsvrequest& request);

/// Writes the CSV of currentrankingheader's date whole (temporary file and rename); no
/// file when no row is held. Throws platform::FileError when it cannot be written.
void rankcsvfilewrite(const rankcsvrequest& request);

}  // namespace qarn::analysis
