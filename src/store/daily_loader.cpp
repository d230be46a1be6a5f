#include "store/daily_loader.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "store/company_lists.h"
#include "store/daily_blocks.h"
#include "store/margin_files.h"
#include "store/price_tables.h"
#include "store/record_file_cache.h"
#include "store/series_load.h"
#include "store/stock_master.h"
#include "store/system_tables.h"
#include "store/trendline_files.h"

namespace qarn::store {

namespace {

constexpr LoadPlan fullplan{.manualsplit = true, .datesload = true, .weekly = true, .margin = true,
                           .monthly = true, .monthlymargin = true, .loadedcounts = true,
                           .trendlines = true};
constexpr LoadPlan secondplan{.second = true, .weekly = true, .monthly = true, .trendlines = true};
constexpr LoadPlan nomonthlyplan{.manualsplit = true, .datesload = true, .weekly = true,
                                 .margin = true, .trendlines = true};
constexpr LoadPlan bareplan{.manualsplit = true, .datesload = true};

bool isempty(const dailybar& bar) { return bar.volume == -1; }

// Prices divided and volume multiplied by a split's ratio (no volume stays -1).
void splitdown(dailybar& bar, float ratio)
{
    bar.open /= ratio;
    bar.high /= ratio;
    bar.low /= ratio;
    bar.close /= ratio;
    if (bar.volume != -1) {
        bar.volume *= ratio;
    }
}

// Prices multiplied and volume divided by the ratio.
void splitup(dailybar& bar, float ratio)
{
    bar.open *= ratio;
    bar.high *= ratio;
    bar.low *= ratio;
    bar.close *= ratio;
    if (bar.volume != -1) {
        bar.volume /= ratio;
    }
}

// The passes over every day index rows of a table checked once, not row by row.
void checkrows(const BarTable& bars, int count)
{
    if (count > 0 && !bars.contains(count)) {
        throw std::out_of_range("day " + std::to_string(count) + " outside a table of " +
                                std::to_string(bars.size()) + " days");
    }
}

// One stock's share of each block file, read record by record through the kept files.
class filereader final : public blockparts {
public:
    blockpart part(int number, int dataslot) override
    {
        const RecordFile& file = cachedrecordfile(dailyblockpath(number), dailyblockrecordlength);
        file.readWhole(1, record_);  // a short or empty file reads as unstamped slots
        for (int t = 0; t < daysperblock; ++t) {
            dates_[t] = dailydateslotfrom(std::span(record_).subspan(static_cast<std::size_t>(t) * 20).first<20>()).date;
        }
        const bool held = dataslot >= 1 && file.readWhole(dataslot, record_);
        if (held && number == masterheader.lastblockfile) {
            provisionaloverlay();
        }
        return {dates_, held ? record_.data() : nullptr};
    }

private:
    void provisionaloverlay()
    {
        const int newest = masterheader.daysinlastblock;
        if (provisionalnewestday && newest >= 1 && newest <= daysperblock) {
            std::memcpy(record_.data() + static_cast<std::size_t>(newest - 1) * sizeof(dailyslot),
                        &*provisionalnewestday, sizeof(dailyslot));
        }
    }

