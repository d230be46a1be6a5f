#pragma once
// The pages of the web-history downloads: fetching one with its failure told apart from an
// empty page, its rows, and the cells, numbers and dates of a row. Fetching and cutting
// follow the page rules of web_pages.h.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "download/web_pages.h"
#include "platform/dates.h"

namespace qarn::download {

/// A page as rows (pagerows): lines end at a carriage return (a line feed right after it
/// belongs to the line end) and are cut again at every line feed; empty rows are kept. The
/// rows hold code page 932 bytes; only the cells read are converted.
class historypage {
public:
    historypage() = default;
    explicit historypage(std::string_view text);

    int count() const { return static_cast<int>(rows_.size()); }
    /// Row i (1-based); an empty row past either end.
    std::string_view row(int i) const;

private:
    std::vector<std::string> rows_;
};

/// A page fetched, or why it could not be.
struct fetchedpage {
    bool ok = false;
    historypage page;
    std::string failure;
};

/// Fetches the URL with three tries, writes the bytes to yahoo/yahoodayx.txt and their
/// Shift_JIS conversion to yahoo/yahooday.txt (both removed first), and cuts the text into
/// rows.
fetchedpage historypagefetch(const pageaddress& page);

/// Piece n of the row cut at ">" up to its first "<": piece 2 is the text after the first
/// ">". Empty when the row has fewer pieces.
std::string rowpiece(std::string_view row, int piece);
/// The number of pieces of the row cut at ">".
int rowpiececount(std::string_view row);

/// The cell with every half-width and full-width blank and every comma removed, when that
/// is a number.
std::optional<std::string> numbertext(std::string_view cell);
/// numbertext read as a number.
std::optional<double> numbervalue(std::string_view cell);
/// The date of a cell that is a date of one of the forms of pagedate and not a number.
std::optional<platform::DateTime> celldate(std::string_view cell);

/// The date that the first 10 characters of the text make, when they do.
std::optional<platform::DateTime> leadingdate(std::string_view text);

}  // namespace qarn::download
