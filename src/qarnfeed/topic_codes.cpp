/*
 * Turns a link's topic and item into an instrument code, or nothing when no rule fits. The prefix
 * picks the rule: spreadsheet topics carry the symbol themselves and ignore the item, while
 * terminal topics name only the side and take the instrument from the item. Matching is exact and
 * case-sensitive.
 */
#include "qarnfeed/topic_codes.h"

#include <algorithm>
#include <map>

namespace qarn::feed {

namespace {

bool alldigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// "16" + year digit + contract month (03, 06, 09, 12) + "0019.OS".
bool minicontract(const std::string& symbol)
{
    if (symbol.size() != 12 || symbol.compare(0, 2, "16") != 0 || symbol.compare(5, 7, "0019.OS") != 0 ||
        !alldigits(symbol.substr(2, 3))) {
        return false;
    }
    const std::string month = symbol.substr(3, 2);
    return month == "03" || month == "06" || month == "09" || month == "12";
}

std::optional<std::int32_t> spreadsheetcode(const std::string& symbol)
{
    static const std::map<std::string, std::int32_t> fixed{
        {"N225", 1001},          {"TOPX", 1002},           {"JSD", 1004},           {"N225M.FUT01.OS", 1005},
        {"N225.FUT01.OS", 1006}, {"TOPX.FUT01.OS", 1007},  {"TOPXM.FUT01.OS", 1008}, {"MOT.FUT01.OS", 1009},
        {"USD/JPY.R", 1061},     {"EUR/JPY.R", 1062}};
    if (const auto found = fixed.find(symbol); found != fixed.end()) {
        return found->second;
    }
    // Must come before the dot rule, which would turn down the nine digits. For example,
    // 165030019.OS passes with year digit 5 and month 03; the contract months all share the code
    // of N225M.FUT01.OS.
    if (minicontract(symbol)) {
        return 1005;
    }
    // At most six digits may precede the first dot, which keeps std::stoi in range: 7203.T gives
    // 7203, while .T fails for want of digits.
    const std::size_t dot = symbol.find('.');
    if (dot == std::string::npos || dot > 6 || !alldigits(symbol.substr(0, dot))) {
        return std::nullopt;
    }
    const std::string suffix = symbol.substr(dot);
    if (suffix != ".T" && suffix != ".OS" && suffix != ".Q" && suffix != ".OJ") {
        return std::nullopt;
    }
    return std::stoi(symbol.substr(0, dot));
}

}  // namespace

std::optional<std::int32_t> feedsymbolcode(const std::string& topic, const std::string& item,
                                           const TerminalTickers& tickers)
{
    if (topic.rfind("RSS|", 0) == 0) {
        return spreadsheetcode(topic.substr(4));
    }
    if (topic != "MT4|BID" && topic != "MT4|ASK") {
        return std::nullopt;
    }
    // The emptiness test keeps a ticker set to empty text from matching an empty item.
    if (!item.empty() && item == tickers.usdjpy) {
        return 1061;
    }
    if (!item.empty() && item == tickers.eurjpy) {
        return 1062;
    }
    if (!item.empty() && item == tickers.dowfutures) {
        return 1073;
    }
    return std::nullopt;
}

}  // namespace qarn::feed
