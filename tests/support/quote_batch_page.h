#pragma once
// The first web source's batch quote page for the tests and benchmarks of the web
// download: a block of labelled values per stock, the page in EUC-JP as the service sends it.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/encoding.h"

namespace qarn::testing {

/// One stock's block on the first source's batch page.
struct quoteblock {
    quoteblock(std::string code) : pagecode(std::move(code)) {}  // NOLINT: a code names a block

    std::string pagecode;
    std::string time = "15:00";
    std::string close = "5,050";
    std::string volume = "123,400";
    std::string open = "5,000";
    std::string high = "5,100";
    std::string low = "4,900";
    std::set<std::string> missing;  // labels the block lacks
};

/// The block as one page line of more than 100 pieces: the page code, then the labels,
/// each value in the piece after its label.
inline std::string quoteblockline(const quoteblock& b)
{
    std::string line = "<tr>";
    for (int i = 0; i < 100; ++i) {
        line += "<td>";
    }
    line += "<b>" + b.pagecode + "</b>";
    auto label = [&](const std::string& name, const std::string& value) {
        if (b.missing.count(name) == 0) {
            line += "<th>" + name + "<td>" + value;
        }
    };
    if (b.missing.count("取引値") == 0) {
        line += "<th>取引値<td>" + b.time + "<td>" + b.close;
    }
    label("出来高", b.volume);
    label("始値", b.open);
    label("高値", b.high);
    label("安値", b.low);
    label("発行済株式数", "1,000,000株");
    label("1株配当", "10.5円");
    label("1株利益", "-5.2円");
    label("1株純資産", "300円");
    label("自己資本比率", "40.1%");
    label("自己資本利益率", "---");
    label("総資産利益率", "2.5%");
    label("決算年月", "2006年3月");
    label("単元株数", "100株");
    return line + "</tr>\r\n";
}

/// The page of the blocks as the service sends it, in EUC-JP.
inline std::string quotebatchpage(const std::vector<quoteblock>& blocks)
{
    std::string text = "<html>\r\n";
    for (const quoteblock& block : blocks) {
        text += quoteblockline(block);
    }
    return platform::eucJpFromUtf8(text + "</html>\r\n");
}

}  // namespace qarn::testing
