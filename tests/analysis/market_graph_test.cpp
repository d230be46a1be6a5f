// The market graph drawn on the recording canvas: the layout's unit and font, the pies'
// split angles and labels, the grids of 33 and 21 pies, the bars with their lengths and
// labels, and the captions by period.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/analysis_tables.h"
#include "analysis/market/market_graph.h"
#include "chart/chart_frame.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/recording_canvas.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/drawn_texts.h"
#include "support/market_figures.h"

namespace qarn::analysis {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using platform::RecordingCanvas;

// 800 x 600 pixels at 96 dpi: 12000 x 9000 twips; the unit is nearest(9000 / 36.5) = 247.
constexpr int kPixelWidth = 800;
constexpr int kPixelHeight = 600;
constexpr double kWidth = 12000;
constexpr double kHeight = 9000;
constexpr double kUnit = 247;

double nearest(double value) { return platform::roundHalfEven(value); }

// The share of the disc a slice covers, counter-clockwise from its start to its end.
double shareof(const DrawCall& pie)
{
    if (pie.startAngle == pie.endAngle) {
        return 1;
    }
    const double turn = 2 * std::numbers::pi;
    return std::fmod(pie.endAngle - pie.startAngle + 2 * turn, turn) / turn;
}

class MarketGraph : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        store::resetsystemtables();
        resetanalysistables();
        // Every colour its own, so that each text and shape shows which it took.
        settings::chartbase_color = 0x000000;
        settings::chartchar_color = 0xFFFFFF;
        settings::chartline_color = 0x808080;
        settings::chartup_color = 0x0000FF;
        settings::chartdown_color = 0xFFFF00;
        settings::mnutousyou1_color = 0x00FF00;
        settings::mnutousyou2_color = 0xFF00FF;
        settings::mnutentou_color = 0x00FFFF;
        store::analysisstate.analysisdate = platform::dateSerial(2024, 3, 15);
        ASSERT_TRUE(marketgraphlayout(canvas, kWidth, kHeight, false));
    }

    std::optional<std::string> draw(std::int16_t view)
    {
        canvas.forget();
        return marketanalysisgraph(canvas, view);
    }

    std::vector<DrawCall> texts() const { return canvas.shown(DrawKind::Text); }

    // The text drawn with this content; fails the test when there is none.
    DrawCall text(const std::string& content) const
    {
        for (const DrawCall& call : texts()) {
            if (call.text == content) {
                return call;
            }
        }
        ADD_FAILURE() << "no text " << content;
        return {};
    }

    static platform::Color colour(std::int32_t setting) { return chart::colourof(setting); }

    RecordingCanvas canvas{kPixelWidth, kPixelHeight};
};

TEST_F(MarketGraph, LayoutFixesTheUnitAndTheFontSize)
{
    EXPECT_EQ(marketgraphunit, kUnit);
    // min(max(nearest(247 / 21), 2), max(nearest((12000 - 988) / 56 / 21), 2)) = min(12, 9)
    EXPECT_EQ(canvas.fontSize(), 9);
    EXPECT_EQ(canvas.backColor(), colour(settings::chartbase_color));

    // A minimised main window changes neither; a tiny one gives the unit 1 and font size 2.
    EXPECT_FALSE(marketgraphlayout(canvas, 100, 100, true));
    EXPECT_EQ(marketgraphunit, kUnit);
    ASSERT_TRUE(marketgraphlayout(canvas, 300, 10, false));
    EXPECT_EQ(marketgraphunit, 1);
    EXPECT_EQ(canvas.fontSize(), 2);
}

