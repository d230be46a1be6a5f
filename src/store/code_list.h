#pragma once
// The code list (kabucode.dat and the one-stock correction texts): a header line holding
// the list's date, then a line a stock of eight comma-separated fields, the three names in
// double quotes: code, listing code, "short name", "registered name", "reading", sector
// code, listing kind, stock rank. Text in code page 932 on disk, UTF-8 here.

#include <array>
#include <string>
#include <string_view>

#include "store/system_tables.h"

namespace qarn::store {

/// A line of exactly 6 or 8 characters: the list's date ("yyyymmdd" as written).
bool codelistheaderline(std::string_view line);

/// The fields of a stock line, 1 to 8 (element 0 unused); the quoted fields 3 to 5 without
/// their first and last character. count is the number of fields the line held (a line of
/// more than eight keeps the first eight).
struct codelistfields {
    std::array<std::string, 9> field;
    int count = 0;
};
codelistfields codelistlineread(std::string_view line);

/// The stock line of the fields, the names in quotes, ended by CR LF.
std::string codelistlinewrite(const codelistfields& fields);

/// The fields of the stock lists' line of a kana index entry and its master row: the
/// entry's code, the listing code, the short name (the master name's first 8 characters
/// cut before a half-width blank), the registered name and reading (their first 25
/// characters cut likewise), the sector code, listing kind and rank.
codelistfields stocklistfields(const kanaindexrecord& entry, const stockmasterrecord& stock);

}  // namespace qarn::store
