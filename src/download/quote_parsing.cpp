#include "download/quote_parsing.h"

#include "common/text_split.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/record_file.h"

namespace qarn::download {

namespace {

constexpr std::size_t quoterowpieces = 100;

/// A whole number read from a text; nothing when the text is no number.
std::optional<int> wholenumber(std::string_view text)
{
    std::optional<double> value = platform::parseNumber(text);
    std::optional<std::int32_t> whole = value ? platform::toInt32(platform::roundHalfEven(*value)) : std::nullopt;
    return whole ? std::optional<int>(*whole) : std::nullopt;
}

/// Bytes of the first UTF-8 character of the text.
std::size_t firstcharlength(std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    auto lead = static_cast<unsigned char>(text.front());
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return std::min(length, text.size());
}

bool isdigit(char c) { return c >= '0' && c <= '9'; }

/// The codes whose quotes carry no volume of their own.
bool withoutvolume(std::string_view codetext)
{
    std::optional<double> code = platform::parseNumber(codetext);
    return code && (*code == 1001 || *code == 1002 || *code == 1004);
}

/// The page file cut into lines and pieces. A batch page is parsed once per stock: it is
/// cut again only when the file holds other bytes than at the last parse.
const quotepage& pollingpage()
{
    static std::string lastbytes;
    static quotepage page;
    std::optional<std::string> bytes = platform::readFileBytes(pollingworkfile(pagefile));
    if (!bytes) {
        throw platform::FileError(pollingworkfile(pagefile) + "が読めません。");
    }
    if (*bytes != lastbytes || page.lines.empty()) {
        page = quotepageread(*bytes, labelledlinepieces, quotepiecetext);
        lastbytes = std::move(*bytes);
    }
    return page;
}

const pollingentry& entryat(int index) { return pollinglist[index]; }

/// The next line of a batch parse: line `stop`, or line 1 when that is not before the last
/// line of the page.
int resumefrom(int stop, const quotepage& page)
{
    return stop < static_cast<int>(page.lines.size()) ? stop : 1;
}

std::string collapsedpiece(const quotepieces& pieces, std::size_t n)
{
    return common::blankcollapse(quotepiece(pieces, n));
}

/// Reads a table row of at least 100 pieces at its fixed positions.
void quoterowread(const quotepieces& pieces, quotetexts& texts)
{
    std::size_t s = collapsedpiece(pieces, 26) == "<td nowrap colspan=2" ? 0 : 2;
    std::size_t f = collapsedpiece(pieces, 33 + s).starts_with("<font") ? 2 : 0;
    texts.time = quotepiecetext(quotepiece(pieces, 28 + s));
    texts.last = quotepiecevalue(quotepiece(pieces, 29 + s));
    texts.volume = quotepiecevalue(quotepiece(pieces, 39 + s + f));
    texts.open = quotepiecevalue(quotepiece(pieces, 80 + s + f));
    texts.high = quotepiecevalue(quotepiece(pieces, 83 + s + f));
    texts.low = quotepiecevalue(quotepiece(pieces, 86 + s + f));
}

/// A table page's heading line names the stock as "...:<symbol>)...": the code text, or an
/// index's page code with its suffix.
bool headingnames(const quotepieces& pieces, const pollingentry& entry)
{
    std::string afterColon = textpart(quotepiecetext(quotepiece(pieces, 5)), ":", 2);
    return common::blankremove(textpart(afterColon, ")", 1)) == requestsymbol(entry.code);
}

/// A quote row names its stock in piece 8 as "<code>.<market letter>": the code's last four
/// characters, or an index's suffix letter after the point.
bool quoterownames(const quotepieces& pieces, const pollingentry& entry)
{
    std::string symbol = quotepiecetext(quotepiece(pieces, 8));
    std::string code = textpart(symbol, ".", 1);
    std::string market = textpart(symbol, ".", 2);
    if (std::optional<indexquotesymbol> index = indexquotesymbolof(wholenumber(entry.code).value_or(0))) {
        return !market.empty() && market.substr(0, 1) == index->suffix.substr(1, 1);
    }
    return code.size() >= 4 && code.substr(code.size() - 4) == entry.code;
}

std::string quoteline(const pollingentry& entry, const quotetexts& texts)
{
    double volume = *platform::parseNumber(texts.volume) / 1000;
    return entry.code + "," + entry.listingcode + "," + entry.name + "," + texts.open + "," + texts.high + "," +
           texts.low + "," + texts.last + "," + platform::formatNumber(volume);
}

/// The work files are replaced whole but not flushed to disk: they only hand the quote
/// to the stores, which read them at once, and a tick fetches every minute.
void workfilewrite(const char* name, const std::string& text)
{
    const std::string path = pollingworkfile(name);
    platform::WriteResult written =
        platform::writeFileAtomically(path, platform::cp932FromUtf8(text), platform::Lasting::bycaller);
    if (!written) {
        throw platform::FileError(written.reason());
    }
}

void workfileswrite(const std::string& minutequote, const std::string& dayquote)
{
    workfilewrite(minutequotefile, minutequote);
    workfilewrite(dayquotefile, dayquote);
}

}  // namespace

std::optional<int> quotetimeslot(std::string_view time)
{
    common::TextParts parts;
    if (common::textsplit(time, ":", parts) < 2) {
        return std::nullopt;
    }
    std::optional<int> hour = wholenumber(parts[1]);
    std::string_view minutes = parts[2];
    std::size_t first = firstcharlength(minutes);
    int minute = 0;
    if (minutes.size() > first && isdigit(minutes[first])) {
        std::optional<int> twodigits = wholenumber(minutes.substr(0, first + 1));
        if (!twodigits) {
            return std::nullopt;
        }
        minute = *twodigits;
    }
    if (!hour) {
        return std::nullopt;
    }
    return (*hour - 9) * 60 + minute + 1;
}

quoteparse labelpageread(const quotepage& page, const pollingentry& entry, int first)
{
    quoteparse parse;
    quotescanend end = quoteblockscan(page, first, quotepagecode(entry.code),
                                      [&parse](const quotepieces& pieces, std::size_t k) {
                                          return quotelabelread(pieces, k, parse.texts) == quotelabel::low;
                                      });
    parse.found = end.found;
    const int stop = end.line != 0 ? end.line : static_cast<int>(page.lines.size()) + 1;
    parse.nextline = end.found ? resumefrom(stop, page) : 1;
    return parse;
}

quoteparse tablepageread(const quotepage& page, const pollingentry& entry, int first, bool batch)
{
    quoteparse parse;
    parse.found = !batch;
    int row = 0;
    int cell = 0;
    int stop = static_cast<int>(page.lines.size()) + 1;
    for (int line = std::max(first, 1); line <= static_cast<int>(page.lines.size()); ++line) {
        const quotepieces& pieces = page.pieces[static_cast<std::size_t>(line - 1)];
        std::string opening = collapsedpiece(pieces, 1);
        if (opening == "<tr align=center" && pieces.size() >= quoterowpieces) {
            parse.found = parse.found || quoterownames(pieces, entry);
            quoterowread(pieces, parse.texts);
            stop = line + 1;
            break;
        }
        if (!parse.found) {
            parse.found = opening == "<tr align=center" && headingnames(pieces, entry);
            continue;
        }
        if (opening == "<tr align=center valign=center") {
            ++row;
            cell = 0;
        } else if (row == 1) {
            ++cell;
            if (cell == 3) {
                parse.texts.time = quotepiecetext(quotepiece(pieces, 1));
                parse.texts.last = quotepiecevalue(quotepiece(pieces, 2));
            } else if (cell == 10) {
                parse.texts.volume = quotepiecevalue(quotepiece(pieces, 1));
            }
        } else if (row == 2) {
            ++cell;
            std::string* value = cell == 3 ? &parse.texts.open : cell == 6 ? &parse.texts.high
                                                            : cell == 9 ? &parse.texts.low : nullptr;
            if (value != nullptr) {
                *value = quotepiecevalue(quotepiece(pieces, 1));
            }
            if (cell == 9) {
                stop = line;
                break;
            }
        }
    }
    parse.nextline = resumefrom(stop, page);
    return parse;
}

bool quoteworkfileswrite(const pollingentry& entry, const quoteparse& parse)
{
    quotetexts texts = parse.texts;
    if (withoutvolume(entry.code)) {
        texts.volume = "0";
    }
    std::optional<int> slot = quotetimeslot(texts.time);
    bool valid = parse.found && slot;
    for (const std::string* value : {&texts.open, &texts.high, &texts.low, &texts.last, &texts.volume}) {
        valid = valid && platform::isNumeric(*value);
    }
    if (!valid) {
        workfileswrite("", "");
        return false;
    }
    std::string line = quoteline(entry, texts) + "\r\n";
    workfileswrite(std::to_string(*slot) + "\r\n" + line,
                   platform::formatDateCompact(platform::today()) + "\r\n" + line);
    return true;
}

void quotelabelparse()
{
    const pollingentry& entry = entryat(pollindex);
    if (quoteworkfileswrite(entry, labelpageread(pollingpage(), entry, 1))) {
        quotewritten = true;
    }
}

void quotelabelparsebatch(int index)
{
    const pollingentry& entry = entryat(index);
    quoteparse parse = labelpageread(pollingpage(), entry, resumeline);
    resumeline = parse.nextline;
    if (quoteworkfileswrite(entry, parse)) {
        quotewritten = true;
    }
}

void quotetableparse()
{
    const pollingentry& entry = entryat(pollindex);
    quoteworkfileswrite(entry, tablepageread(pollingpage(), entry, 1, false));
}

void quotetableparsebatch(int index)
{
    const pollingentry& entry = entryat(index);
    quoteparse parse = tablepageread(pollingpage(), entry, resumeline, true);
    resumeline = parse.nextline;
    quoteworkfileswrite(entry, parse);
}

}  // namespace qarn::download
