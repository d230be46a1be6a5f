#pragma once
// The comma-separated lines that the statistics procedures read: the lines of a code
// page 932 file, and one line's fields numbered from 1 with the tests that make a row
// qualify (a number, a date, a date or a time). A field the line lacks reads as "" and
// so qualifies as nothing, unless the line was read with fields filled in ahead.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_split.h"
#include "platform/dates.h"

namespace qarn::analysis {

/// The lines of a code page 932 text file in UTF-8; nothing when it cannot be read or
/// decoded.
std::optional<std::vector<std::string>> inputfilelines(const std::string& path);

class TextFields {
public:
    /// Splits the line at every comma; fields 1 to `filled` that the line lacks read "0".
    explicit TextFields(std::string_view line, int filled = 0);

    int count() const { return count_; }
    /// Field f, or "" beyond the line's fields (and beyond the filled ones).
    const std::string& field(int f) const;
    std::optional<double> number(int f) const;
    std::optional<platform::DateTime> date(int f) const;
    /// The date of a trade file's row: a date as date() reads it, or "yyyy年mm月dd日" as the
    /// simulator writes its trade files.
    std::optional<platform::DateTime> tradedate(int f) const;
    bool dateortime(int f) const;

private:
    common::TextParts parts_;
    int count_ = 0;
    int filled_ = 0;
};

}  // namespace qarn::analysis
