#include "store/daily_loader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <emmintrin.h>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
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

// Four singles in lanes: a day's high, low, close and volume, as a row holds them from its
// high and a stored slot from its second single.
using fourlanes = float __attribute__((vector_size(16)));
using lanebits = std::uint32_t __attribute__((vector_size(16)));

fourlanes fourfrom(const void* bytes) { return _mm_loadu_ps(static_cast<const float*>(bytes)); }

// A stored slot's five little-endian singles with the day's date, as a row: the date, open
// and high in its first 16 bytes, low, close and volume (and zeros in the padding) in the
// next, each written in one store. A row is written in two stores instead of three. The
// slot's lanes from its high, read once for the row and the walk.
void slotinto(const std::uint8_t* bytes, fourlanes lanes, platform::DateTime date, dailybar& bar)
{
    static_assert(std::endian::native == std::endian::little, "slots are copied as stored");
    static_assert(std::is_trivially_copyable_v<dailybar> && sizeof(dailybar) == 32 && offsetof(dailybar, open) == 8 &&
                  offsetof(dailybar, volume) == offsetof(dailybar, open) + 4 * sizeof(float));
    using halves = std::uint64_t __attribute__((vector_size(16)));
    std::uint64_t openhigh = 0;
    std::memcpy(&openhigh, bytes, sizeof openhigh);
    const halves head = {std::bit_cast<std::uint64_t>(date), openhigh};
    // High, low, close and volume moved down a single: low, close, volume and zeros.
    const __m128i tail = _mm_srli_si128(_mm_castps_si128(lanes), sizeof(float));
    auto* row = reinterpret_cast<unsigned char*>(&bar);
    std::memcpy(row, &head, sizeof head);
    std::memcpy(row + sizeof head, &tail, sizeof tail);
}

// Where the copy of a share fetches the next record from: the share's own record when
// there is no next.
const std::uint8_t* fetchedrecord(const blockpart& part) { return part.next != nullptr ? part.next : part.record; }

// The part's next record fetched toward the cache at byte at as the share's own is copied,
// one fetch a slot (a line holds three and more): its lines are on their way while this
// share is copied and folded, spread over the copy, where fetching whole records at once
// made the copy wait on them.
void fetchslot(const std::uint8_t* next, std::size_t at) { __builtin_prefetch(next + at, 0, 2); }

// Reads the stock's days first..n of the block files into rows 1.. (steps 3 and 4), each
// block file's share handed to copy(part, first slot, end slot, rows from 0, row from 0):
// with the manual ratio, a day of the window that falls as a split would make it fall is
// raised by the ratio. Returns true when a row was raised.
template <typename Copy>
bool readdays(BarTable& bars, blockparts& source, int dataslot, int n, int first, bool manual, Copy copy)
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
        copy(part, firstday - base - 1, lastday - base, rows.data(), static_cast<std::size_t>(firstday - first));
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

enum class splitting { none, divided, cannotcut };

// Step 6: every split of the list dated before the newest day divides the bars up to its
// rights date (and the days without volume right after it). With first > 1 the run of
// days without volume may have begun before the first loaded day: cannotcut when that is so.
splitting applysplits(BarTable& bars, int count, int splitrow, int first)
{
    if (settings::bunkatsu_auto_check != 1 || splitrow == -999 || count < 1) {
        return splitting::none;
    }
    splitting done = splitting::none;
    for (const splitentry& split : splitlist[splitrow].splits) {
        if (!(split.rightsdate < bars[count].date)) {
            continue;
        }
        if (first > 1 && bars[1].date > split.rightsdate && bars[1].volume == 0) {
            return splitting::cannotcut;
        }
        for (int row = 1; row <= count && (bars[row].date <= split.rightsdate || bars[row].volume == 0); ++row) {
            splitdown(bars[row], split.ratio);
            done = splitting::divided;
        }
    }
    return done;
}

bool blankday(const dailybar& day)
{
    return day.open == 0 && day.high == 0 && day.low == 0 && day.close == 0 && (day.volume == 0 || day.volume == -1);
}

// Row n is the day counted in this run on a session without live data: no trade came on it
// and none will.
bool appendedwithoutlivedata(const BarTable& bars, int n)
{
    return tradingdayappended == -1 && !tradingdaylive && n >= 2 && bars[n].date == tradingdayappendeddate;
}

