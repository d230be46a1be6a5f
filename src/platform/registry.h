#pragma once
// The per-user settings store: text values addressed by application, section and key.
//
// The store is one UTF-8 text file, "registry.txt", in its folder: one value a line,
// application, section, key and value separated by tabs (a tab, line break or backslash
// inside a field is written as \t, \n, \r or \\). Lines starting with "#" and lines
// this code does not understand are kept as they are. Names match without regard to
// ASCII letter case; the spelling first written stays. Every call reads the file afresh
// and every write replaces it through a temporary file, under a lock, so two running
// copies never lose each other's values.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace qarn::platform {

struct RegistryValue {
    std::string application;
    std::string section;
    std::string key;
    std::string value;
};

class RegistryStore {
public:
    /// A store kept in the folder, which a write creates when it is missing.
    explicit RegistryStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// The stored value; nothing when the key is absent ("" is a stored empty value).
    std::optional<std::string> value(std::string_view application, std::string_view section,
                                     std::string_view key) const;
    /// The stored value, or the fallback when the key is absent.
    std::string value(std::string_view application, std::string_view section, std::string_view key,
                      std::string_view fallback) const;

    WriteResult setValue(std::string_view application, std::string_view section,
                         std::string_view key, std::string_view value);
    /// Writes several values with one rewrite of the file.
    WriteResult setValues(std::span<const RegistryValue> values);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path file() const { return folder_ / "registry.txt"; }

private:
    std::filesystem::path folder_;
};

/// The folder of the current user's store: $XDG_CONFIG_HOME/qarn/, or ~/.config/qarn/
/// when that variable is unset or not an absolute path.
std::filesystem::path defaultRegistryFolder();

/// The store the program uses: in defaultRegistryFolder() unless setRegistryFolder chose another.
RegistryStore& registry();
/// Points registry() at another folder (tests); an empty path restores the default.
void setRegistryFolder(const std::filesystem::path& folder);

}  // namespace qarn::platform
