/*
 * Walks two minute series back from one offset, collects matching bars as two columns of samples,
 * and reduces them to an intercept, a slope or a correlation. The three measures reach
 * pairedseriesminute through samplepairs and share the global correlation tables, so each call
 * replaces or reuses what the last one left there. Raw values go first into work rows held by the
 * context, because a deviation needs older rows to average, and are then copied or converted into
 * rows 1 to n. With flag 0 the global second stock may be switched and reloaded, which has to
 * happen before the series are opened for reading.
 */
#include "formula/minute/minute_pairing.h"

#include <algorithm>
#include <cmath>

#include "common/text_split.h"
#include "formula/minute/minute_macd.h"
#include "indicators/correlation.h"
#include "indicators/indicator_tables.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/minute_loader.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::formula {

namespace {

// Both codes are negative, so they cannot collide with a deviation length c above 0, and they ask
// for no extra older rows.
constexpr std::int16_t macdcode = -1000;
constexpr std::int16_t candlecode = -2000;

/// The chart stock's counters that a load of the second stock's daily bars moves.
class ChartDayAxis {
public:
    // The copy is taken at construction, so the object has to exist before the load. The order of
    // the eight values is the one restore() writes back; a counter added here needs its line
    // there.
    ChartDayAxis()
        : values_{store::newestdayindex,        store::dailytableendindex,
                  store::weeklycount,           store::weeklydisplayendindex,
                  store::weeklytableendindex,   store::monthlycount,
                  store::monthlydisplayendindex, store::monthlytableendindex}
    {
    }
    // Runs when called, not on destruction, so a new return between the load and this call would
    // have to call it too.
    void restore() const
    {
        store::newestdayindex = values_[0];
        store::dailytableendindex = values_[1];
        store::weeklycount = values_[2];
        store::weeklydisplayendindex = values_[3];
        store::weeklytableendindex = values_[4];
        store::monthlycount = values_[5];
        store::monthlydisplayendindex = values_[6];
        store::monthlytableendindex = values_[7];
    }

private:
    std::array<int, 8> values_;
};

/// Makes the correlation stock the second stock when it is another one; false when it
/// cannot be found.
bool selectcorrelationstock()
{
    const std::int32_t code = settings::correlation_meigaracode;
    // A stock already selected returns before any load, so a series of calls at successive offsets
    // loads it once.
    if (store::secondstockcode == code) {
        return true;
    }
    const int slot = store::secondstockselect(code);
    if (slot == -999) {
        return false;
    }
    // As of the chart stock's loaded end day, so that its own day axis stays what it was.
    const ChartDayAxis axis;
    // Read before the load, which moves newestdayindex. When no daily bar is loaded at that index,
    // the date passed on is 0.
    const platform::DateTime asof =
        store::dailybars.contains(store::newestdayindex) ? store::dailybars[store::newestdayindex].date
                                                        : platform::DateTime{0};
    store::dailypriceloadsecond(slot, asof);
    // Put back at once, so that the minute load below already runs with the chart stock's own
    // counters.
    axis.restore();
    store::secondstockselect(code);
    store::minutebarloadsecond(slot);
    return true;
}

// True for every negative code except -2000: -1000 and, say, -5 pair by position, while 0,
// positive codes and -2000 need equal times.
bool pairbyposition(std::int16_t c) { return c == macdcode || (c < 0 && c != candlecode); }

// With two possible values, a window of bars in one direction has no spread, and γ is then 0.
float candle(const store::minutebar& bar) { return bar.close >= bar.open ? 1.0f : -1.0f; }

/// (value - mean) / mean x 10,000 against the mean of the c values ending at row j.
std::optional<float> deviation(const std::vector<float>& values, std::size_t j, std::int32_t c)
{
    double sum = 0;
    // j must be at least c: a smaller j would take in the unused row 0 or wrap around, the index
    // being unsigned. For 100, 102, 104 and c = 3 the mean is 102 and the result 2 / 102 x 10,000,
    // about 196.
    for (std::size_t i = j - static_cast<std::size_t>(c) + 1; i <= j; ++i) {
        sum += values[i];
    }
    const double mean = sum / c;
    // A mean of 0 has no ratio, and this makes the whole pairing fail instead of yielding a sample
    // of 0.
    if (mean == 0) {
        return std::nullopt;
    }
    return static_cast<float>((values[j] - mean) / mean * 100 * 100);
}

/// Pairs into the correlation samples: true with n pairs, false with fewer; nothing when
/// the pairing failed.
std::optional<bool> samplepairs(EvaluationContext& context, std::int16_t c, std::int16_t n,
                                std::int32_t offset, std::int16_t flag)
{
    const std::optional<std::int32_t> pairs = pairedseriesminute(
        context, c, n, offset, indicators::correlationsamplex, indicators::correlationsampley, flag);
    // Too few pairs come back as 0, so the comparison fails for n above 0. For n of 0 it holds,
    // and the caller goes on with empty tables.
    return pairs ? std::optional<bool>(*pairs == n) : std::nullopt;
}

/// α (the line's value at 0) or β (its slope) of the least-squares line through the pairs.
MinuteValue fitted(EvaluationContext& context, std::int16_t c, std::int16_t n, std::int32_t offset,
                   std::int16_t flag, std::int16_t defaultvalue, bool slope)
{
    const std::optional<bool> paired = samplepairs(context, c, n, offset, flag);
    // An empty result is a failure and passes on as nothing; a false one means too few pairs and
    // becomes the default.
    if (!paired || !*paired) {
        return paired ? MinuteValue(defaultvalue) : std::nullopt;
    }
    // Series ２ is x and the base is y, so the slope is the base's change per unit of series ２;
    // swapping them gives another line.
    const auto line = indicators::leastsquaresline(indicators::correlationsamplex,
                                                   indicators::correlationsampley);
    if (!line) {
        return std::nullopt;  // a singular fit
    }
    return slope ? line->slope : line->intercept;
}

/// The number of γ's file mode; 0 when the file is missing or holds none.
float gammafromfile()
{
    const std::optional<std::string> text =
        platform::readFileBytes(platform::applicationFolder() + "第二銘柄情報.txt");
    if (!text) {
        return 0;
    }
    // A view into text, which has to outlive it. Trailing line ends go first, or the last line
    // would be the empty rest after the final newline.
    std::string_view rest(*text);
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) {
        rest.remove_suffix(1);
    }
    const std::size_t newline = rest.find_last_of('\n');
    const std::string_view last = newline == std::string_view::npos ? rest : rest.substr(newline + 1);
    // Code page 932 never uses "," or ";" inside a character, so the bytes split as text.
    common::TextParts fields;
    common::textsplit(last, ",", fields);
    common::TextParts parts;
    // TextParts is read from 1. A last line of "A;0.83,B" has the first field "A;0.83", whose
    // second part gives 0.83.
    if (common::textsplit(fields[1], ";", parts) < 2) {
        return 0;
    }
    const std::optional<double> value = platform::parseNumber(parts[2]);
    return value ? static_cast<float>(*value) : 0.0f;
}

}  // namespace

