#pragma once
// The price-update window's web-history family: operations that build day price files
// (yahoo/K<yyyymmdd>.txt) and margin-balance files (yahoo/S<yyyymmdd>.txt) for the trading
// days and weeks the store lacks, from the history pages of two price sources, so that
// several missed days can be imported at once; the market index's day volumes from a
// quote page; the latest trading date from a ranking page; and the stock-master update
// from a code-list file.
//
// Their shared state (historyrange, newtradingdays, indexvolumes, marginreferenceday,
// newmarginweeks) is in download_tables.h. The order a caller keeps: one preparing
// operation; indexvolumesfetch before the price download of 1001 and 1002; a price and a
// margin download per stock (either source); the imports of the day price and margin-balance
// files; historyfilesfinish last. The page hosts are the settings historypage_host,
// historypage2_host, indexquotepage_host and rankingpage_host.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "download/download_tables.h"
#include "download/history_pages.h"

namespace qarn::download {

/// What an operation of the family did: ok, or the page or file that failed and why. A
/// download that fails writes nothing.
struct historyoutcome {
    bool ok = true;
    std::string failure;
};

/// Sets historyrange (1983/01/01 to today) and loads the reference stock 6501 as the chart
/// stock as of today; from its history pages finds the trading days after the store's
/// newest day (newtradingdays, a day price file each holding the date line, indexvolumes
/// 0) and the margin weeks after marginreferenceday (newmarginweeks, a margin-balance file
/// each). The first source's pages; historydaysprepare2 the second source's. On a failed
/// page nothing is created and both lists are left empty.
historyoutcome historydaysprepare();
historyoutcome historydaysprepare2();

/// The market index's volume of each day of newtradingdays from the third source's quote
/// page (the page figure times 10); entries the page lacks stay as they were.
historyoutcome indexvolumesfetch();

/// Appends the stock's line "code,listing code,name,open,high,low,close,volume" to the day
/// price file of every day its history pages show after the store's newest day, and the
/// zero line to the files of the new days it lacks (unless nozerolines is not 0 or the code
/// is in the deleted list). The name is written as passed. The first source's pages;
/// pricehistoryfetch2 the second source's.
historyoutcome pricehistoryfetch(std::int32_t code, std::int16_t listingcode, const std::string& name,
                                 std::int16_t nozerolines);
historyoutcome pricehistoryfetch2(std::int32_t code, std::int16_t listingcode, const std::string& name,
                                  std::int16_t nozerolines);

/// Appends the stock's line "code,name,first balance,second balance" (in thousands) to the
/// margin-balance file of every week its margin pages show after marginreferenceday.
historyoutcome marginhistoryfetch(std::int32_t code, const std::string& name);
historyoutcome marginhistoryfetch2(std::int32_t code, const std::string& name);

/// After the imports: deletes the day price files, sets newestdayindex from the stock
/// master's header, moves each margin-balance file to credit/data/<prefix><yyyymmdd>.txt
/// (deletes it instead when keepmarginfiles, the window's stockchange box, is off; with the
/// prefix "X" also writes credit/data/Z<yyyymmdd>.txt dated two trading days after the
/// week) and deletes the work files.
historyoutcome historyfilesfinish(const std::string& prefix, bool keepmarginfiles);

/// Fetches the ranking page once into yahoo/yahoodate.htm and runs rankingdateread on it;
/// on a failed request rankingdate stays as it was.
historyoutcome rankingdatefetch();

/// "yyyymmdd" of the latest trading date, set by rankingdateread.
extern std::string rankingdate;

/// Reads the saved page: the first piece (lines cut again at line feeds) whose first 10
/// characters are a date gives rankingdate; today's date when none does. Bytes of the page
/// that are not code page 932 do not stop the reading. A missing file fails with 53.
void rankingdateread(const std::string& path);

/// The first source's daily price table (/t) and weekly margin table (/bt).
enum class historytable { prices, margins };
/// Page p (its rows from p x 50) of the table of the symbol over the range, at
/// historypage_host.
pageaddress historytableaddress(historytable table, const std::string& symbol, int page,
                                const historyrangetexts& range);
/// The code as the first source's price pages name it: the index and exchange-rate codes
/// have symbols of their own (1001 is 998407).
std::string historysymbol(std::int32_t code);

/// A dated row of a history page with its values as they are written: open, high, low,
/// close and volume of a price row, the two balances (in thousands) of a margin row.
struct historyrow {
    platform::DateTime date = 0;
    std::vector<std::string> values;
};
/// Where an index code's volume comes from: the market index volumes of newtradingdays
/// for 1001 and 1002 (the price update), or "0" for every index code.
enum class indexvolumerule { newdays, zero };
/// The complete price rows of a first-source page, in page order: a date cell, then open,
/// high, low, the close (bold or plain) and the volume in thousands on the next five lines.
std::vector<historyrow> historypricerows(const historypage& page, std::int32_t code, indexvolumerule rule);
/// The complete margin rows of a first-source page, in page order.
std::vector<historyrow> historymarginrows(const historypage& page);

/// yahoo/S<yyyymmdd>.txt, the margin-balance file of a week.
std::string marginfilepath(platform::DateTime week);
/// Moves the week's margin-balance file to credit/data/<prefix><yyyymmdd>.txt; an old file
/// of that name goes also when the week has none.
historyoutcome marginfilemove(platform::DateTime week, const std::string& prefix);

/// True for the codes of the index and foreign pseudo-stocks, which have no company pages:
/// 1001, 1002, 1004 to 1009, 1020, 1051 to 1054, 1061, 1062 and 1071 to 1073 (not 1003).
bool isindexcode(std::int32_t code);

/// Sets listing code, name, sector code, listing-type code and stock rank of every stock
/// of the code-list file that the master holds, rewrites qarn.sys and reloads the master.
/// A line of the master's stocks with fewer than eight fields, or whose numbers are not
/// 16-bit whole numbers, is passed over and listed in refusedlines. progress, when given, gets each used line's code and the share of the
/// lines read in percent.
void codelistmasterupdate(const std::string& path,
                          const std::function<void(const std::string&, double)>& progress = {});

}  // namespace qarn::download
