/*
 * Draws one minute day as candles, averages and volume, on the pane or on paper, with a renderer
 * built for a single drawing. It reads the shown slots once from the latest back to the first,
 * gathering the scale and the day's values on the way, then settles the scale and draws from the
 * stored rows. The grid, the slots and the labels take their heights from that scale, so it has to
 * be settled first. Results go out through shared state in chartstate, common and store, which a
 * print saves beforehand and puts back when it ends.
 */
#include "minutechart/minute_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "common/common_tables.h"
#include "common/number_helpers.h"
#include "common/session_time.h"
#include "minutechart/minute_day.h"
#include "minutechart/minute_figures.h"
#include "minutechart/minute_multiday.h"
#include "minutechart/minute_pane.h"
#include "minutechart/minute_readout.h"
#include "minutechart/minute_values.h"
#include "minutechart/sound_markers.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"

namespace qarn::minutechart {

namespace {

using chart::chartstate;
using platform::Color;
using Money = platform::Money;

/// One shown slot: its bar, the two averages there (-999 none) and its result mark.
struct shownslot {
    store::minutebar bar;
    float average1 = noaverage;
    float average2 = noaverage;
    // 0 is no mark; a negative one is drawn in the up colour, a positive one in the down colour.
    int marker = 0;
};

/// The fixed price scale of one drawing.
struct fixedscale {
    bool on = false;
    double upper = 0;
    double lower = 0;
    bool holds(double value) const { return value >= lower && value <= upper; }
};

// One object serves one drawing: the totals and extremes start from their initial values and
// draw() does not reset them, so a second draw() would add the volume twice. pane_ is a copy,
// which lets the drawing set its scale without touching the caller's pane.
class minutechartrenderer {
public:
    minutechartrenderer(const minutepane& pane, int dayfile, const minuteview& view)
        : pane_(pane), day_(minutedayof(dayfile)), view_(view)
    {
    }

    void draw()
    {
        start();
        previousday();
        if (!view_.realtime && !pane_.print) {
            markers_ = soundresultmarksload(settings::appfolder, newestdailydate(), settings::minutesperbar);
        }
        collect();
        completescale();
        if (pane_.print) {
            minutetitlerow(pane_, shown_ > 0, lastaverage1(), lastaverage2());
        } else {
            minutecaptionswrite(shown_ > 0, lastaverage1(), lastaverage2());
        }
        // Comes after completescale(), which may drop the volume band and so change the heights
        // published here.
        publishpane();
        minutepricegrid(pane_, pane_.colour(settings::chartline_color));
        if (view_.realtime) {
            pane_.canvas.setDrawStyle(platform::LineStyle::Solid);
            pane_.canvas.line(0, 0, pane_.width, 0, pane_.colour(settings::chartline_color));
        }
        previouscloseline();
        minutevolumegrid(pane_, pane_.colour(settings::chartsubchar_color), pane_.colour(settings::chartsubline_color));
        pane_.canvas.setDrawStyle(platform::LineStyle::Solid);
        pane_.canvas.setForeColor(pane_.colour(settings::chartchar_color));
        common::minutescalehigh = chart::moneyof(pane_.top);
        common::minutescalelow = chart::moneyof(pane_.bottom);
        for (int p = 1; p <= shown_; ++p) {
            drawslot(p);
        }
        // readout() reads the day summary that summarise() has just written, so the two cannot
        // change places.
        if (!pane_.print) {
            summarise();
            readout();
        }
        if (!view_.realtime) {
            overlays();
        }
        scalelabels();
        frame();
    }

private:
    // The test for whether a slot enters the scale, the totals and the volume bars. A volume of -1
    // rules a slot out in both views; in the real-time view a slot whose time equals the trade
    // time still counts.
    bool counts(const store::minutebar& bar) const
    {
        return bar.volume != -1 && (!view_.realtime || bar.datetime <= view_.cutoff);
    }

    void start()
    {
        settings::charttype = 35;
        settings::chartsubtype = 1;
        shown_ = std::max(day_.shown(), 0);
        barwidth_ = shown_ > 0 ? pane_.width / shown_ : 0;
        if (!view_.realtime) {
            chartstate.minuteendslot = day_.endslot();
        }
        chartstate.minutechart.window = {day_.dayfile, 1, day_.window.startcut, day_.window.endcut};
        pane_.start();
    }

    float lastaverage1() const { return shown_ > 0 ? rows_.back().average1 : noaverage; }
    float lastaverage2() const { return shown_ > 0 ? rows_.back().average2 : noaverage; }

