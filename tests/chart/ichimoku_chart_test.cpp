// The Ichimoku chart of the lower pane: its five lines and hatched cloud against the
// indicator values, its candles, its print, and its view ahead of the newest bar.

#include <functional>

#include "chart/chart_frame.h"
#include "chart/kinds/ichimoku_chart.h"
#include "indicators/ichimoku.h"
#include "lower_fixture.h"

namespace qarn::chart::testing {
namespace {

using platform::Color;


// The canvases record draw calls, and these tests read the chart back from them. A line is known
// by its colour, and its slot is worked out from its x. The helpers therefore need each chart line
// to have a colour of its own.
class IchimokuChart : public LowerPaneTest {
protected:
    void SetUp() override
    {
        LowerPaneTest::SetUp();
        // Candle colours apart from the line colours, so that each line is told by colour.
        settings::chartup_color = 0x102030;
        // Both colours are set after the base set-up has run, so nothing in it can put them back.
        settings::chartdown_color = 0x405060;
    }

    /// The segments between slot centres drawn in a colour (not the vertical cloud lines).
    static std::vector<DrawCall> segments(const RecordingCanvas& canvas, Color colour)
    {
        std::vector<DrawCall> result;
        for (const DrawCall& call : lines(canvas, colour)) {
            // The cloud uses the same two colours as the leading spans, so colour alone cannot
            // tell them apart. A segment runs from one slot to the next and its x changes, while a
            // hatch line keeps one x.
            if (call.x1 != call.x2) {
                result.push_back(call);
            }
        }
        return result;
    }
    /// The vertical cloud lines (in either span colour), by x.
    static std::vector<DrawCall> cloud(const RecordingCanvas& canvas)
    {
        std::vector<DrawCall> result;
        // The hatch colour changes where the spans cross, so both colours are gathered. The result
        // is then grouped by colour, and the sort below puts it in border order again, so that
        // entry k - 1 is border k.
        for (Color colour : {colour(settings::ichimokusenkou1_color), colour(settings::ichimokusenkou2_color)}) {
            for (const DrawCall& call : lines(canvas, colour)) {
                if (call.x1 == call.x2) {
                    result.push_back(call);
                }
            }
        }
        std::sort(result.begin(), result.end(), [](const DrawCall& a, const DrawCall& b) { return a.x1 < b.x1; });
        return result;
    }
};

/// The five lines of the window of n slots ending at the newest bar, as the library
/// gives them, with the range they and the bars span.
struct expectedlines {
    // The order is base line, conversion line, leading span 1, leading span 2, lagging span, the
    // same as in `ichimokulatestvalues`. Slots count from 1, and entry 0 stays unused.
    std::array<std::vector<float>, 5> values;
    float top = 0;
    // Starts far above the test prices, so the first value compared replaces it.
    float bottom = 100000000;