// That day while the store holds no record of the stock for it: the series end on the
// newest stored day.
bool appendeddayleftoff(const BarTable& bars, int n) { return appendedwithoutlivedata(bars, n) && blankday(bars[n]); }

// Step 7: once today's day is counted, a still blank newest day shows the day before.
// True when it does.
bool filltoday(BarTable& bars, int n)
{
    if (tradingdayappended != -1 || n < 2) {
        return false;
    }
    dailybar& today = bars[n];
    const bool blank = blankday(today);
    if (blank) {
        const dailybar& before = bars[n - 1];
        today.open = before.open;
        today.high = before.high;
        today.low = before.low;
        today.close = before.close;
    }
    return blank;
}

int splitrowofmasterrow(int masterrow)
{
    return stockmaster.contains(masterrow) ? splitlistindex(stockmaster[masterrow].code) : -999;
}

int monthof(platform::DateTime date) { return platform::calendarDate(date).month; }

// A day merged into its period's bar, the day before it given: an empty day drops the
// period's low, close and volume to the empty day's own (0, 0, -1), and the next day with
// data restarts the period's prices from its own. Kept inline: the fold of a period with an
// empty day calls it for every day.
[[gnu::always_inline]] inline void mergeday(dailybar& period, const dailybar& before, const dailybar& day)
{
    if (isempty(before) && !isempty(day)) {
        period = {period.date, day.open, day.high, day.low, day.close, day.volume};
        return;
    }
    period.high = std::max(period.high, day.high);
    period.low = std::min(period.low, day.low);
    period.close = day.close;
    period.volume = isempty(day) ? -1 : period.volume + day.volume;
}

// The period of days [from, to), dated by its first day, day by day.
dailybar foldbyday(const dailybar* days, std::size_t from, std::size_t to)
{
    dailybar period = days[from];
    for (std::size_t i = from + 1; i < to; ++i) {
        mergeday(period, days[i - 1], days[i]);
    }
    return period;
}

// A week or month table built over the days up to the stored day, both ways it can end:
// as built, and with today taken on, merged into the last period or opening one.
periodends endsof(const BarTable* table, const dailybar& before, const dailybar& today, bool opens)
{
    if (table == nullptr || table->size() == 0) {
        return {};
    }
    const int stored = static_cast<int>(table->size());
    periodends ends{.todaycount = stored, .today = (*table)[stored], .storedcount = stored, .stored = (*table)[stored]};
    if (opens) {
        ++ends.todaycount;
        ends.today = today;
    } else {
        mergeday(ends.today, before, today);
    }
    return ends;
}

// The weeks and months given (either may be null), built over days 1..n - 1, both ways.
secondstockends bothends(const BarTable& bars, int n, const BarTable* weektable, const BarTable* monthtable)
{
    const std::array<platform::DateTime, 2> dates{bars[n - 1].date, bars[n].date};
    const std::uint8_t opens = periodopenings(dates)[1];
    return {endsof(weektable, bars[n - 1], bars[n], (opens & opensweek) != 0),
            endsof(monthtable, bars[n - 1], bars[n], (opens & opensmonth) != 0)};
}

void endtable(BarTable& table, const periodends& ends, bool onstoredday)
{
    const int count = onstoredday ? ends.storedcount : ends.todaycount;
    if (count != 0) {
        table.resize(static_cast<std::size_t>(count));
        table[count] = onstoredday ? ends.stored : ends.today;
    }
}

// The second stock's weeks and months end where the stock loaded last ends.
void secondendfollow()
{
    if (secondperiodends) {
        endtable(secondweeklybars, secondperiodends->weeks, chartendsonstoredday);
        endtable(secondmonthlybars, secondperiodends->months, chartendsonstoredday);
    }
}

fourlanes lanesof(const dailybar& bar)
{
    static_assert(offsetof(dailybar, low) == offsetof(dailybar, high) + sizeof(float) &&
                  offsetof(dailybar, high) + sizeof(fourlanes) <= sizeof(dailybar));
    return fourfrom(&bar.high);
}

constexpr lanebits signs = {0, 0x80000000U, 0, 0x80000000U};

// Lanes 1 and 3 negated: a day's [high, low, close, volume] as a walk folds them, [high,
// -low, close, -volume], each as the higher of two values (the lower of two lows or volumes
// is the higher of their negations, bit for bit, a sign flip being exact); and back.
fourlanes signflipped(fourlanes lanes) { return reinterpret_cast<fourlanes>(reinterpret_cast<lanebits>(lanes) ^ signs); }

