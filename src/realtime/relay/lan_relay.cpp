#include "realtime/relay/lan_relay.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <vector>

#include "platform/notifier.h"
#include "platform/udp_socket.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/relay/computer_list.h"
#include "settings/settings.h"
#include "store/system_tables.h"

namespace qarn::realtime {

std::string relaycomputername;
std::int16_t relayenabled = 0;
std::string relaylocaladdress;

namespace {

constexpr int computerlimit = 100;
constexpr int minimumhellowaitms = 2000;

int failingwrites = 0;  // writes still to fail, for the tests

struct ReceivingEnd {
    platform::UdpSocket socket;
    std::deque<std::string> waiting;
    std::vector<in_addr> listed;  // the addresses heard
};

ReceivingEnd& receiver()
{
    static ReceivingEnd end;
    return end;
}

/// The last computer No.1 written to, so that a quote is not looked up again.
struct Target {
    std::string name;
    std::optional<in_addr> address;
};

Target& lasttarget()
{
    static Target target;
    return target;
}

std::uint16_t relayport() { return static_cast<std::uint16_t>(std::clamp(settings::relay_port, 0, 65535)); }

bool mastershasslot(std::int16_t dataslot)
{
    for (int row = 2; row <= store::stockcount && store::stockmaster.contains(row); ++row) {
        if (store::stockmaster[row].dataslot == dataslot) {
            return true;
        }
    }
    return false;
}

/// The message can come from a copy of the program: kind and length pair up and its
/// numbers lie within their ranges.
bool plausible(const std::string& bytes)
{
    const std::optional<std::int16_t> kind = lanmessagekind(bytes);
    if (!kind) {
        return false;
    }
    if (*kind == lanhellokind) {
        return true;
    }
    if (*kind == lanquotekind) {
        const lanquotemessage quote = *decodelanquote(bytes);
        return quote.minuteslot >= 1 && quote.minuteslot <= 1440 && mastershasslot(quote.dataslot);
    }
    const lanminutemessage minute = *decodelanminute(bytes);
    return minute.computernumber >= 1 && minute.computernumber <= computerlimit && minute.block >= 1 &&
           minute.rowcount >= 1 && minute.rowcount <= lanminuterows &&
           lanminuterows * (minute.block - 1) + minute.rowcount <= rowspercomputer;
}

bool listed(const in_addr& address)
{
    const std::vector<in_addr>& addresses = receiver().listed;
    return std::any_of(addresses.begin(), addresses.end(),
                       [&](const in_addr& one) { return one.s_addr == address.s_addr; });
}

/// Moves the datagrams the system holds into the queue, keeping only plausible messages
/// of listed computers, and answers each hello.
void drain()
{
    ReceivingEnd& end = receiver();
    while (std::optional<platform::UdpSocket::Datagram> datagram = end.socket.receive(pricemailslotbuffer)) {
        if (datagram->truncated || !listed(datagram->from) || !plausible(datagram->bytes)) {
            continue;
        }
        if (lanmessagekind(datagram->bytes) == lanhellokind) {
            end.socket.sendto(datagram->from, datagram->fromport, datagram->bytes);
        }
        if (end.waiting.size() < pricemailslotqueuelimit) {
            end.waiting.push_back(std::move(datagram->bytes));
        }
    }
}

std::optional<in_addr> targetaddress(const std::string& computername)
{
    Target& target = lasttarget();
    if (target.name != computername || !target.address) {
        target.name = computername;
        target.address = lancomputeraddress(computername);
    }
    return target.address;
}

/// Waits for computer No.1 to send the hello back.
bool helloanswered(platform::UdpSocket& socket, const in_addr& from, const std::string& hello)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(settings::relay_hellotimeout, minimumhellowaitms));
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || !socket.wait(static_cast<int>(left))) {
            return false;
        }
        while (std::optional<platform::UdpSocket::Datagram> answer = socket.receive(pricemailslotbuffer)) {
            if (answer->from.s_addr == from.s_addr && answer->fromport == relayport() && answer->bytes == hello) {
                return true;
            }
        }
    }
}

}  // namespace

bool openpricemailslot()
{
    ReceivingEnd& end = receiver();
    if (end.socket.isopen() && !end.socket.close()) {
        return false;
    }
    end.waiting.clear();
    std::string error;
    if (!end.socket.open(relaylocaladdress, relayport(), error)) {
        return false;
    }
    end.listed = lancomputeraddresses();
    return true;
}

void closepricemailslot()
{
    ReceivingEnd& end = receiver();
    end.socket.close();
    end.waiting.clear();
}

bool pricemailslotisopen() { return receiver().socket.isopen(); }

std::uint16_t pricemailslotport() { return receiver().socket.port(); }

int readpricemailslot(std::string& message)
{
    message.clear();
    ReceivingEnd& end = receiver();
    if (!end.socket.isopen()) {
        return -1;
    }
    drain();
    if (end.waiting.empty()) {
        return -1;
    }
    message = std::move(end.waiting.front());
    end.waiting.pop_front();
    return static_cast<int>(end.waiting.size());
}

void relaywritefailuresset(int count) { failingwrites = count; }

int writepricemailslotraw(const std::string& computername, const std::string& bytes)
{
    const std::optional<in_addr> address = targetaddress(computername);
    if (!address) {
        return 1;
    }
    platform::UdpSocket socket;
    std::string error;
    if (!socket.open({}, 0, error)) {
        return 1;
    }
    int result = 0;
    if (failingwrites > 0) {
        --failingwrites;
        result = 2;
    } else if (!socket.sendto(*address, relayport(), bytes)) {
        result = 2;
    } else if (lanmessagekind(bytes) == lanhellokind && !helloanswered(socket, *address, bytes)) {
        result = 1;
    }
    return socket.close() ? result : 3;
}

int writepricemailslot(const std::string& computername, const lanminutemessage& message)
{
    return writepricemailslotraw(computername, encodelanminute(message));
}

std::string lanhello()
{
    lanquotemessage hello;
    hello.kind = lanhellokind;
    return encodelanquote(hello);
}

std::string relayreceivewarning()
{
    return "プロセス間通信のための準備が失敗したため、自ＰＣで取得したリアルタイム株価情報のみが反映されます。\n"
           "（他ＰＣが取得したリアルタイム株価情報は反映されません。）";
}

std::string relayhellowarning()
{
    return "コンピュータＮＯ．１の株ぽるてむで、リアルタイム株価の取得準備ができていません。\n"
           "または、コンピュータＮＯ．１のコンピュータ名が誤っています。";
}

bool relayjoin(const std::function<std::string()>& askcomputername)
{
    relaycomputername.clear();
    lasttarget() = {};
    if (settings::realtimesettings.RealComputerNumber == 1) {
        if (!openpricemailslot()) {
            platform::notifier().message(platform::programtitle, relayreceivewarning(), platform::MessageIcon::Warning);
        }
        return true;
    }
    relaycomputername = askcomputername();
    relayenabled = 0;
    if (relaycomputername.empty()) {
        return true;
    }
    if (writepricemailslotraw(relaycomputername, lanhello()) == 0) {
        relayenabled = -1;
        return true;
    }
    platform::notifier().message(platform::programtitle, relayhellowarning(), platform::MessageIcon::Warning);
    return false;
}

void lanrelayreset()
{
    closepricemailslot();
    receiver().listed.clear();
    lasttarget() = {};
    relaycomputername.clear();
    relayenabled = 0;
    relaylocaladdress.clear();
    failingwrites = 0;
}

}  // namespace qarn::realtime
