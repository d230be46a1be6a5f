/*
 * Wraps one non-blocking IPv4 datagram socket in a move-only owner of its descriptor, with helpers
 * that turn texts, host names and routes into addresses. open must succeed first; before it and
 * after close, fd_ is -1 and sending, receiving and waiting fail without touching the system. wait
 * blocks until something arrives, and receive then takes one datagram without blocking. Addresses
 * stay in network byte order inside in_addr, while ports are in host order for callers and
 * converted here.
 */
#include "platform/udp_socket.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace qarn::platform {

bool isipv4text(const std::string& text)
{
    in_addr address{};
    return ::inet_pton(AF_INET, text.c_str(), &address) == 1;
}

std::string ipv4text(in_addr address)
{
    char text[INET_ADDRSTRLEN] = {};
    return ::inet_ntop(AF_INET, &address, text, sizeof text) != nullptr ? text : "";
}

std::optional<in_addr> localaddresstoward(in_addr peer)
{
    // Connecting a datagram socket sends nothing: it only picks the route and its source.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(9);
    target.sin_addr = peer;
    sockaddr_in local{};
    socklen_t length = sizeof local;
    // The steps stop at the first failure. A source still at INADDR_ANY means no address was
    // chosen, so it counts as not found.
    const bool found = ::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0 &&
                       ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0 &&
                       local.sin_addr.s_addr != htonl(INADDR_ANY);
    ::close(fd);
    return found ? std::optional<in_addr>(local.sin_addr) : std::nullopt;
}

std::optional<in_addr> firstlanaddress()
{
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        return std::nullopt;
    }
    std::optional<in_addr> found;
    for (const ifaddrs* one = interfaces; one != nullptr && !found; one = one->ifa_next) {
        // An interface can be listed without an address, so the null test has to come before the
        // family is read.
        if (one->ifa_addr != nullptr && one->ifa_addr->sa_family == AF_INET && (one->ifa_flags & IFF_UP) != 0 &&
            (one->ifa_flags & IFF_LOOPBACK) == 0) {
            found = reinterpret_cast<const sockaddr_in*>(one->ifa_addr)->sin_addr;
        }
    }
    ::freeifaddrs(interfaces);
    return found;
}

std::optional<in_addr> ipv4address(const std::string& nameoraddress)
{
    in_addr address{};
    // Numeric text is settled here, so the resolver, which may block on the network, is asked for
    // names alone.
    if (::inet_pton(AF_INET, nameoraddress.c_str(), &address) == 1) {
        return address;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (nameoraddress.empty() || ::getaddrinfo(nameoraddress.c_str(), nullptr, &hints, &found) != 0) {
        return std::nullopt;
    }
    // A name with several addresses gives the first one the resolver lists.
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return address;
}

UdpSocket::~UdpSocket() { close(); }

// The source is set to -1 so that its destructor does not close the descriptor now owned here.
UdpSocket::UdpSocket(UdpSocket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept
{
    // Without this test, moving a socket onto itself would close its descriptor and lose it.
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool UdpSocket::open(const std::string& localaddress, std::uint16_t port, std::string& error)
{
    // An earlier socket is given up before the new one is tried, so after a failed open the object
    // is closed, not still on its old port.
    close();
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (!localaddress.empty() && ::inet_pton(AF_INET, localaddress.c_str(), &local.sin_addr) != 1) {
        error = "not an IPv4 address: " + localaddress;
        return false;
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        // The reason is taken before ::close, which may overwrite errno.
        error = std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
        }
        return false;
    }
    fd_ = fd;
    return true;
}

bool UdpSocket::close()
{
    if (fd_ < 0) {
        return true;
    }
    const int fd = fd_;
    // Cleared before the system call, so even when closing fails the object counts as closed and
    // the descriptor is not closed twice.
    fd_ = -1;
    return ::close(fd) == 0;
}

std::uint16_t UdpSocket::port() const
{
    sockaddr_in local{};
    socklen_t length = sizeof local;
    // 0 stands for no open socket. After an open with port 0, this is how to learn the port the
    // system chose.
    if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return 0;
    }
    return ntohs(local.sin_port);
}

bool UdpSocket::sendto(in_addr address, std::uint16_t port, std::string_view bytes)
{
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr = address;
    // True means the system took the whole datagram, not that it arrived.
    return fd_ >= 0 && ::sendto(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL,
                                reinterpret_cast<const sockaddr*>(&target), sizeof target) ==
                           static_cast<ssize_t>(bytes.size());
}

std::optional<UdpSocket::Datagram> UdpSocket::receive(std::size_t maxbytes)
{
    if (fd_ < 0) {
        return std::nullopt;
    }
    std::vector<char> buffer(maxbytes);
    sockaddr_in from{};
    socklen_t length = sizeof from;
    // MSG_TRUNC makes the call return the datagram's full length even when the buffer is shorter.
    // With maxbytes 512 and a datagram of 700 bytes, n is 700, truncated is set and 512 bytes are
    // kept.
    const ssize_t n = ::recvfrom(fd_, buffer.data(), buffer.size(), MSG_TRUNC,
                                 reinterpret_cast<sockaddr*>(&from), &length);
    // Nothing waiting and a real error look the same to the caller. An empty datagram has n = 0
    // and is still returned.
    if (n < 0) {
        return std::nullopt;
    }
    Datagram datagram;
    datagram.truncated = static_cast<std::size_t>(n) > maxbytes;
    datagram.bytes.assign(buffer.data(), std::min(static_cast<std::size_t>(n), maxbytes));
    datagram.from = from.sin_addr;
    datagram.fromport = ntohs(from.sin_port);
    return datagram;
}

bool UdpSocket::wait(int milliseconds)
{
    pollfd readable{fd_, POLLIN, 0};
    // A timeout (0) and a failed or interrupted poll (-1) both give false; a negative time waits
    // without limit.
    return fd_ >= 0 && ::poll(&readable, 1, milliseconds) > 0;
}

}  // namespace qarn::platform
