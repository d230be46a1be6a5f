/*
 * Draws one window of consecutive minute slots, on the screen pane or a printed page, along the
 * same path. multidaywindowof settles the day file, the days and the cuts; a multidayrenderer made
 * for that one drawing then copies slots, averages, marks and previous closes into its buffers,
 * completes the scale from them and paints. The scale must be final before anything is placed by
 * price, so gathering comes wholly before painting. A drawing also leaves results in shared state,
 * such as the chart kind, the window and the scale's ends.
 */
#include "minutechart/minute_multiday.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/status_readout.h"
#include "common/common_tables.h"
#include "common/number_helpers.h"
#include "common/session_time.h"
#include "minutechart/hour_axis.h"
#include "minutechart/minute_chart.h"
#include "minutechart/minute_day.h"
#include "minutechart/minute_figures.h"
#include "minutechart/minute_pane.h"
#include "minutechart/minute_readout.h"
#include "minutechart/minute_values.h"
#include "minutechart/sound_markers.h"
#include "platform/clock.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"

namespace qarn::minutechart {

namespace {

using chart::chartstate;
using platform::Color;

// Stands for no low seen yet: lower prices replace it, and completescale takes a bottom still this
// high as a sign that no price was found.
constexpr double startbottom = 100000000;

// Half slots round to the even number: with 60-minute bars, 90 minutes make 2 slots and 150
// minutes also make 2. The bar length is the divisor, so the caller must rule out 0 first.
int slotsof(double minutes)
{
    return static_cast<int>(platform::roundHalfEven(minutes / settings::minutesperbar));
}

std::string shortdate(platform::DateTime time) { return platform::formatDate(time).substr(2); }

// State of a single drawing. Slots are numbers of the base series, positions count within the
// window's days, and buffer indexes count from the first shown slot; slotof and index convert
// between them. The pane is a copy, so scale and label changes made here do not reach the
// caller's, while the canvas it refers to is shared.
class multidayrenderer {
public:
    multidayrenderer(const minutepane& pane, const multidaywindow& window) : pane_(pane), window_(window)
    {
        if (pane_.print) {  // volume labels stay as far under the band's top as on screen
            pane_.labels.volumeceiling = 1.5 * pane_.unit;
        }
    }

    void draw()
    {
        // Sets n_ and sizes the buffers the later steps rely on, and readies the pane before
        // anything is painted.
        start();
        if (n_ > 0 && !pane_.print) {
            // Loaded ahead of gather, which looks up a mark for each slot. A print leaves the
            // marks empty, so the page gets no mark lines.
            markers_ = soundresultmarksload(settings::appfolder, newestdailydate(), settings::minutesperbar);
        }
        if (n_ > 0) {
            gather();
        }
        completescale();
        // gather spreads the newest traded average to the end of the buffer, so back() gives it
        // even when later slots are untraded or cut off.
        const float latest1 = rows_.empty() ? noaverage : average1_.back();
        const float latest2 = rows_.empty() ? noaverage : average2_.back();
        if (pane_.print) {
            minutetitlerow(pane_, !rows_.empty(), latest1, latest2);
        } else {
            minutecaptionswrite(!rows_.empty(), latest1, latest2);
        }
        minutepricegrid(pane_, pane_.colour(settings::chartline_color));
        pane_.canvas.setDrawStyle(platform::LineStyle::Solid);
        if (!pane_.print) {
            pane_.canvas.line(0, 0, pane_.width, 0, pane_.colour(settings::chartline_color));
        }
        previouscloselines();
        minutevolumegrid(pane_, pane_.colour(settings::chartsubchar_color), pane_.colour(settings::chartsubline_color));
        pane_.canvas.setDrawStyle(platform::LineStyle::Solid);
        pane_.canvas.setForeColor(pane_.colour(settings::chartchar_color));
        // Stored after completescale, which may still move both ends of the scale.
        common::minutescalehigh = chart::moneyof(pane_.top);
        common::minutescalelow = chart::moneyof(pane_.bottom);
        for (int pos = window_.firstposition(); n_ > 0 && pos <= window_.lastposition(); ++pos) {
            drawposition(pos);
        }
        if (!pane_.print) {
            readout();
        }
        // In the multi-day view a non-zero option keeps the trend lines off; outside it the option
        // does not matter.
        if (settings::ShowTrendline != 0 && (!chartstate.minutemultiday || chartstate.minutemultidayoption == 0) &&
            n_ > 0) {
            minutetrendlinesdraw(pane_);
        }
        finish();
    }

private:
    long long firstslot() const { return window_.slotof(window_.firstposition()); }
    long long lastslot() const { return window_.slotof(window_.lastposition()); }
    // Needs a slot at or after the first shown one: a smaller one would wrap round to a huge
    // unsigned index.
    std::size_t index(long long slot) const { return static_cast<std::size_t>(slot - firstslot()); }
    bool inwindow(long long slot) const { return slot >= firstslot() && slot <= lastslot(); }
    /// The window's copy of a slot: rows outside it were never filled (date 0, no prices).
    store::minutebar row(long long slot) const { return inwindow(slot) ? rows_[index(slot)] : store::minutebar{}; }

