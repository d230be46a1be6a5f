#include "minutechart/minute_composite.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "chart/captions/caption_press.h"
#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/daily_captions.h"
#include "chart/formula_lines.h"
#include "chart/kinds/formula_chart.h"
#include "common/common_tables.h"
#include "common/number_helpers.h"
#include "common/session_time.h"
#include "minutechart/hour_axis.h"
#include "minutechart/minute_composite_multiday.h"
#include "minutechart/minute_composite_print.h"
#include "minutechart/minute_day.h"
#include "minutechart/minute_figures.h"
#include "minutechart/minute_readout.h"
#include "minutechart/minute_values.h"
#include "minutechart/sound_markers.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"

namespace qarn::minutechart {

namespace {

using chart::chartstate;
using chart::compositeline;
using chart::valuerange;
using Money = platform::Money;

constexpr Money hundred = 100 * platform::moneyScale;

/// The window of a view of one day: the day file as the evening view shows it.
multidaywindow onedaywindow(int dayfile)
{
    const minuteday day = minutedayof(dayfile);
    return {day.dayfile, 1, day.window.slotsperday, day.window.startcut, day.window.endcut};
}

/// Puts the formulas' day shift back to 0 however the evaluation ends.
class dayshiftreset {
public:
    explicit dayshiftreset(formula::EvaluationContext& context) : context_(context) {}
    ~dayshiftreset() { context_.inputs.minutedayoffset = 0; }
    dayshiftreset(const dayshiftreset&) = delete;
    dayshiftreset& operator=(const dayshiftreset&) = delete;

private:
    formula::EvaluationContext& context_;
};

class minutecompositerenderer {
public:
    minutecompositerenderer(const minutepane& target, const chart::compositeprofile& profile,
                            const multidaywindow& window, const compositeview& view, barnow now)
        : pane_(target), profile_(profile), style_(chart::compositeframestyle(profile)), window_(window), view_(view),
          now_(now)
    {
    }

    void draw()
    {
        start();
        previousdays();
        if (view_.soundmarks && screen()) {
            marks_ = soundresultmarksload(settings::appfolder, newestdailydate(), settings::minutesperbar);
        }
        evaluate();
        settlescales();
        captions();
        if (screen()) {
            publishpane();
        }
        valuegrid();
        previouscloselines();
        common::minutescalehigh = scales_.candles.max;
        common::minutescalelow = scales_.candles.min;
        hours_ = houraxis();
        pane_.labels.firsttimealways = firsttimealways();
        pane_.canvas.setForeColor(pane_.colour(colours().text));
        for (int p = 1; p <= shown_; ++p) {
            drawslot(p);
        }
        if (!pane_.print) {
            if (view_.daysummary) {
                summarise();
            }
            readout();
        }
        overlays();
        finish();
    }

private:
    const std::vector<compositeline>& lines() const { return profile_.lines(); }
    const chart::printcolourtable& colours() const
    {
        return view_.severaldays && profile_.multidaycolours ? *profile_.multidaycolours : profile_.colours;
    }
    /// The steps only the pane runs: captions, status bar, cache, marks, the flat run.
    bool screen() const { return !pane_.print; }
    bool candleson() const { return *profile_.candles == 1; }

    bool elapsed(const store::minutebar& bar) const { return !view_.elapsedonly || bar.datetime <= now_.time; }
    bool counts(const store::minutebar& bar) const { return bar.volume != -1 && elapsed(bar); }
    const store::minutebar& row(int p) const { return rows_[static_cast<std::size_t>(p)]; }
    /// The slot after position p; past the window an empty record (date 0).
    store::minutebar nextrow(int p) const { return p < shown_ ? row(p + 1) : store::minutebar{}; }
    /// The slot of the base series at position p (1 to shown_).
    long long slotof(int p) const { return window_.slotof(window_.startcut + p); }
    /// The first slot (09:00) of the window's newest day.
    long long newestdaystart() const { return window_.last() - window_.perday + 1; }

    void start()
    {
        settings::charttype = profile_.code;
        settings::chartsubtype = profile_.subkind;
        shown_ = std::max(window_.positions(), 0);
        barwidth_ = shown_ > 0 ? pane_.width / shown_ : 0;
        const int gappercent = settings::chartgappercent;
        candlegap_ = gappercent >= 1 && gappercent <= 30 ? barwidth_ * gappercent / 100 : 0;
        if (view_.writesendslot) {
            chartstate.minuteendslot = window_.perday - window_.endcut;
        }
        chartstate.minutechart.window = {window_.dayfile, window_.days, window_.startcut, window_.endcut};
        pane_.dropvolumeband();
        pane_.start();
        if (!pane_.print) {
            const double u = pane_.unit;
            pane_.canvas.setScale(-4 * u, pane_.height + u / 2, pane_.width + u, -u);
        }
    }

