#pragma once
// Price-range probability tables: in bands of w yen, the share of a set of bars whose span
// between two of their four prices reaches each band. Twelve tables: six spans (high -
// open, open - low, high - close, close - low, high - low, |open - close|) over every
// counted bar, then the same six over the counted bars whose profit is 0 or more. A band
// line reads "   0円以上の値幅になる確率,100": the band's lower bound, then count k over
// count 1 rounded to four decimals (halves to even) in percent (1 of 32 gives 3.12).
//
// Both procedures read the whole input and write the whole report through a temporary
// file; they return false, writing nothing, when the input cannot be read or the report
// cannot be written. Lines that do not qualify, or lack a field read, are skipped.

#include <string>

namespace qarn::analysis {

/// The bars of a trade file: from the first trade row whose profit field is not 0 on,
/// each trade row (date field a trade file's date as TextFields::tradedate reads it,
/// profit field a number) counts the chart stock's daily bar of its date
/// (dailydateindexnear, which warns of a date before the first bar: that row is skipped),
/// and again in the second set when its profit is 0 or more. Bands of 10 yen, bounds four
/// characters wide. The caller has loaded the chart stock's bars.
bool traderangeprobability(const std::string& inputpath, const std::string& outputpath, int datefield,
                           int profitfield);

/// The bars of an intraday bar file (fields 3 to 6 open, high, low and close; the time
/// field a date or time): day part 2 the bars whose time begins "09", 3 those beginning
/// "12", 4 every bar, any other none; the second set holds the bars whose close (field 6)
/// is 0 or more. Bands of `width` yen, bounds six characters wide. A width below 1 is
/// refused with "指定値が正しくありません。".
bool barrangeprobability(const std::string& inputpath, const std::string& outputpath, int timefield, int daypart,
                         int width);

}  // namespace qarn::analysis
