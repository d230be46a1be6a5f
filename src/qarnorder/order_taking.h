#pragma once
// What the stand-in does with one record handed to AutoDealSend: it puts back first what a
// call cut short left (order_undo.h), then appends the record to the orders file
// (orders_file.h) and fills an order at once in the holdings files of the order program's
// folder (holdings_files.h), all three or none.

#include <cstdint>
#include <ctime>

#include "order_fields.h"

namespace qarn::orderstandin {

/// The answers of AutoDealSend.
inline constexpr std::int32_t accepted = 0;
/// The record could not be written: none of its files changed, and the caller may try again.
inline constexpr std::int32_t notwritten = 2;
/// The record was refused as a broker refuses it (an exit that closes nothing): its line in
/// the orders file says why, and no holdings changed.
inline constexpr std::int32_t refused = 4;

/// Takes the record that came at the moment: accepted, notwritten or refused.
std::int32_t ordertake(const orderfields& fields, std::time_t received);

}  // namespace qarn::orderstandin
