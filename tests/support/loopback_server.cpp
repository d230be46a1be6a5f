/*
 * Answers HTTP requests on a thread of its own, one connection after the other, from tables that
 * the test's thread fills. The constructor opens the port and starts the thread; serve accepts a
 * connection, answer reads one request and replies, and serve closes it. The mutex guards the
 * tables and the request lines, so a test may change them while the server runs. A delayed or
 * silent connection keeps the later ones waiting.
 */
#include "support/loopback_server.h"

#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qarn::testing {

LoopbackServer::LoopbackServer()
{
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one, and getsockname reads it back for host().
    // Listening begins before the thread does, so an early client waits in the queue.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    ::listen(fd_, 16);
    thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer()
{
    ::shutdown(fd_, SHUT_RDWR);  // ends the blocked accept
    // The thread first finishes the connection in hand, so a client of a silent path must hang up
    // before this returns.
    thread_.join();
    ::close(fd_);
}

std::string LoopbackServer::host() const { return "http://127.0.0.1:" + std::to_string(port_); }

void LoopbackServer::page(const std::string& path, const std::string& body)
{
    std::lock_guard lock(mutex_);
    pages_[path] = body;
}

void LoopbackServer::delay(const std::string& path, int milliseconds)
{
    std::lock_guard lock(mutex_);
    delays_[path] = milliseconds;
}

void LoopbackServer::silent(const std::string& path)
{
    std::lock_guard lock(mutex_);
    silent_.insert(path);
}

void LoopbackServer::redirect(const std::string& path, const std::string& location)
{
    std::lock_guard lock(mutex_);
    redirects_[path] = location;
}

void LoopbackServer::failfirst(const std::string& path, int count)
{
    std::lock_guard lock(mutex_);
    failures_[path] = count;
}

std::vector<std::string> LoopbackServer::requests() const
{
    std::vector<std::string> paths;
    for (const std::string& line : requestlines()) {
        // In "GET /a HTTP/1.1" start is 4 and the next space is at 6, which gives "/a".
        std::size_t start = line.find(' ') + 1;
        paths.push_back(line.substr(start, line.find(' ', start) - start));
    }
    return paths;
}

std::vector<std::string> LoopbackServer::requestlines() const
{
    std::lock_guard lock(mutex_);
    return requestlines_;
}

void LoopbackServer::serve()
{
    while (true) {
        int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) {
            return;
        }
        answer(client);
        ::close(client);
    }
}

void LoopbackServer::answer(int client)
{
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }
    std::string line = request.substr(0, request.find("\r\n"));
    std::size_t start = line.find(' ') + 1;
    std::string path = line.substr(start, line.find(' ', start) - start);
    std::string status = "404 Not Found";
    std::string body;
    std::string headers;
    int wait = 0;
    bool silent = false;
    {
        std::lock_guard lock(mutex_);
        wait = delays_[path];
        silent = silent_.count(path) != 0;
        requestlines_.push_back(line);
        auto page = pages_.find(path);
        // A failure still owed goes before the page, and the page before a redirect: after
        // failfirst("/a", 2) two requests get 500 and the third gets the page.
        if (failures_[path] > 0) {
            --failures_[path];
            status = "500 Internal Server Error";
        } else if (page != pages_.end()) {
            status = "200 OK";
            body = page->second;
        } else if (auto moved = redirects_.find(path); moved != redirects_.end()) {
            status = "302 Found";
            headers = "Location: " + moved->second + "\r\n";
        }
    }
    if (silent) {
        while (::recv(client, buffer, sizeof buffer, 0) > 0) {
        }
        return;  // the client closed the connection
    }
    // The lock is free during the wait, but the reply is already chosen: a page set meanwhile
    // counts for later requests.
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    std::string reply = "HTTP/1.0 " + status + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: close\r\n\r\n" + body;
    ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
}

}  // namespace qarn::testing
