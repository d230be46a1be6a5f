#pragma once
// The eighteen values of a record handed to AutoDealSend as the stand-in reads them: which
// field holds what, and the tick moment and price read out as text.

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

namespace qarn::orderstandin {

using orderfields = std::array<std::int32_t, 18>;

/// The positions of the fields the stand-in reads.
namespace field {
inline constexpr std::size_t messageid = 0;
inline constexpr std::size_t analysissystemnumber = 1;  // analysis number × 1000 + system number
inline constexpr std::size_t stockcode = 2;
inline constexpr std::size_t ordertype = 3;  // 0 new, 1 exit, 2 cancel
inline constexpr std::size_t tradekind = 4;  // 0 現物買い … 7 先物売り
inline constexpr std::size_t units = 8;
inline constexpr std::size_t accountcode = 12;  // 0 一般, 1 特定
inline constexpr std::size_t ticktimelow = 13;
inline constexpr std::size_t ticktimehigh = 14;
inline constexpr std::size_t tickprice = 15;
inline constexpr std::size_t orderprogramnumber = 16;
}  // namespace field

/// Fields 13 and 14 read as one 64-bit day count (day 0 = 1899/12/30, the fraction the time
/// of day): "yyyy/mm/dd hh:nn:ss", or "" for the zero moment of a record that carries none.
std::string ticktimetext(const orderfields& fields);
/// Field 15 read as a 32-bit float, with at most seven significant digits.
std::string tickpricetext(const orderfields& fields);
/// The moment in the machine's local time, "yyyy/mm/dd hh:nn:ss".
std::string localtimetext(std::time_t moment);

}  // namespace qarn::orderstandin
