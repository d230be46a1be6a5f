/*
 * Composes the whole list as UTF-8 text in memory and replaces the file once, in code page 932.
 * tradingunitdownload takes each unit from a fetched page through tradingunitread and falls back
 * on the old file's lines; tradingunitlistwrite takes the units from the store instead. Both
 * format through unitline and end in listreplace, so a run that stops early leaves the old file as
 * it was.
 */
#include "maintenance/trading_units.h"

#include <map>
#include <vector>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "download/monthly_stock_info.h"
#include "download/page_reading.h"
#include "download/web_history.h"
#include "download/web_pages.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/finance_files.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

namespace {

constexpr std::string_view unitlabel = "【単元株数】";

/// The master row's line with the unit.
std::string unitline(const store::stockmasterrecord& stock, const std::string& unit)
{
    return std::to_string(stock.code) + "," + common::textbeforeblank(common::textleft(stock.companyname, 8)) + "," +
           unit + "\r\n";
}

/// The lines of the old list by their code field.
std::map<std::string, std::string> oldunitlines()
{
    std::map<std::string, std::string> lines;
    // A list that cannot be read counts as empty, so a first run simply has no lines to fall back
    // on.
    const std::string old = platform::utf8FromCp932Replacing(platform::readFileBytes(tradingunitpath()).value_or(""));
    for (const std::string& line : common::textlines(old)) {
        // Appending keeps several lines of one code together, in file order.
        lines[std::string(common::textsplitpart(line, ",", 1))] += line + "\r\n";
    }
    return lines;
}

platform::WriteResult listreplace(const std::string& utf8)
{
    return platform::writeFileAtomically(tradingunitpath(), platform::cp932FromUtf8Replacing(utf8));
}

}  // namespace

std::string tradingunitpath() { return settings::systemfolder + "売買単位.txt"; }

std::optional<std::string> tradingunitread(std::string_view line)
{
    const std::string label = common::blankcollapse(download::textpart(line, ">", 2));
    if (!label.starts_with(unitlabel)) {
        return std::nullopt;
    }
    // A blank before the number or after its counter does not count.
    const std::string unit =
        common::blanktrimright(common::blankcollapse(download::beforetag(label.substr(unitlabel.size()))));
    // The last character is taken for the counter and cut: "1,000株" becomes "1,000", then "1000".
    const std::string shares = common::charremove(common::textleft(unit, common::textlength(unit) - 1), ",");
    if (!shares.empty() && platform::isNumeric(shares)) {
        return shares;
    }
    // The text for a company without units arrives here because it is not numeric even without its
    // last character.
    return unit == "単元株制度なし" ? "1" : "?";
}

platform::WriteResult tradingunitdownload(const toolprogress& progress)
{
    const std::map<std::string, std::string> oldlines = oldunitlines();
    std::string text;
    for (int i = 2; i <= store::stockcount; ++i) {
        const store::stockmasterrecord& stock = store::stockmaster[i];
        const std::string code = std::to_string(stock.code);
        progress(code, 100.0 * i / store::stockcount);
        if (download::isindexcode(stock.code)) {
            continue;
        }
        const std::optional<std::string> page = download::profilepagesaved(code);
        if (!page) {
            // Only a page that was not obtained brings back old lines; a stock that had none gets
            // no line.
            const auto kept = oldlines.find(code);
            text += kept != oldlines.end() ? kept->second : std::string();
            continue;
        }
        for (const std::string& line : download::pagepieces(*page)) {
            // Each matching line adds its own row, so a page with two labels gives the stock two
            // rows.
            if (const std::optional<std::string> unit = tradingunitread(line)) {
                text += unitline(stock, *unit);
            }
        }
    }
    download::workfilesremove({download::profileworkfile});
    return listreplace(text);
}

void tradingunitsfetch(const toolprogress& progress)
{
    const platform::WriteResult written = tradingunitdownload(progress);
    if (!written) {
        platform::notifier().message(platform::programtitle, written.reason(), platform::MessageIcon::Warning);
    }
    // Runs whether or not the list was written, so both kinds of failure can be reported.
    download::failedpagesshow();
}

std::optional<std::string> tradingunitlistwrite()
{
    if (store::tradingunitcount == 0) {
        return "売買単位の一覧が読み込まれていないため、売買単位.txtを作り直しません。";
    }
    std::string text;
    for (int i = 2; i <= store::stockcount; ++i) {
        const store::stockmasterrecord& stock = store::stockmaster[i];
        // An index of 0 or less means the stock has no entry in the list.
        const int row = store::tradingunitindex(stock.code);
        text += unitline(stock, row > 0 ? std::to_string(store::tradingunitlist[row].unit) : "?");
    }
    if (platform::WriteResult written = listreplace(text); !written) {
        return written.reason();
    }
    return std::nullopt;
}

}  // namespace qarn::maintenance
