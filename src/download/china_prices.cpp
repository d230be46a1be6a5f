#include "download/china_prices.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/kana_width.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "download/download_view.h"
#include "download/page_reading.h"
#include "download/web_pages.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "settings/settings.h"

namespace qarn::download {

namespace {

constexpr int marketnumbers = 9;  // of which 8 and 9 have no list, though the bar counts them
constexpr int pagesperlist = 100;
constexpr std::size_t linesperpage = 2000;

/// A market's list: its query values, the caption shown while it is read, and the shares
/// its volume figures count in.
struct chinamarket {
    const char* country;  // first set of lists only
    const char* market;
    const char* caption;
    int unit;
};

/// A stock row of a list page: the lines it spans and its texts.
struct chinarow {
    std::size_t lines = 0;
    std::string names;  // code, market number and the quoted names
    std::string open, high, low, close, volume;
};

/// One set of lists: its markets by number, its page address, the ">"-part that holds its
/// next-page link and its row reader.
struct chinalists {
    std::array<chinamarket, 7> markets;
    std::string (*path)(const chinamarket& market, int page);
    int linkpart;
    std::optional<chinarow> (*rowat)(const std::vector<std::string>& lines, std::size_t i, int marketnumber);
};

std::string firstpath(const chinamarket& market, int page)
{
    return std::string("/stock/index.html?country=") + market.country + "&market=" + market.market +
           "&sort=&istock=&page=" + std::to_string(page);
}

std::string secondpath(const chinamarket& market, int page) { return chinalistpath(market.market, page); }

/// The text before "<" of the line's ">"-part.
std::string cell(const std::vector<std::string>& lines, std::size_t n, int part)
{
    return beforetag(textpart(lines[n], ">", part));
}

/// The stock number as six digits, or nothing when the cell is no number.
std::optional<std::string> stocknumber(const std::string& text)
{
    std::optional<double> value = platform::parseNumber(text);
    if (!value) {
        return std::nullopt;
    }
    return platform::formatPattern(*value, "000000");
}

std::optional<chinarow> firstrow(const std::vector<std::string>& lines, std::size_t i, int marketnumber)
{
    if (i + 12 >= lines.size() || textpart(lines[i], ">", 2) != "<!-- コード --") {
        return std::nullopt;
    }
    std::optional<std::string> code = stocknumber(cell(lines, i, 3));
    if (!code) {
        return std::nullopt;
    }
    // The current-price cell may stand up to two lines lower; the others follow it.
    std::size_t d = 0;
    for (std::size_t shift = 0; shift <= 2; ++shift) {
        if (textpart(lines[i + 3 + shift], ">", 2) == "<!-- 現値 --") {
            d = shift;
            break;
        }
    }
    chinarow row;
    row.lines = 13;
    row.names = *code + "," + std::to_string(marketnumber) + ",\"" + common::blankremove(cell(lines, i + 2, 2)) + "\"";
    row.close = cell(lines, i + 3 + d, 3);
    row.open = cell(lines, i + 5 + d, 3);
    row.high = cell(lines, i + 6 + d, 3);
    row.low = cell(lines, i + 7 + d, 3);
    row.volume = cell(lines, i + 9 + d, 3);
    return row;
}

std::optional<chinarow> secondrow(const std::vector<std::string>& lines, std::size_t i, int marketnumber)
{
    if (i + 15 >= lines.size()) {
        return std::nullopt;
    }
    std::optional<std::string> code = stocknumber(cell(lines, i, 2));
    std::string kind = textpart(lines[i + 1], ">", 2);
    if (!code || (kind.substr(0, 1) != "N" && kind.substr(0, 1) != "X")) {
        return std::nullopt;
    }
    chinarow row;
    row.lines = 16;
    row.names = *code + "," + std::to_string(marketnumber) + ",\"" + common::blankremove(cell(lines, i + 4, 2)) +
                "\",\"" + common::blankremove(common::halfwidthkana(cell(lines, i + 3, 2))) + "\"";
    row.close = cell(lines, i + 6, 2);
    row.open = cell(lines, i + 8, 2);
    row.high = cell(lines, i + 9, 2);
    row.low = cell(lines, i + 10, 2);
    row.volume = cell(lines, i + 12, 2);
    return row;
}

constexpr chinalists firstlists = {
    {{
        {"HK", "HKS", "株ぽるてむ（中国株価を取得：ハンセン）", 1000},
        {"HK", "HKH", "株ぽるてむ（中国株価を取得：Ｈ株）", 1000},
        {"HK", "HKR", "株ぽるてむ（中国株価を取得：レッドチップ）", 1000},
        {"HK", "HKO", "株ぽるてむ（中国株価を取得：香港・その他）", 1000},
        {"HK", "GEM", "株ぽるてむ（中国株価を取得：ＧＥＭ）", 1000},
        {"CN", "SHB", "株ぽるてむ（中国株価を取得：上海Ｂ株）", 100},
        {"CN", "SZB", "株ぽるてむ（中国株価を取得：深センＢ株）", 100},
    }},
    firstpath,
    2,
    firstrow,
};

constexpr chinalists secondlists = {
    {{
        {"", "NHKS", "株ぽるてむ（中国株価を取得：ハンセン）", 1000},
        {"", "NHKH", "株ぽるてむ（中国株価を取得：Ｈ株）", 1000},
        {"", "NHKR", "株ぽるてむ（中国株価を取得：レッドチップ）", 1000},
        {"", "NGEM", "株ぽるてむ（中国株価を取得：ＧＥＭ）", 1000},
        {"", "NHKO", "株ぽるてむ（中国株価を取得：香港・その他）", 1000},
        {"", "NSHB", "株ぽるてむ（中国株価を取得：上海Ｂ株）", 100},
        {"", "NSZB", "株ぽるてむ（中国株価を取得：深センＢ株）", 100},
    }},
    secondpath,
    3,
    secondrow,
};

/// The prices of a row as written: the cells without thousands separators (0 when not a
/// number), the volume in thousands of shares; all five 0 when a price or the volume is 0.
std::string rowprices(const chinarow& row, int unit)
{
    std::array<double, 5> values{};
    const std::array<const std::string*, 5> cells = {&row.open, &row.high, &row.low, &row.close, &row.volume};
    for (std::size_t n = 0; n < cells.size(); ++n) {
        values[n] = platform::parseNumber(common::charremove(*cells[n], ",")).value_or(0);
        if (values[n] == 0) {
            return "0,0,0,0,0";
        }
    }
    values[4] = values[4] * unit / 1000;
    std::string text;
    for (double value : values) {
        text += (text.empty() ? "" : ",") + platform::formatNumber(value);
    }
    return text;
}

/// "次のページへ" ending one character before the end of the part.
bool nextpagelink(const std::string& part)
{
    std::size_t length = common::textlength(part);
    return length > 6 && common::textmid(part, length - 6, 6) == "次のページへ";
}

/// Hands each row of one list page to take; true when the page links to a next one.
template <typename Take>
bool listpagewalk(const std::vector<std::string>& lines, const chinalists& lists, int marketnumber, Take take)
{
    bool linked = false;
    std::size_t i = 0;
    while (i < lines.size()) {
        if (std::optional<chinarow> row = lists.rowat(lines, i, marketnumber)) {
            take(*row);
            i += row->lines;
            continue;
        }
        linked = linked || nextpagelink(textpart(lines[i], ">", lists.linkpart));
        ++i;
    }
    return linked;
}

/// Appends the rows of one list page to text; true when the page links to a next one.
bool listpageread(const std::vector<std::string>& lines, const chinalists& lists, int marketnumber, std::string& text)
{
    const int unit = lists.markets[static_cast<std::size_t>(marketnumber - 1)].unit;
    return listpagewalk(lines, lists, marketnumber,
                        [&](const chinarow& row) { text += row.names + "," + rowprices(row, unit) + "\r\n"; });
}

platform::WriteResult chinapricesrun(const chinalists& lists)
{
    const std::string folder = settings::appfolder + "chinahtml/";
    std::error_code ignored;  // a folder that cannot be made fails the writes below
    std::filesystem::create_directories(folder, ignored);
    const std::string day = platform::formatDateCompact(platform::today());
    std::string text = day + "\r\n";
    for (int k = 1; k <= static_cast<int>(lists.markets.size()); ++k) {
        const chinamarket& market = lists.markets[static_cast<std::size_t>(k - 1)];
        downloadcaption(market.caption);
        downloadprogress(k, marketnumbers);
        platform::notifier().yieldToEvents();
        const std::string workfile = folder + "china" + std::to_string(k) + ".htm";
        for (int page = 1; page <= pagesperlist; ++page) {
            std::optional<std::string> body =
                pagefetchreported(hostpage("chinapage_host", settings::chinapage_host, lists.path(market, page)));
            platform::replaceFile(workfile, body.value_or(std::string()));
            if (!body || !listpageread(listpagelines(*body, linesperpage), lists, k, text)) {
                break;
            }
        }
    }
    return platform::writeFileAtomically(folder + "C" + day + ".txt", platform::cp932FromUtf8Replacing(text));
}

}  // namespace

std::string chinalistpath(const std::string& market, int page)
{
    return "/davevi/list.html?market=" + market + "&sort=&page=" + std::to_string(page);
}

bool chinalistnames(const std::vector<std::string>& lines, int listnumber, std::vector<std::string>& out)
{
    return listpagewalk(lines, secondlists, listnumber, [&](const chinarow& row) { out.push_back(row.names); });
}

platform::WriteResult chinapricesfetch() { return chinapricesrun(firstlists); }

platform::WriteResult chinapricesfetch2() { return chinapricesrun(secondlists); }

}  // namespace qarn::download
