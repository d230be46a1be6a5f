// The point-and-figure chart of the lower pane: its columns of marks on the build's price
// lines, the signal boxes, the O ellipse's proportions, the caption, the print, and the
// empty frame of a window without a build.

#include "indicators/indicator_tables.h"
#include "lower_fixture.h"

namespace qarn::chart::testing {
namespace {

using platform::Color;

class PointFigureChart : public LowerPaneTest {
protected:
    void SetUp() override
    {
        LowerPaneTest::SetUp();
        settings::chartup_color = 0x0000FF;
        settings::chartdown_color = 0xFFFF00;
        settings::chartbase_color = 0x000000;
        settings::pointandfigure_teiritu = 5;
        settings::current_check = 1;
        // Box 5 (5 % of 100) on the lines 90 to 130 above the lowest close 85; columns X
        // 105-120, O 115-100, X 105-125 (125 a signal above 120), O 120-90 (95 a signal
        // below 100).
        tests::loaddaily(tests::closebars({100, 120, 100, 125, 90, 85}));
        settings::barsshown = 6;
    }

    Color up() const { return colour(settings::chartup_color); }
    Color down() const { return colour(settings::chartdown_color); }

    /// The centre of the box at a price in a column: columns of cw, price lines from the
    /// lowest close 85 to 130 over the height.
    static std::pair<double, double> centre(int column, double price, double cw, double height)
    {
        return {platform::roundHalfEven(cw / 2 + cw * (column - 1)),
                platform::roundHalfEven(height * price / 45 - 85 * height / 45)};
    }
};

TEST_F(PointFigureChart, ColumnsOfMarksWithTheirSignals)
{
    drawkind(170);
    EXPECT_EQ(indicators::pointfigurecolumncount, 4);
    EXPECT_EQ(indicators::pointfigurelevelcount, 9);
    EXPECT_EQ(indicators::pointfigureboxsize, 5);
    EXPECT_EQ(label(7), "【ポイント＆フィギュア】");
    EXPECT_EQ(label(8), "P&F値幅率：5%  総ﾎﾟｲﾝﾄ数：20");
    EXPECT_EQ(chartstate.lowercaptions.label(8).color, up());
    EXPECT_EQ(chartstate.latestvalues.pointfigurepointcount, 20 * platform::moneyScale);

    const double cw = 3600;  // 14,400 / 4 columns; box height 800 = 7,200 / 9 lines
    // The X signal: a block with the X and its sides cut out.
    const auto blocks = pane.shown(DrawKind::FilledBox);
    ASSERT_EQ(blocks.size(), 1u);
    const auto [x, y] = centre(3, 125, cw, H);
    EXPECT_EQ(blocks[0].color, up());
    EXPECT_DOUBLE_EQ(blocks[0].x1, platform::roundHalfEven(x - 1620));
    EXPECT_DOUBLE_EQ(blocks[0].x2, platform::roundHalfEven(x + 1620));
    EXPECT_DOUBLE_EQ(blocks[0].y1, y + 360);
    EXPECT_DOUBLE_EQ(blocks[0].y2, y - 360);
    EXPECT_EQ(lines(pane, colour(settings::chartbase_color)).size(), 4u);
    EXPECT_EQ(lines(pane, up()).size(), 2 * 8u) << "eight plain X marks";

    // The O marks: ellipses as wide as 0.9 of the column and 0.9 of the box high.
    const auto circles = pane.shown(DrawKind::Circle);
    ASSERT_EQ(circles.size(), 11u);
    int discs = 0;
    for (const DrawCall& circle : circles) {
        EXPECT_EQ(circle.color, down());
        EXPECT_DOUBLE_EQ(circle.radius, 1620);
        EXPECT_DOUBLE_EQ(circle.aspect, 800.0 / 3600);
        EXPECT_GT(circle.pixelRadiusX, circle.pixelRadiusY) << "wider than tall";
        if (circle.fill) {
            ++discs;
            EXPECT_EQ(*circle.fill, down());
            const auto [ox, oy] = centre(4, 95, cw, H);
            EXPECT_DOUBLE_EQ(circle.x1, ox);
            EXPECT_DOUBLE_EQ(circle.y1, oy);
        }
    }
    EXPECT_EQ(discs, 1);
    EXPECT_EQ(pane.fillStyle(), platform::FillStyle::Transparent);

    // Labels only: no grid lines; the ends at the lowest close and the top line.
    EXPECT_TRUE(gridys(pane).empty());
    const auto labels = scalelabels(pane);
    EXPECT_EQ(std::vector<std::string>(labels.end() - 2, labels.end()), (std::vector<std::string>{"130", "85"}));
}

TEST_F(PointFigureChart, TallBoxesMakeNarrowOs)
{
    RecordingCanvas narrow(100, 480);  // 1,500 twips: columns of 375 under boxes of 800
    drawkind(170, &narrow);
    const auto circles = narrow.shown(DrawKind::Circle);
    ASSERT_FALSE(circles.empty());
    for (const DrawCall& circle : circles) {
        EXPECT_DOUBLE_EQ(circle.aspect, 800.0 / 375);
        EXPECT_DOUBLE_EQ(circle.radius, 375 / 2.0 * 0.9);
        EXPECT_LT(circle.pixelRadiusX, circle.pixelRadiusY) << "taller than wide";
    }
}

TEST_F(PointFigureChart, ThePrintInColourAndInBlack)
{
    chartstate.printincolour = true;
    printkind(170);
    const auto caption = textcall(page, "P&F値幅率：5%  総ﾎﾟｲﾝﾄ数：20");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->color, up());
    const auto blocks = page.shown(DrawKind::FilledBox);
    ASSERT_EQ(blocks.size(), 1u);
    // Columns of 2,978 (11,910 / 4) under lines of 842 (7,580 / 9).
    const auto [x, y] = centre(3, 125, 2978, 7580);
    EXPECT_DOUBLE_EQ(blocks[0].x1, platform::roundHalfEven(x - 2978 / 2.0 * 0.9));
    EXPECT_DOUBLE_EQ(blocks[0].y1, platform::roundHalfEven(y + 842 / 2.0 * 0.9));
    EXPECT_EQ(page.shown(DrawKind::Circle).size(), 11u);

