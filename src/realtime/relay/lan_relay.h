#pragma once
// The relay of quotes between copies of the program on one LAN, over UDP: computer No.1
// receives on the relay port; every other computer sends it a hello at each feed start,
// then its summary rows and quotes. Only listed computers are heard or written to, and
// only messages that a copy of the program can send are kept; with the relay's key
// (relay_key.h) only datagrams that carry its code, each once and in order.

#include <cstdint>
#include <functional>
#include <string>

#include "realtime/feed/lan_messages.h"

namespace qarn::realtime {

/// The name of computer No.1 chosen in the chooser; empty when this computer does not relay.
extern std::string relaycomputername;
/// -1 on a sender whose hello was answered: quotes are relayed only then.
extern std::int16_t relayenabled;

/// The largest datagram taken; a longer one is dropped whole.
inline constexpr std::size_t pricemailslotbuffer = 1000;
/// Datagrams kept waiting at most; later ones are dropped until the queue is read.
inline constexpr std::size_t pricemailslotqueuelimit = 10000;

/// Opens the receiving end on the relay port (closing one open before) at the address of
/// the setting relay_localaddress, by default this computer's own LAN address (never every
/// interface), and reads the relay's key. False when the old one cannot be closed, the
/// address cannot be bound or the key file cannot be used.
bool openpricemailslot();
void closepricemailslot();
bool pricemailslotisopen();
/// The port the receiving end is bound to.
std::uint16_t pricemailslotport();

/// Takes the next waiting message: the number still waiting after it, or -1 with an
/// empty message when none waits. Never waits.
int readpricemailslot(std::string& message);

/// Writes one message to a listed computer, sealed with the relay's key when there is one:
/// 0 written; 1 the computer is not listed, has no address, the key file cannot be used
/// or (for a hello) No.1 did not answer within the hello time-out; 2 the write failed; 3
/// the close failed.
int writepricemailslotraw(const std::string& computername, const std::string& bytes);
int writepricemailslot(const std::string& computername, const lanminutemessage& message);

/// The next `count` writes fail as a failed send does, with result 2 (the relay's tests).
void relaywritefailuresset(int count);

/// The hello: a quote message of kind 0 with data slot and minute slot 0.
std::string lanhello();

/// Joins the relay at a feed start: on computer No.1 opens the receiving end (a warning
/// when that fails, and the feed goes on); on the others asks for computer No.1's name
/// and sends the hello. False when the hello was not answered (after the warning): the
/// feed is not started.
bool relayjoin(const std::function<std::string()>& askcomputername);

/// The texts of the two warnings.
std::string relayreceivewarning();
std::string relayhellowarning();
/// The message for a key file that cannot be used, with the reason (never the key).
std::string relaykeywarning(const std::string& reason);

/// Closes the receiving end and clears the state (tests).
void lanrelayreset();

}  // namespace qarn::realtime
