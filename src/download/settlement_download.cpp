#include "download/settlement_download.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "common/text_split.h"
#include "common/text_units.h"
#include "download/download_view.h"
#include "download/financial_imports.h"
#include "download/page_cells.h"
#include "download/page_reading.h"
#include "download/web_pages.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/finance_files.h"
#include "store/system_tables.h"

namespace qarn::download {

int accountlinecount = 0;
std::vector<std::string> accountkeptcodes;

namespace {

constexpr const char* accountfile = "AccountHtm.txt";
constexpr const char* accountrawfile = "accountdatax.txt";
constexpr const char* accounttextfile = "accountdata.txt";

/// A row of the results: its label on each source's pages and its position in each of
/// the three groups (0: not in that group).
struct settlementitem {
    std::string_view profilelabel;
    std::string_view fiscallabel;
    std::array<int, 3> position;
};

constexpr int itemcount = 16;
constexpr std::array<settlementitem, itemcount> items = {{
    {"決算期", "決算年月", {1, 1, 1}},
    {"売上高", "売上高", {2, 2, 2}},
    {"営業利益", "営業利益", {3, 3, 3}},
    {"経常利益", "経常利益", {4, 4, 4}},
    {"当期利益", "当期利益", {5, 5, 5}},
    {"EPS", "1株当たり利益(EPS)", {6, 6, 6}},
    {"BPS", "1株当たり株主資本(BPS)", {7, 7, 7}},
    {"発行済み株式総数", "発行済み株式数", {8, 0, 0}},
    {"総資産", "総資産", {9, 8, 8}},
    {"自己資本", "株主資本", {10, 9, 9}},
    {"資本金", "資本金", {11, 10, 10}},
    {"有利子負債", "有利子負債", {12, 11, 11}},
    {"繰越損益", "繰越損益", {13, 0, 0}},
    {"自己資本比率", "株主資本比率", {14, 12, 13}},
    {"含み損益", "含み損益", {15, 13, 12}},
    {"総資産経常利益率", "総資産経常利益率", {16, 14, 0}},
}};
constexpr int perioditem = 0;
constexpr int sharesitem = 7;
constexpr int retaineditem = 12;
constexpr int lastfirsttableitem = 15;  // its row ends the second source's first table

constexpr std::array<int, 3> groupsizes = {16, 14, 13};
constexpr std::array<int, 3> groupvalues = {3, 3, 2};
constexpr std::array<std::size_t, 3> groupstart = {0, 48, 90};
constexpr std::size_t valuecount = 116;

constexpr const char* defaultperiod = "2000/01";
constexpr const char* defaultnumber = "0";

/// The 116 values of a settlement line, by group (1 to 3), position and value.
class settlementvalues {
public:
    settlementvalues() : values_(valuecount) {}

