// Stage 5: volume shares and up/down sums, Bollinger bands, MACD with its signal line and
// crossings, ATR and the directional indicators, SAR, the α/β/γ regression against series
// ２, energies, channel mode, ticks and best quotes, the volume-surge mode; and the
// one-argument words over the previous trading day (its prices and the pivot points) and
// over the acquisition the real-time screening tracks.

#include "common/session_time.h"
#include "formula/minute/minute_bollinger.h"
#include "formula/minute/minute_channel.h"
#include "formula/minute/minute_directional.h"
#include "formula/minute/minute_energies.h"
#include "formula/minute/minute_macd.h"
#include "formula/minute/minute_macd_modes.h"
#include "formula/minute/minute_oscillators.h"
#include "formula/minute/minute_pairing.h"
#include "formula/minute/minute_risefall.h"
#include "formula/minute/minute_signal_crosses.h"
#include "formula/minute/minute_time_words.h"
#include "formula/minute/minute_volumes.h"
#include "formula/minute/volume_surge.h"
#include "formula/terms/minute_words.h"
#include "store/minute_tables.h"

namespace qarn::formula {

namespace {

using enum store::MinuteSeries;
using store::minutebar;
using indicators::DirectionalSide;
using indicators::EnergyMeasure;
using Series = store::MinuteSeries;

// The bar counts weigh every bar 1.
template <bool Rising>
MinuteValue unitweightbarcount(EvaluationContext& context, std::int16_t n, std::int32_t offset,
                               std::int16_t flag, std::int16_t defaultvalue)
{
    return movedbarcountminute(context, base, Rising, n, offset, flag, 1, defaultvalue);
}

// The MACD words take a trailing argument that must be a 16-bit number and changes
// nothing.
MinuteValue macdwithextra(EvaluationContext& context, Series series, std::int16_t p,
                          std::int16_t q, std::int32_t offset, std::int16_t /*extra*/,
                          std::int16_t defaultvalue)
{
    return macdminute(context, series, p, q, offset, defaultvalue);
}

// The turn, the signal and the MACD mode take the same unused trailing argument; the turn
// and the signal also take their combined offset in 16 bits only.
template <auto Builtin, bool Offset16>
MinuteValue macdthreeperiod(EvaluationContext& context, Series series, std::int16_t p,
                            std::int16_t q, std::int16_t m, std::int32_t offset,
                            std::int16_t /*extra*/, std::int16_t defaultvalue)
{
    if (Offset16 && !fits16(offset)) {
        throw TermError("the combined offset leaves 16 bits");
    }
    return Builtin(context, series, p, q, m, offset, defaultvalue);
}
template <auto Builtin>
constexpr auto macdoffset16 = &macdthreeperiod<Builtin, true>;

// The gap between MACD and signal from a crossing: four arguments take the mode -1 and
// three bars, six give both; five are refused.
template <Series S>
double signalgapword(TermCall& call)
{
    call.context.barindex.argshift = call.int16(4);
    const std::int32_t combined = call.offset(4);
    const bool full = call.count() == 6;
    return detail::termvalue(signalgapminute(call.context, S, call.int16(1), call.int16(2),
                                             call.int16(3), combined, full ? call.int16(5) : -1,
                                             full ? call.int16(6) : 3, termdefault));
}

template <Series S>
constexpr TermWord signalgap(std::string_view word)
{
    return {word, {4, 6}, &signalgapword<S>};
}

// A three-period-flag word whose trailing code cannot be left out.
constexpr TermWord withcode(TermWord row)
{
    row.counts = {5};
    return row;
}

// The previous trading day's high, low and close, and its pivot P = (H + L + C) / 3, in
// full precision.
struct PreviousDay {
    double high = store::previousdayhigh;
    double low = store::previousdaylow;
    double close = store::previousdayclose;
    double pivot() const { return (high + low + close) / 3; }
};

template <float* Value>
double previousdayword(TermCall&)
{
    return *Value;
}
double pivotword(TermCall&) { return PreviousDay{}.pivot(); }
double hbopword(TermCall&)
{
    const PreviousDay day;
    return 2 * day.pivot() - 2 * day.low + day.high;
}
double lbopword(TermCall&)
{
    const PreviousDay day;
    return 2 * day.pivot() - 2 * day.high + day.low;
}

// The tracked acquisition's date-time: its time of day added to its date.
double acquisitiontime(const AcquisitionTrack& track)
{
    return static_cast<double>(track.time) + static_cast<double>(track.date);
}

template <float AcquisitionTrack::*Field>
double acquisitionword(TermCall& call)
{
    return call.context.inputs.acquisitiontrack.*Field;
}
double acquisitiondatetimeword(TermCall& call) { return acquisitiontime(call.context.inputs.acquisitiontrack); }
double acquisitiondateword(TermCall& call)
{
    return common::sessiondatebefore9(acquisitiontime(call.context.inputs.acquisitiontrack));
}
// With no acquisition recorded (date-time 0) there is no time: the word fails.
double acquisitionclockword(TermCall& call)
{
    const double moment = acquisitiontime(call.context.inputs.acquisitiontrack);
    call.ok = moment != 0;
    return common::timeofdayplus1before6(moment);
}

// The opposite price at a trade extreme counts only when the extreme was recorded too.
template <float AcquisitionTrack::*Field, float AcquisitionTrack::*Extreme>
double oppositeword(TermCall& call)
{
    const AcquisitionTrack& track = call.context.inputs.acquisitiontrack;
    call.ok = track.*Field != 0 && track.*Extreme != 0;
    return track.*Field;
}

using A = AcquisitionTrack;

constexpr TermWord words[] = {
    standardword<&volumeshareminute>("分足出来高比率"),
    standardword<&volumesharesumminute>("分足出来高比率合計"),
    standardword<&movedbarvolumesumminute, true>("分足株価上昇分足出来高合計"),
    standardword<&movedbarvolumesumminute, false>("分足株価下降分足出来高合計"),
    standardword<&movedbarsumminute, base, true>("分足株価上昇分足上昇幅合計", OkRule::standard, 0),
    standardword<&movedbarsumminute, base, false>("分足株価下降分足下降幅合計", OkRule::standard, 0),
    standardword<&unitweightbarcount<true>>("分足株価上昇分足数", OkRule::standard, 0),
    standardword<&unitweightbarcount<false>>("分足株価下降分足数", OkRule::standard, 0),
    standardword<&bollingerbandminute, base>("分足ボリンジャーバンド"),
    standardword<&bollingerbandminute, second>("分足ボリンジャーバンド２"),
    standardword<&bollingerbandminute, x>("分足ボリンジャーバンドＸ"),
    standardword<&bollingerbandminute, y>("分足ボリンジャーバンドＹ"),
    standardword<&bollingeruprateminute, base>("分足ボリンジャーバンドＵＰ率"),
    standardword<&bollingeruprateminute, second>("分足ボリンジャーバンドＵＰ率２"),
    standardword<&bollingeruprateminute, x>("分足ボリンジャーバンドＵＰ率Ｘ"),
    standardword<&bollingeruprateminute, y>("分足ボリンジャーバンドＵＰ率Ｙ"),
    standardword<&bollingercandlecountminute, base>("分足ボリンジャーバンド陽陰線数"),
    standardword<&bollingercandlecountminute, second>("分足ボリンジャーバンド陽陰線数２"),
    standardword<&barssinceextrememinute, base, true>("分足最高値経過分足数"),
    standardword<&barssinceextrememinute, base, false>("分足最安値経過分足数"),
    standardword<&macdwithextra, base>("分足ＭＡＣＤ"),
    standardword<&macdwithextra, second>("分足ＭＡＣＤ２"),
    standardword<&macdwithextra, x>("分足ＭＡＣＤＸ"),
    standardword<&macdwithextra, y>("分足ＭＡＣＤＹ"),
    standardword<macdoffset16<&macdturnminute>, base>("分足ＭＡＣＤＲ"),
    standardword<macdoffset16<&macdturnminute>, second>("分足ＭＡＣＤＲ２"),
    standardword<macdoffset16<&macdsignalminute>, base>("分足シグナル"),
    standardword<macdoffset16<&macdsignalminute>, second>("分足シグナル２"),
    standardword<macdoffset16<&macdsignalminute>, x>("分足シグナルＸ"),
    standardword<macdoffset16<&macdsignalminute>, y>("分足シグナルＹ"),
    standardword<&signalcrossrunminute, base>("分足シグナルクロス連続足数"),
    standardword<&signalcrossrunminute, second>("分足シグナルクロス連続足数２"),
    standardword<&signalcrosspriceminute, base>("分足シグナルクロス株価"),
    standardword<&signalcrosspriceminute, second>("分足シグナルクロス株価２"),
    standardword<&signalcrossvalueminute, base>("分足シグナルクロス値"),
    standardword<&signalcrossvalueminute, second>("分足シグナルクロス値２"),
    signalgap<base>("分足シグナルギャップ"),
    signalgap<second>("分足シグナルギャップ２"),
    withcode(standardword<&signalcrosscandlecountminute, base>("分足シグナルクロス陽陰線数")),
    withcode(standardword<&signalcrosscandlecountminute, second>("分足シグナルクロス陽陰線数２")),
    withcode(standardword<&signalcrossturncountminute, base>("分足シグナルクロス反転数")),
    withcode(standardword<&signalcrossturncountminute, second>("分足シグナルクロス反転数２")),
    standardword<&signalmodeminute, base>("分足シグナルモード"),
    standardword<&signalmodeminute, second>("分足シグナルモード２"),
    standardword<&macdthreeperiod<&macdmodeminute, false>, base>("分足ＭＡＣＤモード"),
    standardword<&macdthreeperiod<&macdmodeminute, false>, second>("分足ＭＡＣＤモード２"),
    standardword<&averagetruerangeminute>("分足ＡＴＲ"),
    standardword<&directionalminute, DirectionalSide::plus>("分足ＰＤＩ"),
    standardword<&directionalminute, DirectionalSide::minus>("分足ＭＤＩ"),
    standardword<&adxminute>("分足ＡＤＸ"),
    standardword<&sarminute>("分足ＳＡＲ"),
    standardword<&correlationalphaminute>("分足α値", OkRule::standard, 0),
    standardword<&correlationbetaminute>("分足β値", OkRule::standard, 0),
    standardword<&correlationgammaminute>("分足γ値", OkRule::standard, 0),
    standardword<&energyminute, EnergyMeasure::strongenergy>("分足強エネルギー"),
    standardword<&energyminute, EnergyMeasure::weakenergy>("分足弱エネルギー"),
    standardword<&energyminute, EnergyMeasure::strongpopularity>("分足強人気"),
    standardword<&energyminute, EnergyMeasure::weakpopularity>("分足弱人気"),
    standardword<&energyminute, EnergyMeasure::plusenergy>("分足プラスエネルギー"),
    standardword<&energyminute, EnergyMeasure::minusenergy>("分足マイナスエネルギー"),
    standardword<&channelmodeminute, base>("分足チャネルモード", OkRule::standard, 0),
    standardword<&channelmodeminute, second>("分足チャネルモード２", OkRule::standard, 0),
    standardword<&channelmodeminute, x>("分足チャネルモードＸ", OkRule::standard, 0),
    standardword<&channelmodeminute, y>("分足チャネルモードＹ", OkRule::standard, 0),
    standardword<&channelmoderunminute, base>("分足チャネルモード連続足数", OkRule::standard, 0),
    standardword<&channelmoderunminute, second>("分足チャネルモード連続足数２", OkRule::standard, 0),
    standardword<&channelmodepriceminute, base>("分足チャネルモード株価", OkRule::standard, 0),
    standardword<&channelmodepriceminute, second>("分足チャネルモード株価２", OkRule::standard, 0),
    standardword<&channelmodepointminute, base>("分足チャネルモードポイント"),
    standardword<&channelmodepointminute, second>("分足チャネルモードポイント２"),
    standardword<&minutebarfield, base, &minutebar::pricetickcount>("分足価格ティック"),
    standardword<&minutebarfield, base, &minutebar::volumetickcount>("分足出来高ティック"),
    standardword<&minutebarfield, base, &minutebar::askquantity>("分足最良売り気配数"),
    standardword<&minutebarfield, base, &minutebar::asktotalquantity>("分足最良売り気配合計数"),
    standardword<&minutebarfield, base, &minutebar::bidquantity>("分足最良買い気配数"),
    standardword<&minutebarfield, base, &minutebar::bidtotalquantity>("分足最良買い気配合計数"),
    standardword<&minutebarfield, base, &minutebar::askprice>("分足最良売り気配値"),
    standardword<&minutebarfield, second, &minutebar::askprice>("分足最良売り気配値２"),
    standardword<&minutebarfield, base, &minutebar::bidprice>("分足最良買い気配値"),
    standardword<&minutebarfield, second, &minutebar::bidprice>("分足最良買い気配値２"),
    standardword<&volumesurgemodeminute, SurgeSession::day>("分足出来高急増モード"),
    standardword<&volumesurgemodeminute, SurgeSession::evening>("分足Ｅ出来高急増モード"),
    oneargument("分足前日始値", &previousdayword<&store::previousdayopen>),
    oneargument("分足前日高値", &previousdayword<&store::previousdayhigh>),
    oneargument("分足前日安値", &previousdayword<&store::previousdaylow>),
    oneargument("分足前日終値", &previousdayword<&store::previousdayclose>),
    oneargument("分足前日出来高", &previousdayword<&store::previousdayvolume>),
    oneargument("分足ＰＩＶＯＴ", &pivotword),
    oneargument("分足ＨＢＯＰ", &hbopword),
    oneargument("分足ＬＢＯＰ", &lbopword),
    oneargument("分足取得価格", &acquisitionword<&A::price>),
    oneargument("分足取得時刻", &acquisitionclockword, OkRule::custom),
    oneargument("分足取得日付", &acquisitiondateword),
    oneargument("分足取得日時", &acquisitiondatetimeword),
    oneargument("分足取得確認", &acquisitionword<&A::confirmed>, OkRule::always),
    oneargument("分足売買後最高値", &acquisitionword<&A::highafter>),
    oneargument("分足売買前最高値", &acquisitionword<&A::highbefore>),
    oneargument("分足売買後最高値時安値", &oppositeword<&A::lowathighafter, &A::highafter>, OkRule::custom),
    oneargument("分足売買前最高値時安値", &oppositeword<&A::lowathighbefore, &A::highbefore>, OkRule::custom),
    oneargument("分足売買後最安値", &acquisitionword<&A::lowafter>),
    oneargument("分足売買前最安値", &acquisitionword<&A::lowbefore>),
    oneargument("分足売買後最安値時高値", &oppositeword<&A::highatlowafter, &A::lowafter>, OkRule::custom),
    oneargument("分足売買前最安値時高値", &oppositeword<&A::highatlowbefore, &A::lowbefore>, OkRule::custom),
};

}  // namespace

std::span<const TermWord> minutebandwordtable() { return words; }

}  // namespace qarn::formula
