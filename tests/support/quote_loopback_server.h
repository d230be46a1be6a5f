#pragma once
// A quote server for the tests of the quote link, on a socket in a temporary folder,
// served by a thread of its own. Each topic and item is scripted: it answers a value and
// pushes new ones, refuses (285), stays silent, loses messages (295); the whole server
// can go away.

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/quote_link_server.h"

namespace qarn::testing {

class QuoteLoopbackServer {
public:
    /// Listens on the socket path; an unscripted item is refused.
    explicit QuoteLoopbackServer(std::string socketpath);
    ~QuoteLoopbackServer();
    QuoteLoopbackServer(const QuoteLoopbackServer&) = delete;
    QuoteLoopbackServer& operator=(const QuoteLoopbackServer&) = delete;

    const std::string& path() const { return path_; }
    bool listening();

    /// The current value a link of the item is answered with.
    void answer(const std::string& topic, const std::string& item, const std::string& text);
    void refuse(const std::string& topic, const std::string& item);
    void silent(const std::string& topic, const std::string& item);
    /// A new value: kept as the current one and pushed to the item's links; how many got it.
    int push(const std::string& topic, const std::string& item, const std::string& text);
    /// Failure 295 to the item's links.
    int lose(const std::string& topic, const std::string& item);
    /// Closes every connection and stops listening.
    void goaway();

    std::vector<platform::QuoteLinkServer::Link> links();
    /// Every link request so far as "topic item", in the order they came, refused ones too.
    std::vector<std::string> asked();
    /// Waits (up to two seconds) until the server holds this many links.
    bool waitforlinks(std::size_t count);
    int droppedmessages();

private:
    /// The server taken by a call of the test: the serving thread, which takes it again as
    /// soon as it lets it go, stands back while a call waits for it, so that no call waits
    /// for ever however the threads are scheduled.
    class CallerLock {
    public:
        explicit CallerLock(QuoteLoopbackServer& server);
        ~CallerLock();
        CallerLock(const CallerLock&) = delete;
        CallerLock& operator=(const CallerLock&) = delete;

    private:
        QuoteLoopbackServer& server_;
    };

    void serve();

    std::string path_;
    std::mutex mutex_;
    std::atomic<int> callers_{0};  // calls holding or waiting for the server
    platform::QuoteLinkServer server_;
    std::map<std::pair<std::string, std::string>, platform::QuoteLinkServer::Reply> script_;
    std::vector<std::string> asked_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace qarn::testing
