#pragma once
// The real-time work file qarn.rtw in the system folder: 24-byte records, record k for
// data slot k (record 1 unused), each the stock's tick-run count (a 32-bit float) and
// five 32-bit values. Its in-memory copy is realtimeworktable (system_tables.h).

#include <cstdint>
#include <span>
#include <string>

#include "platform/record_file.h"
#include "store/system_tables.h"

namespace qarn::store {

inline constexpr std::size_t realtimeworkrecordlength = 24;

std::string realtimeworkpath();

platform::Bytes encoderealtimeworkrecord(const realtimeworkrecord& record);
realtimeworkrecord decoderealtimeworkrecord(std::span<const std::uint8_t> record);

/// Loads records 2 .. stockcount into realtimeworktable (sized to stockcount) with every
/// tick-run count 0, and zeroes the counts in the file: the file is rewritten whole
/// (through a temporary file) when a count was not 0, so a failure leaves it as it was.
/// Throws platform::FileError.
void rtwcountersreset();
/// Reads the record of the data slot into realtimeworktable; a slot outside the table is
/// ignored, a record the file does not hold reads as zeros.
void rtwrecordread(std::int16_t slot);
/// Reads every record of the table's slots at once, as rtwrecordread does one: what a pass
/// over every stock reads before its first stock. The file stays open and mapped for the
/// next read, which still sees it as it then is.
void rtwrecordsread();

}  // namespace qarn::store
