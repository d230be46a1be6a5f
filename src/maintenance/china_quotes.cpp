/*
 * Reads open, high, low, close and volume out of quote pages by looking for label texts and taking
 * the parts a fixed distance behind them. A page is fetched, converted, cut into lines and then
 * into parts at ">", and each complete set of values becomes one line of the day file. The batch
 * run asks for many symbols at once and moves a cursor, shared through foreignlists, from row to
 * row. The readers of a single symbol compare the stock's trade date with the index date, also
 * kept in foreignlists, so the index has to be read before the stocks.
 */
#include "maintenance/china_quotes.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/eucjp_convert.h"
#include "common/number_helpers.h"
#include "common/text_units.h"
#include "download/page_reading.h"
#include "maintenance/foreign_history.h"
#include "maintenance/text_files.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "settings/settings.h"

namespace qarn::maintenance {

namespace {

constexpr std::size_t pagelinelimit = 8000;
constexpr std::size_t batchsize = 50;
// Lines with fewer parts are passed over unsearched; the quote data is expected on one very long
// line.
constexpr std::size_t hklineparts = 150;
constexpr std::size_t chineselineparts = 200;

// The Hong Kong portal's labels, as numeric character references.
constexpr std::string_view timelabel = "&#26178;&#38291;:";                         // 時間:
// The page texts are compared undecoded and as a whole, so a label has to match reference by
// reference, colon included.
constexpr std::string_view tradetimelabel = "&#20132;&#26131;&#26178;&#38291;:";    // 交易時間:
constexpr std::string_view lastpricelabel = "&#26368;&#26032;&#20729;:";            // 最新價:
constexpr std::string_view openlabel = "&#38283;&#24066;:";                         // 開市:
constexpr std::string_view volumelabel = "&#25104;&#20132;&#37327;:";               // 成交量:
constexpr std::string_view rangelabel = "&#20170;&#26085;&#27874;&#24133;:";        // 今日波幅:

// The Chinese-language site's Big5 labels as their bytes read after the EUC-JP conversion.
constexpr std::string_view lasttradelabel = "殻・ユ・";  // 最後交易
constexpr std::string_view big5openlabel = "ｶ}ｽL";      // 開盤
constexpr std::string_view big5volumelabel = "Θユｶq";   // 成交量
constexpr std::string_view big5rangelabel = "さらｽd樺";  // 今日範圍

// The code whose quote supplies chinaindexdate, the day the stocks' trade dates are held against.
const std::string indexcode = "9001";

/// Open, high, low, close and volume as the page gives them; an empty text is a value not
/// found.
struct quotetexts {
    std::string open, high, low, close, volume;

