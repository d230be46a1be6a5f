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

namespace qarn::download {

/// Settlement lines written by the running settlement download.
extern int accountlinecount;

/// Writes yahoo/AccountHtm.txt anew with a line per stock of the master, in master order,
/// from the profile service's pages, imports it into qarn.acc (accountdataimport) and
/// reloads the results. The file is replaced only when every line is read, so a run cut
/// short leaves the earlier file whole; pages that could not be fetched leave their
/// defaults and are named in failedpages.
void accountdownload();

/// The settlement line (ended by CR LF) of a stock from the profile service's three pages;
/// index is the stock's master row, for the progress bar.
std::string accountfromprofilepages(const std::string& code, const std::string& name, int index);

/// The same line from the second source's one results page and its two tables: the second
/// table gives groups 1 and 3 (first value), the first table groups 2 and 3 (second value).
std::string accountfromfiscalpage(const std::string& code, const std::string& name, int index);

}  // namespace qarn::download
