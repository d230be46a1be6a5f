// The composite charts: the scale stages and the merge as tables over the three charts'
// profiles, and each chart drawn through the kind table on the recording canvas with its
// lines evaluated by a term lookup of the test's own.

#include <algorithm>

#include "chart/chart_frame.h"
#include "chart/daily_captions.h"
#include "chart/kinds/composite_chart.h"
#include "chart/kinds/formula_chart.h"
#include "common/text_split.h"
#include "lower_fixture.h"
#include "platform/dates.h"

namespace qarn::chart::testing {
namespace {

using platform::Money;

// Line colours that no candle or grid setting uses.
constexpr std::int32_t red = 0x102030;
constexpr std::int32_t green = 0x203010;

/// 値(0) is worth value at every bar; 位(0) is the bar's offset from the newest.
class compositeterms : public formula::TermResolver {
public:
    // Read at every evaluation, so a test can change it between two draws without registering the
    // terms again.
    double value = 50;

    // Each term other than 位(0) is worth value, a misspelt one too, so a wrong formula shows up as
    // a wrong number and not as an error. The offset is 0 at the newest bar and negative before
    // it: -59 at the first of 60 bars.
    formula::TermOutcome lookup(std::string_view term, std::int32_t& offset, formula::EvaluationContext&) override
    {
        return formula::TermOutcome::of(term == "位(0)" ? offset : value);
    }
};

struct chartcase {
    const char* name;
    compositeprofile (*profile)();
    int code;
    // Code and variant go to the kind table: the daily composite has the code 840 of its own, the
    // weekly and monthly ones are variant 3 of 20 and 30.
    int variant;
};

// The order is relied on: tests take charts[0] as the daily, charts[1] as the weekly and charts[2]
// as the monthly chart.
const chartcase charts[] = {
    {"daily", dailycompositeprofile, 840, 0},
    {"weekly", weeklycompositeprofile, 20, 3},
    {"monthly", monthlycompositeprofile, 30, 3},
};

/// The settings behind a profile's line n (0-based), written through the profile.
template <typename T>
T& setting(const T* key)
{
    // The profile offers these settings as pointers to const; casting that away is defined only as
    // long as the object behind the pointer is not itself declared const.
    return *const_cast<T*>(key);
}

// Only check, mode and formula are written; name, title and colour stay as the last test step left
// them. The settings outlive the profile object, so a later profile of the same chart sees them
// too.
void setline(const compositeprofile& profile, std::size_t n, int check, int mode, const std::string& formula = "値(0)")
{
    const compositeline& line = profile.lines()[n];
    *line.check = static_cast<std::uint8_t>(check);
    setting(line.scalemode) = static_cast<std::uint8_t>(mode);
    setting(line.formula) = formula;
}

/// One case of the scale stages: lines 1 to 3 (check, mode, gathered range), the candle
/// range and switches, and the scales that come out.
struct stagecase {
    const char* name;
    std::array<int, 3> checks;
    // As the cases below show: 0 keeps the line's own range, 1 shares one range with the candles
    // and the other lines of mode 1, 2 is fixed at 0 to 100, 3 at -100 to 100, and equal numbers
    // such as 10 or 20 merge their lines into one group.
    std::array<int, 3> modes;
    std::array<valuerange, 3> gathered;
    valuerange candles;
    bool candleson;
    // fixedon is the switch for all charts, fixedforchart the one for the chart in hand; the fixed
    // scale applies only with both.
    bool fixedon;
    bool fixedforchart;
    std::array<valuerange, 3> lines;
    valuerange candlescale;
};

// A range that no value has entered, as for a line without a value at any bar. It adds nothing to
// a merge, but takes the merged range afterwards.
const valuerange none{};
// The scale left when there is nothing to scale by: for a line or candles that are off, for a
// range still empty after the merge and for values that are all zero.
const valuerange wide = range(100, -100);

// A flat range is opened by a tenth of its value on each side, as it would have no height: 50
// gives 55 to 45, -50 gives -45 to -55, 500 gives 550 to 450. In the third case lines of 950 to
// 800 and 990 to 600 join candles of 900 to 700, and all three get 990 to 600. Where the fixed
// scale applies, mode 1 and the candles take 1000 to 500 whatever was gathered, and mode 0 keeps
// its own range.
const stagecase stagecases[] = {
    {"own ranges", {1, 1, 1}, {0, 0, 0}, {range(80, 20), range(5, -5), range(-3, -9)}, range(900, 700), true, false,
     true, {range(80, 20), range(5, -5), range(-3, -9)}, range(900, 700)},
    {"flat positive, flat negative, all zero", {1, 1, 1}, {0, 0, 0}, {range(50, 50), range(-50, -50), range(0, 0)},
     range(500, 500), true, false, true, {range(55, 45), range(-45, -55), wide}, range(550, 450)},
    {"mode 1 joins the candles", {1, 1, 1}, {1, 1, 0}, {range(950, 800), range(990, 600), range(3, 1)},
     range(900, 700), true, false, true, {range(990, 600), range(990, 600), range(3, 1)}, range(990, 600)},
    {"mode 1 without candles keeps its own range", {1, 1, 1}, {1, 1, 0}, {range(950, 800), range(990, 600), range(3, 1)},
     range(900, 700), false, false, true, {range(950, 800), range(990, 600), range(3, 1)}, wide},
    {"mode 1 over an empty candle range", {1, 1, 0}, {1, 1, 1}, {range(950, 800), range(990, 600), none}, none, true,
     false, true, {range(990, 600), range(990, 600), wide}, range(990, 600)},
    {"the fixed scale applies", {1, 1, 1}, {1, 0, 1}, {range(950, 800), range(3, 1), range(990, 600)}, range(900, 700),
     false, true, true, {range(1000, 500), range(3, 1), range(1000, 500)}, range(1000, 500)},
    {"the fixed scale off for this chart", {1, 1, 1}, {1, 0, 1}, {range(950, 800), range(3, 1), range(990, 600)},
     range(900, 700), true, true, false, {range(990, 600), range(3, 1), range(990, 600)}, range(990, 600)},
    {"modes 2 and 3, and a line off", {1, 1, 0}, {2, 3, 2}, {range(80, 20), range(5, -5), range(7, 1)}, range(900, 700),
     true, false, true, {range(100, 0), range(100, -100), wide}, range(900, 700)},
    {"merge of 10 with a member off", {1, 0, 1}, {10, 10, 10}, {range(50, 0), range(900, -900), range(80, 10)},
     range(900, 700), true, false, true, {range(80, 0), wide, range(80, 0)}, range(900, 700)},
    {"groups 10 and 20 apart, negative bounds", {1, 1, 1}, {10, 20, 10}, {range(-20, -50), range(9, 1), range(-10, -60)},
     range(900, 700), true, false, true, {range(-10, -60), range(9, 1), range(-10, -60)}, range(900, 700)},
    {"an empty member takes the group's range", {1, 1, 1}, {20, 20, 0}, {none, range(30, 10), range(3, 1)},
     range(900, 700), true, false, true, {range(30, 10), range(30, 10), range(3, 1)}, range(900, 700)},
    {"a group of empty members finishes at 100 to -100", {1, 1, 1}, {20, 20, 0}, {none, none, range(3, 1)},
     range(900, 700), true, false, true, {wide, wide, range(3, 1)}, range(900, 700)},
};

// Built on LowerPaneTest directly, without the set-up of CompositeChartTest that turns the lines
// off, so the test has to set all six itself.
class CompositeScaleStages : public LowerPaneTest {};

TEST_F(CompositeScaleStages, StagesInTheirOrderForEveryChart)
{
    for (const chartcase& chart : charts) {
        const compositeprofile profile = chart.profile();
        for (const stagecase& c : stagecases) {
            SCOPED_TRACE(std::string(chart.name) + ": " + c.name);
            formulaseries series;
            series.lines.assign(6, none);
            for (std::size_t n = 0; n < 6; ++n) {
                setline(profile, n, n < 3 ? c.checks[n] : 0, n < 3 ? c.modes[n] : 0);
            }
            for (std::size_t n = 0; n < 3; ++n) {
                series.lines[n] = c.gathered[n];
            }
            series.candles = c.candles;
            setting(profile.candles) = c.candleson ? 1 : 0;
            // -1 is on and 0 is off here; the chart's own switch below uses 1 for on.
            settings::FixKabukaScale = c.fixedon ? -1 : 0;
            setting(profile.fixedswitch) = c.fixedforchart ? 1 : 0;

            const compositescales scales = compositescalestages(profile, series);
            for (std::size_t n = 0; n < 3; ++n) {
                EXPECT_EQ(scales.lines[n].max, c.lines[n].max) << "line " << n + 1;
                EXPECT_EQ(scales.lines[n].min, c.lines[n].min) << "line " << n + 1;
            }
            EXPECT_EQ(scales.lines[5].max, wide.max) << "a line off";
            EXPECT_EQ(scales.candles.max, c.candlescale.max);
            EXPECT_EQ(scales.candles.min, c.candlescale.min);
            EXPECT_EQ(scales.fixed, c.fixedon && c.fixedforchart);
        }
    }
}

TEST_F(CompositeScaleStages, TheMergeIsGenericInTheLineCount)
{
    compositeprofile profile = dailycompositeprofile();
    // A copy of the chart, cut to two lines, so the shared six-line chart is left as it is. The
    // copied lines still point at the daily settings, and two has to live as long as profile uses
    // it.
    compositechart two = *profile.chart;
    two.lines.resize(2);
    profile.chart = &two;
    // Both lines carry 10 and so form a group: the larger maximum, 120, and the smaller minimum,
    // -5, become the range of both.
    setline(profile, 0, 1, 10);
    setline(profile, 1, 1, 10);
    std::vector<valuerange> ranges{range(80, 10), range(120, -5)};
    compositescalemerge(profile.lines(), ranges);
    EXPECT_EQ(ranges[0].max, 120 * M);
    EXPECT_EQ(ranges[0].min, -5 * M);
    EXPECT_EQ(ranges[1].max, 120 * M);
}

/// Each chart with 60 bars of its series: the daily wave, and weekly and monthly bars
/// dated from a given day on.
class CompositeChartTest : public LowerPaneTest {
protected:
    // The base set-up goes first, so that the values written here are the ones in force. Lines and
    // candles of the three charts start off, and each test turns on just what it looks at.
    void SetUp() override
    {
        LowerPaneTest::SetUp();
        // The formula charts get a pointer to this fixture's member, so TearDown has to clear it
        // before the fixture is destroyed; otherwise it would dangle into the next test.
        formulachartterms() = &terms;
        loadwave(120);
        tests::loadweekly(periodbars(platform::dateSerial(2003, 11, 3), 7, 120));
        tests::loadmonthly(periodbars(platform::dateSerial(2000, 5, 1), 0, 120));
        // Half of the 120 loaded bars are shown: bars 61 to 120 for the weekly and monthly charts.
        settings::barsshown = 60;
        settings::current_check = 1;
        for (const chartcase& chart : charts) {
            const compositeprofile profile = chart.profile();
            for (std::size_t n = 0; n < 6; ++n) {
                setline(profile, n, 0, 0);
            }
            setting(profile.candles) = 0;
        }
    }
    void TearDown() override
    {
        formulachartterms() = nullptr;
        LowerPaneTest::TearDown();
    }

