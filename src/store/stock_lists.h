#pragma once
// The deleted (qarn.del) and added (qarn.add) stock lists of the system folder.

#include <cstdint>
#include <span>
#include <string>

#include "store/system_tables.h"

namespace qarn::store {

constexpr std::size_t stocklistentrylength = 24;

stocklistentry decodeStockListEntry(std::span<const std::uint8_t> bytes);
Bytes encodeStockListEntry(const stocklistentry& entry);

/// The bytes of a stock-list file (qarn.del, qarn.add): record 1 the count and a blank
/// name, records 2 to count + 1 the entries.
std::string stocklistfilebytes(const platform::Table<stocklistentry>& list, int count);

/// Loads systemfolder + "qarn.del" (created empty when missing).
void deletedlistload(const std::string& systemfolder);
/// Loads systemfolder + "qarn.add" (created empty when missing).
void addedlistload(const std::string& systemfolder);

/// -1 when the code is in the deleted list, else 0.
int deletedcodecheck(std::int32_t code);
/// The same test for a stock master row.
int deletedlistcontains(const stockmasterrecord& row);

// The same from the system folder in force.
void deletedlistload();
void addedlistload();

}  // namespace qarn::store
