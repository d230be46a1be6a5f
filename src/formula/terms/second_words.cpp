// The second-stock words of stage 2 over the second stock's daily bars on the chart
// stock's day axis, and the date words, the foreign brokers' order words and the spread
// words.

#include <vector>

#include "formula/channel_mode.h"
#include "formula/holidays.h"
#include "formula/price_sums.h"
#include "formula/terms/daily_handlers.h"
#include "formula/terms/daily_words.h"
#include "indicators/averages.h"
#include "indicators/directional.h"
#include "indicators/extremes.h"
#include "indicators/ichimoku.h"
#include "indicators/kagi.h"
#include "indicators/oscillators.h"
#include "indicators/parabolic.h"
#include "indicators/ranges.h"
#include "indicators/risefall.h"
#include "indicators/spreads.h"
#include "indicators/volumes.h"
#include "platform/dates.h"

namespace qarn::formula {

namespace {

using namespace dailywords;
using indicators::EnergyMeasure;
using indicators::ExtremeField;
using indicators::ExtremeKind;
using store::dailybar;
using S = TermReach::Series;

DailyChannelMode secondchannel(TermCall& call)
{
    auto found = channelmodesecond(call.int16(1), call.offset16(2), termdefault);
    if (!found) {
        throw TermError("a channel day past the newest day");
    }
    return *found;
}

double channelmode(TermCall& call) { return secondchannel(call).mode; }

// The run's days; a run of -999 fails the term with the mode left in the value.
double channelrun(TermCall& call)
{
    const DailyChannelMode found = secondchannel(call);
    if (found.mode == termdefault) {
        call.ok = false;
        return termdefault;
    }
    if (found.run == termdefault) {
        call.ok = false;
        return found.mode;
    }
    return found.run;
}

template <const store::BarTable& Table>
double bardate(TermCall& call)
{
    return loadedrow(Table, inlinerow(call, Axis::daily)).date;
}

template <float store::tradingdateentry::*Figure>
double foreignorders(TermCall& call)
{
    return loadedrow(store::tradingdatetable, inlinerow(call, Axis::daily)).*Figure;
}

// 年月日(kind, days): the date of the evaluated day moved by whole calendar days.
double calendarword(TermCall& call)
{
    const std::int16_t kind = call.int16(1);
    const std::int64_t row = std::int64_t{store::newestdayindex} + call.barOffset;
    const platform::DateTime day =
        platform::dateOnly(loadedrow(store::dailybars, row).date + call.int16(2));
    const platform::CalendarDate date = platform::calendarDate(day);
    switch (kind) {
    case 1: return date.year;
    case 2: return date.month;
    case 3: return date.day;
    case 4: return platform::weekday(day);
    case 5: {
        const int weekday = platform::weekday(day);
        return weekday == 1 || weekday == 7 ? 0 : holidaylookup(day);
    }
    case 6: return date.year * 10000.0 + date.month * 100 + date.day;
    default: return termdefault;
    }
}

// さや(k): the chart stock's close minus the second stock's on the day, ok whatever it is.
double spread(TermCall& call)
{
    const std::int32_t row = inlinerow(call, Axis::daily);
    const float difference = loadedrow(store::dailybars, row).close - loadedrow(store::secondbars, row).close;
    return difference;
}

// The spread functions decide the term's flag themselves.
template <float (*Function)(int, int, bool&)>
double spreadwindow(TermCall& call)
{
    bool ok = false;
    const float value = Function(call.int16(1), call.offset16(2), ok);
    call.ok = ok;
    return value;
}

double spreadband(TermCall& call)
{
    bool ok = false;
    const float value = indicators::spreadstandarddeviation(call.int16(1), call.int16(2), call.offset16(3), ok);
    call.ok = ok;
    return value;
}

float spreadmaximum(int n, int offset, bool& ok) { return indicators::spreadmaximum(n, offset, ok); }
float spreadminimum(int n, int offset, bool& ok) { return indicators::spreadminimum(n, offset, ok); }

template <EnergyMeasure M>
constexpr TermWord energy(std::string_view word, std::int16_t before)
{
    return {word, {2}, &energyword<Axis::second, M>, OkRule::standard, -1, window(S::daily, 2, before)};
}

template <ExtremeField F, ExtremeKind K>
constexpr TermWord aside(std::string_view word)
{
    return {word, {2}, &extremeaside<Axis::second, F, K, &dailybar::volume>, OkRule::aside, -1, window(S::daily, 2)};
}

constexpr TermWord words[] = {
    {"第二銘柄始値", {1}, &barfield<Axis::second, &dailybar::open>, OkRule::standard, -1, onebar(S::daily)},
    {"第二銘柄高値", {1}, &barfield<Axis::second, &dailybar::high>, OkRule::standard, -1, onebar(S::daily)},
    {"第二銘柄安値", {1}, &barfield<Axis::second, &dailybar::low>, OkRule::standard, -1, onebar(S::daily)},
    {"第二銘柄終値", {1}, &barfield<Axis::second, &dailybar::close>, OkRule::standard, -1, onebar(S::daily)},
    {"第二銘柄前日比", {1}, &barchange<Axis::second>, OkRule::standard, -1, onebar(S::daily, 1)},
    {"第二銘柄出来高", {1}, &barfield<Axis::second, &dailybar::volume>, OkRule::volume, -1, onebar(S::daily)},
    {"第二銘柄始値合計", {2}, &pricesumword<PriceSumSeries::second, &dailybar::open>, OkRule::standard, -1, window(S::daily, 2)},
    {"第二銘柄高値合計", {2}, &pricesumword<PriceSumSeries::second, &dailybar::high, true>, OkRule::standard, -1, window(S::daily, 2)},
    {"第二銘柄安値合計", {2}, &pricesumword<PriceSumSeries::second, &dailybar::low>, OkRule::standard, -1, window(S::daily, 2)},
    {"第二銘柄終値合計", {2}, &pricesumword<PriceSumSeries::second, &dailybar::close>, OkRule::standard, -1, window(S::daily, 2)},
    {"第二銘柄出来高合計", {2}, &library<indicators::volumesumsecond>, OkRule::standard, -1, window(S::daily, 2)},
    {"第二銘柄移動平均", {2}, &library<indicators::movingaveragesecond>, OkRule::standard, -1, window(S::daily, 2)},
    {"第二銘柄移動平均乖離率", {2}, &library<indicators::madivergencesecond>, OkRule::standard, -1, window(S::daily, 2)},
    {"第二銘柄最高値", {2}, &library<indicators::highestpricesecond>, OkRule::standard, -1, window(S::daily, 2)},
    aside<ExtremeField::high, ExtremeKind::maximum>("第二銘柄最高値出来高"),
    {"第二銘柄最安値", {2}, &library<indicators::lowestpricesecond>, OkRule::standard, -1, window(S::daily, 2)},
    aside<ExtremeField::low, ExtremeKind::minimum>("第二銘柄最安値出来高"),
    {"第二銘柄終値最高値", {2}, &library<indicators::highestclosesecond>, OkRule::standard, -1, window(S::daily, 2)},
    {"第二銘柄終値最安値", {2}, &library<indicators::lowestclosesecond>, OkRule::standard, -1, window(S::daily, 2)},
    {"第二銘柄出来高最大値", {2}, &library<indicators::maxvolumesecond>, OkRule::standard, -1, window(S::daily, 2)},
    {"第二銘柄出来高最小値", {2}, &library<indicators::minvolumesecond>, OkRule::standard, -1, window(S::daily, 2)},
    {"第二銘柄出来高合計最大値", {3}, &library<indicators::volumesummaxsecond>},
    {"第二銘柄出来高合計最小値", {3}, &library<indicators::volumesumminsecond>},
    {"第二銘柄ＲＣＩ", {2}, &library<indicators::rcisecond>, OkRule::standard, -1, window(S::daily, 2)},
    {"第二銘柄ＲＳＩ", {2}, &library<indicators::rsisecond>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"第二銘柄ＶＲ", {2}, &library<indicators::volumeratiosecond>},
    {"第二銘柄％Ｋ", {2}, &library<indicators::stochasticksecond>, OkRule::standard, -1, window(S::daily, 2)},
    {"第二銘柄％Ｄ", {3}, &library<indicators::stochasticdsecond>},
    {"第二銘柄かぎ足値", {4}, &kagivalue<indicators::kagivaluesecond>},
    {"第二銘柄かぎ足転換数", {3}, &kagiturns<indicators::kagiturncountsecond>},
    {"第二銘柄基準値", {2}, &library<indicators::ichimokulinesecond>, OkRule::standard, -1, window(S::daily, 2)},
    {"第二銘柄転換値", {2}, &library<indicators::ichimokulinesecond>, OkRule::standard, -1, window(S::daily, 2)},
    {"第二銘柄先行スパン１", {4}, &library<indicators::leadingspan1second>},
    {"第二銘柄先行スパン２", {3}, &library<indicators::leadingspan2second>},
    {"第二銘柄遅行スパン", {2}, &library<indicators::laggingspansecond>},
    {"第二銘柄出来高比率", {2}, &library<indicators::volumesharesecond>, OkRule::standard, -1, window(S::daily, 2)},
    {"第二銘柄出来高比率合計", {3}, &library<indicators::volumesharesumsecond>},
    {"第二銘柄株価上昇日出来高合計", {2}, &library<indicators::upbarvolumesumsecond>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"第二銘柄株価下降日出来高合計", {2}, &library<indicators::downbarvolumesumsecond>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"第二銘柄株価上昇日上昇幅合計", {2}, &library<indicators::upbarrisesumsecond>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"第二銘柄株価下降日下降幅合計", {2}, &library<indicators::downbarfallsumsecond>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"第二銘柄株価上昇日数", {2, 3}, &risefall<indicators::upbarcountsecond>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"第二銘柄株価下降日数", {2, 3}, &risefall<indicators::downbarcountsecond>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"第二銘柄ボリンジャーバンド", {3}, &library<indicators::bollingerbandsecond>, OkRule::standard, -1, window(S::daily, 3)},
    {"第二銘柄最高値経過日数", {2}, &library<indicators::barssincehighsecond>, OkRule::standard, -1, window(S::daily, 2)},
    {"第二銘柄最安値経過日数", {2}, &library<indicators::barssincelowsecond>, OkRule::standard, -1, window(S::daily, 2)},
    {"第二銘柄ＭＡＣＤ", {3}, &library<indicators::macdsecond>},
    {"第二銘柄ＡＴＲ", {2}, &library<indicators::averagetruerangesecond>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"第二銘柄ＰＤＩ", {2}, &library<indicators::pdisecond>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"第二銘柄ＭＤＩ", {2}, &library<indicators::mdisecond>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"第二銘柄ＡＤＸ", {3}, &library<indicators::adxsecond>},
    {"第二銘柄ＳＡＲ", {1}, &library<indicators::sarsecond>},
    energy<EnergyMeasure::strongenergy>("第二銘柄強エネルギー", 0),
    energy<EnergyMeasure::weakenergy>("第二銘柄弱エネルギー", 0),
    energy<EnergyMeasure::strongpopularity>("第二銘柄強人気", 1),
    energy<EnergyMeasure::weakpopularity>("第二銘柄弱人気", 1),
    energy<EnergyMeasure::plusenergy>("第二銘柄プラスエネルギー", 1),
    energy<EnergyMeasure::minusenergy>("第二銘柄マイナスエネルギー", 1),
    {"第二銘柄チャネルモード", {2}, &channelmode},
    {"第二銘柄チャネルモード連続日数", {2}, &channelrun, OkRule::custom},
    {"日付", {1}, &bardate<store::dailybars>, OkRule::standard, -1, onebar(S::daily)},
    {"日付２", {1}, &bardate<store::secondbars>, OkRule::standard, -1, onebar(S::daily)},
    {"年月日", {2}, &calendarword, OkRule::standard, -1, {S::daily, 0, 0, 0}},
    {"外資系売り注文数", {1}, &foreignorders<&store::tradingdateentry::sellorders>, OkRule::standard, -1, {S::none}},
    {"外資系買い注文数", {1}, &foreignorders<&store::tradingdateentry::buyorders>, OkRule::standard, -1, {S::none}},
    {"さや", {1}, &spread, OkRule::always, -1, onebar(S::daily)},
    {"さや最大値", {2}, &spreadwindow<spreadmaximum>, OkRule::custom, -1, window(S::daily, 2)},
    {"さや最小値", {2}, &spreadwindow<spreadminimum>, OkRule::custom, -1, window(S::daily, 2)},
    {"さや平均値", {2}, &spreadwindow<indicators::spreadaverage>, OkRule::custom, -1, window(S::daily, 2)},
    {"さや標準偏差", {3}, &spreadband, OkRule::custom, -1, window(S::daily, 3)},
};

}  // namespace

// Every row but the chart stock's date words reads the second stock's bars over the days
// its reach names.
std::span<const TermWord> secondwordtable()
{
    static const std::vector<TermWord> rows = [] {
        std::vector<TermWord> marked(std::begin(words), std::end(words));
        for (TermWord& word : marked) {
            if (word.word != "日付" && word.word != "年月日") {
                word.reach = alsosecond(word.reach);
            }
        }
        return marked;
    }();
    return rows;
}

}  // namespace qarn::formula
