#pragma once
// The kana index qarn.ind: the stocks in the order of the readings of their names, the
// counts of the name menus, and the lookups by reading and by code.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "store/stock_master.h"
#include "store/system_tables.h"

namespace qarn::store {

constexpr std::size_t kanaindexrecordlength = 106;

kanaindexrecord decodeKanaIndexRecord(std::span<const std::uint8_t> bytes);
Bytes encodeKanaIndexRecord(const kanaindexrecord& record);

/// The kana index as qarn.ind bytes: rows 1 to kanaindexcount.
std::string kanaindexfilebytes();

/// Loads systemfolder + "qarn.ind" and counts the name menus. Mode 1 also purges: rows
/// whose code is not a stock of the master are dropped, masterindex is refreshed and the
/// file rewritten (through a temporary file). Needs the stock master loaded. Throws
/// SystemFileError and changes nothing on failure.
void kanaindexload(const std::string& systemfolder, int mode, int deleteshow_check);

/// kanaindexload with its question: "qarn.ind" is missing.
LoadChoice kanaindexloadasking(const std::function<std::string()>& systemfolder, int mode,
                               const std::function<int()>& deleteshow_check,
                               const std::function<void()>& settingsdialogshow);

/// The first row whose reading begins with the text (the index in reading order); when
/// none does, the row where such a reading would stand.
int kanaindexsearch(const std::string& text);
/// -1 when a row has the code (the index sorted by code), else 0.
int kanaindexhascode(std::int32_t code);
/// Name and reading of the first row with the code, or "未登録" each.
void indexnameget(std::int32_t code, std::string& name, std::string& reading);

/// The grid cells of the name menus that a reading's first kana counts in (none for a
/// reading that does not begin with one of ｱ to ﾝ).
std::vector<int> kanacells(const std::string& reading);

// The same from the system folder and deleteshow_check in force.
void kanaindexload(int mode);
LoadChoice kanaindexloadasking(int mode, const std::function<void()>& settingsdialogshow);

}  // namespace qarn::store
