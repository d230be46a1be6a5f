/*
 * Builds two comma-separated lists of Chinese and Hong Kong stocks from web pages it downloads.
 * The longer list first loads three lists of member codes, because each stock line takes its
 * market segment from them, then walks the Hong Kong and the mainland pages and closes with fixed
 * index lines. The page readers work on lines cut at ">", whose parts count from 1, and append to
 * the vector they are given. Those that return a bool tell the download loop whether to ask for
 * another page. An unset host ends a run before the first fetch, and the output is gathered in
 * memory and written once at the end.
 */
#include "maintenance/china_code_list.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "common/kana_width.h"
#include "common/text_units.h"
#include "download/china_prices.h"
#include "maintenance/text_files.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::maintenance {

namespace {

// Upper bound for a list whose pages keep showing a next-page mark. The saved files are numbered
// pass * 100 + k, so a bound above 100 would let one pass overwrite the next one's files.
constexpr int pagespersegment = 100;
// Also the step between the file numbers of the two regions in chinacodelistdownload.
constexpr int codelistpages = 100;
constexpr std::size_t pagelinelimit = 8000;
constexpr std::size_t secondsitelinelimit = 2000;

// One ranking list to load. The pointer to member names the vector of foreignlists that the pass
// fills, so one loop can serve all three.
struct segmentpass {
    const char* market;
    const char* keys;  // the query after market=
    std::vector<std::int32_t> foreignlists::*members;
};

// The position in this table goes into the saved file names. It does not decide which segment wins
// for a code in two lists; the order of tests in the lookup does.
constexpr std::array<segmentpass, 3> segmentpasses = {{
    {"HSI", "&sort=0&type=za&start=", &foreignlists::hangsengcodes},
    {"h", "&type=za&sort=0&start=", &foreignlists::hsharecodes},
    {"r", "&type=za&sort=0&start=", &foreignlists::redchipcodes},
}};

/// The industry word a page's industry text stands for.
std::string industryword(const std::string& text)
{
    // Both widths of IT lead to one word. The words on the right should match the spelling in
    // industrycode's list, or the stock gets 240; the two conglomerate words are left out of that
    // list and get 240 on purpose.
    static const std::array<std::pair<std::string_view, std::string_view>, 8> words = {{
        {"小売り", "小売"},
        {"建築", "建設"},
        {"ＩＴ", "情報技術（ＩＴ）"},
        {"IT", "情報技術（ＩＴ）"},
        {"コングロマリット", "複合企業"},
        {"その他", "複合会社"},
        {"食物", "食品"},
        {"", "複合企業"},
    }};
    for (const auto& [page, word] : words) {
        if (text == page) {
            return std::string(word);
        }
    }
    // A text without an entry is kept as the industry word.
    return text;
}

/// The industry code of a word, "000"; 240 for the conglomerates and any word not listed.
std::string industrycode(const std::string& word)
{
    // The position is the code: 食品 is the fourth entry, so it gives 10 * 4 = "040", and the last
    // of the 23 gives "230". Inserting or reordering entries changes the codes of all that follow,
    // and a 24th would share 240 with the unlisted words.
    static const std::array<std::string_view, 23> listed = {
        "農業",   "石油・石炭", "建設",     "食品",       "紡績・繊維", "製造（軽工業）", "製造（重工業）", "自動車",
        "小売",   "銀行",       "その他金融", "証券",     "保険",       "不動産",         "運輸",           "通信",
        "メディア", "電力・ガス", "サービス", "ホテル・娯楽", "ヘルスケア", "情報技術（ＩＴ）", "ソフトウエア"};
    const auto found = std::find(listed.begin(), listed.end(), word);
    const int code = found == listed.end() ? 240 : 10 * static_cast<int>(found - listed.begin() + 1);
    return platform::formatPattern(code, "000");
}

/// The whole number a text reads as, when it reads as one within a Long.
std::optional<std::int32_t> codevalue(const std::string& text)
{
    // Empty both for a text that is no number and for a number outside the 32-bit range.
    const std::optional<double> value = platform::parseNumber(text);
    return value ? platform::toInt32(*value) : std::nullopt;
}

/// "次の…を表示": the list's link to its next page.
bool nextmark(const std::string& text)
{
    // The two fixed pieces are 2 and 3 characters long, so more than 5 means that something stands
    // between them, as in 次の20件を表示.
    return common::textlength(text) > 5 && text.starts_with("次の") && text.ends_with("を表示");
}

std::string inquotes(const std::string& text) { return "\"" + text + "\""; }

std::string chinafolder() { return foreignfolder("chinahtml"); }

std::string portalpagefile(const char* kind, int n) { return chinafolder() + kind + std::to_string(n) + ".htm"; }

/// The five index lines that end the China code list.
const std::array<const char*, 5> indexlines = {
    "9001,1,\"恆生指數\",\"恆生指數\",\"ﾊﾝｾﾝｼｽｳ\",250,1,0,0,0,\"HANG SENG INDEX\",指数,ハンセン,^HSI",
    "9002,1,\"中國企業指數\",\"中國企業指數\",\"Hｶﾌﾞｼｽｳ\",250,2,0,0,0,\"HANG SENG CHINA ENTERPRISES INDEX\",指数,Ｈ株,^HSCE",
    "9003,1,\"中資企業指數\",\"中資企業指數\",\"ﾚｯﾄﾞﾁｯﾌﾟｼｽｳ\",250,3,0,0,0,\"HANG SENG CHINA-AFFILIATED CORP\",指数,レッドチップ,^HSCC",
    "900001,2,\"上海B股\",\"上海B股\",\"ｼｬﾝﾊｲﾋﾞｰｶﾌﾞｼｽｳ\",250,6,0,0,0,\"SSE B SHARE INDEX\",指数,上海Ｂ株,^SSEB",
    "200001,2,\"深センB股\",\"深センB股\",\"ｼﾝｾﾝﾋﾞｰｶﾌﾞｼｽｳ\",250,7,0,0,0,\"SZSE B SHARE INDEX\",指数,深センＢ株,^SZSB",
};

/// The stock line of a record of four lines from line i.
std::string stockline(const std::vector<common::TextParts>& parts, std::size_t i, const std::string& code,
                      const std::string& listingcode, const chinasegment& segment)
{
    // The industry is the second piece between semicolons. Commas are taken out of this and the
    // other page texts because one left in would add a field to the line and shift those after it.
    const std::string word = industryword(common::charremove(download::textpart(parttext(parts[i + 1], 2), ";", 2), ","));
    const std::string reading =
        common::textleft(common::charremove(common::blankremove(common::halfwidthkana(parttext(parts[i + 2], 4))), ","), 25);
    // The short name is cut to 8 characters, the reading and the long name to 25.
    const std::string shortname = common::textleft(common::charremove(common::blankremove(parttext(parts[i + 2], 6)), ","), 8);
    std::string longname = common::textleft(common::charremove(parttext(parts[i + 3], 3), ","), 25);
    // A missing or shorter long name is replaced: with a short name of 6 characters and a long
    // name of 2, both fields get the short one.
    if (common::textlength(shortname) > common::textlength(longname)) {
        longname = shortname;
    }
    return code + "," + listingcode + "," + inquotes(shortname) + "," + inquotes(longname) + "," + inquotes(reading) + "," +
           industrycode(word) + "," + std::to_string(segment.number) + ",0,0,0," +
           inquotes(common::charremove(parttext(parts[i + 3], 2), ",")) + "," + word + "," + segment.name + "," +
           segment.ticker;
}

// Keeps one entry per line, in order, so that the readers can reach the following lines of a
// record by index.
std::vector<common::TextParts> linesparts(const std::vector<std::string>& lines)
{
    std::vector<common::TextParts> parts;
    parts.reserve(lines.size());
    for (const std::string& line : lines) {
        parts.push_back(common::textsplit(line, ">"));
    }
    return parts;
}

}  // namespace