    void previousday() { prevclose_ = previousdaypublish(day_.dayfile); }

    void collect()
    {
        rows_.assign(static_cast<std::size_t>(shown_), shownslot{});
        // Runs backwards because take() relies on it: the first counted slot it meets is the
        // latest. With counted slots 2, 3 and 5 it meets 5, 3, 2, so lasttraded_ becomes 5 and
        // dayopen_ ends as the open of slot 2.
        for (int p = shown_; p >= 1; --p) {
            const long long slot = day_.slotof(p);
            shownslot& row = rows_[static_cast<std::size_t>(p - 1)];
            row.bar = minuteslot(slot);
            row.average1 = minuteaverage(settings::timeidou1_number, slot);
            row.average2 = minuteaverage(settings::timeidou2_number, slot);
            if (!markers_.empty()) {
                row.marker = markers_.markof(row.bar.datetime);
            }
            if (counts(row.bar)) {
                take(p, row);
            }
        }
        chart::latestvaluesrecord& latest = chartstate.latestvalues;
        const shownslot last = shown_ > 0 ? rows_.back() : shownslot{};
        latest.timeidou1value = chart::moneyof(last.average1);
        latest.timeidou2value = chart::moneyof(last.average2);
    }

    /// A counted slot into the scales and the day's values; met from the latest back.
    void take(int p, const shownslot& row)
    {
        const store::minutebar& bar = row.bar;
        if (lasttraded_ == 0) {
            lasttraded_ = p;
        }
        dayopen_ = bar.open;
        // 0 means not yet set, so a latest slot with a close of 0 is passed over and the next
        // earlier close is used, together with its date.
        if (lastclose_ == 0) {
            lastclose_ = bar.close;
            lastdate_ = common::sessiondatebefore9(bar.datetime);
        }
        volumetotal_ += bar.volume;
        dayhigh_ = std::max(dayhigh_, chart::moneyof(bar.high));
        top_ = std::max(top_, static_cast<double>(bar.high));
        // A low of 0 is no price; let in, it would stretch the scale down to 0.
        if (bar.low > 0) {
            daylow_ = std::min(daylow_, chart::moneyof(bar.low));
            bottom_ = std::min(bottom_, static_cast<double>(bar.low));
        }
        widenbyaverage(top_, bottom_, settings::timeidou1_check, row.average1);
        widenbyaverage(top_, bottom_, settings::timeidou2_check, row.average2);
        pane_.volumetop = std::max(pane_.volumetop, static_cast<double>(bar.volume));
    }

    void completescale()
    {
        // With no counted slot averagesegment() still needs an end point: at 1 it draws no segment
        // unless the lines run to the chart's end.
        if (lasttraded_ == 0) {
            lasttraded_ = 1;
        }
        // Stands before the test below, so that a known previous close gives the scale a price and
        // the daily bars are not consulted.
        if (prevclose_) {
            top_ = std::max(top_, static_cast<double>(*prevclose_));
            bottom_ = std::min(bottom_, static_cast<double>(*prevclose_));
        }
        if (top_ == 0) {
            dailyfallback();
        }
        // bottom_ still at its start value means no low was found either; left there, it would
        // give a scale with its bottom far above its top.
        if (top_ == 0 && bottom_ >= startbottom) {
            top_ = bottom_ = 0;  // no price known at all
        }
        minutescalefinish(top_, bottom_);
        // No counted slot had a high: the summary and the fixed scale fall back on the newest
        // daily bar, while top_ and bottom_ keep what was found above.
        if (dayhigh_ == 0 && store::dailybars.contains(store::newestdayindex)) {
            const store::dailybar& newest = store::dailybars[store::newestdayindex];
            dayhigh_ = chart::moneyof(newest.high);
            daylow_ = chart::moneyof(newest.low);
        }
        // Copied before the widening below, so that the summary holds the day's high and low as
        // they were.
        summaryhigh_ = dayhigh_;
        summarylow_ = daylow_;
        // A flat day has no range for the gap percentage to work on, so it is widened by a tenth
        // both ways: 500 and 500 become 550 and 450.
        if (dayhigh_ == daylow_) {
            dayhigh_ += chart::moneyof(std::fabs(platform::moneyToDouble(dayhigh_)) / 10);
            daylow_ -= chart::moneyof(std::fabs(platform::moneyToDouble(daylow_)) / 10);
        }
        fixscale();
        if (pane_.volumetop == 0) {
            pane_.dropvolumeband();
        }
        pane_.top = top_;
        pane_.bottom = bottom_;
    }

