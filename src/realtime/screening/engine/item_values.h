#pragma once
// The seven display items of the screening window's rows, chosen among the 34 real-time
// analysis items and computed from each stock's records of one minute-bar day file.

#include <cstdint>

#include "realtime/screening/engine/item_accessors.h"
#include "realtime/screening/screening_state.h"

namespace qarn::realtime {

/// Display items 1 to 7 of the hit rows that have none yet (all seven 0), each up to the
/// slot of its hit time (a time without a slot takes the row before's, the first 1440),
/// from the chosen day file, or from the one before it when the hit's trading date is not
/// the date of the chosen day's result file. The day before file 1 has no data.
void realitemvalues(std::int16_t buysellindex);
/// The same during a run over recorded data: always from the chosen day file.
void realitemvaluessim(std::int16_t buysellindex);
/// While one lives (the walk of a tick-file run or a quick analysis), realitemvaluessim reads the chosen day
/// file through one reader kept from call to call: the files written in place are read as
/// they now are through its mappings, and it is opened anew when the choice changes or one
/// of the three files is another file or has another length than it opened.
class simdayreaderkept {
public:
    simdayreaderkept();
    ~simdayreaderkept();
    simdayreaderkept(const simdayreaderkept&) = delete;
    simdayreaderkept& operator=(const simdayreaderkept&) = delete;
};
/// The same in the quick analysis: every row up to the slot of the bar in hand.
void realitemvaluesquick(std::int16_t buysellindex);

/// Display items 1 to 7 of every registered stock over the whole chosen day, into its row
/// and its row of registeredcopy (copied from it first), and the time of its last trade
/// into lasttradetimes.
void screeningrowvalues(std::int16_t buysellindex);
/// Closes the day files screeningrowvalues keeps open from tick to tick: before the window
/// lets its kept day files go.
void registeredreaderletgo();

}  // namespace qarn::realtime
