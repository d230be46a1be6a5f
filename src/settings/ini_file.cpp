/*
 * Reads and writes INI settings either one value at a time or through an IniFile, which loads the
 * file once, collects changes in memory and writes them together on commit. Failed changes and
 * writes are added to the caller's SettingsReport, so put has no effect on disk until commit
 * succeeds.
 */
#include "settings/ini_file.h"

#include "platform/encoding.h"
#include "platform/file_texts.h"
#include "platform/files.h"
#include "settings/settings.h"

namespace qarn::settings {

std::string inistringget(std::string_view section, std::string_view key, std::string_view fallback,
                         const std::filesystem::path& file)
{
    IniFile ini(file);
    return ini.get(section, key, fallback).value_or(std::string(fallback));
}

std::int16_t inistringput(std::string_view section, std::string_view key, std::string_view value,
                          const std::filesystem::path& file)
{
    return platform::writeProfileString(file, section, key, value) ? 1 : 0;
}

std::filesystem::path qarninipath() { return settingsfolder + "qarn.ini"; }

IniFile::IniFile(std::filesystem::path file) : file_(std::move(file))
{
    std::optional<std::string> bytes = platform::readFileBytesOrEmpty(file_);
    // Remembered for commit; until then the text counts as empty, and get answers with fallbacks.
    unreadable_ = !bytes;
    text_ = platform::ProfileText(bytes.value_or(std::string()));
}

std::optional<std::string> IniFile::get(std::string_view section, std::string_view key,
                                        std::string_view fallback) const
{
    try {
        return text_.value(section, key).value_or(std::string(fallback));
    } catch (const platform::EncodingError&) {
        // Nothing is returned only for a value that cannot be decoded; a missing key gives the
        // fallback.
        return std::nullopt;
    }
}

void IniFile::put(std::string_view section, std::string_view key, std::string_view value,
                  SettingsReport& report)
{
    if (platform::WriteResult result = text_.setValue(section, key, value); !result) {
        report.unwritten.push_back(file_.string() + ": [" + std::string(section) + "] " +
                                   std::string(key) + ": " + result.reason());
        return;
    }
    changed_ = true;
}

void IniFile::commit(SettingsReport& report)
{
    if (!changed_) {
        return;
    }
    // The text in memory started empty, so writing it would replace the unread contents with just
    // the new values.
    if (unreadable_) {
        report.unwritten.push_back(platform::unreadtext(file_, {}) + "読めないファイルは書き換えません。");
        return;
    }
    // On failure changed_ stays set, so a later commit tries again.
    if (platform::WriteResult result = platform::writeFileAtomically(file_, text_.bytes()); !result) {
        report.unwritten.push_back(result.reason());
        return;
    }
    changed_ = false;
}

}  // namespace qarn::settings