TEST_F(MarketGraph, SectionPiesSplitByTheShares)
{
    // Sections: 3 up 1 down; 0 up 7 down; 0 and 0. Then a declining share past three quarters.
    auto& tables = store::analysisstate;
    tables.sectionrise = {0, 3, 0, 0};
    tables.sectionfall = {0, 1, 7, 0};
    ASSERT_TRUE(draw(risefallbysection).has_value());
    EXPECT_EQ(marketgraphview, risefallbysection);
    // The y axis grows upwards from -u at the bottom; x runs from -4u.
    EXPECT_EQ(canvas.scaleLeft(), -4 * kUnit);
    EXPECT_EQ(canvas.scaleTop(), kHeight);
    EXPECT_EQ(canvas.scaleHeight(), -kHeight - kUnit);

    const double radius = nearest((kWidth - 4 * kUnit) / 8);
    const double cy = 4500;
    const auto pies = canvas.shown(DrawKind::Pie);
    ASSERT_EQ(pies.size(), 3u);
    const platform::Color up = colour(settings::chartup_color);
    const platform::Color down = colour(settings::chartdown_color);
    struct Expected {
        const char* name;
        double cx;
        platform::Color colour;
        double share;
    } expected[] = {{"section 1 advancing", radius, up, 0.75},
                    {"section 1 declining", radius, down, 0.25},
                    {"section 2 all declining: the full disc", 4 * radius, down, 1}};
    for (std::size_t i = 0; i < pies.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(pies[i].x1, e.cx) << e.name;
        EXPECT_EQ(pies[i].y1, cy) << e.name;
        EXPECT_EQ(pies[i].radius, radius) << e.name;
        EXPECT_EQ(pies[i].color, e.colour) << e.name;
        EXPECT_EQ(pies[i].fill, e.colour) << e.name;
        EXPECT_NEAR(shareof(pies[i]), e.share, 1e-6) << e.name;
    }
    // Both sectors meet at twelve o'clock.
    EXPECT_FLOAT_EQ(pies[0].endAngle, std::numbers::pi / 2);
    EXPECT_FLOAT_EQ(pies[1].startAngle, std::numbers::pi / 2);

    // Section 3 without counts: no pie, but its labels end in 0, at twice the font size.
    const DrawCall rise = text("値上がり数：0");
    const DrawCall fall = text("値下がり数：0");
    EXPECT_EQ(rise.y1, cy - 2 * radius + kUnit);
    EXPECT_EQ(fall.y1, cy - 2 * radius - kUnit);
    EXPECT_DOUBLE_EQ(rise.font.size, 18);
    EXPECT_EQ(rise.color, up);
    EXPECT_EQ(fall.color, down);
    const DrawCall name = text("グロース");
    EXPECT_EQ(name.y1, cy + 2 * radius);
    EXPECT_EQ(name.color, colour(settings::mnutentou_color));
    // Centred: half the rounded width to the left of the pie's centre.
    EXPECT_EQ(name.x1, 7 * radius - std::trunc(nearest(name.x2 - name.x1) / 2));
    EXPECT_EQ(canvas.fontSize(), 9);  // restored

    // 1 up and 9 down: the split angle passes 2 pi and is brought back by a turn.
    tables.sectionrise = {0, 1, 5, 0};
    tables.sectionfall = {0, 9, 0, 0};
    draw(risefallbysection);
    const auto split = canvas.shown(DrawKind::Pie);
    ASSERT_EQ(split.size(), 3u);
    EXPECT_NEAR(split[0].startAngle, 0.3 * std::numbers::pi, 1e-6);
    EXPECT_NEAR(shareof(split[0]), 0.1, 1e-6);
    EXPECT_NEAR(shareof(split[1]), 0.9, 1e-6);
    EXPECT_EQ(split[2].color, up);  // all advancing: the full disc
    EXPECT_EQ(split[2].startAngle, split[2].endAngle);
}

