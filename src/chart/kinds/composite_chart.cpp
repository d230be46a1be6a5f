/*
 * Draws charts in which several formula lines, candles and averages share one pane, each with its
 * own vertical range. A profile describes a chart through pointers to settings, bars and result
 * fields, so the current values are read while drawing. computevalues evaluates the formulas and
 * passes the series to compositescalestages, which settles the ranges; scale and drawbar then use
 * the result, so they must come after it. The selected line supplies the axis, title and legend.
 * The profile functions towards the end describe the daily, weekly, monthly and five minute
 * charts.
 */
#include "chart/kinds/composite_chart.h"

#include <exception>

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/kinds/formula_chart.h"
#include "chart/lower_frame.h"
#include "common/text_split.h"
#include "settings/settings.h"

namespace qarn::chart {

using Money = platform::Money;

namespace {

// Money counts in units of moneyScale, so this is the value 100 and not the raw number 100.
constexpr Money hundred = 100 * platform::moneyScale;
constexpr valuerange widerange{.max = hundred, .min = -hundred};

bool candleson(const compositeprofile& profile) { return *profile.candles == 1; }

/// The fixed price scale's stored bounds as a range.
valuerange storedfixedrange()
{
    return {.max = moneyof(settings::FixKabukaTakane), .min = moneyof(settings::FixKabukaYasune)};
}

// Holds the results of one drawing: computevalues fills series_ and scales_, and the later calls
// read them. Element n of every per-line container belongs to line n of the profile.
class compositerenderer : public lowerchartkind {
public:
    explicit compositerenderer(const compositeprofile& profile)
        : profile_(profile), style_(compositeframestyle(profile))
    {
    }

    int code() const override { return profile_.code; }

    std::string title() const override { return compositetitle(profile_); }

    const lowerframestyle& style() const override { return style_; }
    const store::BarTable& shownrows() const override { return *profile_.bars; }
    int newestrow() const override { return *profile_.newest; }

    void computevalues(const lowerframe& frame) override
    {
        formula::EvaluationContext context;
        if (formulachartterms() != nullptr) {
            context.resolver = formulachartterms();
        }
        std::vector<formulaline> lines;
        std::size_t n = 0;
        for (const compositeline& line : profile_.lines()) {
            // n advances with every line, including those switched off, so slot n of
            // compositelatest matches the line number that legends looks up. at() throws if a
            // profile has more lines than there are slots.
            lines.push_back({line.check, line.name, line.formula, line.colour,
                             &chartstate.latestvalues.compositelatest.at(n++)});
        }
        series_ = formulabarpass(lines, *profile_.bars, *profile_.newest, frame.lastbar(), frame.count(),
                                 candleson(profile_), context);
        scales_ = compositescalestages(profile_, series_);
    }

    lowerscale scale(const lowerframe&) const override
    {
        // The axis shows the range of the selected line alone. Lines that do not share that range
        // are still drawn to their own, so their heights cannot be read off this axis. With no
        // lines there is nothing to index, and -100 to 100 is used.
        const valuerange axis = scales_.lines.empty() ? widerange : scales_.lines[compositeselectedline(profile_)];
        return {platform::moneyToDouble(axis.max), platform::moneyToDouble(axis.min),
                gridstepfind(axis.max, axis.min).step};
    }

    std::array<lowerlegend, 2> legends(const lowerframe&) const override
    {
        const std::size_t n = compositeselectedline(profile_);
        const compositeline& selected = profile_.lines()[n];
        std::array<lowerlegend, 2> result;
        // Only the first legend is filled; the second stays as default-constructed.
        result[0].colour = *selected.colour;
        result[0].text = compositelegend(profile_, chartstate.latestvalues.compositelatest.at(n));
        return result;
    }

    void drawbar(lowerframe& frame, int k) override
    {
        const auto p = static_cast<std::size_t>(k);
        // Segments run back from bar k to bar k - 1, so the first bar has none. The test on k sits
        // in the loop condition and skips the whole loop there.
        for (std::size_t n = 0; n < profile_.lines().size() && k > 1; ++n) {
            if (segmentshown(n, p)) {
                const valuerange& range = scales_.lines[n];
                const auto y = [&](Money value) {
                    // Every line is placed against its own range, so two lines with equal values
                    // meet on screen only if their ranges are equal.
                    return valuetoy(platform::moneyToDouble(value), range.max, range.min, frame.height());
                };
                frame.canvas().line(frame.centre(k - 1), y(series_.values[n][p - 1]), frame.centre(k),
                                    y(series_.values[n][p]), frame.colour(*profile_.lines()[n].colour));
            }
        }
        if (candleshown(frame.bar(k))) {
            frame.drawcandle(k, platform::moneyToDouble(scales_.candles.max),
                             platform::moneyToDouble(scales_.candles.min));
        }
    }

private:
    /// A segment joins two values; on the fixed price scale a line of mode 1 keeps inside it.
    bool segmentshown(std::size_t n, std::size_t p) const
    {
        const compositeline& line = profile_.lines()[n];
        if (!line.on() || !series_.ok[n][p - 1] || !series_.ok[n][p]) {
            return false;
        }
        // Lines outside the candle modes pass without a range check. For the others both ends must
        // be inside, so a segment that crosses the edge is left out whole and not cut: with a
        // fixed range of 900 to 1100, one from 1080 to 1120 is not drawn.
        return !(scales_.fixed && profile_.candlemode(*line.scalemode)) ||
               (scales_.insidefixed(series_.values[n][p - 1]) && scales_.insidefixed(series_.values[n][p]));
    }

