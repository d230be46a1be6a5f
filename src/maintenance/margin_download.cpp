/*
 * Pulls sell and buy margin balances out of quote pages by counting the cells of one table row. A
 * page goes through pageattempt, which requests it and hands the text in memory to balancesread;
 * that tries balancerow line by line until one gives two numbers. margindownload runs this over
 * the stock master and writes the results as one text file, while marginnewcheck runs it for the
 * reference stock alone and compares the result with the weeks stored in the margin block files.
 * Both work on the global master tables, which must be loaded first.
 */
#include "maintenance/margin_download.h"

#include <filesystem>

#include "common/text_split.h"
#include "common/text_units.h"
#include "download/web_history.h"
#include "download/web_pages.h"
#include "maintenance/text_files.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/margin_files.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

namespace {

constexpr std::int32_t referencestock = 6501;
constexpr int attempts = 3;
// What the page is taken as: lines, and cells a line (only the first 29 are read).
constexpr int pagelines = 2000;
constexpr int linecells = 1000;

/// Cell n (1-based) of the line cut at ">": cell 1 is the text before the first ">".
std::optional<std::string_view> cellat(std::string_view line, int n)
{
    if (n > linecells) {
        return std::nullopt;
    }
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) {
        const std::size_t next = line.find('>', start);
        if (next == std::string_view::npos) {
            return std::nullopt;
        }
        start = next + 1;
    }
    // For the last cell find gives npos, and substr cuts the huge length down to what is left. In
    // "a>b>c" cell 2 starts at index 2 and is "b", cell 3 is "c", and for cell 4 the loop finds no
    // further ">" and returns nothing.
    return line.substr(start, line.find('>', start) - start);
}

/// A balance: the cell's text before its first "<" without blanks and commas, "--" as 0.
std::optional<std::string> balance(std::string_view line, int n)
{
    const std::optional<std::string_view> cell = cellat(line, n);
    if (!cell) {
        return std::nullopt;
    }
    // The commas have to go because margindownload writes this text as a field of a
    // comma-separated line: "1,234</td" becomes "1234".
    std::string text = common::charremove(common::blankremove(cell->substr(0, cell->find('<'))), ",");
    if (text == "--") {
        text = "0";
    }
    return platform::isNumeric(text) ? std::optional(text) : std::nullopt;
}

std::optional<pagebalances> balancepair(std::string_view line, int sell, int buy)
{
    std::optional<std::string> first = balance(line, sell);
    std::optional<std::string> second = balance(line, buy);
    if (!first || !second) {
        return std::nullopt;
    }
    return pagebalances{*first, *second};
}

std::optional<pagebalances> balancerow(std::string_view line)
{
    const std::optional<std::string_view> head = cellat(line, 1);
    if (!head || common::blankcollapse(*head) != "<tr bgcolor=#ffffff") {
        return std::nullopt;
    }
    const std::optional<std::string_view> marker = cellat(line, 21);
    // The balances sit in different cells depending on the row's layout: with a font tag opening
    // cell 21 they are read from 28 and 29, otherwise from 26 and 27.
    const bool fontcase = marker && common::blankcollapse(*marker).starts_with("<font");
    std::optional<pagebalances> found = fontcase ? balancepair(line, 28, 29) : balancepair(line, 26, 27);
    // Cells 25 and 26 are the last resort in either layout. A line with too few cells falls
    // through to nothing, and balancesread goes on to the next line.
    return found ? found : balancepair(line, 25, 26);
}

download::pageaddress quotepage(std::int32_t code)
{
    return download::hostpage("memberpage_host", settings::memberpage_host,
                              "/cgi-bin/member/quote.cgi?search=" + std::to_string(code));
}

/// One attempt at the stock's page: fetched, kept in credit/data/sinyou.txt and read. A
/// request that fails is a page without balances.
std::optional<pagebalances> pageattempt(std::int32_t code)
{
    const std::string work = settings::appfolder + "credit/data/sinyou.txt";
    std::error_code error;
    // The old copy goes first, so that a failed request does not leave an earlier stock's page to
    // be taken for this one.
    std::filesystem::remove(work, error);
    std::string failure;
    const std::optional<std::string> body = download::pagerequest(quotepage(code), 1, failure);
    if (!body) {
        return std::nullopt;
    }
    std::filesystem::create_directories(settings::appfolder + "credit/data", error);
    // The copy is only kept to be looked at: the balances are read from the page in memory,
    // so a copy that cannot be written does not fail the attempt.
    static_cast<void>(platform::writeFileAtomically(work, *body));
    return balancesread(*body);
}

