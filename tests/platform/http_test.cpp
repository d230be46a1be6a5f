#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/http.h"

namespace qarn::platform {
namespace {

/// Answers one request on 127.0.0.1 with the given reply and keeps the request it read.
class OneShotServer {
public:
    explicit OneShotServer(std::string reply) : reply_(std::move(reply))
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(fd_, 1);
        thread_ = std::thread([this] { serve(); });
    }
    ~OneShotServer()
    {
        thread_.join();
        ::close(fd_);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    const std::string& request() const { return request_; }

private:
    void serve()
    {
        int client = ::accept(fd_, nullptr, nullptr);
        char buffer[4096];
        while (request_.find("\r\n\r\n") == std::string::npos) {
            ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            request_.append(buffer, static_cast<std::size_t>(got));
        }
        ::send(client, reply_.data(), reply_.size(), 0);
        ::close(client);
    }

    std::string reply_;
    std::string request_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

TEST(HttpGet, FetchesTheWholeBodyAsBytes)
{
    std::string body("\xa4\xb3\xa4\xf3<td>1,234</td>\r\n", 18);
    OneShotServer server("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    HttpResult result = httpget(server.url("/t?c=1983&s=1302&z="), 5);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, body);
    EXPECT_EQ(server.request().rfind("GET /t?c=1983&s=1302&z= HTTP/1.1\r\n", 0), 0U);
}

TEST(HttpGet, AnErrorStatusOrNoServerFails)
{
    {
        OneShotServer server("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        HttpResult result = httpget(server.url("/missing"), 5);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.status, 404);
    }
    int port = 0;
    {
        OneShotServer server("HTTP/1.0 200 OK\r\n\r\n");
        port = std::stoi(server.url("").substr(17));
        httpget(server.url("/"), 5);
    }
    HttpResult refused = httpget("http://127.0.0.1:" + std::to_string(port) + "/", 5);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.empty());
}

}  // namespace
}  // namespace qarn::platform