    std::array<platform::DateTime, daysperblock> dates_{};
    std::array<std::uint8_t, dailyblockrecordlength> record_{};
};

// A stored slot's five little-endian singles, copied as they are into the row's fields
// open .. volume, which lie side by side as in the slot.
void slotinto(const std::uint8_t* bytes, dailybar& bar)
{
    static_assert(std::endian::native == std::endian::little, "slots are copied as stored");
    static_assert(std::is_trivially_copyable_v<dailybar> &&
                  offsetof(dailybar, volume) == offsetof(dailybar, open) + 4 * sizeof(float));
    std::memcpy(reinterpret_cast<unsigned char*>(&bar) + offsetof(dailybar, open), bytes, 5 * sizeof(float));
}

// Day slots first..end (from 0) of a block file's share into consecutive rows.
void copydays(const blockpart& part, int first, int end, dailybar* rows)
{
    for (int t = first; t < end; ++t) {
        dailybar& bar = *rows++;
        bar.date = part.dates[t];
        if (part.record == nullptr) {
            bar.open = bar.high = bar.low = bar.close = 0;
            bar.volume = -1;
            continue;
        }
        slotinto(part.record + static_cast<std::size_t>(t) * 20, bar);
    }
}

// Reads the stock's days first..n of the block files into rows 1.. (steps 3 and 4): with
// the manual ratio, a day of the window that falls as a split would make it fall is raised
// by the ratio. Returns true when a row was raised.
bool readdays(BarTable& bars, blockparts& source, int dataslot, int n, int first, bool manual)
{
    const float ratio = splitratio;
    bool adjusted = false;
    checkrows(bars, n - first + 1);
    std::vector<dailybar>& rows = bars.rows();  // rows[day - first] is day
    for (int f = masterheader.firstblockfile + (first - 1) / daysperblock; f <= masterheader.lastblockfile; ++f) {
        const int base = (f - masterheader.firstblockfile) * daysperblock;
        if (base >= n) {
            break;
        }
        const blockpart part = source.part(f, dataslot);
        const int firstday = std::max(1, first - base) + base;
        const int lastday = std::min(daysperblock, n - base) + base;
        copydays(part, firstday - base - 1, lastday - base, rows.data() + (firstday - first));
        for (int day = firstday; manual && day <= lastday; ++day) {
            dailybar& bar = rows[day - first];
            if (bar.close >= 100 && base != 0 && day >= manualwindowstart(n) && day > first &&
                static_cast<float>(((static_cast<double>(ratio) - 1) / 2 + 1) * bar.close) <=
                    rows[day - first - 1].close) {
                splitup(bar, ratio);
                adjusted = true;
            }
        }
    }
    return adjusted;
}

// Step 5: with direction 1 the window is brought down to the newest prices again.
void lowerwindow(BarTable& bars, int n, int first)
{
    for (int day = std::max(first, manualwindowstart(n)); day <= n; ++day) {
        splitdown(bars[day - first + 1], splitratio);
    }
}

// Step 6: every split of the list dated before the newest day divides the bars up to its
// rights date (and the days without volume right after it). With first > 1 the run of
// days without volume may have begun before the first loaded day: false when that is so.
bool applysplits(BarTable& bars, int count, int splitrow, int first)
{
    if (settings::bunkatsu_auto_check != 1 || splitrow == -999 || count < 1) {
        return true;
    }
    for (const splitentry& split : splitlist[splitrow].splits) {
        if (!(split.rightsdate < bars[count].date)) {
            continue;
        }
        if (first > 1 && bars[1].date > split.rightsdate && bars[1].volume == 0) {
            return false;
        }
        for (int row = 1; row <= count && (bars[row].date <= split.rightsdate || bars[row].volume == 0); ++row) {
            splitdown(bars[row], split.ratio);
        }
    }
    return true;
}

// Step 7: once today's day is counted, a still blank newest day shows the day before.
void filltoday(BarTable& bars, int n)
{
    if (tradingdayappended != -1 || n < 2) {
        return;
    }
    dailybar& today = bars[n];
    bool blank = today.open == 0 && today.high == 0 && today.low == 0 && today.close == 0 &&
                 (today.volume == 0 || today.volume == -1);
    if (blank) {
        const dailybar& before = bars[n - 1];
        today.open = before.open;
        today.high = before.high;
        today.low = before.low;
        today.close = before.close;
    }
}

int splitrowofmasterrow(int masterrow)
{
    return stockmaster.contains(masterrow) ? splitlistindex(stockmaster[masterrow].code) : -999;
}

int monthof(platform::DateTime date) { return platform::calendarDate(date).month; }

// A week or month being built over its days, field by field in locals (registers),
// stored at its row as the next one opens.
class periodbuilder {
public:
    periodbuilder(dailybar* rows, const dailybar& first) : stored_(rows), date_(first.date) { restart(first); }

    /// A day with data after one with data, inside the period.
    void extend(const dailybar& day)
    {
        high_ = std::max(high_, day.high);
        low_ = std::min(low_, day.low);
        close_ = day.close;
        volume_ += day.volume;
    }
    void add(const dailybar& day)
    {
        high_ = std::max(high_, day.high);
        low_ = std::min(low_, day.low);
        close_ = day.close;
        volume_ = day.volume == -1 ? -1 : volume_ + day.volume;
    }
    /// A day that opens a period, or one with data after an empty day (restarts).
    void take(const dailybar& day, bool opens, bool restarts)
    {
        if (opens) {
            finish();
            ++stored_;
            date_ = day.date;
            restart(day);
        } else if (restarts) {
            restart(day);
        } else {
            add(day);
        }
    }
    void finish()
    {
        stored_->date = date_;
        stored_->open = open_;
        stored_->high = high_;
        stored_->low = low_;
        stored_->close = close_;
        stored_->volume = volume_;
    }

private:
    void restart(const dailybar& day)
    {
        open_ = day.open;
        high_ = day.high;
        low_ = day.low;
        close_ = day.close;
        volume_ = day.volume;
    }

