#pragma once
// Weekly margin balances: the week slot a new trading week opens in the margin block
// files, and the import of a margin-balance text file into the slot of its week.

#include <string>

#include "platform/dates.h"

namespace qarn::download {

/// Gives the week of the date its slot in the newest margin file (a new margin file when
/// that one is full) and stamps the date; warns "更新信用データ日付のファイルが見つかりません。"
/// when there is no slot.
void margindatestamp(platform::DateTime date);

/// The week a margin file's date stands for: the market index's first trading day after
/// the Sunday on or after the date less daysback days. Loads the index's bars; throws
/// importfailure when no trading day follows that Sunday.
platform::DateTime marginweekdate(platform::DateTime filedate, int daysback);

/// The days back of a margin update file: 7 when its name begins with "X", else 14.
int marginweekoffset(const std::string& path);

/// Imports a margin-balance text file (date line, then "code,name,first,second" lines)
/// into the slot of marginweekdate(the file's date, daysback). A line with fewer than four
/// fields or balances that are not numbers fails the import, or is passed over with
/// skipbadbalances. Returns false after showing "信用データ更新ファイルが見つかりません。"
/// when the file cannot be imported; nothing it wrote then stays.
bool marginfileimport(const std::string& path, int daysback, bool skipbadbalances = false);

}  // namespace qarn::download
