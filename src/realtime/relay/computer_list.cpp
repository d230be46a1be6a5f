/*
 * Parses the relay's list of computers and answers from it which names and addresses belong to the
 * relay. Each lookup reads the file again through lancomputerlistread, so an edit counts from the
 * next call. The only state kept between calls is the last bad-line message, in lancomputerlist;
 * the address lookups pass over bad lines silently.
 */
#include "realtime/relay/computer_list.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/udp_socket.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

bool validname(const std::string& name)
{
    return !name.empty() && name.size() <= 63 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_' || c == '.';
    });
}

std::string settingslistpath() { return settings::settingsfolder + computerlistfile; }

}  // namespace

std::string computernamekey(const std::string& name)
{
    std::string key = name;
    // The cast matters: tolower is undefined for a negative char other than EOF.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return key;
}

bool samecomputername(const std::string& a, const std::string& b) { return computernamekey(a) == computernamekey(b); }

lancomputerlistfile lancomputerlistread(const std::string& path)
{
    lancomputerlistfile list;
    const std::string text = platform::utf8FromCp932Lenient(platform::readFileBytesOrEmpty(path).value_or(""));
    std::istringstream lines(text);
    std::string line;
    // The number advances in the loop header, so blank and bad lines count too and a reported
    // number matches the line in the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        // Splitting into words would drop the carriage return anyway, but a bad line is quoted
        // whole in the message.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;) {
            fields.push_back(word);
        }
        if (fields.empty()) {
            continue;
        }
        // The order guards the indexing: fields[1] is read only when there are exactly two words.
        // "pc1 main" is bad because its second word is no IPv4 address.
        const bool good = fields.size() <= 2 && validname(fields[0]) &&
                          (fields.size() == 1 || platform::isipv4text(fields[1]));
        if (!good) {
            list.badlines.push_back(std::to_string(number) + "行目：" + line);
            continue;
        }
        list.computers.push_back({fields[0], fields.size() == 2 ? fields[1] : std::string()});
    }
    return list;
}

std::vector<std::string> lancomputerlist()
{
    static std::string reported;
    const lancomputerlistfile list = lancomputerlistread(settingslistpath());
    std::string message;
    for (const std::string& bad : list.badlines) {
        message += "\n" + bad;
    }
    if (!message.empty() && message != reported) {
        platform::notifier().message(platform::programtitle,
                                     "コンピュータ一覧（" + std::string(computerlistfile) +
                                         "）の次の行は読み飛ばしました。" + message,
                                     platform::MessageIcon::Warning);
    }
    // Stored even when empty, so a list that was corrected and then broken in the same way is
    // reported again.
    reported = message;
    std::vector<std::string> names;
    for (const lancomputer& computer : list.computers) {
        names.push_back(computer.name);
    }
    return names;
}

std::optional<in_addr> lancomputeraddress(const std::string& name)
{
    for (const lancomputer& computer : lancomputerlistread(settingslistpath()).computers) {
        // The first entry of a name decides, even if its address cannot be found; a later
        // duplicate is not tried.
        if (samecomputername(computer.name, name)) {
            return platform::ipv4address(computer.address.empty() ? computer.name : computer.address);
        }
    }
    return std::nullopt;
}

// openpricemailslot keeps this result, so the receiving end takes up an edited list only when
// opened again.
std::vector<lanlistedcomputer> lanlistedcomputers()
{
    std::vector<lanlistedcomputer> listed;
    for (const lancomputer& computer : lancomputerlistread(settingslistpath()).computers) {
        if (auto address = platform::ipv4address(computer.address.empty() ? computer.name : computer.address)) {
            listed.push_back({computer.name, *address});
        }
    }
    return listed;
}

}  // namespace qarn::realtime