    /// On the fixed price scale a candle is drawn only when it lies wholly inside it.
    bool candleshown(const store::dailybar& bar) const
    {
        // Checking low and high covers the body too, since open and close lie between them.
        return candleson(profile_) &&
               (!scales_.fixed || (scales_.insidefixed(moneyof(bar.low)) && scales_.insidefixed(moneyof(bar.high))));
    }

    // A reference, not a copy: the profile has to outlive the renderer. compositechartdraw and
    // compositechartprint keep to this by using the renderer only within the call.
    const compositeprofile& profile_;
    lowerframestyle style_;
    formulaseries series_;
    compositescales scales_;
};

}  // namespace

void compositescalemerge(const std::vector<compositeline>& lines, std::vector<valuerange>& ranges)
{
    // Scale modes 10 and 20 are two separate sharing groups. The first pass collects the union and
    // the second hands it to each member, so all members end up equal: ranges of 0 to 50 and 30 to
    // 80 both become 0 to 80. Lines that are off neither add to the union nor receive it. ranges
    // needs an element for every line.
    for (const int group : {10, 20}) {
        const auto member = [&](std::size_t n) { return lines[n].on() && *lines[n].scalemode == group; };
        valuerange shared;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            if (member(n)) {
                shared.unite(ranges[n]);
            }
        }
        for (std::size_t n = 0; n < lines.size(); ++n) {
            if (member(n)) {
                ranges[n] = shared;
            }
        }
    }
}

std::optional<valuerange> compositefixedrange(const compositeprofile& profile, const valuerange& raw)
{
    // This setting switches the fixed scale for all charts; the profile's own switch is tested
    // last.
    if (settings::FixKabukaScale == 0) {
        return std::nullopt;
    }
    valuerange fixed = storedfixedrange();
    if (profile.minuterules && settings::FixKabuScaleHightLowCheck != 0) {
        if (raw.empty()) {
            return std::nullopt;  // before the first trade there are no data to follow
        }
        const int gap = settings::FixKabuScaleHightLowGap;
        // The gap is a percentage of the spread between high and low. With raw from 1000 to 1200
        // and a gap of 5 the margin is 200 / (100 / 5) = 10, which gives a range of 990 to 1210.
        const Money margin =
            gap != 0 ? moneyof(platform::moneyToDouble(raw.max - raw.min) / (100.0 / gap)) : Money{0};
        // Stored before the chart's own switch is tested, so the margin is updated even when this
        // function then returns no range.
        chartstate.minutechart.scalegapmargin = margin;
        fixed = {.max = raw.max + margin, .min = raw.min - margin};
    }
    if (*profile.fixedswitch != 1) {
        return std::nullopt;
    }
    return fixed;
}

