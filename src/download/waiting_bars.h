#pragma once
// Today's bars while an import changes the store. The import moves, remakes and puts back
// the daily block files, and reads the header as stored, which does not count a day the
// real-time side counted in memory only; a bar the recording wrote into today's entry
// meanwhile would be lost to the import's rewrite or roll-back. So while an import holds
// the store, the recording's bars wait in qarnt.bar in the system folder, one record per
// data slot: the date the bar is of, the block file and day of today's entry as memory
// counted them when the import began, and the bar. When the import ends, done or put back,
// and at the next start after a kill, each waiting bar goes into its entry when that
// day's date slot still holds its date, and the file goes.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/dates.h"
#include "platform/record_file.h"
#include "store/daily_blocks.h"

namespace qarn::download {

/// Today's entry as memory counted it when the import began: a block file and its day.
struct heldday {
    int blockfile = 0;
    int day = 0;
};

/// Today's entry while an import holds the store; nothing otherwise.
std::optional<heldday> importheldday();

/// qarnt.bar in the system folder.
std::string waitingbarspath();
constexpr std::size_t waitingbarrecordlength = 32;
/// The record of a bar of the date waiting for the entry.
platform::Bytes waitingbarbytes(const heldday& entry, platform::DateTime date, const store::dailyslot& bar);

/// From an import's start: the recording's bars wait (importheldday). Taken once, so that
/// a hold an import left stays as it began.
void todayholdbegin();
/// After the import's change of the store stood or was put back: the day memory counted
/// beyond the stored days is counted again, the waiting bars go into their entries and the
/// hold ends. When the bars cannot be written, they and the hold stay.
void todayholdend();

/// The next start's part, after the store's roll-back and the recording's intent: the
/// waiting bars a kill left go into their entries, under the store lock and when no
/// journal of the store is left. Nothing when another copy holds the store.
void waitingbarsfinish();

}  // namespace qarn::download
