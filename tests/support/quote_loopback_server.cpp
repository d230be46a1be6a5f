#include "support/quote_loopback_server.h"

#include <chrono>
#include <stdexcept>

namespace qarn::testing {

using Reply = platform::QuoteLinkServer::Reply;

QuoteLoopbackServer::QuoteLoopbackServer(std::string socketpath) : path_(std::move(socketpath))
{
    std::string error;
    if (!server_.listen(path_, error)) {
        throw std::runtime_error(error);
    }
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
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    thread_.join();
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
        std::this_thread::yield();  // lets the test's calls take the lock
    }
}

std::vector<std::string> QuoteLoopbackServer::asked()
{
    std::lock_guard lock(mutex_);
    return asked_;
}

bool QuoteLoopbackServer::listening()
{
    std::lock_guard lock(mutex_);
    return server_.listening();
}

void QuoteLoopbackServer::answer(const std::string& topic, const std::string& item, const std::string& text)
{
    std::lock_guard lock(mutex_);
    script_[{topic, item}] = Reply{Reply::Kind::value, text};
}

void QuoteLoopbackServer::refuse(const std::string& topic, const std::string& item)
{
    std::lock_guard lock(mutex_);
    script_[{topic, item}] = Reply{Reply::Kind::refused, {}};
}

void QuoteLoopbackServer::silent(const std::string& topic, const std::string& item)
{
    std::lock_guard lock(mutex_);
    script_[{topic, item}] = Reply{Reply::Kind::silent, {}};
}

int QuoteLoopbackServer::push(const std::string& topic, const std::string& item, const std::string& text)
{
    std::lock_guard lock(mutex_);
    script_[{topic, item}] = Reply{Reply::Kind::value, text};
    return server_.push(topic, item, text);
}

int QuoteLoopbackServer::lose(const std::string& topic, const std::string& item)
{
    std::lock_guard lock(mutex_);
    return server_.lose(topic, item);
}

void QuoteLoopbackServer::goaway()
{
    std::lock_guard lock(mutex_);
    server_.close();
}

std::vector<platform::QuoteLinkServer::Link> QuoteLoopbackServer::links()
{
    std::lock_guard lock(mutex_);
    return server_.links();
}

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
    std::lock_guard lock(mutex_);
    return server_.droppedmessages();
}

}  // namespace qarn::testing
