#include "download/monthly_stock_info.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "common/eucjp_convert.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "download/download_tables.h"
#include "download/download_view.h"
#include "download/market_pages.h"
#include "download/new_listings.h"
#include "download/page_reading.h"
#include "download/price_file.h"
#include "download/web_history.h"
#include "download/web_pages.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/code_list.h"
#include "store/record_sorts.h"
#include "store/stock_lists.h"
#include "store/system_tables.h"

namespace qarn::download {

std::string profilelistingcode = "3";
std::string profilesectorcode = "10";

namespace {

/// The exchange's 33 industries and their sector codes.
constexpr std::array<std::pair<std::string_view, int>, 33> industries = {{
    {"水産・農林業", 10},   {"鉱業", 20},         {"建設業", 30},         {"食料品", 40},
    {"繊維製品", 50},       {"パルプ・紙", 60},   {"化学", 70},           {"医薬品", 80},
    {"石油・石炭製品", 90}, {"ゴム製品", 100},    {"ガラス・土石製品", 110}, {"鉄鋼", 120},
    {"非鉄金属", 130},      {"金属製品", 140},    {"機械", 150},          {"電気機器", 160},
    {"輸送用機器", 170},    {"精密機器", 180},    {"その他製品", 190},    {"卸売業", 200},
    {"小売業", 210},        {"銀行業", 220},      {"その他金融業", 230},  {"証券業", 240},
    {"保険業", 250},        {"不動産業", 260},    {"陸運業", 270},        {"海運業", 280},
    {"空運業", 290},        {"倉庫・運輸関連業", 300}, {"情報・通信", 310}, {"電気・ガス業", 320},
    {"サービス業", 330},
}};

/// The sector code of an industry name; 10 for a name not in the table.
int industrysector(std::string_view name)
{
    for (const auto& [industry, sector] : industries) {
        if (industry == name) {
            return sector;
        }
    }
    return 10;
}

bool beginswith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

/// The listing code of a market text as 銘柄情報.txt classes the markets.
int marketlisting(std::string_view market)
{
    if (beginswith(market, "東証プライム") || beginswith(market, "名証プレミア")) {
        return 1;
    }
    if (beginswith(market, "東証スタンダード") || beginswith(market, "名証メイン")) {
        return 2;
    }
    return 3;
}

/// The same for a new listing's page, whose market texts lack the exchange.
int newlistingmarket(std::string_view market)
{
    if (beginswith(market, "プライム")) {
        return 1;
    }
    return beginswith(market, "スタンダード") ? 2 : 3;
}

/// The stock's page of the profile service.
pageaddress profileaddress(const std::string& code)
{
    return hostpage("profileservice_host", settings::profileservice_host, "/biz/fundamental/" + code + ".html");
}

/// The stock's page of the profile service, empty when it could not be fetched (then
/// named in failedpages).
std::string profilepagefetch(const std::string& code)
{
    return pagefetchreported(profileaddress(code)).value_or(std::string());
}

/// The company name a page piece gives for the code ("サンプル商事(株)【1301】" in its fourth
/// ">"-part), without "(株)", commas and double quotes, cut to 8 characters.
std::optional<std::string> pagecompanyname(const std::string& piece, const std::string& code)
{
    std::string part = textpart(piece, ">", 4);
    if (common::textleft(textpart(part, "【", 2), 4) != code) {
        return std::nullopt;
    }
    std::string name = textpart(part, "【", 1);
    constexpr std::string_view incorporated = "(株)";
    if (beginswith(name, incorporated)) {
        name.erase(0, incorporated.size());
    } else if (name.size() >= incorporated.size() &&
               std::string_view(name).substr(name.size() - incorporated.size()) == incorporated) {
        name.resize(name.size() - incorporated.size());
    }
    return common::textleft(pagefieldtext(name), 8);
}

/// Overwrites the fields the profile page gives: short name (3), market (2), industry (6).
void profilefieldsread(const std::vector<std::string>& pieces, const std::string& code,
                       store::codelistfields& fields)
{
    for (std::size_t j = 0; j < pieces.size(); ++j) {
        if (std::optional<std::string> name = pagecompanyname(pieces[j], code)) {
            fields.field[3] = *name;
        }
        std::string label = textpart(pieces[j], ">", 2);
        const std::string next = j + 1 < pieces.size() ? pieces[j + 1] : std::string();
        if (beginswith(label, "業種分類")) {
            fields.field[6] = std::to_string(industrysector(beforetag(textpart(next, ">", 3))));
        }
        if (beginswith(label, "市場名")) {
            fields.field[2] = std::to_string(marketlisting(common::blankcollapse(beforetag(textpart(next, ">", 2)))));
        }
    }
}

/// The line of a kana index entry from the index and the master row it names (an empty
/// row when it names none).
store::codelistfields stockinfofields(const store::kanaindexrecord& entry)
{
    const bool named = entry.masterindex >= 1 && entry.masterindex <= store::stockcount;
    return store::stocklistfields(entry, named ? store::stockmaster[entry.masterindex] : store::stockmasterrecord{});
}

/// Shows the warning of a refresh that could not be done.
void refreshfailed(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

/// One refresh over the file: its status, the bar shown while it runs, a beep at the end.
template <typename Refresh>
void refreshrun(const std::string& status, const std::string& path, Refresh refresh)
{
    downloadprogressbar(true);
    downloadstatus(status);
    try {
        refresh(path, codelistlineshow);
    } catch (const importfailure& failure) {
        refreshfailed(platform::usertext(failure));
    }
    downloadcode("");
    downloadprogressbar(false);
    platform::notifier().beep();
}

/// The lines the refreshes passed over, in one warning; nothing when there are none.
void refusedlinesshow()
{
    if (refusedlines.empty()) {
        return;
    }
    std::string text = "次の行は読み飛ばしました。";
    std::set<std::string> shown;  // both refreshes refuse a line with missing fields
    for (const std::string& line : refusedlines) {
        if (shown.insert(line).second) {
            text += "\r\n" + line;
        }
    }
    refusedlines.clear();
    refreshfailed(text);
}

}  // namespace

std::string stockinfopath() { return settings::systemfolder + "銘柄情報.txt"; }

platform::WriteResult stockinfofetch()
{
    downloadstatus("銘柄情報を取得中です。");
    std::string text = platform::formatDateCompact(platform::today()) + "\r\n";
    store::kanaindexsortcode();
    const int count = store::kanaindexcount;
    for (int i = 1; i <= count; ++i) {
        const store::kanaindexrecord& entry = store::kanaindex[i];
        const std::string code = std::to_string(entry.code);
        downloadcode(code);
        downloadprogress(i, count);
        store::codelistfields fields = stockinfofields(entry);
        if (!isindexcode(entry.code)) {
            profilefieldsread(pagepieces(common::eucjptosjis16(profilepagefetch(code))), code, fields);
        }
        // A deleted stock's page is read like any other's; it gets no line.
        if (store::deletedcodecheck(entry.code) == 0) {
            text += store::codelistlinewrite(fields);
        }
    }
    store::kanaindexsortreading();
    return platform::writeFileAtomically(stockinfopath(), platform::cp932FromUtf8Replacing(text));
}

void stockinfocheck()
{
    downloadstatus("銘柄情報をチェック中です。");
    downloadcode("");
    downloadprogressbar(false);
    const std::string path = stockinfopath();
    if (!std::filesystem::exists(path)) {
        refreshfailed("銘柄情報を更新できません。ファイルが見つかりません。（" + path + "）");
        return;
    }
    if (platform::WriteResult listed = namechangelist(path, 0); !listed) {
        refreshfailed(listed.reason());
    }
    kanaindexrefresh(path);
    stockmasterrefresh(path);
    refusedlinesshow();
}

void kanaindexrefresh(const std::string& path) { refreshrun("銘柄情報を更新中です。", path, kanaindexaddnew); }

void stockmasterrefresh(const std::string& path)
{
    refreshrun("システム情報を更新中です。", path, codelistmasterupdate);
}

std::optional<std::string> profilepagesaved(const std::string& code)
{
    std::optional<std::string> page = pagefetchreported(profileaddress(code));
    std::string text = pagesaveconverted(page.value_or(std::string()), profileworkfile, profileworkfile);
    return page ? std::optional(text) : std::nullopt;
}

void profilecodesfetch(const std::string& code)
{
    profilelistingcode = "3";
    profilesectorcode = "10";
    std::string page = profilepagesaved(code).value_or(std::string());
    for (const std::string& piece : pagepieces(page)) {
        std::string label = common::blankcollapse(textpart(piece, ">", 2));
        if (beginswith(label, "【業種分類】")) {
            std::string name = common::blankcollapse(beforetag(label.substr(std::string_view("【業種分類】").size())));
            profilesectorcode = std::to_string(industrysector(name));
        } else if (beginswith(label, "【市場名】")) {
            std::string market = common::blankcollapse(beforetag(label.substr(std::string_view("【市場名】").size())));
            profilelistingcode = std::to_string(newlistingmarket(market));
        }
    }
}

}  // namespace qarn::download