// Lane by lane as std::max folds a period from its first day: a value replaces the one kept
// only when it is higher, so that a NaN after the first day is passed over and the first of
// equal values (0 and -0) stays.
fourlanes higher(fourlanes kept, fourlanes value) { return _mm_max_ps(value, kept); }  // value > kept ? value : kept

// Kept out of the walk: a period one of whose days may be empty, folded again day by day
// when one is.
[[gnu::noinline]] void refoldifempty(dailybar& period, const dailybar* days, std::size_t first, std::size_t end)
{
    if (std::any_of(days + first, days + end, isempty)) {
        period = foldbyday(days, first, end);
    }
}

// The weeks or the months of a walk over the days, each built as if none of its days were
// empty: the first day's date and open, the extremes, the last close, the volumes summed in
// order; stored at the next row as the next one opens. One whose highest negated volume is
// not below an empty day's 1 may hold an empty day: it is looked at again when it is stored.
class periodrows {
public:
    explicit periodrows(dailybar* rows) : stored_(rows) {}

    /// Stores the period open before row (row > 0) and opens one at row.
    [[gnu::always_inline]] void open(const dailybar* days, std::size_t row, fourlanes extremes, fourlanes volume)
    {
        store(days, row, extremes, volume);
        first_ = row;
    }
    /// Stores the open period, its last day the one before row end, its [high, -low] in the
    /// first lanes of extremes and its highest negated volume in the last, its volume in the
    /// first lane of volume.
    [[gnu::always_inline]] void store(const dailybar* days, std::size_t end, fourlanes extremes, fourlanes volume)
    {
        static_assert(offsetof(dailybar, high) + sizeof(fourlanes) == offsetof(dailybar, volume) + sizeof(float));
        dailybar& period = *stored_++;
        const fourlanes close = {days[end - 1].close};
        const fourlanes tail = __builtin_shuffle(signflipped(extremes), __builtin_shuffle(close, volume, lanebits{0, 4, 1, 5}),
                                                 lanebits{0, 1, 4, 5});  // high, low, close, volume
        auto* row = reinterpret_cast<unsigned char*>(&period);
        std::memcpy(row, &days[first_], sizeof(fourlanes));  // date and open (and the high written over)
        std::memcpy(row + offsetof(dailybar, high), &tail, sizeof tail);
        if (!(extremes[3] < 1)) [[unlikely]] {
            refoldifempty(period, days, first_, end);
        }
    }

private:
    dailybar* stored_;
    std::size_t first_ = 0;
};

// The weeks and the months (those asked for) of days 0.. in one walk, each day folded as its
// row is stored. The days between two starts, a run, lie in one week and one month: each day
// folds into its run's extremes and its lowest volume in one operation, and adds its volume
// to the week's and the month's in another; a run's extremes fold into its week's and its
// month's at its end (its lowest volume into theirs, where it tells whether they may hold
// an empty day). A run folds from -infinity, so that a NaN anywhere in it is passed over, and a
// period from its first day's values as they are (a NaN there stays): the same as folding
// the period day by day.
template <bool weeks, bool months>
class periodwalk {
public:
    periodwalk(std::span<const periodstart> starts, dailybar* weekrows, dailybar* monthrows)
        : starts_(starts), week_(weekrows), month_(monthrows)
    {
    }

    /// Folds rows from .. to - 1 of days, those after the rows folded before: stored(i)
    /// stores row i and gives its [high, low, close, volume].
    template <typename Stored>
    void over(const dailybar* days, std::size_t from, std::size_t to, Stored stored)
    {
        // In registers over the rows, which the stores could otherwise change.
        run now = run_;
        periodrows week = week_;
        periodrows month = month_;
        const periodstart* next = starts_.data() + next_;
        if (from == 0 && to > 0) {
            // Row 0 opens both periods, with none before it to store.
            const fourlanes day = stored(0);
            const fourlanes folded = signflipped(day);
            now.week = now.month = folded;
            now.volumes = __builtin_shuffle(day, lanebits{3, 3, 3, 3});
            now.days = higher(lowest, folded);
            ++next;
            ++from;
        }
        auto nextrow = static_cast<std::size_t>(next->row);  // the last start is past every row
        for (std::size_t i = from; i < to; ++i) {
            const fourlanes day = stored(i);
            const fourlanes folded = signflipped(day);
            const fourlanes volume = __builtin_shuffle(day, lanebits{3, 3, 3, 3});
            if (i == nextrow) {
                begin(days, i, (next++)->opens, folded, volume, now, week, month);
                nextrow = static_cast<std::size_t>(next->row);
            } else {
                now.days = higher(now.days, folded);
                now.volumes += volume;
            }
        }
        run_ = now;
        week_ = week;
        month_ = month;
        next_ = static_cast<std::size_t>(next - starts_.data());
    }

