/*
 * Reads the optional text files that feed the screening and turns their comma-separated lines into
 * calendar slots, a yes or no for today, and numbered item values. The loaders share one path:
 * inputlines yields UTF-8 lines or none, fields pads short lines where columns are needed, and
 * lines that do not parse are passed over. The item texts live in a table here, to which the
 * evaluation context is given a pointer.
 */
#include "realtime/screening/engine/screening_inputs.h"

#include <filesystem>
#include <system_error>

#include "common/number_helpers.h"
#include "common/session_time.h"
#include "common/text_split.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::realtime {

// Indexed from 1, unlike the array of values in the evaluation inputs.
platform::Table<std::string> realtimeitemtextstable(realtimeitemcount);

// The name is appended directly, so appfolder must end with a path separator.
std::string econcalendarpath() { return settings::appfolder + "経済指標発表カレンダー.txt"; }
std::string suppressiondaypath() { return settings::appfolder + "株ぽるてむリアルタイム分析抑止日.txt"; }
std::string itemvaluespath() { return settings::appfolder + "株ぽるてむリアルタイム分析項目値.txt"; }

namespace {

// The lines of an optional input file in UTF-8; none when it is missing or unreadable.
std::vector<std::string> inputlines(const std::string& path)
{
    // With an error code the check reports a bad path as false instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return {};
    }
    std::vector<std::string> lines;
    try {
        for (const auto& line : common::textfilelines(path)) {
            lines.push_back(platform::utf8FromCp932Lenient(line));
        }
    } catch (const std::system_error&) {
        // A failure partway also drops the lines already read, so callers get the whole file or
        // nothing.
        return {};
    }
    return lines;
}

// The parts 1 to count of a line cut at ",", missing ones empty.
common::TextParts fields(const std::string& line, int count)
{
    // Padding lets callers index the parts up to count without checking the line's length.
    common::TextParts parts = common::textsplit(line, ",");
    if (parts.size() < static_cast<std::size_t>(count)) {
        parts.resize(static_cast<std::size_t>(count));
    }
    return parts;
}

// A date and a clock time within one day, as "date time" must read; an empty time is
// the date's midnight.
std::optional<platform::DateTime> dateandtime(const std::string& date, const std::string& time)
{
    auto day = platform::parseDate(date);
    if (!day) {
        return std::nullopt;
    }
    if (time.empty()) {
        return *day;
    }
    auto clock = platform::parseTime(time);
    // Times are fractions of a day, so 1 is a full 24 hours; 12:00 is 0.5 and is added to the
    // date.
    if (!clock || *clock >= 1) {
        return std::nullopt;
    }
    return *day + *clock;
}

}  // namespace

void econcalendarload(platform::DateTime reference, formula::EconomicCalendar& calendar)
{
    calendar = formula::EconomicCalendar{};
    // Both the reference and each line are reduced to session dates, so a 03:00 announcement on
    // the 11th belongs to the session of the 10th.
    const platform::DateTime session = common::sessiondatebefore0600(reference);
    std::size_t k = 0;
    for (const auto& line : inputlines(econcalendarpath())) {
        common::TextParts parts = fields(line, 4);
        const std::string& date = parts[1];
        const std::string& time = parts[2];
        const std::string& level = parts[3];
        const std::string& currency = parts[4];
        // An empty currency or level passes; the level is compared as text.
        if ((!currency.empty() && currency != "USD") || (!level.empty() && level < "1")) {
            continue;
        }
        auto moment = dateandtime(date, time);
        if (!moment) {
            continue;
        }
        const platform::DateTime linesession = common::sessiondatebefore0600(*moment);
        if (linesession < session) {
            continue;
        }
        if (linesession > session) {
            // The file must be in date order: reading stops at the first line of a later session.
            break;
        }
        calendar.econdayflag = true;
        if (level == "2") {
            calendar.econdaylevel2flag = true;
        }
        // Neighbouring lines with the same time share a slot, which keeps the last one's level:
        // 21:30, 21:30, 23:00 fill two slots. The day flags are set before the slot limit is
        // checked.
        if (k == 0 || calendar.econtimes[k - 1] != time) {
            ++k;
        }
        if (k > calendar.econtimes.size()) {
            break;
        }
        calendar.econtimes[k - 1] = time;
        calendar.econlevels[k - 1] = level;
    }
}

bool suppressiondaycheck(std::int32_t automaticordercountdown)
{
    // The running countdown decides before the file is opened.
    if (automaticordercountdown > 0) {
        return false;
    }
    const platform::DateTime today = platform::dateOnly(platform::now());
    for (const auto& line : inputlines(suppressiondaypath())) {
        auto day = platform::parseDate(line);
        if (day && *day == today) {
            return true;
        }
    }
    return false;
}

void itemvaluesload(formula::EvaluationContext& context)
{
    // Set before reading, so the context has the texts even when the file is missing.
    context.realtimeitemtexts = &realtimeitemtextstable;
    for (const auto& line : inputlines(itemvaluespath())) {
        common::TextParts parts = fields(line, 3);
        auto number = platform::parseNumber(parts[1]);
        auto value = platform::parseNumber(parts[2]);
        if (!number || !value || *number < 1 || *number > realtimeitemcount) {
            continue;
        }
        // The range was checked before rounding, so n stays within the table. Item 12 goes to
        // value index 11 and text index 12; a later line for the same item replaces an earlier
        // one.
        const auto n = static_cast<long long>(platform::roundHalfEven(*number));
        context.inputs.realtimeitemvalues[static_cast<std::size_t>(n - 1)] = *value;
        realtimeitemtextstable[n] = parts[3];
    }
}

}  // namespace qarn::realtime