// Builds the ranges in stages, where a later stage replaces what an earlier one set: the joint
// range of candles, candle-mode lines and averages, then the fixed range, then the constant ranges
// of modes 2 and 3, then the shared groups, and last the finishing of each range. Moving a stage
// changes which rule wins.
compositescales compositescalestages(const compositeprofile& profile, const formulaseries& series,
                                     const valuerange& widenby, bool fixedallowed)
{
    const std::vector<compositeline>& lines = profile.lines();
    const bool candles = candleson(profile);
    compositescales scales{candles ? series.candles : widerange, series.lines, series.averages, false, {}};
    // The series may hold fewer ranges than the profile has lines or averages; resizing makes
    // every index used below valid.
    scales.lines.resize(lines.size());
    scales.averages.resize(profile.averages.size());
    const auto on = [&](std::size_t n, int mode) { return lines[n].on() && *lines[n].scalemode == mode; };
    const auto joined = [&](std::size_t n) { return lines[n].on() && profile.candlemode(*lines[n].scalemode); };
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (!lines[n].on()) {
            // A line that is off can still be the selected one, and its range is then the axis, so
            // it gets a usable range here.
            scales.lines[n] = widerange;
        }
    }
    if (!widenby.empty()) {
        // Done before the joint range is formed, so the widening also reaches the lines and
        // averages that share the candles' scale.
        scales.candles.unite(widenby);
    }
    rangeopenflat(scales.candles);

    // The candle modes and the shown averages share one scale with the candles; an empty
    // range adds nothing.
    if (candles) {
        // The union is gathered in a copy and written back once complete, so every sharer gets the
        // same range. Candles from 900 to 1100 and a joined line from 850 to 1050 give 850 to 1100
        // for both.
        valuerange joint = scales.candles;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            if (joined(n)) {
                joint.unite(scales.lines[n]);
            }
        }
        for (std::size_t k = 0; k < profile.averages.size(); ++k) {
            if (profile.averageshown(k)) {
                joint.unite(scales.averages[k]);
            }
        }
        scales.candles = joint;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            if (joined(n)) {
                scales.lines[n] = joint;
            }
        }
        for (std::size_t k = 0; k < profile.averages.size(); ++k) {
            if (profile.averageshown(k)) {
                scales.averages[k] = joint;
            }
        }
    }

    // The untouched candle range of the series is passed, not scales.candles, which by now may
    // include lines, averages and widenby. A margin taken from high and low therefore follows the
    // candles alone.
    const std::optional<valuerange> fixed =
        fixedallowed ? compositefixedrange(profile, series.candles) : std::nullopt;
    // segmentshown and candleshown read this flag to decide whether values outside the range are
    // left out.
    scales.fixed = fixed.has_value();
    if (fixed) {
        scales.fixedrange = *fixed;
        scales.candles = *fixed;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            if (joined(n)) {
                scales.lines[n] = *fixed;
            }
        }
        for (std::size_t k = 0; k < profile.averages.size(); ++k) {
            if (profile.averageshown(k)) {
                scales.averages[k] = *fixed;
            }
        }
    }

    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (on(n, 2)) {
            // Modes 2 and 3 ignore the line's values: 0 to 100 for mode 2, -100 to 100 for mode 3.
            scales.lines[n] = {.max = hundred, .min = 0};
        } else if (on(n, 3)) {
            scales.lines[n] = widerange;
        }
    }

    // The groups are united before the ranges are finished, so the union is taken over the ranges
    // as they came from the values.
    compositescalemerge(lines, scales.lines);

    // An average without any value is finished like an empty line; with no value it draws nothing.
    rangefinish(scales.candles);
    for (valuerange& range : scales.lines) {
        rangefinish(range);
    }
    for (valuerange& range : scales.averages) {
        rangefinish(range);
    }
    return scales;
}

std::size_t compositeselectedline(const compositeprofile& profile)
{
    // The setting counts from 1 and the result from 0. With 3 lines a setting of 3 gives 2, while
    // 0 or 4 falls back to 0. An empty list also gives 0, so a caller must know that there is a
    // line before indexing with it.
    const int selected = *profile.chart->selected;
    return selected >= 1 && static_cast<std::size_t>(selected) <= profile.lines().size()
               ? static_cast<std::size_t>(selected - 1)
               : 0;
}

std::string compositetitle(const compositeprofile& profile)
{
    const std::size_t n = compositeselectedline(profile);
    const compositeline& selected = profile.lines()[n];
    // A line that is off or has no title text of its own gets the numbered default title.
    if (selected.on() && !selected.title->empty()) {
        return "【" + common::textbeforeblank(*selected.title) + "】";
    }
    return compositedefaulttitle(profile, n);
}

std::string compositelegend(const compositeprofile& profile, Money value)
{
    const compositeline& selected = profile.lines()[compositeselectedline(profile)];
    // An empty text stands for no legend. Unlike the title, the legend uses the line's name.
    if (!selected.on() || settings::current_check != 1) {
        return {};
    }
    return *selected.name + ":" + platform::formatNumber(platform::moneyToDouble(value));
}

std::string compositedefaulttitle(const compositeprofile& profile, std::size_t line)
{
    return "【" + std::string(profile.chart->defaultword) + fullwidthnumber(static_cast<int>(line) + 1) + "】";
}

lowerframestyle compositeframestyle(const compositeprofile& profile)
{
    // Starts from the style of the formula charts and changes just these fields, so a change to
    // formulaframestyle carries over to the composite charts.
    lowerframestyle style = formulaframestyle();
    style.marks = profile.marks;
    style.legendalignment = captionalignment::centre;
    style.printlegendshift = 6;
    return style;
}

compositeprofile dailycompositeprofile()
{
    // The values are matched to the profile's fields by position, here and in the two functions
    // below, so reordering the fields of compositeprofile means changing all of these lists. Since
    // addresses are stored, a changed setting takes effect without building the profile again.
    return {840, &compositechartof(1), &store::dailybars, &store::newestdayindex, &settings::complex_daychart_check,
            &settings::FixKabukaChart, timemarks::months};
}

