#pragma once
// The separate download program: found in its folder, started with argument 1 or 2, and
// the tables it may have changed read again after it ends.

#include <string>

#include "platform/process.h"

namespace qarn::app {

inline constexpr const char* downloadprogramname = "vuriziz";
inline constexpr const char* downloadmissingmessage = "株ぽるげっとがインストールされていません。";

/// downloadprogramfolder() + "vuriziz".
std::string downloadprogrampath();

/// Starts the program with "/1" or "/2" in its own folder, up to three tries; a process
/// that was not started when the program is missing or every try failed.
platform::Process downloadprogramrun(int argument);

/// After the program has ended: registry group 27, the deleted list, the stock master, the
/// kana index and the added list are read again, and the market index is the chart stock
/// and the second stock.
void downloadreload();

}  // namespace qarn::app