TEST_F(MarketGraph, IndustryPiesStandInANineColumnGrid)
{
    auto& tables = store::analysisstate;
    for (int k = 1; k <= 50; ++k) {
        tables.industryrise[k] = static_cast<std::int16_t>(k);
        tables.industryfall[k] = 1;
    }
    draw(risefallbyindustry);
    const double radius = nearest((kWidth - 4 * kUnit) / 26);
    const double row = nearest((kHeight - kUnit) / 16);
    const auto pies = canvas.shown(DrawKind::Pie);
    ASSERT_EQ(pies.size(), 66u);  // 33 industries, two sectors each
    // Industry 1 top left, industry 33 in the sixth column of the fourth row.
    EXPECT_EQ(pies.front().x1, radius);
    EXPECT_EQ(pies.front().y1, 14 * row);
    EXPECT_EQ(pies.back().x1, 16 * radius);
    EXPECT_EQ(pies.back().y1, 2 * row);
    EXPECT_TRUE(std::none_of(pies.begin(), pies.end(), [&](const DrawCall& pie) {
        return pie.y1 == 2 * row && pie.x1 > 16 * radius;
    }));

    const DrawCall glass = text("ガラス･土石製品");  // industry 11: row 2, column 2
    EXPECT_EQ(glass.y1, 10 * row + 1.75 * radius);
    EXPECT_EQ(glass.color, colour(settings::chartchar_color));
    EXPECT_DOUBLE_EQ(glass.font.size, 9);
    const DrawCall count = text("値上がり数：33");
    EXPECT_EQ(count.y1, 2 * row + kUnit - 2 * radius);
    EXPECT_DOUBLE_EQ(count.font.size, 7);  // two thirds of 9 would not read: the smallest size that does
    EXPECT_EQ(text("情報・通信").color, colour(settings::chartchar_color));
    EXPECT_EQ(texts().size(), 33u * 3);
}

TEST_F(MarketGraph, BandPiesStandInASevenColumnGrid)
{
    auto& tables = store::analysisstate;
    tables.bandrise[21] = 2;
    draw(risefallbyband);
    const double radius = nearest((kWidth - 4 * kUnit) / 20);
    const double row = nearest((kHeight - kUnit) / 12);
    const auto pies = canvas.shown(DrawKind::Pie);
    ASSERT_EQ(pies.size(), 1u);
    EXPECT_EQ(pies[0].x1, 19 * radius);
    EXPECT_EQ(pies[0].y1, 2 * row);
    EXPECT_EQ(text("１０００万円以上").y1, 2 * row + 1.75 * radius);
    EXPECT_EQ(text("１００円未満").y1, 10 * row + 1.75 * radius);
    EXPECT_EQ(texts().size(), 21u * 3);
}

TEST_F(MarketGraph, BandBarsWithTheirLengthsAndLabels)
{
    auto& tables = store::analysisstate;
    tables.bandvolume[3] = 77500;     // 7.75: printed whole
    tables.bandvolume[12] = 125000;   // 12.5: printed with its fraction
    tables.bandvalue[5] = 29999000;   // 2999.9: 2 millions
    tables.bandvalue[6] = 59998000;
    draw(volumebyband);
    const double full = nearest((kWidth - 8 * kUnit) / 2);
    const double axes = nearest(kHeight - 4 * kUnit);
    const double pitch = nearest(axes / 21);
    const double barheight = nearest(2 * pitch / 3);
    const double turnoverleft = full + 4 * kUnit;

    const auto lines = canvas.shown(DrawKind::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].x1, turnoverleft);
    EXPECT_EQ(lines[2].x2, 2 * full + 4 * kUnit);
    EXPECT_EQ(lines[3].y1, axes);

    const auto boxes = canvas.shown(DrawKind::FilledBox);
    ASSERT_EQ(boxes.size(), 42u);
    const DrawCall& volume3 = boxes[2 * 2];
    EXPECT_EQ(volume3.y1, 3 * pitch);
    EXPECT_EQ(volume3.y2, 3 * pitch - barheight);
    EXPECT_DOUBLE_EQ(volume3.x2, full * 77500 / 125000);
    EXPECT_DOUBLE_EQ(boxes[2 * 11].x2, full);
    EXPECT_DOUBLE_EQ(boxes[2 * 4 + 1].x2, turnoverleft + full * 29999000 / 59998000);
    EXPECT_DOUBLE_EQ(boxes[2 * 5 + 1].x2, turnoverleft + full);

    const DrawCall whole = text(" 7");
    EXPECT_DOUBLE_EQ(whole.x1, volume3.x2);
    EXPECT_EQ(whole.y1, 3 * pitch);
    EXPECT_EQ(text(" 12.5").y1, 12 * pitch);
    EXPECT_EQ(text(" 2").color, colour(settings::chartup_color));
    const DrawCall name = text("1000万円以上");
    EXPECT_EQ(name.x1, -4 * kUnit);
    EXPECT_EQ(name.y1, 21 * pitch);
    EXPECT_DOUBLE_EQ(name.font.size, 7);  // two thirds of 9, raised to the smallest size that reads
    EXPECT_EQ(text("売買高（千株）").y1, axes + 3 * kUnit);
    EXPECT_DOUBLE_EQ(text("売買代金（百万円）").font.size, 18);
}

