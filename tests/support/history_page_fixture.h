#pragma once
// History table pages of the first price source as it serves them, EUC-JP encoded: a
// price page (the date after the second ">" of its row, each value in a nested tag, the
// close in one more unless plain) and a margin page (a date and two balances a row).

#include <string>
#include <vector>

#include "platform/encoding.h"

namespace qarn::testing {

/// One day of a history page as the page shows it.
struct pageday {
    std::string date, open, high, low, close, volume;
    bool plainclose = false;  // first source: the close without its nested tag
};

/// One week of a margin page.
struct pageweek {
    std::string date, first, second;
};

inline std::string eucjp(const std::string& text) { return platform::eucJpFromUtf8(text); }

/// The first source's price page: the date after the second ">" of its row, each value in
/// a nested tag, the close in one more.
inline std::string firstpricepage(const std::vector<pageday>& days)
{
    std::string page = "<html><table>\r\n<tr><th>日付</th><th>始値</th><th>高値</th><th>安値</th><th>終値</th></tr>\n";
    for (const pageday& d : days) {
        std::string close = d.plainclose ? "<td><small>" + d.close + "</small></td>"
                                         : "<td><small><b>" + d.close + "</b></small></td>";
        page += "<tr align=right><td>" + d.date + "</td>\n<td><small>" + d.open + "</small></td>\n<td><small>" +
                d.high + "</small></td>\n<td><small>" + d.low + "</small></td>\n" + close + "\n<td><small>" +
                d.volume + "</small></td></tr>\n";
    }
    return eucjp(page + "</table></html>\r\n");
}

inline std::string firstmarginpage(const std::vector<pageweek>& weeks)
{
    std::string page = "<table>\r\n";
    for (const pageweek& w : weeks) {
        page += "<tr><td>" + w.date + "</td>\n<td><small>" + w.first + "</small></td>\n<td><small>" + w.second +
                "</small></td></tr>\n";
    }
    return eucjp(page + "</table>\r\n");
}

}  // namespace qarn::testing