    // A label that was found with an unreadable value leaves "0", which counts as given. Only a
    // label that never turned up leaves its text empty and holds the line back.
    bool complete() const
    {
        return !open.empty() && !high.empty() && !low.empty() && !close.empty() && !volume.empty();
    }
    std::string line(const chinaquote& quote) const
    {
        std::array<double, 5> values{};
        // The order here fixes the order of the values passed to quoteline.
        const std::array<const std::string*, 5> texts = {&open, &high, &low, &close, &volume};
        for (std::size_t v = 0; v < texts.size(); ++v) {
            values[v] = platform::parseNumber(*texts[v]).value_or(0);
        }
        return quoteline(quote.code, quote.kind, quote.name, values);
    }
};

/// The text of the part, "0" when it is no number.
std::string value(const common::TextParts& parts, std::size_t h)
{
    return common::numericordefault(parttext(parts, static_cast<long long>(h)), "0");
}

std::optional<platform::DateTime> partdate(const std::string& text)
{
    // The time of day is dropped, so that two trades on the same day compare as equal.
    const std::optional<platform::DateTime> date = download::pagedate(text);
    return date ? std::optional(platform::dateOnly(*date)) : std::nullopt;
}

/// The close of a stock whose trade date (the part's) is not the index's becomes "0".
void tradedatecheck(const foreignlists& lists, const std::string& text, quotetexts& texts)
{
    const std::optional<platform::DateTime> date = partdate(text);
    // An unreadable date counts as a different day. Only the close is changed; the other values
    // stay as read.
    if (!date || *date != platform::dateOnly(lists.chinaindexdate)) {
        texts.close = "0";
    }
}

/// The Hong Kong labels of part h: true at the volume, which ends the line's scan.
bool hklabel(foreignlists& lists, const common::TextParts& parts, std::size_t h, const chinaquote& quote, bool rowfound,
             bool tradedates, quotetexts& texts)
{
    const std::string t = parttext(parts, static_cast<long long>(h));
    // Tested before the row check, because the page's time may stand ahead of the index's row. The
    // close is emptied even if the date cannot be read, and chinaindexdate then keeps its former
    // value.
    if (t == timelabel && quote.code == indexcode) {
        if (std::optional<platform::DateTime> date = partdate(parttext(parts, static_cast<long long>(h) + 3))) {
            lists.chinaindexdate = *date;
        }
        texts.close.clear();
    }
    // Until the wanted row is reached, the labels belong to other stocks and are ignored.
    if (!rowfound) {
        return false;
    }
    // The batch reader passes false for tradedates and so takes closes without a date test.
    if (t == tradetimelabel && tradedates && quote.code != indexcode) {
        tradedatecheck(lists, parttext(parts, static_cast<long long>(h) + 3), texts);
    } else if (t == lastpricelabel) {
        // The last price lies four parts behind its label, the open and the volume three.
        texts.close = value(parts, h + 4);
    } else if (t == openlabel) {
        texts.open = value(parts, h + 3);
    } else if (t == rangelabel) {
        // One label serves two values: with the label in part 40, the low is in part 43 and the
        // high in part 45.
        texts.low = common::numericordefault(common::blankremove(parttext(parts, static_cast<long long>(h) + 3)), "0");
        texts.high = common::numericordefault(common::blankremove(parttext(parts, static_cast<long long>(h) + 5)), "0");
    } else if (t == volumelabel) {
        texts.volume = value(parts, h + 3);
        // Stopping at the volume keeps the scan from running on into the next stock's row. A label
        // that stands after the volume is therefore not read.
        return true;
    }
    return false;
}

/// The symbol a part names: its text without blanks and brackets, after its first ":".
bool symbolpart(const std::string& text, const std::string& symbol)
{
    // For the symbol 0005.HK, a part "(X: 0005.HK)" is reduced to "X:0005.HK", and its second
    // piece matches. The whole piece has to be equal, so a symbol that merely contains the wanted
    // one is no match.
    const std::string bare = common::charremove(common::charremove(common::blankremove(text), "("), ")");
    return download::textpart(bare, ":", 2) == symbol;
}

// Each fetch uses the same file, so it holds the latest page only, first as received and then
// overwritten with the converted text.
std::string fetchconverted(const download::pageaddress& address, std::vector<std::string>& failed)
{
    const std::string path = foreignfolder("chinahtml") + "chinanow.htm";
    const std::string converted = common::eucjptosjis(pagefetchsaved(address, path, failed));
    platform::replaceFile(path, converted);
    return converted;
}

// A line with too few fields gives an empty text instead of an access to a part that is not there.
std::string field(const common::TextParts& fields, long long k) { return fields.contains(k) ? fields[k] : std::string(); }

}  // namespace

quotepage quotepageread(std::string_view bytes)
{
    quotepage page;
    for (const std::string& line : download::listpagelineslenient(bytes, pagelinelimit)) {
        page.push_back(common::textsplit(line, ">"));
    }
    return page;
}

std::string hkquotepagefetch(const std::string& symbols, std::vector<std::string>& failed)
{
    return fetchconverted(download::hostpage("hkquotepage_host", settings::hkquotepage_host, "/q?s=" + symbols + "&d=s"),
                          failed);
}

void hkquoteparse(foreignlists& lists, const quotepage& page, const chinaquote& quote, std::vector<std::string>& dayfile)
{
    for (const common::TextParts& parts : page) {
        if (parts.size() < hklineparts) {
            continue;
        }
        quotetexts texts;
        bool found = false;
        // Starts where the previous stock's row ended. This relies on the stocks being asked for
        // in the order in which the page lists them; a stock whose row lies before the cursor is
        // not found.
        std::size_t h = lists.chinaquotecursor;
        for (; h <= parts.size(); ++h) {
            if (!found && symbolpart(parttext(parts, static_cast<long long>(h)), quote.symbol)) {
                found = true;
                // The part with the symbol is not tested for labels; they are looked for from the
                // next part on.
                continue;
            }
            if (hklabel(lists, parts, h, quote, found, false, texts)) {
                break;
            }
        }
        // A stock without a full row leaves the cursor alone, so the next one is searched from the
        // same place.
        if (found && texts.complete()) {
            dayfile.push_back(texts.line(quote));
            // A complete set includes the volume, and the volume ends the scan, so h is the part
            // of its label. If that is part 212, the next stock's search begins at 212.
            lists.chinaquotecursor = h;
            return;
        }
    }
}

void hkquotelines(foreignlists& lists, const quotepage& page, const chinaquote& quote, std::vector<std::string>& dayfile)
{
    for (const common::TextParts& parts : page) {
        if (parts.size() < hklineparts) {
            continue;
        }
        quotetexts texts;
        // The work is done in the loop condition. The page is for one symbol, so the row counts as
        // found from the first part, and the shared cursor is neither read nor moved.
        for (std::size_t h = 1; h <= parts.size() && !hklabel(lists, parts, h, quote, true, true, texts); ++h) {
        }
        if (texts.complete()) {
            dayfile.push_back(texts.line(quote));
        }
    }
}

void chinesequotelines(foreignlists& lists, const quotepage& page, const chinaquote& quote,
                       std::vector<std::string>& dayfile)
{
    for (const common::TextParts& parts : page) {
        if (parts.size() < chineselineparts) {
            continue;
        }
        quotetexts texts;
        // Unlike the Hong Kong reader, this one goes through all parts of the line, so the order
        // of the labels does not matter and a repeated label overwrites the earlier value.
        for (long long h = 1; h <= static_cast<long long>(parts.size()); ++h) {
            const std::string t = parttext(parts, h);
            if (t == lasttradelabel) {
                // Set before the date test, which may turn it into "0"; in the other order the
                // price would overwrite that mark.
                texts.close = value(parts, static_cast<std::size_t>(h) + 5);
                if (quote.code != indexcode) {
                    tradedatecheck(lists, parttext(parts, h + 2), texts);
                } else if (std::optional<platform::DateTime> date =
                               partdate(common::blankremove(download::textpart(parttext(parts, h + 1), "&", 1)))) {
                    // For the index the page serves for its date only: the close is emptied on
                    // both branches, so the set stays incomplete and no line is written.
                    lists.chinaindexdate = *date;
                    texts.close.clear();
                } else {
                    texts.close.clear();
                }
            } else if (t == big5openlabel) {
                texts.open = value(parts, static_cast<std::size_t>(h) + 1);
            } else if (t == big5volumelabel) {
                texts.volume = value(parts, static_cast<std::size_t>(h) + 2);
            } else if (t == big5rangelabel) {
                // A range "12.3 - 12.9" gives the low 12.3 and the high 12.9.
                const std::string range = parttext(parts, h + 1);
                texts.low = common::blankremove(download::textpart(range, "-", 1));
                texts.high = common::blankremove(download::textpart(range, "-", 2));
                // If either side is no number, both become "0", so half a range is not written.
                if (!platform::isNumeric(texts.low) || !platform::isNumeric(texts.high)) {
                    texts.low = texts.high = "0";
                }
            }
        }
        if (texts.complete()) {
            dayfile.push_back(texts.line(quote));
        }
    }
}

void hkquotedownload(foreignlists& lists, const chinaquote& quote, std::vector<std::string>& dayfile,
                     std::vector<std::string>& failed)
{
    hkquotelines(lists, quotepageread(hkquotepagefetch(queryvalue(quote.symbol), failed)), quote, dayfile);
}

void chinesequotedownload(foreignlists& lists, const chinaquote& quote, std::vector<std::string>& dayfile,
                          std::vector<std::string>& failed)
{
    const download::pageaddress address = download::hostpage("chinesequotepage_host", settings::chinesequotepage_host,
                                                             "/q?m=s&d=d&s=" + queryvalue(quote.symbol));
    chinesequotelines(lists, quotepageread(fetchconverted(address, failed)), quote, dayfile);
}

foreignoutcome chinaquotesrun(foreignlists& lists, const std::string& codelistpath, const toolprogress& progress)
{
    foreignoutcome outcome;
    if (std::optional<std::string> unset = hostunset(
            {{"hkquotepage_host", settings::hkquotepage_host}, {"worldhistorypage_host", settings::worldhistorypage_host}})) {
        outcome.failure = *unset;
        return outcome;
    }
    const std::string folder = foreignfolder("chinahtml");
    std::optional<std::vector<platform::DateTime>> days = daylistread(folder + "chinagetday.txt", outcome.failure);
    // The code list is opened only after the day list was read, so a failure of the first is not
    // overwritten by the second.
    const std::optional<std::vector<std::string>> codelist = days ? listfileread(codelistpath, outcome.failure) : std::nullopt;
    if (!codelist) {
        return outcome;
    }
    lists.chinadatelist = std::move(*days);
    const std::string day = platform::formatDateCompact(lists.chinadatelist.back());
    std::vector<std::string> dayfile = {day};
    std::vector<chinaquote> batch;
    const auto batchquote = [&] {
        std::string symbols;
        for (const chinaquote& quote : batch) {
            // The comma is added outside queryvalue, so it remains a separator between the
            // symbols.
            symbols += (symbols.empty() ? "" : ",") + queryvalue(quote.symbol);
        }
        const quotepage page = quotepageread(hkquotepagefetch(symbols, outcome.failedpages));
        // Each batch brings a new page; a cursor left from the last one would skip the rows at its
        // start.
        lists.chinaquotecursor = 1;
        for (const chinaquote& quote : batch) {
            hkquoteparse(lists, page, quote, dayfile);
        }
        batch.clear();
    };
    // The index goes alone and first: its page can set chinaindexdate before a stock is read, and
    // its line comes right after the day.
    batch.push_back({indexcode, "1", "250", "\"恆生指數\"", "^HSI"});
    batchquote();
    std::size_t n = 0;
    for (const std::string& line : *codelist) {
        const common::TextParts fields = common::textsplit(line, ",");
        const std::size_t length = common::textlength(fields[1]);
        // Leaves out lines that do not start with a code of 4 to 6 digits, such as the eight-digit
        // date on top of the list.
        if (length < 4 || length > 6 || !platform::isNumeric(fields[1])) {
            continue;
        }
        ++n;
        // Counts the stocks taken against all lines of the list, so skipped lines keep the share a
        // little low.
        const double done = 100.0 * static_cast<double>(n) / static_cast<double>(codelist->size());
        progress(fields[1], done);
        const chinaquote quote = {fields[1], field(fields, 7), field(fields, 6), field(fields, 3), field(fields, 14)};
        // An index line is appended at once while the stocks before it may still wait in the
        // batch, so the day file need not follow the order of the code list.
        if (quote.industry == "250") {
            chinadayappend(lists, quote.code, quote.kind, quote.name, quote.symbol, dayfile, outcome.failedpages);
            continue;
        }
        batch.push_back(quote);
        if (batch.size() == batchsize) {
            progress(batch.front().code + "－" + batch.back().code, done);
            batchquote();
        }
    }
    // Sends the rest: 120 stocks go out as 50, 50 and 20. With nothing left, front() and back()
    // would have no element to return.
    if (!batch.empty()) {
        progress(batch.front().code + "－" + batch.back().code, 100);
        batchquote();
    }
    if (std::optional<std::string> failure = writelines(folder + "C" + day + ".txt", dayfile)) {
        outcome.failure = *failure;
    }
    return outcome;
}

}  // namespace qarn::maintenance