    void start()
    {
        settings::charttype = 35;
        settings::chartsubtype = 1;
        // Cuts longer than the days give a negative count; as 0 it leaves the buffers empty and
        // avoids the division below.
        n_ = std::max(window_.positions(), 0);
        barwidth_ = n_ > 0 ? pane_.width / n_ : 0;
        chartstate.minutechart.window = {window_.dayfile, window_.days, window_.startcut, window_.endcut};
        pane_.start();
        // The buffers reach the uncut end of the window, not just the last shown slot. With two
        // days of 288 slots, 180 cut at the start and 48 at the end, 348 positions are shown but
        // 396 slots are held.
        const std::size_t slots = n_ > 0 ? static_cast<std::size_t>(window_.last() - firstslot() + 1) : 0;
        rows_.assign(slots, store::minutebar{});
        average1_.assign(slots, noaverage);
        average2_.assign(slots, noaverage);
        marks_.assign(slots, 0);
        prevcloses_.assign(static_cast<std::size_t>(std::max(window_.days, 0)), std::nullopt);
    }

    void gather()
    {
        // Runs from newest to oldest, so the first traded bar met is the newest one, and
        // lasttraded_ is set once.
        for (long long s = lastslot(); s >= firstslot(); --s) {
            const std::size_t i = index(s);
            const store::minutebar bar = minuteslot(s);
            const bool traded = bar.volume != -1;
            const bool newest = traded && lasttraded_ == 0;
            if (newest) {
                lasttraded_ = s;
            }
            rows_[i] = bar;
            average1_[i] = minuteaverage(settings::timeidou1_number, s);
            average2_[i] = minuteaverage(settings::timeidou2_number, s);
            marks_[i] = markers_.empty() ? 0 : markers_.markof(bar.datetime);
            // The high counts for untraded slots too, where a price of 0 cannot raise the top; the
            // low must be positive and traded, or an empty slot would pull the bottom to 0.
            top_ = std::max(top_, static_cast<double>(bar.high));
            if (bar.low > 0 && bar.low < bottom_ && traded) {
                bottom_ = bar.low;
            }
            if (traded) {
                widenbyaverage(top_, bottom_, settings::timeidou1_check, average1_[i]);
                widenbyaverage(top_, bottom_, settings::timeidou2_check, average2_[i]);
            }
            if (newest) {  // the newest values run on to the end of the buffers
                // Overwrites averages already stored for later slots, which is possible because
                // those were visited first. If the newest trade is at index 200 of 288, indexes
                // 200 to 287 end up with the same value.
                std::fill(average1_.begin() + static_cast<long>(i), average1_.end(), average1_[i]);
                std::fill(average2_.begin() + static_cast<long>(i), average2_.end(), average2_[i]);
            }
            pane_.volumetop = std::max(pane_.volumetop, static_cast<double>(bar.volume));
            // Without cuts, the last slot of each day file is a multiple of perday: with 288 slots
            // a day, slot 864 closes day file 3. This asks for each shown day's previous close
            // once.
            if (window_.uncut() && s % window_.perday == 0) {
                previousclose(static_cast<int>(s / window_.perday));
            }
        }
        chart::latestvaluesrecord& latest = chartstate.latestvalues;
        // Must be tested before completescale turns 0 into 1. With nothing traded, the latest
        // values of an earlier drawing stay.
        if (lasttraded_ != 0) {
            latest.timeidou1value = common::priceround(chart::moneyof(average1_[index(lasttraded_)]), 3);
            latest.timeidou2value = common::priceround(chart::moneyof(average2_[index(lasttraded_)]), 3);
        }
    }