    /// count bars around 1000 from first, days apart (0: a month apart).
    static std::vector<store::dailybar> periodbars(platform::DateTime first, int days, int count)
    {
        std::vector<store::dailybar> bars;
        for (int i = 0; i < count; ++i) {
            // The close runs from 1000 to 1060 in tens and starts again after seven bars. With 20
            // added on top, the bars closing at 1040 and more reach past 1050, the upper bound
            // used by the fixed-scale tests.
            const auto close = static_cast<float>(1000 + (i % 7) * 10);
            store::dailybar bar = tests::pricebar(close + 20, close - 20, close, 1000, close - 5);
            // Months are counted from January of the first year, so the division gives the years
            // to add and the remainder the month: from May 2000, i = 8 gives 12, hence year 2001
            // and month 1. Monthly bars are dated on the 1st.
            const platform::CalendarDate start = platform::calendarDate(first);
            bar.date = days != 0 ? first + i * days
                                 : platform::dateSerial(start.year + (start.month - 1 + i) / 12, (start.month - 1 + i) % 12 + 1, 1);
            bars.push_back(bar);
        }
        return bars;
    }

    void draw(const chartcase& chart)
    {
        // The daily chart ends at the displayed day, the weekly and monthly charts at their last
        // bar. The index is a copy, so the draw is not handed the store's own variable.
        int end = chart.code == 840 ? store::displayendindex : chart.code == 20 ? store::weeklycount : store::monthlycount;
        chartkinddraw(chart.code, chart.variant, {pane, band}, end);
    }

