#pragma once
// Checks of the stored daily prices over the whole market, the repair of the days they
// find, the list of every stock's newest stored day, and the alignment of a dated CSV file
// to the trading days of the market index.

#include <cstdint>
#include <functional>
#include <string>

namespace qarn::maintenance {

/// Called before each stock with its code and the progress in percent.
using checkprogress = std::function<void(std::int32_t code, double percent)>;

/// 不正データチェック.txt in the price folder: each stock's first day without data after its
/// data began, or the newest day when there is none. False after the message when the
/// file cannot be written.
bool invaliddatacheck(const checkprogress& progress);

/// The repair list's lines that count (a four-digit code the master holds, a date): their
/// number, for the question asked before the repair.
int repairlinecount(const std::string& listpath);
/// Empties every stored day before the listed date of each listed stock, all or nothing.
/// Returns the end of the failure's warning (unchangedtail), empty when the repair stands.
std::string invaliddatarepair(const std::string& listpath, const checkprogress& progress);

/// CheckTodayData.txt in the folder "yahoo" of the application folder: the newest stored
/// day, then every stock of the kana index that has a stored value that day.
bool todaydatawrite();

/// "データ補間": the file aligned to the market index's trading days, written to the path
/// followed by ".csv". progress gets the percent of lines read.
bool csvdatefill(const std::string& path, const std::function<void(double)>& progress);
/// "日付チェック": only the lines on index trading days, each after the index's next-day move.
bool csvdatecheck(const std::string& path, const std::function<void(double)>& progress);

}  // namespace qarn::maintenance
