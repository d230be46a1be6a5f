#include "download/single_quote_page.h"

#include <string>
#include <vector>

#include "common/text_split.h"
#include "common/text_units.h"
#include "download/quote_pages.h"
#include "download/web_download_state.h"
#include "download/web_pages.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace qarn::download {

namespace {

struct pagevalues {
    std::string open, high, low, close, volume;
};

/// Piece n of page line i (from 1), its text before "<" without blanks and ","; empty
/// beyond the page.
std::string linevalue(const std::vector<std::string>& lines, std::size_t i, std::size_t n)
{
    if (i < 1 || i > lines.size()) {
        return {};
    }
    return quotepiecevalue(quotepiece(quotelinepieces(lines[i - 1]), n));
}

/// The line of a label's value: the close's (close true) or another's. May set an offset
/// for the rest of the page.
using valuelocator = std::size_t (*)(const std::vector<std::string>& lines, std::size_t i, bool close,
                                     std::size_t& offset);

std::size_t nextline(const std::vector<std::string>&, std::size_t i, bool, std::size_t&) { return i + 1; }

/// Ten lines below; the close eleven when the tenth line holds none, which moves the others
/// one line further for the rest of the page.
std::size_t offsetlines(const std::vector<std::string>& lines, std::size_t i, bool close, std::size_t& offset)
{
    if (!close) {
        return i + 11 + offset;
    }
    if (linevalue(lines, i + 10, 3).empty()) {
        offset = 1;
        return i + 11;
    }
    return i + 10;
}

pagevalues pageread(const std::vector<std::string>& lines, valuelocator locate)
{
    pagevalues values;
    std::size_t offset = 0;
    for (std::size_t i = 1; i <= lines.size(); ++i) {
        std::string label(quotepiece(quotelinepieces(lines[i - 1]), 2));
        auto begins = [&label](std::string_view text) { return common::textleft(label, common::textlength(text)) == text; };
        if (begins("現在値")) {
            values.close = linevalue(lines, locate(lines, i, true, offset), 3);
        } else if (begins("始値") || begins("高値") || begins("安値")) {
            std::string& price = begins("始値") ? values.open : begins("高値") ? values.high : values.low;
            price = linevalue(lines, locate(lines, i, false, offset), 2);
        } else if (begins("出来高")) {
            values.volume = linevalue(lines, locate(lines, i, false, offset), 2);
            break;
        }
    }
    return values;
}

/// The checks and the range fix; false when the line is dropped.
bool valuescheck(pagevalues& v)
{
    for (std::string* price : {&v.open, &v.high, &v.low, &v.close}) {
        if (!platform::isNumeric(*price)) {
            if (*price != "-") {
                return false;
            }
            *price = "0";
        }
    }
    if ((platform::isNumeric(v.volume) && v.volume == "0") || v.volume == "-") {
        v.open = v.high = v.low = v.close = v.volume = "0";
    } else if (!platform::isNumeric(v.volume)) {
        return false;
    }
    auto single = [](const std::string& text) { return static_cast<float>(*platform::parseNumber(text)); };
    if (single(v.open) > single(v.high) || single(v.low) > single(v.high) || single(v.close) > single(v.high) ||
        single(v.open) < single(v.low) || single(v.close) < single(v.low)) {
        // Each step sees the values the steps before it left.
        if (single(v.open) < single(v.low)) v.low = v.open;
        if (single(v.high) < single(v.low)) v.low = v.high;
        if (single(v.close) < single(v.low)) v.low = v.close;
        if (single(v.open) > single(v.high)) v.high = v.open;
        if (single(v.low) > single(v.high)) v.high = v.low;
        if (single(v.close) > single(v.high)) v.high = v.close;
    }
    return true;
}

void pageparse(int position, valuelocator locate)
{
    yahoofilecopy("YahooHtm.txt", "SaveYahooHtm.txt");
    std::vector<std::string> lines =
        pagepieces(platform::readFileBytes(workfilepath("yahoodata.txt")).value_or(std::string()));
    pagevalues values = pageread(lines, locate);
    const downloadentry& stock = downloadat(position);
    marketvolumereplace(stock.code, values.volume);
    if (!valuescheck(values)) {
        return;
    }
    yahoofileappend("YahooHtm.txt", priceline(stock, values.open, values.high, values.low, values.close, values.volume));
    ++writtenlinecount;
    newlistinglinecount += isnewlisting(position) ? 1 : 0;
}

}  // namespace

void singlequotepageparse(int position) { pageparse(position, nextline); }

void singlequotepageparseoffset(int position) { pageparse(position, offsetlines); }

}  // namespace qarn::download