    dailybar* stored_;
    platform::DateTime date_;
    float open_ = 0;
    float high_ = 0;
    float low_ = 0;
    float close_ = 0;
    float volume_ = 0;
};

// Weeks and months of days 1..count (those asked for), each dated by its first day and
// opened by the day flagged so (openings[row - 1], see periodopenings; row 1 always
// opens). An empty day inside a period drops its low, close and volume to 0, 0, -1; the
// next day with data restarts it. One walk over the days builds both: a day that neither
// opens nor restarts a period (nearly every day) only adds to them. Built without
// straight-line vectorisation, which packed the open periods' fields into vector
// registers and unpacked them again on every day (a third slower).
template <bool weeks, bool months>
[[gnu::optimize("no-tree-slp-vectorize")]] void walkperiods(std::span<const dailybar> days,
                                                            std::span<const std::uint8_t> openings,
                                                            dailybar* weekrows, dailybar* monthrows)
{
    constexpr std::uint8_t opening = (weeks ? opensweek : 0) | (months ? opensmonth : 0);
    periodbuilder week(weekrows, days[0]);
    periodbuilder month(monthrows, days[0]);
    bool previousempty = isempty(days[0]);
    for (std::size_t i = 1; i < days.size(); ++i) {
        const dailybar& day = days[i];
        const bool empty = isempty(day);
        const bool restarts = previousempty && !empty;
        const std::uint8_t opens = openings[i] & opening;
        const bool usual = opens == 0 && !empty && !previousempty;
        previousempty = empty;
        if (usual) [[likely]] {
            if constexpr (weeks) {
                week.extend(day);
            }
            if constexpr (months) {
                month.extend(day);
            }
            continue;
        }
        if constexpr (weeks) {
            week.take(day, (opens & opensweek) != 0, restarts);
        }
        if constexpr (months) {
            month.take(day, (opens & opensmonth) != 0, restarts);
        }
    }
    if constexpr (weeks) {
        week.finish();
    }
    if constexpr (months) {
        month.finish();
    }
}

struct periodcounts {
    int weeks = 0;
    int months = 0;
};

// The weeks and months of the days whose opening flags follow, after a first day (which
// opens both). Eight flags at a time: masked to one bit, each byte is 0 or 1, and a
// multiplication gathers the eight into the top byte.
periodcounts countperiods(std::span<const std::uint8_t> flags)
{
    static_assert(opensweek == 1 && opensmonth == 2);
    constexpr std::uint64_t lowbits = 0x0101010101010101;
    std::uint64_t weeks = 1;
    std::uint64_t months = 1;
    std::size_t i = 0;
    for (; i + 8 <= flags.size(); i += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, flags.data() + i, sizeof eight);
        weeks += ((eight & lowbits) * lowbits) >> 56;
        months += (((eight >> 1) & lowbits) * lowbits) >> 56;
    }
    for (; i < flags.size(); ++i) {
        weeks += flags[i] & opensweek;
        months += (flags[i] & opensmonth) >> 1;
    }
    return {static_cast<int>(weeks), static_cast<int>(months)};
}

// Builds the weekly and monthly tables given (either may be null) from days 1..count;
// each table is sized to its period count.
periodcounts buildperiods(const BarTable& days, int count, std::span<const std::uint8_t> openings,
                          BarTable* weektable, BarTable* monthtable)
{
    if (weektable == nullptr && monthtable == nullptr) {
        return {};
    }
    checkrows(days, count);
    if (static_cast<int>(openings.size()) < count) {
        throw std::out_of_range("fewer period openings than days");
    }
    const periodcounts counts = count >= 1 ? countperiods(openings.subspan(1, static_cast<std::size_t>(count - 1)))
                                           : periodcounts{};
    // Sized once, so that stocks with the same periods keep the tables as they are.
    if (weektable != nullptr) {
        weektable->resize(static_cast<std::size_t>(counts.weeks));
    }
    if (monthtable != nullptr) {
        monthtable->resize(static_cast<std::size_t>(counts.months));
    }
    if (count < 1) {
        return counts;
    }
    const std::span<const dailybar> dayrows(days.rows().data(), static_cast<std::size_t>(count));
    dailybar* weekrows = weektable != nullptr ? weektable->rows().data() : nullptr;
    dailybar* monthrows = monthtable != nullptr ? monthtable->rows().data() : nullptr;
    if (weekrows != nullptr && monthrows != nullptr) {
        walkperiods<true, true>(dayrows, openings, weekrows, monthrows);
    } else if (weekrows != nullptr) {
        walkperiods<true, false>(dayrows, openings, weekrows, monthrows);
    } else if (monthrows != nullptr) {
        walkperiods<false, true>(dayrows, openings, weekrows, monthrows);
    }
    return counts;
}

// Step 12: the stock's margin slots, lined up with the weekly bars by position from the
// first slot not older than the first week. False when every row stays zero.
bool marginrows(int dataslot)
{
    marginbars.reset(static_cast<std::size_t>(weeklycount));
    int lastslot = marginlastslot(-999);
    if (lastslot == -999 || weeklycount < 1) {
        return false;
    }
    const int newest = marginfilenumber;
    int skip = 0;
    int base = 0;
    bool matched = false;
    for (int f = masterheader.firstmarginfile; f <= newest; ++f) {
        auto dates = readmargindates(f);
        auto entries = readmarginentries(f, dataslot);
        const bool haslength = cachedrecordfile(marginblockpath(f), marginrecordlength).length() != 0;
        for (int p = 1; p <= slotspermarginfile; ++p) {
            if (!matched && weeklybars[1].date > dates[p - 1]) {
                skip += haslength ? 1 : 0;
                continue;
            }
            if (!matched) {
                if (skip != 0 && f != 1) {
                    --skip;
                }
                matched = true;
            }
            const int i = base + p - skip;
            if (i < 1 || i > weeklycount) {
                return matched;
            }
            marginbar& row = marginbars[i];
            row = {dates[p - 1], entries[p - 1].sellbalance, entries[p - 1].buybalance};
            if (i > 1 && row.sellbalance == 0 && row.buybalance == 0) {
                row.sellbalance = marginbars[i - 1].sellbalance;
                row.buybalance = marginbars[i - 1].buybalance;
            }
            if (i >= weeklycount || base + p >= (newest - 1) * slotspermarginfile + lastslot) {
                return true;
            }
        }
        base += slotspermarginfile;
    }
    return matched;
}

// Step 14: the margin rows of the months, from the weekly rows. Weekly rows all zero make
// monthly rows all zero: the walk, with its calendar date per week, is then skipped.
void monthlymarginrows(bool weeklyrowsset)
{
    monthlymarginbars.reset(static_cast<std::size_t>(monthlycount));
    if (!weeklyrowsset) {
        return;
    }
    int m = 0;
    for (int w = 1; w <= weeklycount && w <= static_cast<int>(marginbars.size()); ++w) {
        const marginbar& week = marginbars[w];
        if (w == 1 || monthof(weeklybars[w].date) != monthof(weeklybars[w - 1].date)) {
            if (++m > monthlycount) {
                return;
            }
            monthlymarginbars[m] = week;
        } else if (m >= 1 && !(week.sellbalance == 0 && week.buybalance == 0)) {
            monthlymarginbars[m].sellbalance = week.sellbalance;
            monthlymarginbars[m].buybalance = week.buybalance;
        }
    }
}

void load(const LoadPlan& plan, int dataslot, platform::DateTime asof)
{
    filereader reader;
    loadseries(plan, reader, dataslot, asof, 1);
}

}  // namespace