    /// The high and low of the daily bar of the shown day or the latest before it that has
    /// a high, else of the newest daily bar.
    void dailyfallback()
    {
        const int newest = store::newestdayindex;
        if (!store::dailybars.contains(newest)) {
            return;
        }
        // Minute day files and daily bars are matched from their newest ends. With 300 as the
        // newest daily index and 20 minute files, day file 18 starts at 18 + 300 - 20 = 298 and
        // walks back until a bar has a high. A start below 1 skips the loop and leaves the newest
        // bar to the lines after it.
        for (int i = std::min(day_.dayfile + newest - settings::minutefilecount, newest); i >= 1; --i) {
            top_ = store::dailybars[i].high;
            bottom_ = store::dailybars[i].low;
            if (top_ != 0) {
                return;
            }
        }
        top_ = store::dailybars[newest].high;
        bottom_ = store::dailybars[newest].low;
    }

    void fixscale()
    {
        if (settings::FixKabukaScale == 0) {
            return;
        }
        fixed_.upper = settings::FixKabukaTakane;
        fixed_.lower = settings::FixKabukaYasune;
        // The limits follow the day instead of the stored prices. With a high of 550, a low of 450
        // and a gap of 5, the margin is 100 / (100 / 5) = 5, so the limits are 555 and 445. A gap
        // of 0 is tested first to avoid dividing by zero.
        if (settings::FixKabuScaleHightLowCheck != 0) {
            const int gap = settings::FixKabuScaleHightLowGap;
            const double range = platform::moneyToDouble(dayhigh_ - daylow_);
            const Money margin = gap != 0 ? chart::moneyof(range / (100.0 / gap)) : 0;
            // Published even when the minute chart turns out not to use the fixed scale, since
            // that test comes later.
            chartstate.minutechart.scalegapmargin = margin;
            fixed_.upper = static_cast<float>(platform::moneyToDouble(dayhigh_ + margin));
            fixed_.lower = static_cast<float>(platform::moneyToDouble(daylow_ - margin));
        }
        if (settings::FixKabukaTChart != 1) {
            return;  // the fixed scale is not the minute chart's
        }
        fixed_.on = true;
        top_ = fixed_.upper;
        bottom_ = fixed_.lower;
        minutescalefinish(top_, bottom_);
    }

    void publishpane() const
    {
        chartstate.minutepriceheight = pane_.priceheight;
        chartstate.minutepricebase = pane_.volumeheight;
    }

    void previouscloseline() const
    {
        pane_.canvas.setDrawStyle(platform::LineStyle::DashDot);
        if (!prevclose_ || (fixed_.on && !fixed_.holds(*prevclose_))) {
            return;
        }
        const double y = pane_.y(*prevclose_);
        pane_.canvas.line(0, y, pane_.width, y, pane_.colour(settings::chartup_color, settings::chartline_color));
    }

    void drawslot(int p)
    {
        const shownslot& row = rows_[static_cast<std::size_t>(p - 1)];
        const store::minutebar& bar = row.bar;
        platform::Canvas& canvas = pane_.canvas;
        // Positions start at 1: with a width of 10, position 3 spans 20 to 30 and its centre is
        // 25.
        const double centre = (p - 1) * barwidth_ + barwidth_ / 2;
        const bool hourwindow = chartstate.eveningviewmode == 5 || chartstate.eveningviewmode == 6;
        minutetimemark(pane_, p, barwidth_, bar.datetime, hourwindow, pane_.colour(settings::chartline_color));
        if (row.marker != 0) {
            canvas.setDrawStyle(platform::LineStyle::DashDot);
            canvas.line(centre, pane_.height, centre, 0,
                        pane_.colour(row.marker < 0 ? settings::chartup_color : settings::chartdown_color));
            canvas.setDrawStyle(platform::LineStyle::Solid);
        }
        if (p > 1) {
            const shownslot& before = rows_[static_cast<std::size_t>(p - 2)];
            averagesegment(p, settings::timeidou1_check, before.average1, row.average1, settings::timeidou1_color);
            averagesegment(p, settings::timeidou2_check, before.average2, row.average2, settings::timeidou2_color);
        }
        // A candle that sticks out of the fixed scale at either end is left out whole, not
        // clipped.
        if (candleshown(bar) && !(fixed_.on && (bar.low < fixed_.lower || bar.high > fixed_.upper))) {
            minutecandle(pane_, bar, p, barwidth_);
        }
        if (pane_.volumetop != 0 && counts(bar)) {
            canvas.filledBox((p - 1) * barwidth_ + barwidth_ / 4, pane_.yv(bar.volume),
                             (p - 1) * barwidth_ + 3 * barwidth_ / 4, 0, pane_.colour(settings::dekidakachart_color));
        }
        // Done at the first position, so a window without slots gets no date.
        if (p == 1 && pane_.print) {
            pane_.canvas.setForeColor(pane_.colour(settings::chartchar_color));
            chart::printat(pane_.canvas, pane_.width - 11 * pane_.unit, pane_.titlerow, platform::formatDate(bar.datetime));
        } else if (p == 1 && !chartstate.minuteremaintime) {
            chartstate.lowercaptions.label(10).text = std::string(7, ' ') + platform::formatDate(bar.datetime);
        }
    }