/// The reference stock's stored weeks, oldest first, a week without balances repeating the
/// week before it.
std::vector<store::marginentry> storedweeks(std::int32_t code)
{
    std::vector<store::marginentry> weeks;
    const int row = store::stockmasterrow(code);
    if (row == -999 || store::masterheader.firstmarginfile < 1) {
        return weeks;
    }
    const int slot = store::stockmaster[row].dataslot;
    for (int f = store::masterheader.firstmarginfile; f <= store::masterheader.newestmarginfile; ++f) {
        if (!platform::fileExists(store::marginblockpath(f))) {
            continue;
        }
        const auto dates = store::readmargindates(f);
        const auto entries = store::readmarginentries(f, slot);
        for (int p = 0; p < store::slotspermarginfile; ++p) {
            if (dates[p] == 0) {
                continue;
            }
            store::marginentry week = entries[p];
            // The week copied may itself have been filled, so a balance carries across a whole run
            // of empty weeks; zeros before the first balance stay zeros. The exact repeats made
            // here are what marginnewcheck looks for.
            if (week.sellbalance == 0 && week.buybalance == 0 && !weeks.empty()) {
                week = weeks.back();
            }
            weeks.push_back(week);
        }
    }
    return weeks;
}

bool same(const pagebalances& page, const store::marginentry& week)
{
    // The page's number is narrowed to float before the comparison, so 16777217 compares as
    // 16777216. Text that does not parse counts as -1.
    return static_cast<float>(platform::parseNumber(page.sell).value_or(-1)) == week.sellbalance &&
           static_cast<float>(platform::parseNumber(page.buy).value_or(-1)) == week.buybalance;
}

bool ismarginstock(const store::stockmasterrecord& stock)
{
    return (stock.listingtype == 4 || stock.listingtype == 5) && !download::isindexcode(stock.code) &&
           stock.deletedflag == 0;
}

}  // namespace

std::optional<pagebalances> balancesread(std::string_view page)
{
    std::size_t start = 0;
    for (int n = 1; n <= pagelines && start <= page.size(); ++n) {
        // A last line without a line break ends at the page's size; start then moves past it and
        // the loop stops. An empty page is still tested once, as one empty line.
        const std::size_t end = std::min(page.find('\n', start), page.size());
        if (std::optional<pagebalances> found = balancerow(page.substr(start, end - start))) {
            return found;
        }
        start = end + 1;
    }
    return std::nullopt;
}

bool marginnewcheck()
{
    const std::vector<store::marginentry> weeks = storedweeks(referencestock);
    if (weeks.empty()) {
        return true;
    }
    // One try only, unlike margindownload. A page without balances counts as nothing new.
    const std::optional<pagebalances> page = pageattempt(referencestock);
    if (!page) {
        return false;
    }
    const int n = static_cast<int>(weeks.size());
    if (same(*page, weeks[n - 1])) {
        return false;
    }
    // Checks up to eleven neighbouring pairs, newest first, and decides at the first repeat. With
    // weeks A, B, B, C a page showing C was answered above, B gives false at k = 3, and A or D
    // gives true. Without a repeat in reach the difference from the newest week is enough; a
    // single stored week never enters the loop.
    for (int k = n; k >= std::max(2, n - 10); --k) {
        const store::marginentry& week = weeks[k - 1];
        const store::marginentry& before = weeks[k - 2];
        if (week.sellbalance == before.sellbalance && week.buybalance == before.buybalance) {
            return !same(*page, before);
        }
    }
    return true;
}

margindownloadoutcome margindownload(const toolprogress& progress)
{
    margindownloadoutcome outcome;
    // The date is taken once, before the first page, and serves as both the first line and the
    // file name, so a run that passes midnight keeps the day it began on.
    std::vector<std::string> lines{platform::formatDateCompact(platform::today())};
    for (int i = 2; i <= store::stockcount; ++i) {
        const store::stockmasterrecord& stock = store::stockmaster[i];
        progress(std::to_string(stock.code), 100.0 * i / store::stockcount);
        if (!ismarginstock(stock)) {
            continue;
        }
        std::optional<pagebalances> found;
        for (int attempt = 1; attempt <= attempts && !found; ++attempt) {
            found = pageattempt(stock.code);
        }
        // Counted once a stock, not once an attempt, so tried equals fetched plus the size of
        // missing.
        ++outcome.tried;
        if (!found) {
            outcome.missing.push_back(std::to_string(stock.code));
            continue;
        }
        ++outcome.fetched;
        const std::string name = common::textbeforeblank(common::textleft(stock.companyname, 8));
        lines.push_back(std::to_string(stock.code) + "," + name + "," + found->sell + "," + found->buy);
    }
    outcome.output = settings::appfolder + "credit/data/S" + lines.front() + ".txt";
    std::error_code error;
    std::filesystem::create_directories(settings::appfolder + "credit/data", error);
    // Written even when no page gave balances; the file then holds the date line alone.
    outcome.failure = writelines(outcome.output, lines).value_or("");
    return outcome;
}

}  // namespace qarn::maintenance
