#pragma once
// The day's quotes of every stock of the download list, as lines of the run's price file
// yahoo/YahooHtm.txt (and, from the first source, of the financial-data file ZaimuHtm.txt).
// The first source shows up to 50 stocks on one page: a batch that yields no line, or whose
// prices do not hold together, is rolled back and fetched again, three attempts in all.
// The second source shows one stock a page (historypage2_host).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qarn::download {

/// The stock's symbol from the market letters: "7203.t"; the bare code when the table
/// holds no letter for it.
std::string quotesymbolbuild(std::int32_t code);
/// The symbols of a download-list code on the first and the second source's pages.
std::string firstsourcesymbol(const std::string& code);
std::string secondsourcesymbol(const std::string& code);

/// One batch of the first source from the position after batchstart: fetched, parsed and,
/// when it failed and has attempts left, set up to come again.
void quotebatchstep();
/// Fetches the first source's page of the symbols (joined by ",") into yahoodata.txt.
void quotebatchfetch(const std::string& symbols);
/// Reads the batch's stocks (batchstart to batchstart + batchlast) from yahoodata.txt into
/// the price and financial-data files; sets batchbad, linecursor and the line counts. A
/// stock is found by a piece equal to its page code on a line of at least 100 pieces.
void quotebatchparse();
/// The same, a stock found on any line by a piece whose text between its first ":" and the
/// next ")" is its page code.
void quotebatchparsecolon();

/// The financial-data lines (code, the seven figures, the fiscal-year month and the trading
/// unit, ended by CR LF) of the codes on a first-source page in code page 932: each code
/// searched, on any line, from the line where the block before it ended; a figure its
/// block lacks is written as its default. An empty line for a code the page does not show.
std::vector<std::string> financebatchlines(std::string_view cp932, const std::vector<std::string>& codes);

/// Every position of the download list from the second source, one page each.
void quotepageloop();
/// Fetches the second source's page of the symbol into yahoodata.txt.
void quotepagefetch(const std::string& symbol, int position);

}  // namespace qarn::download
