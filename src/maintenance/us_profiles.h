#pragma once
// Master data of US stocks from the international finance site: the tickers named by the
// pages of a list of addresses (yahoo/usaticker.txt), and for every ticker of a list its
// exchange, names, sector, industry and web site from its quote and profile pages on the
// quote server (worldquotepage_host), in the code-list layout (yahoo/usaprofile.txt).

#include <optional>
#include <string>
#include <vector>

#include "maintenance/block_walk.h"
#include "maintenance/foreign_pages.h"

namespace qarn::maintenance {

/// The tickers of a page's primarySymbol elements, in page order.
std::vector<std::string> tickerpageread(const std::vector<std::string>& lines);

/// What the quote page gives: the exchange of the "(exchange: ticker)" element and the
/// company name of the element before it, in double quotes.
struct quotepagenames {
    std::string exchange;
    std::string name;
};
quotepagenames quotenamesread(const std::vector<std::string>& lines, const std::string& ticker);

/// What the profile page gives: the name of the "name (ticker)" element in double quotes,
/// the web site, the sector and the industry.
struct profilefields {
    std::string name;
    std::string website;
    std::string sector;
    std::string industry;
};
profilefields profilefieldsread(const std::vector<std::string>& lines, const std::string& ticker);

/// The ticker's line of 13 fields; none when neither page gave a name.
std::optional<std::string> profileline(const std::string& ticker, const quotepagenames& quote,
                                       const profilefields& profile);

/// Writes yahoo/usaticker.txt: for every list line (address, number, text) the tickers of
/// its page, each with the line's number and text.
foreignoutcome usatickerrun(const std::string& listpath, const toolprogress& progress);
/// Writes yahoo/usaprofile.txt: the profile line of every ticker of the list.
foreignoutcome usaprofilerun(const std::string& listpath, const toolprogress& progress);

}  // namespace qarn::maintenance