    /// Stores the periods still open over rows 0 .. count - 1, all folded.
    void finish(const dailybar* days, std::size_t count)
    {
        if (count == 0) {
            return;
        }
        endrun(run_);
        if constexpr (weeks) {
            week_.store(days, count, run_.week, run_.volumes);
        }
        if constexpr (months) {
            month_.store(days, count, run_.month, monthvolume(run_.volumes));
        }
    }

private:
    // Each as a day's [high, -low, close, -volume] folds, the first two lanes those kept.
    struct run {
        fourlanes week{};     // of the week's days before the run
        fourlanes month{};    // of the month's
        fourlanes days{};     // of the run's days, and the negated lowest volume
        fourlanes volumes{};  // the week's sum and the month's
    };

    static fourlanes monthvolume(fourlanes volumes) { return __builtin_shuffle(volumes, lanebits{1, 1, 1, 1}); }

    // Row row (> 0) begins the next run, opening the periods of opens (periodopening flags): folded
    // is its [high, -low, close, -volume], volume its volume in every lane. Inlined, so that
    // the run stays in registers.
    [[gnu::always_inline]] static void begin(const dailybar* days, std::size_t row, std::uint8_t opens,
                                             fourlanes folded, fourlanes volume, run& now, periodrows& week,
                                             periodrows& month)
    {
        endrun(now);
        fourlanes volumes = now.volumes + volume;
        if constexpr (weeks) {
            if ((opens & opensweek) != 0) {
                week.open(days, row, now.week, now.volumes);
                now.week = folded;
                volumes = __builtin_shuffle(volume, volumes, lanebits{0, 5, 6, 7});
            }
        }
        if constexpr (months) {
            if ((opens & opensmonth) != 0) {
                month.open(days, row, now.month, monthvolume(now.volumes));
                now.month = folded;
                volumes = __builtin_shuffle(volumes, volume, lanebits{0, 4, 1, 5});  // lanes 2 and 3 unused
            }
        }
        now.volumes = volumes;
        now.days = higher(lowest, folded);
    }

    // The run's extremes into its week's and its month's.
    [[gnu::always_inline]] static void endrun(run& now)
    {
        now.week = higher(now.week, now.days);
        now.month = higher(now.month, now.days);
    }

    static constexpr float infinity = std::numeric_limits<float>::infinity();
    static constexpr fourlanes lowest = {-infinity, -infinity, -infinity, -infinity};

    std::span<const periodstart> starts_;
    std::size_t next_ = 0;  // the start the next run begins at
    run run_;
    periodrows week_;
    periodrows month_;
};

// Sizes the weekly and monthly tables given (either may be null) to the period counts of
// the starts (a table already of that size is kept as it is) and hands run a walk over them.
template <typename Run>
void walkperiods(const periodstarts& starts, BarTable* weektable, BarTable* monthtable, Run run)
{
    if (weektable != nullptr) {
        weektable->resize(static_cast<std::size_t>(starts.weeks));
    }
    if (monthtable != nullptr) {
        monthtable->resize(static_cast<std::size_t>(starts.months));
    }
    dailybar* weekrows = weektable != nullptr ? weektable->rows().data() : nullptr;
    dailybar* monthrows = monthtable != nullptr ? monthtable->rows().data() : nullptr;
    if (weekrows != nullptr && monthrows != nullptr) {
        periodwalk<true, true> walk(starts.rows, weekrows, monthrows);
        run(walk);
    } else if (weekrows != nullptr) {
        periodwalk<true, false> walk(starts.rows, weekrows, monthrows);
        run(walk);
    } else if (monthrows != nullptr) {
        periodwalk<false, true> walk(starts.rows, weekrows, monthrows);
        run(walk);
    }
}

