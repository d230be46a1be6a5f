#pragma once
// The files derived from one intraday text file, written beside it: N-minute bars and
// half-day bars from ticks (date, time, price, volume), and simple ticks (four a minute)
// from one-minute bars, their volumes the day's total from the stock's daily file.

#include <optional>
#include <string>

namespace qarn::maintenance {

/// The bar-length answer of the 分足作成 button that makes simple ticks.
inline constexpr int simpletickanswer = -1;
/// The answer that makes half-day bars.
inline constexpr int halfdayanswer = 999;

/// Where the writers put their output for the input path: the input's folder, and the
/// code (the last four characters of the name up to its first ".").
struct derivedfile {
    std::string folder;
    std::string code;
};
derivedfile derivedfileof(const std::string& path);

/// Writes folder + N + "分足(" + code + ").csv": bars of N minutes anchored at 09:00:00 of
/// every day, only bars that received a line. Returns the message when nothing could be
/// written (the input missing, the output not writable); nothing when it was written.
std::optional<std::string> minutebarcsvmake(const std::string& path, int minutes);

/// Writes folder + "半日足(" + code + ").csv": a morning and an afternoon bar a day, split at
/// the time text "12:00:00".
std::optional<std::string> halfdaybarcsvmake(const std::string& path);

/// Writes folder + "簡易tick" + code + ".csv" from a one-minute bar file and the daily file
/// folder + code + ".csv"; a day the daily file lacks gets volume 0.
std::optional<std::string> simpletickcsvmake(const std::string& path);

/// The 分足作成 answer run: -1 simple ticks, 999 half-day bars, a length of 1 minute or
/// more N-minute bars; any other length is refused with its message.
std::optional<std::string> derivedbarsmake(const std::string& path, int answer);

}  // namespace qarn::maintenance
