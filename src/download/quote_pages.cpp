/*
 * Cuts a quote page once into lines and pieces ending at ">", then finds a stock in it and reads
 * values from the pieces that follow a label. quotepageread stores the lines, the views into them
 * and the search keys; quoteblockscan walks these and passes pieces to a handler, where
 * quotelabelread can fill the texts. Request symbols and page codes of indices come from the same
 * table entry, so what is asked for and what is searched for agree.
 */
#include "download/quote_pages.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "common/text_split.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::download {

namespace {

constexpr std::array<std::pair<std::int32_t, indexquotesymbol>, 9> indexquotesymbols = {{
    {1001, {"998407", ".o"}},
    {1002, {"998405", ".t"}},
    {1004, {"23337", ".q"}},
    {1005, {"5040469", ".o"}},
    {1006, {"5040469", ".o"}},
    {1007, {"5040468", ".t"}},
    {1008, {"5040468", ".t"}},
    {1009, {"5041009", ".o"}},
}};

// The converted integer must equal the parsed number, so a fractional text such as "1001.5"
// matches no index, and neither does a text that is no number.
std::optional<indexquotesymbol> indexsymboloftext(std::string_view codetext)
{
    std::optional<double> code = platform::parseNumber(codetext);
    std::optional<std::int32_t> whole = code ? platform::toInt32(*code) : std::nullopt;
    return whole && *whole == *code ? indexquotesymbolof(*whole) : std::nullopt;
}

// substr stops at the end of the piece, so a piece shorter than the label simply compares unequal.
bool beginswith(std::string_view piece, std::string_view label) { return piece.substr(0, label.size()) == label; }

}  // namespace

std::optional<indexquotesymbol> indexquotesymbolof(std::int32_t code)
{
    for (const auto& [index, symbol] : indexquotesymbols) {
        if (index == code) {
            return symbol;
        }
    }
    return std::nullopt;
}

std::string quotepagecode(std::string_view codetext)
{
    std::optional<indexquotesymbol> symbol = indexsymboloftext(codetext);
    return symbol ? std::string(symbol->pagecode) : std::string(codetext);
}

std::string requestsymbol(std::string_view codetext)
{
    std::optional<indexquotesymbol> symbol = indexsymboloftext(codetext);
    return symbol ? std::string(symbol->pagecode) + std::string(symbol->suffix) : std::string(codetext);
}

pageaddress quotepageaddress(const std::string& symbols)
{
    return hostpage("quotepage_host", settings::quotepage_host, "/q?s=" + symbols + "&d=t");
}

quotepieces quotelinepieces(std::string_view line)
{
    // The pieces are views, so the characters of the line must outlive them. "<td>1,234</td>"
    // gives "<td", "1,234</td" and an empty last piece.
    quotepieces pieces;
    std::size_t start = 0;
    for (std::size_t cut = line.find('>'); cut != std::string_view::npos; cut = line.find('>', start)) {
        pieces.push_back(line.substr(start, cut - start));
        start = cut + 1;
    }
    pieces.push_back(line.substr(start));
    return pieces;
}

std::string_view quotepiece(const quotepieces& pieces, std::size_t n)
{
    return n >= 1 && n <= pieces.size() ? pieces[n - 1] : std::string_view();
}

// Without a "<", find returns npos and substr keeps the whole piece.
std::string quotepiecetext(std::string_view piece) { return common::blankremove(piece.substr(0, piece.find('<'))); }

std::string quotepiecevalue(std::string_view piece) { return common::charremove(quotepiecetext(piece), ","); }

quotelabel quotelabelread(const quotepieces& pieces, std::size_t k, quotetexts& texts)
{
    std::string_view piece = quotepiece(pieces, k);
    if (beginswith(piece, "取引値")) {
        // The trade label takes two pieces, time then price, while the other labels take one. A
        // piece beyond the line's end reads as empty and overwrites what the text held.
        texts.time = quotepiecetext(quotepiece(pieces, k + 1));
        texts.last = quotepiecevalue(quotepiece(pieces, k + 2));
        return quotelabel::trade;
    }
    const std::array<std::tuple<std::string_view, std::string*, quotelabel>, 4> labels = {{
        {"出来高", &texts.volume, quotelabel::volume},
        {"始値", &texts.open, quotelabel::open},
        {"高値", &texts.high, quotelabel::high},
        {"安値", &texts.low, quotelabel::low},
    }};
    for (const auto& [label, value, kind] : labels) {
        if (beginswith(piece, label)) {
            *value = quotepiecevalue(quotepiece(pieces, k + 1));
            return kind;
        }
    }
    return quotelabel::none;
}

quotepage quotepageread(std::string_view cp932, std::size_t minpieces, quotekeyreader key)
{
    quotepage page;
    // The lines are complete before any view is cut, because a string moved by a growing vector
    // could leave its views dangling.
    page.lines = pagepieces(cp932);
    page.pieces.reserve(page.lines.size());
    // One key list for each line, so the same index serves lines, pieces and keys; a line under
    // minpieces keeps an empty list and cannot match.
    page.keys.resize(page.lines.size());
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        page.pieces.push_back(quotelinepieces(page.lines[i]));
        if (page.pieces[i].size() >= minpieces) {
            for (std::string_view piece : page.pieces[i]) {
                page.keys[i].push_back(key(piece));
            }
        }
    }
    return page;
}

quotescanend quoteblockscan(const quotepage& page, int first, std::string_view pagecode,
                            const quotepiecehandler& handler)
{
    quotescanend end;
    for (int line = std::max(first, 1); line <= static_cast<int>(page.lines.size()); ++line) {
        const auto index = static_cast<std::size_t>(line - 1);
        if (!end.found) {
            const std::vector<std::string>& keys = page.keys[index];
            end.found = std::find(keys.begin(), keys.end(), pagecode) != keys.end();
            if (!end.found) {
                continue;
            }
        }
        // The line that matched is handed over too, from its first piece, so values standing
        // before the page code are also seen.
        const quotepieces& pieces = page.pieces[index];
        for (std::size_t k = 1; k <= pieces.size(); ++k) {
            if (handler(pieces, k)) {
                end.line = line;
                return end;
            }
        }
    }
    return end;
}

}  // namespace qarn::download