compositeprofile weeklycompositeprofile()
{
    return {20, &compositechartof(2), &store::weeklybars, &store::weeklycount, &settings::complex_weekchart_check,
            &settings::FixKabukaWChart, timemarks::quarters};
}

compositeprofile monthlycompositeprofile()
{
    return {30, &compositechartof(3), &store::monthlybars, &store::monthlycount, &settings::complex_monthchart_check,
            &settings::FixKabukaMChart, timemarks::years};
}

namespace {

/// A minute composite chart over the base minute series, its candles and previous close
/// switched by its own keys.
compositeprofile minuteprofile(int chartnumber, int subkind, const std::uint8_t* candles,
                               const std::int16_t* erasepreviousclose)
{
    // The rows and the newest index start as null and the minute profile functions leave them so.
    // compositerenderer reads through both pointers, so they must be set before a minute profile
    // goes to compositechartdraw or compositechartprint.
    compositeprofile profile{35, &compositechartof(chartnumber), nullptr, nullptr, candles,
                             &settings::FixKabukaTChart, timemarks::months};
    profile.minuterules = true;
    // The minute charts all carry code 35; chartnumber and subkind tell them apart. In the calls
    // below chartnumber runs from 4 to 8 and subkind is one less.
    profile.chartnumber = chartnumber;
    profile.subkind = subkind;
    profile.erasepreviousclose = erasepreviousclose;
    return profile;
}

/// The colour table of a multi-day page that prints the lines and candles in colour only
/// while the grid's colour is not white.
printcolourtable gridgatedcolours()
{
    printcolourtable table;
    // All three gates hold the address of the same setting, so its value at the time of use
    // counts, not the one when the table is built.
    table.rising.gate = table.falling.gate = table.linegate = &settings::chartline_color;
    return table;
}

}  // namespace

compositeprofile minutecomposite1profile()
{
    compositeprofile profile =
        minuteprofile(4, 3, &settings::complex_dailychart_check, &settings::complex_dailychart_yesterdayline_erase);
    profile.slotvolumeunrounded = true;
    return profile;
}

compositeprofile minutecomposite2profile()
{
    compositeprofile profile =
        minuteprofile(5, 4, &settings::complex_dailychart2_check, &settings::complex_dailychart2_yesterdayline_erase);
    profile.printdateafterblanks = true;
    profile.multidaycolours = gridgatedcolours();
    return profile;
}

compositeprofile minutecomposite3profile()
{
    compositeprofile profile =
        minuteprofile(6, 5, &settings::complex_dailychart3_check, &settings::complex_dailychart3_yesterdayline_erase);
    // Of the minute profiles built here this one alone sets lastslotempty.
    profile.lastslotempty = true;
    profile.printdateafterblanks = true;
    profile.multidaycolours = gridgatedcolours();
    // The label row starts from the left of the pane, so the first time label always fits;
    // only the standard page tests it against the page's width.
    profile.firsttimealways = {.onscreen = true, .severaldays = true};
    return profile;
}

compositeprofile minutecomposite4profile()
{
    compositeprofile profile =
        minuteprofile(7, 6, &settings::complex_dailychart4_check, &settings::complex_dailychart4_yesterdayline_erase);
    profile.printdateafterblanks = true;
    profile.multidaycolours = gridgatedcolours();
    return profile;
}

compositeprofile minutecomposite5profile()
{
    compositeprofile profile =
        minuteprofile(8, 7, &settings::complex_dailychart5_check, &settings::complex_dailychart5_yesterdayline_erase);
    profile.averageswitch = &settings::complexchart5_idou;
    profile.printcloseerasedunless0 = true;
    profile.firsttimealways.severaldays = true;
    profile.multidaycloseerasable = true;
    latestvaluesrecord& latest = chartstate.latestvalues;
    // The one profile here that fills averages; the average loops in compositescalestages have
    // entries to work on because of it. The last field of each entry points into chartstate, so
    // the profile does not own those values.
    profile.averages = {
        {&settings::timeidou1_check, &settings::timeidou1_number, &settings::timeidou1_color, &latest.timeidou1value},
        {&settings::timeidou2_check, &settings::timeidou2_number, &settings::timeidou2_color, &latest.timeidou2value},
    };
    return profile;
}

void compositechartdraw(platform::Canvas& pane, const compositeprofile& profile, int lastbar)
{
    // A new renderer for every call, so no series or ranges carry over from an earlier drawing.
    compositerenderer chart(profile);
    lowerchartdraw(pane, chart, lastbar);
}

void compositechartprint(platform::Canvas& page, const compositeprofile& profile, int lastbar)
{
    compositerenderer chart(profile);
    lowerchartprint(page, chart, lastbar);
}

}  // namespace qarn::chart
