#pragma once
// The deleted (qarn.del) and added (qarn.add) stock lists of the system folder.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/files.h"
#include "store/system_tables.h"

namespace qarn::store {

constexpr std::size_t stocklistentrylength = 24;

stocklistentry decodeStockListEntry(std::span<const std::uint8_t> bytes);
Bytes encodeStockListEntry(const stocklistentry& entry);

/// The bytes of a stock-list file (qarn.del, qarn.add): record 1 the count and a blank
/// name, records 2 to count + 1 the entries.
std::string stocklistfilebytes(const platform::Table<stocklistentry>& list, int count);

/// Loads systemfolder + "qarn.del", created empty when missing (read as empty when it
/// cannot be created).
void deletedlistload(const std::string& systemfolder);
/// Loads systemfolder + "qarn.add" in the same way.
void addedlistload(const std::string& systemfolder);

/// -1 when the code is in the deleted list, else 0.
int deletedcodecheck(std::int32_t code);
/// The same test for a stock master row.
int deletedlistcontains(const stockmasterrecord& row);

// Edits of qarn.del in the system folder in force. Each writes the whole file through a
// temporary file and then reads the list back from disk, so that a failed write leaves
// both the file and the list as they were.

/// Takes the first entry of the code out of the list; nothing happens (and success is
/// returned) when the list is empty or does not hold the code.
platform::WriteResult delfileremove(std::int32_t code);
/// Reads the list from disk and sets the deleted flag (-1 or 0) of the first entry of the
/// code; the list is written back also when no entry has the code.
platform::WriteResult deletedflagset(std::int32_t code, std::int16_t flag);
/// Reads the list from disk and sets every entry's delete counter to 1, calling progress
/// with each entry's number and the count; an empty list is neither read further nor
/// written.
platform::WriteResult deletedcountersreset(const std::function<void(int, int)>& progress);

// The same from the system folder in force.
void deletedlistload();
void addedlistload();

}  // namespace qarn::store
