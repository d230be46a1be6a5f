// Trend lines drawn with Ctrl and Alt on the second stock's daily chart and on the minute
// chart: a line drawn, refused and removed, its record written byte for byte, the second
// stock's lines also as the chart stock itself, a detached chart's lines on the bars it
// shows, and the minute chart's price area above its volume strip.

#include <algorithm>
#include <filesystem>
#include <string>

#include "chart/chart_redraw.h"
#include "common/common_tables.h"
#include "chart/readouts/lower_pane_mouse.h"
#include "lower_mouse_fixture.h"
#include "store/stock_lookup.h"
#include "store/trendline_files.h"
#include "support/record_bytes.h"

namespace qarn::chart::testing {
namespace {

/// The second stock's daily chart drawn with 20 bars; trend lines extended.
class LowerTrendLines : public TrendLineMouse {
protected:
    // The base set-up runs first because it builds the chart and window these tests draw on. The
    // extension setting is changed afterwards, and the test of the first drawn line depends on it
    // when it expects a line from column 3 to 12 to reach from column 1 to 20.
    void SetUp() override
    {
        TrendLineMouse::SetUp();
        settings::ShowTrendlineExtension = -1;
    }
    /// Stock 1 in the chart, the given stock as second stock, kind 910 drawn.
    void opensecond(int secondstock = 2)
    {
        // The chart stock has to be open before the second stock is loaded beside it. The recorder
        // is emptied last, so that the line counts in the tests start after this first redraw.
        openstock(1, 910, 0);
        ASSERT_TRUE(secondstockloadkeepingend(data.code(secondstock), false));
        chartredraw();
        window.lower.forget();
    }
    /// The second-stock chart's price area is the whole pane.
    float yat(double share) const override { return static_cast<float>(window.lower.height() * share); }
    /// The record of the table's newest ten lines as qarn.lin and qarnt.lin hold it.
    static std::string record(const store::TrendLineTable& lines, int count)
    {
        qarn::testing::RecordBytes bytes;
        for (int n = std::max(1, count - 9); n <= count; ++n) {
            bytes.f64(lines[n].startdate).i64(lines[n].startprice).f64(lines[n].enddate).i64(lines[n].endprice);
        }
        return bytes.zeros(320 - bytes.size());
    }
    // Cuts one stock's record out of the file. Slots count from 1, so slot 2 starts at byte 320. A
    // file too short for the whole record gives an empty string, which cannot equal the 320 bytes
    // of an expected record, so a missing record fails the comparison.
    std::string stored(const char* file, int stock) const
    {
        const std::string bytes = qarn::testing::readBytes(folder.path() / file);
        const auto at = static_cast<std::size_t>(data.slot(stock) - 1) * 320;
        return bytes.size() >= at + 320 ? bytes.substr(at, 320) : std::string{};
    }
};

TEST_F(LowerTrendLines, ALineDrawnOnTheSecondStocksChartIsKeptAndShown)
{
    opensecond();
    // Columns count from 1 within the 20 bars shown, so column n is bar end - 20 + n. With an end
    // of 100, column 3 is bar 83 and column 20 is bar 100 itself.
    const int end = store::displayendindex;
    picture2_MouseDown(left, ctrl + alt, xof(3, 20), yat(0.4));
    ASSERT_TRUE(chartstate.drag.trendlinemode);
    EXPECT_TRUE(xorlines().empty()) << "nothing drawn at the press";
    Picture2_MouseMove(left, 0, xof(8, 20), yat(0.5));
    Picture2_MouseMove(right, 0, xof(12, 20), yat(0.7));  // any buttons held
    // Two moves have drawn by now, so a single remaining line means the band of the first move was
    // taken away before the second was drawn.
    EXPECT_EQ(xorlines().size(), 1u) << "one rubber band";
    Picture2_MouseUp(left, 0, xof(12, 20), yat(0.7));

    ASSERT_EQ(store::secondtrendlinecount, 1);
    const store::trendline& line = store::secondtrendlines[1];
    EXPECT_EQ(line.startdate, store::secondbars[end - 20 + 3].date);
    EXPECT_EQ(line.enddate, store::secondbars[end - 20 + 12].date);
    // Shares grow upwards with the price: the press at 0.4 lies below the release at 0.7, so the
    // start price must be the lower one.
    EXPECT_LT(line.startprice, line.endprice);
    EXPECT_EQ(store::dailytrendlinecount, 0) << "the chart stock's lines stay";
    EXPECT_EQ(stored("qarn.lin", 2), record(store::secondtrendlines, 1));
    EXPECT_EQ(settings::ShowTrendline, -1);
    EXPECT_EQ(window.lower.drawMode(), DrawMode::CopyPen);
    ASSERT_EQ(xorlines().size(), 1u) << "the redraw draws the stored line and no band";
    // The drag only covered columns 3 to 12; ends at columns 1 and 20 come from the extension set
    // in SetUp.
    EXPECT_NEAR(xorlines()[0].x1, xof(1, 20), 0.5) << "extended over the shown bars";
    EXPECT_NEAR(xorlines()[0].x2, xof(20, 20), 0.5);
    EXPECT_FALSE(chartstate.drag.trendlinemode);
}

TEST_F(LowerTrendLines, NoEndOrAPointOutsideTheChartAddsNothing)
{
    opensecond();
    const struct {
        const char* name;
        float x, y;  // the move's, x 0 for column 10 and y as a share; x below 0: no move
    } cases[] = {
        {"no move", -1, 0},
        {"right of the bars", 1e6f, 0.5f},
        {"above the price range", 0, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the file, so the record compared further down must have been
        // written by this case's own release.
        std::filesystem::remove(folder.path() / "qarn.lin");
        picture2_MouseDown(left, ctrl + alt, xof(3, 20), yat(0.4));
        if (c.x >= 0) {
            // The first move stays inside the chart and puts up a band. Without it the check for
            // no lines would pass even if leaving the chart failed to remove one.
            Picture2_MouseMove(left, 0, xof(10, 20), yat(0.5));
            Picture2_MouseMove(left, 0, c.x == 0 ? xof(10, 20) : c.x, yat(c.y));
            EXPECT_TRUE(xorlines().empty()) << "the band is gone outside the chart";
        }
        Picture2_MouseUp(left, 0, 0, 0);
        EXPECT_EQ(store::secondtrendlinecount, 0);
        // A count of 0 makes the expected record 320 zero bytes, which differs from the empty
        // string that stands for no record.
        EXPECT_EQ(stored("qarn.lin", 2), record(store::secondtrendlines, 0)) << "the record is written all the same";
        EXPECT_FALSE(chartstate.drag.trendlinemode);
    }
    for (const float share : {1.5f, -0.5f}) {
        picture2_MouseDown(left, ctrl + alt, xof(3, 20), yat(share));
        EXPECT_FALSE(chartstate.drag.trendlinemode) << "a press outside the price range starts nothing";
    }
    picture2_MouseDown(middle, ctrl + alt, xof(3, 20), yat(0.5));
    EXPECT_FALSE(chartstate.drag.trendlinemode) << "the middle button does nothing";
    EXPECT_TRUE(host.pages.empty());
}

TEST_F(LowerTrendLines, TheNewestLineIsRemovedAndAnEleventhIsRefused)
{
    opensecond();
    picture2_MouseDown(right, ctrl + alt, xof(5, 20), yat(0.5));
    Picture2_MouseUp(right, 0, 0, 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "qarn.lin")) << "an empty list: nothing written";
    // Each line starts one column after the previous one, from 1 to 6 up to 10 to 15, so the
    // records differ and the bytes show which line a removal took.
    for (int n = 1; n <= 10; ++n) {
        drag(n, n + 5);
    }
    ASSERT_EQ(store::secondtrendlinecount, 10);
    drag(2, 9);
    EXPECT_EQ(store::secondtrendlinecount, 10) << "an eleventh line is refused";
    EXPECT_FALSE(notifier.shown().empty()) << "with its message";
    // Taken before the removal, because the table no longer holds the tenth line afterwards.
    const std::string ten = record(store::secondtrendlines, 10);
    EXPECT_EQ(stored("qarn.lin", 2), ten);
    picture2_MouseDown(right, ctrl + alt, xof(5, 20), yat(0.5));
    Picture2_MouseUp(right, 0, 0, 0);
    EXPECT_EQ(store::secondtrendlinecount, 9);
    EXPECT_EQ(stored("qarn.lin", 2), record(store::secondtrendlines, 9));
    // Nine lines fill 9 * 32 = 288 bytes. Those must stay as they were, and the last 32 must turn
    // to zeros instead of keeping the removed line.
    EXPECT_EQ(stored("qarn.lin", 2), ten.substr(0, 288) + std::string(32, '\0'));
}

TEST_F(LowerTrendLines, TheChartStockAsSecondStockKeepsBothTablesEqual)
{
    // Stock 1 is both the chart stock and the second stock here, so one drag has to show up in the
    // daily table as well as in the second table.
    opensecond(1);
    ASSERT_EQ(store::currentstockindex, store::secondstockindex);
    drag(2, 7);
    drag(4, 9);
    ASSERT_EQ(store::secondtrendlinecount, 2);
    EXPECT_EQ(store::dailytrendlinecount, 2);
    EXPECT_EQ(store::dailytrendlines[2].startdate, store::secondtrendlines[2].startdate);
    EXPECT_EQ(store::dailytrendlines[2].endprice, store::secondtrendlines[2].endprice);
    picture2_MouseDown(right, ctrl + alt, xof(5, 20), yat(0.5));
    Picture2_MouseUp(right, 0, 0, 0);
    EXPECT_EQ(store::dailytrendlinecount, 1);
    EXPECT_EQ(stored("qarn.lin", 1), record(store::secondtrendlines, 1));
}

TEST_F(LowerTrendLines, ADetachedChartsLinesTakeTheDatesOfTheBarsItShows)
{
    opensecond();
    chartstate.secondchartstays = true;
    const int drawnend = chartstate.seconddrawnend;
    // Once the two ends differ by 30 bars, a line dated from the display end instead of the drawn
    // end would get the wrong date.
    displayendmove(drawnend - 30);  // chart 1 moves alone
    ASSERT_EQ(chartstate.seconddrawnend, drawnend);
    drag(3, 12);
    ASSERT_EQ(store::secondtrendlinecount, 1);
    // With a drawn end of 100, column 3 is bar 83 although the first chart now ends at bar 70.
    // After the redraw below, the same column is bar 53.
    EXPECT_EQ(store::secondtrendlines[1].startdate, store::secondbars[drawnend - 20 + 3].date);

    lowerpaneresizeredraw();  // redrawn at the display end
    ASSERT_EQ(chartstate.seconddrawnend, drawnend - 30);
    drag(3, 12);
    EXPECT_EQ(store::secondtrendlines[2].startdate, store::secondbars[drawnend - 30 - 20 + 3].date);
}

/// The minute chart's price area as the test sets it: the upper 70 % of the pane above a
/// volume strip, the scale 900 to 1100, over one day of 5-minute slots with trades
/// between 09:00 and 15:00; the stock has no evening session, so the pane shows the 90
/// slots from 09:00 to 16:30.
class MinuteTrendLines : public LowerTrendLines {
protected:
    void SetUp() override
    {
        // The inherited set-up comes first, and the minute state is written by hand over what
        // opening the chart left. The tests then depend on known slots, scale and pane heights and
        // not on loaded minute data.
        LowerTrendLines::SetUp();
        openstock(1, 35, 1);
        kind(35, 1);
        const platform::DateTime day = store::dailybars[store::newestdayindex].date;
        // 288 slots of 5 minutes make up a full day of 1440 minutes.
        store::minutebars = platform::Table<store::minutebar>(288);
        for (int slot = 1; slot <= 288; ++slot) {
            store::minutebar& bar = store::minutebars[slot];
            // Slot 1 is 09:00, slot 72 is 14:55 and slot 90, the last one shown, is 16:25. From
            // slot 181 the sum reaches 1440 minutes and the time runs on into the next date.
            bar.datetime = day + (9 * 60 + (slot - 1) * 5) / 1440.0;
            // A volume of -1 marks a slot without trades, on which a line cannot start.
            bar.volume = slot <= 72 ? 100.0f : -1.0f;
        }
        store::minutedisplayday = 1;
        chartstate.lowerpanewidth = static_cast<int>(window.lower.width());
        const double height = window.lower.height();
        chartstate.minutepriceheight = static_cast<int>(height * 0.7);
        // The strip gets what the truncated price height leaves, so both add up to the whole pane:
        // a height of 1001 gives 700 for prices and 301 for the strip.
        chartstate.minutepricebase = static_cast<int>(height) - chartstate.minutepriceheight;
        common::minutescalehigh = 1100 * platform::moneyScale;
        common::minutescalelow = 900 * platform::moneyScale;
        store::minutetrendlinecount = 0;
        window.lower.forget();
    }
    /// x of the centre of the slot among the 90 shown.
    float slotx(int slot) const { return static_cast<float>(window.lower.width() * (slot - 0.5) / 90); }
    // Share 0 is the bottom of the price area, just above the volume strip, and share 1 its top.
    // The base is added because the strip lies underneath.
    static float priceat(double share)
    {
        return static_cast<float>(chartstate.minutepricebase + chartstate.minutepriceheight * share);
    }
};

TEST_F(MinuteTrendLines, ALineOnTheMinuteChartGoesToItsOwnFile)
{
    picture2_MouseDown(left, ctrl + alt, slotx(10), priceat(0.3));
    ASSERT_TRUE(chartstate.drag.trendlinemode);
    Picture2_MouseMove(left, 0, slotx(40), priceat(0.8));
    EXPECT_EQ(xorlines().size(), 1u);
    Picture2_MouseMove(left, 0, slotx(40), static_cast<float>(chartstate.minutepricebase / 2.0));
    EXPECT_TRUE(xorlines().empty()) << "the volume strip holds no end point";
    // The pointer returns to the price area because the strip has cleared the end point. The
    // release that follows is at 0, 0, so the stored end must come from this last move.
    Picture2_MouseMove(left, 0, slotx(40), priceat(0.8));
    Picture2_MouseUp(left, 0, 0, 0);
    EXPECT_TRUE(xorlines().empty()) << "the redraw leaves no band";
    EXPECT_EQ(window.lower.drawMode(), DrawMode::CopyPen);
    ASSERT_EQ(store::minutetrendlinecount, 1);
    // Slot 10 is 09:45 and slot 40 is 12:15; the line keeps these times together with the date.
    EXPECT_EQ(store::minutetrendlines[1].startdate, store::minutebars[10].datetime);
    EXPECT_EQ(store::minutetrendlines[1].enddate, store::minutebars[40].datetime);
    EXPECT_EQ(stored("qarnt.lin", 1), record(store::minutetrendlines, 1));
    EXPECT_EQ(store::secondtrendlinecount, 0);

    picture2_MouseDown(left, ctrl + alt, slotx(80), priceat(0.3));
    EXPECT_FALSE(chartstate.drag.trendlinemode) << "a slot without trades starts nothing";
    picture2_MouseDown(right, ctrl + alt, slotx(10), priceat(0.3));
    Picture2_MouseUp(right, 0, 0, 0);
    EXPECT_EQ(store::minutetrendlinecount, 0);
    // Removing the last line still writes the record, now all zeros, whereas a removal from an
    // empty list writes no file.
    EXPECT_EQ(stored("qarnt.lin", 1), std::string(320, '\0'));
}

TEST_F(MinuteTrendLines, TheTwoDayViewWithATimeWindowPagesInstead)
{
    chartstate.minutemultiday = true;
    chartstate.minutemultidaydays = 2;
    chartstate.minutemultidayoption = 1;
    picture2_MouseDown(left, ctrl + alt, slotx(10), priceat(0.3));
    EXPECT_FALSE(chartstate.drag.trendlinemode);
    Picture2_MouseUp(left, 0, 0, 0);
    chartstate.minutemultidayoption = 0;
    chartstate.minutemultiday = false;
    picture2_MouseDown(left, ctrl + alt, slotx(10), priceat(0.3));
    EXPECT_TRUE(chartstate.drag.trendlinemode) << "without the time window lines are drawn";
    // The second stock's daily chart keeps drawing its band with the right button held, so the two
    // charts need separate checks.
    Picture2_MouseMove(right, 0, slotx(20), priceat(0.3));
    EXPECT_TRUE(xorlines().empty()) << "on the minute chart only the left button draws the band";
    Picture2_MouseUp(left, 0, 0, 0);
}

}  // namespace
}  // namespace qarn::chart::testing
