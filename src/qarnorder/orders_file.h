#pragma once
// The orders file of the order-program stand-in: where it lies and the line each call of
// AutoDealSend appends to it.

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

namespace qarn::orderstandin {

using orderfields = std::array<std::int32_t, 18>;

/// $QARN_ORDERS_FILE when set, else qarnorders.txt in the application folder ($QARN_HOME,
/// by default ~/.local/share/qarn/).
std::string ordersfilepath();

/// The file's first line: the names of the columns of orderline.
std::string ordersheader();

/// One line: the local time the call came ("yyyy/mm/dd hh:nn:ss"), the eighteen values in
/// the order they were handed, then fields 13 and 14 read as the tick moment and field 15
/// read as the tick price; separated by commas, ending in a line break.
std::string orderline(const orderfields& fields, std::time_t received);

/// Appends the line, the header first when the file is new or empty; the file is made
/// readable by its owner alone. False when it cannot be written whole.
bool orderappend(const std::string& path, const std::string& line);

}  // namespace qarn::orderstandin
