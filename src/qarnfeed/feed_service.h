#pragma once
// The feed: a quote-link server over the stocks of the master, replaying a recorded day
// along the clock or at a chosen speed, or playing a script.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/quote_link_server.h"
#include "qarnfeed/day_playback.h"
#include "qarnfeed/feed_options.h"
#include "qarnfeed/feed_script.h"

namespace qarn::feed {

class FeedService {
public:
    explicit FeedService(FeedOptions options) : options_(std::move(options)) {}

    /// Reads the master and the day (or the script) and listens; false with the reason.
    bool start(std::string& error);
    /// Serves until stop is set or a script quits.
    void run(const std::atomic<bool>& stop);

private:
    using Reply = platform::QuoteLinkServer::Reply;
    using Clock = std::chrono::steady_clock;

    Reply resolve(const std::string& topic, const std::string& item);
    Reply resolvescript(const std::string& topic, const std::string& item);
    /// Seconds of the replayed day that have passed.
    double replayclock() const;
    void replaydue();
    /// Plays the due steps; false when one quits.
    bool scriptdue();
    void pushchanges(std::int32_t code, const std::vector<std::string>& items);
    int tradingunit(std::int32_t code);

    FeedOptions options_;
    platform::QuoteLinkServer server_;
    Clock::time_point started_;
    // The recorded day.
    std::vector<TickEvent> events_;
    std::size_t nextevent_ = 0;
    std::map<std::int32_t, QuoteState> states_;
    std::map<std::int32_t, int> units_;
    std::map<std::int32_t, std::set<std::string>> spreadsheettopics_;           // linked "RSS|" topics
    std::map<std::int32_t, std::set<std::pair<std::string, std::string>>> terminallinks_;  // "MT4|…", ticker
    // The script.
    FeedScript script_;
    std::size_t nextstep_ = 0;
    std::map<std::pair<std::string, std::string>, Reply> scripted_;
};

}  // namespace qarn::feed