TEST_F(MarketGraph, BarsOfZeroMaximaStandAtThePanelsLeftEnds)
{
    draw(volumebysection);
    const double axes = nearest(kHeight - 4 * kUnit);
    const double pitch = nearest(axes / 4);
    // スタンダード is wider than the margin of 4u: the panels move right to leave it whole,
    // and the turnover panel still ends 4u before the right edge.
    const DrawCall standard = text("スタンダード");
    EXPECT_EQ(standard.x1, -4 * kUnit);
    EXPECT_GT(standard.x2, 0);
    const auto lines = canvas.shown(DrawKind::Line);
    ASSERT_EQ(lines.size(), 4u);
    const double volumeaxis = lines[1].x1;
    const double turnoveraxis = lines[3].x1;
    EXPECT_LT(standard.x2, volumeaxis);
    EXPECT_NEAR(lines[2].x2, kWidth - 4 * kUnit, 1);
    const auto boxes = canvas.shown(DrawKind::FilledBox);
    ASSERT_EQ(boxes.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes[2 * i].x1, volumeaxis);
        EXPECT_EQ(boxes[2 * i].x2, volumeaxis);
        EXPECT_EQ(boxes[2 * i + 1].x2, turnoveraxis);
        EXPECT_EQ(boxes[2 * i].y1, (3 - i) * pitch);  // section 1 on top
        EXPECT_EQ(boxes[2 * i].y2, (3 - i) * pitch - nearest(axes / 20));
    }
    const DrawCall prime = text("プライム");
    EXPECT_EQ(prime.color, colour(settings::mnutousyou1_color));
    EXPECT_DOUBLE_EQ(prime.font.size, 9);
    const auto labels = texts();
    EXPECT_EQ(std::count_if(labels.begin(), labels.end(),
                            [](const DrawCall& call) { return call.text == " 0"; }),
              6);
}

TEST_F(MarketGraph, IndustryBarsShortenOneName)
{
    store::analysisstate.industryvolume[1] = 10000;
    draw(volumebyindustry);
    const double pitch = nearest(nearest(kHeight - 4 * kUnit) / 33);
    EXPECT_EQ(text("ガラス･土石").y1, 23 * pitch);
    EXPECT_EQ(text("水産･農林").y1, 33 * pitch);
    EXPECT_EQ(text(" 1").color, colour(settings::chartdown_color));
}

