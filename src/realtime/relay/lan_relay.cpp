#include "realtime/relay/lan_relay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "platform/notifier.h"
#include "platform/udp_socket.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/relay/computer_list.h"
#include "realtime/relay/relay_key.h"
#include "settings/settings.h"
#include "store/system_tables.h"

namespace qarn::realtime {

std::string relaycomputername;
std::int16_t relayenabled = 0;

namespace {

constexpr int computerlimit = 100;
constexpr int minimumhellowaitms = 2000;

int failingwrites = 0;  // writes still to fail, for the tests

struct ReceivingEnd {
    platform::UdpSocket socket;
    std::deque<std::string> waiting;
    std::vector<lanlistedcomputer> listed;  // the computers heard, at their addresses
    std::optional<relaykey> key;
    /// With a key, the last sequence taken from each sender (by its name's key); a sender's
    /// first must lie above `earliest`, so that datagrams recorded before the opening are
    /// not taken again.
    std::map<std::string, std::uint64_t> lastsequence;
    std::uint64_t earliest = 0;
};

ReceivingEnd& receiver()
{
    static ReceivingEnd end;
    return end;
}

/// This computer as it sends to computer No.1: the address it sends from and the name its
/// list gives that address, which a sealed datagram names.
struct Sender {
    in_addr address{};
    std::string name;
};

/// The last computer No.1 written to, so that a quote is not looked up again.
struct Target {
    std::string name;
    std::optional<in_addr> address;
    std::optional<Sender> sender;
};

Target& lasttarget()
{
    static Target target;
    return target;
}

/// The key of the settings folder, read at each opening and join (and at the first write).
std::optional<relaykeystate>& keystate()
{
    static std::optional<relaykeystate> state;
    return state;
}

const relaykeystate& keyreload()
{
    keystate() = relaykeyread(settings::settingsfolder + relaykeyfile);
    return *keystate();
}

const relaykeystate& currentkey() { return keystate() ? *keystate() : keyreload(); }

/// Shows why the key file cannot be used, when that is why the relay failed.
void keyproblemshow()
{
    if (keystate() && !keystate()->error.empty()) {
        platform::notifier().message(platform::programtitle, relaykeywarning(keystate()->error),
                                     platform::MessageIcon::Warning);
    }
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

/// The values a copy of the program sends: every one a finite number; the prices (open,
/// high, low, last, best ask and best bid) neither negative nor beyond a bound far above
/// any price of the market (0 is no price, as for an empty cell); the day's volume neither
/// negative nor beyond that bound in thousands of shares, or -1 before the opening.
bool plausiblevalues(const lanquotemessage& quote)
{
    constexpr float largest = 1e10F;
    const std::array<float, 13>& v = quote.values;
    if (!std::all_of(v.begin(), v.end(), [](float value) { return std::isfinite(value); })) {
        return false;
    }
    for (std::size_t price : {0, 1, 2, 3, 11, 12}) {
        if (v[price] < 0 || v[price] > largest) {
            return false;
        }
    }
    return v[4] == -1 || (v[4] >= 0 && v[4] / 1000 <= largest);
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
        return quote.minuteslot >= 1 && quote.minuteslot <= 1440 && mastershasslot(quote.dataslot) &&
               plausiblevalues(quote);
    }
    const lanminutemessage minute = *decodelanminute(bytes);
    return minute.computernumber >= 1 && minute.computernumber <= computerlimit && minute.block >= 1 &&
           minute.rowcount >= 1 && minute.rowcount <= lanminuterows &&
           lanminuterows * (minute.block - 1) + minute.rowcount <= rowspercomputer;
}

/// Whether a listed computer of the name (any name, when none is given) has the address.
bool listed(const in_addr& address, const std::optional<std::string>& name = std::nullopt)
{
    const std::vector<lanlistedcomputer>& computers = receiver().listed;
    return std::any_of(computers.begin(), computers.end(), [&](const lanlistedcomputer& one) {
        return one.address.s_addr == address.s_addr && (!name || samecomputername(one.name, *name));
    });
}

/// The message a datagram carries: without a key the datagram itself; with one, only
/// when its code verifies, it comes from the address of the listed computer it names, and
/// its sequence lies above the last one of that computer.
std::optional<std::string> messageof(ReceivingEnd& end, const platform::UdpSocket::Datagram& datagram)
{
    if (!end.key) {
        return datagram.bytes;
    }
    std::optional<relaysealed> unsealed = relayunseal(datagram.bytes, *end.key);
    if (!unsealed || !listed(datagram.from, unsealed->sender)) {
        return std::nullopt;  // none of ours, or one computer's datagram sent from another's address
    }
    const std::string sender = computernamekey(unsealed->sender);
    const auto last = end.lastsequence.find(sender);
    if (unsealed->sequence <= (last != end.lastsequence.end() ? last->second : end.earliest)) {
        return std::nullopt;  // a datagram sent again
    }
    end.lastsequence[sender] = unsealed->sequence;
    return std::move(unsealed->message);
}

/// Moves the datagrams the system holds into the queue, keeping only plausible messages
/// of listed computers (with a key, only those that verify), and answers each hello with
/// the datagram as it came.
void drain()
{
    ReceivingEnd& end = receiver();
    while (std::optional<platform::UdpSocket::Datagram> datagram = end.socket.receive(pricemailslotbuffer)) {
        if (datagram->truncated || !listed(datagram->from)) {
            continue;
        }
        std::optional<std::string> message = messageof(end, *datagram);
        if (!message || !plausible(*message)) {
            continue;
        }
        if (lanmessagekind(*message) == lanhellokind) {
            end.socket.sendto(datagram->from, datagram->fromport, datagram->bytes);
        }
        if (end.waiting.size() < pricemailslotqueuelimit) {
            end.waiting.push_back(std::move(*message));
        }
    }
}

/// The address the receiving end binds: the setting, else the address this computer
/// reaches the listed computers from, else its first LAN address; never every interface.
std::optional<std::string> receivingaddress(const std::vector<lanlistedcomputer>& computers)
{
    if (!settings::relay_localaddress.empty()) {
        return settings::relay_localaddress;
    }
    for (const lanlistedcomputer& computer : computers) {
        if (std::optional<in_addr> own = platform::localaddresstoward(computer.address)) {
            return platform::ipv4text(*own);
        }
    }
    const std::optional<in_addr> own = platform::firstlanaddress();
    return own ? std::optional<std::string>(platform::ipv4text(*own)) : std::nullopt;
}

std::optional<in_addr> targetaddress(const std::string& computername)
{
    Target& target = lasttarget();
    if (target.name != computername || !target.address) {
        target = {computername, lancomputeraddress(computername), std::nullopt};
    }
    return target.address;
}

/// The address this computer reaches computer No.1 from and the first name its list gives
/// that address; nothing when the list does not hold this computer.
std::optional<Sender> sendertoward(const in_addr& no1)
{
    Target& target = lasttarget();
    const std::optional<in_addr> own = target.sender ? std::nullopt : platform::localaddresstoward(no1);
    if (own) {
        for (const lanlistedcomputer& computer : lanlistedcomputers()) {
            if (computer.address.s_addr == own->s_addr) {
                target.sender = Sender{*own, computer.name};
                break;
            }
        }
    }
    return target.sender;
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
    end.listed = lanlistedcomputers();
    const relaykeystate& key = keyreload();
    const std::optional<std::string> address = receivingaddress(end.listed);
    std::string error;
    if (!key.error.empty() || !address || !end.socket.open(*address, relayport(), error)) {
        return false;
    }
    end.key = key.key;
    end.lastsequence.clear();
    const std::uint64_t now = relayclockmicroseconds();
    end.earliest = now - std::min(now, relayclockallowance);
    return true;
}

void closepricemailslot()
{
    ReceivingEnd& end = receiver();
    end.socket.close();
    end.waiting.clear();
    end.key.reset();
    end.lastsequence.clear();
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
    const relaykeystate& key = currentkey();
    if (!address || !key.error.empty()) {
        return 1;
    }
    // With a key the datagram names this computer, and leaves from the address that name has.
    const std::optional<Sender> sender = key.key ? sendertoward(*address) : std::nullopt;
    if (key.key && !sender) {
        return 1;
    }
    const std::string datagram = key.key ? relayseal(bytes, *key.key, relaynextsequence(), sender->name) : bytes;
    platform::UdpSocket socket;
    std::string error;
    if (!socket.open(sender ? platform::ipv4text(sender->address) : std::string(), 0, error)) {
        return 1;
    }
    int result = 0;
    if (failingwrites > 0) {
        --failingwrites;
        result = 2;
    } else if (!socket.sendto(*address, relayport(), datagram)) {
        result = 2;
    } else if (lanmessagekind(bytes) == lanhellokind && !helloanswered(socket, *address, datagram)) {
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
           "（他ＰＣが取得したリアルタイム株価情報は反映されません。）\n"
           "（受信ポート" + std::to_string(relayport()) +
           "を他のプログラムが使っている場合は、qarn.iniの[Bus]のrelay_portで別のポートを指定して下さい。）";
}

std::string relaykeywarning(const std::string& reason)
{
    return "中継の鍵ファイル（" + std::string(relaykeyfile) + "）は" + reason;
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
    keystate().reset();
    if (settings::realtimesettings.RealComputerNumber == 1) {
        if (!openpricemailslot()) {
            keyproblemshow();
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
    keyproblemshow();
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
    keystate().reset();
    failingwrites = 0;
}

}  // namespace qarn::realtime
