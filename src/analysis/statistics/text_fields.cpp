/*
 * Reads a file into lines and gives one line's fields as text, numbers or dates. The line is split
 * once in the constructor, and every typed reader goes through field(), which keeps indexes in
 * range. A field that does not parse comes back as an empty optional, which callers use to skip
 * the row.
 */
#include "analysis/statistics/text_fields.h"

#include "platform/encoding.h"
#include "platform/numbers.h"
#include "store/stock_list_text.h"

namespace qarn::analysis {

namespace {

// field() returns a reference, so its fallback texts must outlive the call.
const std::string nofield;
const std::string zerofield = "0";

}  // namespace

std::optional<std::vector<std::string>> inputfilelines(const std::string& path)
{
    try {
        return store::stocklistfilelines(path);
    } catch (const platform::EncodingError&) {
        // A decoding error gives callers the same empty result as an unreadable file.
        return std::nullopt;
    }
}

TextFields::TextFields(std::string_view line, int filled) : filled_(filled)
{
    count_ = common::textsplit(line, ",", parts_);
}

const std::string& TextFields::field(int f) const
{
    if (f >= 1 && f <= count_) {
        return parts_[f];
    }
    return f >= 1 && f <= filled_ ? zerofield : nofield;
}

std::optional<double> TextFields::number(int f) const { return platform::parseNumber(field(f)); }

std::optional<platform::DateTime> TextFields::date(int f) const { return platform::parseDate(field(f)); }

std::optional<platform::DateTime> TextFields::tradedate(int f) const
{
    if (auto plain = date(f)) {
        return plain;
    }
    std::string text = field(f);
    const std::string day = "日";
    if (!text.ends_with(day)) {
        return std::nullopt;
    }
    text.resize(text.size() - day.size());
    // "2024年05月07日" has lost its last character here and becomes "2024/05/07", which parseDate
    // takes.
    for (const std::string unit : {"年", "月"}) {
        const auto at = text.find(unit);
        if (at == std::string::npos) {
            return std::nullopt;
        }
        text.replace(at, unit.size(), "/");
    }
    return platform::parseDate(text);
}

bool TextFields::dateortime(int f) const { return date(f) || platform::parseTime(field(f)); }

}  // namespace qarn::analysis
