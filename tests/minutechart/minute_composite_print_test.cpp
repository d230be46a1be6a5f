/*
 * Prints the minute composite charts on a recording page and compares the calls with the same
 * charts drawn in a recording pane. Page and pane show the same slots and candles but differ in
 * layout, colours, overlays and in what they leave in the chart state. A print borrows the shared
 * scale and has to give the screen's back, which the cases check against values noted or planted
 * beforehand. Heights on the page grow upward from the bottom of the chart, in twips, and one line
 * unit is 21 times the font size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/chart_kinds.h"
#include "minute_composite_fixture.h"
#include "minutechart/minute_composite_multiday.h"
#include "minutechart/minute_composite_print.h"
#include "minutechart/sound_markers.h"

namespace qarn::minutechart::testing {
namespace {

using platform::Color;
using platform::LineStyle;
using platform::timeSerial;


/// Minute composite chart 1 printed on an A4 page (11,910 by 16,845 twips) below the daily
/// chart, beside the same chart drawn in the pane.
class MinuteCompositePrint : public MinuteCompositeTest {
protected:
    // A share of 0.5 gives the daily chart the upper half of the page, and the heights the tests
    // expect follow from it. Day 3 alone is traded here, so days 1 and 2 can serve as days without
    // a trade.
    MinuteCompositePrint()
    {
        settings::mainchartshare = 0.5;
        chart::chartstate.printincolour = true;
        page.setFontSize(9);
        tradeday(3);
    }
    // Forgets the calls of an earlier print, so a test that prints repeatedly sees the last one
    // alone. The entry may raise the day it is given, and here that happens to a copy; a test that
    // wants the raised number calls the entry itself.
    void print(int dayfile = 3)
    {
        series.build();
        page.forget();
        int day = dayfile;
        printentry(day);
    }
    /// The print entry of the chart chosen: chart 1's, chart 3's or chart 5's.
    void printentry(int& day)
    {
        (profile.subkind == 7 ? minutecomposite5print
         : profile.subkind == 5 ? minutecomposite3print
                                : minutecomposite1print)(page, day);
    }

    const DrawCall* text(const std::string& wanted) const { return findtext(page, wanted); }
    std::vector<DrawCall> pagecalls(DrawKind kind, std::int32_t colour) const
    {
        std::vector<DrawCall> result;
        for (const DrawCall& call : page.calls()) {
            if (call.kind == kind && call.color == chart::colourof(colour)) {
                result.push_back(call);
            }
        }
        return result;
    }
    /// The levels of the dotted grid lines across a canvas, as heights.
    static std::vector<double> gridlevels(const std::vector<DrawCall>& calls, double width)
    {
        std::vector<double> levels;
        for (const DrawCall& call : calls) {
            // Level dotted lines that end at the right edge are the value grid; the dotted hour
            // lines are upright and stay out.
            if (call.kind == DrawKind::Line && call.style == LineStyle::Dot && call.y1 == call.y2 &&
                call.x2 == width) {
                levels.push_back(call.y1);
            }
        }
        return levels;
    }

    // At 9 points a line unit is 189 twips. The gap is 0.05 * 16,845 = 842.25, rounded to 842, and
    // with a share of 0.5 the chart is 0.45 * 16,845 = 7580.25, rounded to 7580.
    double unit() const { return 21 * page.fontSize(); }
    double gap() const { return platform::roundHalfEven(0.05 * page.height()); }
    double chartheight() const
    {
        return platform::roundHalfEven((1 - settings::mainchartshare - 0.05) * page.height());
    }

    // 794 by 1123 pixels at 15 twips each give the 11,910 by 16,845 twips of the page.
    RecordingCanvas page{794, 1123};
};

TEST_F(MinuteCompositePrint, TheHeaderLineAndTheChartTakeTheLowerBandAtEitherFontSizeAndShare)
{
    setline(0, 1, 0, "位(0)");
    settings::Complex4chartDefault = 1;
    // The pane is drawn first because its captions supply the title and legend expected on the
    // page.
    drawstandard();
    const std::string title = label(7);
    const std::string legend = label(8);
    for (const double points : {9.0, 12.0}) {
        for (const float share : {0.0F, 0.5F, 0.7F}) {
            SCOPED_TRACE(::testing::Message() << points << " points, share " << share);
            page.setFontSize(points);
            settings::mainchartshare = share;
            print();
            // A share of 0 means no upper chart; the formula alone would give a negative height
            // for it. With a share of 0.5 at 9 points the scale runs from 3 * 842 + 7580 + 7580 =
            // 17,686 at the top to -842 - 189 = -1031 at the bottom.
            const double upper = share != 0 ? platform::roundHalfEven((share - 0.05) * page.height()) : 0;
            // The left margin is four line units wide, 4 * 21 = 84 twips per point. In the same
            // way the legend's 126 are six line units left of the middle.
            EXPECT_DOUBLE_EQ(page.scaleLeft(), -84 * points);
            EXPECT_DOUBLE_EQ(page.scaleTop(), 3 * gap() + upper + chartheight());
            EXPECT_DOUBLE_EQ(page.scaleTop() + page.scaleHeight(), -gap() - unit());

            const DrawCall* titled = text(title);
            ASSERT_NE(titled, nullptr) << "the screen's title: " << title;
            EXPECT_DOUBLE_EQ(titled->x1, unit());
            EXPECT_DOUBLE_EQ(titled->y1, chartheight() + gap());
            EXPECT_DOUBLE_EQ(titled->font.size, points + 4);
            const DrawCall* value = text(legend);
            ASSERT_NE(value, nullptr) << "the screen's legend: " << legend;
            EXPECT_DOUBLE_EQ(value->x1, page.width() / 2 - 126 * points);
            EXPECT_DOUBLE_EQ(value->y1, chartheight() + gap());
            const DrawCall* date = text("2026/12/16       ");
            ASSERT_NE(date, nullptr);
            EXPECT_DOUBLE_EQ(date->x1, page.width() - 13 * unit());
            EXPECT_DOUBLE_EQ(date->font.size, points);
            ASSERT_NE(text("09:00"), nullptr);
            EXPECT_DOUBLE_EQ(text("09:00")->y1, -unit() / 4) << "a quarter line below the chart";
            // The title is printed four points larger, so the size has to be put back for the
            // texts after it and for the caller.
            EXPECT_DOUBLE_EQ(page.fontSize(), points) << "the font size given back";

            // The chart spans the band: the left frame line and the 16:25 candle's right edge.
            const std::vector<DrawCall> frame = pagecalls(DrawKind::Line, settings::chartline_color);
            ASSERT_FALSE(frame.empty());
            EXPECT_DOUBLE_EQ(frame.back().y1, chartheight());
            EXPECT_DOUBLE_EQ(frame.back().x1, 0);
            EXPECT_EQ(pagecalls(DrawKind::Box, settings::chartup_color).size() +
                          pagecalls(DrawKind::FilledBox, settings::chartdown_color).size(),
                      static_cast<std::size_t>(candles()))
                << "the screen's candles";
            EXPECT_EQ(pagecalls(DrawKind::Line, linecolour[0]).size(), segments(0).size());
        }
    }
}

TEST_F(MinuteCompositePrint, EachChartPrintsTheDayBeforeOrAfterItsSevenBlanksAndTheDaysAfterThem)
{
    const struct {
        const char* name;
        compositeprofile chosen;
        const char* day;
    } charts[] = {
        {"chart 1", chart::minutecomposite1profile(), "2026/12/16       "},
        {"chart 2", chart::minutecomposite2profile(), "       2026/12/16"},
        {"chart 3", chart::minutecomposite3profile(), "       2026/12/16"},
        {"chart 4", chart::minutecomposite4profile(), "       2026/12/16"},
        {"chart 5", chart::minutecomposite5profile(), "2026/12/16       "},
    };
    tradeday(1);
    tradeday(2);
    chart::chartstate.minutemultidaydays = 3;
    for (const auto& c : charts) {
        SCOPED_TRACE(c.name);
        choose(c.chosen);
        series.build();
        // Charts 2 and 4 have no branch in printentry, so the drawing is called directly with the
        // page as its target.
        const minutepane target(page, printedpage{true});
        page.forget();
        minutecompositedraw(target, profile, 3, standardcompositeview());
        // The blanks belong to the printed text: where they lead, the date itself moves right
        // while the start of the text stays in place.
        const DrawCall* date = text(c.day);
        ASSERT_NE(date, nullptr);
        EXPECT_DOUBLE_EQ(date->x1, page.width() - 13 * unit()) << "the text starts where chart 1's does";
        EXPECT_DOUBLE_EQ(date->y1, chartheight() + gap()) << "on the header line";

        page.forget();
        int day = 3;
        minutecompositemultidaydraw(target, profile, day);
        EXPECT_NE(text("       26/12/14-26/12/16"), nullptr) << "over several days the blanks lead for every chart";
    }
}

// ---- What the page does otherwise than the pane ---------------------------------------

/// The same cases with minute composite chart 1 (variant 3), chart 3 (variant 5) and chart 5
/// (variant 7).
class MinuteCompositePrintCharts : public MinuteCompositePrint, public ::testing::WithParamInterface<int> {
protected:
    MinuteCompositePrintCharts()
    {
        // Chart 1 is chosen by the base already. For the other two the candles are switched on,
        // because the cases compare candle boxes for each chart.
        if (GetParam() != 3) {
            choose(GetParam() == 5 ? chart::minutecomposite3profile() : chart::minutecomposite5profile());
            setting(profile.candles) = 1;  // as chart 1's are by default
        }
    }
    /// The day as the chart's page prints it beside its blanks.
    const char* pageday() const { return GetParam() == 5 ? "       2026/12/16" : "2026/12/16       "; }
    /// The segments of a line over the day's window that the pane draws.
    std::size_t panesegments() const { return GetParam() == 5 ? 88 : 89; }
};

// The variants are the subkinds that printentry tells apart: 7 is chart 5, 5 is chart 3, and 3
// falls through to chart 1's entry.
INSTANTIATE_TEST_SUITE_P(Charts, MinuteCompositePrintCharts, ::testing::Values(3, 5, 7),
                         [](const auto& info) { return "variant" + std::to_string(info.param); });

TEST_P(MinuteCompositePrintCharts, EachTargetDifferenceHoldsOnThePageAndNotOnThePane)
{
    setline(0, 1, 3, "位(0)");  // -100 to 100: the top is a grid level
    setline(1, 1, 4, "位(0)");
    *profile.chart->selected = 1;
    // The setting that carries lines on past the newest trade is off, so the flat run on the pane
    // is the mode 4 line's own.
    settings::RealChartLastView = 0;
    setting(profile.lines()[0].title) = "";
    bottompatternwithtrendline();
    chart::chartstate.minuteremaintime = true;
    drawstandard();
    print();
    const std::vector<DrawCall> screencalls = pane.calls();
    const auto atx = [](const std::vector<DrawCall>& calls, const std::string& wanted) {
        // Gives the right end of the first text that matches, or -1 when there is none.
        for (const DrawCall& call : calls) {
            if (call.kind == DrawKind::Text && call.text == wanted) {
                return call.x2;
            }
        }
        return -1.0;
    };

    const struct {
        const char* difference;
        bool onscreen;
        bool onpage;
        std::function<bool(const std::vector<DrawCall>&, double width)> holds;
    } rows[] = {
        {"the grid reaches the top", true, false,
         [](const std::vector<DrawCall>& calls, double width) {
             // On a scale of -100 to 100 the pane has these four levels; the page leaves out the
             // top one.
             return gridlevels(calls, width).size() == 4;  // -50, 0, 50 and 100
         }},
        {"the end labels end where the grid labels do", true, false,
         [&](const std::vector<DrawCall>& calls, double) { return atx(calls, "100") == atx(calls, "50"); }},
        {"the trend line is drawn in the XOR pen", true, false,
         [](const std::vector<DrawCall>& calls, double) {
             return std::any_of(calls.begin(), calls.end(), [](const DrawCall& call) {
                 return call.color == chart::colourof(settings::charttrendline_color) &&
                        call.mode == platform::DrawMode::XorPen;
             });
         }},
        {"the mode 4 line runs flat after the newest trade", true, false,
         [this](const std::vector<DrawCall>& calls, double) {
             std::vector<DrawCall> line;
             std::copy_if(calls.begin(), calls.end(), std::back_inserter(line), [](const DrawCall& call) {
                 return call.kind == DrawKind::Line && call.color == static_cast<Color>(linecolour[1]);
             });
             // A line that stopped at the newest trade, position 78, would have 77 segments
             // instead of 88 or 89, so the count is compared before the last segment's flatness.
             return line.size() == panesegments() && line.back().y1 == line.back().y2;
         }},
        {"the title, legend and date stand on the header line", false, true,
         [this](const std::vector<DrawCall>& calls, double) {
             // Title and date have to come to exactly two texts. The pane falls short of that
             // because its title goes to a caption label and is not drawn among the pane's texts.
             return std::count_if(calls.begin(), calls.end(), [this](const DrawCall& call) {
                        return call.kind == DrawKind::Text &&
                               (call.text == "【分足複合チャート１】" || call.text == pageday());
                    }) == 2;
         }},
        {"the time labels stand a quarter line below the chart", false, true,
         [](const std::vector<DrawCall>& calls, double) {
             return std::any_of(calls.begin(), calls.end(), [](const DrawCall& call) {
                 // On the pane time labels stand at height 0; a negative height is below the chart
                 // and occurs on the page alone.
                 return call.kind == DrawKind::Text && call.text == "12:00" && call.y1 < 0;
             });
         }},
    };
    // Each condition is tried on both recordings, so a row fails if the difference disappears on
    // either side.
    for (const auto& row : rows) {
        EXPECT_EQ(row.holds(screencalls, W), row.onscreen) << "on screen: " << row.difference;
        EXPECT_EQ(row.holds(page.calls(), page.width()), row.onpage) << "on the page: " << row.difference;
    }
    // The screen-only steps: captions, the status bar, the pane's heights. Label10 keeps
    // the remaining time on screen; the page prints its date all the same.
    chart::resetchartstate();
    // After the reset the print needs its unit and colour switch again. The height of 17 is a
    // marker that has to survive, while the end slot is written: 16:25 is position 7 * 12 + 5 + 1
    // = 90.
    chart::chartstate.layoutunit = 300;
    chart::chartstate.printincolour = true;
    chart::chartstate.minutepriceheight = 17;
    print();
    EXPECT_FALSE(chart::chartstate.lowercaptions.written);
    EXPECT_EQ(chart::chartstate.lowercaptions.label(10).text, "");
    EXPECT_EQ(panel(3), "");
    EXPECT_EQ(chart::chartstate.minutepriceheight, 17);
    EXPECT_EQ(chart::chartstate.minuteendslot, 90) << "the window values are written as on screen";
}

TEST_F(MinuteCompositePrint, ThePageNeitherReadsNorWritesTheLineCacheNorLoadsTheMarks)
{
    setline(0, 1, 0, "値(0)");
    // Gives the printed day, 2026/12/16, a sound result at 09:30, so there is something that could
    // be drawn as a mark.
    qarn::testing::writeBytes(folder.path() / soundformatfilename, "1,2,A\r\n");
    qarn::testing::writeBytes(folder.path() / ("20261216" + std::string(soundresultfilesuffix)), "09:30:00,A\r\n");
    dailyupto(4);
    drawstandard();
    const std::size_t kept = linecachesize();
    // With the cache kept, a redraw of the pane would take most values from it. The page still
    // looks up one term for each of its 90 slots, and the number of cached entries does not
    // change.
    chart::chartstate.keeplinecache = true;
    terms.lookups = 0;
    print();
    EXPECT_EQ(terms.lookups, 90) << "every shown slot evaluated again";
    EXPECT_EQ(linecachesize(), kept);
    for (const DrawCall& call : page.calls()) {
        // An analysis mark is an upright dash-dot line; the level ones are the previous close,
        // which the page may draw.
        EXPECT_FALSE(call.kind == DrawKind::Line && call.style == LineStyle::DashDot && call.x1 == call.x2)
            << "no analysis mark on paper";
    }
}

// ---- Colours -------------------------------------------------------------------------

TEST_P(MinuteCompositePrintCharts, EachElementPrintsInItsColourOnlyWhileItsGateIsNotWhite)
{
    bottompatternwithtrendline();
    series.bars(store::MinuteSeries::base, 3, 14, 0, {{1005, 1006, 1001, 1002, 100}});  // a falling candle
    // With filling off, rising bodies are outlines and falling ones are filled, so the kind of box
    // tells them apart whatever their colour.
    settings::boxfillstyle_check = 0;
    const chart::printcolourtable& table = profile.colours;
    const auto textcalls = [](const std::vector<DrawCall>& calls) {
        std::vector<DrawCall> result;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(result),
                     [](const DrawCall& call) { return call.kind == DrawKind::Text; });
        return result;
    };
    // Makes a filter for one line style, upright or not: dotted upright lines are the hour lines,
    // dash-dot lines that are not upright the previous close.
    const auto linesof = [](LineStyle style, bool vertical) {
        return [=](const std::vector<DrawCall>& calls) {
            std::vector<DrawCall> result;
            std::copy_if(calls.begin(), calls.end(), std::back_inserter(result), [&](const DrawCall& call) {
                return call.kind == DrawKind::Line && call.style == style && (call.x1 == call.x2) == vertical;
            });
            return result;
        };
    };
    const auto boxes = [](DrawKind kind) {
        return [=](const std::vector<DrawCall>& calls) {
            std::vector<DrawCall> result;
            std::copy_if(calls.begin(), calls.end(), std::back_inserter(result),
                         [&](const DrawCall& call) { return call.kind == kind; });
            return result;
        };
    };
    const struct {
        const char* element;
        chart::colourgate row;
        std::function<std::vector<DrawCall>(const std::vector<DrawCall>&)> find;
    } rows[] = {
        {"texts", table.text, textcalls},
        {"hour lines", table.grid, linesof(LineStyle::Dot, true)},
        {"previous close", table.previousclose, linesof(LineStyle::DashDot, false)},
        {"rising candles", table.rising, boxes(DrawKind::Box)},
        {"falling candles", table.falling, boxes(DrawKind::FilledBox)},
    };
    const std::int32_t painted = 0x336699;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.element);
        // Both settings are saved before either is painted, so the restore at the end of the row
        // holds even where gate and colour are the same setting.
        const std::int32_t colour = *row.row.colour;
        const std::int32_t gate = *row.row.gate;
        setting(row.row.colour) = painted;
        // Colour off must print black whatever the setting holds. The white gate is tried
        // afterwards with colour on again, so the black found there can come from the gate alone.
        for (const bool incolour : {true, false}) {
            chart::chartstate.printincolour = incolour;
            print();
            const std::vector<DrawCall> found = row.find(page.calls());
            // Without any match the loop below would pass without comparing a thing.
            ASSERT_FALSE(found.empty());
            for (const DrawCall& call : found) {
                EXPECT_EQ(call.color, incolour ? chart::colourof(painted) : black) << call.text;
            }
        }
        chart::chartstate.printincolour = true;
        setting(row.row.gate) = white;
        print();
        for (const DrawCall& call : row.find(page.calls())) {
            EXPECT_EQ(call.color, black) << "a white gate prints black: " << call.text;
        }
        setting(row.row.gate) = gate;
        setting(row.row.colour) = colour;
    }

    // The overlays: trend lines by the moving-line colour's whiteness, the figures too.
    const auto overlaycolours = [this] {
        std::vector<Color> result;
        for (const DrawCall& call : page.calls()) {
            // Sloped solid lines are the overlays: the chart's own lines are off here, and frame
            // and wicks are level or upright.
            if (call.kind == DrawKind::Line && call.style == LineStyle::Solid && call.x1 != call.x2 &&
                call.y1 != call.y2) {
                result.push_back(call.color);
            }
        }
        return result;
    };
    print();
    std::vector<Color> drawn = overlaycolours();
    // One sloped line is the trend line, and the three in the rising colour belong to the figures.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), chart::colourof(settings::charttrendline_color)), 1);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), chart::colourof(settings::chartup_color)), 3);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), black), 0);
    // The overlays are gated by the moving-line colour and not by their own. White there turns the
    // same number of lines black although the trend line and rising colours are unchanged.
    settings::chartmoveline_color = white;
    print();
    const std::size_t overlays = drawn.size();
    drawn = overlaycolours();
    EXPECT_EQ(static_cast<std::size_t>(std::count(drawn.begin(), drawn.end(), black)), overlays)
        << "trend line and figures black";

    // A white rising colour: rising bodies print as black outlines, filled or not.
    settings::boxfillstyle_check = 1;
    settings::chartup_color = white;
    print();
    for (const DrawCall& call : boxes(DrawKind::FilledBox)(page.calls())) {
        EXPECT_EQ(call.color, chart::colourof(settings::chartdown_color)) << "only the falling bodies are filled";
    }
    EXPECT_FALSE(boxes(DrawKind::Box)(page.calls()).empty());
}

// ---- The overlays' scale, and what the screen keeps ----------------------------------

/// A term resolver that gives up the drawing with an exception.
class failingterms : public formula::TermResolver {
public:
    formula::TermOutcome lookup(std::string_view, std::int32_t&, formula::EvaluationContext&) override
    {
        // Breaks off at the first term looked up, in the middle of the drawing, when the scale may
        // already be the page's.
        throw std::runtime_error("printer gone");
    }
};

TEST_P(MinuteCompositePrintCharts, OverlaysStandOnThePagesScaleAndTheScreensScaleComesBack)
{
    bottompatternwithtrendline();
    drawstandard(2);  // the screen shows another day, scaled from its previous close
    const platform::Money high = common::minutescalehigh;
    const platform::Money low = common::minutescalelow;
    // The screen's high has to differ from the page's 1020, or a scale that was not given back
    // would go unnoticed.
    ASSERT_NE(high, 1020 * M);
    print();
    EXPECT_EQ(common::minutescalehigh, high);
    EXPECT_EQ(common::minutescalelow, low);
    // The page's candles run from 990 to 1020: the trend line's start at 09:00 and 1000
    // stands a third of the way up in the middle of the first slot; its end, where the
    // line leaves the scale, below the top.
    const std::vector<DrawCall> trend = pagecalls(DrawKind::Line, settings::charttrendline_color);
    ASSERT_EQ(trend.size(), 1u);
    const DrawCall& line = trend[0];
    // The line may be recorded in either direction, so its start is the end further left. On 990
    // to 1020 the price 1000 is 10 / 30 of the height, and the centre of the first of 90 slots
    // lies half a slot width in.
    const bool startsfirst = line.x1 < line.x2;
    EXPECT_NEAR(startsfirst ? line.y1 : line.y2, chartheight() / 3, 1e-3);
    EXPECT_NEAR(startsfirst ? line.x1 : line.x2, page.width() / 90 / 2, 1e-3);
    EXPECT_LT(std::max(line.y1, line.y2), chartheight());

    // A print that fails gives the screen's scale back too.
    failingterms failing;
    chart::formulachartterms() = &failing;
    setline(0, 1, 0);
    series.build();
    int day = 3;
    EXPECT_THROW(printentry(day), std::runtime_error);
    // The scale is shared by pane and page, so it has to be restored on the way out of an
    // exception as well. Otherwise the next overlay on the pane would be placed by the page's
    // range.
    EXPECT_EQ(common::minutescalehigh, high);
    EXPECT_EQ(common::minutescalelow, low);
}

TEST_P(MinuteCompositePrintCharts, ATrendLineWithAnEndOffThePrintedSlotsIsLeftOut)
{
    bottompatternwithtrendline();
    // The evening alone is shown; the line starts in the day session cut off before it.
    store::currentstockcode = 1005;
    chart::chartstate.eveningviewmode = 3;
    series.session(store::MinuteSeries::base, 3, 16, 30, 18, 0, [](int k) { return 1000 + k % 7; });
    // The line starts at 15:00, before the evening shown, and ends at 17:00 inside it. The pane
    // draws it from a negative position, whereas the page drops the whole line and does not clip
    // it.
    store::minutetrendlines[1] = {series.day(3) + timeSerial(15, 0, 0), chart::moneyof(1003),
                                  series.day(3) + timeSerial(17, 0, 0), chart::moneyof(1004)};
    drawstandard();
    const std::vector<DrawCall> onscreen = shown(DrawKind::Line, settings::charttrendline_color);
    ASSERT_EQ(onscreen.size(), 1u);
    EXPECT_LT(std::min(onscreen[0].x1, onscreen[0].x2), 0) << "the screen's line runs into the labels";
    print();
    EXPECT_TRUE(pagecalls(DrawKind::Line, settings::charttrendline_color).empty());
}

// ---- Values written as on screen -------------------------------------------------------

TEST_F(MinuteCompositePrint, LatestValuesAndTheWindowAreWrittenAsOnScreen)
{
    setline(0, 1, 0, "位(0)");
    setline(2, 1, 0, "");
    store::currentstockcode = 1005;
    chart::chartstate.eveningviewmode = 5;
    chart::chartstate.minutewindowhour = 1;  // 10:00 to 13:00
    drawstandard();
    const auto latest = chart::chartstate.latestvalues.compositelatest;
    const int endslot = chart::chartstate.minuteendslot;
    // Clears what the pane's draw wrote, so that equal values afterwards can only have come from
    // the print.
    chart::chartstate.latestvalues.compositelatest = {};
    chart::chartstate.minuteendslot = 0;
    common::eveningwindowstart = common::eveningwindowend = 0;
    print();
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest, latest);
    EXPECT_EQ(chart::chartstate.minuteendslot, endslot);
    // The window is kept in minutes from 09:00: 60 is 10:00 and 240 is 13:00.
    EXPECT_EQ(common::eveningwindowstart, 60);
    EXPECT_EQ(common::eveningwindowend, 240);
    EXPECT_NE(text("12/16 10:00"), nullptr) << "the hour window's first label";
    EXPECT_NE(text("11:00"), nullptr) << "every hour labelled";

    // A day without a trade leaves the latest values and prints no segment.
    chart::chartstate.latestvalues.compositelatest[0] = 77 * M;
    print(1);
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest[0], 77 * M);
    EXPECT_TRUE(pagecalls(DrawKind::Line, linecolour[0]).empty());
}

TEST_F(MinuteCompositePrint, TheLegendShowsTheLineAtTheNewestTradeOrWithoutOneAtTheFirstSlotNotTheLatestValues)
{
    setline(0, 1, 0, "位(0)");
    settings::Complex4chartDefault = 1;
    const std::string name = settings::complex41_koumoku + ":";
    drawstandard();
    // 15:25 is position 78 of the newest day's 288 slots, so its offset is 78 - 288 = -210.
    EXPECT_EQ(label(8), name + "-210") << "day 3's newest trade, 15:25";
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest[0], -210 * M);

    // Day 1 has no trade: its 09:00 value on the pane and on the page, while the latest
    // values stay those of the trade drawn before.
    drawstandard(1);
    // Day 1's 09:00 is the first of 864 slots: 1 - 864 = -863. The legend falls back to that slot,
    // but the value is not kept as a latest value.
    EXPECT_EQ(label(8), name + "-863");
    print(1);
    EXPECT_NE(text(name + "-863"), nullptr);
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest[0], -210 * M);

    // The real-time view at 08:55: no slot has elapsed, nothing is evaluated.
    drawview(realtimecompositeview(), {series.day(3) + timeSerial(8, 55, 0), 0});
    EXPECT_EQ(label(8), name + "0");
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest[0], -210 * M);
}

TEST_F(MinuteCompositePrint, TheHourWindowsLabelEveryHourKeptClearOfTheEdgeByThePagesUnit)
{
    chart::chartstate.eveningviewmode = 6;  // a stock without evening: 09:00 to 16:30 still
    print();
    EXPECT_NE(text("12/16 09:00"), nullptr);
    const DrawCall* last = text("16:00");
    ASSERT_NE(last, nullptr);
    // The window has 90 slots and 16:00 begins 6 before its end, 11,910 * 6 / 90 = 794 twips from
    // the edge. That is more than three page units, 3 * 189 = 567, but less than three of the
    // pane's, so measuring with the pane's unit would drop the label.
    EXPECT_LT(last->x1, page.width() - 3 * unit());
    EXPECT_GT(last->x1, page.width() - 3 * m) << "within three screen units of the edge, labelled all the same";
}

TEST_F(MinuteCompositePrint, TheTitleReadsAHandEditedSelectedLineAsLineOneAndStopsAtTheBlank)
{
    settings::Complex4chartDefault = 0;
    print();
    EXPECT_NE(text("【分足複合チャート１】"), nullptr);
    setline(0, 1, 0);
    // The title is cut at its first blank. This one begins with a blank, so nothing is left
    // between the brackets.
    setting(profile.lines()[0].title) = " 先頭が空白";
    print();
    EXPECT_NE(text("【】"), nullptr);
    EXPECT_DOUBLE_EQ(page.fontSize(), 9);
}

TEST_F(MinuteCompositePrint, WithoutAnEarlierDailyBarThePageHasNoPreviousDay)
{
    store::dailybars.clear();
    // Daily bars are counted from 1, so an index of 0 means that there is none.
    store::newestdayindex = store::displayendindex = 0;
    print();
    // A previous close of 0 stands for no close, so it must not be drawn as a level.
    EXPECT_EQ(store::previousdayclose, 0);
    for (const DrawCall& call : page.calls()) {
        EXPECT_NE(call.style, LineStyle::DashDot) << "no previous close line";
    }
}

// ---- The multi-day view on the page ---------------------------------------------------

/// Minute composite chart 1 in its multi-day view, three days traded, line 1 the slot's offset.
class MinuteCompositeMultidayPrint : public MinuteCompositePrint {
protected:
    // Day 3 is traded by the base; days 1 and 2 complete the three. With the multi-day switch on,
    // the chart's ordinary print entry prints this view.
    MinuteCompositeMultidayPrint()
    {
        chart::chartstate.minutemultiday = true;
        chart::chartstate.minutemultidaydays = 3;
        setline(0, 1, 0, "位(0)");
        tradeday(1);
        tradeday(2);
    }
    void drawmultiday()
    {
        series.build();
        pane.forget();
        int day = 3;
        minutecompositemultidaydraw(minutepane(pane, m), profile, day);
    }
    /// Level dash-dot lines: the previous closes.
    static std::vector<DrawCall> closelinesof(const std::vector<DrawCall>& calls)
    {
        std::vector<DrawCall> result;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(result), [](const DrawCall& call) {
            return call.kind == DrawKind::Line && call.style == LineStyle::DashDot && call.y1 == call.y2;
        });
        return result;
    }
};

TEST_F(MinuteCompositeMultidayPrint, ThePagePrintsTheDaysTheScreenShowsWithTheirPreviousCloses)
{
    drawmultiday();
    const auto latest = chart::chartstate.latestvalues.compositelatest;
    const platform::Money high = common::minutescalehigh;
    const std::size_t screensegments = segments(0).size();
    const int screencandles = candles();
    // 1 is a marker far from the range of these trades. Finding it again after the print shows
    // that the page's scale was used for the page and then put back.
    common::minutescalehigh = 1;
    chart::chartstate.latestvalues.compositelatest = {};
    series.build();
    page.forget();
    // The entry works on the caller's variable: three days need day 3 as their last, so 1 has to
    // come back as 3.
    int day = 1;
    minutecomposite1print(page, day);
    EXPECT_EQ(day, 3) << "raised to 3 in the caller's day";

    const DrawCall* date = text("       26/12/14-26/12/16");
    ASSERT_NE(date, nullptr);
    EXPECT_DOUBLE_EQ(date->x1, page.width() - 13 * unit());
    EXPECT_DOUBLE_EQ(date->y1, chartheight() + gap());
    ASSERT_NE(text(label(7)), nullptr);
    ASSERT_LT(latest[0], 0) << "the screen's: the newest trade's offset";
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest[0], 0) << "the page's: the window's last slot";
    EXPECT_EQ(common::minutescalehigh, 1) << "the screen's scale given back";
    EXPECT_NE(high, 1);
    // The segments agree in number, so the printed line ends at the same slot as on the pane,
    // although the page takes its latest value from a later slot.
    EXPECT_EQ(pagecalls(DrawKind::Line, linecolour[0]).size(), screensegments);
    EXPECT_EQ(pagecalls(DrawKind::Box, settings::chartup_color).size() +
                  pagecalls(DrawKind::FilledBox, settings::chartdown_color).size(),
              static_cast<std::size_t>(screencandles));
    // A third of the page's width for each day's previous close, the oldest on the left.
    const std::vector<DrawCall> closes = closelinesof(page.calls());
    ASSERT_EQ(closes.size(), 3u);
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_DOUBLE_EQ(closes[j].x1, page.width() * static_cast<double>(j) / 3);
        EXPECT_DOUBLE_EQ(closes[j].x2, page.width() * static_cast<double>(j + 1) / 3);
    }
    EXPECT_NE(findtext(pane, "00:00"), nullptr) << "the screen marks midnight";
    EXPECT_EQ(text("00:00"), nullptr) << "the page does not";
    const DrawCall* first = text("12/14 9:00");
    ASSERT_NE(first, nullptr) << "the first label of the window";
    EXPECT_DOUBLE_EQ(first->x1, 0);
    EXPECT_DOUBLE_EQ(first->y1, -unit() / 4);
}

TEST_F(MinuteCompositeMultidayPrint, ThePageTakesTheLatestValuesAtTheWindowsLastSlotUnlessItsEndIsCut)
{
    // Adding 1000 tells the outcomes apart: 1000 - 210 = 790 at the newest trade and 1000 at the
    // last slot, neither of them the marker 77 or the 0 of a failed formula.
    setline(0, 1, 0, "位(0) + 1000");
    setline(1, 1, 0, "欠(0)");
    setline(2, 0, 0);
    terms.failing = {0};  // line 2 fails at the window's last slot alone
    // Fills the latest values with a marker, so that a line the print does not write is known by
    // its 77.
    const auto preset = [] { chart::chartstate.latestvalues.compositelatest.fill(77 * M); };

    // Whole days: the last slot's values, although it is untraded, also of a failed
    // formula; a line that is off keeps its value.
    drawmultiday();
    ASSERT_NE(chart::chartstate.latestvalues.compositelatest[0], 1000 * M) << "the screen's, at the newest trade";
    ASSERT_EQ(chart::chartstate.latestvalues.compositelatest[1], 50 * M);
    preset();
    print();
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest[0], 1000 * M);
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest[1], 0);
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest[2], 77 * M);

    // The two-day window cut at 11:00 never reaches the last slot: nothing is written.
    chart::chartstate.minutemultidaydays = 2;
    chart::chartstate.minutemultidayoption = 1;
    chart::chartstate.minutemultidaystart = 450;
    chart::chartstate.minutemultidayend = 120;
    preset();
    print();
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest[0], 77 * M);
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest[1], 77 * M);
}

TEST_F(MinuteCompositeMultidayPrint, ThePageCaptionShowsTheLineAtTheNewestTradeOfThePrintedWindow)
{
    const std::string name = settings::complex41_koumoku + ":";
    drawmultiday();
    EXPECT_EQ(label(8), name + "-210") << "the screen's, at 15:25 of day 3";
    print();
    EXPECT_NE(text(name + "-210"), nullptr);
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest[0], 0) << "the latest values: the window's last slot";

    // The two-day window from 16:30 to 11:00, whose end the page never reaches: its newest
    // trade is 10:55 of day 3, whatever an earlier drawing left in the latest values.
    chart::chartstate.minutemultidaydays = 2;
    chart::chartstate.minutemultidayoption = 1;
    chart::chartstate.minutemultidaystart = 450;
    chart::chartstate.minutemultidayend = 120;
    drawmultiday();
    // 10:55 is position 24 of day 3, so its offset is 24 - 288 = -264.
    EXPECT_EQ(label(8), name + "-264");
    // If the caption were taken from the latest values, this marker would appear in it as 77.
    chart::chartstate.latestvalues.compositelatest.fill(77 * M);
    print();
    EXPECT_NE(text(name + "-264"), nullptr);
    EXPECT_EQ(text(name + "77"), nullptr);
}

TEST_F(MinuteCompositeMultidayPrint, ThePageErasesThePreviousClosesOnlyFromThePaperAndSpacesLabelsByTheScreensUnit)
{
    // The erasing setting: the pane draws the closes all the same, the page leaves them
    // out, and both scale the candles with them.
    settings::complex_dailychart_yesterdayline_erase = -1;
    drawmultiday();
    EXPECT_EQ(closelinesof(pane.calls()).size(), 3u);
    print();
    EXPECT_TRUE(closelinesof(page.calls()).empty());
    const std::vector<DrawCall> erased = pagecalls(DrawKind::Box, settings::chartup_color);
    settings::complex_dailychart_yesterdayline_erase = 0;
    print();
    ASSERT_FALSE(erased.empty());
    // The first rising body stands at the same height with and without the lines, so the closes
    // widen the page's scale even while they are not drawn.
    EXPECT_DOUBLE_EQ(erased.front().y1, pagecalls(DrawKind::Box, settings::chartup_color).front().y1);

    // The two-day window from 16:30 to 11:00 on a narrow page: the 09:00 separator stands
    // within three screen units of the right edge (but not three page units), so it is
    // drawn without its label.
    chart::chartstate.minutemultidaydays = 2;
    chart::chartstate.minutemultidayoption = 1;
    chart::chartstate.minutemultidaystart = 450;
    chart::chartstate.minutemultidayend = 120;
    page.resize(450, 1123);
    print();
    // At 450 pixels the page is 6750 twips wide. Of the 222 slots shown, 198 come before day 3's
    // 09:00 and 24 after it, so it lies 6750 * 24 / 222, about 730 twips, from the edge. Three
    // page units are 567, so the page's own unit would let the label through and the screen's does
    // not.
    const double x = page.width() * 198 / 222;
    ASSERT_LT(x, page.width() - 3 * unit());
    ASSERT_GT(x, page.width() - 3 * m);
    bool separator = false;
    // One pass looks for the separator and makes sure that no text stands below the chart at the
    // same position.
    for (const DrawCall& call : page.calls()) {
        separator = separator || (call.kind == DrawKind::Line && call.style == LineStyle::Dot &&
                                  call.x1 == call.x2 && std::abs(call.x1 - x) < 1e-6);
        EXPECT_FALSE(call.kind == DrawKind::Text && call.y1 < 0 && std::abs(call.x1 - x) < 1e-6) << call.text;
    }
    EXPECT_TRUE(separator);
    EXPECT_NE(text("16:30"), nullptr) << "the window's first label";
}

TEST_F(MinuteCompositePrint, TheChartWindowsPrintOfKind35Variant3PrintsTheStandardViewAlsoWhileReplaying)
{
    // The print is reached by kind and variant here, so the charts' entries have to be installed
    // first.
    minutecompositeinstall();
    chart::chartstate.replayview = true;
    chart::chartstate.replaytime = series.day(3) + timeSerial(10, 0, 0);
    // A replay stopped at 10:00 would show 13 slots at most, so 66 candles mean that the print
    // ignores it.
    chart::chartstate.replayslot = position(10, 0);
    series.build();
    int day = 3;
    chart::chartkindprint(35, 3, page, day);
    EXPECT_NE(text("【分足複合チャート１】"), nullptr);
    EXPECT_EQ(pagecalls(DrawKind::Box, settings::chartup_color).size() +
                  pagecalls(DrawKind::FilledBox, settings::chartdown_color).size(),
              66u)
        << "every traded slot of the day";
    // The table of chart kinds is global; clearing it keeps these entries from later cases.
    chart::resetchartkinds();
}

// ---- Minute composite chart 4 on the page --------------------------------------------

/// Minute composite chart 4 (or the chart printer prints) over three traded days, line 1
/// the slot's offset, a falling candle at 14:00 of the last day.
class MinuteComposite4Print : public MinuteCompositePrint {
protected:
    MinuteComposite4Print()
    {
        // The settings are loaded before the chart is chosen, so that the lines switched off by
        // the choice and the formula set after it stay in force.
        settings::minutecompositesettingsload();  // the chart's switches at their defaults
        choose(chart::minutecomposite4profile());
        setline(0, 1, 0, "位(0)");
        tradeday(1);
        tradeday(2);
        // Opens at 1005 and closes at 1002, so the last day has a falling body and the falling
        // colour can be expected on the page.
        series.bars(store::MinuteSeries::base, 3, 14, 0, {{1005, 1006, 1001, 1002, 100}});
        chart::chartstate.minutemultidaydays = 3;
    }
    void print4(bool multiday)
    {
        // One entry prints both views; this switch decides between them.
        chart::chartstate.minutemultiday = multiday;
        series.build();
        page.forget();
        int day = 3;
        printer(page, day);
    }
    // The entry that print4 calls. A test may point it at another chart's, and has to choose the
    // matching profile along with it.
    void (*printer)(platform::Canvas&, int&) = minutecomposite4print;

    /// The colours of the page's line segments: solid lines from one slot's centre to the
    /// next of a window of so many slots.
    std::set<Color> segmentcolours(int slots) const
    {
        const double width = page.width() / slots;
        std::set<Color> result;
        for (const DrawCall& call : page.calls()) {
            // The centre of slot k lies k - 0.5 slot widths from the left, so adding 1.5 gives a
            // whole number. A line that starts at a slot's edge gives a half and is left out.
            const double startslot = call.x1 / width + 1.5;
            if (call.kind == DrawKind::Line && call.style == LineStyle::Solid &&
                std::abs(call.x2 - call.x1 - width) < 1e-6 && std::abs(startslot - std::round(startslot)) < 1e-6) {
                result.insert(call.color);
            }
        }
        return result;
    }
    /// The colours of the candles' bodies and wicks.
    std::set<Color> candlecolours() const
    {
        std::set<Color> result;
        for (const DrawCall& call : page.calls()) {
            // A wick is an upright solid line. Those at x = 0 are left out because the left side
            // of the frame stands there.
            const bool wick = call.kind == DrawKind::Line && call.style == LineStyle::Solid && call.x1 == call.x2 &&
                              call.x1 != 0;
            if (wick || call.kind == DrawKind::Box || call.kind == DrawKind::FilledBox) {
                result.insert(call.color);
            }
        }
        return result;
    }
};

TEST_F(MinuteComposite4Print, TheStandardPageGatesLinesAndCandlesByTheirOwnColoursTheMultiDayPageByTheGrids)
{
    // Filling is on, so an outlined rising body on the page comes from a white gate or from
    // printing in black.
    settings::boxfillstyle_check = 1;
    const Color own = chart::colourof(linecolour[0]);
    const std::set<Color> candles{chart::colourof(settings::chartup_color), chart::colourof(settings::chartdown_color)};
    const std::int32_t grey = settings::chartline_color;
    // The standard page asks a line's or candle's own colour, so a white grid changes nothing and
    // a white line prints black. The multi-day page asks the grid's colour for both: a white grid
    // blackens lines and candles, while a white line stays white.
    const struct {
        const char* name;
        bool multiday;
        bool incolour;
        std::int32_t grid;
        std::int32_t line;  // line 1's colour
        std::set<Color> lines;
        std::set<Color> candles;
        bool risingfilled;
    } cases[] = {
        {"standard in colour", false, true, grey, linecolour[0], {own}, candles, true},
        {"standard, white grid", false, true, white, linecolour[0], {own}, candles, true},
        {"standard, white line", false, true, grey, white, {black}, candles, true},
        {"standard in black", false, false, grey, linecolour[0], {black}, {black}, false},
        {"multi-day in colour", true, true, grey, linecolour[0], {own}, candles, true},
        {"multi-day, white grid", true, true, white, linecolour[0], {black}, {black}, false},
        {"multi-day, white line", true, true, grey, white, {chart::colourof(white)}, candles, true},
        {"multi-day in black", true, false, grey, linecolour[0], {black}, {black}, false},
    };
    // Charts 2, 3 and 4 print alike.
    const struct {
        const char* name;
        compositeprofile chosen;
        void (*print)(platform::Canvas&, int&);
    } charts[] = {{"chart 2", chart::minutecomposite2profile(), minutecomposite2print},
                  {"chart 3", chart::minutecomposite3profile(), minutecomposite3print},
                  {"chart 4", chart::minutecomposite4profile(), minutecomposite4print}};
    for (const auto& chosen : charts) {
        choose(chosen.chosen);
        setline(0, 1, 0, "位(0)");
        printer = chosen.print;
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << chosen.name << ", " << c.name);
            chart::chartstate.printincolour = c.incolour;
            settings::chartline_color = c.grid;
            setting(profile.lines()[0].colour) = c.line;
            print4(c.multiday);
            // The slot count gives the segment width to look for: 90 slots on the standard page, 3
            // * 288 = 864 on the multi-day page.
            EXPECT_EQ(segmentcolours(c.multiday ? 3 * perday : 90), c.lines);
            EXPECT_EQ(candlecolours(), c.candles);
            std::size_t outlines = 0;
            for (const DrawCall& call : page.calls()) {
                outlines += call.kind == DrawKind::Box ? 1 : 0;
            }
            EXPECT_EQ(outlines == 0, c.risingfilled) << "rising bodies filled, else outlined";
        }
    }

    // Chart 1's multi-day page keeps each line's and candle's own gate.
    settings::chartline_color = white;
    setline(0, 1, 0, "位(0)");
    chart::chartstate.printincolour = true;
    choose(chart::minutecomposite1profile());
    setline(0, 1, 0, "位(0)");
    chart::chartstate.minutemultiday = true;
    print();
    EXPECT_EQ(segmentcolours(3 * perday), std::set<Color>{own});
    EXPECT_EQ(candlecolours(), candles);
}

TEST_F(MinuteComposite4Print, BothSharedGroupsMergeOnPaper)
{
    twosharedgroups();
    const struct {
        int selected;
        const char* max;
        const char* min;
    } cases[] = {{2, "40", "10"}, {5, "40", "10"}, {3, "5", "-3"}, {6, "5", "-3"}};
    for (const bool multiday : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << (multiday ? "multi-day" : "standard") << ", line " << c.selected);
            // The end labels belong to the scale of the selected line, so each line is selected in
            // turn to read its group's range.
            settings::Complex7chartDefault = static_cast<std::int16_t>(c.selected);
            chart::chartstate.minutemultidaydays = multiday ? 1 : 3;  // one day: the same slots as the standard page
            print4(multiday);
            EXPECT_NE(text(c.max), nullptr);
            EXPECT_NE(text(c.min), nullptr);
        }
    }
}

TEST_F(MinuteComposite4Print, TheChartWindowsPrintOfTheKindPrintsEitherView)
{
    minutecompositeinstall();
    const struct {
        int variant;
        compositeprofile chosen;
        void (*multidayprint)(platform::Canvas&, int&);
    } charts[] = {{6, chart::minutecomposite4profile(), minutecomposite4multidayprint},
                  {5, chart::minutecomposite3profile(), minutecomposite3multidayprint}};
    for (const auto& chosen : charts) {
        SCOPED_TRACE(chosen.variant);
        choose(chosen.chosen);
        // Dividing by 8 gives the newest trade a fraction that is exact in binary, -210 / 8 =
        // -26.25, so the printed decimals can be compared as text.
        setline(0, 1, 0, "位(0) / 8");
        *profile.chart->selected = 1;
        chart::chartstate.minutemultiday = false;
        series.build();
        int day = 3;
        page.forget();
        chart::chartkindprint(35, chosen.variant, page, day);
        EXPECT_NE(text("【３分足移動平均チャート】"), nullptr);
        // The latest value, at 15:25, with a decimal point whatever the locale.
        EXPECT_NE(text("３分足移動平均:" + platform::formatNumber((position(15, 25) - perday) / 8.0)), nullptr);
        EXPECT_NE(text("３分足移動平均:-26.25"), nullptr);
        EXPECT_NE(text("       2026/12/16"), nullptr);

        chart::chartstate.minutemultiday = true;
        page.forget();
        chart::chartkindprint(35, chosen.variant, page, day);
        EXPECT_NE(text("       26/12/14-26/12/16"), nullptr);
        page.forget();
        // The multi-day entry is also called directly, with day 1, to see that it raises the
        // caller's number without going through the table of kinds.
        day = 1;
        chosen.multidayprint(page, day);
        EXPECT_EQ(day, 3) << "raised to 3 in the caller's day";
        EXPECT_NE(text("       26/12/14-26/12/16"), nullptr);
    }
    chart::resetchartkinds();
}

}  // namespace
}  // namespace qarn::minutechart::testing