    /// The close of the trading day before each shown day, the oldest first: of one day as
    /// the formulas see it; of several only while whole days are shown.
    void previousdays()
    {
        prevcloses_.assign(static_cast<std::size_t>(std::max(window_.days, 1)), std::nullopt);
        if (!view_.severaldays) {
            prevcloses_.front() = previousdaypublish(window_.dayfile);
            return;
        }
        if (!window_.uncut()) {
            return;
        }
        const int oldest = window_.dayfile - window_.days + 1;
        for (std::size_t j = 0; j < prevcloses_.size(); ++j) {
            if (const std::optional<store::dailybar> before = previoustradingday(oldest + static_cast<int>(j))) {
                prevcloses_[j] = before->close;
            }
        }
    }

    /// The slot pass from the window's last slot back to its first: each line's and each
    /// average's value at each slot the view evaluates, the extremes and the day's values.
    /// The averages follow the lines in the series, so that one cache and one flat run hold both.
    void evaluate()
    {
        const std::size_t count = lines().size();
        const std::size_t averages = profile_.averages.size();
        const auto slots = static_cast<std::size_t>(shown_) + 1;
        rows_.assign(slots, store::minutebar{});
        marksbyslot_.assign(slots, 0);
        series_.count = shown_;
        series_.values.assign(count + averages, std::vector<Money>(slots, 0));
        series_.ok.assign(count + averages, std::vector<bool>(slots, false));
        series_.lines.assign(count, valuerange{});
        series_.averages.assign(averages, valuerange{});

        formula::EvaluationContext& context = linecontext();
        std::vector<std::optional<formula::PreparedFormula>> prepared(count);
        for (std::size_t n = 0; n < count; ++n) {
            if (lines()[n].qualifies()) {
                prepared[n] = formula::prepareformula(*lines()[n].formula, context);
            }
        }
        cache_ = view_.linecache && screen();
        reuse_ = cache_ && chartstate.keeplinecache;
        if (cache_) {
            linecachecheck();
        }
        const long long newestslot = static_cast<long long>(settings::minutefilecount) * settings::barsperday;
        const int newestday = store::newestdayindex;
        const int displayend = store::displayendindex;
        const dayshiftreset shiftreset(context);
        context.inputs.minutedayoffset = 0;

        for (int p = shown_; p >= 1; --p) {
            const long long slot = slotof(p);
            if (view_.dayshift && slot % window_.perday == 0) {
                // From the end of each day back through its slots the current day is that day.
                context.inputs.minutedayoffset = static_cast<std::int16_t>(slot / window_.perday - window_.dayfile);
            }
            const store::minutebar bar = minuteslot(slot);
            rows_[static_cast<std::size_t>(p)] = bar;
            if (latest_ == 0 && counts(bar)) {
                latest_ = p;
            }
            context.inputs.compositeslottraded = view_.slottraded && counts(bar) ? -1 : 0;
            if (profile_.averageson() && elapsed(bar)) {
                averagesat(p, slot, bar);
            }
            for (std::size_t n = 0; n < count; ++n) {
                if (!prepared[n] || !elapsed(bar)) {
                    continue;
                }
                const cachedvalue value = valueat(n, slot, p, [&] {
                    const std::optional<Money> found =
                        chart::formulalinevalue(*prepared[n], static_cast<int>(slot - newestslot), context);
                    // An evaluation may load other data and move the chart's indices: put them back.
                    store::newestdayindex = newestday;
                    store::displayendindex = displayend;
                    return cachedvalue{found.value_or(0), found.has_value()};
                });
                if (value.ok) {
                    series_.lines[n].take(value.value);
                }
            }
            if (!marks_.empty()) {
                marksbyslot_[static_cast<std::size_t>(p)] = marks_.markof(bar.datetime);
            }
            if (p == latest_ && view_.flatrun && screen()) {
                holdlatest(p);
            }
            context.inputs.compositeslottraded = 0;
            if (candleson() && counts(bar)) {
                takeday(bar);
            }
            if (candleson() && (counts(bar) || view_.everyslotrange)) {
                takecandlerange(bar);
            }
        }
        if (series_.candles.min == valuerange::sentinel) {
            series_.candles = {};  // no low above 0: no candle range at all
        }
        publishlatest();
    }

