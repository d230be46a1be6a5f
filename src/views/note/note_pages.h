#pragma once
// The stock note's pages: five plain-text files a stock (code page 932, CR LF lines) below
// the application folder — the saved results (決算書), the company profile (概要), the results
// history (財務), the investment indicators (指標) and the user's own note (ノート). The
// profile, history and indicator pages are fetched again from the company-information
// site (the [Bus] key companyinfopage_host) and reduced from HTML to lines of text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qarn::views {

/// The page kinds, in the order of the window's buttons.
enum notepagekind : int { resultspage = 0, profilepage = 1, historypage = 2, indicatorpage = 3, userpage = 4 };
inline constexpr int notepagecount = 5;

/// appfolder + the kind's folder ("nikkei/database/", "nikkei/company/",
/// "nikkei/finance/", "nikkei/guide/", "note/") + the code + ".txt".
std::string notepagepath(int kind, std::int32_t code);

/// The lines of a company page's text (download::tagtextlines), kept from the one after
/// the first line that begins with "ニュース".
std::vector<std::string> notepagelines(std::string_view page);

/// Fetches the company page of the kind (1 to 3) for the code and replaces its page file
/// with the page's lines. A failed fetch, or a page that gives no line, keeps the page file
/// as it was and returns why; success returns "".
std::string companypagefetch(std::int32_t code, int kind);

}  // namespace qarn::views
