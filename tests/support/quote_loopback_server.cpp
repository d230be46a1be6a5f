/*
 * Runs a QuoteLinkServer on a thread of its own and answers requests from a script the test can
 * change at any moment. One mutex guards server, script and request log: the serving thread holds
 * it for each step, the test's calls take it through CallerLock. A count of waiting callers makes
 * the serving thread stand back, so a call gets in between two steps.
 */
#include "support/quote_loopback_server.h"

#include <chrono>
#include <stdexcept>

namespace qarn::testing {

using Reply = platform::QuoteLinkServer::Reply;

// Listens before the thread starts, so clients can connect as soon as the object exists, and a
// failure throws with no thread to join.
QuoteLoopbackServer::QuoteLoopbackServer(std::string socketpath) : path_(std::move(socketpath))
{
    std::string error;
    if (!server_.listen(path_, error)) {
        throw std::runtime_error(error);
    }
    // Logs each request, refused ones too, and takes no lock itself because serve holds the mutex
    // round the step.
    server_.setresolver([this](const std::string& topic, const std::string& item) {
        asked_.push_back(topic + " " + item);
        const auto found = script_.find({topic, item});
        return found == script_.end() ? Reply{Reply::Kind::refused, {}} : found->second;
    });
    thread_ = std::thread([this] { serve(); });
}

QuoteLoopbackServer::~QuoteLoopbackServer()
{
    {
        // The lock must be released before the join, or serve could not get the mutex to see
        // stopping_.
        const CallerLock lock(*this);
        stopping_ = true;
    }
    thread_.join();
}

QuoteLoopbackServer::CallerLock::CallerLock(QuoteLoopbackServer& server) : server_(server)
{
    // Counted before locking: a std::mutex is not fair, and the serving thread could otherwise
    // retake it again and again while a caller waits.
    ++server_.callers_;
    server_.mutex_.lock();
}

QuoteLoopbackServer::CallerLock::~CallerLock()
{
    server_.mutex_.unlock();
    --server_.callers_;
}

void QuoteLoopbackServer::serve()
{
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                return;
            }
            server_.step(1);  // wakes at once when a request comes
        }
        while (callers_.load() > 0) {
            std::this_thread::yield();  // the test's calls first
        }
    }
}

std::vector<std::string> QuoteLoopbackServer::asked()
{
    const CallerLock lock(*this);
    return asked_;
}

bool QuoteLoopbackServer::listening()
{
    const CallerLock lock(*this);
    return server_.listening();
}

void QuoteLoopbackServer::answer(const std::string& topic, const std::string& item, const std::string& text)
{
    const CallerLock lock(*this);
    script_[{topic, item}] = Reply{Reply::Kind::value, text};
}

// Replaces an earlier answer; an item without any entry is refused as well.
void QuoteLoopbackServer::refuse(const std::string& topic, const std::string& item)
{
    const CallerLock lock(*this);
    script_[{topic, item}] = Reply{Reply::Kind::refused, {}};
}

void QuoteLoopbackServer::silent(const std::string& topic, const std::string& item)
{
    const CallerLock lock(*this);
    script_[{topic, item}] = Reply{Reply::Kind::silent, {}};
}

// The script changes under the same lock, so a later request gets the value just pushed.
int QuoteLoopbackServer::push(const std::string& topic, const std::string& item, const std::string& text)
{
    const CallerLock lock(*this);
    script_[{topic, item}] = Reply{Reply::Kind::value, text};
    return server_.push(topic, item, text);
}

// Leaves the script alone, so a new request for the item is still answered from it.
int QuoteLoopbackServer::lose(const std::string& topic, const std::string& item)
{
    const CallerLock lock(*this);
    return server_.lose(topic, item);
}

void QuoteLoopbackServer::goaway()
{
    const CallerLock lock(*this);
    server_.close();
}

std::vector<platform::QuoteLinkServer::Link> QuoteLoopbackServer::links()
{
    const CallerLock lock(*this);
    return server_.links();
}

// Polls for exactly this number of links for up to two seconds. The lock is taken afresh for each
// look, which lets the serving thread work in between.
bool QuoteLoopbackServer::waitforlinks(std::size_t count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        if (links().size() == count) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

int QuoteLoopbackServer::droppedmessages()
{
    const CallerLock lock(*this);
    return server_.droppedmessages();
}

}  // namespace qarn::testing
