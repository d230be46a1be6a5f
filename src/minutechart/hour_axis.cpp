#include "minutechart/hour_axis.h"

#include <cmath>
#include <string_view>

#include "chart/chart_frame.h"
#include "common/session_time.h"
#include "minutechart/minute_pane.h"

namespace qarn::minutechart {

namespace {

using platform::DateTime;

/// "mm/dd " of a date-time, and "mm/dd " followed by the hour without its leading zero.
std::string daylabel(DateTime time) { return platform::formatDate(time).substr(5) + " "; }
std::string dayhourlabel(DateTime time)
{
    const platform::TimeOfDay clock = platform::timeOfDay(time);
    const std::string minutes = clocktext(time).substr(3);
    return daylabel(time) + std::to_string(clock.hour) + ":" + minutes;
}

/// One row of the hour table: the hour it holds ("" for every other hour), when the line
/// is drawn and when it is labelled, from the minute and the axis.
struct hourrow {
    std::string_view hour;
    bool (*line)(const multidayaxis&, int minute, std::string_view hour);
    bool (*label)(const multidayaxis&, int minute, std::string_view hour);
    bool pane = true;  ///< the row holds on the pane
    bool page = true;  ///< the row holds on the page
};

/// Full hours the two-day window leaves unlabelled while it spans at least a day.
bool quiethour(const multidayaxis& axis, std::string_view hour)
{
    return axis.cutminutes <= 1440 && (hour == "10" || hour == "13" || hour == "17" || hour == "32");
}

constexpr hourrow hourtable[] = {
    {"09", [](const multidayaxis&, int m, std::string_view) { return m == 0; },
     [](const multidayaxis&, int, std::string_view) { return true; }},
    {"12", [](const multidayaxis& a, int m, std::string_view) { return m == 30 || (m == 0 && a.option >= 1); },
     [](const multidayaxis& a, int m, std::string_view) { return m == 0 && a.option >= 1 && a.days < 3; }},
    {"16", [](const multidayaxis&, int m, std::string_view) { return m == 30; },
     [](const multidayaxis& a, int, std::string_view) { return a.days < 3; }},
    {"24", [](const multidayaxis&, int m, std::string_view) { return m == 0; },
     [](const multidayaxis& a, int, std::string_view) { return a.days <= 3; }, true, false},
    // Every other hour, in the two-day window; the page keeps to the trading day's hours.
    {"", [](const multidayaxis& a, int m, std::string_view h) {
         return a.option == 1 && m == 0 && (!a.print || (h >= "10" && h <= "32"));
     },
     [](const multidayaxis& a, int, std::string_view h) { return !quiethour(a, h); }},
};

}  // namespace

long long hourboundaries(DateTime from, DateTime to)
{
    return static_cast<long long>(std::floor(to * 24 + 1e-9)) - static_cast<long long>(std::floor(from * 24 + 1e-9));
}

std::string multidayfirstlabel(const multidayaxis& axis, DateTime first)
{
    if (axis.days >= 6) {
        return daylabel(first);
    }
    return axis.option >= 1 ? clocktext(first) : dayhourlabel(first);
}

hourmark multidayhourmark(const multidayaxis& axis, DateTime next)
{
    const int minute = platform::timeOfDay(next).minute;
    if (minute != 0 && minute != 30) {
        return {};  // every row's line falls on the hour or the half hour
    }
    const std::string hour = common::hourplus24upto8(clocktext(next).substr(0, 2));
    for (const hourrow& row : hourtable) {
        if (!(axis.print ? row.page : row.pane)) {
            continue;
        }
        if (!row.hour.empty() && row.hour != hour) {
            continue;
        }
        hourmark mark;
        mark.line = row.line(axis, minute, hour);
        if (mark.line && row.label(axis, minute, hour)) {
            if (row.hour == "09") {
                const bool dayonly = axis.days >= 6 || (axis.spanhours >= 12 && axis.option >= 1);
                mark.label = dayonly ? daylabel(next) : dayhourlabel(next);
            } else {
                mark.label = clocktext(next);
            }
        }
        return mark;
    }
    return {};
}

void multidayaxisstep(const minutepane& pane, const multidayaxis& axis, bool first, double x, DateTime time,
                      DateTime next, platform::Color line)
{
    platform::Canvas& canvas = pane.canvas;
    if (first) {
        if (firsttimelabelfits(pane)) {
            chart::printat(canvas, 0, pane.labels.timerow, multidayfirstlabel(axis, time));
        }
        return;
    }
    const hourmark mark = multidayhourmark(axis, next);
    if (!mark.line) {
        return;
    }
    canvas.setDrawStyle(platform::LineStyle::Dot);
    canvas.line(x, pane.height, x, 0, line);
    canvas.setDrawStyle(platform::LineStyle::Solid);
    if (!mark.label.empty() && x < pane.width - 3 * pane.labels.timeunit) {
        chart::printat(canvas, x, pane.labels.timerow, mark.label);
    }
}

}  // namespace qarn::minutechart
