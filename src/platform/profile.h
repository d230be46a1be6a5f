#pragma once
// Private-profile files: named sections of key=value lines in code page 932, read and
// written one key at a time.
//
// Section and key names match without regard to ASCII letter case. A key name is taken
// exactly as it stands before the "=", so "random_dir " (with its blank) and "random_dir"
// are two keys. A value is everything after the first "=", kept exactly. Writing a key
// keeps every other byte of the file as it was; a missing section is added at the end,
// a missing key at the end of its section. The first of two equal sections or keys holds.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/files.h"

namespace qarn::platform {

/// A profile file held in memory as its code page 932 bytes. Names and values passed in
/// and out are UTF-8.
class ProfileText {
public:
    explicit ProfileText(std::string cp932 = {});

    /// The value of the key; nothing when the section or key is missing, "" when the key
    /// is present with an empty value. Throws EncodingError when the stored value is not
    /// valid code page 932.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    /// Sets the key, adding the section and key when missing. Fails, changing nothing,
    /// when a name or the value cannot be stored (a line break, "=" or "]" where it would
    /// change the file's structure, an empty name, a character without a code page 932 form).
    WriteResult setValue(std::string_view section, std::string_view key, std::string_view value);

    const std::string& bytes() const { return bytes_; }

private:
    std::optional<std::size_t> sectionStart(std::string_view section) const;
    void shiftSections(std::size_t at, std::size_t added);

    std::string bytes_;
    // Where the first section of each name starts (names case folded), so that finding a
    // key reads its own section only: writing every key of a file stays linear in it.
    std::unordered_map<std::string, std::size_t> firstSections_;
};

/// Reads one key of a profile file; nothing when the file, section or key is missing.
std::optional<std::string> readProfileString(const std::filesystem::path& file,
                                             std::string_view section, std::string_view key);

/// Reads one key of a profile file, or the fallback when the file, section or key is missing.
std::string readProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view fallback);

/// Writes one key of a profile file, creating the file and the section when they are
/// missing. The file is replaced through a temporary file, so a failure leaves it whole.
WriteResult writeProfileString(const std::filesystem::path& file, std::string_view section,
                               std::string_view key, std::string_view value);

}  // namespace qarn::platform
