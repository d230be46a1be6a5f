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

// Each row binds the series, and where needed the bar field, as template arguments, so one
// built-in serves several words. The series is written twice, in the call and in the reach that
// reaching attaches, and the compiler accepts a mismatch, so change both together. For a window
// row the reach takes its length from argument 1 and its end from argument 2: an average over 5
// bars covers those 5. The bar-change rows pass 1 as well, because a change needs the bar before,
// so they cover two bars. The touch-rate, up-rate and candle-count rows attach no reach here.
constexpr TermWord words[] = {
    reaching(standardword<&minutebarfield, base, &minutebar::open>("分足始値"), minuteonebar(base)),
    reaching(standardword<&minutebarfield, second, &minutebar::open>("分足始値２"), minuteonebar(second)),
    reaching(standardword<&minutebarfield, x, &minutebar::open>("分足始値Ｘ"), minuteonebar(x)),
    reaching(standardword<&minutebarfield, y, &minutebar::open>("分足始値Ｙ"), minuteonebar(y)),
    reaching(standardword<&minutebarfield, base, &minutebar::high>("分足高値"), minuteonebar(base)),
    reaching(standardword<&minutebarfield, second, &minutebar::high>("分足高値２"), minuteonebar(second)),
    reaching(standardword<&minutebarfield, x, &minutebar::high>("分足高値Ｘ"), minuteonebar(x)),
    reaching(standardword<&minutebarfield, y, &minutebar::high>("分足高値Ｙ"), minuteonebar(y)),
    reaching(standardword<&minutebarfield, base, &minutebar::low>("分足安値"), minuteonebar(base)),
    reaching(standardword<&minutebarfield, second, &minutebar::low>("分足安値２"), minuteonebar(second)),
    reaching(standardword<&minutebarfield, x, &minutebar::low>("分足安値Ｘ"), minuteonebar(x)),
    reaching(standardword<&minutebarfield, y, &minutebar::low>("分足安値Ｙ"), minuteonebar(y)),
    reaching(standardword<&closepriceminute, base>("分足終値"), minuteonebar(base)),
    reaching(standardword<&closepriceminute, second>("分足終値２"), minuteonebar(second)),
    reaching(standardword<&closepriceminute, x>("分足終値Ｘ"), minuteonebar(x)),
    reaching(standardword<&closepriceminute, y>("分足終値Ｙ"), minuteonebar(y)),
    reaching(standardword<&barchangeminute, base>("分足前分足比"), minuteonebar(base, 1)),
    reaching(standardword<&barchangeminute, second>("分足前分足比２"), minuteonebar(second, 1)),
    reaching(standardword<&barchangeminute, x>("分足前分足比Ｘ"), minuteonebar(x, 1)),
    reaching(standardword<&barchangeminute, y>("分足前分足比Ｙ"), minuteonebar(y, 1)),
    reaching(standardword<&minutebarfield, base, &minutebar::volume>("分足出来高"), minuteonebar(base)),
    reaching(standardword<&minutebarfield, second, &minutebar::volume>("分足出来高２"), minuteonebar(second)),
    reaching(standardword<&minutebarfield, x, &minutebar::volume>("分足出来高Ｘ"), minuteonebar(x)),
    reaching(standardword<&minutebarfield, y, &minutebar::volume>("分足出来高Ｙ"), minuteonebar(y)),
    reaching(standardword<&minutefieldsum, base, &minutebar::open>("分足始値合計"), minutewindow(base)),
    reaching(standardword<&minutefieldsum, base, &minutebar::high>("分足高値合計"), minutewindow(base)),
    reaching(standardword<&minutefieldsum, second, &minutebar::high>("分足高値合計２"), minutewindow(second)),
    reaching(standardword<&minutefieldsum, x, &minutebar::high>("分足高値合計Ｘ"), minutewindow(x)),
    reaching(standardword<&minutefieldsum, y, &minutebar::high>("分足高値合計Ｙ"), minutewindow(y)),
    reaching(standardword<&minutefieldsum, base, &minutebar::low>("分足安値合計"), minutewindow(base)),
    reaching(standardword<&minutefieldsum, second, &minutebar::low>("分足安値合計２"), minutewindow(second)),
    reaching(standardword<&minutefieldsum, x, &minutebar::low>("分足安値合計Ｘ"), minutewindow(x)),
    reaching(standardword<&minutefieldsum, y, &minutebar::low>("分足安値合計Ｙ"), minutewindow(y)),
    reaching(standardword<&minutefieldsum, base, &minutebar::close>("分足終値合計"), minutewindow(base)),
    reaching(standardword<&minutefieldsum, base, &minutebar::volume>("分足出来高合計"), minutewindow(base)),
    reaching(standardword<&minutefieldsum, second, &minutebar::volume>("分足出来高合計２"), minutewindow(second)),
    reaching(standardword<&minutefieldsum, x, &minutebar::volume>("分足出来高合計Ｘ"), minutewindow(x)),
    reaching(standardword<&minutefieldsum, y, &minutebar::volume>("分足出来高合計Ｙ"), minutewindow(y)),
    reaching(standardword<&movingaverageminute, base>("分足移動平均"), minutewindow(base)),
    reaching(standardword<&movingaverageminute, second>("分足移動平均２"), minutewindow(second)),
    reaching(standardword<&movingaverageminute, x>("分足移動平均Ｘ"), minutewindow(x)),
    reaching(standardword<&movingaverageminute, y>("分足移動平均Ｙ"), minutewindow(y)),
    reaching(standardword<&madivergenceminute, base>("分足移動平均乖離率"), minutewindow(base)),
    reaching(standardword<&madivergenceminute, second>("分足移動平均乖離率２"), minutewindow(second)),
    reaching(standardword<&madivergenceminute, x>("分足移動平均乖離率Ｘ"), minutewindow(x)),
    reaching(standardword<&madivergenceminute, y>("分足移動平均乖離率Ｙ"), minutewindow(y)),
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

// The span takes its length from the array, so a new row needs no count here, though the word
// count stated in minute_words.h has to be kept in step by hand. The array is constexpr at
// namespace scope: the view stays valid for the whole run and can be taken even while other
// globals are being initialised. Since the array sits in the unnamed namespace, this function is
// the way other files reach the rows.
std::span<const TermWord> minutepricewordtable() { return words; }

}  // namespace qarn::formula
