#pragma once
// The handlers that the daily, weekly, monthly and second-stock word rows of stages 1 and 2 share:
// a price read of one row of a loaded series, the change from the row before, a call of
// an indicator library function with its 16-bit arguments, the bar offset and the default
// -999, the aside values of the extreme scans and the kagi words. A row names its handler
// with the series and the function as template arguments, so a word is one line of data.

#include "formula/price_sums.h"
#include "formula/terms/term_words.h"
#include "indicators/energies.h"
#include "indicators/extremes.h"
#include "indicators/series.h"
#include "platform/table.h"
#include "store/price_tables.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace qarn::formula::dailywords {

/// The loaded series: the chart stock's daily bars, the second stock's daily bars on the
/// same day axis, the chart stock's monthly and weekly bars.
enum class Axis : std::uint8_t { daily, second, monthly, weekly };

inline const store::BarTable& tableof(Axis axis)
{
    switch (axis) {
    case Axis::second: return store::secondbars;
    case Axis::monthly: return store::monthlybars;
    case Axis::weekly: return store::weeklybars;
    default: return store::dailybars;
    }
}

/// The count the words count their offsets from: newestdayindex, or the monthly or weekly count.
inline int countof(Axis axis)
{
    switch (axis) {
    case Axis::monthly: return store::monthlycount;
    case Axis::weekly: return store::weeklycount;
    default: return store::newestdayindex;
    }
}

inline indicators::Series seriesof(Axis axis)
{
    switch (axis) {
    case Axis::second: return indicators::secondseries();
    case Axis::monthly: return indicators::monthlyseries();
    case Axis::weekly: return indicators::weeklyseries();
    default: return indicators::dailyseries();
    }
}

inline indicators::EnergySeries energyseriesof(Axis axis)
{
    switch (axis) {
    case Axis::second: return indicators::EnergySeries::second;
    case Axis::monthly: return indicators::EnergySeries::monthly;
    case Axis::weekly: return indicators::EnergySeries::weekly;
    default: return indicators::EnergySeries::daily;
    }
}

/// Row r of a table, any loaded row (also rows past the newest day of a series loaded up
/// to an earlier date); outside the loaded rows a run-time error of the term.
template <typename Row>
const Row& loadedrow(const platform::Table<Row>& table, std::int64_t r)
{
    if (!table.contains(r)) {
        throw TermError("row outside the series");
    }
    return table[r];
}

/// The row an inline word reads: its argument plus the series' count plus the bar offset.
inline std::int32_t inlinerow(const TermCall& call, Axis axis) { return call.seriesrow(1, countof(axis)); }

/// An inline price word: one field of the row.
/// A price-sum word: n bars of one price ending `offset` bars back. The daily and
/// second-stock high sums take their offset in 32 bits, the other sums in 16.
template <PriceSumSeries Series, DailyField Field, bool WideOffset = false>
double pricesumword(TermCall& call)
{
    return pricesum(Series, Field, call.int16(1), WideOffset ? call.offset(2) : call.offset16(2), termdefault);
}

template <Axis A, float store::dailybar::*Field>
double barfield(TermCall& call)
{
    return loadedrow(tableof(A), inlinerow(call, A)).*Field;
}

/// The close of the row minus the close of the row before, in 32-bit floats.
template <Axis A>
double barchange(TermCall& call)
{
    const std::int32_t row = inlinerow(call, A);
    const float change = loadedrow(tableof(A), row).close - loadedrow(tableof(A), std::int64_t{row} - 1).close;
    return change;
}

namespace detail {

template <typename F>
struct LibraryShape;

template <typename R, typename... P>
struct LibraryShape<R (*)(P...)> {
    static constexpr int leading = static_cast<int>(sizeof...(P)) - 2;  // before (offset, default)
};

template <auto Function, std::size_t... Lead>
double callleading(TermCall& call, std::index_sequence<Lead...>)
{
    constexpr int o = static_cast<int>(sizeof...(Lead)) + 1;
    return Function(call.int16(static_cast<int>(Lead) + 1)..., call.offset16(o), termdefault);
}

}  // namespace detail

/// A library function (leading 16-bit arguments..., offset, default): its leading
/// arguments are the term's first ones, its offset the next argument plus the bar offset
/// (in 16 bits), its default -999.
template <auto Function>
double library(TermCall& call)
{
    using Shape = detail::LibraryShape<decltype(Function)>;
    return detail::callleading<Function>(call, std::make_index_sequence<Shape::leading>{});
}

/// A rise or fall word (n, offset[, mode]): the offset is the second argument, the mode 0
/// when the term leaves it out.
template <float (*Function)(int, int, int, int)>
double risefall(TermCall& call)
{
    const int mode = call.count() >= 3 ? call.int16(3) : 0;
    return Function(call.int16(1), call.offset16(2), mode, termdefault);
}

/// An extreme scan whose word reads a value of the bar that holds the extreme: the scan's
/// own result decides the ok flag, the value left aside becomes the term's value.
template <Axis A, indicators::ExtremeField Field, indicators::ExtremeKind Kind, float store::dailybar::*Aside>
double extremeaside(TermCall& call)
{
    const indicators::ExtremeBar found =
        indicators::extremebar(seriesof(A), Field, Kind, call.int16(1), call.offset16(2), termdefault);
    call.aside = found.bar.*Aside;
    return found.value;
}

/// An energy or popularity measure (n, offset).
template <Axis A, indicators::EnergyMeasure Measure>
double energyword(TermCall& call)
{
    return indicators::energy(Measure, energyseriesof(A), call.int16(1), call.offset16(2), termdefault);
}

/// A channel mode alone (n, offset): the mode's value; a candidate bar past the newest
/// fails the term.
template <std::optional<float> (*Mode)(std::int16_t, std::int32_t, std::int16_t)>
double channelmodeword(TermCall& call)
{
    const std::optional<float> mode = Mode(call.int16(1), call.offset16(2), termdefault);
    if (!mode) {
        throw TermError("a channel bar past the newest bar");
    }
    return *mode;
}

/// The kagi line's work rows: the context's one buffer, reused; n below 1 is an error.
inline platform::Table<float>& kagiwork(TermCall& call)
{
    if (call.int16(1) < 1) {
        throw TermError("a kagi line of no bars");
    }
    return call.context.kagiline;
}

/// A kagi value word (n, percent, k, offset).
template <float (*Function)(int, int, int, int, platform::Table<float>&, int)>
double kagivalue(TermCall& call)
{
    platform::Table<float>& work = kagiwork(call);
    return Function(call.int16(1), call.int16(2), call.int16(3), call.offset16(4), work, termdefault);
}

/// A kagi turn count word (n, percent, offset).
template <int (*Function)(int, int, int, platform::Table<float>&, int)>
double kagiturns(TermCall& call)
{
    platform::Table<float>& work = kagiwork(call);
    return Function(call.int16(1), call.int16(2), call.offset16(3), work, termdefault);
}

}  // namespace qarn::formula::dailywords
