// Stage 6: the clock and date words (the current moment, the time of the newest bar, of
// the last manual entry, of a number of minutes after 09:00, the valid spans and a bar's
// trading date), the day ranges and time windows over a day's slots, the VWAP family and
// the target prices of manual trading.
//
// Night hours follow three rules kept apart: a time of day adds one day for hours 0 to 5,
// the seconds of a time count hours 0 to 6 as 24 to 30, and the current date goes back a
// day for hours 0 to 5.

#include "common/session_time.h"
#include "formula/minute/minute_time_volumes.h"
#include "formula/minute/minute_time_windows.h"
#include "formula/minute/minute_time_words.h"
#include "formula/minute/minute_vwap.h"
#include "formula/terms/minute_words.h"
#include "platform/clock.h"
#include "platform/numbers.h"

#include <cmath>

namespace qarn::formula {

namespace {

using enum store::MinuteSeries;
using store::minutebar;
using Series = store::MinuteSeries;

// The moment the clock words read: the replayed slot while a replay runs, else the
// system clock, read once per evaluation.
double currentmoment(EvaluationContext& context)
{
    const FormulaInputs& inputs = context.inputs;
    if (inputs.replayclockon) {
        return inputs.replayclock;
    }
    if (!context.evaluationclock) {
        context.evaluationclock = platform::now();
    }
    return *context.evaluationclock;
}

double currentdateword(TermCall& call) { return common::sessiondatebefore6(currentmoment(call.context)); }
double currentdatetimeword(TermCall& call) { return currentmoment(call.context); }
double currenttimeword(TermCall& call) { return common::timeofdayplus1before6(currentmoment(call.context)); }
double currentsecondsword(TermCall& call)
{
    const FormulaInputs& inputs = call.context.inputs;
    return common::secondsplus24upto6(inputs.replayclockon ? inputs.replaytimeofday : currentmoment(call.context));
}

// The newest bar's time in seconds; the built-in's -999 stays.
template <Series S>
double updatesecondsword(TermCall& call)
{
    const double time = standardcall<&updatetimeminute, S>(call);
    return time == termdefault ? time : common::secondsplus24upto6(time);
}

// Before any manual entry (date-time 0) there is no time to give: the word fails.
double manualentry(TermCall& call)
{
    const double entry = call.context.inputs.manualtrade.entrytime;
    call.ok = entry != 0;
    return entry;
}
double manualtimeword(TermCall& call) { return common::timeofdayplus1before6(manualentry(call)); }
double manualsecondsword(TermCall& call)
{
    const double entry = manualentry(call);
    return entry == 0 ? 0 : common::secondsplus24upto6(entry);
}

// 09:00 plus m minutes, the fraction of m being seconds taken with the sign of m (so that
// -5.5 is 08:54:30); a total before 00:00 gives a negative time.
double clockofminutesword(TermCall& call)
{
    const double m = call.number(1);
    const auto minutes = platform::toInt16(std::trunc(m));
    const auto seconds = platform::toInt16(std::fabs(m - std::trunc(m)) * 60);
    if (!minutes || !seconds) {
        throw TermError("minutes beyond 16 bits");
    }
    const double signedseconds = m < 0 ? -*seconds : *seconds;
    return (540 + *minutes + signedseconds / 60) / 1440;
}

// The valid and invalid spans count their minutes in 32 bits and read no bar offset.
template <auto Builtin>
double spanword(TermCall& call)
{
    const auto minutes = platform::toInt32(call.number(1));
    if (!minutes) {
        throw TermError("minutes beyond 32 bits");
    }
    return detail::termvalue(Builtin(call.context, *minutes, termdefault));
}

// A bar's trading date or date-time: the offset counts time slots from the evaluated one,
// since the argument shift stays 0.
template <auto Builtin>
double slotword(TermCall& call)
{
    return detail::termvalue(Builtin(call.context, base, call.offset(1), termdefault));
}

// The time windows read no bar offset: their arguments in order, one left out as 0, then
// the default.
std::int16_t windowargument(const TermCall& call, int i) { return i <= call.count() ? call.int16(i) : 0; }

template <typename F>
struct WindowArity;
template <typename R, typename... P>
struct WindowArity<R (*)(P...)> {
    static constexpr std::size_t value = sizeof...(P);
};

template <auto Builtin, auto... Bound, std::size_t... I>
double windowcalled(TermCall& call, std::index_sequence<I...>)
{
    return detail::termvalue(Builtin(Bound..., windowargument(call, static_cast<int>(I) + 1)..., termdefault));
}

template <auto Builtin, auto... Bound>
double windowcall(TermCall& call)
{
    constexpr std::size_t arguments = WindowArity<decltype(Builtin)>::value - sizeof...(Bound) - 1;
    return windowcalled<Builtin, Bound...>(call, std::make_index_sequence<arguments>{});
}

template <auto Builtin, auto... Bound>
constexpr TermWord window(std::string_view word, ArgumentCounts counts)
{
    return {word, counts, &windowcall<Builtin, Bound...>};
}

// The volume-share sums between two times: s, e, n, k and the fifth argument (0 when left
// out), which the built-in reads as it documents.
template <bool Largest>
double volumesharewindowword(TermCall& call)
{
    std::int16_t start = call.int16(1);
    std::int16_t end = call.int16(2);
    std::int16_t fifth = windowargument(call, 5);
    return detail::termvalue(timevolumesharesumextrememinute(call.context, Largest, start, end, call.int16(3),
                                                             call.int16(4), fifth, termdefault));
}

template <double ManualTrade::*Price>
double targetpriceword(TermCall& call)
{
    return call.context.inputs.manualtrade.*Price;
}

using enum VwapSession;

constexpr TermWord words[] = {
    oneargument("分足現在日付", &currentdateword, OkRule::zerofails),
    oneargument("分足現在日時", &currentdatetimeword, OkRule::zerofails),
    oneargument("分足現在時刻", &currenttimeword, OkRule::always),
    oneargument("分足現在時刻秒", &currentsecondsword, OkRule::zerofails),
    standardword<&updatetimeminute, base>("分足最新更新時刻"),
    {"分足最新更新時刻秒", {1}, &updatesecondsword<base>},
    {"分足最新更新時刻秒２", {1}, &updatesecondsword<second>},
    oneargument("分足手動取引時刻", &manualtimeword, OkRule::custom),
    oneargument("分足手動取引時刻秒", &manualsecondsword, OkRule::custom),
    oneargument("分足時刻", &clockofminutesword, OkRule::always),
    {"分足有効時刻", {1}, &spanword<&validtimeminute>},
    {"分足有効時間", {1}, &spanword<&validspanminute>},
    {"分足無効時間", {1}, &spanword<&invalidspanminute>},
    {"分足日付", {1}, &slotword<&tradingdateminute>},
    {"分足日時", {1}, &slotword<&datetimeminute>},
    window<&rangehighminute>("分足レンジ高値", {2}),
    window<&rangelowminute>("分足レンジ安値", {2}),
    window<&timeopenminute, base>("分足時刻始値", {3}),
    window<&timeopenminute, second>("分足時刻始値２", {3}),
    window<&timecloseminute, base>("分足時刻終値", {3, 4}),
    window<&timecloseminute, second>("分足時刻終値２", {3, 4}),
    window<&timehighminute, base>("分足時刻高値", {3, 4}),
    window<&timehighminute, second>("分足時刻高値２", {3, 4}),
    window<&timelowminute, base>("分足時刻安値", {3, 4}),
    window<&timelowminute, second>("分足時刻安値２", {3, 4}),
    window<&timelowathighminute>("分足時刻高値時安値", {3, 4}),
    window<&timehighatlowminute>("分足時刻安値時高値", {3, 4}),
    window<&timemaxvolumeminute>("分足時刻出来高最大値", {3}),
    window<&timeminvolumeminute>("分足時刻出来高最小値", {3}),
    window<&timeatmaxvolumeminute, &minutebar::open>("分足時刻出来高最大時始値", {3}),
    window<&timeatmaxvolumeminute, &minutebar::high>("分足時刻出来高最大時高値", {3}),
    window<&timeatmaxvolumeminute, &minutebar::low>("分足時刻出来高最大時安値", {3}),
    window<&timeatmaxvolumeminute, &minutebar::close>("分足時刻出来高最大時終値", {3}),
    {"分足時刻出来高比率合計最大値", {4, 5}, &volumesharewindowword<true>},
    {"分足時刻出来高比率合計最小値", {4, 5}, &volumesharewindowword<false>},
    standardword<&vwapvalueminute, whole>("分足ＶＷＡＰ値", OkRule::standard, 0),
    standardword<&vwapvalueminute, evening>("分足ＥＶＷＡＰ値", OkRule::standard, 0),
    standardword<&vwapvalueminute, afternoon>("分足ＡＶＷＡＰ値", OkRule::standard, 0),
    standardword<&vwapuprateminute, whole>("分足ＶＷＡＰＵＰ率", OkRule::standard, 0),
    standardword<&vwapuprateminute, evening>("分足ＥＶＷＡＰＵＰ率", OkRule::standard, 0),
    standardword<&vwapuprateminute, afternoon>("分足ＡＶＷＡＰＵＰ率", OkRule::standard, 0),
    standardword<&vwapdeviationminute, whole>("分足ＶＷＡＰ乖離率"),
    standardword<&vwapdeviationminute, evening>("分足ＥＶＷＡＰ乖離率"),
    standardword<&vwapdeviationminute, afternoon>("分足ＡＶＷＡＰ乖離率"),
    oneargument("ターゲット価格", &targetpriceword<&ManualTrade::targetprice>, OkRule::always),
    oneargument("ターゲット価格２", &targetpriceword<&ManualTrade::targetprice2>, OkRule::always),
};

}  // namespace

std::span<const TermWord> minuteclockwordtable() { return words; }

}  // namespace qarn::formula