    /// The averages at position p, after the lines in the series: the window's last
    /// position leaves their latest values unless the view takes them as the lines' are,
    /// a traded slot (any slot, when every slot joins the ranges) widens those shown.
    void averagesat(int p, long long slot, const store::minutebar& bar)
    {
        for (std::size_t k = 0; k < profile_.averages.size(); ++k) {
            const chart::compositeaverage& average = profile_.averages[k];
            const cachedvalue value = valueat(lines().size() + k, slot, p, [&] {
                const float found = minuteaverage(*average.length, slot);
                return found == noaverage ? cachedvalue{} : cachedvalue{chart::moneyof(found), true};
            });
            if (p == shown_ && !view_.averagesatnewesttrade) {
                *average.latest = value.ok ? value.value : chart::novaluemoney;
            }
            if (value.ok && (counts(bar) || view_.everyslotrange) && profile_.averageshown(k)) {
                series_.averages[k].take(value.value);
            }
        }
    }

    /// Series n's value at position p: the kept one while the view may reuse it (not at the
    /// newest trade, and never a kept 0), else evaluated and kept. Stored in the series.
    template <typename Evaluate>
    cachedvalue valueat(std::size_t n, long long slot, int p, Evaluate evaluate)
    {
        std::optional<cachedvalue> value;
        if (reuse_ && p != latest_) {
            value = linecacheget(profile_.chartnumber, view_.cachekey, slot, n);
            if (value && value->value == 0) {
                value.reset();  // a value of 0 is evaluated anew
            }
        }
        if (!value) {
            value = evaluate();
            if (cache_) {
                linecacheput(profile_.chartnumber, view_.cachekey, slot, n, *value);
            }
        }
        series_.values[n][static_cast<std::size_t>(p)] = value->value;
        series_.ok[n][static_cast<std::size_t>(p)] = value->ok;
        return *value;
    }

    /// After the newest trade every series holds its latest value and flag.
    void holdlatest(int p)
    {
        for (std::size_t n = 0; n < series_.values.size(); ++n) {
            for (int q = p + 1; q <= shown_; ++q) {
                series_.values[n][static_cast<std::size_t>(q)] = series_.values[n][static_cast<std::size_t>(p)];
                series_.ok[n][static_cast<std::size_t>(q)] = series_.ok[n][static_cast<std::size_t>(p)];
            }
        }
    }

    /// A traded slot in the day summary.
    void takeday(const store::minutebar& bar)
    {
        windowopen_ = bar.open;
        if (latestclose_ == 0) {
            latestclose_ = bar.close;
            latestdate_ = common::sessiondatebefore9(bar.datetime);
        }
        windowvolume_ += bar.volume;
    }

    void takecandlerange(const store::minutebar& bar)
    {
        series_.candles.max = std::max(series_.candles.max, chart::moneyof(bar.high));
        if (bar.low > 0) {
            series_.candles.min = std::min(series_.candles.min, chart::moneyof(bar.low));
        }
    }

    /// Whether the latest values are taken at the window's last slot, traded or not, rather
    /// than at the newest trade: so on the page of several days, where no slot repeats the
    /// newest trade's values.
    bool latestatwindowend() const { return pane_.print && view_.severaldays; }

    /// The latest values: those of the newest trade (on the pane the slots after it repeat
    /// its values), a window without one leaving them as they were; or those of the window's
    /// last slot, left as they were while the window is cut before it.
    void publishlatest() const
    {
        const int position = latestatwindowend() ? (window_.endcut == 0 ? shown_ : 0) : latest_;
        if (position == 0) {
            return;
        }
        const auto at = static_cast<std::size_t>(position);
        for (std::size_t n = 0; n < lines().size(); ++n) {
            if (lines()[n].on()) {
                chartstate.latestvalues.compositelatest.at(n) = common::priceround(series_.values[n][at], 3);
            }
        }
        if (!view_.averagesatnewesttrade) {
            return;
        }
        for (std::size_t k = 0; k < profile_.averages.size(); ++k) {
            const std::size_t n = lines().size() + k;
            if (profile_.averageshown(k)) {
                *profile_.averages[k].latest =
                    series_.ok[n][at] ? common::priceround(series_.values[n][at], 3) : chart::novaluemoney;
            }
        }
    }

