#pragma once
// The user's market preferences for the quote feed: "rsspri.txt" in the system folder lists
// stock codes with the mark of the exchange whose quotes the feed is to link for them.
//
//     1234,銘柄名,os      -> stock 1234 is linked on the OS market
//
// A line takes part when it has at least three fields and its first is a number of
// exactly four characters; the second field is free text, the third's first two
// characters are the mark. Every other line (headings, notes) is passed over silently.

#include <cstdint>
#include <string>
#include <vector>

namespace qarn::minutechart {

inline constexpr const char* rssmarketfilename = "rsspri.txt";

/// One listed stock: its code and the first two characters of its mark, padded with blanks.
struct rssmarketentry {
    std::int32_t code = 0;
    std::string market;

    bool operator==(const rssmarketentry&) const = default;
};

/// The listed stocks in file order, repeated codes included (the first one found decides).
extern std::vector<rssmarketentry> rssmarketlist;

/// Reads the list again from settings::systemfolder; a missing or unreadable file gives an
/// empty list.
void rssmarketlistload();

/// Empties the list (tests).
void resetrssmarketlist();

}  // namespace qarn::minutechart
