#include "download/stock_splits.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_split.h"
#include "common/text_units.h"
#include "download/page_reading.h"
#include "download/web_pages.h"
#include "platform/encoding.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::download {

namespace {

constexpr const char* splitworkfile = "meigarabunkatsu.txt";

struct splitpage {
    const char* path;
    std::size_t linelimit;  // lines read one by one when the first line is not the page
    bool reverse;           // "10株→1株" cells, else "1：2"
};

constexpr splitpage splitpages[] = {
    {"/Meigara/Kabusiki/Bunkatu/Kbu1.asp", 4000, false},
    {"/meigara/kabusiki/gensi/kge1.asp", 1000, true},
};

/// The value of a row line: its second ">"-part before "<".
std::string rowvalue(const std::string& line) { return beforetag(textpart(line, ">", 2)); }

/// New shares per old share of a ratio cell, nothing when it is not two numbers or the old
/// number is 0.
std::optional<double> splitratio(std::string cell, bool reverse)
{
    std::string separator = "：";
    if (reverse) {
        cell = common::charremove(cell, "株");
        separator = "→";
    }
    std::optional<double> before = platform::parseNumber(textpart(cell, separator, 1));
    std::optional<double> after = platform::parseNumber(textpart(cell, separator, 2));
    if (!before || !after || *before == 0) {
        return std::nullopt;
    }
    return *after / *before;
}

/// The split list lines of the page's rows in the month ("yyyy/mm").
std::string splitrows(const std::vector<std::string>& lines, const std::string& month, bool reverse)
{
    std::string text;
    for (std::size_t i = 0; i + 3 < lines.size(); ++i) {
        std::string first = textpart(lines[i], ">", 2);
        if (!platform::isNumeric(common::textleft(first, 4))) {
            continue;
        }
        std::string code = beforetag(first);
        if (common::textlength(code) != 4) {
            continue;
        }
        std::string rightsdate = common::textleft(textpart(lines[i + 3], ">", 2), 10);
        std::optional<platform::DateTime> date = pagedate(rightsdate);
        if (!date || platform::formatDate(*date).substr(0, 7) != month) {
            continue;
        }
        if (std::optional<double> ratio = splitratio(rowvalue(lines[i + 2]), reverse)) {
            text += code + "," + rowvalue(lines[i + 1]) + "," + platform::formatNumber(*ratio) + "," + rightsdate +
                    "\r\n";
        }
    }
    return text;
}

}  // namespace

platform::WriteResult stocksplitdownload(std::int16_t clientchoice, platform::DateTime monthdate)
{
    if (clientchoice == 0) {
        return platform::WriteResult::success();
    }
    const std::string month = platform::formatDate(monthdate).substr(0, 7);
    std::string added;
    for (const splitpage& page : splitpages) {
        workfilesremove({splitworkfile});
        std::optional<std::string> body =
            pagefetchreported(hostpage("brokerpage_host", settings::brokerpage_host, page.path));
        std::string saved = pagesave(body.value_or(std::string()), splitworkfile);
        if (body) {
            added += splitrows(listpagelines(saved, page.linelimit), month, page.reverse);
        }
    }
    if (added.empty()) {
        return platform::WriteResult::success();
    }
    const std::string path = settings::systemfolder + "株式分割.txt";
    std::optional<std::string> old = platform::readFileBytesOrEmpty(path);
    if (!old) {
        return platform::WriteResult::failure("ファイルを読めません。（" + path + "）");
    }
    if (!old->empty() && old->back() != '\n' && old->back() != '\r') {
        *old += "\r\n";  // the new lines must not run on from an unended last line
    }
    return platform::writeFileAtomically(path, *old + platform::cp932FromUtf8Replacing(added));
}

}  // namespace qarn::download