    // The real-time view uses counts() so that candles after the trade time stay hidden; the
    // standard view has its own rule, which takes in the evening data setting.
    bool candleshown(const store::minutebar& bar) const
    {
        return view_.realtime ? counts(bar) : minutecandleshown(bar, store::eveningdataoff != 0);
    }

    // Joins the average at position p - 1 to the one at p, centre to centre. A missing value at
    // either end drops the segment, so a gap is not bridged.
    void averagesegment(int p, std::uint8_t check, float from, float to, std::int32_t colour) const
    {
        if (check != 1 || from == noaverage || to == noaverage) {
            return;
        }
        // The real-time view always ends its averages at the trade time.
        const bool toend = !view_.realtime && settings::RealChartLastView != 0;
        if (!toend && p > lasttraded_) {
            return;
        }
        if (fixed_.on && !(fixed_.holds(from) && fixed_.holds(to))) {
            return;
        }
        const double centre = (p - 1) * barwidth_ + barwidth_ / 2;
        pane_.canvas.line(centre - barwidth_, pane_.y(from), centre, pane_.y(to), pane_.colour(colour));
    }

    // When no slot counted, date, open, close and volume are 0 while high and low may come from
    // the newest daily bar. An unknown previous close is written as 0.
    void summarise() const
    {
        chart::minutechartrecord& record = chartstate.minutechart;
        chart::minutedaysummaryrecord& summary = record.daysummary;
        summary.date = lastdate_;
        summary.open = dayopen_;
        summary.high = static_cast<float>(platform::moneyToDouble(summaryhigh_));
        summary.low = static_cast<float>(platform::moneyToDouble(summarylow_));
        summary.close = lastclose_;
        summary.volume = volumetotal_;
        summary.prevclose = prevclose_.value_or(0);
        record.chartshownprice = lastclose_;
    }

    void readout() const
    {
        if (view_.realtime) {
            // cutoffslot counts from 1, hence the minus 1: slot 1 of the day is daystart() itself.
            minuteslotreadout(day_.daystart() - 1 + view_.cutoffslot, view_.cutoff);
            return;
        }
        if (!chartstate.lowerpanefull) {
            return;
        }
        const platform::DateTime firsttime = shown_ > 0 ? rows_.front().bar.datetime : 0;
        minutedayreadout(chartstate.minutechart.daysummary, firsttime);
        auto& panels = chartstate.statusbar.panels;
        panels[8].shown = panels[9].shown = panels[1].shown = true;
        panels[10].shown = false;
        std::vector<store::minutebar> bars;
        bars.reserve(rows_.size());
        for (const shownslot& row : rows_) {
            bars.push_back(row.bar);
        }
        minutepreopeningreadout(bars, settings::minutesperbar, chartstate.minutechart.daysummary.prevclose);
    }

    void overlays()
    {
        if (!store::minutebars.contains(day_.dayend())) {
            return;  // no minute day loaded: nothing to fit lines onto
        }
        if (settings::ShowTrendline != 0) {
            minutetrendlinesdraw(pane_);
        }
        minutempointdraw(pane_, minutechartcontext(), day_.dayfile);
    }

    void scalelabels() const
    {
        const auto text = [this](double value) {
            if (view_.realtime) {  // whole numbers, halves to even
                return platform::formatNumber(platform::roundHalfEven(value));
            }
            return chart::pricelabel(chart::moneyof(value), 3);
        };
        minutescalelabels(pane_, text(pane_.top), text(pane_.bottom), pane_.colour(settings::chartchar_color),
                          pane_.colour(settings::chartsubchar_color));
    }

