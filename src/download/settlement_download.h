#pragma once
// The settlement download of the quarter months: every stock's results read from the
// company-profile service (profileservice_host: its 単独, 連結 and 中間 pages) into one line
// of yahoo/AccountHtm.txt, which is then imported into qarn.acc; and the reader of the
// second source's results page (historypage2_host), which writes the same line.
//
// The line: code, name, then three groups of values in the order of the items below:
// group 1 (16 items x 3 values, the 単独 figures), group 2 (14 x 3, the 連結 figures) and
// group 3 (13 x 2, the 中間 figures). A period value is "yyyy/mm" (default "2000/01"),
// any other a plain number (default "0"); a value no page gives keeps its default.

#include <string>
#include <string_view>
#include <vector>

#include "download/financial_imports.h"

namespace qarn::download {

/// Settlement lines written by the running settlement download.
extern int accountlinecount;
/// The codes of the stocks whose three pages all failed in the running download: their
/// line is their stored record's, or none when they have none, so that the import keeps
/// the figures they had.
extern std::vector<std::string> accountkeptcodes;

/// How the profile service's pages are read: the labels of the two per-share rows, and
/// whether a page's scan ends at its last item's row (総資産経常利益率; on the 中間 page
/// 自己資本比率) or goes through every row.
struct profilereading {
    std::string_view earningslabel;
    std::string_view equitylabel;
    bool endsatlastitem;
};
/// The web download's quarterly step.
inline constexpr profilereading webprofilereading{"EPS", "BPS", false};
/// The maintenance window's settlement download.
inline constexpr profilereading maintenanceprofilereading{"1株当期利益", "1株純資産", true};

/// Writes yahoo/AccountHtm.txt anew with a line per stock of the master, in master order,
/// from the profile service's pages, imports it into qarn.acc (accountdataimport) and
/// reloads the results. The file is replaced only when every line is read, so a run cut
/// short leaves the earlier file whole; pages that could not be fetched leave their
/// defaults and are named in failedpages. Nothing is imported when the file could not be
/// written (the warning names it).
financeimportresult accountdownload(const profilereading& reading = webprofilereading);

/// Deletes the page work files of the settlement readers.
void accountfileclear();

/// The settlement line (ended by CR LF) of a stock from the profile service's three pages;
/// index is the stock's master row, for the progress bar. When none of the pages could be
/// fetched, the stock's stored line (accountlineof; empty when it has no record) and its
/// code in accountkeptcodes.
std::string accountfromprofilepages(const std::string& code, const std::string& name, int index,
                                    const profilereading& reading = webprofilereading);

/// The same line from the second source's one results page and its two tables: the second
/// table gives groups 1 and 3 (first value), the first table groups 2 and 3 (second value).
std::string accountfromfiscalpage(const std::string& code, const std::string& name, int index);

}  // namespace qarn::download
