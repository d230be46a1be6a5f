#pragma once
// The server end of the quote link, single-threaded: its owner calls step() in a loop,
// answers link requests through a resolver and pushes new values to the links of an item.
// Only clients running as this user are served.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/quote_line.h"

namespace qarn::platform {

class QuoteLinkServer {
public:
    /// How a link request is answered.
    struct Reply {
        enum class Kind { value, refused, silent } kind = Kind::value;
        std::string text;  // the current value
    };
    using Resolver = std::function<Reply(const std::string& topic, const std::string& item)>;
    using TraceHandler = std::function<void(const std::string& reason)>;

    struct Link {
        int connection = 0;
        std::int32_t id = 0;
        std::string topic;
        std::string item;
    };

    QuoteLinkServer() = default;
    ~QuoteLinkServer();
    QuoteLinkServer(const QuoteLinkServer&) = delete;
    QuoteLinkServer& operator=(const QuoteLinkServer&) = delete;

    /// Listens on the path, in a folder of this user's alone (made when missing). A socket
    /// left by a server that ended is replaced; any other file there is refused.
    bool listen(const std::string& socketpath, std::string& error);
    /// Stops listening and closes every connection.
    void close();
    bool listening() const { return listenfd_ >= 0; }

    void setresolver(Resolver resolver) { resolver_ = std::move(resolver); }
    void ontrace(TraceHandler handler) { tracehandler_ = std::move(handler); }

    /// Handles what has arrived, waiting up to the milliseconds for something.
    void step(int waitmilliseconds);

    /// Sends the value to every link of the item; the number of links reached.
    int push(const std::string& topic, const std::string& item, const std::string& text);
    /// Sends failure 295 (messages lost) to every link of the item.
    int lose(const std::string& topic, const std::string& item);
    std::vector<Link> links() const;
    int droppedmessages() const { return dropped_; }

private:
    struct Connection {
        int fd = -1;
        QuoteLineReader reader;
        std::map<std::int32_t, Link> links;
        bool broken = false;  // a line could not be written: closed at the next chance
    };

    void accept();
    void closebroken();
    /// Reads a connection; false when it closed.
    bool receive(Connection& connection);
    void handle(Connection& connection, const std::string& line);
    bool send(Connection& connection, const std::vector<std::string>& fields);
    void drop(const std::string& reason);
    int sendtolinks(const std::string& topic, const std::string& item,
                    const std::function<std::vector<std::string>(std::int32_t id)>& fields);

    int listenfd_ = -1;
    std::string socketpath_;
    std::map<int, Connection> connections_;  // by descriptor
    Resolver resolver_;
    TraceHandler tracehandler_;
    int dropped_ = 0;
};

}  // namespace qarn::platform