    void frame() const
    {
        const Color line = pane_.colour(settings::chartline_color);
        if (!view_.realtime) {
            pane_.canvas.line(0, 0, pane_.width, 0, line);
        }
        pane_.canvas.line(0, pane_.height, 0, 0, line);
        if (!pane_.print) {
            chartstate.lowercaptions.paneshown = true;
        }
    }

    // Set high so that the first real low replaces it; completescale() also reads it as the sign
    // that none was found.
    static constexpr double startbottom = 100000000;

    minutepane pane_;
    minuteday day_;
    minuteview view_;
    soundresultmarks markers_;
    std::vector<shownslot> rows_;
    int shown_ = 0;
    double barwidth_ = 0;
    std::optional<float> prevclose_;
    double top_ = 0;
    double bottom_ = startbottom;
    Money dayhigh_ = 0;
    Money daylow_ = chart::moneyof(99999999);
    Money summaryhigh_ = 0;
    Money summarylow_ = 0;
    int lasttraded_ = 0;
    float dayopen_ = 0;
    float lastclose_ = 0;
    platform::DateTime lastdate_ = 0;
    float volumetotal_ = 0;
    fixedscale fixed_;
};

/// What a print of the minute chart leaves as it found it: the screen drawing's outputs
/// that the readouts, the legends and the mappings read (the print sets its own scale and
/// window for its overlays), given back however the print ends.
class minutescreenkeeper {
public:
    // Each value saved here needs its counterpart in the destructor, and previous_ is filled in
    // the order open, high, low, close, volume that the destructor's indexes expect.
    minutescreenkeeper()
        : record_(chartstate.minutechart), latest_(chartstate.latestvalues), endslot_(chartstate.minuteendslot),
          priceheight_(chartstate.minutepriceheight), pricebase_(chartstate.minutepricebase),
          high_(common::minutescalehigh), low_(common::minutescalelow), start_(common::eveningwindowstart),
          end_(common::eveningwindowend),
          previous_{store::previousdayopen, store::previousdayhigh, store::previousdaylow, store::previousdayclose,
                    store::previousdayvolume}
    {
    }
    ~minutescreenkeeper()
    {
        chartstate.minutechart = record_;
        chartstate.latestvalues = latest_;
        chartstate.minuteendslot = endslot_;
        chartstate.minutepriceheight = priceheight_;
        chartstate.minutepricebase = pricebase_;
        common::minutescalehigh = high_;
        common::minutescalelow = low_;
        common::eveningwindowstart = start_;
        common::eveningwindowend = end_;
        store::previousdayopen = previous_[0];
        store::previousdayhigh = previous_[1];
        store::previousdaylow = previous_[2];
        store::previousdayclose = previous_[3];
        store::previousdayvolume = previous_[4];
    }
    minutescreenkeeper(const minutescreenkeeper&) = delete;
    minutescreenkeeper& operator=(const minutescreenkeeper&) = delete;

private:
    chart::minutechartrecord record_;
    chart::latestvaluesrecord latest_;
    int endslot_;
    int priceheight_;
    int pricebase_;
    Money high_;
    Money low_;
    int start_;
    int end_;
    std::array<float, 5> previous_;
};

}  // namespace

void minutechartview(platform::Canvas& pane, int dayfile, const minuteview& view)
{
    minutechartrenderer(minutepane(pane, chartstate.layoutunit), dayfile, view).draw();
}

void minutechartprint(platform::Canvas& page, int& dayfile)
{
    // Declared first so that it is destroyed last, after the drawing has ended, on the multi-day
    // return and on an exception as well.
    const minutescreenkeeper kept;
    const minutepane target(page, printedpage{chartstate.printincolour});
    if (chartstate.minutemultiday) {
        minutechartmultidayprint(target, dayfile);
        return;
    }
    // The default view has realtime off, so paper gets the standard view even while the pane shows
    // the real-time one.
    minutechartrenderer(target, dayfile, {}).draw();
}

void minutechartdraw(const chart::chartpanes& panes, int& dayfile)
{
    minuteview view;
    if (chartstate.minutestandardonce) {
        // view keeps its defaults, so this one drawing is the standard view; with the flag cleared
        // the next one follows the multi-day and replay flags again.
        chartstate.minutestandardonce = false;
    } else if (chartstate.minutemultiday) {
        minutechartmultidayview(panes.chart, dayfile);
        return;
    } else if (chartstate.replayview) {
        view = {true, chartstate.replaytime, chartstate.replayslot};
    }
    minutechartview(panes.chart, dayfile, view);
}

}  // namespace qarn::minutechart
