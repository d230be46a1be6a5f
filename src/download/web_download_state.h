#pragma once
// The state one web download run shares between its steps: the market date, the list of
// stocks to fetch with its new listings, the price lines written, and the position of the
// quote batches. Every run sets it afresh; resetwebdownloadstate empties it (tests).

#include <string>
#include <string_view>
#include <vector>


namespace qarn::download {

/// The run's market date "yyyymmdd", the date line of the price file.
extern std::string quotedate;

/// A stock of the download list as kabugetmeigara.txt holds it; the name keeps its quotes.
struct downloadentry {
    std::string code;
    std::string listingcode;
    std::string name;
    std::string sectorcode;
};
/// The stocks the run fetches: position p (from 1) is downloadlist[p - 1]. The kana index's
/// stocks come first, the newlistingcount new listings last.
extern std::vector<downloadentry> downloadlist;
extern int newlistingcount;

/// Stock lines written to the price file, and those of them that belong to new listings.
extern int writtenlinecount;
extern int newlistinglinecount;

/// The quote batches of the first source: the list position of the last code of the
/// previous batch (during a batch, of its first code), the codes of the batch minus one,
/// the failed attempts of the batch, whether the parser found prices that do not hold
/// together, and the page line where the parser looks for the next stock.
extern int batchstart;
extern int batchlast;
extern int batchtries;
extern bool batchbad;
extern int linecursor;

/// The entry at position p (from 1).
const downloadentry& downloadat(int p);
/// True when position p lies among the new listings at the end of the list.
bool isnewlisting(int p);

/// The backups and work-file deletions that failed during the run, each naming its file;
/// they do not stop the run, which shows them in its status line.
extern std::vector<std::string> housekeepingfailures;

/// A price line of the stock: code, listing code, quoted name, open, high, low, close, the
/// volume (shares, as text) in thousands, sector code.
std::string priceline(const downloadentry& stock, std::string_view open, std::string_view high,
                      std::string_view low, std::string_view close, std::string_view volume);

/// Adds the UTF-8 lines (each ended by CR LF) to the end of the work file of the yahoo
/// folder in code page 932. The file is replaced whole, so a failure leaves it as it was;
/// a failure throws std::runtime_error naming the file (it ends the run).
void yahoofileappend(const std::string& name, std::string_view lines);

/// Replaces the work file `to` of the yahoo folder with a copy of `from` (a second name for
/// its bytes: the run never changes its files in place); only deletes it when `from` is
/// missing.
void yahoofilecopy(const std::string& from, const std::string& to);

/// The day's market volume (marketvolumetotals) in place of the page's volume text for
/// 1001, 1002 and 1004; other codes keep theirs.
void marketvolumereplace(const std::string& code, std::string& volume);

void resetwebdownloadstate();

}  // namespace qarn::download