    explicit expectedlines(int n)
    {
        using namespace settings;
        // Each source takes an offset from the newest bar, 0 for that bar and negative for older
        // ones. The last argument is what it returns where there is no value.
        const std::array<std::function<float(int)>, 5> sources{
            [](int o) { return indicators::ichimokulinedaily(ichimokukijyun_number, o, -999); },
            [](int o) { return indicators::ichimokulinedaily(ichimokutenkan_number, o, -999); },
            [](int o) {
                return indicators::leadingspan1daily(ichimokukijyun_number, ichimokutenkan_number,
                                                     ichimokusenkou1_number, o, -999);
            },
            [](int o) { return indicators::leadingspan2daily(ichimokusenkou2_number, ichimokusenkou1_number, o, -999); },
            [](int o) { return indicators::laggingspandaily(ichimokuchikou_number, o, -999); }};
        for (std::size_t i = 0; i < 5; ++i) {
            values[i].assign(static_cast<std::size_t>(n) + 1, novalue);
            for (int k = 1; k <= n; ++k) {
                // With n = 100, slot 100 reads offset 0 and slot 1 reads offset -99.
                values[i][k] = sources[i](k - n);
                // A missing value must stay out of the range, or the mark itself would become the
                // bottom and squash the whole scale.
                if (values[i][k] != novalue) {
                    top = std::max(top, values[i][k]);
                    bottom = std::min(bottom, values[i][k]);
                }
            }
        }
        // The candles share the scale with the lines, so a high or low beyond all five lines
        // widens the range.
        for (int k = 1; k <= n; ++k) {
            const store::dailybar& bar = store::dailybars[store::newestdayindex - n + k];
            top = std::max(top, bar.high);
            bottom = std::min(bottom, bar.low);
        }
    }
    // Height is measured upwards from the bottom of the range. With a range of 400 to 600, the
    // value 500 gives 100 * 7200 / 200 = 3600.
    double y(double value, double height = 7200) const { return (value - bottom) * height / (top - bottom); }
};

TEST_F(IchimokuChart, FiveLinesAndTheCloudFollowTheLibrary)
{
    loadwave();
    settings::barsshown = 100;
    // Cleared first, so that the values compared below can only come from this drawing.
    chartstate.latestvalues.ichimokulatestvalues = {};
    drawkind(110);
    const expectedlines expected(100);
    const double X = W / 100;
    const std::array<std::int32_t, 5> colours{settings::ichimokukijyun_color, settings::ichimokutenkan_color,
                                              settings::ichimokusenkou1_color, settings::ichimokusenkou2_color,
                                              settings::ichimokuchikou_color};
    // The slot of the last segment's end: the lagging span ends 25 slots before the last
    // (the shift less one), the leading spans reach the last slot.
    const std::array<int, 5> lastslots{100, 100, 100, 100, 75};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto drawn = segments(pane, colour(colours[i]));
        ASSERT_FALSE(drawn.empty());
        for (const DrawCall& call : drawn) {
            // Slot k has its centre at (k - 0.5) * X, so a segment starting at 2.5 * X belongs to
            // slot 3. Rounding takes up the small error of the division.
            const int k = static_cast<int>(std::lround(call.x1 / X + 0.5));
            EXPECT_DOUBLE_EQ(call.x2 - call.x1, X);
            EXPECT_NEAR(call.y1, expected.y(expected.values[i][k]), 1e-6) << "slot " << k;
            EXPECT_NEAR(call.y2, expected.y(expected.values[i][k + 1]), 1e-6) << "slot " << k;
        }
        // The end is a slot centre: 99.5 * X for the lines that reach slot 100 and 74.5 * X for
        // the lagging span.
        EXPECT_NEAR(drawn.back().x2, (lastslots[i] - 0.5) * X, 1e-6);
        // The stored value is that of the last slot, not of the last segment. For the lagging
        // span, which stops at slot 75, it is the mark for no value.
        EXPECT_EQ(chartstate.latestvalues.ichimokulatestvalues[i], moneyof(expected.values[i][100]));
    }

