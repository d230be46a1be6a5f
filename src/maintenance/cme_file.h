#pragma once
// The daily file of a Nikkei 225 futures contract traded on the CME, in the daily-bar
// layout (date, open, high, low, close, volume; no header), from the exchange's data file:
// field 1 the date yyyymmdd, field 2 the product ("NK" dollars, "N1" yen), field 3 the line
// kind, fields 9, 13, 15 and 21 the four prices and field 22 the volume.

#include <optional>
#include <string>

namespace qarn::maintenance {

/// The product codes of the two contracts.
inline constexpr const char* cmedollarproduct = "NK";
inline constexpr const char* cmeyenproduct = "N1";

/// Writes the input's folder + product + "CMEnikkei.csv" from the product's lines of kind
/// "E": of each run of lines of one date, the first whose five values are all non-zero,
/// its values as they stand. The message when the input is missing or the file failed.
std::optional<std::string> cmenikkeimake(const std::string& path, const std::string& product);

/// Writes the input's folder + "CMEnikkei.csv" from the dollar contract's lines of kind
/// "R": prices below 4000 times 10, a zero value "NG"; a date keeps its first line unless
/// that holds an "NG", and is written with the field "ngng" when its values still hold one
/// (the file's last date without it).
std::optional<std::string> cmenikkeimakeng(const std::string& path);

}  // namespace qarn::maintenance
