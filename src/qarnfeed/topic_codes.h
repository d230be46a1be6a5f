#pragma once
// The instrument a link's topic names, by the feed-symbol rules read backwards.

#include <cstdint>
#include <optional>
#include <string>

namespace qarn::feed {

/// The trading terminal's tickers of the two exchange rates and the Dow futures.
struct TerminalTickers {
    std::string usdjpy = "USDJPY_";
    std::string eurjpy = "EURJPY_";
    std::string dowfutures = "DJ30";
};

/// The code of a topic: "RSS|" and a feed symbol (the fixed symbols of the indices,
/// futures and exchange rates, a mini-futures contract symbol, or a code with a market
/// suffix), or "MT4|BID" / "MT4|ASK" with a terminal ticker as item. Nothing for any
/// other topic.
std::optional<std::int32_t> feedsymbolcode(const std::string& topic, const std::string& item,
                                           const TerminalTickers& tickers);

}  // namespace qarn::feed