    /// Whether the erasing setting takes the previous close away: at -1, and on paper of
    /// one day under the profile's rule at any value but 0.
    bool closeerased() const
    {
        const std::int16_t erase = *profile_.erasepreviousclose;
        if (pane_.print && !view_.severaldays && profile_.printcloseerasedunless0) {
            return erase != 0;
        }
        return erase == -1;
    }
    /// Whether the previous closes are drawn: the erasing setting applies unless the view
    /// draws them always.
    bool previouscloseshown() const { return !view_.closeerasable || !closeerased(); }
    bool previousclosewidens() const { return previouscloseshown() && (view_.uncandledclose || candleson()); }

    void settlescales()
    {
        raw_ = series_.candles;
        if (latest_ == 0) {
            latest_ = 1;
        }
        valuerange widenby;
        for (const std::optional<float>& close : prevcloses_) {
            if (close && previousclosewidens()) {
                widenby.take(chart::moneyof(*close));
            }
        }
        scales_ = chart::compositescalestages(profile_, series_, widenby, view_.fixedscale);
        pane_.top = platform::moneyToDouble(scales_.candles.max);
        pane_.bottom = platform::moneyToDouble(scales_.candles.min);
        const bool anything = candleson() || std::any_of(lines().begin(), lines().end(),
                                                         [](const compositeline& line) { return line.on(); });
        axis_ = anything ? scales_.lines[chart::compositeselectedline(profile_)] : valuerange{hundred, -hundred};
    }

    /// The selected line's value the legend shows, whatever latest values an earlier drawing
    /// left: at the newest trade, or at the window's first slot while it has none; on the
    /// pane of several days at the window's last slot, which holds the newest trade's.
    Money legendvalue() const
    {
        const int position = std::min(screen() && view_.severaldays ? shown_ : latest_, shown_);
        const std::vector<Money>& values = series_.values[chart::compositeselectedline(profile_)];
        return common::priceround(values[static_cast<std::size_t>(position)], 3);
    }

    void captions() const
    {
        if (pane_.print) {
            compositeheaderprint(pane_, profile_, style_, colours(), legendvalue());
            return;
        }
        chart::lowercaptionsrecord& captions = chartstate.lowercaptions;
        captions.written = true;
        captions.windowcaption = chart::windowcaption();
        captions.label(6) = {};
        captions.label(12) = {};
        captions.label(7).text = chart::compositetitle(profile_);
        const compositeline& selected = lines()[chart::compositeselectedline(profile_)];
        captions.label(8) = {chart::compositelegend(profile_, legendvalue()), chart::colourof(*selected.colour)};
        captions.label(11) = {};
        captions.label8alignment = chart::captionalignment::centre;
    }

    void publishpane() const
    {
        chartstate.minutepriceheight = pane_.priceheight;
        chartstate.minutepricebase = 0;
    }

    double yon(const valuerange& range, Money value) const
    {
        return chart::valuetoy(platform::moneyToDouble(value), range.max, range.min, pane_.height);
    }

    /// The dotted grid of the selected line's scale with its labels where they fit, and
    /// the base line; on screen the grid reaches the top, on paper it stays below it.
    void valuegrid() const
    {
        platform::Canvas& canvas = pane_.canvas;
        const double u = pane_.unit;
        const platform::Color line = pane_.colour(colours().grid);
        canvas.setForeColor(pane_.colour(colours().text));
        canvas.setDrawStyle(platform::LineStyle::Dot);
        const double top = platform::moneyToDouble(axis_.max);
        const auto step = static_cast<float>(chart::pricegridstep(top - platform::moneyToDouble(axis_.min), -1));
        const auto bottom = static_cast<float>(platform::moneyToDouble(axis_.min));
        const bool reachestop = pane_.print ? style_.printgridreachestop : style_.gridreachestop;
        const std::size_t digits = pane_.print ? style_.printlabelwidth.value_or(style_.labelwidth) : style_.labelwidth;
        float g = (std::floor(bottom / step) + 1) * step;
        while (reachestop ? g <= top : g < top) {
            const double y = chart::valuetoy(g, axis_.max, axis_.min, pane_.height);
            canvas.line(0, y, pane_.width, y, line);
            const double labely = y + u / 2;
            if (labely < pane_.height - u && labely > 1.5 * u) {
                scalelabel(labely, chart::moneyof(g), digits);
            }
            const float next = g + step;
            if (next == g) {
                break;  // the step is lost against so large a value
            }
            g = next;
        }
        canvas.setDrawStyle(platform::LineStyle::Solid);
        canvas.line(0, 0, pane_.width, 0, line);
    }