std::optional<std::int32_t> pairedseriesminute(EvaluationContext& context, std::int16_t c,
                                               std::int16_t n, std::int32_t offset,
                                               platform::Table<float>& xs,
                                               platform::Table<float>& ys, std::int16_t flag)
{
    // Any other flag takes the second stock as it is loaded now.
    if (flag == 0 && !selectcorrelationstock()) {
        return std::nullopt;
    }
    // A deviation code asks for c older rows. With c = 3 and n = 2 the total is 5: sample 1 is row
    // 4 against the mean of rows 2 to 4, sample 2 is row 5 against rows 3 to 5.
    const std::int32_t before = std::max<std::int32_t>(c, 0);
    const std::int32_t total = before + n;
    if (total < 0) {
        return std::nullopt;
    }
    const MinuteBars base(store::MinuteSeries::base, context);
    const MinuteBars second(store::MinuteSeries::second, context);
    const std::optional<std::int32_t> f = base.find(offset);
    const std::optional<std::int32_t> g = second.find(offset);
    if (!f || !g) {
        return std::nullopt;
    }
    // Bars count from 1, so a position below that is a shortage of bars, not a failure.
    if (*f < 1 || *g < 1) {
        return 0;
    }
    // The pairs fill rows total down to 1 of the work rows, newest last.
    std::vector<float>& x = context.pairingx;
    std::vector<float>& y = context.pairingy;
    // Row 0 is a spare that lets rows count from 1.
    x.assign(static_cast<std::size_t>(total) + 1, 0);
    y.assign(static_cast<std::size_t>(total) + 1, 0);
    const MacdLine basemacd(context, store::MinuteSeries::base, 9, 25, -999);
    const MacdLine secondmacd(context, store::MinuteSeries::second, 9, 25, -999);
    // The row filled last; it starts one past the end, and reaching 1 means that every row is
    // filled.
    std::int32_t e = total + 1;
    std::int32_t b = *f;
    std::int32_t s = *g;
    while (s >= 1 && e > 1) {
        const store::minutebar& bx = second[s];
        const store::minutebar& by = base[b];
        if (pairbyposition(c) || wholeseconds(bx.datetime) == wholeseconds(by.datetime)) {
            --e;
            const auto row = static_cast<std::size_t>(e);
            if (c == macdcode) {
                // The MACD of the bars walked back to, as a call at that earlier bar sees it.
                const MinuteValue mx = secondmacd.atbar(s);
                const MinuteValue my = basemacd.atbar(b);
                if (!mx || !my) {
                    return std::nullopt;
                }
                x[row] = *mx;
                y[row] = *my;
            } else if (c == candlecode) {
                x[row] = candle(bx);
                y[row] = candle(by);
            } else {
                x[row] = bx.close;
                y[row] = by.close;
            }
            // The base's oldest bar is used up; stopping before the decrement keeps base[0] from
            // being read. The loop condition guards s in the same way.
            if (b == 1) {
                break;
            }
            --b;
            --s;
        } else if (bx.datetime > by.datetime) {
            // The side with the later bar steps back alone, so no match is jumped over. With
            // series ２ at 10:03 and the base at 10:02, series ２ moves. This relies on both series
            // running in time order.
            --s;
        } else if (--b == 0) {
            break;
        }
    }
    // The oldest rows would still hold their initial zeros, so a partial set is not handed out.
    if (e != 1) {
        return 0;
    }
    // A shortage has returned by now and left xs and ys untouched; a zero mean below returns with
    // them partly filled.
    xs.reset(static_cast<std::size_t>(std::max<std::int16_t>(n, 0)));
    ys.reset(static_cast<std::size_t>(std::max<std::int16_t>(n, 0)));
    for (std::int32_t k = 1; k <= n; ++k) {
        const auto j = static_cast<std::size_t>(before + k);
        if (before == 0) {
            xs[static_cast<std::size_t>(k)] = x[j];
            ys[static_cast<std::size_t>(k)] = y[j];
            continue;
        }
        const std::optional<float> dx = deviation(x, j, before);
        const std::optional<float> dy = deviation(y, j, before);
        if (!dx || !dy) {
            return std::nullopt;
        }
        xs[static_cast<std::size_t>(k)] = *dx;
        ys[static_cast<std::size_t>(k)] = *dy;
    }
    return n;
}