// Builds the weekly and monthly tables given (either may be null) from days 1..count, whose
// period starts are given.
void buildperiods(const BarTable& days, int count, const periodstarts& starts, BarTable* weektable,
                  BarTable* monthtable)
{
    checkrows(days, count);
    const dailybar* rows = days.rows().data();
    const auto n = static_cast<std::size_t>(std::max(count, 0));
    walkperiods(starts, weektable, monthtable, [&](auto& walk) {
        walk.over(rows, 0, n, [rows](std::size_t i) { return lanesof(rows[i]); });
        walk.finish(rows, n);
    });
}

// Day slots first..end (from 0) of a block file's share into rows row.. of days (from 0),
// each handed to the walk as it is stored (one that folds it into its week and month, or
// one that only stores it): while the next slots are on their way from memory, the walk
// works on those already there. Out of line: compiled on its own, the walk keeps its run
// in registers over the days.
template <typename Walk>
[[gnu::noinline]] void copyandfold(const blockpart& part, int first, int end, dailybar* days, std::size_t row, Walk& walk)
{
    const std::size_t to = row + static_cast<std::size_t>(end - first);
    const auto slot = [&](std::size_t i) { return static_cast<std::size_t>(first) + (i - row); };
    // Held apart from the part, which the stores into the rows could otherwise change.
    const platform::DateTime* dates = part.dates.data();
    if (part.record == nullptr) {
        walk.over(days, row, to, [&](std::size_t i) {
            days[i] = {dates[slot(i)], 0, 0, 0, 0, -1};
            return fourlanes{0, 0, 0, -1};
        });
        return;
    }
    const std::uint8_t* record = part.record;
    const std::ptrdiff_t ahead = fetchedrecord(part) - record;  // from a slot to the next record's
    walk.over(days, row, to, [&](std::size_t i) {
        const std::size_t at = slot(i) * 20;
        fetchslot(record + ahead, at);
        const fourlanes lanes = fourfrom(record + at + sizeof(float));
        slotinto(record + at, lanes, dates[slot(i)], days[i]);
        return lanes;
    });
}

// A walk that folds nothing: each row is only stored.
struct storingwalk {
    template <typename Stored>
    void over(const dailybar* /*days*/, std::size_t from, std::size_t to, Stored stored)
    {
        for (std::size_t i = from; i < to; ++i) {
            stored(i);
        }
    }
};

// Day slots first..end (from 0) of a block file's share into rows row.. of days (from 0).
void copydays(const blockpart& part, int first, int end, dailybar* days, std::size_t row)
{
    storingwalk walk;
    copyandfold(part, first, end, days, row, walk);
}

// Reads days first..n as readdays does without the manual ratio, each day folded as it is
// read into the weekly and monthly tables given (either may be null), the period starts of
// every read day given.
void readandfold(BarTable& bars, blockparts& source, int dataslot, int n, int first, const periodstarts& starts,
                 BarTable* weektable, BarTable* monthtable)
{
    walkperiods(starts, weektable, monthtable, [&](auto& walk) {
        readdays(bars, source, dataslot, n, first, false,
                 [&](const blockpart& part, int from, int end, dailybar* days, std::size_t row) {
                     copyandfold(part, from, end, days, row, walk);
                 });
        walk.finish(bars.rows().data(), static_cast<std::size_t>(n - first + 1));
    });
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

void loadbyplan(const LoadPlan& plan, int dataslot, platform::DateTime asof)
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
    loadbyplan(fullplan, dataslot, asof);
}

void dailypriceloadsecond(int dataslot, platform::DateTime asof) { loadbyplan(secondplan, dataslot, asof); }

void dailypriceloadnomonthly(int dataslot, platform::DateTime asof)
{
    loadbyplan(nomonthlyplan, dataslot, asof);
}

