// The kagi chart of the lower pane: its staircase over the shown closes, its caption and
// turn count, its breaks, and its scale over flat and empty windows.

#include "lower_fixture.h"

namespace qarn::chart::testing {
namespace {

using platform::Color;

// Each test loads bars, draws kind 100 through the bench's drawkind or printkind, and reads the
// result back from the recording canvases and from chartstate. The line is found by its colour
// alone, so key() must differ from the colour of the axes for the stroke counts to hold.
class KagiChart : public LowerPaneTest {
protected:
    void SetUp() override
    {
        LowerPaneTest::SetUp();
        // Turns the kagi line on; at 0 neither line nor caption is drawn.
        settings::key_check = 1;
        // The reversal percentage, which the caption shows as 7%.
        settings::key_teiritu = 7;
    }

    Color key() const { return colour(settings::key_color); }

    /// The strokes as (x1, y1, x2, y2) in bar centres and prices, for a window of n bars
    /// over the price range low to high.
    std::vector<std::array<double, 4>> strokes(const RecordingCanvas& canvas, int n, double low, double high,
                                               double height = H, double width = W) const
    {
        std::vector<std::array<double, 4>> result;
        const double X = width / n;
        // Undoes the frame's scaling, y 0 being low and y height being high, so strokes from the
        // pane and from the page can be compared with the same numbers. In x, a window of 7 bars
        // puts bar 3's centre at 2.5 bar widths, and adding 0.5 gives 3.
        const auto price = [&](double y) { return low + y * (high - low) / height; };
        for (const DrawCall& call : lines(canvas, key())) {
            result.push_back({call.x1 / X + 0.5, price(call.y1), call.x2 / X + 0.5, price(call.y2)});
        }
        return result;
    }
};

void expectstrokes(const std::vector<std::array<double, 4>>& drawn, const std::vector<std::array<double, 4>>& expected)
{
    // A failed ASSERT leaves this helper only, and the calling test runs on. It still has to come
    // first, because the loop indexes expected by drawn's size.
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_NEAR(drawn[i][j], expected[i][j], 1e-6) << "stroke " << i << " value " << j;
        }
    }
}

// Seven bars give six horizontal strokes, each at the level of its left bar, and each of the two
// turns adds a vertical one at the bar where the level changes: eight in all.
TEST_F(KagiChart, AStaircaseThroughTheTurningPoints)
{
    tests::loaddaily(tests::closebars({100, 105, 110, 100, 95, 102, 103}));
    settings::barsshown = 7;
    settings::current_check = 1;
    drawkind(100);
    // Levels 100, 100, 110, 110, 95, 95, 95: a rise at bar 3 and a fall at bar 5.
    expectstrokes(strokes(pane, 7, 95, 110), {{1, 100, 2, 100},
                                               {2, 100, 3, 100},
                                               {3, 100, 3, 110},
                                               {3, 110, 4, 110},
                                               {4, 110, 5, 110},
                                               {5, 110, 5, 95},
                                               {5, 95, 6, 95},
                                               {6, 95, 7, 95}});
    EXPECT_EQ(label(8), "かぎ足：7%  転換数：2");
    EXPECT_EQ(chartstate.lowercaptions.label(8).color, key());
    EXPECT_EQ(chartstate.lowercaptions.label8alignment, captionalignment::centre);
    EXPECT_EQ(label(11), "");
    EXPECT_EQ(chartstate.latestvalues.kagilastturncount, 2 * platform::moneyScale);

    // Without colour the page prints all in black, and the search by key() would not find the
    // line.
    chartstate.printincolour = true;
    // Clears the count left by the screen drawing, so the last check can tell whether the print
    // wrote one.
    chartstate.latestvalues = {};
    printkind(100);
    expectstrokes(strokes(page, 7, 95, 110, 7580, 11910), strokes(pane, 7, 95, 110));
    const auto caption = textcall(page, "かぎ足：7%  転換数：2");
    ASSERT_NE(caption, nullptr);
    EXPECT_DOUBLE_EQ(caption->x1, 11910 / 2.0 - 10 * U);
    EXPECT_EQ(caption->color, key());
    EXPECT_EQ(chartstate.latestvalues.kagilastturncount, novaluemoney) << "the print keeps no count";
}