    void previousclose(int dayfile)
    {
        const std::optional<store::dailybar> before = previoustradingday(dayfile);
        // Place of the day in the window, from 0 at the left: for three days ending with day file
        // 5, day file 4 gets 1.
        const int shown = dayfile - (window_.dayfile - window_.days + 1);
        if (!before || shown < 0 || shown >= window_.days) {
            return;
        }
        prevcloses_[static_cast<std::size_t>(shown)] = before->close;
        // The close widens the scale so that its line lies within the pane even when the day
        // trades far from it.
        top_ = std::max(top_, static_cast<double>(before->close));
        bottom_ = std::min(bottom_, static_cast<double>(before->close));
    }

    void completescale()
    {
        // With nothing traded, slots after 1 count as past the newest bar, so segment leaves their
        // averages to the RealChartLastView setting.
        if (lasttraded_ == 0) {
            lasttraded_ = 1;
        }
        // No minute price and no previous close: the newest daily bar with a high gives the range.
        // The search ends at the first index not held.
        if (top_ == 0) {
            for (int i = store::newestdayindex; i >= 1 && store::dailybars.contains(i); --i) {
                if (store::dailybars[i].high != 0) {
                    top_ = store::dailybars[i].high;
                    bottom_ = store::dailybars[i].low;
                    break;
                }
            }
        }
        if (top_ == 0 && bottom_ >= startbottom) {
            top_ = bottom_ = 0;  // no price known at all
        }
        // Opens a range of no height. If a previous close of 1000 is the sole price known, the
        // scale runs from 900 to 1100.
        minutescalefinish(top_, bottom_);
        // Comes before the heights are copied to chartstate below, so that those match the band
        // actually drawn.
        if (pane_.volumetop == 0) {
            pane_.dropvolumeband();
        }
        pane_.top = top_;
        pane_.bottom = bottom_;
        chartstate.minutepriceheight = pane_.priceheight;
        chartstate.minutepricebase = pane_.volumeheight;
    }

    void previouscloselines() const
    {
        // The lines split the width into equal days, which holds just for a window without cuts;
        // gather collects no closes for a cut one either.
        if (!window_.uncut()) {
            return;
        }
        pane_.canvas.setDrawStyle(platform::LineStyle::DashDot);
        for (int i = 0; i < window_.days; ++i) {
            if (const std::optional<float> close = prevcloses_[static_cast<std::size_t>(i)]) {
                const double y = pane_.y(*close);
                // Each day's line spans its own share of the width: with three days on a width of
                // 9000, the second runs from 3000 to 6000.
                pane_.canvas.line(i * pane_.width / window_.days, y, (i + 1) * pane_.width / window_.days, y,
                                  pane_.colour(settings::chartup_color, settings::chartline_color));
            }
        }
    }

    void drawposition(int pos)
    {
        const long long s = window_.slotof(pos);
        const store::minutebar bar = row(s);
        platform::Canvas& canvas = pane_.canvas;
        // Left edge of the bar. Taking off the cut puts the first shown position at 0, whatever
        // its number within the days.
        const double x0 = barwidth_ * (pos - window_.startcut - 1);
        const double centre = x0 + barwidth_ / 2;
        // The last position of a window without an end cut gets no axis step, mark line or average
        // segment; its candle and volume are still drawn. With an end cut no position reaches this
        // number.
        if (pos != window_.days * window_.perday) {
            multidayaxisstep(pane_, axis(), pos == window_.firstposition(), x0 + barwidth_, row(s).datetime,
                             row(s + 1).datetime, pane_.colour(settings::chartline_color));
            const int mark = marks_[index(s)];
            if (mark != 0) {
                canvas.setDrawStyle(platform::LineStyle::DashDot);
                canvas.line(centre, pane_.height, centre, 0,
                            pane_.colour(mark < 0 ? settings::chartup_color : settings::chartdown_color));
                canvas.setDrawStyle(platform::LineStyle::Solid);
            }
            // A segment reads the slot before its own, which the buffers do not hold for the first
            // position.
            if (pos != window_.firstposition()) {
                segment(s, settings::timeidou1_check, average1_, x0, centre, settings::timeidou1_color);
                segment(s, settings::timeidou2_check, average2_, x0, centre, settings::timeidou2_color);
            }
        }
        if (minutecandleshown(bar, store::eveningdataoff != 0)) {
            minutecandle(pane_, bar, pos - window_.startcut, barwidth_);
        }
        if (pos == window_.firstposition() && pane_.print) {
            pane_.canvas.setForeColor(pane_.colour(settings::chartchar_color));
            chart::printat(pane_.canvas, pane_.width - 11 * pane_.unit, pane_.titlerow, tradingdays());
        } else if (pos == window_.firstposition()) {
            // With an end cut the window's end slot is outside the copied rows and gives date 0,
            // which cannot pass for today, so the dates are written.
            multidaydatelabel(row(firstslot()).datetime, row(lastslot()).datetime, row(window_.last()).datetime);
        }
        // A volume of -1 marks an untraded slot. The box takes the middle half of the bar's width.
        if (pane_.volumetop != 0 && bar.volume != -1) {
            canvas.filledBox(x0 + barwidth_ / 4, pane_.yv(bar.volume), x0 + 3 * barwidth_ / 4, 0,
                             pane_.colour(settings::dekidakachart_color));
        }
    }

