// The Bollinger-band chart of the lower pane: the middle line and the band pairs against
// the library's values, the pair that sets the range, the kept values and the print.

#include "indicators/averages.h"
#include "chart/chart_frame.h"
#include "lower_fixture.h"

namespace qarn::chart::testing {
namespace {

using platform::Color;


// The fixture loads more bars than it shows, so that the 25-day average begins inside the window:
// with 60 bars loaded and 50 shown, slot 1 is bar 11, and the first average, at bar 25, falls in
// slot 15.
class BollingerChart : public LowerPaneTest {
protected:
    void SetUp() override
    {
        LowerPaneTest::SetUp();
        // Segments are told apart by colour alone, so the third pair's colour must differ from
        // both candle colours.
        settings::chartup_color = 0x102030;
        settings::chartdown_color = 0x405060;
        settings::bollingerhensa3_color = 0x708090;
        loadwave(60);
        settings::barsshown = 50;
    }

    static std::vector<DrawCall> segments(const RecordingCanvas& canvas, std::int32_t setting)
    {
        std::vector<DrawCall> result;
        for (const DrawCall& call : lines(canvas, colour(setting))) {
            // Vertical strokes have equal x at both ends and are dropped; what is left are the
            // pieces that join one slot to the next.
            if (call.x1 != call.x2) {
                result.push_back(call);
            }
        }
        return result;
    }

