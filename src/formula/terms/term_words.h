#pragma once
// The rows of the term stages' word tables. A row names a word, the argument counts it
// accepts, its handler and the rule that turns the handler's value into the term's ok flag;
// the stage frame (term_chain.h) does the rest for every word alike: it resolves the
// arguments, checks the count, calls the handler, turns any run-time error into -999 with
// ok false, and clears both bar shifts on every way out.
//
// A word of the minute stages that follows the standard call of a built-in is one line:
//     standardword<&closepriceminute>("分足終値")
// where the built-in's parameters give its shape: (context, leading 16-bit arguments …,
// the combined 32-bit offset, [a 16-bit flag,] the 16-bit default); a family member over
// another series binds it: standardword<&minutebarfield, series, &minutebar::close>(…). Other words give a
// handler that reads its arguments through TermCall.

#include "formula/context.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace qarn::formula {

/// A run-time error of a term (an argument beyond 16 bits, a row outside a series): the
/// stage's error path gives -999 with ok false. Built-ins may throw any std::exception.
class TermError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Arguments a stage reads per term; a stage-1 or stage-2 term may have more, which only
/// its argument resolver sees.
constexpr int maxtermarguments = 10;

/// The argument counts a word accepts (1 to 10).
class ArgumentCounts {
public:
    constexpr ArgumentCounts(std::initializer_list<int> counts)
    {
        for (int count : counts) {
            bits_ |= static_cast<std::uint16_t>(1u << count);
        }
    }
    constexpr bool accepts(int count) const
    {
        return count >= 1 && count <= maxtermarguments && (bits_ >> count & 1u) != 0;
    }

private:
    std::uint16_t bits_ = 0;
};

/// How a word's value becomes the ok flag.
enum class OkRule : std::uint8_t {
    standard,   // a value of exactly -999 fails
    volume,     // -999 or -1 (a bar without trading) fails
    aside,      // -999 fails; otherwise the term's value is the one the handler left aside
    always,     // ok whatever the value
    zerofails,  // a value of 0 fails (the 0 is written)
    custom,     // the handler sets TermCall::ok itself; unset leaves the flag as it was
};

/// The arguments of one term as the stage's resolver left them: numbers.
struct TermArguments {
    int count = 0;
    std::array<double, maxtermarguments> values{};
    /// The argument as written when it was a number (stage 10 compares some as text);
    /// "0" for a text that read as 0; empty where a named word gave the number.
    std::array<std::string_view, maxtermarguments> texts{};
    /// The numbers already rounded to 16 bits, where bit i - 1 of wholeknown is set.
    std::array<std::int16_t, maxtermarguments> wholes{};
    std::uint16_t wholeknown = 0;
};

struct TermWord;

/// One call of a word's handler.
struct TermCall {
    EvaluationContext& context;
    const TermArguments& arguments;
    /// The caller's bar offset after argument resolution.
    std::int32_t barOffset;
    const TermWord& word;
    /// The term text as the stage received it.
    std::string_view term;

    /// The value a built-in left aside, for OkRule::aside.
    double aside = 0;
    /// The ok flag for OkRule::custom: nothing leaves the caller's flag.
    std::optional<bool> ok;
    /// The bound of Ｍａｘ/Ｍｉｎ for the "?" operator.
    FunctionMarker marker;

    int count() const { return arguments.count; }
    /// Argument i (from 1) as a number.
    double number(int i) const;
    /// Argument i as written (see TermArguments::texts).
    std::string_view text(int i) const;
    /// Argument i rounded to 16 bits (halves to even); beyond the range a TermError.
    std::int16_t int16(int i) const
    {
        // Most arguments were rounded once, as they were resolved: read at every call.
        const auto at = static_cast<std::size_t>(i - 1);
        if (i >= 1 && i <= arguments.count && i <= maxtermarguments && (arguments.wholeknown >> at & 1u) != 0) {
            return arguments.wholes[at];
        }
        return roundedint16(i);
    }
    /// Argument i in 16 bits plus the bar offset, in 32 bits.
    std::int32_t offset(int i) const
    {
        const long long sum = static_cast<long long>(int16(i)) + barOffset;
        if (sum < INT32_MIN || sum > INT32_MAX) {
            throw TermError("offset beyond 32 bits");
        }
        return static_cast<std::int32_t>(sum);
    }
    /// The same for built-ins that take a 16-bit offset: beyond 16 bits a TermError.
    std::int16_t offset16(int i) const;
    /// The row that an inline price word reads: argument i plus the series' count (added
    /// in 16 bits), plus the bar offset (in 32 bits). Whether the row exists is the
    /// series' own check.
    std::int32_t seriesrow(int i, int count) const;

private:
    /// int16 of an argument not rounded as it was resolved.
    std::int16_t roundedint16(int i) const;
};

