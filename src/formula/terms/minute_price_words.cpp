// Stage 3: the prices of one minute bar, sums over the last n bars and the moving-average
// family, over the base series and, where a word has them, series ２, Ｘ and Ｙ. Every
// word is the standard call of its built-in; the trailing flag of the averages is the
// trading-day flag (0 only the bars of the evaluated bar's trading day), -1 when left out.

#include "formula/minute/minute_accessors.h"
#include "formula/minute/minute_average_rates.h"
#include "formula/minute/minute_averages.h"
#include "formula/price_sums.h"
#include "formula/terms/minute_words.h"

namespace qarn::formula {

namespace {

using enum store::MinuteSeries;
using store::minutebar;

constexpr TermWord words[] = {
    standardword<&minutebarfield, base, &minutebar::open>("分足始値"),
    standardword<&minutebarfield, second, &minutebar::open>("分足始値２"),
    standardword<&minutebarfield, x, &minutebar::open>("分足始値Ｘ"),
    standardword<&minutebarfield, y, &minutebar::open>("分足始値Ｙ"),
    standardword<&minutebarfield, base, &minutebar::high>("分足高値"),
    standardword<&minutebarfield, second, &minutebar::high>("分足高値２"),
    standardword<&minutebarfield, x, &minutebar::high>("分足高値Ｘ"),
    standardword<&minutebarfield, y, &minutebar::high>("分足高値Ｙ"),
    standardword<&minutebarfield, base, &minutebar::low>("分足安値"),
    standardword<&minutebarfield, second, &minutebar::low>("分足安値２"),
    standardword<&minutebarfield, x, &minutebar::low>("分足安値Ｘ"),
    standardword<&minutebarfield, y, &minutebar::low>("分足安値Ｙ"),
    standardword<&closepriceminute, base>("分足終値"),
    standardword<&closepriceminute, second>("分足終値２"),
    standardword<&closepriceminute, x>("分足終値Ｘ"),
    standardword<&closepriceminute, y>("分足終値Ｙ"),
    standardword<&barchangeminute, base>("分足前分足比"),
    standardword<&barchangeminute, second>("分足前分足比２"),
    standardword<&barchangeminute, x>("分足前分足比Ｘ"),
    standardword<&barchangeminute, y>("分足前分足比Ｙ"),
    standardword<&minutebarfield, base, &minutebar::volume>("分足出来高"),
    standardword<&minutebarfield, second, &minutebar::volume>("分足出来高２"),
    standardword<&minutebarfield, x, &minutebar::volume>("分足出来高Ｘ"),
    standardword<&minutebarfield, y, &minutebar::volume>("分足出来高Ｙ"),
    standardword<&minutefieldsum, base, &minutebar::open>("分足始値合計"),
    standardword<&minutefieldsum, base, &minutebar::high>("分足高値合計"),
    standardword<&minutefieldsum, second, &minutebar::high>("分足高値合計２"),
    standardword<&minutefieldsum, x, &minutebar::high>("分足高値合計Ｘ"),
    standardword<&minutefieldsum, y, &minutebar::high>("分足高値合計Ｙ"),
    standardword<&minutefieldsum, base, &minutebar::low>("分足安値合計"),
    standardword<&minutefieldsum, second, &minutebar::low>("分足安値合計２"),
    standardword<&minutefieldsum, x, &minutebar::low>("分足安値合計Ｘ"),
    standardword<&minutefieldsum, y, &minutebar::low>("分足安値合計Ｙ"),
    standardword<&minutefieldsum, base, &minutebar::close>("分足終値合計"),
    standardword<&minutefieldsum, base, &minutebar::volume>("分足出来高合計"),
    standardword<&minutefieldsum, second, &minutebar::volume>("分足出来高合計２"),
    standardword<&minutefieldsum, x, &minutebar::volume>("分足出来高合計Ｘ"),
    standardword<&minutefieldsum, y, &minutebar::volume>("分足出来高合計Ｙ"),
    standardword<&movingaverageminute, base>("分足移動平均"),
    standardword<&movingaverageminute, second>("分足移動平均２"),
    standardword<&movingaverageminute, x>("分足移動平均Ｘ"),
    standardword<&movingaverageminute, y>("分足移動平均Ｙ"),
    standardword<&madivergenceminute, base>("分足移動平均乖離率"),
    standardword<&madivergenceminute, second>("分足移動平均乖離率２"),
    standardword<&madivergenceminute, x>("分足移動平均乖離率Ｘ"),
    standardword<&madivergenceminute, y>("分足移動平均乖離率Ｙ"),
    standardword<&movingaveragetouchrateminute, base>("分足移動平均接触率"),
    standardword<&movingaveragetouchrateminute, second>("分足移動平均接触率２"),
    standardword<&movingaveragetouchrateminute, x>("分足移動平均接触率Ｘ"),
    standardword<&movingaveragetouchrateminute, y>("分足移動平均接触率Ｙ"),
    standardword<&movingaverageuprateminute, base>("分足移動平均ＵＰ率"),
    standardword<&movingaverageuprateminute, second>("分足移動平均ＵＰ率２"),
    standardword<&movingaverageuprateminute, x>("分足移動平均ＵＰ率Ｘ"),
    standardword<&movingaverageuprateminute, y>("分足移動平均ＵＰ率Ｙ"),
    standardword<&macandlecountminute, base>("分足移動平均陽陰線数"),
    standardword<&macandlecountminute, second>("分足移動平均陽陰線数２"),
};

}  // namespace

std::span<const TermWord> minutepricewordtable() { return words; }

}  // namespace qarn::formula
