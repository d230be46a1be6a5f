#pragma once
// The China code list chinahtml/chinaindex2.txt of the application folder: every stock of
// the Hong Kong and mainland code-list pages of the China-market portal (chinaportal_host)
// in the code-list layout with six more fields (two zeros, the English name, the industry
// word, the market segment and the quote pages' ticker symbol), then five index lines.
// Also the shorter list chinahtml/chinaindex.txt from the China stock lists of two broker
// sites.

#include <cstdint>
#include <string>
#include <vector>

#include "maintenance/block_walk.h"
#include "maintenance/foreign_pages.h"

namespace qarn::maintenance {

/// A code's market segment: its number (the listing kind), name and ticker symbol.
struct chinasegment {
    int number = 0;
    std::string name;
    std::string ticker;
};

/// Load mode: the member codes of the Hang Seng index, the H shares and the red chips,
/// read from the portal's quote-ranking pages into the lists.
void chinasegmentclassify(foreignlists& lists, std::vector<std::string>& failed, const toolprogress& progress);
/// The code's segment: the B-share and GEM code ranges, then the three member lists, else
/// "香港その他".
chinasegment chinasegmentclassify(const foreignlists& lists, std::int32_t code);

/// The member codes of one quote-ranking page appended to members; true when the page
/// shows its next-page mark.
bool segmentpageread(const std::vector<std::string>& lines, std::vector<std::int32_t>& members);
/// The stock lines of one code-list page (the code in codepart, listingcode "1" or "2")
/// appended to out; true when the page shows its next-page mark.
bool codelistpageread(const std::vector<std::string>& lines, int codepart, const std::string& listingcode,
                      const foreignlists& lists, std::vector<std::string>& out);
/// The lines of one list page n of the first broker site appended to out.
void brokerlistpageread(const std::vector<std::string>& lines, int n, std::vector<std::string>& out);

/// Writes chinahtml/chinaindex2.txt: the run's date, the stocks of the code-list pages and
/// the five index lines (also when no page could be read).
foreignoutcome chinacodelistdownload(foreignlists& lists, const toolprogress& progress);

/// Writes chinahtml/chinaindex.txt: the run's date, then "code,list,"name","second text""
/// for every stock of the first broker site's 21 list pages and of the second site's
/// B-share lists.
foreignoutcome chinabrokerlistdownload(const toolprogress& progress);

}  // namespace qarn::maintenance
