#pragma once
// A read-only, bounds-checked view of one loaded price series: bars 1 .. last, where last
// is the series' counter (newestdayindex, weeklycount, monthlycount), never the size of
// the table. Every indicator reads its bars through this view, so a window that would
// reach outside the series is a programming fault reported as an exception, never a read
// of memory or of rows above the as-of cut.

#include "store/price_tables.h"

#include <algorithm>
#include <optional>
#include <span>

namespace qarn::indicators {

/// The default a calculation hands to the one it builds on, and the value that one then
/// gives where it has none, so that the caller applies its own default.
constexpr int nodefault = -999;
constexpr float novalue = -999.0f;

class Series {
public:
    /// A view of rows 1 .. last of bars; last is held to the table's size.
    Series(const store::BarTable& bars, int last) : rows_(bars.rows().data()), last_(heldto(last, bars.size())) {}

    int last() const { return last_; }
    bool contains(long long index) const { return index >= 1 && index <= last_; }

    const store::dailybar& operator[](long long index) const
    {
        if (!contains(index)) {
            outside(index);
        }
        return rows_[index - 1];
    }

    bool hasdata(long long index) const { return !(*this)[index].empty(); }

    /// Bars first .. end, checked once here and then read without a check per bar.
    std::span<const store::dailybar> bars(long long first, long long end) const
    {
        if (first > end) {
            return {};
        }
        (*this)[first];
        (*this)[end];
        return {rows_ + (first - 1), static_cast<std::size_t>(end - first + 1)};
    }
    float close(long long index) const { return (*this)[index].close; }

    /// The bars of fullwindow(n, offset) below, checked there once and then read without a
    /// check per bar; empty when there is no such window.
    std::span<const store::dailybar> fullwindowbars(int n, int offset) const;

private:
    // A counter within the table, as it always is, is taken as it stands behind a branch,
    // so that the bars read from it do not wait on the table's size.
    static int heldto(int last, std::size_t size)
    {
        if (static_cast<std::size_t>(last) <= size) [[likely]] {
            return last;
        }
        return std::clamp(last, 0, static_cast<int>(size));
    }

    // The fault's report, out of line so that the check above stays a compare inlined.
    [[noreturn]] void outside(long long index) const;

    const store::dailybar* rows_;
    int last_;
};

// The series of the loaded stocks, each ending at its own last bar; inline, as an
// indicator at one bar costs little more than making its view.
inline Series dailyseries() { return {store::dailybars, store::newestdayindex}; }
// The second stock's bars on the chart stock's day axis.
inline Series secondseries() { return {store::secondbars, store::newestdayindex}; }
inline Series weeklyseries() { return {store::weeklybars, store::weeklycount}; }
inline Series secondweeklyseries() { return {store::secondweeklybars, store::weeklycount}; }
inline Series monthlyseries() { return {store::monthlybars, store::monthlycount}; }
inline Series secondmonthlyseries() { return {store::secondmonthlybars, store::monthlycount}; }

/// The bars s .. e of a window of n bars ending offset bars before a series' last bar.
struct Window {
    long long first;
    long long end;
};

/// The full window of n bars at the offset, when it lies wholly inside the series
/// (n >= 1 and first bar >= 1 and end <= last); nothing otherwise. It does not test
/// the bars for data.
inline std::optional<Window> fullwindow(const Series& series, int n, int offset)
{
    const long long end = static_cast<long long>(series.last()) + offset;
    const long long first = end - n + 1;
    if (n < 1 || first < 1 || offset > 0) {  // an offset above 0 ends past the last bar
        return std::nullopt;
    }
    return Window{first, end};
}

inline std::span<const store::dailybar> Series::fullwindowbars(int n, int offset) const
{
    const std::optional<Window> window = fullwindow(*this, n, offset);
    return window ? std::span<const store::dailybar>{rows_ + (window->first - 1), static_cast<std::size_t>(n)}
                  : std::span<const store::dailybar>{};
}

/// The window at the offset cut at bar 1 when it would begin before it: bars
/// max(1, e - n + 1) .. e. Nothing when the end bar lies outside the series or n < 1.
inline std::optional<Window> cutwindow(const Series& series, int n, int offset)
{
    const long long end = static_cast<long long>(series.last()) + offset;
    if (n < 1 || end < 1 || end > series.last()) {
        return std::nullopt;
    }
    return Window{std::max(1LL, end - n + 1), end};
}

/// Number of bars without data among bars first .. end.
int emptycount(const Series& series, long long first, long long end);

}  // namespace qarn::indicators
