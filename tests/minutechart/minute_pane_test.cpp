/*
 * Checks the pane's geometry, its two grids and the widening of a flat scale, without any chart
 * data. The pane is given its value range by hand, the grid functions draw on a recording canvas,
 * and the tests read back the labels and the dotted lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minutechart/minute_pane.h"
#include "platform/recording_canvas.h"

namespace qarn::minutechart::testing {
namespace {

using DrawCall = platform::DrawCall;
using DrawKind = platform::DrawKind;

/// A pane of 14,400 by 7,200 twips with a unit of 300: price band 5,040, volume band 2,160.
class MinutePaneTest : public ::testing::Test {
protected:
    // The split into bands is tested right after this call, so each test begins with a started
    // pane.
    MinutePaneTest() { pane.start(); }

    std::vector<std::string> labels() const
    {
        std::vector<std::string> result;
        for (const DrawCall& call : canvas.shown(DrawKind::Text)) {
            result.push_back(call.text);
        }
        return result;
    }
    // Keeps only the horizontal dotted lines, which is how a grid line is told from other lines.
    std::vector<double> gridys() const
    {
        std::vector<double> result;
        for (const DrawCall& call : canvas.shown(DrawKind::Line)) {
            if (call.style == platform::LineStyle::Dot && call.y1 == call.y2) {
                result.push_back(call.y1);
            }
        }
        return result;
    }

    // Declared before the pane, which is constructed with it. At 15 twips per pixel, 960 by 480
    // pixels give 14,400 by 7,200 twips.
    platform::RecordingCanvas canvas{960, 480};
    minutepane pane{canvas, 300};
};

TEST_F(MinutePaneTest, SplitsThePaneSevenToThree)
{
    EXPECT_EQ(pane.priceheight, 5040);
    EXPECT_EQ(pane.volumeheight, 2160);
    pane.dropvolumeband();
    EXPECT_EQ(pane.priceheight, 7200);
    EXPECT_EQ(pane.volumeheight, 0);
}

TEST_F(MinutePaneTest, PriceGridLinesRunToTheTopWhileLabelsMustFit)
{
    pane.top = 1000.5;
    pane.bottom = 990;
    minutepricegrid(pane, 0x808080);
    // Step 2: levels 992 to 1000; 1000 lies 150 twips under the top, its label would not fit.
    EXPECT_EQ(gridys().size(), 5u);
    EXPECT_EQ(labels(), (std::vector<std::string>{"992", "994", "996", "998"}));
}

TEST_F(MinutePaneTest, VolumeGridLevelsThatDoNotFitGetNeitherLabelNorLine)
{
    pane.volumetop = 1000;  // step 200: 800 lies too near the band's top
    minutevolumegrid(pane, 0xFFFF00, 0xFFFF00);
    EXPECT_EQ(labels(), (std::vector<std::string>{"200", "400", "600"}));
    EXPECT_EQ(gridys().size(), 3u);

    // Drops the calls of the first grid, or its labels would be listed together with the new ones.
    canvas.cls();
    pane.volumetop = 0.005;  // steps of 0.001 from a zero base
    minutevolumegrid(pane, 0xFFFF00, 0xFFFF00);
    EXPECT_EQ(labels(), (std::vector<std::string>{"0.001", "0.002", "0.003"}));
}

TEST_F(MinutePaneTest, ScaleFinishWidensFlatRangesByATenthOfTheirSize)
{
    struct Case {
        double top, bottom, widetop, widebottom;
    };
    // The tenth is taken from the size without the sign, so -50 widens to -45 and -55 with the top
    // still above the bottom. Zero has no tenth and gets 100 each way, and a range that is not
    // flat is left alone.
    for (const Case c : {Case{1000, 1000, 1100, 900}, Case{-50, -50, -45, -55}, Case{0, 0, 100, -100},
                         Case{1010, 990, 1010, 990}}) {
        double top = c.top;
        double bottom = c.bottom;
        minutescalefinish(top, bottom);
        EXPECT_DOUBLE_EQ(top, c.widetop);
        EXPECT_DOUBLE_EQ(bottom, c.widebottom);
    }
}

}  // namespace
}  // namespace qarn::minutechart::testing
