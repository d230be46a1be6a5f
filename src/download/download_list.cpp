#include "download/download_list.h"

#include <string>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "download/download_view.h"
#include "download/monthly_stock_info.h"
#include "download/web_download_state.h"
#include "download/web_pages.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "store/kana_index.h"
#include "store/record_sorts.h"
#include "store/system_tables.h"

namespace qarn::download {

namespace {

constexpr const char* listfile = "kabugetmeigara.txt";
constexpr const char* newlistingsfile = "新規上場銘柄.txt";

/// Writes UTF-8 text as code page 932 to the work file, replacing it; a failure ends the run.
void workfilewrite(const std::string& name, const std::string& text)
{
    platform::WriteResult written =
        platform::writeFileAtomically(workfilepath(name), platform::cp932FromUtf8Replacing(text));
    if (!written) {
        throw std::runtime_error(written.reason());
    }
}

/// The short name of a download line: the first 8 characters, cut before a blank.
std::string shortname(const std::string& name) { return common::textbeforeblank(common::textleft(name, 8)); }

/// The lines of the kana index's stocks, in code order.
std::string kanastocklines(int& count)
{
    std::string text;
    for (int e = 1; e <= store::kanaindexcount; ++e) {
        const store::kanaindexrecord& entry = store::kanaindex[e];
        const store::stockmasterrecord& stock = store::stockmaster[entry.masterindex];
        text += std::to_string(entry.code) + "," + std::to_string(stock.listingcode) + ",\"" +
                shortname(stock.companyname) + "\"," + std::to_string(stock.sectorcode) + "\r\n";
        ++count;
    }
    return text;
}

/// The lines of the new listings the kana index does not hold (sorted by code); rewrites
/// the new-listing file with exactly those.
std::string newlistinglines(int& count)
{
    std::optional<std::string> bytes = platform::readFileBytes(workfilepath(newlistingsfile));
    if (!bytes) {
        return {};
    }
    downloadstatus("新規上場銘柄ファイルの情報を読み込み中です。");
    std::string lines;
    std::string kept = "銘柄コード,銘柄名\r\n";
    for (const std::string& raw : common::textlines(*bytes)) {
        std::string line = platform::utf8FromCp932Replacing(raw);
        common::TextParts parts = common::textsplit(line, ",");
        std::optional<double> code = platform::parseNumber(parts[1]);
        if (!code || store::kanaindexhascode(platform::toInt32(*code).value_or(0)) != 0) {
            continue;
        }
        std::string name = parts.size() >= 2 ? parts[2] : std::string();
        profilecodesfetch(parts[1]);
        lines += parts[1] + "," + profilelistingcode + ",\"" + common::textleft(name, 8) + "\"," + profilesectorcode +
                 "\r\n";
        kept += parts[1] + "," + name + "\r\n";
        ++newlistingcount;
        ++count;
    }
    workfilewrite(newlistingsfile, kept);
    return lines;
}

/// downloadlist from the lines of the list file.
void downloadlistread(const std::string& text, int count)
{
    downloadlist.clear();
    downloadlist.reserve(static_cast<std::size_t>(count));
    for (const std::string& line : common::textlines(text)) {
        common::TextParts parts = common::textsplit(line, ",");
        if (common::textlength(parts[1]) != 4 || !platform::isNumeric(parts[1])) {
            continue;  // the date line, and any line without a code
        }
        if (parts.size() < 4) {
            downloadlist.push_back({parts[1], "3", "未確定", "10"});
        } else {
            downloadlist.push_back({parts[1], parts[2], parts[3], parts[4]});
        }
    }
}

}  // namespace

void downloadlistbuild()
{
    store::kanaindexsortcode();
    int count = 0;
    newlistingcount = 0;
    std::string text = platform::formatDateCompact(platform::today()) + "\r\n" + kanastocklines(count);
    text += newlistinglines(count);
    store::kanaindexsortreading();
    workfilewrite(listfile, text);
    downloadlistread(text, count);
    workfilewrite("YahooHtm.txt", quotedate + "\r\n");
    workfilewrite("ZaimuHtm.txt", quotedate + "\r\n");
}

}  // namespace qarn::download
