#pragma once
// The trade journal (the [Bus] file "meisai_file ", qarn.trn by default): a count-first
// file of 68-byte rows, two rows per trade, with the user's cash in its header.

#include <span>
#include <string>

#include "store/fields.h"
#include "store/system_tables.h"

namespace qarn::store {

constexpr std::size_t tradejournalrecordlength = 68;

tradejournalrecord decodeTradeJournalRecord(std::span<const std::uint8_t> bytes);
Bytes encodeTradeJournalRecord(const tradejournalrecord& record);

/// Reads the journal and refreshes each row's name and latest date and close from the
/// master and the daily bars as of today (a row of the same code as the row before reuses
/// its lookup). Leaves the chart stock and the daily bars at the last row looked up. A
/// count of 0 leaves the table as it was.
void tradejournalload();
/// Writes the header and rows 1 to tradejournalcount (through a temporary file); rows the
/// file held beyond them stay. Throws FileError, writing nothing, when the journal is there
/// but cannot be read; a missing journal is written new.
void tradejournalsave();

}  // namespace qarn::store
