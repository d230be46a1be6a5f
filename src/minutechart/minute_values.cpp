/*
 * Supplies what the minute drawings share around their bars: the averages of a slot, the range
 * widened by them, the newest daily date and the legends on screen and on paper. The averages are
 * evaluated in one lasting context, and -999 marks a missing one, which has to be kept out of the
 * bottom of a price range. The screen captions go into the shared chart state, while the paper
 * versions print straight onto the page's canvas under the same settings.
 */
#include "minutechart/minute_values.h"

#include <algorithm>
#include <string>

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/daily_captions.h"
#include "formula/minute/minute_averages.h"
#include "settings/settings.h"
#include "store/price_tables.h"

namespace qarn::minutechart {

formula::EvaluationContext& minutechartcontext()
{
    // Built on the first call and shared by all callers after it, so what one evaluation leaves in
    // it is there for the next.
    static formula::EvaluationContext context;
    return context;
}

float minuteaverage(std::int16_t n, long long slot)
{
    // The offset is 0 at slot minutefilecount x barsperday and negative before it: with 3 files of
    // 100 slots, slot 250 gives -50. The cast comes before the multiplication so that the product
    // is formed in 64 bits.
    const auto offset = static_cast<std::int32_t>(slot - static_cast<long long>(settings::minutefilecount) *
                                                             settings::barsperday);
    return formula::movingaverageminute(minutechartcontext(), store::MinuteSeries::base, n, offset, -1, -999)
        .value_or(noaverage);
}

void widenbyaverage(double& top, double& bottom, std::uint8_t check, float average)
{
    if (check != 1) {
        return;
    }
    top = std::max(top, static_cast<double>(average));
    // The top needs no such test, since -999 cannot raise a top of 0 or more; the bottom would
    // drop to -999.
    if (average != noaverage) {
        bottom = std::min(bottom, static_cast<double>(average));
    }
}

platform::DateTime newestdailydate()
{
    const int newest = store::newestdayindex;
    return store::dailybars.contains(newest) ? store::dailybars[newest].date : 0;
}

namespace {

std::string averagelegend(int period, float average)
{
    return "平均" + std::to_string(period) + ":" + chart::pricelabel(chart::moneyof(average), 3);
}

}  // namespace

void minutecaptionswrite(bool values, float average1, float average2)
{
    chart::lowercaptionsrecord& captions = chart::chartstate.lowercaptions;
    captions.written = true;
    captions.windowcaption = chart::windowcaption();
    for (int label : {6, 9, 12}) {
        captions.label(label) = {};
    }
    captions.label(7).text = "【分足チャート】";
    // Both legends are emptied first, so one switched off since the last write does not linger.
    captions.label(8) = {std::string(), chart::colourof(settings::timeidou1_color)};
    captions.label(11) = {std::string(), chart::colourof(settings::timeidou2_color)};
    captions.label8alignment = chart::captionalignment::left;
    if (values && settings::current_check == 1 && settings::timeidou1_check == 1) {
        captions.label(8).text = averagelegend(settings::timeidou1_number, average1);
    }
    if (values && settings::current_check == 1 && settings::timeidou2_check == 1) {
        captions.label(11).text = averagelegend(settings::timeidou2_number, average2);
    }
}

void titlerowprint(const minutepane& page, double x, platform::Color colour, const std::string& text)
{
    platform::Canvas& canvas = page.canvas;
    // Read before the change and set back at the end; otherwise the next title would start from
    // the enlarged size and grow by four points again.
    const double points = canvas.fontSize();
    canvas.setForeColor(colour);
    canvas.setFontSize(points + 4);
    chart::printat(canvas, x, page.titlerow, text);
    canvas.setFontSize(points);
}

void minutetitlerow(const minutepane& page, bool values, float average1, float average2)
{
    const auto print = [&](double x, std::int32_t colour, const std::string& text) {
        titlerowprint(page, x, page.colour(colour), text);
    };
    print(page.unit, settings::chartchar_color, "【分足チャート】");
    const double middle = platform::moneyToDouble(chart::moneyof(page.width / 2));
    if (values && settings::current_check == 1 && settings::timeidou1_check == 1) {
        // With width 400 and unit 4 the middle is 200, so this legend starts at 160 and the second
        // at 200.
        print(middle - 10 * page.unit, settings::timeidou1_color, averagelegend(settings::timeidou1_number, average1));
    }
    if (values && settings::current_check == 1 && settings::timeidou2_check == 1) {
        print(middle, settings::timeidou2_color, averagelegend(settings::timeidou2_number, average2));
    }
}

}  // namespace qarn::minutechart
