#include "download/quote_batches.h"

#include <array>
#include <optional>

#include "common/text_split.h"
#include "common/text_units.h"
#include "download/download_view.h"
#include "download/market_pages.h"
#include "download/page_cells.h"
#include "download/page_reading.h"
#include "download/quote_pages.h"
#include "download/single_quote_page.h"
#include "download/web_download_state.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::download {

namespace {

constexpr int batchsize = 50;
constexpr int batchattempts = 3;
constexpr const char* pagefile = "yahoodata.txt";
constexpr const char* rawpagefile = "yahoodatax.txt";

/// The financial figures of a block, each read by cellnumber with its default.
struct financelabel {
    std::string_view label;
    std::string_view fallback;
};
constexpr std::array<financelabel, 7> financelabels = {{
    {"発行済株式数", "0"},
    {"1株配当", "0"},
    {"1株利益", "0"},
    {"1株純資産", "0"},
    {"自己資本比率", "0"},
    {"自己資本利益率", "0"},
    {"総資産利益率", "0"},
}};
constexpr std::string_view fiscalmonthfallback = "3";
constexpr std::string_view tradingunitfallback = "1";

/// What one stock's block gives. Every stock starts from these values, so that a label its
/// block lacks never carries the previous stock's text.
struct blockvalues {
    quotetexts quote;
    std::array<std::string, 7> finance{"0", "0", "0", "0", "0", "0", "0"};
    std::string fiscalmonth{fiscalmonthfallback};
    std::string tradingunit{tradingunitfallback};
    bool stamped = true;
};

/// The text between the first ":" and the next ")" of the piece's text, blanks removed.
std::string colonkey(std::string_view piece)
{
    std::string text = beforetag(piece);
    std::size_t colon = text.find(':');
    std::string after = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    return common::blankremove(after.substr(0, after.find(')')));
}

/// Reads piece k's label into the values; true when it was the last label of a block.
bool blocklabelread(const quotepieces& pieces, std::size_t k, blockvalues& values)
{
    quotelabel label = quotelabelread(pieces, k, values.quote);
    if (label != quotelabel::none) {
        if (label == quotelabel::trade && values.quote.time.find_first_of("/:") == std::string::npos) {
            values.stamped = false;  // neither the date nor the time of a trade
        }
        return false;
    }
    std::string_view piece = quotepiece(pieces, k);
    auto begins = [piece](std::string_view label) { return piece.substr(0, label.size()) == label; };
    std::string next = beforetag(quotepiece(pieces, k + 1));
    for (std::size_t f = 0; f < financelabels.size(); ++f) {
        if (begins(financelabels[f].label)) {
            values.finance[f] = cellnumber(next, financelabels[f].fallback);
            return false;
        }
    }
    if (begins("決算年月")) {
        values.fiscalmonth = cellnumber(common::textmid(next, 6), fiscalmonthfallback);
    } else if (begins("単元株数")) {
        values.tradingunit = cellnumber(next, tradingunitfallback);
        return true;
    }
    return false;
}

/// Finds the stock of the page code from the cursor's line on and reads its block; moves
/// the cursor to the line where the block ended (1 when not found or at the page's end).
std::optional<blockvalues> blockread(const quotepage& page, const std::string& pagecode, int& cursor)
{
    blockvalues values;
    quotescanend end = quoteblockscan(page, cursor, pagecode, [&values](const quotepieces& pieces, std::size_t k) {
        return blocklabelread(pieces, k, values);
    });
    const bool beforelast = end.line != 0 && end.line < static_cast<int>(page.lines.size());
    cursor = end.found && beforelast ? end.line : 1;
    if (!end.found) {
        return std::nullopt;
    }
    return values;
}

bool iszero(const std::string& text) { return platform::parseNumber(text).value_or(0) == 0; }

/// Checks the block's prices; false when the stock's line is dropped. Prices that do not
/// hold together set batchbad.
bool blockcheck(int p, blockvalues& values)
{
    quotetexts& q = values.quote;
    bool dropped = false;
    for (std::string* price : {&q.open, &q.high, &q.low}) {
        if (!platform::isNumeric(*price)) {
            dropped = dropped || *price != "---";
            *price = *price == "---" ? "0" : *price;
        }
    }
    if (!platform::isNumeric(q.last)) {
        // A stored stock without a close is written at 0; a new listing without one is left out.
        dropped = dropped || (q.last != "---" && isnewlisting(p));
        q.last = "0";
    }
    if (!platform::isNumeric(q.volume)) {
        if (q.volume == "---") {
            q.open = q.high = q.low = q.last = q.volume = "0";
        } else {
            dropped = true;
        }
    }
    if (!values.stamped) {
        for (const std::string* value : {&q.open, &q.high, &q.low, &q.last, &q.volume}) {
            dropped = dropped || !platform::isNumeric(*value) || iszero(*value);
        }
    }
    if (dropped) {
        return false;
    }
    auto single = [](const std::string& text) { return static_cast<float>(*platform::parseNumber(text)); };
    float open = single(q.open), high = single(q.high), low = single(q.low), close = single(q.last);
    if (open > high || low > high || close > high || open < low || close < low) {
        batchbad = true;
    }
    return true;
}

std::string financeline(const std::string& code, const blockvalues& values)
{
    std::string line = code;
    for (const std::string& value : values.finance) {
        line += "," + value;
    }
    return line + "," + values.fiscalmonth + "," + values.tradingunit + "\r\n";
}

void batchparse(std::size_t minpieces, quotekeyreader key)
{
    const std::string bytes = platform::readFileBytes(workfilepath(pagefile)).value_or(std::string());
    const quotepage page = quotepageread(bytes, minpieces, key);
    yahoofilecopy("YahooHtm.txt", "SaveYahooHtm.txt");
    yahoofilecopy("ZaimuHtm.txt", "SaveZaimuHtm.txt");
    const int written = writtenlinecount;
    const int newwritten = newlistinglinecount;
    std::string prices;
    std::string finance;
    for (int p = batchstart; p <= batchstart + batchlast; ++p) {
        const downloadentry& stock = downloadat(p);
        std::optional<blockvalues> values = blockread(page, quotepagecode(stock.code), linecursor);
        if (!values) {
            continue;
        }
        marketvolumereplace(stock.code, values->quote.volume);
        if (!blockcheck(p, *values)) {
            continue;
        }
        const quotetexts& q = values->quote;
        prices += priceline(stock, q.open, q.high, q.low, q.last, q.volume);
        finance += financeline(stock.code, *values);
        ++writtenlinecount;
        newlistinglinecount += isnewlisting(p) ? 1 : 0;
    }
    // A batch whose prices do not hold together leaves both files as they were.
    if (batchbad) {
        writtenlinecount = written;
        newlistinglinecount = newwritten;
        return;
    }
    yahoofileappend("YahooHtm.txt", prices);
    yahoofileappend("ZaimuHtm.txt", finance);
}

/// Fetches the address into the two page work files, events running before and after.
void pagefetchsaved(const pageaddress& address)
{
    platform::notifier().yieldToEvents();
    workfilesremove({rawpagefile, pagefile});
    std::string page = pagefetchreported(address).value_or(std::string());
    platform::notifier().yieldToEvents();
    pagesaveconverted(page, rawpagefile, pagefile);
}

std::int32_t codevalue(const std::string& code)
{
    return platform::toInt32(platform::parseNumber(code).value_or(0)).value_or(0);
}

}  // namespace

