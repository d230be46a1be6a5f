#include "realtime/relay/computer_list.h"

#include <algorithm>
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

bool samename(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string settingslistpath() { return settings::settingsfolder + computerlistfile; }

}  // namespace

lancomputerlistfile lancomputerlistread(const std::string& path)
{
    lancomputerlistfile list;
    const std::string text = platform::utf8FromCp932Lenient(platform::readFileBytesOrEmpty(path).value_or(""));
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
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
        if (samename(computer.name, name)) {
            return platform::ipv4address(computer.address.empty() ? computer.name : computer.address);
        }
    }
    return std::nullopt;
}

std::vector<in_addr> lancomputeraddresses()
{
    std::vector<in_addr> addresses;
    for (const lancomputer& computer : lancomputerlistread(settingslistpath()).computers) {
        if (auto address = platform::ipv4address(computer.address.empty() ? computer.name : computer.address)) {
            addresses.push_back(*address);
        }
    }
    return addresses;
}

}  // namespace qarn::realtime