    void scalelabel(double y, Money value, std::size_t digits) const
    {
        const double x = chart::scalelabelx(pane_.canvas, -4 * pane_.unit, digits);
        chart::printright(pane_.canvas, x, y, chart::pricelabel(value, 3), digits);
    }

    /// Each shown day's strip of the pane carries its previous close; several days cut by
    /// the two-day option know none. On paper the erasing setting always applies, on the
    /// pane of several days for a profile that asks it.
    void previouscloselines() const
    {
        if (!previouscloseshown() || (view_.severaldays && !window_.uncut())) {
            return;
        }
        if ((pane_.print || profile_.multidaycloseerasable) && closeerased()) {
            return;
        }
        platform::Canvas& canvas = pane_.canvas;
        canvas.setDrawStyle(platform::LineStyle::DashDot);
        const auto days = static_cast<double>(prevcloses_.size());
        for (std::size_t j = 0; j < prevcloses_.size(); ++j) {
            if (!prevcloses_[j]) {
                continue;
            }
            const Money close = chart::moneyof(*prevcloses_[j]);
            if (scales_.fixed && !scales_.insidefixed(close)) {
                continue;
            }
            const double y = yon(scales_.candles, close);
            canvas.line(pane_.width * static_cast<double>(j) / days, y, pane_.width * static_cast<double>(j + 1) / days,
                        y, pane_.colour(colours().previousclose));
        }
        canvas.setDrawStyle(platform::LineStyle::Solid);
    }

    void drawslot(int p)
    {
        const store::minutebar& bar = row(p);
        if (!slotempty(p)) {
            if (!candlealone(p)) {
                timeaxis(p);
                marksandsegments(p);
            }
            if (candleshown(bar)) {
                minutecandle(pane_, bar, p, barwidth_, candlegap_, colours());
            }
        }
        if (p == 1) {
            datelabel();
        }
    }

    /// The last slot of the pane's view of a chart that leaves it empty.
    bool slotempty(int p) const
    {
        return view_.lastslotemptied && profile_.lastslotempty && !pane_.print && p == shown_;
    }

    /// The last slot of a window of whole days gets no axis, mark or segment.
    bool candlealone(int p) const
    {
        return view_.lastslotcandleonly && window_.endcut == 0 && p == shown_;
    }

    bool firsttimealways() const
    {
        const chart::compositeprofile::firsttimelabelrule& rule = profile_.firsttimealways;
        return view_.severaldays ? rule.severaldays : rule.onscreen && screen();
    }

    multidayaxis houraxis() const
    {
        if (!view_.severaldays || shown_ == 0) {
            return {};
        }
        return {window_.days, multidayaxisoption(chartstate.minutemultiday, chartstate.minutemultidayoption),
                (window_.startcut + window_.endcut) * settings::minutesperbar,
                hourboundaries(row(1).datetime, row(shown_).datetime), pane_.print};
    }

    void timeaxis(int p) const
    {
        const platform::Color line = pane_.colour(colours().grid);
        if (view_.severaldays) {
            multidayaxisstep(pane_, hours_, p == 1, p * barwidth_, row(p).datetime, nextrow(p).datetime, line);
            return;
        }
        const bool hourwindow = chartstate.eveningviewmode == 5 || chartstate.eveningviewmode == 6;
        minutetimemark(pane_, p, barwidth_, row(p).datetime, hourwindow, line);
    }

    /// Label10: the day shown, or the trading days of several; left alone while it
    /// counts down to the next candle. On paper the date stands on the header line always.
    void datelabel() const
    {
        if (pane_.print) {
            compositedateprint(pane_, style_, colours(), pagedate());
        } else if (view_.severaldays) {
            const platform::DateTime windowend = window_.endcut == 0 ? row(shown_).datetime : 0;
            multidaydatelabel(row(1).datetime, row(shown_).datetime, windowend);
        } else if (!chartstate.minuteremaintime) {
            chartstate.lowercaptions.label(10).text = std::string(7, ' ') + platform::formatDate(row(1).datetime);
        }
    }

    /// The page's date text: seven blanks and the trading days shown, or the day shown
    /// with seven blanks on the side the chart prints them.
    std::string pagedate() const
    {
        const std::string blanks(7, ' ');
        if (view_.severaldays) {
            return blanks + multidaytradingdays(row(1).datetime, row(shown_).datetime);
        }
        const std::string day = platform::formatDate(row(1).datetime);
        return profile_.printdateafterblanks ? blanks + day : day + blanks;
    }

