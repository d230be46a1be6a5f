#pragma once
// One UDP socket over IPv4 for the relay between computers: datagrams sent to an address
// and port, received without waiting, each with the address it came from.

#include <netinet/in.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qarn::platform {

/// The IPv4 address of a numeric text ("192.168.1.20") or, failing that, of a host name
/// through the system resolver; nothing when neither gives one.
std::optional<in_addr> ipv4address(const std::string& nameoraddress);
/// True when the text is a numeric IPv4 address.
bool isipv4text(const std::string& text);
/// The address as dotted text.
std::string ipv4text(in_addr address);
/// This computer's address on the route to the peer (nothing is sent), or nothing.
std::optional<in_addr> localaddresstoward(in_addr peer);
/// The first IPv4 address of an interface that is up and not the loopback, or nothing.
std::optional<in_addr> firstlanaddress();

class UdpSocket {
public:
    struct Datagram {
        std::string bytes;  // at most the length asked for
        bool truncated = false;  // the datagram was longer and its rest is lost
        in_addr from{};
        std::uint16_t fromport = 0;
    };

    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    /// Binds the local address (empty: every interface) and port (0: one the system
    /// chooses). False with the reason when that fails.
    bool open(const std::string& localaddress, std::uint16_t port, std::string& error);
    /// False when closing failed.
    bool close();
    bool isopen() const { return fd_ >= 0; }
    /// The bound port.
    std::uint16_t port() const;

    bool sendto(in_addr address, std::uint16_t port, std::string_view bytes);
    /// The next waiting datagram, cut to maxbytes; nothing when none waits.
    std::optional<Datagram> receive(std::size_t maxbytes);
    /// Waits up to the milliseconds for a datagram; true when one waits.
    bool wait(int milliseconds);

private:
    int fd_ = -1;
};

}  // namespace qarn::platform
