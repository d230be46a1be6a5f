#pragma once
// The orders file of the order-program stand-in: where it lies and the line each call of
// AutoDealSend appends to it.

#include <ctime>
#include <functional>
#include <string>

#include "order_fields.h"

namespace qarn::orderstandin {

/// $QARN_ORDERS_FILE when set, else qarnorders.txt in the application folder ($QARN_HOME,
/// by default ~/.local/share/qarn/).
std::string ordersfilepath();

/// The file's first line: the names of the columns of orderline.
std::string ordersheader();

/// One line: the local time the call came ("yyyy/mm/dd hh:nn:ss"), the eighteen values in
/// the order they were handed, then fields 13 and 14 read as the tick moment (empty when
/// the record carries none) and field 15 read as the tick price; separated by commas,
/// ending in a line break.
std::string orderline(const orderfields& fields, std::time_t received);

/// Appends the line, the header first when the file is new or empty; the file is made
/// readable by its owner alone. Once the line is written, `alongside` makes what goes with
/// the order. A line is written whole or not at all: when its write or `alongside` fails,
/// the file is cut back to the length it had and the answer is false.
bool orderappend(const std::string& path, const std::string& line, const std::function<bool()>& alongside);

}  // namespace qarn::orderstandin