using TermHandler = double (*)(TermCall& call);

/// How far back a word reads its series, worked out of its arguments: the window counted
/// by one argument, moved back by another, and bars read before it. A word whose row does
/// not say makes a run load the whole history.
struct TermReach {
    /// The margin series read the margin rows of the weeks or the months besides the bars.
    /// The minute series count packed bars back from the newest, as the real-time lookups do.
    enum class Series : std::uint8_t {
        unknown, none, daily, weekly, monthly, weeklymargin, monthlymargin,
        minute, minutex, minutey, minutesecond,
    };
    Series series = Series::unknown;
    std::int8_t period = 0;  // the argument (from 1) counting the window's bars; 0: one bar
    std::int8_t offset = 0;  // the argument (from 1) of the bar offset (0 or below); 0 or left out: none
    std::int16_t before = 0; // bars read before the window (the close a change starts from)
    std::int8_t pairs = 0;   // an argument counting bars that widen the window (a regression's pairs); 0: none
    bool second = false;     // the second stock's bars too, on the same days
};

/// The reach of a word that reads no bars (records, settings, the run's own values).
constexpr TermReach nobars{TermReach::Series::none};

/// The reach of a word over one bar at its offset argument (and the bar before it).
constexpr TermReach onebar(TermReach::Series series, std::int16_t before = 0)
{
    return {series, 0, 1, before};
}

/// The reach of a window word: the period its first argument counts, the offset its last.
constexpr TermReach window(TermReach::Series series, std::int8_t offset, std::int16_t before = 0)
{
    return {series, 1, offset, before};
}

/// The reach of a regression of the second stock on the stock (n, m, offset): m pairs of
/// n-bar values, both stocks' bars over n + m bars up to the offset.
constexpr TermReach regression(TermReach::Series series) { return {series, 1, 3, 0, 2, true}; }

/// The reach series of a minute series.
constexpr TermReach::Series minutereachseries(store::MinuteSeries series)
{
    switch (series) {
    case store::MinuteSeries::base: return TermReach::Series::minute;
    case store::MinuteSeries::x: return TermReach::Series::minutex;
    case store::MinuteSeries::y: return TermReach::Series::minutey;
    case store::MinuteSeries::second: return TermReach::Series::minutesecond;
    }
    return TermReach::Series::unknown;
}

/// The same reach over the second stock's bars as well.
constexpr TermReach alsosecond(TermReach reach)
{
    reach.second = reach.series != TermReach::Series::none && reach.series != TermReach::Series::unknown;
    return reach;
}

struct TermWord {
    std::string_view word;
    ArgumentCounts counts;
    TermHandler handler = nullptr;
    OkRule ok = OkRule::standard;
    /// The trailing flag of a standard call when the term leaves it out.
    std::int16_t flagdefault = -1;
    TermReach reach{};
};

/// The handler of a word that reads a field of the inputs record.
template <auto Field>
double inputfield(TermCall& call)
{
    return call.context.inputs.*Field;
}

/// The default every built-in receives from the stages: its "no value".
constexpr std::int16_t termdefault = -999;

