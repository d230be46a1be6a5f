#pragma once
// Small page and list imports of the web download and the maintenance windows: the day's
// volumes of three indices read from a saved market page, the market letters of the quote
// symbols, the stocks whose company name changed (handed to the profile collection), and a
// whole text file read in a named character set.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/numbers.h"

namespace qarn::download {

/// The day's volumes in shares of 1001 (日経平均株価), 1002 (TOPIX) and 1004 (日経JASDAQ平均),
/// in that order; 0 when none was found.
extern std::array<platform::Money, 3> marketvolumetotals;

/// Reads the saved member page at the path: the figure four page lines below the cell of
/// each index, up to its "億" (x 100,000,000; "万" and x 10,000 for 日経JASDAQ平均), becomes
/// that index's volume, 0 when it is no number. Volumes not found keep their value; reading
/// stops once all three are non-zero. A missing or unreadable file changes nothing.
void marketvolumepageparse(const std::string& path);

/// A stock's letter on the quote service.
struct marketletter {
    std::int32_t code = 0;
    std::string letter;  // one character, a blank when the list gives none
};
extern std::vector<marketletter> marketlettertable;

/// Fills marketlettertable from yahoo/yahoopri.txt of the application folder: every line of
/// at least three comma-separated fields whose first is a number of four characters gives
/// its code and the first character of field 3. A missing file leaves the table empty.
void marketletterload();

/// Writes systemfolder + "MC<yyyymmdd>.txt" (today) with "code,new name" for every line of
/// the company list whose code the stock master holds under another shown name (the name
/// cut at its first blank, else at 8 characters), then has the profiles of those stocks
/// collected again through controlchoice (companyprofilecollect), also when none changed.
/// A company list that cannot be read, or a list file that cannot be written, is the
/// failure returned, and nothing is fetched.
platform::WriteResult namechangelist(const std::string& path, std::int16_t controlchoice);

/// The whole text of the file in the character set ("utf-8", "EUC-JP", ...) as UTF-8, a
/// byte-order mark dropped. A missing file, a set the platform does not know or bytes the
/// set cannot decode give nothing, with the reason in error.
std::optional<std::string> textfilereadcharset(const std::string& path, const std::string& charset,
                                               std::string& error);

/// Empties the tables above (tests).
void resetmarketpages();

}  // namespace qarn::download
