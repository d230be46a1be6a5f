#pragma once
// The stock CSV exports of the user maintenance window: one file per stock of the bars of
// a day, week, month or minute series, with the four prices and the volume, or with the
// change and three formula columns as well. The window keeps the export settings from its
// first opening until the program ends.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/dates.h"

namespace qarn::maintenance {

struct csvexportsettings {
    /// -1 full columns (change and three formulas), 0 the four prices and the volume.
    std::int16_t csvfullmode = 0;
    std::int16_t csvminutelength = 0;
    std::int16_t csvminutedays = 0;
    /// 0: only minute slots with data; any other value: every slot.
    std::int16_t csvminuteall = 0;
    /// -1: the daily export appends to the files of the folder "before".
    std::int16_t csvappendmode = 0;
    /// Bars before it are not written (0: no limit).
    platform::DateTime csvfirstdate = 0;
};
extern csvexportsettings csvsettings;
/// Every export setting back at 0 (tests).
void resetcsvsettings();

/// True for the 30 sample stocks that the exports and the stock lists put first.
bool issample(std::int32_t code);

/// The series of csv_combo's items, in their order.
enum class csvkind { day = 0, week = 1, month = 2, minute = 3 };

/// A day's, week's or month's value: above 9,999,999 the nearest whole number (ties to the
/// even one) in plain digits, else the single's text of up to seven digits, without exponent.
std::string csvvaluetext(float value);
/// The value taken to four decimals and rounded half away from zero to digits - 1
/// decimals, as plain text without trailing zeros; nothing beyond the money range.
std::optional<std::string> csvroundedtext(double value, int digits);

/// The minute input's prompt and prefilled answer.
std::string csvminuteprompt();
std::string csvminutedefault();
/// The minute input's answer (nothing when cancelled) applied to the settings.
void csvminuteinput(const std::optional<std::string>& answer);

/// Called before each stock with its code and the progress in percent.
using csvprogress = std::function<void(std::int32_t code, double percent)>;

/// What "コンバート" runs after its questions: raw (no split adjustment) and fouronly (the
/// four prices and the volume alone), for the stock set the code box names. Messages are
/// shown; the settings the run replaces are put back on every way out. False when the text
/// names no stock set (empty, or not a code), which leaves the code box as typed.
bool csvcommand(csvkind kind, const std::string& text, bool raw, bool fouronly, const csvprogress& progress);

}  // namespace qarn::maintenance
