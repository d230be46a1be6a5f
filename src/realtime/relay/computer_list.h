#pragma once
// The computers of the relay, in place of a network enumeration: qarnlan.txt in the
// settings folder, one computer a line: its name, then optionally its IPv4 address
// (without one the system resolver finds it). The relay sends only to these computers and
// takes datagrams only from their addresses.

#include <netinet/in.h>

#include <optional>
#include <string>
#include <vector>

namespace qarn::realtime {

inline constexpr const char* computerlistfile = "qarnlan.txt";

struct lancomputer {
    std::string name;
    std::string address;  // empty: resolved by name
};

struct lancomputerlistfile {
    std::vector<lancomputer> computers;  // in file order
    std::vector<std::string> badlines;   // "3行目：…", one per line skipped
};

/// Reads a computer list (code page 932 text); a missing file is an empty list. Blank
/// lines are skipped; a line of more than two words, a name of other characters than
/// letters, digits, "-", "_" and ".", or an address that is not IPv4 is a bad line.
lancomputerlistfile lancomputerlistread(const std::string& path);

/// The names of the computers of the settings folder's list, in file order. Bad lines are
/// skipped and named in one message, once for each content of the file.
std::vector<std::string> lancomputerlist();

/// The address of a listed computer (its own address, else its name resolved); nothing
/// for a name the list does not hold (compared without regard to case) or cannot resolve.
std::optional<in_addr> lancomputeraddress(const std::string& name);
/// A listed computer and the address it has (its own, else its name resolved).
struct lanlistedcomputer {
    std::string name;
    in_addr address{};
};
/// Every listed computer that has an address, in file order.
std::vector<lanlistedcomputer> lanlistedcomputers();

/// Whether two computer names are one: compared without regard to case.
bool samecomputername(const std::string& a, const std::string& b);
/// The name in the form by which names are compared, to key a table by computer.
std::string computernamekey(const std::string& name);

}  // namespace qarn::realtime
