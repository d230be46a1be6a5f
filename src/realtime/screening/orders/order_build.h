#pragma once
// The order records of the automatic trading: a hit of a new-order, exit, reverse or
// cancel title fills autoorder from the window's order options, the script's order
// variables and the position's state, appends the analysis item data block for the
// automatic-order program and hands the record over, tracing each try.
//
// The state changes that follow a sent order (the position's exit stage and close mark,
// the activity countdown, the manual requests) are made only when the program accepted
// the record, so that a later pass can try again; a refused hand-off is said once.

#include <cstdint>
#include <string>
#include <vector>

#include "realtime/orders/order_program.h"
#include "realtime/screening/screening_state.h"

namespace qarn::realtime {

/// What analysisitemdatawrite is asked for; a cancel reads as a new order afterwards.
namespace orderkinds {
inline constexpr std::int16_t neworder = 0;
inline constexpr std::int16_t exit = 1;
inline constexpr std::int16_t reverse = 2;
inline constexpr std::int16_t cancel = 3;
}  // namespace orderkinds

/// analysisitemdatawrite's result when nothing was handed over: the program did not answer,
/// the entry magnification is below 1, or the program's folder is not set.
inline constexpr std::int32_t nohandoff = -1;

/// Builds and hands over the order for the stock; the hand-off's last result (0 accepted),
/// or nohandoff.
std::int32_t analysisitemdatawrite(std::int32_t code, std::int16_t& kind, autotradestate& position);

/// -1 when the loss cut of the position in hand is reached by the newest close.
std::int16_t losscutcheck();

/// The automatic-order program's folder ending in "/", or "" when it is not set (said
/// once: nothing is written for the program then).
std::string orderprogramfolder();
/// What is said when the automatic-order program's folder is not set.
inline constexpr const char* orderprogramfolderunset = "「株ぽるおーと」のフォルダが設定されていません。";

/// The line of the order trace for the record at the moment.
std::string ordertraceline(const orderrecord& record, platform::DateTime moment);
/// The result line of a hand-off result.
std::string orderresultline(std::int32_t result);
/// Appends the lines to the trace file of the moment's date in the system folder.
void ordertraceappend(platform::DateTime moment, const std::vector<std::string>& lines);
/// The moment an order is traced under: the replay row's over recorded data, else now.
platform::DateTime ordermoment();

/// The line of the script's order variables that closes an item data block.
std::string ordervariablesline();
/// The line of hyphens that opens a block, and the one that heads the order variables.
extern const std::string itemdatadashes;
extern const std::string itemdatavariablesheading;

/// Forgets what was said once (tests).
void orderbuildreset();

}  // namespace qarn::realtime
