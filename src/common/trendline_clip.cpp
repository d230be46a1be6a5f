#include "common/trendline_clip.h"

#include <string>

#include "common/chart_mapping.h"
#include "common/chart_source.h"
#include "common/common_tables.h"
#include "common/session_time.h"

namespace qarn::common {

using platform::DateTime;
using platform::Money;

namespace {

constexpr Money notfound = -999 * platform::moneyScale;

/// Whether an extended line may pass a minute slot: a view cut at the start of the day
/// shows the evening session only (from 16:30), one cut at its end the day session only.
/// The slot's "hh:nn" counts the hours after midnight as 24 to 32, so a text comparison
/// orders the whole session.
bool insidecutsession(DateTime slotdate, const minutechartwindow& window)
{
    const std::string time = hourplus24upto8(platform::formatTime(slotdate).substr(0, 5));
    if (window.startcut > 0 && time < "16:30") {
        return false;
    }
    return !(window.endcut > 0 && time >= "16:30");
}

}  // namespace

bool trendlineclip(DateTime date1, Money price1, DateTime date2, Money price2, int series)
{
    trendlinefirstdate = trendlinelastdate = -999;
    trendlinefirstprice = trendlinelastprice = notfound;
    const auto scale = seriesscale(series);
    if (date1 == date2 || !scale) {
        return false;
    }
    const bool ordered = date1 < date2;
    const DateTime datea = ordered ? date1 : date2;
    const DateTime dateb = ordered ? date2 : date1;
    const Money pricea = ordered ? price1 : price2;
    const Money priceb = ordered ? price2 : price1;

    const chartsource& source = currentchartsource();
    const long long positiona = source.barposition(series, datea);
    const long long positionb = source.barposition(series, dateb);
    if (positiona == -999 || positionb == -999 || positionb - positiona < 1) {
        return false;
    }
    const float slope = static_cast<float>(platform::moneyToDouble(priceb - pricea) /
                                           static_cast<double>(positionb - positiona));
    const auto rise = platform::moneyFromDouble(static_cast<double>(positionb) * slope);
    if (!rise) {
        return false;
    }
    const float intercept = static_cast<float>(platform::moneyToDouble(priceb - *rise));

    const chartview view = source.view();
    const bool minute = series == seriesminute;
    const minutechartwindow window = minute ? minutewindowof(view) : minutechartwindow{};

    auto visit = [&](const chartbar& bar) {
        if (!view.ShowTrendlineExtension && (bar.date < datea || bar.date > dateb)) {
            return;
        }
        // Empty bars are passed over before their position is looked up: a bar outside
        // the loaded series has no date to look up.
        if (bar.empty) {
            return;
        }
        const auto price = platform::moneyFromDouble(
            intercept + static_cast<double>(slope) * source.barposition(series, bar.date));
        if (!price || !(scale->low < *price && *price < scale->high)) {
            return;
        }
        if (minute && view.ShowTrendlineExtension && !insidecutsession(bar.date, window)) {
            return;
        }
        if (trendlinefirstprice == notfound) {
            trendlinefirstdate = bar.date;
            trendlinefirstprice = *price;
        } else {
            trendlinelastdate = bar.date;
            trendlinelastprice = *price;
        }
    };

    if (minute) {
        for (long long i = 1; i <= window.slots(); ++i) {
            visit(source.bar(series, window.newestslot(view.minutedisplayday) - i + 1));
        }
    } else {
        const long long end = source.lastshownbar(series);
        for (long long i = 1; i <= view.barsshown; ++i) {
            visit(source.bar(series, end - view.barsshown + i));
        }
    }
    return trendlinefirstprice != notfound && trendlinelastprice != notfound;
}

}  // namespace qarn::common