    chartstate.printincolour = false;
    page.forget();
    printkind(170);
    EXPECT_EQ(page.shown(DrawKind::FilledBox)[0].color, 0u) << "a solid black block";
    for (const DrawCall& circle : page.shown(DrawKind::Circle)) {
        EXPECT_EQ(circle.color, 0u);
        if (circle.fill) {
            EXPECT_EQ(*circle.fill, 0u) << "a solid black disc";
        }
    }
}

TEST_F(PointFigureChart, WithoutABuildTheFrameStandsEmpty)
{
    struct Case {
        const char* name;
        std::uint8_t check;
        bool data;
    };
    const Case cases[] = {{"switched off", 0, true}, {"no data", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A build of another window first, whose lines must not scale this one.
        drawkind(170);
        if (!c.data) {
            tests::loaddaily(tests::dated(std::vector<store::dailybar>(6, tests::emptybar())));
        }
        settings::pointandfigure_check = c.check;
        chartstate.latestvalues.pointfigurepointcount = 7;
        pane.forget();
        drawkind(170);
        EXPECT_TRUE(scalelabels(pane).empty()) << "no end labels of 1000000000 or an old build";
        EXPECT_TRUE(pane.shown(DrawKind::Circle).empty());
        EXPECT_TRUE(lines(pane, up()).empty());
        EXPECT_EQ(chartstate.latestvalues.pointfigurepointcount, c.check == 1 ? -999 * platform::moneyScale : 7);
        EXPECT_EQ(label(8), c.check == 1 ? "P&F値幅率：5%  総ﾎﾟｲﾝﾄ数：-999" : "");
        EXPECT_EQ(lines(pane, colour(settings::chartline_color)).size(), 2u) << "the axes";
        tests::loaddaily(tests::closebars({100, 120, 100, 125, 90, 85}));
        settings::pointandfigure_check = 1;
    }
}

}  // namespace
}  // namespace qarn::chart::testing