std::optional<dailyslot> provisionalnewestday;

void dailypriceload(int dataslot, platform::DateTime asof)
{
    if (minutechartreset) {
        minutechartreset();
    }
    load(fullplan, dataslot, asof);
}

void dailypriceloadsecond(int dataslot, platform::DateTime asof) { load(secondplan, dataslot, asof); }

void dailypriceloadnomonthly(int dataslot, platform::DateTime asof)
{
    load(nomonthlyplan, dataslot, asof);
}

void dailypriceloadbare(int dataslot, platform::DateTime asof)
{
    dailytrendlinecount = 0;
    load(bareplan, dataslot, asof);
}

std::optional<platform::DateTime> dailyaxisday(platform::DateTime asof)
{
    const int n = headerdaycount(masterheader);
    std::optional<platform::DateTime> day;
    for (int f = masterheader.firstblockfile; f <= masterheader.lastblockfile; ++f) {
        const int base = (f - masterheader.firstblockfile) * daysperblock;
        if (base >= n) {
            break;
        }
        const dailyblock block = readdailyblock(f, 0);
        for (int t = 1; t <= daysperblock && base + t <= n; ++t) {
            const platform::DateTime date = block.dates[t - 1].date;
            if (day && date > asof) {
                return day;
            }
            day = date;
        }
    }
    return day;
}

