#pragma once
// How the minute built-ins read a series: the packed bars 1 .. count of one of the four
// minute series, found through the series' bar index lookup under the shifts and modes of
// the evaluation context. Every routine is written once over a MinuteBars view; the base,
// ２, Ｘ and Ｙ members of a family differ only in the series they are handed.
//
// Results: a routine returns its value, or the caller's default when the series holds too
// few bars; nothing (std::nullopt) when the computation cannot be made at all (an offset
// whose slot lies outside the series, a division by zero, a count beyond 16 bits). Such a
// failure makes the formula term fail, whatever default the caller passed.

#include <cstdint>
#include <optional>

#include "formula/context.h"
#include "platform/dates.h"
#include "store/minute_bar_index.h"
#include "store/minute_tables.h"

namespace qarn::formula {

/// A value of a minute built-in, or nothing when the computation failed.
using MinuteValue = std::optional<float>;

/// Field of a minute bar (&store::minutebar::close ...): the members of a family that add
/// or read another field are this one datum.
using MinuteField = float store::minutebar::*;

/// What a routine's opening guard found at its offset: the bar that ends its window, or
/// why it returns at once.
struct WindowEnd {
    enum class Outcome {
        found,     // bar ends a window of the bars asked for
        toofew,    // fewer bars end there, or no bar lies there: the default
        failed,    // the offset's slot lies outside the series: nothing
    };
    Outcome outcome = Outcome::failed;
    std::int32_t bar = 0;

    bool found() const { return outcome == Outcome::found; }
    /// What the routine returns when no window was found.
    template <typename Value = float>
    std::optional<Value> fallback(std::int16_t defaultvalue) const
    {
        if (outcome == Outcome::failed) {
            return std::nullopt;
        }
        return static_cast<Value>(defaultvalue);
    }
};

class MinuteBars {
public:
    MinuteBars(store::MinuteSeries series, const EvaluationContext& context);

    store::MinuteSeries series() const { return series_; }
    std::int32_t count() const { return count_; }

    /// The packed bar that the offset designates under the context's shifts and modes; 0
    /// or less when no bar lies there (a real-time offset past the newest bar included).
    /// Nothing when the offset's slot lies outside the series or the series is not built.
    std::optional<std::int32_t> find(std::int32_t offset) const { return found(lookup(offset)); }
    /// The bar at the offset when at least `needed` bars end at it (and it is bar 1 or
    /// later): the guard that opens most routines.
    WindowEnd windowend(std::int32_t offset, std::int64_t needed) const
    {
        const std::int64_t b = lookup(offset);
        if (b == nobar) {
            return {WindowEnd::Outcome::failed, 0};
        }
        const auto bar = static_cast<std::int32_t>(b);
        if (bar < needed || bar <= 0) {
            return {WindowEnd::Outcome::toofew, bar};
        }
        return {WindowEnd::Outcome::found, bar};
    }
    /// The guard of a routine that also reads the bar before its n bars: n + 1 bars, and
    /// a failure when that count leaves 16 bits.
    WindowEnd windowendwithbefore(std::int32_t offset, std::int16_t n) const;

    /// The slot map alone: the packed bar current at the slot `offset` slots from the end
    /// slot, without shifts or modes; nothing for a slot outside the series.
    std::optional<std::int32_t> slotbar(std::int64_t offset) const { return found(mapped(offset)); }
    /// Slots per day of the series.
    std::int32_t barsperday() const { return barsperday_; }

    /// Packed bar b (1 .. count, the count held to the table); std::out_of_range outside,
    /// so that a routine that would read outside its window is a fault, never a read of
    /// other memory.
    const store::minutebar& operator[](std::int32_t b) const
    {
        if (b < 1 || b > count_) {
            outside(b);
        }
        return packed_.rows()[static_cast<std::size_t>(b - 1)];
    }

private:
    // The look-ups give a bar as a plain number, nobar for nothing, and find and slotbar
    // make it optional where they are called: an optional handed back from a call of its
    // own is put together in memory and read back at once, a stall at every bar looked up.
    static constexpr std::int64_t nobar = INT64_MIN;
    static std::optional<std::int32_t> found(std::int64_t b)
    {
        if (b == nobar) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(b);
    }
    /// find's bar, or nobar.
    std::int64_t lookup(std::int32_t offset) const;
    /// slotbar's bar, or nobar.
    std::int64_t mapped(std::int64_t offset) const
    {
        const std::int64_t slot = endslot_ + offset;
        if (!map_.contains(slot)) {
            return nobar;
        }
        return map_.rows()[static_cast<std::size_t>(slot - 1)];  // the row just checked
    }

    MinuteBars(store::MinuteSeries series, const EvaluationContext& context,
               const store::MinuteSeriesRefs& refs);
    [[noreturn]] void outside(std::int32_t b) const;
    /// A bar the lookup found, 0 past the bars the view holds.
    std::int32_t held(std::int32_t b) const { return b > count_ ? 0 : b; }

    store::MinuteSeries series_;
    const store::barindexmodes& modes_;
    const store::MinuteBarTable& packed_;
    const store::BarIndexMap& map_;
    std::int32_t count_;
    std::int32_t packedcount_;  // the series' count as the lookup reads it, not held to the table
    std::int32_t barsperday_;
    std::int32_t endslot_;
};

/// Sets the context's loop shift for one inner call that looks k bars back, and clears it
/// after the call, also when the call throws.
class LoopShift {
public:
    LoopShift(EvaluationContext& context, std::int16_t k) : modes_(context.barindex)
    {
        modes_.loopshift = k;
    }
    ~LoopShift() { modes_.loopshift = 0; }
    LoopShift(const LoopShift&) = delete;
    LoopShift& operator=(const LoopShift&) = delete;

private:
    store::barindexmodes& modes_;
};

/// True when a count computed from 16-bit arguments still fits 16 bits.
constexpr bool fits16(std::int32_t value) { return value >= -32768 && value <= 32767; }

/// The trading day of a bar: hours up to 08:59 belong to the previous calendar day.
platform::DateTime tradingday(const store::minutebar& bar);

/// A bar time in whole seconds, so that times built by different sums compare equal.
long long wholeseconds(platform::DateTime value);

/// The time of day of a bar as a day fraction, plus 1 for hours 0 to 5 (the night after
/// the evening); a bar starting at exactly 00:00:00 reads 0.
double sessionclocktime(platform::DateTime datetime);

/// A percentage rounded to two decimals, halves away from zero (through four-decimal
/// fixed point); nothing beyond the fixed-point range.
MinuteValue percentround(float value);

}  // namespace qarn::formula
