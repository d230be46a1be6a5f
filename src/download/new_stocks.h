#pragma once
// New stocks met by the store imports: a data slot (a new one after the last, or the slot
// of a confirmed-deleted stock), empty records at that slot in every per-stock file, the
// added-stock list, and at the end of the import the stock master in code order.

#include <cstdint>
#include <string>

#include "download/price_file.h"
#include "store/fields.h"

namespace qarn::download {

/// Which import runs the step: the new-day import also empties the trend-line and
/// real-time work records of the slot.
enum class importkind { newday, storedday };

/// Gives the stock of the line a data slot and returns it. The day's block file is the
/// block file the import writes the day into. The caller has made sure that the code is
/// neither in the stock master nor already in runaddedlist.
int newstockadd(const stockline& line, int dayblockfile, importkind kind);
/// After the last line: merges the stocks added with new slots into qarn.sys, rewrites the
/// stock master when slots were reused, and reloads the master and the kana index.
void newstocksfinish();

/// A stock record of 100 empty days (0, 0, 0, 0, -1).
store::Bytes emptydailyrecord();

/// The 16-character master name of a price file's name: its first 16 bytes in code page
/// 932, blank-padded, as the file will hold it.
std::string mastername(const std::string& name);

}  // namespace qarn::download
