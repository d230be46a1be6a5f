#pragma once
// The live-quote link: a cell asks a quote server for one item of one topic ("RSS|7203.T",
// "現在値"); the server answers the current value, then pushes every new value as text.
// The server listens on a Unix-domain socket in a private folder of this user; the lines
// are those of quote_line.h.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/quote_line.h"

namespace qarn::platform {

/// Why a link failed or broke: a number and its description.
struct QuoteLinkFailure {
    int number = 0;
    std::string description;
};

/// The answer to a link request: its id and the current value, or the failure.
struct QuoteLinkAnswer {
    std::int32_t id = 0;
    std::string value;
    std::optional<QuoteLinkFailure> failure;
    bool ok() const { return !failure.has_value(); }
};

/// Connects a socket path after checking that its folder is this user's alone (made with
/// mode 0700 when missing). The connected descriptor, or -1 with the reason.
int quotelinkconnect(const std::string& socketpath, std::string& reason);
/// True when the peer of a connected Unix-domain socket runs as this user.
bool quotelinkpeerisself(int descriptor);
/// Writes the fields as one line to a non-blocking socket; false when the peer is gone or
/// has read nothing for a second.
bool quotelinesend(int descriptor, const std::vector<std::string>& fields);

/// The most the client keeps queued for poll(): the values' bytes and a message's own size.
inline constexpr std::size_t quotelinkqueuemaxbytes = 16 * 1024 * 1024;

/// The client end. One thread: requests wait for their answer; values pushed meanwhile
/// are queued and delivered in order by poll(), in the caller's thread. A push beyond the
/// queue's limit is dropped, and its link then fails with 295 (messages lost) after what
/// was queued before: a server cannot take the program's memory.
class QuoteLinkClient {
public:
    using PushHandler = std::function<void(std::int32_t id, const std::string& text)>;
    using FailureHandler = std::function<void(std::int32_t id, const QuoteLinkFailure& failure)>;
    using TraceHandler = std::function<void(const std::string& reason)>;

    explicit QuoteLinkClient(std::string socketpath);
    ~QuoteLinkClient();
    QuoteLinkClient(const QuoteLinkClient&) = delete;
    QuoteLinkClient& operator=(const QuoteLinkClient&) = delete;

    /// Links the item (automatic mode), connecting first when needed, and waits up to the
    /// time-out (tenths of a second) for the current value.
    QuoteLinkAnswer link(const std::string& topic, const std::string& item, int timeouttenths);
    /// Drops a link; nothing of it is delivered afterwards.
    void unlink(std::int32_t id);
    /// Reads what has arrived without waiting and delivers it in order.
    void poll();

    void onpush(PushHandler handler) { pushhandler_ = std::move(handler); }
    void onfailure(FailureHandler handler) { failurehandler_ = std::move(handler); }
    /// Receives a line for every message dropped (malformed, oversized, unknown id), and one
    /// for each link whose pushes overflow the queue.
    void ontrace(TraceHandler handler) { tracehandler_ = std::move(handler); }

    /// True when a server accepts a connection on the socket now (a probe of its own).
    bool serveranswers() const;
    /// The connected socket (for an event loop to watch), or -1.
    int socket() const { return fd_; }
    bool connected() const { return fd_ >= 0; }
    int droppedmessages() const { return dropped_; }
    /// Links open now.
    std::size_t linkcount() const { return links_.size(); }

private:
    struct Message {
        std::int32_t id = 0;
        std::string value;
        std::optional<QuoteLinkFailure> failure;
    };

    bool ensureconnected(QuoteLinkFailure& failure);
    bool sendline(const std::vector<std::string>& fields);
    /// Reads what the socket holds, waiting up to the milliseconds; false when it closed.
    bool receive(int waitmilliseconds);
    /// Turns the whole lines read into queued messages; the answer of `awaited` is taken out.
    void takelines(std::int32_t awaited, std::optional<Message>& answer);
    void drop(const std::string& reason);
    void enqueue(Message message);
    /// Queues a push, or drops it and marks its link lost when the queue is full.
    void enqueuepush(Message message);
    Message dequeue();
    static std::size_t queuedsize(const Message& message);
    /// The link is no longer open here.
    void forget(std::int32_t id);
    void disconnect();
    std::int32_t nextid();

    std::string socketpath_;
    int fd_ = -1;
    QuoteLineReader reader_;
    std::deque<Message> queue_;
    std::size_t queuedbytes_ = 0;
    std::set<std::int32_t> lost_;  // links whose pushes overflowed the queue
    std::set<std::int32_t> links_;
    std::int32_t lastid_ = 0;
    int dropped_ = 0;
    PushHandler pushhandler_;
    FailureHandler failurehandler_;
    TraceHandler tracehandler_;
};

/// One cell's link as the windows set it: topic, item and time-out first, then the mode.
class QuoteCellLink {
public:
    std::string topic;
    std::string item;
    int timeouttenths = 300;

    /// Mode 1 links the item (the answer holds the current value, or the failure; a cell
    /// already linked stays as it is), mode 0 drops the link. The mode stays 0 on failure.
    QuoteLinkAnswer setmode(QuoteLinkClient& client, int mode);
    int mode() const { return id_ != 0 ? 1 : 0; }
    /// The link's id while the mode is 1, else 0: pushed values carry it.
    std::int32_t id() const { return id_; }

private:
    std::int32_t id_ = 0;
};

}  // namespace qarn::platform
