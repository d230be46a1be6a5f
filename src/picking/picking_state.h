#pragma once
// The state of the stock lists and the pickers: which list the stock list window shows,
// and the results the modal pickers hand back to their callers, who read them after the
// modal call returns.

#include <cstdint>
#include <string>

#include "platform/dates.h"
#include "platform/table.h"

namespace qarn::picking {

/// Kind of the list shown in the stock list window: 10 code block, 20 industry, 30 name
/// reading; 0 before the first list.
extern std::int16_t stocklistkind;
/// Menu index of the list shown (the stock master load sets it back to 11).
extern std::int16_t stocklistindex;
/// How the chart window's next and previous stock step: 0 master order, 1 master order
/// within the listing code, 2 kana order, 3 kana order within the listing code, 4 master
/// order within the sector code, 5 within listing code and sector code.
extern std::int16_t nextstockmode;

/// Code picked in the stock search window; 0 = none.
extern std::int32_t pickedstockcode;
/// -1 while the chart window asks the stock search window for its second stock.
extern std::int16_t secondstockpicking;
/// Search kind kept between openings of the stock search: 0 code, 1 industry, 2 reading.
extern std::int16_t searchkind;
/// Industry last chosen in the stock search: (combo item + 1) x 10; 0 until first used.
extern std::int16_t searchindustry;
/// The codes of the chosen industry's stocks, in stock-master order.
extern platform::Table<std::int32_t> searchindustrylist;

/// The date the calendar opens on (0: today); the date last confirmed in it.
extern platform::DateTime DateNum;
/// The date picked in the calendar as "yyyy/mm/dd"; left alone when it is cancelled.
extern std::string pickeddate;

/// The folder named in the folder chooser, empty when it was cancelled.
extern std::string chosenfolder;
/// True when the folder chooser was closed with OK.
extern bool folderconfirmed;
/// List position of the root last opened in the folder chooser.
extern int folderdriveindex;

/// Every value above as at process start (tests).
void resetpickingstate();

}  // namespace qarn::picking
