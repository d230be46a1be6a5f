#pragma once
// Two text files of the system folder: 企業url.txt (each company's home page) and
// 株式分割.txt (each stock's splits and consolidations), found by stock code.

#include <cstdint>
#include <string>
#include <string_view>

#include "store/system_tables.h"

namespace qarn::store {

/// Loads systemfolder + "企業url.txt" (created empty when missing), sorted by code.
void companyurlload(const std::string& systemfolder);
/// The company's address cut before its first blank; "" when the code has none.
std::string companyurlget(std::int32_t code);
/// True for an address the browser may be asked to open: http:// or https:// followed by
/// a host, without blanks or control characters. The list comes from downloaded pages, so
/// anything else is refused before it reaches the browser launcher.
bool iswebaddress(std::string_view url);

/// Loads systemfolder + "株式分割.txt" (created empty when missing): one row per stock of
/// the master, its splits newest first; a split within 10 days of one already read is a
/// duplicate and skipped.
void splitlistload(const std::string& systemfolder);
/// Rewrites systemfolder + "株式分割.txt" from the list (three heading lines, then every
/// split of every stock still in the master, newest rights date first).
void splitlistsave(const std::string& systemfolder);
/// The code's row in splitlist, or -999.
int splitlistindex(std::int32_t code);

// The same in the system folder in force.
void companyurlload();
void splitlistload();
void splitlistsave();

}  // namespace qarn::store
