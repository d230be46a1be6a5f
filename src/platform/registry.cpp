#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <cstdlib>
#include <vector>

#include "platform/file_texts.h"

namespace qarn::platform {

namespace {

constexpr std::string_view fileHeader = "# application\tsection\tkey\tvalue\n";

std::string escapeField(std::string_view field)
{
    std::string escaped;
    for (char c : field) {
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '\t': escaped += "\\t"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::optional<std::string> unescapeField(std::string_view field)
{
    std::string text;
    for (std::size_t at = 0; at < field.size(); ++at) {
        if (field[at] != '\\') {
            text += field[at];
            continue;
        }
        if (++at == field.size()) {
            return std::nullopt;
        }
        switch (field[at]) {
        case '\\': text += '\\'; break;
        case 't': text += '\t'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        default: return std::nullopt;
        }
    }
    return text;
}

using Fields = std::array<std::string, 4>;  // application, section, key, value

std::optional<Fields> parseLine(std::string_view line)
{
    if (line.starts_with('#')) {
        return std::nullopt;
    }
    Fields fields;
    for (std::size_t index = 0; index < fields.size(); ++index) {
        std::size_t tab = index + 1 < fields.size() ? line.find('\t') : line.size();
        if (tab == std::string_view::npos) {
            return std::nullopt;
        }
        std::optional<std::string> field = unescapeField(line.substr(0, tab));
        if (!field) {
            return std::nullopt;
        }
        fields[index] = std::move(*field);
        line.remove_prefix(std::min(tab + 1, line.size()));
    }
    return fields;
}

std::string formatLine(const Fields& fields)
{
    return escapeField(fields[0]) + '\t' + escapeField(fields[1]) + '\t' + escapeField(fields[2]) +
           '\t' + escapeField(fields[3]);
}

bool sameName(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

bool addresses(const Fields& fields, std::string_view application, std::string_view section,
               std::string_view key)
{
    return sameName(fields[0], application) && sameName(fields[1], section) && sameName(fields[2], key);
}

std::vector<std::string> splitLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        std::size_t newline = bytes.find('\n');
        lines.emplace_back(bytes.substr(0, newline));
        bytes.remove_prefix(newline == std::string_view::npos ? bytes.size() : newline + 1);
    }
    return lines;
}

// Holds an exclusive lock on the folder's lock file while a write reads and replaces the store.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder)
        : fd_(::open((folder / ".registry.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderLock()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

std::optional<RegistryStore>& chosenStore()
{
    static std::optional<RegistryStore> store;
    return store;
}

}  // namespace

std::optional<std::string> RegistryStore::value(std::string_view application, std::string_view section,
                                                std::string_view key) const
{
    std::optional<std::string> bytes = readFileBytes(file());
    if (!bytes) {
        return std::nullopt;
    }
    for (const std::string& line : splitLines(*bytes)) {
        std::optional<Fields> fields = parseLine(line);
        if (fields && addresses(*fields, application, section, key)) {
            return (*fields)[3];
        }
    }
    return std::nullopt;
}

std::string RegistryStore::value(std::string_view application, std::string_view section,
                                 std::string_view key, std::string_view fallback) const
{
    return value(application, section, key).value_or(std::string(fallback));
}

WriteResult RegistryStore::setValue(std::string_view application, std::string_view section,
                                    std::string_view key, std::string_view value)
{
    const RegistryValue one{std::string(application), std::string(section), std::string(key),
                            std::string(value)};
    return setValues(std::span(&one, 1));
}

WriteResult RegistryStore::setValues(std::span<const RegistryValue> values)
{
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        return WriteResult::failure(unwrittentext(file(), error));
    }
    FolderLock lock(folder_);
    if (!lock.held()) {
        return WriteResult::failure("設定を書き込めません。（" + file().string() +
                                    "）ほかのプログラムが設定を書き込み中です。しばらくしてからやり直してください。");
    }
    std::optional<std::string> bytes = readFileBytesOrEmpty(file());
    if (!bytes) {
        return WriteResult::failure(unreadtext(file()));
    }
    std::vector<std::string> lines = splitLines(bytes->empty() ? fileHeader : std::string_view(*bytes));
    for (const RegistryValue& entry : values) {
        auto stored = std::ranges::find_if(lines, [&](const std::string& line) {
            std::optional<Fields> fields = parseLine(line);
            return fields && addresses(*fields, entry.application, entry.section, entry.key);
        });
        if (stored == lines.end()) {
            lines.push_back(formatLine({entry.application, entry.section, entry.key, entry.value}));
        } else {
            Fields fields = *parseLine(*stored);  // the names keep the spelling first written
            fields[3] = entry.value;
            *stored = formatLine(fields);
        }
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line + '\n';
    }
    return writeFileAtomically(file(), text);
}

std::filesystem::path defaultRegistryFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && std::filesystem::path(config).is_absolute()) {
        return std::filesystem::path(config) / "qarn";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".config" / "qarn";
}

RegistryStore& registry()
{
    std::optional<RegistryStore>& store = chosenStore();
    if (!store) {
        store.emplace(defaultRegistryFolder());
    }
    return *store;
}

void setRegistryFolder(const std::filesystem::path& folder)
{
    if (folder.empty()) {
        chosenStore().reset();
    } else {
        chosenStore().emplace(folder);
    }
}

}  // namespace qarn::platform