namespace detail {

// The parameters of a built-in after its evaluation context.
template <typename F>
struct BuiltinParameters;

template <typename R, typename... P>
struct BuiltinParameters<R (*)(EvaluationContext&, P...)> {
    using Types = std::tuple<std::decay_t<P>...>;
};
template <typename R, typename... P>
struct BuiltinParameters<R (*)(const EvaluationContext&, P...)> {
    using Types = std::tuple<std::decay_t<P>...>;
};

// The shape of a standard-call built-in: (context, bound values …, 16-bit leading
// arguments …, the 32-bit combined offset, [a 16-bit flag,] the 16-bit default). The bound
// values (the series, the field, the measure) are fixed by the word's row; the offset is
// the last 32-bit parameter, since a leading count may be 32 bits wide too.
template <typename F, std::size_t Bound>
struct BuiltinShape {
    using Types = typename BuiltinParameters<F>::Types;
    static constexpr int size = static_cast<int>(std::tuple_size_v<Types>) - static_cast<int>(Bound);
    static constexpr int leading = []<std::size_t... I>(std::index_sequence<I...>) {
        constexpr bool isOffset[] = {std::is_same_v<std::tuple_element_t<Bound + I, Types>, std::int32_t>...};
        int found = -1;
        for (int i = 0; i < size; ++i) {
            found = isOffset[i] ? i : found;
        }
        return found;
    }(std::make_index_sequence<static_cast<std::size_t>(size)>{});
    static_assert(leading >= 0, "a standard call takes the combined offset as a 32-bit integer");
    static constexpr bool flag = size - leading == 3;
    static_assert(size - leading == 2 || flag, "after the offset: [a flag and] the default");
};

// A built-in's value as a Double; nothing (the computation could not be made) fails the
// term. Types of other built-ins give their value through an overload of termvalue
// beside them.
inline double termvalue(float value) { return value; }
inline double termvalue(double value) { return value; }
/// Throws the TermError of a built-in without a value. Out of line, so that termvalue is
/// small enough to be written into every word's call and the built-in's optional stays
/// in registers instead of going through memory.
[[noreturn]] void novalue();
template <typename T>
double termvalue(const std::optional<T>& value)
{
    if (!value) {
        novalue();
    }
    return termvalue(*value);
}

template <auto Builtin, auto... Bound, std::size_t... Lead>
double callshaped(TermCall& call, std::index_sequence<Lead...>)
{
    using Shape = BuiltinShape<decltype(Builtin), sizeof...(Bound)>;
    constexpr int o = Shape::leading + 1;  // the offset argument follows the leading ones
    call.context.barindex.argshift = call.int16(o);
    std::int32_t combined = call.offset(o);
    if constexpr (Shape::flag) {
        std::int16_t flag = call.count() > o ? call.int16(o + 1) : call.word.flagdefault;
        return termvalue(Builtin(call.context, Bound..., call.int16(static_cast<int>(Lead) + 1)...,
                                 combined, flag, termdefault));
    } else {
        return termvalue(Builtin(call.context, Bound..., call.int16(static_cast<int>(Lead) + 1)...,
                                 combined, termdefault));
    }
}

}  // namespace detail

/// The standard call of a minute stage: the term's offset argument becomes the argument
/// shift, the built-in gets its bound values, the leading arguments, the offset argument
/// plus the bar offset, the flag (its default when left out) and the default -999.
template <auto Builtin, auto... Bound>
double standardcall(TermCall& call)
{
    using Shape = detail::BuiltinShape<decltype(Builtin), sizeof...(Bound)>;
    return detail::callshaped<Builtin, Bound...>(call, std::make_index_sequence<Shape::leading>{});
}

/// A word of the standard call; its counts follow from the built-in's shape (offset,
/// period, two-period, three-period, each with or without the trailing flag).
template <auto Builtin, auto... Bound>
constexpr TermWord standardword(std::string_view word, OkRule ok = OkRule::standard,
                                std::int16_t flagdefault = -1)
{
    using Shape = detail::BuiltinShape<decltype(Builtin), sizeof...(Bound)>;
    constexpr int counted = Shape::leading + 1;
    ArgumentCounts counts = Shape::flag ? ArgumentCounts{counted, counted + 1} : ArgumentCounts{counted};
    return TermWord{word, counts, &standardcall<Builtin, Bound...>, ok, flagdefault};
}

/// A word with the reach its row declares.
constexpr TermWord reaching(TermWord word, TermReach reach)
{
    word.reach = reach;
    return word;
}

}  // namespace qarn::formula
