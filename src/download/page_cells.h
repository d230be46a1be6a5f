#pragma once
// The value of one table cell of a web page as the web download writes it into its text
// files: a plain number, or a fiscal period as "yyyy/mm".

#include <string>
#include <string_view>

namespace qarn::download {

/// The number a cell begins with, its blanks and thousands separators left out: from the
/// first digit (with a "-" just before it) for as long as the text still reads as a number.
/// "1,234株" gives "1234", "-5.2%" gives "-5.2"; the fallback when the cell holds no digit.
std::string cellnumber(std::string_view text, std::string_view fallback);

/// The period of a cell without its blanks and "期" as "yyyy/mm" ("2006/03/31期" gives
/// "2006/03"): a date, or a year and month ("2004/03", "2004年3月"); the fallback for any
/// other text.
std::string cellperiod(std::string_view text, std::string_view fallback);

}  // namespace qarn::download
