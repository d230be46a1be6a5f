#pragma once
// The quote service's delayed-quote page (quotepage_host + "/q?s=<symbols>&d=t"), which
// shows one stock or up to 50 at once: how a stock is named in the request and on the
// page, and the scan that finds a stock's block on the page and reads its labelled values
// (取引値, 出来高, 始値, 高値, 安値). Both the intraday polling and the web download of
// the day's prices read the page through this scan and differ only in what they do with
// each piece and where they stop.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "download/web_pages.h"

namespace qarn::download {

/// An index or futures pseudo-stock as the quote page names it: the page code and the
/// suffix of its request symbol ("998407" and ".o" for 1001).
struct indexquotesymbol {
    std::string_view pagecode;
    std::string_view suffix;
};
/// The symbol of codes 1001, 1002, 1004 to 1009; nothing for any other code (1003 too).
std::optional<indexquotesymbol> indexquotesymbolof(std::int32_t code);

/// The text under which the page shows the stock: the page code of an index, else the
/// code text itself.
std::string quotepagecode(std::string_view codetext);
/// The symbol that names the stock in a request: page code and suffix of an index, else
/// the code text itself.
std::string requestsymbol(std::string_view codetext);

/// The page of the symbols (joined by ",") at the host of quotepage_host.
pageaddress quotepageaddress(const std::string& symbols);

/// A line of the page cut at every ">"; the text after the last ">" is the last piece.
using quotepieces = std::vector<std::string_view>;
quotepieces quotelinepieces(std::string_view line);
/// Piece n (1-based), empty beyond the last.
std::string_view quotepiece(const quotepieces& pieces, std::size_t n);
/// The text of a piece: before its first "<", every half-width and full-width blank
/// removed.
std::string quotepiecetext(std::string_view piece);
/// The value text of a piece: its text without ",".
std::string quotepiecevalue(std::string_view piece);

/// The values a stock's block shows, as texts.
struct quotetexts {
    std::string time;  // the text after 取引値: a trade time, or a date
    std::string last;
    std::string volume;
    std::string open;
    std::string high;
    std::string low;
};

enum class quotelabel { none, trade, volume, open, high, low };
/// When piece k (1-based) begins with one of the five labels, reads its value from the
/// pieces after it into the texts and tells which label it was.
quotelabel quotelabelread(const quotepieces& pieces, std::size_t k, quotetexts& texts);

/// A line of at least this many pieces can hold a stock's labelled block.
constexpr std::size_t labelledlinepieces = 100;

/// The text a piece is matched against the page code by.
using quotekeyreader = std::string (*)(std::string_view piece);
/// A page cut once into lines and pieces, with the key of every piece of the lines that can
/// hold a stock, so that the scans for the many stocks of one page stay linear. The pieces
/// view the lines: the page moves but is never copied.
struct quotepage {
    std::vector<std::string> lines;
    std::vector<quotepieces> pieces;
    std::vector<std::vector<std::string>> keys;  // per line; empty on a line never searched

    quotepage() = default;
    quotepage(const quotepage&) = delete;
    quotepage& operator=(const quotepage&) = delete;
    quotepage(quotepage&&) = default;
    quotepage& operator=(quotepage&&) = default;
};
/// Cuts the page (code page 932) into lines and pieces and reads the keys of the lines of
/// at least `minpieces` pieces.
quotepage quotepageread(std::string_view cp932, std::size_t minpieces, quotekeyreader key);

/// Where a scan for a stock's block ended: whether the stock was found, and the line
/// (1-based) on which the piece handler ended it, 0 when the scan ran to the last line.
struct quotescanend {
    bool found = false;
    int line = 0;
};
/// Scans the page from line `first`: until the stock is found, a line's keys are searched
/// for the page code; from the line where it is found, every piece of every line (from
/// piece 1) goes to the handler, which returns true to end the scan there.
using quotepiecehandler = std::function<bool(const quotepieces& pieces, std::size_t k)>;
quotescanend quoteblockscan(const quotepage& page, int first, std::string_view pagecode,
                            const quotepiecehandler& handler);

}  // namespace qarn::download
