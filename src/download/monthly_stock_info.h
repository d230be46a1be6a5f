#pragma once
// The monthly stock information of the web download: each stock's industry and market
// read from its page on the company-profile service (profileservice_host) into
// 銘柄情報.txt of the system folder, then names and readings carried into the kana index
// and listing code, name, sector, listing type and rank into the stock master; and the
// listing and sector codes of one new listing from its page.

#include <optional>
#include <string>

#include "platform/files.h"

namespace qarn::download {

/// systemfolder + "銘柄情報.txt".
std::string stockinfopath();

/// Rewrites 銘柄情報.txt: the date line "yyyymmdd" of today, then a line per kana index
/// stock in code order, the deleted stocks left out: code, listing code, "short name",
/// "company name", "reading", sector code, listing type, stock rank. Industry, market and
/// short name come from the stock's profile page where it gives them, the rest from the
/// kana index and the stock master; the index and foreign pseudo-stocks read no page. A
/// page that could not be fetched is named in failedpages and its stock keeps the
/// master's values. The file is replaced whole at the end; its failure is returned.
platform::WriteResult stockinfofetch();

/// Hands 銘柄情報.txt to the name-change check, then to kanaindexrefresh and
/// stockmasterrefresh, and shows the lines they passed over. A missing file changes
/// nothing and says so.
void stockinfocheck();

/// kanaindexaddnew and codelistmasterupdate over the stock information file, showing
/// their status and progress in the web download window and beeping when done. A file
/// that cannot be read, or a system file that cannot be written, is shown as a warning.
void kanaindexrefresh(const std::string& path);
void stockmasterrefresh(const std::string& path);

/// The work file of the yahoo folder that keeps the profile page last read, converted.
inline constexpr const char* profileworkfile = "fundamental.txt";

/// The stock's profile page (/biz/fundamental/<code>.html), converted to code page 932 and
/// kept in the work file; nothing when it could not be fetched (then named in failedpages,
/// the work file emptied).
std::optional<std::string> profilepagesaved(const std::string& code);

/// The listing code ("1" to "3", "3" by default) and the sector code ("10" by default) of
/// the stock's profile page, as profilecodesfetch last read them.
extern std::string profilelistingcode;
extern std::string profilesectorcode;

/// Reads the stock's profile page (kept in yahoo/fundamental.txt) into profilelistingcode
/// and profilesectorcode. A page that could not be fetched is named in failedpages and
/// leaves the defaults.
void profilecodesfetch(const std::string& code);

}  // namespace qarn::download