void chinasegmentclassify(foreignlists& lists, std::vector<std::string>& failed, const toolprogress& progress)
{
    for (std::size_t pass = 0; pass < segmentpasses.size(); ++pass) {
        const segmentpass& segment = segmentpasses[pass];
        std::vector<std::int32_t>& members = lists.*segment.members;
        // A reload replaces the former members instead of adding to them.
        members.clear();
        for (int k = 1; k <= pagespersegment; ++k) {
            progress(segment.market, k);
            // The ranking pages hold 40 rows, so page 3 asks for start=80.
            const std::string path =
                std::string("/data/quote_sort.cgi?market=") + segment.market + segment.keys + std::to_string((k - 1) * 40);
            const std::string page = pagefetchsaved(download::hostpage("chinaportal_host", settings::chinaportal_host, path),
                                                    portalpagefile("chinajyoujyou", static_cast<int>(pass) * 100 + k), failed);
            if (!segmentpageread(download::listpagelines(page, pagelinelimit), members)) {
                break;
            }
        }
    }
}

// The first match wins, so the order of the tests is part of the result. A code from 8000 to 8999
// is GEM even if a member list holds it, and a code in both the Hang Seng and the H-share list
// gets segment 1. With the lists not loaded, every other Hong Kong code ends as segment 4.
chinasegment chinasegmentclassify(const foreignlists& lists, std::int32_t code)
{
    const auto in = [code](const std::vector<std::int32_t>& members) {
        return std::find(members.begin(), members.end(), code) != members.end();
    };
    // Code 5 becomes "0005.HK"; the mainland symbols below are padded to six digits instead.
    const std::string hk = platform::formatPattern(code, "0000") + ".HK";
    if (code >= 900000 && code <= 999999) {
        return {6, "上海Ｂ株", platform::formatPattern(code, "000000") + ".SS"};
    }
    if (code >= 200000 && code <= 299999) {
        return {7, "深センＢ株", platform::formatPattern(code, "000000") + ".SZ"};
    }
    if (code >= 8000 && code <= 8999) {
        return {5, "ＧＥＭ株", hk};
    }
    if (in(lists.hangsengcodes)) {
        return {1, "ハンセン", hk};
    }
    if (in(lists.hsharecodes)) {
        return {2, "Ｈ株", hk};
    }
    if (in(lists.redchipcodes)) {
        return {3, "レッドチップ", hk};
    }
    return {4, "香港その他", hk};
}

