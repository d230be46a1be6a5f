#pragma once
// One setting: a key, the form in which its value is stored as text, the global that holds
// it and the default that stands in for a missing key. The settings file and the
// registry groups both move their values through these rows, so converting, defaulting
// and writing are one mechanism for every key.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qarn::settings {

/// How a value is held in memory and written as text.
enum class Kind : std::uint8_t {
    text,      // as it stands
    byte,      // whole number 0 to 255 (a fraction rounds half to even)
    int16,     // signed 16-bit whole number
    int32,     // signed 32-bit whole number
    colour,    // signed 32-bit colour value
    float32,   // 32-bit float, written with at most seven significant digits
    bytein16,  // 0 to 255, held in a 16-bit global
    floor16,   // a number rounded down, held in 16 bits
    switch16,  // any whole number; anything but 0 is held and written as -1
    flag,      // -1 or 0, written "True" or "False"; reads True/False in any case or a number
    date,      // a day count, written yyyy/mm/dd
};

// The C++ type that holds each kind (used to declare the globals from the key tables).
namespace holds {
using text = std::string;
using byte = std::uint8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using colour = std::int32_t;
using float32 = float;
using bytein16 = std::int16_t;
using floor16 = std::int16_t;
using switch16 = std::int16_t;
using flag = std::int16_t;
using date = double;
}  // namespace holds

using Holder = std::variant<std::string*, std::uint8_t*, std::int16_t*, std::int32_t*, float*, double*>;

struct Setting {
    std::string_view key;
    Kind kind = Kind::text;
    Holder holder;
    std::string_view fallback;  // the default, as text
};

/// Stores the text in the setting's global; false (the global unchanged) when the text is
/// not a value of the setting's kind.
bool settingfromtext(const Setting& setting, std::string_view text);
/// The global's value as it is written.
std::string settingtotext(const Setting& setting);
/// Sets the global to zero or the empty text, as at process start.
void settingclear(const Setting& setting);

/// What a load or a save met that the user must hear of.
struct SettingsReport {
    /// Keys whose stored value could not be used; their default was taken instead.
    std::vector<std::string> replaced;
    /// Values or files that could not be written, each with the reason.
    std::vector<std::string> unwritten;

    bool clean() const { return replaced.empty() && unwritten.empty(); }
    void merge(const SettingsReport& other);
};

/// The message that tells the user what the report holds; empty when it holds nothing.
std::string settingsreportmessage(const SettingsReport& report);
/// Shows that message in one warning box titled "株ぽるてむ" when the report holds anything
/// (start-up gathers the reports of its loads and shows them once).
void showsettingsreport(const SettingsReport& report);

}  // namespace qarn::settings
