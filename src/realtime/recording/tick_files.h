#pragma once
// The text files of the tick recording: tick<code>.csv, kehaitick<code>.csv and
// eveningtick<code>.csv in the tick-file folder, one of each per stock, appended across
// days. A file starts with the row's code and name and the column titles; each line is
// appended whole in one write, and the files written during one tick of the window's
// clock are synced together at its end, so that a power cut loses at most the last second.
// Nothing here rewrites them; only a line that failed (a full disk may take part of it), or
// whose update then failed, is cut off again.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/numbers.h"

namespace qarn::realtime {

class updateintent;

/// The column titles of the tick and evening files, and of the quote-tick file.
std::string ticktitles();
std::string quoteticktitles();

/// stem + code + ".csv" in the tick-file folder.
std::string tickfilepath(std::string_view stem, const std::string& code);

/// A value as the tick lines write it: rounded half away from zero to digits - 1
/// decimals, plain decimal text without trailing zeros (512.5, 0.1, 100).
std::string ticknumber(double value, int digits);

/// The texts as 32-bit floats; nothing when one is no number (an empty text is none).
template <std::size_t N>
std::optional<std::array<float, N>> singles(const std::array<const std::string*, N>& texts)
{
    std::array<float, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<double> value = platform::parseNumber(*texts[i]);
        if (!value) {
            return std::nullopt;
        }
        values[i] = static_cast<float>(*value);
    }
    return values;
}

/// Appends the line (ended by CR LF) to the file, which an empty file gets after the row's
/// code-and-name line and the titles; an empty line appends only those. False when the
/// file cannot be opened or written: that is noted once per file in the retry trace.
bool tickfileappend(const std::string& path, const std::string& code, const std::string& name,
                    const std::string& titles, const std::string& line);

/// A line for a tick file as tickfileappend takes it.
struct tickfileline {
    std::string path;
    std::string code;
    std::string name;
    std::string titles;
    std::string line;
};
/// tickfileappend of the line; why it failed.
platform::WriteResult tickfileappend(const tickfileline& line);
/// A line's tick file as the update it goes with found it: open (kept open) and its
/// length before the line, or not there yet.
struct intendedline {
    platform::AppendFile* file = nullptr;  // nothing when it cannot be opened or is missing
    platform::WriteResult opened = platform::WriteResult::success();
    std::int64_t lengthbefore = 0;
    bool missing = false;  // the append makes the file, and putting the line back removes it
};
/// The append of the line among the steps of the update it goes with, its file opened; a
/// file not there yet (the day's first line) is left missing, so that nothing is made
/// before the update's intent stands.
intendedline tickfileintend(updateintent& update, const tickfileline& line);
/// tickfileappend of the line into the file its intent opened, nothing having closed the
/// recording's files since; a missing file is made here, and removed again when the
/// append fails.
platform::WriteResult tickfileappend(const tickfileline& line, const intendedline& intended);
/// The file as before a line whose update then failed: cut back to its length before, or
/// removed when the update made it (through a link that led to no file, the file made
/// where it leads, the link kept); false when it cannot be.
bool tickfileunappend(const std::string& path, const intendedline& intended);

/// While a batch of updates holds its lines and records back (the live updates of the
/// recording), what writes it: a line appended alone, a sync and a reset write the batch
/// first, so that the files take the updates in the order they came. Nothing (no batch
/// open) clears it.
void tickfilesbatchwriter(void (*write)());

/// How the retry trace names a failed write of the tick recording.
inline constexpr const char* tickfailuretext = "ティックデータを書き込めません：";
/// Notes a failed write of the tick recording in the retry trace, once per reason.
void notetickfailure(const std::string& reason);

/// The end of a tick of the window's clock (and the window's closing and a day roll):
/// starts syncing to disk every tick file appended to since the last call, beside the
/// next second's updates, once the previous second's files are synced (so that at most one
/// second is ever unsynced, and a second is on disk as soon as a sync before the updates
/// would have put it there); closes the record files kept open (recordingfilessecondend).
/// A failed sync is noted when the next call, or tickfilessyncwait, finds it.
void tickfilessync();

/// Waits until the files tickfilessync started syncing are synced, and notes a failure.
void tickfilessyncwait();

/// Closes the files kept open and forgets those written and noted (the window loads), once
/// the last sync is done.
void tickfilesreset();

}  // namespace qarn::realtime