// A window of any size from its smallest up, wide or tall, with a whole market's figures or
// none: every view fills its own picture, with pies, and its texts stand whole, apart and
// at a size that reads.
TEST_F(MarketGraph, EveryViewStandsWholeAndApartAtEverySizeFromTheSmallest)
{
    const int smallestwidth = static_cast<int>(marketgraphsmallestwidth / 15);
    const int smallestheight = static_cast<int>(marketgraphsmallestheight / 15);
    const struct {
        const char* name;
        int width;
        int height;
    } sizes[] = {{"the smallest", smallestwidth, smallestheight},
                 {"restored on a 1366 x 768 screen", 1017, 477},
                 {"four fifths of it", 1201, 581},
                 {"maximised on a 1366 x 768 screen", 1366, 704},
                 {"maximised on a 1600 x 1000 screen", 1600, 936},
                 {"wide and short", 1600, smallestheight},
                 {"narrow and as tall as a 1600 x 1000 screen allows", smallestwidth, 936},
                 {"between", 850, 520}};
    const std::int16_t views[] = {risefallbysection, risefallbyindustry, risefallbyband,
                                  volumebysection,   volumebyindustry,   volumebyband};
    for (const bool wide : {true, false}) {
        resetanalysistables();
        store::analysisstate.analysisdate = platform::dateSerial(2024, 3, 15);
        if (wide) {
            testing::widemarketfigures();
        }
        for (const auto& size : sizes) {
            RecordingCanvas picture(size.width, size.height);
            ASSERT_TRUE(marketgraphlayout(picture, size.width * 15.0, size.height * 15.0, false));
            for (const std::int16_t view : views) {
                const std::string where = std::string(size.name) + ", view " + std::to_string(view) +
                                          (wide ? ", a whole market" : ", no figures");
                ASSERT_TRUE(marketanalysisgraph(picture, view).has_value()) << where;
                const std::vector<DrawCall> shown = picture.shown(DrawKind::Text);
                testing::expecttextswholeandapart(shown, {0, 0, double(size.width), double(size.height)}, where);
                for (const DrawCall& text : shown) {
                    EXPECT_GE(text.font.size, 7) << where << ": " << text.text;
                }
                if (view < volumebysection && wide) {
                    const auto pies = picture.shown(DrawKind::Pie);
                    ASSERT_FALSE(pies.empty()) << where;
                    for (const DrawCall& pie : pies) {
                        EXPECT_GE(pie.pixelRadiusX, 8) << where;
                        EXPECT_TRUE(pie.px1 - pie.pixelRadiusX >= 0 && pie.px1 + pie.pixelRadiusX <= size.width &&
                                    pie.py1 - pie.pixelRadiusY >= 0 && pie.py1 + pie.pixelRadiusY <= size.height)
                            << where << ": a pie is cut";
                    }
                } else if (view >= volumebysection) {
                    for (const DrawCall& bar : picture.shown(DrawKind::FilledBox)) {
                        EXPECT_TRUE(std::max(bar.px1, bar.px2) <= size.width && std::max(bar.py1, bar.py2) <= size.height)
                            << where << ": a bar is cut";
                    }
                    // The rows' names, at the left edge, whose characters fill their lines,
                    // keep a fifth of a line between them.
                    std::vector<DrawCall> names;
                    std::copy_if(shown.begin(), shown.end(), std::back_inserter(names),
                                 [](const DrawCall& text) { return text.px1 == 0; });
                    ASSERT_GE(names.size(), 3u) << where;
                    for (std::size_t i = 1; i < names.size(); ++i) {
                        const double line = names[i].py2 - names[i].py1;
                        EXPECT_GE(std::abs(names[i].py1 - names[i - 1].py1), 1.2 * line) << where << ": " << names[i].text;
                    }
                }
            }
        }
    }
}

TEST_F(MarketGraph, CaptionsNameDatePeriodAndView)
{
    struct Case {
        std::uint8_t period;
        std::int16_t view;
        const char* caption;
    } cases[] = {{0, risefallbyindustry, "2024/03/15の市場分析（騰落銘柄数：業種）"},
                 {1, risefallbyindustry, "2024/03/15の週間市場分析（騰落銘柄数：業種）"},
                 {2, volumebysection, "2024/03/15の月間市場分析（売買高・売買代金：上場区分）"},
                 {9, risefallbyband, "2024/03/15の月間市場分析（騰落銘柄数：価格帯）"},
                 {0, volumebyband, "2024/03/15の市場分析（売買高・売買代金：価格帯）"}};
    for (const Case& c : cases) {
        store::analysisstate.analysisperiod = c.period;
        EXPECT_EQ(draw(c.view), c.caption);
        EXPECT_EQ(canvas.calls().front().kind, DrawKind::Clear) << c.caption;
    }
    // Other views are remembered but draw nothing and give no caption.
    for (std::int16_t view : {0, 14}) {
        EXPECT_EQ(draw(view), std::nullopt);
        EXPECT_TRUE(canvas.calls().empty());
        EXPECT_EQ(marketgraphview, view);
    }
}

}  // namespace
}  // namespace qarn::analysis
