#pragma once
// A small web server on 127.0.0.1 for the tests of page downloads: it answers each GET
// with the page set for its path (404 for any other path), keeps the paths it was asked
// for, can fail the first requests of a path with a 500 to test the retries, and can
// leave a path unanswered as a stalled server does.

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace qarn::testing {

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// "http://127.0.0.1:<port>", without a final "/": what a host setting holds.
    std::string host() const;
    /// The page for a path with its query ("/a/b?c=1"), its bytes as given.
    void page(const std::string& path, const std::string& body);
    /// The path answers 302 with the location.
    void redirect(const std::string& path, const std::string& location);
    /// The next count requests of the path answer 500.
    void failfirst(const std::string& path, int count);
    /// The path's answer is sent only after this many milliseconds.
    void delay(const std::string& path, int milliseconds);
    /// The path is never answered: its connection is held until the client gives it up.
    void silent(const std::string& path);
    /// The paths requested so far, in order.
    std::vector<std::string> requests() const;
    /// The request lines ("GET /a HTTP/1.1") received so far, in order.
    std::vector<std::string> requestlines() const;

private:
    void serve();
    void answer(int client);

    mutable std::mutex mutex_;
    std::map<std::string, std::string> pages_;
    std::map<std::string, std::string> redirects_;
    std::map<std::string, int> failures_;
    std::map<std::string, int> delays_;
    std::set<std::string> silent_;
    std::vector<std::string> requestlines_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace qarn::testing