    // The third value is the time cut away, in minutes: cuts of 180 and 48 slots with 5-minute
    // bars give 1140.
    multidayaxis axis() const
    {
        return {window_.days, multidayaxisoption(chartstate.minutemultiday, chartstate.minutemultidayoption),
                (window_.startcut + window_.endcut) * settings::minutesperbar,
                hourboundaries(row(firstslot()).datetime, row(lastslot()).datetime), pane_.print};
    }

    // Joins the centres of two neighbouring bars. A missing average at either end leaves a gap
    // instead of a line to a false value.
    void segment(long long s, std::uint8_t check, const std::vector<float>& averages, double x0, double centre,
                 std::int32_t colour) const
    {
        const float from = averages[index(s - 1)];
        const float to = averages[index(s)];
        if (check != 1 || from == noaverage || to == noaverage) {
            return;
        }
        // Past the newest trade the buffers repeat its average, so these segments form a flat
        // run-on that the setting turns on or off.
        if (s > lasttraded_ && settings::RealChartLastView == 0) {
            return;
        }
        pane_.canvas.line(x0 - barwidth_ / 2, pane_.y(from), centre, pane_.y(to), pane_.colour(colour));
    }

    std::string tradingdays() const
    {
        return multidaytradingdays(row(firstslot()).datetime, row(lastslot()).datetime);
    }

    void readout() const
    {
        // The whole newest day is taken from the store, not from rows_, which lacks the slots that
        // a cut removes.
        const long long first = window_.last() - window_.perday + 1;
        if (store::minutebars.contains(first) && store::minutebars.contains(window_.last())) {
            multidayreadout(window_, {&store::minutebars[first], static_cast<std::size_t>(window_.perday)}, false);
        }
    }

    void finish() const
    {
        // The screen writes the scale's ends as whole numbers, the page to two decimals.
        const auto text = [this](double value) {
            return pane_.print ? chart::pricelabel(chart::moneyof(value), 3)
                               : platform::formatNumber(platform::roundHalfEven(value));
        };
        minutescalelabels(pane_, text(pane_.top), text(pane_.bottom), pane_.colour(settings::chartchar_color),
                          pane_.colour(settings::chartsubchar_color));
        const platform::Color line = pane_.colour(settings::chartline_color);
        // On the page the base line is drawn last; on screen draw has already put it under the
        // bars.
        if (pane_.print) {
            pane_.canvas.line(0, 0, pane_.width, 0, line);
        }
        pane_.canvas.line(0, pane_.height, 0, 0, line);
        if (!pane_.print) {
            chartstate.lowercaptions.paneshown = true;
        }
    }

