/*
 * Turns the raw fields of tick files into values and the values back into output lines. Readers
 * take a file's lines through filelineviews and a line's moment through tickstampread; writers
 * collect lines in a textout and hand its bytes to replacedfile. A failed read comes back as an
 * empty optional, a failed write as a message.
 */
#include "maintenance/tick_lines.h"

#include <cstdlib>

#include "common/number_helpers.h"
#include "common/session_time.h"
#include "platform/encoding.h"
#include "platform/file_texts.h"
#include "platform/files.h"

namespace qarn::maintenance {

std::optional<tickstamp> tickstampread(std::string_view date, std::string_view time)
{
    const std::optional<platform::DateTime> day = platform::parseDate(date);
    const std::optional<platform::DateTime> clock = platform::parseTime(time);
    // A time that amounts to a whole day or more is refused, so the seconds in a stamp stay below
    // 86400.
    if (!day || !clock || *clock >= 1.0) {
        return std::nullopt;
    }
    const platform::TimeOfDay parts = platform::timeOfDay(*clock);
    return tickstamp{*day, parts.hour * 3600 + parts.minute * 60 + parts.second};
}

std::string adjustedhour(int seconds)
{
    const int hour = seconds / 3600;
    const std::string hh = (hour < 10 ? "0" : "") + std::to_string(hour);
    return common::hourplus24upto8(hh);
}

std::string moneytext(platform::Money value)
{
    const bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the lowest value, which has no positive counterpart in
    // the signed type, from overflowing.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / platform::moneyScale);
    std::uint64_t fraction = magnitude % platform::moneyScale;
    if (fraction != 0) {
        // Adding the scale keeps the fraction's leading zeros: with a scale of 10000, 500 becomes
        // 10500, then "0500", then "05" once the trailing zeros go.
        std::string digits = std::to_string(fraction + platform::moneyScale).substr(1);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    return text;
}

void textout::raw(std::string_view line)
{
    bytes_.append(line);
    bytes_.append("\r\n");
}

void textout::text(std::string_view utf8) { raw(platform::cp932FromUtf8(utf8)); }

std::optional<std::vector<std::string_view>> filelineviews(const std::string& path, std::string& bytes)
{
    std::optional<std::string> read = platform::readFileBytes(path);
    if (!read) {
        return std::nullopt;
    }
    // The views point into the caller's string, so it is filled first and must stay unchanged
    // while they are used.
    bytes = std::move(*read);
    return common::textlineviews(bytes);
}

bool codefield(std::string_view field) { return field.size() == 4 && platform::isNumeric(field); }

std::string folderof(std::string_view path)
{
    const std::size_t cut = path.rfind('/');
    return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}

std::string missingfile(const std::string& path) { return path + "がありません。"; }

std::string unwrittenfile(const std::string& path) { return platform::unwrittentext(path, {}); }

std::optional<std::string> replacedfile(const std::string& path, std::string_view bytes, platform::Lasting lasting)
{
    const platform::WriteResult result = platform::writeFileAtomically(path, bytes, lasting);
    if (!result) {
        return result.reason();
    }
    return std::nullopt;
}

}  // namespace qarn::maintenance
