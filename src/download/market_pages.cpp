/*
 * Turns text files on disk into the download's index volumes, its quote letters and a list of
 * changed company names. The two tables are shared state that outlives a call: marketletterload
 * empties its own before reading, while marketvolumepageparse writes over what is there, so a
 * caller wanting fresh totals zeroes them first. namechangelist fills no table here; it compares
 * each line with the stock lookup and hands its result to companyprofilecollect as a file.
 */
#include "download/market_pages.h"

#include <algorithm>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "download/company_profiles.h"
#include "download/web_pages.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "store/code_list.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::download {

std::array<platform::Money, 3> marketvolumetotals{};
std::vector<marketletter> marketlettertable;

namespace {

/// An index row of the member page: how its cell begins, and the unit its figure is given in.
struct volumerow {
    std::size_t total;  // position in marketvolumetotals
    std::string_view cell;
    std::string_view unit;
    double factor;
};
// The second ">"-part of "<td>TOPIX</td>" is "TOPIX</td", so the "<" in that entry demands that
// the name ends there, and a longer name beginning with TOPIX does not match. The other two
// entries match whatever follows their text.
constexpr volumerow volumerows[] = {
    {0, "日経平均株価", "億", 100000000.0},
    {1, "TOPIX<", "億", 100000000.0},
    {2, "日経JASDAQ平均", "万", 10000.0},
};
// The figure stands this many page lines below the index's cell.
constexpr std::size_t figurelines = 4;

/// The figure of the line up to the unit, as shares; 0 when it is no number.
platform::Money volumefigure(const std::vector<std::string>& lines, std::size_t n, const volumerow& row)
{
    std::string line = n < lines.size() ? utf8orempty(lines[n]) : std::string();
    std::string part = textpart(line, ">", 2);
    // From "<td>12億</td>" the part is "12億</td", the text before the unit is "12", and the result
    // is 12 x 100,000,000 = 1,200,000,000. Without the unit, find gives npos and the whole part is
    // tried as a number.
    std::optional<double> figure = platform::parseNumber(part.substr(0, part.find(row.unit)));
    if (!figure) {
        return 0;
    }
    return platform::moneyFromDouble(*figure * row.factor).value_or(0);
}

}  // namespace

void marketvolumepageparse(const std::string& path)
{
    std::optional<std::string> page = platform::readFileBytes(path);
    if (!page) {
        return;
    }
    std::vector<std::string> lines = pagerows(*page);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("<td>", 0) != 0) {
            continue;  // only a line whose first ">"-part is "<td" can hold an index's cell
        }
        std::string second = textpart(utf8orempty(lines[i]), ">", 2);
        for (const volumerow& row : volumerows) {
            if (common::textleft(second, common::textlength(row.cell)) == row.cell) {
                marketvolumetotals[row.total] = volumefigure(lines, i + figurelines, row);
                break;
            }
        }
        // Totals left non-zero by an earlier call count as well, so with all three already set
        // reading ends at the first "<td>" line.
        if (std::all_of(marketvolumetotals.begin(), marketvolumetotals.end(),
                        [](platform::Money volume) { return volume != 0; })) {
            return;
        }
    }
}

void marketletterload()
{
    marketlettertable.clear();
    std::optional<std::string> bytes = platform::readFileBytes(settings::appfolder + "yahoo/yahoopri.txt");
    if (!bytes) {
        return;
    }
    for (const std::string& line : common::textlines(*bytes)) {
        common::TextParts parts = common::textsplit(platform::utf8FromCp932Replacing(line), ",");
        if (parts.size() < 3 || common::textlength(parts[1]) != 4 || !platform::isNumeric(parts[1])) {
            continue;
        }
        // parseNumber is dereferenced unchecked because isNumeric has passed the field; toInt32
        // can still give nothing, and the line is then left out.
        std::optional<std::int32_t> code = platform::toInt32(*platform::parseNumber(parts[1]));
        std::string letter = parts[3].empty() ? std::string(" ") : common::textleft(parts[3], 1);
        if (code) {
            marketlettertable.push_back({*code, letter});
        }
    }
}

platform::WriteResult namechangelist(const std::string& path, std::int16_t controlchoice)
{
    std::optional<std::string> bytes = platform::readFileBytes(path);
    if (!bytes) {
        return platform::WriteResult::failure("ファイルが見つかりません。（" + path + "）");
    }
    std::string changed;
    for (const std::string& raw : common::textlines(*bytes)) {
        std::string line = platform::utf8FromCp932Replacing(raw);
        if (store::codelistheaderline(line)) {
            continue;
        }
        common::TextParts parts = common::textsplit(line, ",");
        std::string code = parts[1];
        if (common::textlength(code) != 4 || !platform::isNumeric(code)) {
            continue;
        }
        std::optional<std::int32_t> value = platform::toInt32(*platform::parseNumber(code));
        std::string quoted = parts.size() >= 3 ? parts[3] : std::string();
        std::size_t length = common::textlength(quoted);
        // stocklookup also sets lookupcompanyname, which the comparison below reads, so it has to
        // run first. The length test keeps the unsigned length - 2 from wrapping round.
        if (!value || length < 2 || store::stocklookup(*value) == -999) {
            continue;
        }
        // Positions count from 1: "ABC" with its quotes is 5 characters long, and the 3 from
        // position 2 are ABC.
        std::string name = common::textmid(quoted, 2, length - 2);
        if (name != store::lookupcompanyname) {
            changed += code + "," + name + "\r\n";
        }
    }
    std::string listpath = settings::systemfolder + "MC" + platform::formatDateCompact(platform::today()) + ".txt";
    platform::WriteResult written = platform::writeFileAtomically(listpath, platform::cp932FromUtf8Replacing(changed));
    if (!written) {
        return written;
    }
    return companyprofilecollect(listpath, controlchoice);
}

// Only an EncodingError becomes a reason in error; another exception passes on to the caller. A
// successful read leaves error as it was.
std::optional<std::string> textfilereadcharset(const std::string& path, const std::string& charset,
                                               std::string& error)
{
    std::optional<std::string> bytes = platform::readFileBytes(path);
    if (!bytes) {
        error = "ファイルが見つかりません。（" + path + "）";
        return std::nullopt;
    }
    try {
        std::string text = platform::utf8FromCharset(*bytes, charset);
        // The mark is looked for after the conversion, so its three UTF-8 bytes are the only form
        // to test, whatever the character set.
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
            text.erase(0, 3);
        }
        return text;
    } catch (const platform::EncodingError& fault) {
        error = "文字コード" + charset + "で読めません。（" + path + "：" + fault.what() + "）";
        return std::nullopt;
    }
}

void resetmarketpages()
{
    marketvolumetotals.fill(0);
    marketlettertable.clear();
}

}  // namespace qarn::download
