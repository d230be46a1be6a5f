/*
 * Fetches one kind of company page for one stock or for a list of stocks and stores each as a text
 * file. companypagedownload turns the entry into a list of codes, selects each in the master and
 * hands it to companypageget, which requests the page, converts it to UTF-8, reduces it to lines
 * and writes them in code page 932. A page that cannot be fetched is noted in the shared
 * failedpages list and the run goes on; a file that cannot be written ends it. The table in kindof
 * supplies what differs between the kinds.
 */
#include "maintenance/company_page_download.h"

#include <array>
#include <filesystem>

#include "common/eucjp_convert.h"
#include "common/number_helpers.h"
#include "download/download_tables.h"
#include "download/web_pages.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"

namespace qarn::maintenance {

namespace {

struct companypagekind {
    const char* hostkey;
    // A pointer and not a copy: the table is built once, while the host setting is read at each
    // request, so a changed setting takes effect without a restart.
    const std::string* host;
    const char* path;
    const char* folder;
    const char* caption;
    bool eucjp;
};

const companypagekind& kindof(int kind)
{
    static const std::array<companypagekind, companypagekindcount> kinds = {{
        {"settlementdbpage_host", &settings::settlementdbpage_host, "/cgi-bin/k-detail.cgi?ID=1", "database",
         "日経決算データペース情報", true},
        {"companysearchpage_host", &settings::companysearchpage_host, "/cdb/compinfo.cfm?scode=", "company",
         "日経ＮＥＴ（会社の概要）", false},
        {"companysearchpage_host", &settings::companysearchpage_host, "/cdb/fininfo.cfm?scode=", "finance",
         "日経ＮＥＴ（業績・財務の推移）", false},
        {"companysearchpage_host", &settings::companysearchpage_host, "/cdb/stockinfo.cfm?scode=", "guide",
         "日経ＮＥＴ（投資参考指標）", false},
    }};
    // at() throws std::out_of_range for a kind outside 0 to 3. A negative kind becomes a huge
    // index in the cast and throws as well.
    return kinds.at(static_cast<std::size_t>(kind));
}

/// The page's text: code page 932 (converted from EUC-JP first where the site sends it) as
/// UTF-8.
std::string pagetext(const std::string& body, bool eucjp)
{
    return platform::utf8FromCp932Lenient(eucjp ? common::eucjptosjis(body) : body);
}

/// The kind's page of the code into its text file. A page that cannot be fetched is named
/// in failedpages; the failure of a file that cannot be written, or nothing.
std::optional<std::string> companypageget(std::int32_t code, int kind)
{
    const companypagekind& page = kindof(kind);
    const std::string codetext = std::to_string(code);
    std::string failure;
    // The code is added straight to the path. For 6501, kind 1 asks for "compinfo.cfm?scode=6501",
    // and kind 0, whose path already ends in "ID=1", asks for "ID=16501".
    const std::optional<std::string> body =
        download::pagerequest(download::hostpage(page.hostkey, *page.host, page.path + codetext), 1, failure);
    // Returning nothing here tells the caller to carry on with the next stock; only a returned
    // text stops the run. The file from an earlier run is not touched.
    if (!body) {
        download::failedpages.push_back(failure);
        return std::nullopt;
    }
    std::string lines;
    for (const std::string& line : companypagelines(pagetext(*body, page.eucjp), kind)) {
        lines += line + "\r\n";
    }
    const std::string folder = settings::appfolder + "nikkei/" + page.folder + "/";
    std::error_code ignored;  // a folder that cannot be made fails the write below
    std::filesystem::create_directories(folder, ignored);
    const platform::WriteResult written =
        platform::writeFileAtomically(folder + codetext + ".txt", platform::cp932FromUtf8Replacing(lines));
    return written ? std::nullopt : std::optional<std::string>(written.reason());
}

}  // namespace

std::string companypagecaption(int kind) { return kindof(kind).caption; }

std::vector<std::string> companypagelines(std::string_view text, int kind)
{
    return download::tagtextlines(text, kind == 0 ? "" : "株価サーチ：");
}

std::optional<std::string> companyentrycheck(std::string_view entry)
{
    // The list word is let through first because it would fail the numeric test below.
    if (entry == companylistword) {
        return std::nullopt;
    }
    if (entry.empty()) {
        return "必要なデータが設定されていません";
    }
    if (!platform::isNumeric(entry)) {
        return "銘柄コードが設定されていません";
    }
    return std::nullopt;
}

std::optional<std::string> companypagedownload(std::string_view entry, int kind, const toolprogress& progress,
                                               const std::function<void(const std::string&)>& listcaption)
{
    // A single code is handled as a list of one, so the loop below serves both cases.
    std::vector<std::string> entries{std::string(entry)};
    if (entry == companylistword) {
        const std::string listpath = settings::appfolder + "nikkei/accountfile.txt";
        const std::optional<std::string> list = platform::readFileBytes(listpath);
        if (!list) {
            return "ファイルが見つかりません。（" + listpath + "）";
        }
        entries.clear();
        for (const std::string& line : common::textlines(*list)) {
            entries.push_back(platform::utf8FromCp932Lenient(line));
        }
        listcaption(companypagecaption(kind));
    }
    const double count = static_cast<double>(entries.size());
    for (std::size_t item = 1; item <= entries.size(); ++item) {
        const std::string& text = entries[item - 1];
        const std::optional<std::int32_t> code =
            platform::isNumeric(text) ? platform::toInt32(platform::parseNumber(text).value_or(0)) : std::nullopt;
        // List lines that are no number, or too large for 32 bits, are passed over silently. The
        // conversion is tested first because the lookup needs a code.
        if (!code || store::currentstockselect(*code) == -999) {
            continue;
        }
        // The share counts lines of the list, skipped ones included: the second of four entries
        // shows 50, even when the first was passed over.
        progress(std::to_string(*code), 100.0 * static_cast<double>(item) / count);
        // Files written for earlier entries stay in place when a later one fails.
        if (std::optional<std::string> failure = companypageget(*code, kind)) {
            return failure;
        }
    }
    return std::nullopt;
}

}  // namespace qarn::maintenance