std::vector<std::uint8_t> periodopenings(std::span<const platform::DateTime> dates)
{
    std::vector<std::uint8_t> flags(dates.size(), 0);
    int previousweekday = 0;
    int previousmonth = 0;
    platform::DateTime nextmonth = 0;  // first day of the month after the day before's
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const platform::DateTime date = dates[i];
        const int weekday = platform::weekday(date);
        int month = previousmonth;
        if (i == 0 || date < dates[i - 1] || date >= nextmonth) {
            // Only a day outside the month of the day before needs its calendar date.
            const platform::CalendarDate calendar = platform::calendarDate(date);
            month = calendar.month;
            nextmonth = platform::dateSerial(calendar.year, calendar.month + 1, 1);
        }
        const bool week = i == 0 || weekday <= previousweekday || date - dates[i - 1] >= 7;
        flags[i] = static_cast<std::uint8_t>((week ? opensweek : 0) | (i == 0 || month != previousmonth ? opensmonth : 0));
        previousweekday = weekday;
        previousmonth = month;
    }
    return flags;
}

int manualwindowstart(int n) { return n - 2 * settings::barsshown + 1; }

bool manualsplitactive(const LoadPlan& plan)
{
    return plan.manualsplit && settings::bunkatsu_auto_check != 1 && splitratio != 0 && splitratio != 1;
}

bool loadseries(const LoadPlan& plan, blockparts& source, int dataslot, platform::DateTime asof, int first)
{
    BarTable& bars = plan.second ? secondbars : dailybars;
    if (plan.displayend) {
        previousdisplayendindex = displayendindex;
    }

    const int n = headerdaycount(masterheader);
    first = std::clamp(first, 1, std::max(n, 1));
    const int count = std::max(n - first + 1, 0);
    newestdayindex = count;
    bars.resize(static_cast<std::size_t>(count));  // readdays writes every row
    const bool manual = manualsplitactive(plan);
    bool adjusted = readdays(bars, source, dataslot, n, first, manual);
    if (adjusted && splitdirection == 1) {
        lowerwindow(bars, n, first);
    }

    int& splitrow = plan.second ? secondsplitindex : currentsplitindex;
    splitrow = splitrowofmasterrow(plan.second ? secondstockindex : currentstockindex);
    if (!applysplits(bars, count, splitrow, first)) {
        return false;
    }
    filltoday(bars, count);
    if (plan.datesload) {
        dailydatesload(0);
    }
    while (newestdayindex > 1 && bars[newestdayindex].date > asof) {
        --newestdayindex;
    }
    if (plan.displayend) {
        displayendindex = displayendchoose(newestdayindex);
    }
    // The pass knows the openings of every stored day; a single load works out its own.
    std::vector<std::uint8_t> ownopenings;
    std::span<const std::uint8_t> openings = source.openings();
    if (openings.empty() && (plan.weekly || plan.monthly)) {
        std::vector<platform::DateTime> dates(static_cast<std::size_t>(newestdayindex));
        for (int row = 1; row <= newestdayindex; ++row) {
            dates[static_cast<std::size_t>(row - 1)] = bars[row].date;
        }
        ownopenings = periodopenings(dates);
        openings = ownopenings;
    } else if (!openings.empty()) {
        openings = openings.subspan(static_cast<std::size_t>(first - 1));
    }
    const periodcounts periods =
        buildperiods(bars, newestdayindex, openings,
                     plan.weekly ? (plan.second ? &secondweeklybars : &weeklybars) : nullptr,
                     plan.monthly ? (plan.second ? &secondmonthlybars : &monthlybars) : nullptr);
    if (plan.weekly) {
        dailytableendindex = newestdayindex;
        weeklycount = weeklydisplayendindex = weeklytableendindex = periods.weeks;
        if (plan.loadedcounts) {
            weeklyloadedcount = periods.weeks;
        }
    }
    const bool marginset = plan.margin && marginrows(dataslot);
    if (plan.monthly) {
        monthlycount = monthlydisplayendindex = monthlytableendindex = periods.months;
        if (plan.loadedcounts) {
            monthlyloadedcount = periods.months;
        }
    }
    if (plan.monthlymargin) {
        monthlymarginrows(marginset);
    }
    if (plan.trendlines) {
        plan.second ? trendlineloadsecond(dataslot) : trendlineload(dataslot);
    }
    return true;
}

int displayendchoose(int n)
{
    if (viewpreviousdate == -1) {
        int start = previousdisplayendindex == 0 || previousdisplayendindex > n ? n : previousdisplayendindex;
        for (int day = start; day <= n - 1; ++day) {
            if (dailybars[day].volume != -1) {
                return day;
            }
        }
        return n;
    }
    if (stockmaster.contains(currentstockindex) && stockmaster[currentstockindex].deletedflag == -1) {
        for (int day = n; day >= 1; --day) {
            if (dailybars[day].volume > 0) {
                return day;
            }
        }
        return 1;
    }
    return n;
}

}  // namespace qarn::store
