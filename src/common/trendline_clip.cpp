#include "common/trendline_clip.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/chart_source.h"
#include "common/common_tables.h"
#include "common/session_time.h"

namespace qarn::common {

using platform::DateTime;
using platform::Money;

namespace {

constexpr Money notfound = -999 * platform::moneyScale;
constexpr long long notlooked = -1000;  // below any position a lookup answers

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

/// The line through two anchors, oldest first, over bar positions.
struct anchoredline {
    DateTime datea = 0;
    DateTime dateb = 0;
    float slope = 0;
    float intercept = 0;
    pricescale scale;

    /// The line's price at a bar position, when it lies strictly inside the scale.
    std::optional<Money> inside(long long position) const
    {
        const auto price = platform::moneyFromDouble(intercept + static_cast<double>(slope) * position);
        if (!price || !(scale.low < *price && *price < scale.high)) {
            return std::nullopt;
        }
        return price;
    }
};

/// Clears the ends and sets up the line; nothing when it has no two distinct known anchors.
std::optional<anchoredline> anchor(DateTime date1, Money price1, DateTime date2, Money price2, int series,
                                   const std::function<long long(DateTime)>& position)
{
    trendlinefirstdate = trendlinelastdate = -999;
    trendlinefirstprice = trendlinelastprice = notfound;
    const auto scale = seriesscale(series);
    if (date1 == date2 || !scale) {
        return std::nullopt;
    }
    const bool ordered = date1 < date2;
    anchoredline line;
    line.datea = ordered ? date1 : date2;
    line.dateb = ordered ? date2 : date1;
    const Money pricea = ordered ? price1 : price2;
    const Money priceb = ordered ? price2 : price1;
    const long long positiona = position(line.datea);
    const long long positionb = position(line.dateb);
    if (positiona == -999 || positionb == -999 || positionb - positiona < 1) {
        return std::nullopt;
    }
    line.slope = static_cast<float>(platform::moneyToDouble(priceb - pricea) /
                                    static_cast<double>(positionb - positiona));
    const auto rise = platform::moneyFromDouble(static_cast<double>(positionb) * line.slope);
    if (!rise) {
        return std::nullopt;
    }
    line.intercept = static_cast<float>(platform::moneyToDouble(priceb - *rise));
    line.scale = *scale;
    return line;
}

/// A passing bar: the first one found is the first end, every later one the last end.
void takeend(DateTime date, Money price)
{
    if (trendlinefirstprice == notfound) {
        trendlinefirstdate = date;
        trendlinefirstprice = price;
    } else {
        trendlinelastdate = date;
        trendlinelastprice = price;
    }
}

bool bothends() { return trendlinefirstprice != notfound && trendlinelastprice != notfound; }

bool barclip(DateTime date1, Money price1, DateTime date2, Money price2, int series)
{
    const auto line = anchor(date1, price1, date2, price2, series,
                             [series](DateTime date) { return currentchartsource().barposition(series, date); });
    if (!line) {
        return false;
    }
    const chartsource& source = currentchartsource();
    const chartview view = source.view();
    const long long end = source.lastshownbar(series);
    for (long long i = 1; i <= view.barsshown; ++i) {
        const chartbar bar = source.bar(series, end - view.barsshown + i);
        if (!view.ShowTrendlineExtension && (bar.date < line->datea || bar.date > line->dateb)) {
            continue;
        }
        // Empty bars are passed over before their position is looked up: a bar outside
        // the loaded series has no date to look up.
        if (bar.empty) {
            continue;
        }
        if (const auto price = line->inside(source.barposition(series, bar.date))) {
            takeend(bar.date, *price);
        }
    }
    return bothends();
}

}  // namespace

bool trendlineclip(DateTime date1, Money price1, DateTime date2, Money price2, int series)
{
    if (series == seriesminute) {
        return minutelinefitter().clip(date1, price1, date2, price2);
    }
    return barclip(date1, price1, date2, price2, series);
}

minutelinefitter::minutelinefitter()
    : view_(currentchartsource().view()),
      window_(minutewindowof(view_)),
      position_(currentchartsource().barpositions(seriesminute))
{
    const chartsource& source = currentchartsource();
    for (long long i = 1; i <= window_.slots(); ++i) {
        const chartbar bar = source.bar(seriesminute, window_.newestslot(view_.minutedisplayday) - i + 1);
        if (!bar.empty) {
            traded_.push_back({bar.date, i, !view_.ShowTrendlineExtension || insidecutsession(bar.date, window_)});
        }
    }
    falling_ = std::adjacent_find(traded_.begin(), traded_.end(), [](const tradedslot& newer, const tradedslot& older) {
                   return !(older.date < newer.date);
               }) == traded_.end();
    positions_.assign(traded_.size(), notlooked);
}

long long minutelinefitter::positionof(std::size_t traded) const
{
    long long& position = positions_[traded];
    if (position == notlooked) {
        position = position_(traded_[traded].date);
    }
    return position;
}

bool minutelinefitter::clip(DateTime date1, Money price1, DateTime date2, Money price2) const
{
    const auto line = anchor(date1, price1, date2, price2, seriesminute, position_);
    if (!line) {
        return false;
    }
    std::size_t from = 0;
    std::size_t to = traded_.size();
    const bool extended = view_.ShowTrendlineExtension;
    if (!extended && falling_) {
        // Only the slots from the later anchor back to the earlier one can pass.
        const auto after = [](const tradedslot& slot, DateTime date) { return slot.date > date; };
        from = static_cast<std::size_t>(
            std::lower_bound(traded_.begin(), traded_.end(), line->dateb, after) - traded_.begin());
        const auto notbefore = [](const tradedslot& slot, DateTime date) { return slot.date >= date; };
        to = static_cast<std::size_t>(
            std::lower_bound(traded_.begin(), traded_.end(), line->datea, notbefore) - traded_.begin());
    }
    for (std::size_t k = from; k < to; ++k) {
        const tradedslot& slot = traded_[k];
        if (!extended && (slot.date < line->datea || slot.date > line->dateb)) {
            continue;
        }
        const auto price = line->inside(positionof(k));
        if (price && slot.insidecut) {
            takeend(slot.date, *price);
        }
    }
    return bothends();
}

float minutelinefitter::x(DateTime date, int width, int fallback) const
{
    const auto matches = [date](const tradedslot& slot) { return slot.date == date; };
    auto found = traded_.end();
    if (falling_) {
        found = std::lower_bound(traded_.begin(), traded_.end(), date,
                                 [](const tradedslot& slot, DateTime wanted) { return slot.date > wanted; });
        if (found != traded_.end() && !matches(*found)) {
            found = traded_.end();
        }
    } else {
        found = std::find_if(traded_.begin(), traded_.end(), matches);
    }
    if (found == traded_.end()) {
        return static_cast<float>(fallback);
    }
    return minuteslotx(window_, found->walk, width).value_or(static_cast<float>(fallback));
}

}  // namespace qarn::common
