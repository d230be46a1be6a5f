/*
 * Turns two stored sources into marks for the price charts: the simulation results file gives the
 * trade dates of one stock, and the stock-split list gives its rights dates. Loading fills the
 * signal table, its count and the stepping cursor in chartstate, and the lookup by date reads that
 * table, so the load has to come first. The split tests for daily, weekly and monthly bars share
 * one search and differ in how a rights date is matched to a bar.
 */
#include "chart/markers.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "chart/chart_state.h"
#include "common/number_helpers.h"
#include "common/text_split.h"
#include "indicators/date_mapping.h"
#include "settings/settings.h"
#include "store/system_tables.h"

namespace qarn::chart {

using platform::DateTime;

namespace {

std::vector<std::string> resultlines()
{
    const std::filesystem::path path =
        std::filesystem::u8path(settings::appfolder + simulationresultsfile);
    std::error_code error;
    // The error_code overload reports a failed check as false instead of throwing, so a missing
    // folder also ends in an empty list.
    if (!std::filesystem::is_regular_file(path, error)) {
        return {};
    }
    try {
        return common::textfilelines(path);
    } catch (const std::system_error&) {
        return {};  // an unreadable file gives no marks, as a missing one
    }
}

std::optional<std::int32_t> markedcode(const std::string& field)
{
    const auto number = platform::parseNumber(field);
    return number ? platform::toInt32(*number) : std::nullopt;
}

/// The trades of a stock line: its dates, each with its kind.
std::optional<std::vector<simulationsignal>> signalsof(const common::TextParts& fields, int count)
{
    // Fields count from 1: field 1 is the code, field 3 the direction, and the dates start at
    // field 4.
    if (count < 4) {
        return std::nullopt;  // no trade date
    }
    const auto direction = platform::parseNumber(fields[3]);
    if (!direction) {
        return std::nullopt;
    }
    std::vector<simulationsignal> signals;
    for (int i = 1; i <= count - 3; ++i) {
        const auto date = platform::parseDate(fields[i + 3]);
        if (!date) {
            // One unreadable date rejects the whole line, since dropping it alone would shift the
            // alternation of the dates after it.
            return std::nullopt;
        }
        // Opening and closing dates alternate: three dates get the kinds 1, 2, 1 with direction 1,
        // and 2, 1, 2 with another direction.
        const bool odd = i % 2 == 1;
        const bool buy = *direction == 1 ? odd : !odd;
        signals.push_back({*date, buy ? 1.0f : 2.0f});
    }
    return signals;
}

/// The first entry of the split list row whose rights date passes the test.
template <typename Test>
const store::splitentry* splitentryof(int splitindex, Test matches)
{
    if (splitindex == -999 || !store::splitlist.contains(splitindex)) {
        return nullptr;
    }
    for (const store::splitentry& entry : store::splitlist[splitindex].splits) {
        if (matches(entry.rightsdate)) {
            return &entry;
        }
    }
    return nullptr;
}

template <typename Test>
bool splitmark(int splitindex, std::uint8_t& kind, Test matches)
{
    const store::splitentry* entry = splitentryof(splitindex, matches);
    if (entry == nullptr) {
        return false;
    }
    // Written on a match alone; after a false result the kind still holds its earlier value, so
    // callers test the result first.
    kind = entry->ratio > 1 ? 1 : 0;
    return true;
}

}  // namespace

void simulationsignalload(std::int32_t code)
{
    chartstate.simulationsignalcount = 0;
    chartstate.simulationsignalcursor = 0;
    common::TextParts fields;
    for (const std::string& line : resultlines()) {
        const int count = common::textsplit(line, ",", fields);
        // A field that is no number gives an empty optional, which is unequal to any code, so such
        // a line is passed over.
        if (markedcode(fields[1]) != code) {
            continue;
        }
        const auto signals = signalsof(fields, count);
        if (!signals) {
            continue;
        }
        // Cleared once a line has parsed in full, so a later faulty line of the same code leaves
        // the earlier trades in place.
        chartstate.simulationsignals.clear();
        for (const simulationsignal& signal : *signals) {
            chartstate.simulationsignals.push_back(signal);
        }
        chartstate.simulationsignalcount = static_cast<int>(signals->size());
        // With four dates and shownow_check set the cursor starts at 5, so a step back by two
        // entries lands on 3, the opening of the last trade.
        chartstate.simulationsignalcursor =
            settings::shownow_check != 0 ? chartstate.simulationsignalcount + 1 : 1;
    }
}

void simulationsignalfind(DateTime date, DateTime& founddate, std::int16_t& foundkind)
{
    founddate = 0;
    foundkind = 0;
    // There is no break at a match: when one trade closes and the next opens on the same date, the
    // later row sets the kind.
    for (int i = 1; i <= chartstate.simulationsignalcount; ++i) {
        const simulationsignal& signal = chartstate.simulationsignals[i];
        if (signal.date == date) {
            founddate = signal.date;
            foundkind = static_cast<std::int16_t>(signal.kind);
        }
    }
}

bool splitmarkdaily(const store::dailybar& bar, int splitindex)
{
    return splitmark(splitindex, chartstate.splitkinddaily,
                     [&](DateTime rights) { return rights == bar.date; });
}

bool splitmarkweekly(const store::dailybar& bar, int splitindex)
{
    return splitmark(splitindex, chartstate.splitkindweekly, [&](DateTime rights) {
        // A rights date need not equal the bar's own date, so it is first mapped to its weekly row
        // and that row's date is compared; a date without a row does not match.
        const int week = indicators::weekbarofdate(rights);
        return store::weeklybars.contains(week) && store::weeklybars[week].date == bar.date;
    });
}

bool splitmarkmonthly(const store::dailybar& bar, int splitindex)
{
    return splitmark(splitindex, chartstate.splitkindmonthly, [&](DateTime rights) {
        const int month = indicators::monthbarofdate(rights);
        return store::monthlybars.contains(month) && store::monthlybars[month].date == bar.date;
    });
}

}  // namespace qarn::chart