    void marksandsegments(int p) const
    {
        platform::Canvas& canvas = pane_.canvas;
        const int mark = marksbyslot_[static_cast<std::size_t>(p)];
        if (mark != 0) {
            const double centre = (p - 0.5) * barwidth_;
            canvas.setDrawStyle(platform::LineStyle::DashDot);
            canvas.line(centre, pane_.height, centre, 0,
                        pane_.colour(mark < 0 ? settings::chartup_color : settings::chartdown_color));
            canvas.setDrawStyle(platform::LineStyle::Solid);
        }
        if (p > 1) {
            const std::size_t count = lines().size();
            for (std::size_t k = 0; k < profile_.averages.size(); ++k) {
                if (profile_.averageshown(k) && joins(count + k, p, false, true)) {
                    segment(count + k, p, scales_.averages[k], *profile_.averages[k].colour);
                }
            }
            for (std::size_t n = 0; n < count; ++n) {
                const compositeline& line = lines()[n];
                const int mode = *line.scalemode;
                if (line.on() && joins(n, p, mode == 4, profile_.candlemode(mode))) {
                    segment(n, p, scales_.lines[n], *line.colour);
                }
            }
        }
    }

    void segment(std::size_t n, int p, const valuerange& range, std::int32_t colour) const
    {
        const auto at = static_cast<std::size_t>(p);
        pane_.canvas.line((p - 1.5) * barwidth_, yon(range, series_.values[n][at - 1]), (p - 0.5) * barwidth_,
                          yon(range, series_.values[n][at]),
                          pane_.colour(colour, colours().linegate != nullptr ? *colours().linegate : colour));
    }

    /// Whether series n joins its values at positions p - 1 and p: both valid, past the
    /// newest trade only when it runs to the end or lines run to the chart's end, and on the
    /// fixed price scale wholly inside it when it is on that scale.
    bool joins(std::size_t n, int p, bool runstoend, bool onfixedscale) const
    {
        const auto at = static_cast<std::size_t>(p);
        if (!series_.ok[n][at - 1] || !series_.ok[n][at]) {
            return false;
        }
        if (!runstoend && settings::RealChartLastView != -1 && p > latest_) {
            return false;  // the series stops at the newest trade
        }
        return !(scales_.fixed && onfixedscale) ||
               (scales_.insidefixed(series_.values[n][at - 1]) && scales_.insidefixed(series_.values[n][at]));
    }

    bool candleshown(const store::minutebar& bar) const
    {
        if (!candleson()) {
            return false;
        }
        const bool drawn = view_.elapsedonly ? counts(bar) : minutecandleshown(bar, store::eveningdataoff != 0);
        return drawn && (!scales_.fixed || (scales_.insidefixed(chart::moneyof(bar.low)) &&
                                            scales_.insidefixed(chart::moneyof(bar.high))));
    }

    void summarise() const
    {
        chart::minutedaysummaryrecord& summary = chartstate.minutechart.daysummary;
        summary.date = latestdate_;
        summary.open = windowopen_;
        summary.high = raw_.empty() ? 0 : static_cast<float>(platform::moneyToDouble(raw_.max));
        summary.low = raw_.empty() ? 0 : static_cast<float>(platform::moneyToDouble(raw_.min));
        summary.close = latestclose_;
        summary.volume = windowvolume_;
        summary.prevclose = prevcloses_.back().value_or(0);
    }

    void readout() const
    {
        if (view_.readout == compositereadout::slot) {
            if (candleson()) {
                minuteslotreadout(newestdaystart() - 1 + now_.slot, now_.time, profile_.slotvolumeunrounded);
            }
            return;
        }
        if (view_.readout == compositereadout::newestday) {
            multidayreadout(window_, newestdayrows(), true);
            return;
        }
        if (!chartstate.lowerpanefull) {
            return;
        }
        const platform::DateTime firsttime = shown_ > 0 ? row(1).datetime : 0;
        if (candleson()) {
            minutedayreadout(chartstate.minutechart.daysummary, firsttime);
            auto& panels = chartstate.statusbar.panels;
            panels[8].shown = panels[9].shown = panels[1].shown = true;
            panels[10].shown = false;
        }
        const std::vector<store::minutebar> bars(rows_.begin() + 1, rows_.end());
        const float prevclose = chartstate.minutechart.daysummary.prevclose;
        minuteopeningreadout(bars, prevclose);
        minutepreopeningreadout(bars, settings::minutesperbar, prevclose);
    }