    std::string& at(int group, int position, int j)
    {
        auto g = static_cast<std::size_t>(group - 1);
        return values_[groupstart[g] + static_cast<std::size_t>(groupvalues[g] * (position - 1) + j - 1)];
    }
    /// Every value of the group at its default.
    void defaults(int group)
    {
        for (const settlementitem& item : items) {
            int position = item.position[static_cast<std::size_t>(group - 1)];
            for (int j = 1; position != 0 && j <= groupvalues[static_cast<std::size_t>(group - 1)]; ++j) {
                at(group, position, j) = position == 1 ? defaultperiod : defaultnumber;
            }
        }
    }
    std::string line(const std::string& code, const std::string& name) const
    {
        std::string text = code + "," + name;
        for (const std::string& value : values_) {
            text += "," + value;
        }
        return text + "\r\n";
    }

private:
    std::vector<std::string> values_;
};

bool beginswith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

/// The value of line n (0-based) of the page: its second ">"-part before "<", read as a
/// period or a number; the default past the page's end.
std::string cellat(const std::vector<std::string>& lines, std::size_t n, bool period)
{
    std::string text = n < lines.size() ? beforetag(textpart(lines[n], ">", 2)) : std::string();
    return period ? cellperiod(text, defaultperiod) : cellnumber(text, defaultnumber);
}

/// Shows the stock in the window and lets pending events run.
void readerstart(const std::string& code, int index)
{
    downloadcode(code);
    downloadprogress(index, store::stockcount);
    platform::notifier().yieldToEvents();
}

/// The page's pieces: its first text line cut at line feeds, or every text line cut so;
/// nothing when it could not be fetched.
std::optional<std::vector<std::string>> settlementpage(const pageaddress& page, bool firstlineonly)
{
    std::optional<std::string> body = pagefetchreported(page);
    std::string text = pagesaveconverted(body.value_or(std::string()), accountrawfile, accounttextfile);
    if (!body) {
        return std::nullopt;
    }
    return firstlineonly ? firstlinepieces(text) : pagepieces(text);
}

/// The page symbol of a code among the pseudo-stocks the table names, else the code.
template <std::size_t N>
std::string pagesymbol(const std::string& code, const std::array<std::pair<std::int32_t, const char*>, N>& symbols)
{
    std::optional<double> value = platform::parseNumber(code);
    for (const auto& [pseudo, symbol] : symbols) {
        if (value && *value == pseudo) {
            return symbol;
        }
    }
    return code;
}

// ---- The profile service -----------------------------------------------------------------

constexpr int earningsitem = 5;
constexpr int equityitem = 6;
constexpr int equityratioitem = 13;

std::string_view profilelabel(int item, const profilereading& reading)
{
    if (item == earningsitem) {
        return reading.earningslabel;
    }
    return item == equityitem ? reading.equitylabel : items[static_cast<std::size_t>(item)].profilelabel;
}

/// True when the item's row ends the scan of the group's page: the page's last item.
bool endsscan(int item, int group, const profilereading& reading)
{
    return reading.endsatlastitem && item == (group == 3 ? equityratioitem : lastfirsttableitem);
}

bool profilematch(std::string_view part, std::string_view label)
{
    if (!beginswith(part, label)) {
        return false;
    }
    // Tells the rows from their ratio rows, which begin alike.
    if (label == "総資産") {
        return common::textlength(part) <= 7;
    }
    return label != "自己資本" || common::textlength(part) <= 8;
}

/// The items of the group in the order of their positions.
std::vector<int> grouporder(int group)
{
    std::vector<int> order(static_cast<std::size_t>(groupsizes[static_cast<std::size_t>(group - 1)]));
    for (int k = 0; k < itemcount; ++k) {
        int position = items[static_cast<std::size_t>(k)].position[static_cast<std::size_t>(group - 1)];
        if (position != 0) {
            order[static_cast<std::size_t>(position - 1)] = k;
        }
    }
    return order;
}

/// Fills the group from the page's rows: the value lines follow the label line; the last
/// matching row stands, up to the row that ends the scan.
void profilepagescan(const std::vector<std::string>& lines, int group, const profilereading& reading,
                     settlementvalues& values)
{
    values.defaults(group);
    const std::vector<int> order = grouporder(group);
    const int perrow = groupvalues[static_cast<std::size_t>(group - 1)];
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string part = textpart(lines[i], ">", 2);
        for (int k : order) {
            if (profilematch(part, profilelabel(k, reading))) {
                int position = items[static_cast<std::size_t>(k)].position[static_cast<std::size_t>(group - 1)];
                for (int j = 1; j <= perrow; ++j) {
                    values.at(group, position, j) = cellat(lines, i + static_cast<std::size_t>(j), k == perioditem);
                }
                if (endsscan(k, group, reading)) {
                    return;
                }
                break;
            }
        }
    }
}

// ---- The second source ---------------------------------------------------------------------

bool fiscalmatch(std::string_view part, std::string_view label)
{
    return beginswith(part, label) && (label != "総資産" || common::textleft(part, 8) != "総資産経常利益率") &&
           (label != "株主資本" || common::textleft(part, 6) != "株主資本比率");
}

/// Offsets of an item's four value lines from its label line.
std::array<std::size_t, 4> fiscaloffsets(int item)
{
    if (item == perioditem) {
        return {1, 2, 3, 4};
    }
    if (item == 5 || item == 6 || item == sharesitem || item == 13 || item == lastfirsttableitem) {
        return {2, 4, 5, 6};
    }
    return {2, 3, 4, 5};
}

using fiscaltable = std::array<std::array<std::string, 4>, itemcount>;

fiscaltable fiscaldefaults()
{
    fiscaltable table;
    for (int k = 0; k < itemcount; ++k) {
        table[static_cast<std::size_t>(k)].fill(k == perioditem ? defaultperiod : defaultnumber);
    }
    return table;
}

/// The two tables of the page: rows go to the first until its 総資産経常利益率 row, then to
/// the second; the first table keeps no shares-issued or retained-profit row.
std::array<fiscaltable, 2> fiscaltablesread(const std::vector<std::string>& lines)
{
    std::array<fiscaltable, 2> tables = {fiscaldefaults(), fiscaldefaults()};
    std::size_t table = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view part2 = common::textsplitpart(lines[i], ">", 2);
        const std::string_view part3 = common::textsplitpart(lines[i], ">", 3);
        for (int k = 0; k < itemcount; ++k) {
            std::string_view label = items[static_cast<std::size_t>(k)].fiscallabel;
            if (!fiscalmatch(part2, label) && !fiscalmatch(part3, label)) {
                continue;
            }
            if (table == 1 || (k != sharesitem && k != retaineditem)) {
                std::array<std::size_t, 4> offsets = fiscaloffsets(k);
                for (std::size_t v = 0; v < 4; ++v) {
                    tables[table][static_cast<std::size_t>(k)][v] = cellat(lines, i + offsets[v], k == perioditem);
                }
            }
            if (table == 0 && k == lastfirsttableitem) {
                table = 1;
            }
            break;
        }
    }
    return tables;
}

}  // namespace