    static std::vector<std::string> bottomtexts(const RecordingCanvas& canvas)
    {
        std::vector<std::string> result;
        for (const DrawCall& call : canvas.shown(DrawKind::Text)) {
            // Heights grow upwards, so 0 is the bottom of the pane, where the time labels stand; a
            // text with a negative x stands left of the plot and is passed over.
            if (call.y1 == 0 && call.x1 >= 0) {
                result.push_back(call.text);
            }
        }
        return result;
    }

    compositeterms terms;
};

TEST_F(CompositeChartTest, SelectedLineNamesTheChartAndCarriesTheAxisAndCaption)
{
    for (const chartcase& chart : charts) {
        SCOPED_TRACE(chart.name);
        const compositeprofile profile = chart.profile();
        setline(profile, 0, 1, 2);
        setline(profile, 1, 1, 0);
        setting(profile.lines()[1].name) = "B";
        setting(profile.lines()[1].title) = "BB CC";
        setting(profile.lines()[1].colour) = red;
        *profile.chart->selected = 2;
        // 12.345 is rounded to 12.35, shown as text and kept as 123500, in ten-thousandths. The
        // tenth added on each side of the flat range gives 13.5795 and 11.1105, labelled 14 and
        // 11.
        terms.value = 12.345;
        draw(chart);
        EXPECT_EQ(settings::charttype, chart.code);
        EXPECT_EQ(label(7), "【BB】");
        EXPECT_EQ(label(8), "B:12.35");
        EXPECT_EQ(chartstate.lowercaptions.label(8).color, colourof(red));
        EXPECT_EQ(chartstate.lowercaptions.label8alignment, captionalignment::centre);
        // Both lines keep a latest value, though only the selected one has a caption.
        EXPECT_EQ(chartstate.latestvalues.compositelatest[0], 123500);
        EXPECT_EQ(chartstate.latestvalues.compositelatest[1], 123500);
        std::vector<std::string> labels = scalelabels(pane);
        EXPECT_EQ(std::vector<std::string>(labels.end() - 2, labels.end()), (std::vector<std::string>{"14", "11"}))
            << "the axis is line 2's flat 12.345 opened by a tenth";

        // current_check 0: no value, the colour stays; a line that goes off keeps its latest value.
        settings::current_check = 0;
        setline(profile, 0, 0, 2);
        terms.value = 7;
        draw(chart);
        EXPECT_EQ(label(8), "");
        EXPECT_EQ(chartstate.latestvalues.compositelatest[0], 123500);
        EXPECT_EQ(chartstate.latestvalues.compositelatest[1], 70000);
        settings::current_check = 1;

        // A selected line off, or outside 1 to 6: the default title and the line's range.
        setline(profile, 1, 0, 0);
        draw(chart);
        EXPECT_EQ(label(7), compositedefaulttitle(profile, 1));
        labels = scalelabels(pane);
        EXPECT_EQ(std::vector<std::string>(labels.end() - 2, labels.end()), (std::vector<std::string>{"100", "-100"}));
        *profile.chart->selected = 9;
        draw(chart);
        EXPECT_EQ(label(7), compositedefaulttitle(profile, 0));
        *profile.chart->selected = 1;
    }
}

// The line index counts from 0, the number in the title from 1, in full-width digits.
TEST_F(CompositeChartTest, DefaultTitles)
{
    EXPECT_EQ(compositedefaulttitle(dailycompositeprofile(), 0), "【複合チャート１】");
    EXPECT_EQ(compositedefaulttitle(weeklycompositeprofile(), 5), "【週足複合チャート６】");
    EXPECT_EQ(compositedefaulttitle(monthlycompositeprofile(), 4), "【月足複合チャート５】");
}

TEST_F(CompositeChartTest, OffsetsCountFromTheNewestBarOfTheSeries)
{
    for (const chartcase& chart : charts) {
        SCOPED_TRACE(chart.name);
        const compositeprofile profile = chart.profile();
        setline(profile, 0, 1, 0, "位(0)");
        setting(profile.lines()[0].colour) = red;
        draw(chart);
        const std::vector<DrawCall> segments = lines(pane, red);
        // 60 bars give 59 segments. The newest bar has offset 0, so the latest value is 0 and the
        // line rises to the top of its range.
        ASSERT_EQ(segments.size(), 59u);
        EXPECT_EQ(chartstate.latestvalues.compositelatest[0], 0);
        // Offsets -59 to 0 on their own range: the first slot at the bottom, the last at the top.
        EXPECT_DOUBLE_EQ(segments.front().y1, 0);
        EXPECT_DOUBLE_EQ(segments.back().y2, H);
        EXPECT_EQ(settings::barsshown, 60);
    }
}

TEST_F(CompositeChartTest, FewerBarsThanOneStepShowTheBarsThatExist)
{
    tests::loadmonthly(periodbars(platform::dateSerial(2000, 5, 1), 0, 7));
    const compositeprofile profile = monthlycompositeprofile();
    setline(profile, 0, 1, 0, "位(0)");
    setting(profile.lines()[0].colour) = red;
    draw(charts[2]);
    // Seven months are fewer than one lowering step of 10, so all seven are shown and joined by 6
    // segments, and barsshown still reads 60 afterwards.
    EXPECT_EQ(lines(pane, red).size(), 6u);
    EXPECT_EQ(settings::barsshown, 60);
}

TEST_F(CompositeChartTest, TimeMarksOfEachChart)
{
    // Daily: every month change; weekly: every third month from the first change, across
    // the year's end; monthly: every year, with the first year when it starts January to April.
    draw(charts[0]);
    EXPECT_FALSE(bottomtexts(pane).empty());

    draw(charts[1]);  // weeks 61 to 120: from 2005-01-03 on
    std::vector<std::string> quarters = bottomtexts(pane);
    // Three labels at least, so the loop compares two pairs or more and cannot pass for want of
    // labels.
    ASSERT_GE(quarters.size(), 3u);
    for (std::size_t i = 1; i < quarters.size(); ++i) {
        // The month starts at the label's third character. Quarterly marks are 3 apart, or -9
        // across the year's end, as from 11 to 2.
        const int prev = std::stoi(quarters[i - 1].substr(2));
        const int next = std::stoi(quarters[i].substr(2));
        EXPECT_TRUE(next - prev == 3 || next - prev == -9) << quarters[i - 1] << " " << quarters[i];
    }

    draw(charts[2]);  // months 61 to 120: 2005-05 to 2010-04, no label at the left edge
    EXPECT_EQ(bottomtexts(pane), (std::vector<std::string>{"2006", "2007", "2008", "2009", "2010"}));
    // The window starts in May, too late in the year for a label of 2005; the five year changes
    // each get a separator.
    EXPECT_EQ(separatorxs(pane).size(), 5u);

    tests::loadmonthly(periodbars(platform::dateSerial(2004, 3, 1), 0, 60));
    draw(charts[2]);  // 2004-03 on: the first year at the left edge
    const std::vector<std::string> years = bottomtexts(pane);
    ASSERT_FALSE(years.empty());
    // 60 months from March 2004 end in February 2009. January 2009 is the last bar but one, and so
    // near the right edge its year has no label.
    EXPECT_EQ(years, (std::vector<std::string>{"2004", "2005", "2006", "2007", "2008"}));

    tests::loadmonthly(periodbars(platform::dateSerial(2001, 2, 1), 0, 120));
    draw(charts[2]);  // 2006-02 to 2011-01: the last year change within 3u of the right edge
    EXPECT_EQ(bottomtexts(pane), (std::vector<std::string>{"2006", "2007", "2008", "2009", "2010"}));
    const std::vector<double> separators = separatorxs(pane);
    // The five separators are those of January 2007 to January 2011. 2011 has no label but does
    // have its line, at the 60th slot, 59 slot widths from the left.
    ASSERT_EQ(separators.size(), 5u);
    EXPECT_DOUBLE_EQ(separators.back(), 59 * W / 60);
}

TEST_F(CompositeChartTest, TheFixedScaleLeavesOutCandlesAndModeOneSegmentsOutsideIt)
{
    for (const chartcase& chart : charts) {
        SCOPED_TRACE(chart.name);
        const compositeprofile profile = chart.profile();
        settings::FixKabukaScale = -1;
        settings::FixKabukaTakane = 1050;
        settings::FixKabukaYasune = 900;
        setting(profile.fixedswitch) = 1;
        setting(profile.candles) = 1;
        setline(profile, 0, 1, 1);  // mode 1 at 値(0)
        setline(profile, 1, 1, 0);  // mode 0 at the same value, drawn wherever it lies
        setting(profile.lines()[0].colour) = red;
        setting(profile.lines()[1].colour) = green;

        // Both bounds belong to the scale: 1050 and 900 are drawn, a ten-thousandth beyond either
        // is not.
        for (const double value : {1050.0, 1050.0001, 900.0, 899.9999}) {
            terms.value = value;
            draw(chart);
            const bool inside = value <= 1050 && value >= 900;
            EXPECT_EQ(lines(pane, red).size(), inside ? 59u : 0u) << value;
            EXPECT_EQ(lines(pane, green).size(), 59u) << value;
        }

        // A candle is drawn only inside the scale: bars with a high above 1050 are left out.
        std::size_t inside = 0;
        const int last = chart.code == 840 ? store::displayendindex : 120;
        const store::BarTable& rows = *profile.bars;
        for (int a = last - 59; a <= last; ++a) {
            // The low and the high both have to lie within the bounds; a bar that only partly fits
            // is left out whole.
            inside += rows[a].low >= 900 && rows[a].high <= 1050 ? 1 : 0;
        }
        draw(chart);
        const auto bodies = pane.shown(DrawKind::Box).size() + pane.shown(DrawKind::FilledBox).size();
        EXPECT_EQ(bodies, inside);
        ASSERT_LT(inside, 60u);

        // The general switch is still on; turning off this chart's own is enough to bring back all
        // 60 candles.
        setting(profile.fixedswitch) = 0;
        draw(chart);
        EXPECT_EQ(pane.shown(DrawKind::Box).size() + pane.shown(DrawKind::FilledBox).size(), 60u);
        settings::FixKabukaScale = 0;
    }
}

TEST_F(CompositeChartTest, PrintedBelowTheDailyChartAsOnScreen)
{
    chartstate.printincolour = true;
    page.setFontSize(9);
    for (const chartcase& chart : charts) {
        const compositeprofile profile = chart.profile();
        setline(profile, 0, 1, 2);  // 0 to 100
        setting(profile.lines()[0].name) = "A";
        setting(profile.lines()[0].colour) = red;
        setting(profile.candles) = 1;
        for (const float share : {0.0f, 0.5f, 0.7f}) {
            SCOPED_TRACE(std::string(chart.name) + " " + std::to_string(share));
            settings::mainchartshare = share;
            page.forget();
            int end = chart.code == 840 ? store::displayendindex : chart.code == 20 ? store::weeklycount : store::monthlycount;
            chartkindprint(chart.code, chart.variant, page, end);
            EXPECT_EQ(settings::barsshown, 60);

            // The bottom margin is a twentieth of the page height, and the heading stands on top
            // of the band above it. The two parts are rounded one by one, because the heading is
            // found below by an exact comparison: rounding the sum could miss it by one.
            const double g = platform::roundHalfEven(0.05 * page.height());
            const double heading = g + platform::roundHalfEven((0.95 - share) * page.height());
            const double PW = page.width();
            bool title = false;
            bool latest = false;
            for (const DrawCall& call : page.shown(DrawKind::Text)) {
                if (call.y1 != heading) {
                    continue;
                }
                if (call.x1 == U) {
                    title = call.font.size == 13;
                }
                if (call.text == "A:50") {
                    latest = true;
                    EXPECT_DOUBLE_EQ(call.x1, PW / 2 - 6 * U);
                    EXPECT_EQ(call.color, colourof(red));
                }
            }
            EXPECT_TRUE(title);
            EXPECT_TRUE(latest);
            // The grid stops below the top in print: 20 to 80, where the screen has 100 too.
            EXPECT_EQ(gridys(page).size(), 4u);
        }
        draw(chart);
        EXPECT_EQ(gridys(pane).size(), 5u);
        EXPECT_EQ(lines(pane, red).size(), 59u);
        setline(profile, 0, 0, 0);
        setting(profile.candles) = 0;
    }
}

/// The print is the screen's drawing put on the page: every segment and candle body of the
/// screen stands at the same place relative to the plot, on each page division, with the
/// fixed price scale's omissions the same.
TEST_F(CompositeChartTest, PrintedPageIsTheScreenDrawingScaledToTheBand)
{
    chartstate.printincolour = true;
    page.setFontSize(9);
    for (const chartcase& chart : charts) {
        const compositeprofile profile = chart.profile();
        setline(profile, 0, 1, 1, "位(0) * 3 + 1000");  // 823 to 1000 with the candles
        setline(profile, 1, 1, 2);                       // 50 on 0 to 100
        setline(profile, 2, 1, 0, "位(0)");              // its own range
        setting(profile.lines()[0].colour) = red;
        setting(profile.lines()[1].colour) = green;
        setting(profile.lines()[2].colour) = 0x304050;
        setting(profile.candles) = 1;
        setting(profile.fixedswitch) = 1;
        settings::FixKabukaTakane = 1050;
        settings::FixKabukaYasune = 900;
        for (const int fixed : {0, -1}) {
            settings::FixKabukaScale = static_cast<std::int16_t>(fixed);
            draw(chart);
            for (const float share : {0.0f, 0.5f, 0.7f}) {
                SCOPED_TRACE(std::string(chart.name) + " fixed " + std::to_string(fixed) + " share " +
                             std::to_string(share));
                settings::mainchartshare = share;
                page.forget();
                int end = chart.code == 840 ? store::displayendindex : chart.code == 20 ? store::weeklycount : store::monthlycount;
                chartkindprint(chart.code, chart.variant, page, end);
                EXPECT_EQ(settings::barsshown, 60);
                EXPECT_EQ(settings::charttype, chart.code);

                const double PW = page.width();
                // The band has what the daily chart's share leaves of 0.95 of the page height:
                // 0.45 of it at a share of 0.5, the whole 0.95 at a share of 0.
                const double PH = platform::roundHalfEven((0.95 - share) * page.height());
                for (const std::int32_t colour : {red, green, 0x304050}) {
                    const std::vector<DrawCall> screen = lines(pane, colourof(colour));
                    const std::vector<DrawCall> printed = lines(page, colourof(colour));
                    ASSERT_EQ(printed.size(), screen.size()) << colour;
                    for (std::size_t i = 0; i < screen.size(); ++i) {
                        EXPECT_NEAR(printed[i].x1 / PW, screen[i].x1 / W, 1e-9);
                        EXPECT_NEAR(printed[i].y1 / PH, screen[i].y1 / H, 1e-6);
                        EXPECT_NEAR(printed[i].y2 / PH, screen[i].y2 / H, 1e-6);
                    }
                }
                for (const DrawKind kind : {DrawKind::Box, DrawKind::FilledBox}) {
                    const std::vector<DrawCall> screen = pane.shown(kind);
                    const std::vector<DrawCall> printed = page.shown(kind);
                    ASSERT_EQ(printed.size(), screen.size());
                    for (std::size_t i = 0; i < screen.size(); ++i) {
                        EXPECT_NEAR(printed[i].x1 / PW, screen[i].x1 / W, 1e-9);
                        EXPECT_NEAR(printed[i].y1 / PH, screen[i].y1 / H, 1e-6);
                        EXPECT_NEAR(printed[i].y2 / PH, screen[i].y2 / H, 1e-6);
                    }
                }
            }
            // On the fixed scale the line of mode 1 keeps only its segments inside 900 to
            // 1050, and the candles above 1050 are left out.
            const std::size_t modeone = lines(pane, colourof(red)).size();
            // The line is worth 1000 + 3 * offset, which is 901 at offset -33 and 898 at -34. The
            // 34 bars from -33 to 0 lie inside, joined by 33 segments.
            EXPECT_EQ(modeone, fixed != 0 ? 33u : 59u);
            EXPECT_EQ(pane.shown(DrawKind::Box).size() + pane.shown(DrawKind::FilledBox).size() < 60, fixed != 0);
        }
        settings::FixKabukaScale = 0;
        for (std::size_t n = 0; n < 3; ++n) {
            setline(profile, n, 0, 0);
        }
        setting(profile.candles) = 0;
    }
}

/// The header line above the band: the title, the selected line's latest value and the date
/// range from the first shown bar with data; every text, line and candle in its print colour.
TEST_F(CompositeChartTest, PrintedHeaderLineAndColours)
{
    struct colourcase {
        const char* name;
        bool colour;
        int current;
        std::int32_t linecolour;
        std::int32_t upcolour;
        platform::Color titlecolour;   // chartchar_color 0x0000C0 as printed
        platform::Color latestcolour;  // empty: no latest value printed
        // Whether rising bodies are filled; they are outlined in a black print and when their
        // colour is white.
        bool risingfilled;
    };
    const platform::Color charcolour = colourof(0x0000C0);
    const colourcase cases[] = {
        {"colour", true, 1, red, 0x0000FF, charcolour, colourof(red), true},
        {"colour, a white line and white rises print black", true, 1, 0xFFFFFF, 0xFFFFFF, charcolour, 0, false},
        {"colour, no latest value", true, 0, red, 0x0000FF, charcolour, 0, true},
        {"black", false, 1, red, 0x0000FF, 0, 0, false},
    };
    page.setFontSize(9);
    settings::mainchartshare = 0.5f;
    settings::chartchar_color = 0x0000C0;
    settings::boxfillstyle_check = 1;
    for (const chartcase& chart : charts) {
        const compositeprofile profile = chart.profile();
        store::BarTable& rows = const_cast<store::BarTable&>(*profile.bars);
        const int end = chart.code == 840 ? store::displayendindex : chart.code == 20 ? store::weeklycount : store::monthlycount;
        // The window's first two bars have no data: the date range starts at its third.
        rows[end - 59].volume = -1;
        rows[end - 58].volume = -1;
        std::size_t rising = 0;
        for (int a = end - 57; a <= end; ++a) {
            // A bar with equal open and close counts as rising. The count starts at the window's
            // third bar, the first with data.
            rising += rows[a].open <= rows[a].close ? 1 : 0;
        }
        setline(profile, 0, 1, 2);
        setting(profile.lines()[0].name) = "A";
        setting(profile.candles) = 1;
        for (const colourcase& c : cases) {
            SCOPED_TRACE(std::string(chart.name) + ": " + c.name);
            chartstate.printincolour = c.colour;
            settings::current_check = static_cast<std::uint8_t>(c.current);
            setting(profile.lines()[0].colour) = c.linecolour;
            settings::chartup_color = c.upcolour;
            page.forget();
            chartstate.lowercaptions.label(7).text = "shown";
            chartstate.lowercaptions.label(10).text = "shown";
            // position is a fresh copy for each print, so end still names the last bar for the
            // date range and the counts.
            int position = end;
            chartkindprint(chart.code, chart.variant, page, position);
            EXPECT_EQ(label(7), "shown") << "the print leaves the window's captions alone";
            EXPECT_EQ(label(10), "shown");

            const double g = platform::roundHalfEven(0.05 * page.height());
            const double heading = g + platform::roundHalfEven(0.45 * page.height());
            const double PW = page.width();
            struct expected {
                std::string text;
                double x;
                double size;
                platform::Color colour;
            };
            std::vector<expected> texts{
                {"【" + common::textbeforeblank(*profile.lines()[0].title) + "】", U, 13, c.titlecolour},
                {daterangelabel(rows[end - 57], rows[end]), PW - 13 * U, 9, c.titlecolour},
            };
            if (c.current == 1) {
                texts.push_back({"A:50", PW / 2 - 6 * U, 13, c.latestcolour});
            }
            std::size_t onheading = 0;
            for (const DrawCall& call : page.shown(DrawKind::Text)) {
                if (call.y1 != heading) {
                    continue;
                }
                // Every text at the heading's height has to be one of those expected, and the
                // count after the loop catches one that is missing, such as a latest value left
                // out.
                ++onheading;
                bool known = false;
                for (const expected& e : texts) {
                    if (call.text == e.text) {
                        known = true;
                        EXPECT_DOUBLE_EQ(call.x1, e.x) << e.text;
                        EXPECT_DOUBLE_EQ(call.font.size, e.size) << e.text;
                        EXPECT_EQ(call.color, e.colour) << e.text;
                    }
                }
                EXPECT_TRUE(known) << call.text;
            }
            EXPECT_EQ(onheading, texts.size());
            // The heading's size of 13 has to be gone again, or later texts would be printed too
            // large.
            EXPECT_DOUBLE_EQ(page.fontSize(), 9);

            // The line in its print colour (never white), the grid and the separators in
            // chartline_color's.
            EXPECT_TRUE(lines(page, colourof(0xFFFFFF)).empty());
            if (c.colour && c.linecolour != 0xFFFFFF) {
                EXPECT_EQ(lines(page, colourof(c.linecolour)).size(), 59u);
            }
            for (const DrawCall& call : page.shown(DrawKind::Line)) {
                if (call.style == platform::LineStyle::Dot) {
                    EXPECT_EQ(call.color, c.colour ? colourof(settings::chartline_color) : 0);
                }
            }
            // A black print fills only the falling bodies; so does a colour print whose
            // rising colour is white.
            const std::size_t filled = page.shown(DrawKind::FilledBox).size();
            const std::size_t outlined = page.shown(DrawKind::Box).size();
            // Two of the 60 bars have no data, which leaves 58 bodies.
            EXPECT_EQ(filled + outlined, 58u);
            EXPECT_EQ(outlined, c.risingfilled ? 0u : rising);
            if (!c.colour) {
                for (const DrawCall& call : page.calls()) {
                    if (call.kind == DrawKind::Line || call.kind == DrawKind::Box || call.kind == DrawKind::FilledBox ||
                        call.kind == DrawKind::Text) {
                        EXPECT_EQ(call.color, 0u) << call.text;
                    }
                }
            }

            // The end labels end a character left of the grid labels: seven cells to eight.
            expectprintedlabelcells();
        }

        // A selected line outside 1 to 6 prints as line 1: its title, value and 0 to 100 axis.
        *profile.chart->selected = 9;
        settings::current_check = 1;
        page.forget();
        int position = end;
        chartkindprint(chart.code, chart.variant, page, position);
        std::vector<std::string> printed;
        for (const DrawCall& call : page.shown(DrawKind::Text)) {
            printed.push_back(call.text);
        }
        for (const std::string& text : {"【" + common::textbeforeblank(*profile.lines()[0].title) + "】",
                                        std::string("A:50"), std::string("100"), std::string("0")}) {
            EXPECT_NE(std::find(printed.begin(), printed.end(), text), printed.end()) << text;
        }
        EXPECT_EQ(gridys(page).size(), 4u);
        *profile.chart->selected = 1;
        setline(profile, 0, 0, 0);
        setting(profile.candles) = 0;
    }
}

}  // namespace
}  // namespace qarn::chart::testing