    /// The newest shown day's slots from its 09:00 as the window holds them: a slot the
    /// window leaves out is an empty record.
    std::vector<store::minutebar> newestdayrows() const
    {
        std::vector<store::minutebar> day(static_cast<std::size_t>(std::max(window_.perday, 0)));
        const int dayfirst = (window_.days - 1) * window_.perday + 1 - window_.startcut;
        for (std::size_t k = 0; k < day.size(); ++k) {
            const int p = dayfirst + static_cast<int>(k);
            if (p >= 1 && p <= shown_) {
                day[k] = row(p);
            }
        }
        return day;
    }

    /// The two-day option shows two spans of time, which the trend lines do not follow.
    bool twodayoption() const
    {
        return view_.severaldays && chartstate.minutemultiday && chartstate.minutemultidayoption != 0;
    }

    void overlays()
    {
        if (!store::minutebars.contains(window_.last())) {
            return;  // no minute day loaded: nothing to fit lines onto
        }
        if (view_.overlays && settings::ShowTrendline != 0 && !twodayoption()) {
            // On paper a line with an end off the printed slots is left out, as the figures are.
            minutetrendlinesdraw(pane_, colours(), pane_.print);
        }
        if (view_.mpointfigures) {
            minutempointdraw(pane_, linecontext(), window_.dayfile, colours());
        }
    }

    void finish() const
    {
        pane_.canvas.setForeColor(pane_.colour(colours().text));
        const std::size_t digits =
            pane_.print ? style_.printendlabelwidth.value_or(style_.labelwidth) : style_.labelwidth;
        const double topmargin = pane_.print ? style_.printtopmargin : style_.topmargin;
        scalelabel(pane_.height + topmargin * pane_.unit, axis_.max, digits);
        scalelabel(pane_.unit / 2, axis_.min, digits);
        pane_.canvas.setDrawStyle(platform::LineStyle::Solid);
        pane_.canvas.line(0, pane_.height, 0, 0, pane_.colour(colours().grid));
        if (!pane_.print) {
            chartstate.lowercaptions.paneshown = true;
        }
    }

    /// The context the lines are evaluated in: the formula charts' term resolver when one is
    /// installed, else the program's term chain.
    static formula::EvaluationContext& linecontext()
    {
        static formula::EvaluationContext context;
        static formula::TermResolver* const chain = context.resolver;
        context.resolver = chart::formulachartterms() != nullptr ? chart::formulachartterms() : chain;
        return context;
    }