    /// A line's values over the 50 shown slots: the middle (k 0) or band k.
    static std::vector<float> values(int k)
    {
        // Index 0 stays at novalue, so that an index is the slot's own number.
        std::vector<float> result(51, novalue);
        for (int slot = 1; slot <= 50; ++slot) {
            // The offset counts back from the newest day: slot 50 asks for 0 and slot 1 for -49.
            result[static_cast<std::size_t>(slot)] = k == 0 ? indicators::movingaveragedaily(25, slot - 50, -999)
                                                            : indicators::bollingerbanddaily(25, k, slot - 50, -999);
        }
        return result;
    }
};

TEST_F(BollingerChart, TheWidestPairShownSetsTheRange)
{
    struct Case {
        const char* name;
        std::array<std::uint8_t, 4> checks;  // middle, pairs 1 to 3
        int widest;                          // -1: the prices alone
    };
    const Case cases[] = {
        {"all", {1, 1, 1, 1}, 3},
        {"pair 3 alone", {0, 0, 0, 1}, 3},
        {"pairs 1 and 2", {1, 1, 1, 0}, 2},
        {"middle alone", {1, 0, 0, 0}, 0},
        {"none", {0, 0, 0, 0}, -1},
    };
    const std::array<std::int32_t, 4> colours{settings::bollinger_color, settings::bollingerhensa1_color,
                                              settings::bollingerhensa2_color, settings::bollingerhensa3_color};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings::bollinger_check = c.checks[0];
        settings::bollinger_check1 = c.checks[1];
        settings::bollinger_check2 = c.checks[2];
        settings::bollinger_check3 = c.checks[3];
        // Forgets the case before, so that the labels and segments read below come from this
        // case's drawing.
        pane.forget();
        drawkind(150);

        float top = 0;
        float bottom = 1e8f;
        // The same 50 days as the window, since prices count towards the range in each case, even
        // with no line shown.
        for (int i = store::newestdayindex - 49; i <= store::newestdayindex; ++i) {
            top = std::max(top, store::dailybars[i].high);
            bottom = std::min(bottom, store::dailybars[i].low);
        }
        // With widest at 0 both loops read the middle line, as -0 is 0.
        if (c.widest >= 0) {
            for (float v : values(c.widest)) {
                top = std::max(top, v);
            }
            for (float v : values(-c.widest)) {
                // A slot without a value must be skipped here, or its novalue would win std::min
                // and become the bottom.
                if (v != novalue) {
                    bottom = std::min(bottom, v);
                }
            }
        }
        const auto labels = scalelabels(pane);
        // The last two scale labels are the range's top and then its bottom, rounded to whole
        // numbers.
        EXPECT_EQ(labels[labels.size() - 2], std::to_string(std::lround(top)));
        EXPECT_EQ(labels.back(), std::to_string(std::lround(bottom)));

        for (int pair = 0; pair < 4; ++pair) {
            // The window's first 14 slots have no 25-day value: 36 slots of values, 35 segments
            // a line, both bands of a pair in one colour.
            const std::size_t count = c.checks[static_cast<std::size_t>(pair)] == 1 ? (pair == 0 ? 35u : 70u) : 0u;
            EXPECT_EQ(segments(pane, colours[static_cast<std::size_t>(pair)]).size(), count) << "pair " << pair;
        }
        if (c.checks[0] == 1) {
            const auto middle = values(0);
            const auto drawn = segments(pane, settings::bollinger_color);
            // A slot's point lies at its centre, (slot - 0.5) * W / 50, so slot 15 gives 14.5 slot
            // widths.
            EXPECT_NEAR(drawn.front().x1, 14.5 * W / 50, 1e-6) << "from the first slot with a value";
            for (const DrawCall& call : drawn) {
                // Turns x back into a slot: 14.5 + 0.5 = 15. Rounding takes up the floating-point
                // error before the cast.
                const auto k = static_cast<std::size_t>(std::lround(call.x1 / (W / 50) + 0.5));
                // Height runs upwards from 0 at the range's bottom to H at its top.
                EXPECT_NEAR(call.y1, (middle[k] - bottom) * H / (top - bottom), 1e-3);
            }
        }
    }
}

TEST_F(BollingerChart, TheLastValuesOfTheLinesShownAreKept)
{
    settings::bollinger_check2 = 0;
    // 77 and 78 are marks: they survive only if the print leaves the switched-off pair's values
    // alone.
    chartstate.latestvalues.bollingerlastupper[1] = 77;
    chartstate.latestvalues.bollingerlastlower[1] = 78;
    printkind(150);
    EXPECT_EQ(chartstate.latestvalues.bollingerlastmiddle, moneyof(values(0)[50])) << "the print keeps them too";
    // Pair k is kept at index k - 1, so index 2 is compared with band 3; slot 50 is the newest
    // day.
    EXPECT_EQ(chartstate.latestvalues.bollingerlastupper[2], moneyof(values(3)[50]));
    EXPECT_EQ(chartstate.latestvalues.bollingerlastlower[0], moneyof(values(-1)[50]));
    EXPECT_EQ(chartstate.latestvalues.bollingerlastupper[1], 77) << "pair 2 switched off";
    EXPECT_EQ(chartstate.latestvalues.bollingerlastlower[1], 78);
}

TEST_F(BollingerChart, TheBlackPrintOutlinesRisingCandles)
{
    settings::boxfillstyle_check = 1;
    chartstate.printincolour = true;
    printkind(150);
    const auto coloured = segments(page, settings::bollingerhensa3_color);
    // Two bands of 35 segments each, as on the pane.
    EXPECT_EQ(coloured.size(), 70u);
    EXPECT_EQ(page.shown(DrawKind::Box).size(), 0u) << "rising bodies filled in colour";

    chartstate.printincolour = false;
    page.forget();
    printkind(150);
    EXPECT_TRUE(segments(page, settings::bollingerhensa3_color).empty());
    for (const DrawCall& call : page.shown(DrawKind::Line)) {
        if (call.style == platform::LineStyle::Solid) {
            EXPECT_EQ(call.color, 0u);
        }
    }
    // 25 outlines and 25 filled bodies together make the 50 candles shown.
    EXPECT_EQ(page.shown(DrawKind::Box).size(), 25u) << "every rising body an outline";
    EXPECT_EQ(page.shown(DrawKind::FilledBox).size(), 25u);
}

TEST_F(BollingerChart, AWindowWithoutDataDrawsTheEmptyFrame)
{
    // The bars exist but are empty, and fewer than the 240 asked for, so no price can set a range.
    std::vector<store::dailybar> bars(40, tests::emptybar());
    tests::loaddaily(tests::dated(bars));
    settings::barsshown = 240;
    drawkind(150);
    EXPECT_TRUE(gridys(pane).empty());
    EXPECT_TRUE(scalelabels(pane).empty()) << "no 0 and 100000000 end labels";
    EXPECT_EQ(label(7), "【ボリンジャーバンド】");
}

}  // namespace
}  // namespace qarn::chart::testing
