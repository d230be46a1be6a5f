#pragma once
// Pages of the international finance site's history tables, as the foreign price tools
// read them: one "</form" line holding the rows, each row a date piece with its open,
// high, low, close and volume 4, 8, 12, 17 and 22 pieces after it.

#include <array>
#include <string>
#include <vector>

namespace qarn::testing {

inline std::string tablerow(const std::string& date, const std::array<std::string, 5>& values)
{
    std::vector<std::string> pieces(23, "<td");
    pieces[0] = date + "</td";
    const std::array<std::size_t, 5> at = {4, 8, 12, 17, 22};
    for (std::size_t v = 0; v < at.size(); ++v) {
        pieces[at[v]] = values[v] + "</td";
    }
    std::string text;
    for (const std::string& piece : pieces) {
        text += ">" + piece;
    }
    return text;
}

/// A table page: the "</form" line of the rows (and the next-page link) among other lines.
inline std::string tablepage(const std::vector<std::string>& rows, bool next)
{
    std::string line = "</form";
    for (const std::string& row : rows) {
        line += row;
    }
    if (next) {
        line += "><a href=x>Next 200 Records</a";
    }
    return "<html>\r\n<p>5-May-05</p>\r\n" + line + "\r\n</html>\r\n";
}

}  // namespace qarn::testing
