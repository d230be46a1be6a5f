#pragma once
// Company data of the stocks the imports added, and the list of new listings: the
// registered name, its kana reading and the company's web address read from two web
// services into a dated code-list file, the kana index, the added-stock list, the stock
// master and 企業url.txt; and the quote service's new-listings page kept cumulatively in
// yahoo/新規上場銘柄.txt. The hosts are the settings companypage_host, profilepage_host
// and newlistingpage_host.

#include <functional>
#include <string>

namespace qarn::download {

/// Gives every stock of the code-list file at the path its kana index
/// row (registered name and reading from fields 4 and 5, replaced in place when the code
/// has a row, appended otherwise), takes it out of the added-stock list, writes qarn.ind
/// in reading order and qarn.add, and reloads the kana index. A code the stock master
/// lacks gets the lookup's message and no row. Each listed stock in turn becomes the chart
/// stock. progress, when given, gets each used line's code and the share of the lines
/// read in percent.
void kanaindexaddnew(const std::string& path, const std::function<void(const std::string&, double)>& progress = {});

/// For the stocks of the added-stock list: reads the web address from the portal's company
/// page and name, reading and address from the profile service, writes the code-list file
/// systemfolder + prefix + yyyymmdd + ".txt", hands it to kanaindexaddnew and
/// codelistmasterupdate, and writes 企業url.txt anew. Does nothing when the list is empty.
void newstockcompanyfetch(const std::string& prefix);

/// Rewrites yahoo/新規上場銘柄.txt: the listings of the new-listings page, then those of
/// the previous file that the page no longer shows.
void newlistingsfetch();
/// The same from the broker's list of new listings (brokerpage_host): the listings dated in
/// the current month, read down to the first one of an earlier month.
void newlistingsfrombroker();

}  // namespace qarn::download