bool segmentpageread(const std::vector<std::string>& lines, std::vector<std::int32_t>& members)
{
    bool next = false;
    for (const std::string& line : lines) {
        const common::TextParts parts = common::textsplit(line, ">");
        const std::string text = parttext(parts, 3);
        const std::optional<std::int32_t> code = codevalue(text);
        // A number counts as a code only if the part before it ends in the same text, which keeps
        // other numeric columns out. Repeated codes are kept; the lookup only asks whether a code
        // is present.
        if (code && parts.contains(2) && parts[2].ends_with(text)) {
            members.push_back(*code);
        } else if (nextmark(text)) {
            next = true;
        }
    }
    return next;
}

bool codelistpageread(const std::vector<std::string>& lines, int codepart, const std::string& listingcode,
                      const foreignlists& lists, std::vector<std::string>& out)
{
    const std::vector<common::TextParts> parts = linesparts(lines);
    bool next = false;
    std::size_t i = 0;
    // A record spans four lines, and stockline reads up to parts[i + 3] without a check of its
    // own, so the loop has to guarantee that line.
    while (i + 3 < parts.size()) {
        const std::string code = parttext(parts[i], codepart);
        const std::optional<std::int32_t> value = codevalue(code);
        if (!value) {
            // Once seen, the mark stays set whatever the later lines hold.
            next = next || nextmark(parttext(parts[i], 3));
            ++i;
            continue;
        }
        // The line keeps the code as the page writes it, while the segment works on its number:
        // "0005" stays "0005" and is looked up as 5.
        out.push_back(stockline(parts, i, code, listingcode, chinasegmentclassify(lists, *value)));
        // Passes over the whole record, so numbers in its other lines are not taken for codes.
        i += 4;
    }
    return next;
}

void brokerlistpageread(const std::vector<std::string>& lines, int n, std::vector<std::string>& out)
{
    const std::vector<common::TextParts> parts = linesparts(lines);
    // Gives an empty text past the last line. The name can stand on line i + 3, one beyond what
    // the loop condition covers.
    const auto text = [&](std::size_t line, int part) {
        return line < parts.size() ? parttext(parts[line], part) : std::string();
    };
    std::size_t i = 0;
    while (i + 2 < parts.size()) {
        // When the row's opening tag shares the line with the code, it takes up a part and the
        // code moves from part 3 to part 4.
        const bool tr = parts[i].contains(1) && parts[i][1].ends_with("TR");
        const std::optional<double> code = platform::parseNumber(text(i, tr ? 4 : 3));
        if (!code) {
            ++i;
            continue;
        }
        // An empty part 3 on the next line means the second text stands one line lower; the name
        // is then looked for on the line after that.
        const std::size_t j = text(i + 1, 3).empty() ? i + 2 : i + 1;
        const std::string second = common::blankremove(common::halfwidthkana(text(j, 3)));
        const std::string name = common::charremove(common::blankremove(text(j + 1, 1)), "\t");
        // Both numbers are padded: code 1 on list page 3 starts the line with "000001,03".
        out.push_back(platform::formatPattern(*code, "000000") + "," + platform::formatPattern(n, "00") + "," +
                      inquotes(name) + "," + inquotes(second));
        i += 3;
    }
}