TEST_F(KagiChart, SwitchesLeaveTheLineOrTheCaptionOut)
{
    tests::loaddaily(tests::closebars({100, 105, 110, 100, 95, 102, 103}));
    settings::barsshown = 7;
    settings::current_check = 0;
    drawkind(100);
    EXPECT_EQ(label(8), "") << "current_check 0: the line without its caption";
    EXPECT_EQ(lines(pane, key()).size(), 8u);

    settings::current_check = 1;
    settings::key_check = 0;
    // A value this data would not give (it has 2 turns), so finding it unchanged proves that
    // nothing was written.
    chartstate.latestvalues.kagilastturncount = 5 * platform::moneyScale;
    // The recording still holds the first drawing's eight strokes, which would make the check for
    // no lines fail.
    pane.forget();
    drawkind(100);
    EXPECT_EQ(label(8), "");
    EXPECT_TRUE(lines(pane, key()).empty());
    EXPECT_EQ(chartstate.latestvalues.kagilastturncount, 5 * platform::moneyScale) << "no line, no new count";
    EXPECT_FALSE(gridys(pane).empty()) << "the frame alone";
}

TEST_F(KagiChart, ABarWithoutALevelBreaksTheLine)
{
    // The first two bars have no data; a day without data in the middle keeps no level.
    tests::loaddaily(tests::closebars({tests::nodata, tests::nodata, 100, 101, tests::nodata, 102, 103}));
    settings::barsshown = 7;
    drawkind(100);
    // The level 100 holds at bar 4, as 101 is only 1% higher, and its stroke still runs on to bar
    // 5. Nothing joins bar 5 to bar 6, where the line starts afresh at that bar's own close, 102.
    // The scale reaches 103 although no level does: it follows the closes.
    expectstrokes(strokes(pane, 7, 100, 103), {{3, 100, 4, 100}, {4, 100, 5, 100}, {6, 102, 7, 102}});
    EXPECT_EQ(label(10), "24/01/10-24/01/16") << "the range starts at the first bar with data";
}

TEST_F(KagiChart, AFlatWindowIsWidenedByATenth)
{
    tests::loaddaily(tests::closebars(std::vector<float>(20, 500)));
    drawkind(100);
    const auto drawn = lines(pane, key());
    ASSERT_EQ(drawn.size(), 19u);
    EXPECT_DOUBLE_EQ(drawn.front().y1, H / 2) << "500 midway between 450 and 550";
    const auto labels = scalelabels(pane);
    // Guards the index below: size() is unsigned, and subtracting 2 from a shorter list would wrap
    // around.
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels[labels.size() - 2], "550");
    EXPECT_EQ(labels.back(), "450");
}

TEST_F(KagiChart, AWindowWithoutDataDrawsTheEmptyFrame)
{
    std::vector<store::dailybar> bars(40, tests::emptybar());
    // Forty weekdays from 22 January run to 15 March, so the window crosses into February and into
    // March: the two separators expected below.
    tests::loaddaily(tests::dated(bars, platform::dateSerial(2024, 1, 22)));
    chartstate.lowercaptions.label(10).text = "24/01/05-24/03/29";
    drawkind(100);
    EXPECT_TRUE(gridys(pane).empty());
    EXPECT_TRUE(scalelabels(pane).empty()) << "no 0 and 1000000000 end labels";
    EXPECT_EQ(separatorxs(pane).size(), 2u) << "the month lines stand";
    EXPECT_EQ(lines(pane, colour(settings::chartline_color)).size(), 2u) << "the axes";
    EXPECT_EQ(label(10), "24/01/05-24/03/29");
    printkind(100);
    EXPECT_TRUE(gridys(page).empty());
}

TEST_F(KagiChart, AHighestOnTheGridHasItsLineOnScreenOnly)
{
    // Closes 1010 to 1500 shown (50 of 51 bars): the step is 100 and 1500 a grid value.
    std::vector<float> closes;
    for (int i = 0; i <= 50; ++i) {
        closes.push_back(1000 + 10.0f * static_cast<float>(i));
    }
    tests::loaddaily(tests::closebars(closes));
    drawkind(100);
    printkind(100);
    // The grid positions are compared exactly, so the order of the operations matters: another
    // order could differ in the last bit. For 1100 on screen it gives 90 * 7200 / 490, about
    // 1322.4.
    const auto range = [](double v, double height) { return (v - 1010) * height / 490; };
    EXPECT_EQ(gridys(pane), (std::vector<double>{range(1100, H), range(1200, H), range(1300, H), range(1400, H), H}));
    EXPECT_EQ(gridys(page), (std::vector<double>{range(1100, 7580), range(1200, 7580), range(1300, 7580),
                                                 range(1400, 7580)}));
    // 1500 is both a grid value and the top end label, yet is written once; the bottom label 1010
    // comes last.
    EXPECT_EQ(scalelabels(pane), (std::vector<std::string>{"1100", "1200", "1300", "1400", "1500", "1010"}));
    const auto printed = page.shown(DrawKind::Text);
    EXPECT_DOUBLE_EQ(printed[printed.size() - 2].y1, 7580) << "the top label at the band's top";
}

}  // namespace
}  // namespace qarn::chart::testing
