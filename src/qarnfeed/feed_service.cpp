/*
 * Answers link requests from one of two sources, chosen by whether a script path is set: quote
 * states built from recorded ticks, or answers that script steps have stored. start must succeed
 * before run, since it loads the source, installs the resolver and sets the time origin. run then
 * alternates between serving requests and playing whatever has fallen due. In replay, resolve
 * notes which topics were linked for a code, and pushchanges sends later changes to those topics.
 */
#include "qarnfeed/feed_service.h"

#include <cmath>
#include <iostream>

#include "platform/clock.h"
#include "platform/numbers.h"
#include "qarnfeed/topic_codes.h"
#include "store/finance_files.h"
#include "store/stock_lookup.h"
#include "store/stock_master.h"
#include "store/system_tables.h"

namespace qarn::feed {

namespace {

constexpr double dayseconds = 86400;

std::vector<std::int32_t> mastercodes()
{
    std::vector<std::int32_t> codes;
    // The walk ends at the first row the master lacks, so rows after a gap are not replayed.
    for (int row = 2; row <= store::stockcount && store::stockmaster.contains(row); ++row) {
        codes.push_back(store::stockmaster[row].code);
    }
    return codes;
}

/// What a terminal topic shows: the bid (or the last price when no bid was recorded) or
/// the ask.
std::string terminaltext(const QuoteState& state, const std::string& topic)
{
    if (topic == "MT4|ASK") {
        return state.ask;
    }
    return state.bid.empty() ? state.last : state.bid;
}

}  // namespace

bool FeedService::start(std::string& error)
{
    // A script run loads neither master nor ticks. Bad lines are only reported: with no usable
    // step the feed still listens and refuses each request.
    if (!options_.script.empty()) {
        script_ = feedscriptread(options_.script);
        for (const std::string& bad : script_.badlines) {
            std::cerr << "qarnfeed: script skipped " << bad << '\n';
        }
    } else {
        try {
            store::stockmasterload(options_.systemfolder, 0);
        } catch (const std::exception& failure) {
            error = std::string("cannot read the stock master: ") + failure.what();
            return false;
        }
        try {
            store::financeload(options_.systemfolder);
        } catch (const std::exception&) {
            // without financial data every trading unit is 1,000 shares
        }
        const std::vector<std::int32_t> codes = mastercodes();
        const std::optional<platform::DateTime> day =
            options_.day ? options_.day : newestrecordedday(options_.tickfolder, codes);
        if (day) {
            events_ = tickdayload(options_.tickfolder, codes, *day);
            std::cerr << "qarnfeed: replaying " << platform::formatDate(*day) << ", " << events_.size() << " lines\n";
        } else {
            std::cerr << "qarnfeed: no recorded day in " << options_.tickfolder << "; items answer empty texts\n";
        }
    }
    server_.setresolver([this](const std::string& topic, const std::string& item) {
        return options_.script.empty() ? resolve(topic, item) : resolvescript(topic, item);
    });
    server_.ontrace([](const std::string& reason) { std::cerr << "qarnfeed: " << reason << '\n'; });
    if (!server_.listen(options_.socket, error)) {
        return false;
    }
    // Taken last, so that the time spent loading does not make the first script steps overdue.
    started_ = Clock::now();
    return true;
}

// Cached per code, because replaydue asks for it on every event. The lookup's figures are read
// from the shared lookupfinance, so nothing may come between the call and the read. A failed
// lookup, or a figure that rounds to zero or less, gives 1000, and that fallback is cached too.
int FeedService::tradingunit(std::int32_t code)
{
    const auto found = units_.find(code);
    if (found != units_.end()) {
        return found->second;
    }
    int unit = 1000;
    if (store::stocklookup(code) != -999) {
        unit = static_cast<int>(std::lround(store::lookupfinance[8]));
    }
    return units_[code] = unit > 0 ? unit : 1000;
}

FeedService::Reply FeedService::resolve(const std::string& topic, const std::string& item)
{
    const std::optional<std::int32_t> code = feedsymbolcode(topic, item, options_.tickers);
    if (!code || store::stockmasterrow(*code) == -999) {
        return {Reply::Kind::refused, {}};
    }
    // Indexing creates an empty state for a code without ticks so far, so its link is accepted and
    // gets its first recorded value by push.
    const QuoteState& state = states_[*code];
    if (topic.rfind("MT4|", 0) == 0) {
        terminallinks_[*code].insert({topic, item});
        return {Reply::Kind::value, terminaltext(state, topic)};
    }
    if (!quoteitemknown(item)) {
        return {Reply::Kind::refused, {}};
    }
    // Only the topic is kept, not the item: pushchanges sends it every changed item, whether or
    // not that item was requested.
    spreadsheettopics_[*code].insert(topic);
    return {Reply::Kind::value,
            item == "単位株数" ? std::to_string(tradingunit(*code)) : quoteitemtext(state, item)};
}

FeedService::Reply FeedService::resolvescript(const std::string& topic, const std::string& item)
{
    const auto found = scripted_.find({topic, item});
    return found == scripted_.end() ? Reply{Reply::Kind::refused, {}} : found->second;
}

// At speed 1 the clock is the time of day, so a start at 10:00 makes everything recorded before
// then due at once. Hours before 06:00 count on from the previous day: 01:00 gives 3600 + 86400 =
// 90000. At other speeds time runs from the first event: one at 32400 and 6 seconds at speed 10
// give 32460.
double FeedService::replayclock() const
{
    if (options_.speed == 1) {
        const double now = platform::now();
        const double seconds = std::round((now - std::floor(now)) * dayseconds);
        return seconds < 6 * 3600 ? seconds + dayseconds : seconds;  // after midnight: the evening before
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - started_).count();
    return (events_.empty() ? 0 : events_.front().at) + elapsed * options_.speed;
}

void FeedService::pushchanges(std::int32_t code, const std::vector<std::string>& items)
{
    const QuoteState& state = states_[code];
    for (const std::string& topic : spreadsheettopics_[code]) {
        for (const std::string& item : items) {
            server_.push(topic, item, quoteitemtext(state, item));
        }
    }
    // Terminal links are pushed on any change, even one that leaves bid and ask alone.
    for (const auto& [topic, ticker] : terminallinks_[code]) {
        server_.push(topic, ticker, terminaltext(state, topic));
    }
}

// Relies on events_ being in time order, since the loop stops at the first event still ahead.
// Events update the state even with no link open, so that a later request finds current values.
void FeedService::replaydue()
{
    const double clock = replayclock();
    while (nextevent_ < events_.size() && events_[nextevent_].at <= clock) {
        const TickEvent& event = events_[nextevent_++];
        const std::vector<std::string> changed = quotestateapply(states_[event.code], event, tradingunit(event.code));
        if (!changed.empty()) {
            pushchanges(event.code, changed);
        }
    }
}

bool FeedService::scriptdue()
{
    const double elapsed = std::chrono::duration<double>(Clock::now() - started_).count() * options_.speed;
    while (nextstep_ < script_.steps.size() && script_.steps[nextstep_].at <= elapsed) {
        const ScriptStep& step = script_.steps[nextstep_++];
        const std::pair<std::string, std::string> key{step.topic, step.item};
        switch (step.kind) {
        case ScriptStep::Kind::value:
            // Stored as well as pushed, so that a link requested after this step gets the same
            // text.
            scripted_[key] = {Reply::Kind::value, step.text};
            server_.push(step.topic, step.item, step.text);
            break;
        case ScriptStep::Kind::refuse: scripted_[key] = {Reply::Kind::refused, {}}; break;
        case ScriptStep::Kind::stall: scripted_[key] = {Reply::Kind::silent, {}}; break;
        // The stored answer stays, so a request after the loss is answered as before it.
        case ScriptStep::Kind::lose: server_.lose(step.topic, step.item); break;
        case ScriptStep::Kind::quit: return false;
        }
    }
    return true;
}

void FeedService::run(const std::atomic<bool>& stop)
{
    while (!stop) {
        server_.step(20);
        if (options_.script.empty()) {
            replaydue();
        } else if (!scriptdue()) {
            break;
        }
    }
    server_.close();
}

}  // namespace qarn::feed
