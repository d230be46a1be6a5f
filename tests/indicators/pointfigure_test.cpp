/*
 * Runs pointfiguredaily over short close series and compares the boxes and columns it lays with
 * expected prices, states and dates. Each call reads the daily bars that loaddaily put in the
 * shared store, fills the two tables passed in and leaves the column count, level count and box
 * size in globals. Those globals describe the latest call, so a test reads them before it calls
 * again.
 */
#include "indicators/pointfigure.h"

#include "indicators/indicator_tables.h"
#include "support/indicator_series.h"

#include <gtest/gtest.h>

namespace qarn::indicators {
namespace {

using tests::closebars;

TEST(PointFigure, ColumnsBoxesAndBreakouts)
{
    tests::loaddaily(closebars({100, 103, 106, 104, 101, 99, 102, 105, 108, 110}));
    platform::Table<pointfigurebox> boxes(3000);
    platform::Table<pointfigurecolumn> columns(10);
    // Six boxes up (101 to 106), six down (105 to 100) and ten up (101 to 110) make 22. The close
    // of 103 on bar 2 is exactly 3 above the first close and starts nothing, so the first column
    // waits for 106 on bar 3.
    EXPECT_EQ(pointfiguredaily(10, 1, 3, 0, boxes, columns, -999), 22);
    EXPECT_EQ(pointfigurecolumncount, 3);
    EXPECT_EQ(pointfigurelevelcount, 12);
    EXPECT_EQ(pointfigureboxsize, 1.0f);
    auto day = [](int bar) { return store::dailybars[bar].date; };
    struct Expected {
        int box;
        int price;
        // 1 marks a rising box and -1 a falling one; 2 marks the box at 107, the first above the
        // 106 where the previous rising column ended.
        int state;
        int column;
        // The bar, counted from 1, whose close laid the box. Box 11 at 101 carries bar 6, since
        // the close of 101 on bar 5 did not yet turn the column.
        int bar;
    };
    const Expected expected[] = {
        {1, 101, 1, 1, 3},  {6, 106, 1, 1, 3},   {7, 105, -1, 2, 6},  {11, 101, -1, 2, 6},
        {12, 100, -1, 2, 6}, {13, 101, 1, 3, 8}, {18, 106, 1, 3, 9},  {19, 107, 2, 3, 9},
        {20, 108, 1, 3, 9},  {22, 110, 1, 3, 10},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(boxes[e.box].price, e.price) << e.box;
        EXPECT_EQ(boxes[e.box].state, e.state) << e.box;
        EXPECT_EQ(boxes[e.box].column, e.column) << e.box;
        EXPECT_EQ(boxes[e.box].date, day(e.bar)) << e.box;
    }
    EXPECT_EQ(columns[1].date, day(3));
    EXPECT_EQ(columns[1].close, 106);
    EXPECT_EQ(columns[1].boxes, 6);
    EXPECT_EQ(columns[2].date, day(6));
    EXPECT_EQ(columns[2].close, 99);
    EXPECT_EQ(columns[2].boxes, 6);
    EXPECT_EQ(columns[3].date, day(10));
    EXPECT_EQ(columns[3].close, 110);
    EXPECT_EQ(columns[3].boxes, 10);
}

TEST(PointFigure, ThresholdIsStrictAndFewBoxesGiveTheDefault)
{
    platform::Table<pointfigurebox> boxes;
    platform::Table<pointfigurecolumn> columns;
    // Lines 100 .. 104 from the lowest close 99; the first close lies on line 1.
    tests::loaddaily(closebars({100, 99, 103}));
    EXPECT_EQ(pointfiguredaily(3, 1, 3, 0, boxes, columns, -999), -999);
    tests::loaddaily(closebars({100, 99, 104}));
    EXPECT_EQ(pointfiguredaily(3, 1, 3, 0, boxes, columns, -999), 4);
    tests::loaddaily(closebars({100, 99, 103.5f}));
    EXPECT_EQ(pointfiguredaily(3, 1, 3, 0, boxes, columns, -999), 3);
    tests::loaddaily(closebars({100, 99, 102}));
    boxes.reset(0);
    EXPECT_EQ(pointfiguredaily(3, 1, 1, 0, boxes, columns, -999), -999);  // two boxes laid
    // The default is only the return value; the boxes laid remain in the table.
    EXPECT_EQ(boxes[2].price, 102);
    EXPECT_EQ(pointfiguredaily(4, 1, 3, 0, boxes, columns, -999), -999);
    EXPECT_EQ(pointfigurecolumncount, 1);
    EXPECT_EQ(pointfigurelevelcount, 0);
}

TEST(PointFigure, ColumnThatLaidNoBoxReversesWithoutReadingBoxZero)
{
    // The day without trading lowers the lowest close to 0 (lines 10 .. 110); 104.4 passes
    // the start threshold 104 without reaching a line above the first close's level.
    tests::loaddaily(closebars({100, tests::nodata, 104.4f, 50}));
    platform::Table<pointfigurebox> boxes;
    platform::Table<pointfigurecolumn> columns;
    // The fall to 50 lays 90, 80, 70, 60 and 50, all in column 2, because column 1 counts although
    // it holds no box.
    EXPECT_EQ(pointfiguredaily(4, 10, 3, 0, boxes, columns, -999), 5);
    EXPECT_EQ(pointfigurecolumncount, 2);
    EXPECT_EQ(boxes[1].price, 90);
    EXPECT_EQ(boxes[5].price, 50);
    EXPECT_EQ(boxes[5].column, 2);
}

TEST(PointFigure, BoxSizeIsAtLeastOne)
{
    platform::Table<pointfigurebox> boxes;
    platform::Table<pointfigurecolumn> columns;
    tests::loaddaily(closebars({100, 110, 100}));
    pointfiguredaily(3, 0, 3, 0, boxes, columns, -999);
    EXPECT_EQ(pointfigureboxsize, 1.0f);
    pointfiguredaily(3, 5, 3, 0, boxes, columns, -999);
    EXPECT_EQ(pointfigureboxsize, 5.0f);
}

TEST(PointFigure, LongWideHistoryGrowsTheTablesPastTheChartSizes)
{
    // Closes swinging between 1000 and 3000 with a 1-yen box: 2001 lines, many boxes.
    std::vector<float> closes;
    for (int i = 0; i < 40; ++i) {
        closes.push_back(i % 2 == 0 ? 1000.0f : 3000.0f);
    }
    closes.front() = 1;
    tests::loaddaily(closebars(closes));
    platform::Table<pointfigurebox> boxes(3000);
    platform::Table<pointfigurecolumn> columns(40);
    int laid = pointfiguredaily(40, 0, 3, 0, boxes, columns, -999);
    EXPECT_GT(laid, 3000);
    EXPECT_GE(boxes.size(), static_cast<std::size_t>(laid));
    EXPECT_GT(pointfigurelevelcount, 1000);
    // The fortieth close, at the odd index 39, is 3000, so the last box laid ends there.
    EXPECT_EQ(boxes[laid].price, 3000);
}

}  // namespace
}  // namespace qarn::indicators
