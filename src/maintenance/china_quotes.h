#pragma once
// The day's price file chinahtml/C<yyyymmdd>.txt of the Chinese and Hong Kong stocks of a
// China code list: the stocks quoted from the Hong Kong finance portal's quote page
// (hkquotepage_host), up to 50 symbols a page, the index lines appended from their daily
// history. The day is the last of chinahtml/chinagetday.txt. Also two quote readers of one
// symbol, one of them of a Chinese-language site whose Big5 pages are matched as their
// bytes read after the EUC-JP conversion.

#include <string>
#include <string_view>
#include <vector>

#include "common/text_split.h"
#include "maintenance/block_walk.h"
#include "maintenance/foreign_pages.h"

namespace qarn::maintenance {

/// A stock or index of the code list as the quote readers take it.
struct chinaquote {
    std::string code;
    std::string kind;
    std::string industry;
    std::string name;  // with its double quotes
    std::string symbol;
};

/// A quote page's lines, each cut at ">".
using quotepage = std::vector<common::TextParts>;
/// The page's bytes read as code page 932 text, every pair without a character as "・".
quotepage quotepageread(std::string_view bytes);

/// The quote page of the symbols (joined by ",") saved as chinahtml/chinanow.htm and
/// converted as an EUC-JP page is; the converted bytes.
std::string hkquotepagefetch(const std::string& symbols, std::vector<std::string>& failed);

/// The stock's row searched from the part chinaquotecursor of each line: its quote line
/// appended to dayfile and the cursor moved to the row's volume; no line when the row is
/// missing or lacks a value.
void hkquoteparse(foreignlists& lists, const quotepage& page, const chinaquote& quote, std::vector<std::string>& dayfile);

/// One symbol's quote page of the Hong Kong portal: a line for every page line that gives
/// all five values, zeros when the stock's trade date is not the index's.
void hkquotedownload(foreignlists& lists, const chinaquote& quote, std::vector<std::string>& dayfile,
                     std::vector<std::string>& failed);
/// The same from the Chinese-language finance site (chinesequotepage_host).
void chinesequotedownload(foreignlists& lists, const chinaquote& quote, std::vector<std::string>& dayfile,
                          std::vector<std::string>& failed);
/// The page readers of the two: the lines of the page appended to dayfile.
void hkquotelines(foreignlists& lists, const quotepage& page, const chinaquote& quote, std::vector<std::string>& dayfile);
void chinesequotelines(foreignlists& lists, const quotepage& page, const chinaquote& quote,
                       std::vector<std::string>& dayfile);

/// The day's price file of the code list: the Hang Seng index, the stocks in batches of
/// 50, the index lines (industry code 250) from their daily history.
foreignoutcome chinaquotesrun(foreignlists& lists, const std::string& codelistpath, const toolprogress& progress);

}  // namespace qarn::maintenance
