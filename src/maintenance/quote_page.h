#pragma once
// A saved quote page of one stock (6501) turned into the two-line text html/yahoo.txt of
// the application folder: the quote's time, and the day's prices in the price-input layout.

#include <optional>
#include <string>

namespace qarn::maintenance {

/// The text written for the page: "#<time>#" and "6501,1,"日立",open,high,low,close,volume in
/// thousands", each ended by CR LF; empty when the page gives no volume number or no time
/// of hours and minutes. Only the page's first line (up to a carriage return) is read.
std::string quotepagetext(const std::string& page);

/// Writes quotepagetext of the page file into html/yahoo.txt, an empty text when the page
/// file cannot be read; the failure's text (also that missing page), or nothing.
std::optional<std::string> quotepageconvert(const std::string& path);

}  // namespace qarn::maintenance
