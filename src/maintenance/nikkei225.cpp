/*
 * Turns the constituent page into a correction text for the code list, in stages that each leave a
 * file in the yahoo folder. The page is saved, read back as UTF-8, cut into lines of code and
 * name, and written as a list that is then sorted. The codes are compared with the kana index and
 * the stock master in memory to find the stocks to write out. The master is not changed here, but
 * the shared kana index is reordered for the pass and put back in reading order afterwards.
 */
#include "maintenance/nikkei225.h"

#include <filesystem>
#include <set>
#include <vector>

#include "common/number_helpers.h"
#include "common/text_sorts.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "download/market_pages.h"
#include "download/page_reading.h"
#include "download/web_pages.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/code_list.h"
#include "store/record_sorts.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

namespace {

// Both quotes are part of the match, so the attribute must hold just these class names and stand
// last in its tag.
constexpr std::string_view codecell = "\"col-xs-3 col-sm-1_5\"";
constexpr int constituentkind = 5;
constexpr int loanstockkind = 4;

std::string yahoopath(const std::string& name) { return settings::appfolder + "yahoo/" + name; }

/// The codes of four digits of the sorted list.
std::set<std::int32_t> constituentcodes(const std::string& listbytes)
{
    std::set<std::int32_t> codes;
    for (const std::string& line : common::textlines(platform::utf8FromCp932Replacing(listbytes))) {
        const std::string code = download::textpart(line, ",", 1);
        if (common::textlength(code) == 4 && platform::isNumeric(code)) {
            codes.insert(static_cast<std::int32_t>(*platform::parseNumber(code)));
        }
    }
    return codes;
}

/// The correction text: its two heading lines, then a code-list line for every stock of
/// the kana index (once per code) whose listing kind is to change.
std::string correctiontext(const std::set<std::int32_t>& constituents, const toolprogress& progress)
{
    std::string text = "T:更新用日経２２５銘柄\r\nD:" + platform::formatDate(platform::today()) + "\r\n";
    // Code order puts the entries of one stock side by side, which the test against the entry
    // before relies on.
    store::kanaindexsortcode();
    const int count = store::kanaindexcount;
    for (int k = 1; k <= count; ++k) {
        const store::kanaindexrecord& entry = store::kanaindex[k];
        progress(std::to_string(entry.code), 100.0 * k / count);
        // For codes 1301, 1301, 1332 the second entry is skipped. k > 1 is tested first so that no
        // entry before the first is read, and master rows outside 2 to stockcount are no stocks.
        if ((k > 1 && store::kanaindex[k - 1].code == entry.code) || entry.masterindex < 2 ||
            entry.masterindex > store::stockcount) {
            continue;
        }
        const store::stockmasterrecord& stock = store::stockmaster[entry.masterindex];
        const bool member = constituents.contains(entry.code);
        // Codes beginning with 10, such as 1001 of the market index, keep kind 5 though the page
        // does not list them. A constituent gets a line whatever its present kind, even if that is
        // already 5.
        const bool leaving = stock.listingtype == constituentkind && !std::to_string(entry.code).starts_with("10");
        if (member || leaving) {
            store::codelistfields fields = store::stocklistfields(entry, stock);
            // The other fields come from the index and the master as they stand; only field 7, the
            // listing kind, is set anew.
            fields.field[7] = std::to_string(member ? constituentkind : loanstockkind);
            text += store::codelistlinewrite(fields);
        }
    }
    store::kanaindexsortreading();
    return text;
}

}  // namespace

std::string constituentlines(std::string_view page)
{
    const common::TextParts lines = common::textsplit(page, "\n");
    std::string text;
    for (int i = 1; i <= static_cast<int>(lines.size()); ++i) {
        // For a cell holding 7203, piece 1 is the opening tag up to its last quote and piece 2
        // begins with 7203, from which beforetag cuts the closing tag.
        const common::TextParts pieces = common::textsplit(lines[i], ">");
        if (pieces.size() < 2 || !pieces[1].ends_with(codecell)) {
            continue;
        }
        const std::string code = download::beforetag(pieces[2]);
        if (!platform::isNumeric(code)) {
            continue;
        }
        // A code on the last line has no line after it and is written with an empty name.
        const std::string next = i < static_cast<int>(lines.size()) ? lines[i + 1] : std::string();
        text += code + "," + download::pagefieldtext(download::beforetag(download::textpart(next, ">", 3))) + "\r\n";
    }
    return text;
}

std::string nikkei225update(const toolprogress& progress)
{
    const std::optional<std::string> page = download::pagefetchreported(
        download::hostpage("indexpublisher_host", settings::indexpublisher_host, "/nkave/index/component?idx=nk225"));
    // The fetch reports its own failure, so an empty result does not prove that the files were
    // rewritten.
    if (!page) {
        return {};
    }
    // An error here is not looked at: without the folder the write that follows fails and gives
    // the reason.
    std::error_code error;
    std::filesystem::create_directories(settings::appfolder + "yahoo", error);
    const std::string pagepath = yahoopath("日経２２５採用銘柄.htm");
    if (const platform::WriteResult written = platform::writeFileAtomically(pagepath, *page); !written) {
        return written.reason();
    }
    std::string failure;
    const std::optional<std::string> text = download::textfilereadcharset(pagepath, "utf-8", failure);
    if (!text) {
        return failure;
    }
    const std::string listpath = yahoopath("日経２２５採用銘柄.csv");
    const std::string list = platform::cp932FromUtf8Replacing(constituentlines(*text));
    // The entries in braces are evaluated from left to right, so the list is written before it is
    // sorted. Both calls have been made by the time the first result is tested.
    for (const platform::WriteResult& written :
         {platform::writeFileAtomically(listpath, list), common::csvfilesort(listpath, 1, false)}) {
        if (!written) {
            return written.reason();
        }
    }
    // The text in memory is still unsorted, which does no harm because the codes go into a set.
    const std::string correction = correctiontext(constituentcodes(list), progress);
    return platform::writeFileAtomically(yahoopath("更新用日経２２５銘柄.txt"), platform::cp932FromUtf8Replacing(correction))
        .reason();
}

}  // namespace qarn::maintenance
