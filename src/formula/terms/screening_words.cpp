// Stage 9: what the real-time screening and its formulas read back of their own state. The
// MPVA band and the range ratio against the daily bars (built-ins), the values a screening
// pass keeps for the stock it evaluates and the order variables that script statements
// set, the manual-trade requests and state flags of the screening window, the bar lengths
// of the chart stock's minute series, the value of a resolved argument, and the M-point
// values of the four minute series.

#include "formula/minute/minute_time_words.h"
#include "formula/minute/minute_vwap.h"
#include "formula/mpoint_minute.h"
#include "formula/terms/minute_words.h"
#include "settings/settings.h"

namespace qarn::formula {

namespace {

using enum VwapSession;
using Series = store::MinuteSeries;

// 分足レンジ率(n, x, o [, a]): x must be a 16-bit number but changes nothing; a is added
// to the minute close.
double rangeratioword(TermCall& call)
{
    call.int16(2);
    call.context.barindex.argshift = call.int16(3);
    const double add = call.count() > 3 ? call.number(4) : 0;
    return detail::termvalue(rangeratiominute(call.context, call.int16(1), call.offset(3), add, termdefault));
}

template <auto Field>
double ordervalue(TermCall& call)
{
    return call.context.orders.*Field;
}

template <const std::int16_t* Minutes>
double barlength(TermCall&)
{
    return *Minutes;
}

// 分足特殊文字値(v): the number the argument resolver made of v, in 16 bits.
double argumentvalue(TermCall& call) { return call.int16(1); }

// (n, d, c, m, o): search modes 0 and 2 run the series' search first, whose value stands
// when selector c has none; any other mode reads what the series' last search left.
template <Series S>
double mpointword(TermCall& call)
{
    const std::int16_t mode = call.int16(4);
    double value = 0;  // the operand's value as the evaluator started it
    if (mode == 0 || mode == 2) {
        call.context.barindex.argshift = call.int16(5);
        value = mpointvalueminute(S, call.int16(1), call.int16(2), mode, call.offset(5), termdefault,
                                  call.context.barindex, call.context.mpoint);
    }
    const auto item = mpointitem(call.context.mpoint.of(S), call.int16(3), MpointItemRule::minute);
    call.ok = item.has_value();
    return item.value_or(value);
}

constexpr TermWord words[] = {
    standardword<&mpvavalueminute, whole>("分足ＭＰＶＡ値", OkRule::standard, 0),
    standardword<&mpvavalueminute, evening>("分足ＥＭＰＶＡ値", OkRule::standard, 0),
    {"分足レンジ率", {3, 4}, &rangeratioword},
    oneargument("分足歩み情報", &inputfield<&FormulaInputs::screenedtickrun>, OkRule::standard),
    oneargument("分足ランキング順位", &inputfield<&FormulaInputs::screenedrank>, OkRule::standard),
    oneargument("分析仮情報", &ordervalue<&OrderVariables::analysistemp>, OkRule::standard),
    oneargument("エントリー倍率", &ordervalue<&OrderVariables::entrymagnification>, OkRule::standard),
    oneargument("返済分割数", &ordervalue<&OrderVariables::divisionnumber>, OkRule::standard),
    oneargument("指し値価格", &inputfield<&FormulaInputs::screeninglimitprice>, OkRule::always),
    oneargument("新規指し値ＩＤ", &ordervalue<&OrderVariables::newlimitpriceid>, OkRule::always),
    oneargument("返済指し値ＩＤ", &ordervalue<&OrderVariables::paylimitpriceid>, OkRule::always),
    oneargument("利益確定幅", &ordervalue<&OrderVariables::profitmargin>, OkRule::always),
    oneargument("ロスカット幅", &ordervalue<&OrderVariables::cutlossmargin>, OkRule::always),
    oneargument("ロスカット率", &ordervalue<&OrderVariables::cutlossrate>, OkRule::always),
    oneargument("動的シミュレーションモード", &ordervalue<&OrderVariables::qarnautodealsimulation>, OkRule::always),
    oneargument("分足手動取引エントリー", &inputfield<&FormulaInputs::manualentryrequest>, OkRule::standard),
    oneargument("分足手動取引イグジット", &inputfield<&FormulaInputs::manualexitrequest>, OkRule::standard),
    oneargument("分足手動取引キャンセル", &inputfield<&FormulaInputs::manualcancelrequest>, OkRule::standard),
    oneargument("分足ＳＱ売買最終日", &inputfield<&FormulaInputs::sqlastday>, OkRule::always),
    oneargument("分足イブニングスクリーニング停止", &inputfield<&FormulaInputs::eveningscreeningstop>, OkRule::always),
    oneargument("分足注文執行中", &inputfield<&FormulaInputs::orderinprogress>, OkRule::always),
    oneargument("分足値", &barlength<&settings::minutesperbar>, OkRule::always),
    oneargument("分足値Ｘ", &barlength<&settings::minutesperbarx>, OkRule::always),
    oneargument("分足値Ｙ", &barlength<&settings::minutesperbary>, OkRule::always),
    oneargument("分足特殊文字値", &argumentvalue, OkRule::always),
    {"分足ＭＰＯＩＮＴ値", {5}, &mpointword<Series::base>, OkRule::custom},
    {"分足ＭＰＯＩＮＴ値２", {5}, &mpointword<Series::second>, OkRule::custom},
    {"分足ＭＰＯＩＮＴ値Ｘ", {5}, &mpointword<Series::x>, OkRule::custom},
    {"分足ＭＰＯＩＮＴ値Ｙ", {5}, &mpointword<Series::y>, OkRule::custom},
};
static_assert(std::size(words) == 29);

}  // namespace

std::span<const TermWord> screeningwordtable() { return words; }

}  // namespace qarn::formula