    minutepane pane_;
    const chart::compositeprofile& profile_;
    chart::lowerframestyle style_;
    multidaywindow window_;
    compositeview view_;
    barnow now_;
    soundresultmarks marks_;
    std::vector<store::minutebar> rows_;  // by position, 0 unused
    std::vector<int> marksbyslot_;
    chart::formulaseries series_;
    chart::compositescales scales_;
    valuerange raw_;
    valuerange axis_;
    multidayaxis hours_;
    int shown_ = 0;
    int latest_ = 0;
    bool cache_ = false;  // the line cache is used: the pane's views that keep it
    bool reuse_ = false;  // kept values may stand in for evaluations
    double barwidth_ = 0;
    double candlegap_ = 0;
    std::vector<std::optional<float>> prevcloses_;  // by shown day, the oldest first
    float windowopen_ = 0;
    float latestclose_ = 0;
    platform::DateTime latestdate_ = 0;
    float windowvolume_ = 0;
};

}  // namespace

compositeview standardcompositeview()
{
    compositeview view;
    view.name = "standard";
    view.linecache = true;
    view.soundmarks = true;
    view.flatrun = true;
    view.overlays = true;
    view.mpointfigures = true;
    view.writesendslot = true;
    view.lastslotemptied = true;
    return view;
}

compositeview realtimecompositeview()
{
    compositeview view;
    view.name = "real-time";
    view.elapsedonly = true;
    view.readout = compositereadout::slot;
    return view;
}

void minutecompositedraw(const minutepane& target, const chart::compositeprofile& profile, int dayfile,
                         const compositeview& view, barnow now)
{
    minutecompositewindowdraw(target, profile, onedaywindow(dayfile), view, now);
}

void minutecompositewindowdraw(const minutepane& target, const chart::compositeprofile& profile,
                               const multidaywindow& window, const compositeview& view, barnow now)
{
    minutecompositerenderer(target, profile, window, view, now).draw();
}

namespace {

const chart::compositeprofile& minutecomposite1()
{
    static const chart::compositeprofile profile = chart::minutecomposite1profile();
    return profile;
}

const chart::compositeprofile& minutecomposite2()
{
    static const chart::compositeprofile profile = chart::minutecomposite2profile();
    return profile;
}

const chart::compositeprofile& minutecomposite3()
{
    static const chart::compositeprofile profile = chart::minutecomposite3profile();
    return profile;
}

const chart::compositeprofile& minutecomposite4()
{
    static const chart::compositeprofile profile = chart::minutecomposite4profile();
    return profile;
}

const chart::compositeprofile& minutecomposite5()
{
    static const chart::compositeprofile profile = chart::minutecomposite5profile();
    return profile;
}

void realtimedraw(const chart::chartpanes& panes, const chart::compositeprofile& profile, int dayfile)
{
    minutecompositedraw(minutepane(panes.chart, chartstate.layoutunit), profile, dayfile, realtimecompositeview(),
                        {chartstate.replaytime, chartstate.replayslot});
}

/// The entry of a chart with a multi-day view: that view while it is on, unless the
/// standard view is asked for once.
void severaldaysentry(const chart::chartpanes& panes, const chart::compositeprofile& profile, int& dayfile)
{
    if (chartstate.minutemultiday && !chartstate.minutestandardonce) {
        minutecompositemultidaydraw(minutepane(panes.chart, chartstate.layoutunit), profile, dayfile);
        return;
    }
    minutecompositeentry(panes, profile, dayfile);
}

}  // namespace

void minutecompositeentry(const chart::chartpanes& panes, const chart::compositeprofile& profile, int dayfile)
{
    if (chartstate.minutestandardonce) {
        chartstate.minutestandardonce = false;
    } else if (chartstate.replayview) {
        realtimedraw(panes, profile, dayfile);
        return;
    }
    minutecompositedraw(minutepane(panes.chart, chartstate.layoutunit), profile, dayfile, standardcompositeview());
}

void minutecomposite1draw(const chart::chartpanes& panes, int& dayfile)
{
    severaldaysentry(panes, minutecomposite1(), dayfile);
}

void minutecomposite2draw(const chart::chartpanes& panes, int& dayfile)
{
    severaldaysentry(panes, minutecomposite2(), dayfile);
}

void minutecomposite2realtimedraw(const chart::chartpanes& panes, int& dayfile)
{
    realtimedraw(panes, minutecomposite2(), dayfile);
}

void minutecomposite3draw(const chart::chartpanes& panes, int& dayfile)
{
    severaldaysentry(panes, minutecomposite3(), dayfile);
}

void minutecomposite3realtimedraw(const chart::chartpanes& panes, int& dayfile)
{
    realtimedraw(panes, minutecomposite3(), dayfile);
}

void minutecomposite4draw(const chart::chartpanes& panes, int& dayfile)
{
    severaldaysentry(panes, minutecomposite4(), dayfile);
}

void minutecomposite4realtimedraw(const chart::chartpanes& panes, int& dayfile)
{
    realtimedraw(panes, minutecomposite4(), dayfile);
}

void minutecomposite5draw(const chart::chartpanes& panes, int& dayfile)
{
    severaldaysentry(panes, minutecomposite5(), dayfile);
}

void minutecomposite5realtimedraw(const chart::chartpanes& panes, int& dayfile)
{
    realtimedraw(panes, minutecomposite5(), dayfile);
}

void minutecompositeinstall()
{
    chart::setchartkind(35, 3, minutecomposite1draw, minutecomposite1print);
    chart::setchartkind(35, 4, minutecomposite2draw, minutecomposite2print);
    chart::setchartkind(35, 5, minutecomposite3draw, minutecomposite3print);
    chart::setchartkind(35, 6, minutecomposite4draw, minutecomposite4print);
    chart::setchartkind(35, 7, minutecomposite5draw, minutecomposite5print);
    chart::minutecaptions().multidayviews[3] = minutecomposite1multidaydraw;
    chart::minutecaptions().multidayviews[4] = minutecomposite2multidaydraw;
    chart::minutecaptions().multidayviews[5] = minutecomposite3multidaydraw;
    chart::minutecaptions().multidayviews[6] = minutecomposite4multidaydraw;
    chart::minutecaptions().multidayviews[7] = minutecomposite5multidaydraw;
}

}  // namespace qarn::minutechart
