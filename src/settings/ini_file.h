#pragma once
// Access to the settings files (private-profile files in code page 932).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/profile.h"
#include "settings/setting_value.h"

namespace qarn::settings {

/// Reads one key: the stored text ("" for a key present with an empty value), or the
/// default when the file, section or key is missing or its value cannot be decoded.
std::string inistringget(std::string_view section, std::string_view key, std::string_view fallback,
                         const std::filesystem::path& file);
/// Writes one key, creating the file and the section when missing. Non-zero when written.
std::int16_t inistringput(std::string_view section, std::string_view key, std::string_view value,
                          const std::filesystem::path& file);

/// settingsfolder followed by "qarn.ini".
std::filesystem::path qarninipath();

/// One settings file read once, changed key by key in memory and written back as a whole:
/// what a series of single-key reads and writes would give, in one file replacement.
class IniFile {
public:
    explicit IniFile(std::filesystem::path file);

    /// The stored text or the fallback; nothing when the stored value cannot be decoded.
    std::optional<std::string> get(std::string_view section, std::string_view key,
                                   std::string_view fallback) const;
    /// Sets a key in memory; a value that cannot be stored goes to the report.
    void put(std::string_view section, std::string_view key, std::string_view value,
             SettingsReport& report);
    /// Writes the file when something was put; a failure goes to the report and the file
    /// keeps what it held.
    void commit(SettingsReport& report);

    const std::filesystem::path& path() const { return file_; }
    /// True when the file exists but could not be read (every key then reads as its default).
    bool unreadable() const { return unreadable_; }

private:
    std::filesystem::path file_;
    platform::ProfileText text_;
    bool unreadable_ = false;  // the file exists but could not be read: never overwrite it
    bool changed_ = false;
};

}  // namespace qarn::settings