foreignoutcome chinacodelistdownload(foreignlists& lists, const toolprogress& progress)
{
    foreignoutcome outcome;
    if (std::optional<std::string> unset = hostunset({{"chinaportal_host", settings::chinaportal_host}})) {
        outcome.failure = *unset;
        return outcome;
    }
    // Has to come before the code-list pages, since their stock lines are given a segment as they
    // are read.
    chinasegmentclassify(lists, outcome.failedpages, progress);
    // The date line also makes sure that out.back() below has an element when the first page
    // yields no stock.
    std::vector<std::string> out = {platform::formatDateCompact(platform::today())};
    struct region {
        const char* type;
        int codepart;
        const char* listingcode;
    };
    int p = 0;
    // The two regions differ in the part that holds the code and in the listing code of their
    // lines.
    for (const region& pages : {region{"hk", 4, "1"}, region{"cn", 3, "2"}}) {
        for (int k = 1; k <= codelistpages; ++k) {
            // These pages hold 20 stocks, so page 3 asks for start=40.
            const std::string path =
                std::string("/data/codelist.cgi?type=") + pages.type + "&start=" + std::to_string((k - 1) * 20);
            const std::string page = pagefetchsaved(download::hostpage("chinaportal_host", settings::chinaportal_host, path),
                                                    portalpagefile("china", p + k), outcome.failedpages);
            const bool next =
                codelistpageread(download::listpagelines(page, pagelinelimit), pages.codepart, pages.listingcode, lists, out);
            // Shows the code of the last line so far; a page without stocks shows the previous one
            // again.
            progress(out.back().substr(0, out.back().find(',')), k);
            if (!next) {
                break;
            }
        }
        // Added in full even when the first region ended early, so the mainland pages are always
        // saved from number 101 on.
        p += codelistpages;
    }
    out.insert(out.end(), indexlines.begin(), indexlines.end());
    if (std::optional<std::string> failure = writelines(chinafolder() + "chinaindex2.txt", out)) {
        outcome.failure = *failure;
    }
    return outcome;
}

foreignoutcome chinabrokerlistdownload(const toolprogress& progress)
{
    foreignoutcome outcome;
    if (std::optional<std::string> unset = hostunset(
            {{"chinabrokerpage_host", settings::chinabrokerpage_host}, {"chinapage_host", settings::chinapage_host}})) {
        outcome.failure = *unset;
        return outcome;
    }
    std::vector<std::string> out = {platform::formatDateCompact(platform::today())};
    for (int n = 1; n <= 21; ++n) {
        // The divisor is a double; whole-number division would give 0 up to the last page.
        progress({}, n / 21.0 * 100);
        const std::string path = "/china/meigara_list/" + platform::formatPattern(n, "00") + ".html";
        brokerlistpageread(download::listpagelines(pagefetchsaved(download::hostpage("chinabrokerpage_host",
                                                                                     settings::chinabrokerpage_host, path),
                                                                  portalpagefile("china", n), outcome.failedpages),
                                                   pagelinelimit),
                           n, out);
    }
    for (const auto& [market, list] : {std::pair{"NSHB", 6}, std::pair{"NSZB", 7}}) {
        progress({}, list / 9.0 * 100);
        for (int page = 1; page <= pagespersegment; ++page) {
            const std::string body =
                pagefetchsaved(download::hostpage("chinapage_host", settings::chinapage_host, download::chinalistpath(market, page)),
                               portalpagefile("china", list), outcome.failedpages);
            // The number of pages is not known beforehand: the reader's result ends the market,
            // with pagespersegment as the bound.
            if (!download::chinalistnames(download::listpagelines(body, secondsitelinelimit), 21, out)) {
                break;
            }
        }
    }
    if (std::optional<std::string> failure = writelines(chinafolder() + "chinaindex.txt", out)) {
        outcome.failure = *failure;
    }
    return outcome;
}

}  // namespace qarn::maintenance
