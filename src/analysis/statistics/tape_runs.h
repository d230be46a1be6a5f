#pragma once
// Runs of rises and falls on a tick tape (one line a trade) and a counter-trend rule
// replayed over it.
//
// ayumimake marks each trade with a signed count: n > 0 rises in a row, n < 0 falls, the
// row that turns the direction closing the old run with 0 (100, 101, 102, 103, 102, 101,
// 100, 101 give 0, 1, 2, 3, 0, -1, -2, 0). Runs of three or more are listed where they end,
// and how often runs of 1 to 10 rises and falls occurred closes the runs report; a run
// longer than 20 is left out of those counts, and a run still open at the end is not
// counted.
//
// ayumianalysis buys at the ask after three or more falls, sells at the bid after three
// or more rises, and closes when the trade price has moved more than 20 from the entry
// either way (at the bid for a long, the ask for a short) or at the previous row's trade
// price when the day changes. One line a closed trade; a position open at the end is
// dropped.
//
// Both read the whole input and write their files through temporary files; false, with
// nothing written, when the input cannot be read or a file cannot be written.

#include <string>

namespace qarn::analysis {

/// The marked tape (fields 1 to 6 and the count; the header "日付,..." gains ",歩み情報";
/// other lines that do not qualify are copied) and the runs report. A row qualifies when
/// its price field reads as a number and its date field as a date; fields 1 to 10 that a
/// line lacks read "0".
bool ayumimake(const std::string& inputpath, const std::string& markedpath, const std::string& runspath,
               int datefield, int pricefield);

/// The trade list of the counter-trend rule over a marked tape; the time is the field
/// after the date field. Rows lacking a number, the date, or with an ask or bid of 0 are
/// passed over.
bool ayumianalysis(const std::string& inputpath, const std::string& outputpath, int datefield, int pricefield,
                   int askfield, int bidfield, int countfield);

}  // namespace qarn::analysis