    // One hatch line per slot border, between the spans' midpoints, in the upper span's
    // colour; none after the last slot.
    const auto hatch = cloud(pane);
    // A window of 100 slots has 99 inner borders.
    ASSERT_EQ(hatch.size(), 99u);
    const std::vector<float>& first = expected.values[2];
    const std::vector<float>& second = expected.values[3];
    for (int k = 1; k < 100; ++k) {
        const DrawCall& call = hatch[static_cast<std::size_t>(k - 1)];
        EXPECT_NEAR(call.x1, k * X, 1e-6);
        // Border k lies halfway between the centres of slots k and k + 1, so each span's height
        // there is the mean of its two values. The tolerance is wider because these means are
        // taken in float.
        EXPECT_NEAR(call.y1, expected.y((first[k] + first[k + 1]) / 2), 1e-3);
        EXPECT_NEAR(call.y2, expected.y((second[k] + second[k + 1]) / 2), 1e-3);
        // The colour goes by the values of the slot left of the border, even if the spans cross
        // before the next slot. A tie goes to the first span.
        EXPECT_EQ(call.color, colour(first[k] >= second[k] ? settings::ichimokusenkou1_color
                                                            : settings::ichimokusenkou2_color))
            << "border " << k;
    }
    // A candle body is either an outline or a filled box, so only the sum of both counts the
    // candles.
    EXPECT_EQ(pane.shown(DrawKind::Box).size() + pane.shown(DrawKind::FilledBox).size(), 100u) << "a candle a slot";
    EXPECT_EQ(label(7), "【一目均衡表チャート】");
}

TEST_F(IchimokuChart, EqualSpansHatchInTheFirstSpansColour)
{
    // With every close at 500 the two spans are equal at each border, which makes the tie the only
    // case tested.
    tests::loaddaily(tests::closebars(std::vector<float>(120, 500)));
    settings::barsshown = 60;
    drawkind(110);
    const auto hatch = cloud(pane);
    ASSERT_EQ(hatch.size(), 59u);
    for (const DrawCall& call : hatch) {
        EXPECT_EQ(call.color, colour(settings::ichimokusenkou1_color));
    }
    // The last label is the bottom of the scale: 500 less a tenth is 450.
    EXPECT_EQ(scalelabels(pane).back(), "450") << "a flat window widened by a tenth";
}

TEST_F(IchimokuChart, SwitchedOffTheCandlesStandAlone)
{
    loadwave();
    settings::barsshown = 100;
    settings::ichimoku_check = 0;
    // A marker value, which a drawing without the lines has to leave alone.
    chartstate.latestvalues.ichimokulatestvalues[0] = 123;
    drawkind(110);
    EXPECT_TRUE(cloud(pane).empty());
    EXPECT_TRUE(segments(pane, colour(settings::ichimokukijyun_color)).empty());
    EXPECT_EQ(pane.shown(DrawKind::Box).size() + pane.shown(DrawKind::FilledBox).size(), 100u);
    EXPECT_EQ(chartstate.latestvalues.ichimokulatestvalues[0], 123) << "the values of the last drawing with lines";
    // The range of the shown prices alone.
    float top = 0;
    float bottom = 1e8f;
    for (int i = store::newestdayindex - 99; i <= store::newestdayindex; ++i) {
        top = std::max(top, store::dailybars[i].high);
        bottom = std::min(bottom, store::dailybars[i].low);
    }
    const auto labels = scalelabels(pane);
    // The last two labels are the top and the bottom of the scale. Without the lines they must
    // match the bars' own high and low.
    EXPECT_EQ(labels[labels.size() - 2], std::to_string(std::lround(top)));
    EXPECT_EQ(labels.back(), std::to_string(std::lround(bottom)));
}

TEST_F(IchimokuChart, ThePrintIsTheScreenOnThePageInBlack)
{
    loadwave();
    settings::barsshown = 100;
    settings::boxfillstyle_check = 1;
    drawkind(110);
    // The first print is in colour because the segments on the page are found by their colour.
    chartstate.printincolour = true;
    printkind(110);
    const double scale = 7580.0 / H;
    const auto screen = segments(pane, colour(settings::ichimokusenkou2_color));
    const auto printed = segments(page, colour(settings::ichimokusenkou2_color));
    ASSERT_EQ(printed.size(), screen.size());
    EXPECT_NEAR(printed.back().y2, screen.back().y2 * scale, 1e-6);
    // Width and height are scaled separately, each by page size over pane size.
    EXPECT_NEAR(printed.back().x2, screen.back().x2 * 11910 / W, 1e-6);

    chartstate.printincolour = false;
    // Without this the coloured print would still be on record, failing the black check and
    // doubling the candle count.
    page.forget();
    printkind(110);
    for (const DrawCall& call : page.shown(DrawKind::Line)) {
        // Only solid lines have to be black; lines of another style are not tested for colour.
        if (call.style == platform::LineStyle::Solid) {
            EXPECT_EQ(call.color, 0u);
        }
    }
    EXPECT_EQ(page.shown(DrawKind::Box).size() + page.shown(DrawKind::FilledBox).size(), 100u);
    for (const DrawCall& body : page.shown(DrawKind::FilledBox)) {
        EXPECT_EQ(body.color, 0u);
    }
    EXPECT_FALSE(page.shown(DrawKind::Box).empty()) << "rising bodies outlined in black print";
}

class IchimokuAhead : public IchimokuChart {
protected:
    void drawahead()
    {
        // The end index is passed as a local, so what the call leaves in it can be checked apart
        // from the global one.
        int end = store::displayendindex;
        ichimokuchartaheaddraw(pane, end);
        EXPECT_EQ(end, store::newestdayindex) << "the display end stays on the series";
    }
};

TEST_F(IchimokuAhead, TheSpansRunOnPastTheNewestBar)
{
    loadwave();
    settings::barsshown = 100;
    drawahead();
    EXPECT_EQ(store::displayendindex, store::newestdayindex);
    EXPECT_EQ(settings::barsshown, 100);
    const double X = W / 100;
    // Candles in the 74 slots of the newest bars, the slots ahead empty.
    const auto boxes = pane.shown(DrawKind::Box);
    const auto bodies = pane.shown(DrawKind::FilledBox);
    // The shift is 26 slots, so the newest bar stands in slot 100 - 26 = 74.
    EXPECT_EQ(boxes.size() + bodies.size(), 74u);
    for (const auto& calls : {boxes, bodies}) {
        for (const DrawCall& call : calls) {
            EXPECT_LT(std::max(call.x1, call.x2), 74 * X + 1e-6);
        }
    }
    // Turns the last segment's end back into a slot number: 98.5 * X gives 99. A line without
    // segments gives 0, which fails the comparison instead of reading an empty list.
    const auto lastend = [&](std::int32_t setting) {
        const auto drawn = segments(pane, colour(setting));
        return drawn.empty() ? 0.0 : drawn.back().x2 / X + 0.5;
    };
    // The leading spans run 25 slots past the newest bar, 74 + 25 = 99. The lagging span stops 25
    // slots before it, at 49.
    EXPECT_NEAR(lastend(settings::ichimokusenkou1_color), 99, 1e-6) << "spans to the slot before the last";
    EXPECT_NEAR(lastend(settings::ichimokusenkou2_color), 99, 1e-6);
    EXPECT_NEAR(lastend(settings::ichimokukijyun_color), 74, 1e-6);
    EXPECT_NEAR(lastend(settings::ichimokutenkan_color), 74, 1e-6);
    EXPECT_NEAR(lastend(settings::ichimokuchikou_color), 49, 1e-6);
    // The last hatch line stands between slots 98 and 99, the last pair in which both spans have
    // values.
    EXPECT_NEAR(cloud(pane).back().x1, 98 * X, 1e-6);
    for (double x : separatorxs(pane)) {
        EXPECT_LT(x, 74 * X);
    }
    // `substr` counts bytes: the first nine are the caption's lead text and the rest is the date.
    EXPECT_EQ(label(10).substr(9), shortdatelabel(store::dailybars[store::newestdayindex].date));
    for (platform::Money value : chartstate.latestvalues.ichimokulatestvalues) {
        EXPECT_EQ(value, novaluemoney) << "the last slot holds no value";
    }

    // Releasing draws the normal chart ending at the newest bar.
    pane.forget();
    drawkind(110);
    EXPECT_EQ(pane.shown(DrawKind::Box).size() + pane.shown(DrawKind::FilledBox).size(), 100u);
}

TEST_F(IchimokuAhead, AWindowNoWiderThanTheShiftIsAllAhead)
{
    loadwave();
    // Twenty slots are fewer than the shift of 26, so even the newest bar falls left of the window
    // and only the leading spans have something to draw.
    settings::barsshown = 20;
    chartstate.lowercaptions.label(10).text = "kept";
    drawahead();
    EXPECT_TRUE(pane.shown(DrawKind::Box).empty());
    EXPECT_TRUE(pane.shown(DrawKind::FilledBox).empty());
    EXPECT_TRUE(segments(pane, colour(settings::ichimokukijyun_color)).empty());
    EXPECT_FALSE(segments(pane, colour(settings::ichimokusenkou1_color)).empty());
    EXPECT_TRUE(separatorxs(pane).empty());
    // No bar is in view to take a date from, so the caption keeps its text.
    EXPECT_EQ(label(10), "kept");
}

}  // namespace
}  // namespace qarn::chart::testing