    minutepane pane_;
    multidaywindow window_;
    soundresultmarks markers_;
    int n_ = 0;
    double barwidth_ = 0;
    // Index 0 is the first shown slot, here and in the averages and marks; slots past the last
    // shown one keep a default bar.
    std::vector<store::minutebar> rows_;
    std::vector<float> average1_;
    std::vector<float> average2_;
    std::vector<int> marks_;
    // One place a shown day, oldest first; empty when that day has no previous trading day or the
    // window is cut.
    std::vector<std::optional<float>> prevcloses_;
    // Slot number, not a buffer index, of the newest traded bar; 0 until gather finds one.
    long long lasttraded_ = 0;
    double top_ = 0;
    double bottom_ = startbottom;
};

}  // namespace

std::string multidaytradingdays(platform::DateTime firstshown, platform::DateTime lastshown)
{
    return shortdate(common::sessiondatebefore9(firstshown)) + "-" + shortdate(common::sessiondatebefore9(lastshown));
}

void multidaydatelabel(platform::DateTime firstshown, platform::DateTime lastshown, platform::DateTime windowend)
{
    const bool endistoday = platform::formatDate(windowend) == platform::formatDate(platform::now());
    // Returning leaves the label's present text untouched, so the remaining time is not
    // overwritten by a redraw.
    if (chartstate.minuteremaintime && endistoday) {
        return;
    }
    chartstate.lowercaptions.label(10).text = multidaytradingdays(firstshown, lastshown);
}

void multidayreadout(const multidaywindow& window, std::span<const store::minutebar> newestday, bool openingquote)
{
    if (!chartstate.lowerpanefull || newestday.empty()) {
        return;
    }
    const store::minutebar& opening = newestday.front();
    const std::optional<store::dailybar> before = previoustradingday(window.dayfile);
    const platform::DateTime newest = newestdailydate();
    // Dates are compared without clock times; otherwise the opening slot's hour would make a day
    // look later than a daily bar of the same date.
    if (platform::dateOnly(opening.datetime) <= platform::dateOnly(newest) && store::newestdayindex >= 1) {
        const int i = store::datesearchdaily(opening.datetime);
        if (i < 1 || !store::dailybars.contains(i) || store::dailybars[i].date > opening.datetime) {
            return;  // no daily bar at or before the day: no readout
        }
        // The oldest daily bar has no predecessor, so the change is then asked for with a null
        // previous bar.
        const store::dailybar* previous = store::dailybars.contains(i - 1) ? &store::dailybars[i - 1] : nullptr;
        chart::readoutpanelswrite(store::dailybars[i],
                                  chart::readoutchange(chart::changerule::roundeddifference, store::dailybars[i], previous));
    } else {
        // The daily series does not reach this day yet, so its opening close fills all four prices
        // of a provisional bar.
        const float c = opening.close;
        const store::dailybar day{opening.datetime, c, c, c, c, opening.volume};
        const store::dailybar previous = before.value_or(store::dailybar{0, 0, 0, 0, 0, -1});
        chart::readoutpanelswrite(day, chart::readoutchange(chart::changerule::roundeddifference, day, &previous));
    }
    auto& panels = chartstate.statusbar.panels;
    panels[8].shown = panels[9].shown = panels[1].shown = true;
    panels[10].shown = false;
    // 0 stands for no previous close in the two readouts below.
    const float prevclose = before ? before->close : 0;
    if (openingquote) {
        minuteopeningreadout(newestday, prevclose);
    }
    minutepreopeningreadout(newestday, settings::minutesperbar, prevclose);
}

multidaywindow multidaywindowof(int& dayfile)
{
    multidaywindow window;
    window.perday = settings::barsperday;
    const int files = settings::minutefilecount;
    const bool asked = chartstate.minutemultiday;
    const int requested = asked ? chartstate.minutemultidaydays : settings::DaytimeFileViewcount;
    // Both cuts are in minutes from the start of a day file. With 5-minute bars, a start of 900
    // drops 180 slots of the first day and an end of 1200 drops the last 48 of the second.
    if (asked && requested == 2 && chartstate.minutemultidayoption == 1 && settings::minutesperbar > 0) {
        window.startcut = slotsof(chartstate.minutemultidaystart);
        window.endcut = slotsof(1440.0 - chartstate.minutemultidayend);
    }
    if (dayfile < 3) {
        dayfile = std::min(3, files);
    }
    // Keeps the number at 1 or more even when no day file is held, where the step above gives 0.
    dayfile = std::clamp(dayfile, 1, std::max(files, 1));
    window.dayfile = dayfile;
    // Only the newest day files held are loaded: never reach before them.
    const int firstloaded = std::max(1, files - settings::DaytimeFileViewcount + 1);
    // The tightest limit wins, but at least one day stays. With 20 files of which the newest 5 are
    // loaded, day file 18 has days 16 to 18 before it loaded, so a request for 5 gives 3.
    window.days = std::max(1, std::min({dayfile, 10, requested, dayfile - firstloaded + 1}));
    return window;
}

void minutechartmultidayview(platform::Canvas& pane, int& dayfile)
{
    // dayfile may come back changed, so the caller's number follows the window really drawn.
    multidayrenderer(minutepane(pane, chartstate.layoutunit), multidaywindowof(dayfile)).draw();
}

void minutechartmultidayprint(const minutepane& page, int& dayfile)
{
    multidayrenderer(page, multidaywindowof(dayfile)).draw();
}

}  // namespace qarn::minutechart