std::string accountfromprofilepages(const std::string& code, const std::string& name, int index,
                                    const profilereading& reading)
{
    static constexpr std::array<std::pair<std::int32_t, const char*>, 8> indexsymbols = {{
        {1001, "998407"}, {1002, "998405"}, {1004, "23337"}, {1005, "5040469"},
        {1006, "5040469"}, {1007, "5040468"}, {1008, "5040468"}, {1009, "5041009"},
    }};
    readerstart(code, index);
    const std::string paths[3] = {"/independent/" + pagesymbol(code, indexsymbols), "/consolidate/" + code,
                                  "/interim/" + code};
    settlementvalues values;
    bool fetched = false;
    for (int group = 1; group <= 3; ++group) {
        pageaddress page = hostpage("profileservice_host", settings::profileservice_host,
                                    paths[static_cast<std::size_t>(group - 1)]);
        std::optional<std::vector<std::string>> lines = settlementpage(page, true);
        fetched = fetched || lines.has_value();
        profilepagescan(lines.value_or(std::vector<std::string>()), group, reading, values);
    }
    if (!fetched) {
        // The import rebuilds qarn.acc from the file: the stored record goes back in as it was.
        accountkeptcodes.push_back(code);
        const int row = store::accountindex(platform::toInt32(platform::parseNumber(code).value_or(0)).value_or(0));
        return row == -999 ? std::string() : accountlineof(store::accounttable[row], name);
    }
    return values.line(code, name);
}

std::string accountfromfiscalpage(const std::string& code, const std::string& name, int index)
{
    static constexpr std::array<std::pair<std::int32_t, const char*>, 3> indexsymbols = {{
        {1001, "100000018"}, {1002, "KSISU1000"}, {1004, "INDEX0000"},
    }};
    readerstart(code, index);
    pageaddress page = hostpage("historypage2_host", settings::historypage2_host,
                                "/MnStock/mn_cfiscal.html?qt=" + pagesymbol(code, indexsymbols));
    const std::array<fiscaltable, 2> tables =
        fiscaltablesread(settlementpage(page, false).value_or(std::vector<std::string>()));
    settlementvalues values;
    for (int k = 0; k < itemcount; ++k) {
        const settlementitem& item = items[static_cast<std::size_t>(k)];
        const auto& first = tables[0][static_cast<std::size_t>(k)];
        const auto& second = tables[1][static_cast<std::size_t>(k)];
        for (int group = 1; group <= 2; ++group) {
            int position = item.position[static_cast<std::size_t>(group - 1)];
            const auto& from = group == 1 ? second : first;
            for (int j = 1; position != 0 && j <= 3; ++j) {
                values.at(group, position, j) = from[j == 1 ? 0 : static_cast<std::size_t>(j)];
            }
        }
        if (int position = item.position[2]; position != 0) {
            values.at(3, position, 1) = second[1];
            values.at(3, position, 2) = first[1];
        }
    }
    return values.line(code, name);
}

void accountfileclear() { workfilesremove({accountrawfile, accounttextfile}); }

financeimportresult accountdownload(const profilereading& reading)
{
    downloadstatus("決算情報を取得中です。");
    downloadprogressbar(true);
    settings::AccountWebSite = 1;
    accountlinecount = 0;
    accountkeptcodes.clear();
    std::string lines;
    for (int row = 2; row <= store::stockcount; ++row) {
        const store::stockmasterrecord& stock = store::stockmaster[row];
        std::string line = accountfromprofilepages(
            std::to_string(stock.code), common::textleft(common::textbeforeblank(stock.companyname), 8), row, reading);
        accountlinecount += line.empty() ? 0 : 1;
        lines += line;
    }
    std::error_code ignored;  // a folder that cannot be made fails the write below
    std::filesystem::create_directories(settings::appfolder + "yahoo", ignored);
    platform::WriteResult written =
        platform::writeFileAtomically(workfilepath(accountfile), platform::cp932FromUtf8Replacing(lines));
    if (!written) {
        platform::notifier().message(platform::programtitle, written.reason(), platform::MessageIcon::Warning);
        return {financeimportstatus::notwritten, 0, 0, written.reason()};
    }
    financeimportresult imported = accountdataimport(accountlinecount);
    store::accountload();
    return imported;
}

}  // namespace qarn::download
