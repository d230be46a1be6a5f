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

/// Imports a margin-balance text file (date line, then "code,name,first,second" lines)
/// into the slot of the first trading day of the market index after the Sunday that
/// follows the file's date less daysback days. Returns false after showing
/// "信用データ更新ファイルが見つかりません。" when the file cannot be imported; nothing
/// it wrote then stays.
bool marginfileimport(const std::string& path, int daysback);

}  // namespace qarn::download