MinuteValue correlationalphaminute(EvaluationContext& context, std::int16_t c, std::int16_t n,
                                   std::int32_t offset, std::int16_t flag, std::int16_t defaultvalue)
{
    return fitted(context, c, n, offset, flag, defaultvalue, false);
}

MinuteValue correlationbetaminute(EvaluationContext& context, std::int16_t c, std::int16_t n,
                                  std::int32_t offset, std::int16_t flag, std::int16_t defaultvalue)
{
    return fitted(context, c, n, offset, flag, defaultvalue, true);
}

MinuteValue correlationgammaminute(EvaluationContext& context, std::int16_t c, std::int16_t n,
                                   std::int32_t offset, std::int16_t flag, std::int16_t defaultvalue)
{
    // Both tables are reset to n rows before any return, file mode included. α and β have no such
    // step, so after too few pairs they leave the tables as they were.
    indicators::correlationsamplex.reset(static_cast<std::size_t>(std::max<std::int16_t>(n, 0)));
    indicators::correlationsampley.reset(static_cast<std::size_t>(std::max<std::int16_t>(n, 0)));
    if (flag == gammafilemode) {
        return gammafromfile();
    }
    const std::optional<bool> paired = samplepairs(context, c, n, offset, flag);
    if (!paired || !*paired) {
        return paired ? MinuteValue(defaultvalue) : std::nullopt;
    }
    if (n < 1) {
        return std::nullopt;  // the means divide by 0
    }
    const platform::Table<float>& xs = indicators::correlationsamplex;
    const platform::Table<float>& ys = indicators::correlationsampley;
    float sx = 0;
    float sy = 0;
    for (std::int32_t k = 1; k <= n; ++k) {
        sx += xs[static_cast<std::size_t>(k)];
        sy += ys[static_cast<std::size_t>(k)];
    }
    const float mx = sx / n;
    const float my = sy / n;
    float sxy = 0;
    float syy = 0;
    float sxx = 0;
    for (std::int32_t k = 1; k <= n; ++k) {
        const float dx = xs[static_cast<std::size_t>(k)] - mx;
        const float dy = ys[static_cast<std::size_t>(k)] - my;
        sxy += dx * dy;
        syy += dy * dy;
        sxx += dx * dx;
    }
    // For x = 1, 2, 3 and y = 2, 4, 6 the sums are sxy 4, syy 8 and sxx 2, so spread and sxy / n
    // are both 4 / 3 and γ is 1. A spread of 0 would divide by zero, hence the test below.
    const float spread = std::sqrt(syy / n) * std::sqrt(sxx / n);
    if (spread == 0) {
        return 0.0f;
    }
    return (sxy / n) / spread;
}

}  // namespace qarn::formula