void dailypriceloadbare(int dataslot, platform::DateTime asof)
{
    dailytrendlinecount = 0;
    loadbyplan(bareplan, dataslot, asof);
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

periodstarts periodstartsof(std::span<const std::uint8_t> openings)
{
    periodstarts starts;
    for (std::size_t row = 0; row < openings.size(); ++row) {
        const auto opens = static_cast<std::uint8_t>(row == 0 ? opensweek | opensmonth : openings[row]);
        if (opens != 0) {
            starts.rows.push_back({static_cast<int>(row), opens});
            starts.weeks += opens & opensweek;
            starts.months += (opens & opensmonth) >> 1;
        }
    }
    starts.rows.push_back({std::numeric_limits<int>::max(), 0});
    starts.days = static_cast<int>(openings.size());
    return starts;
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
    if (plan.second) {
        secondperiodends.reset();
    }
    if (plan.displayend) {
        previousdisplayendindex = displayendindex;
    }

    const int n = headerdaycount(masterheader);
    first = std::clamp(first, 1, std::max(n, 1));
    const int count = std::max(n - first + 1, 0);
    newestdayindex = count;
    bars.resize(static_cast<std::size_t>(count));  // readdays writes every row
    BarTable* weektable = plan.weekly ? (plan.second ? &secondweeklybars : &weeklybars) : nullptr;
    BarTable* monthtable = plan.monthly ? (plan.second ? &secondmonthlybars : &monthlybars) : nullptr;
    const bool manual = manualsplitactive(plan);
    // Where the periods of the days up to the as-of date are known before the days are read
    // and take in every day, each day folds into its week and month as it is read; the
    // periods stand unless a later step changes a day.
    const periodstarts* starts = plan.weekly || plan.monthly ? source.starts(first, count, asof) : nullptr;
    bool folded = starts != nullptr && starts->days == count && !manual;
    bool adjusted = false;
    if (folded) {
        readandfold(bars, source, dataslot, n, first, *starts, weektable, monthtable);
    } else {
        adjusted = readdays(bars, source, dataslot, n, first, manual, copydays);
    }
    if (adjusted && splitdirection == 1) {
        lowerwindow(bars, n, first);
    }

    int& splitrow = plan.second ? secondsplitindex : currentsplitindex;
    splitrow = splitrowofmasterrow(plan.second ? secondstockindex : currentstockindex);
    const splitting splits = applysplits(bars, count, splitrow, first);
    if (splits == splitting::cannotcut) {
        return false;
    }
    // The second stock ends where the stock it follows ends, its row of today kept (a blank
    // one showing the day before) for a stock whose series reach today: where they may end
    // either way, its weeks and months are built up to the stored day and taken on to today
    // from there.
    const bool twoends = plan.second && appendedwithoutlivedata(bars, count) && bars[count].date <= asof;
    const bool leftoff = plan.second ? twoends : appendeddayleftoff(bars, count);
    const bool filled = (plan.second || !leftoff) && filltoday(bars, count);
    if (plan.datesload) {
        dailydatesload(0);
    }
    if (leftoff) {
        --newestdayindex;
    }
    while (newestdayindex > 1 && bars[newestdayindex].date > asof) {
        --newestdayindex;
    }
    const int periodsend = newestdayindex;  // the last day the periods are built over
    if (twoends && !chartendsonstoredday) {
        newestdayindex = count;
    }
    if (plan.displayend) {
        displayendindex = displayendchoose(newestdayindex);
    }
    folded = folded && splits == splitting::none && !filled && !leftoff;
    periodstarts own;
    if ((plan.weekly || plan.monthly) && !folded) {
        if (starts == nullptr || leftoff) {
            // A single load works out its own periods.
            std::vector<platform::DateTime> dates(static_cast<std::size_t>(periodsend));
            for (int row = 1; row <= periodsend; ++row) {
                dates[static_cast<std::size_t>(row - 1)] = bars[row].date;
            }
            own = periodstartsof(periodopenings(dates));
            starts = &own;
        }
        buildperiods(bars, periodsend, *starts, weektable, monthtable);
    }
    int weeks = starts != nullptr ? starts->weeks : 0;
    int months = starts != nullptr ? starts->months : 0;
    if (twoends) {
        secondperiodends = bothends(bars, count, weektable, monthtable);
        secondendfollow();
        weeks = weektable != nullptr ? static_cast<int>(weektable->size()) : 0;
        months = monthtable != nullptr ? static_cast<int>(monthtable->size()) : 0;
    }
    if (plan.weekly) {
        dailytableendindex = newestdayindex;
        weeklycount = weeklydisplayendindex = weeklytableendindex = weeks;
        if (plan.loadedcounts) {
            weeklyloadedcount = weeks;
        }
    }
    const bool marginset = plan.margin && marginrows(dataslot);
    if (plan.monthly) {
        monthlycount = monthlydisplayendindex = monthlytableendindex = months;
        if (plan.loadedcounts) {
            monthlyloadedcount = months;
        }
    }
    if (plan.monthlymargin) {
        monthlymarginrows(marginset);
    }
    if (!plan.second) {
        chartendsonstoredday = leftoff;
        secondendfollow();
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
