#pragma once
// What the intraday-data tools share about the lines of tick files and the texts they
// write: the date and time of a data line, the plain decimal form of fixed-point prices,
// and the output text built line by line in code page 932 with CR LF.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_split.h"
#include "platform/dates.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace qarn::maintenance {

/// The day and the time of day (seconds since midnight) of a tick or bar line.
struct tickstamp {
    platform::DateTime day = 0;
    int seconds = 0;
};

/// The stamp of a date field and a time field, nothing unless the first is a date and the
/// second a time of day before 24:00 ("9:05:00" is read by its parts).
std::optional<tickstamp> tickstampread(std::string_view date, std::string_view time);

/// The adjusted hour of a time of day: "hh" with the hours 00 to 08 raised to 24 to 32.
std::string adjustedhour(int seconds);

/// A fixed-point value in its plain decimal form: no thousands separators, no trailing
/// zeros, no point for whole numbers (1234, 1234.5, -0.25).
std::string moneytext(platform::Money value);

/// A text file being built: lines of code page 932 bytes, each ended with CR LF.
class textout {
public:
    /// A line given in code page 932 bytes (a line copied from an input file).
    void raw(std::string_view line);
    /// A line given in UTF-8 (the tools' own headers).
    void text(std::string_view utf8);
    const std::string& bytes() const { return bytes_; }
    bool empty() const { return bytes_.empty(); }

private:
    std::string bytes_;
};

/// The lines of a file as views into its bytes (held by the caller); nothing when the
/// file is missing or cannot be read.
std::optional<std::vector<std::string_view>> filelineviews(const std::string& path, std::string& bytes);

/// True when the field is a stock code: exactly four characters, numeric.
bool codefield(std::string_view field);

/// The folder of a path (every part but the last, each followed by "/").
std::string folderof(std::string_view path);

/// The message for a file that is not there: "<path>がありません。".
std::string missingfile(const std::string& path);

/// The message for a file that could not be written (platform::unwrittentext).
std::string unwrittenfile(const std::string& path);

/// Replaces the file with the bytes through a temporary file; the reason it failed, which
/// names the file.
std::optional<std::string> replacedfile(const std::string& path, std::string_view bytes,
                                        platform::Lasting lasting = platform::Lasting::now);

}  // namespace qarn::maintenance