std::string quotesymbolbuild(std::int32_t code)
{
    for (const marketletter& entry : marketlettertable) {
        if (entry.code == code) {
            return std::to_string(code) + "." + entry.letter;
        }
    }
    return std::to_string(code);
}

std::string firstsourcesymbol(const std::string& code)
{
    return indexquotesymbolof(codevalue(code)) ? requestsymbol(code) : quotesymbolbuild(codevalue(code));
}

std::string secondsourcesymbol(const std::string& code)
{
    if (code == "1001") return "100000018";
    if (code == "1002") return "KSISU1000";
    if (code == "1004") return "INDEX0000";
    return quotesymbolbuild(codevalue(code));
}

void quotebatchstep()
{
    downloadstatus("ヤフーから株価情報を取得中です。");
    const int count = static_cast<int>(downloadlist.size());
    const int b = ++batchstart;
    batchlast = count < b + batchsize - 1 ? count - b : batchsize - 1;
    std::string symbols;
    for (int p = b; p <= b + batchlast; ++p) {
        symbols += (p == b ? "" : ",") + firstsourcesymbol(downloadat(p).code);
    }
    const int written = writtenlinecount;
    batchbad = false;
    quotebatchfetch(symbols);
    linecursor = 1;
    quotebatchparse();
    if (writtenlinecount == written || batchbad) {
        if (++batchtries < batchattempts) {
            batchstart = b - 1;  // the same batch comes again with the next call
            return;
        }
    }
    batchtries = 0;
    batchstart = b + batchlast;  // a batch that failed three times stays missing
}

void quotebatchfetch(const std::string& symbols)
{
    downloadcode(downloadat(batchstart).code + "-" + downloadat(batchstart + batchlast).code);
    downloadprogress(batchstart + batchlast, static_cast<int>(downloadlist.size()));
    pagefetchsaved(quotepageaddress(symbols));
}

void quotebatchparse() { batchparse(labelledlinepieces, quotepiecetext); }

std::vector<std::string> financebatchlines(std::string_view cp932, const std::vector<std::string>& codes)
{
    const quotepage page = quotepageread(cp932, 0, quotepiecetext);
    std::vector<std::string> lines;
    int cursor = 1;
    for (const std::string& code : codes) {
        std::optional<blockvalues> values = blockread(page, quotepagecode(code), cursor);
        lines.push_back(values ? financeline(code, *values) : std::string());
    }
    return lines;
}

void quotebatchparsecolon() { batchparse(0, colonkey); }

void quotepageloop()
{
    downloadstatus("インフォシークから株価情報を取得中です。");
    for (int p = 1; p <= static_cast<int>(downloadlist.size()); ++p) {
        quotepagefetch(secondsourcesymbol(downloadat(p).code), p);
        singlequotepageparse(p);
    }
}

void quotepagefetch(const std::string& symbol, int position)
{
    downloadcode(downloadat(position).code);
    downloadprogress(position, static_cast<int>(downloadlist.size()));
    pagefetchsaved(hostpage("historypage2_host", settings::historypage2_host,
                            "/MnStock/mn_sresult.html?qt=" + symbol + "&search=1"));
}

}  // namespace qarn::download
