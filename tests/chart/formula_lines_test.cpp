// The formula line series: the pass over the shown bars with a resolver of the test's own,
// the scale modes, range finishing, the value grid and the vertical mapping.

#include <functional>
#include <set>

#include "chart/chart_frame.h"
#include "chart/formula_lines.h"
#include "chart_fixture.h"

namespace qarn::chart::testing {
namespace {

using platform::Money;

/// 値(0) is worth what value() gives at the offset, 欠(0) fails at the offsets in failing,
/// 読(0) moves the chart's indices as a reload of other data would and is worth its offset.
class lineresolver : public formula::TermResolver {
public:
    std::function<double(int)> value = [](int offset) { return offset; };
    std::set<int> failing;
    std::vector<int> offsets;

    formula::TermOutcome lookup(std::string_view term, std::int32_t& offset, formula::EvaluationContext&) override
    {
        offsets.push_back(offset);
        // An offset outside failing drops to the last return, where 欠(0) is worth its offset:
        // 欠(0)+50 gives 46 at offset -4.
        if (term == "欠(0)" && failing.contains(offset)) {
            return formula::TermOutcome::failed();
        }
        // The indices stay moved when lookup returns, so putting them back is left to the pass
        // under test.
        if (term == "読(0)") {
            store::newestdayindex = 3;
            store::displayendindex = 2;
        }
        return formula::TermOutcome::of(term == "値(0)" ? value(offset) : offset);
    }
};

struct testline {
    std::uint8_t check = 1;
    std::string item = "L";
    std::string text;
    std::int32_t colour = 255;
    // A start value that the latest-value cases never compute, so a line the pass leaves alone can
    // be told from one set to 0.
    Money latest = -7 * M;
    // The record points into this struct, so the testline must outlive the pass, which writes
    // latest back through it.
    formulaline line() { return {&check, &item, &text, &colour, &latest}; }
};

class FormulaLinesTest : public ChartTest {
protected:
    lineresolver resolver;
    formula::EvaluationContext context{resolver};

    // lastshown is the index of the last bar shown and count the number of bars ending there; slot
    // s of the result, counted from 1, stands for bar lastshown - count + s.
    formulaseries pass(std::vector<testline*> lines, int lastshown, int count, bool candles = false)
    {
        std::vector<formulaline> records;
        for (testline* line : lines) {
            records.push_back(line->line());
        }
        return formulabarpass(records, store::dailybars, store::newestdayindex, lastshown, count, candles, context);
    }
};

TEST_F(FormulaLinesTest, EvaluatesEachShownBarAtItsOffsetFromTheNewestBar)
{
    loadrising(50);
    testline line{.text = "値(0)*2"};
    const formulaseries series = pass({&line}, 45, 10);
    ASSERT_EQ(series.count, 10);
    // Slot 10 is bar 45, five bars before the newest: offset -5.
    EXPECT_EQ(series.values[0][10], -10 * M);
    // Slot 1 is bar 45 - 10 + 1 = 36, fourteen bars before the newest, so -14 * 2 = -28.
    EXPECT_EQ(series.values[0][1], -28 * M);
    EXPECT_EQ(series.bars[10].close, store::dailybars[45].close);
    EXPECT_EQ(resolver.offsets.front(), -5);  // the last shown bar first
    EXPECT_EQ(series.lines[0].max, -10 * M);
    EXPECT_EQ(series.lines[0].min, -28 * M);
    // The latest value belongs to the last shown bar; the newest bar, at offset 0, would have
    // given 0.
    EXPECT_EQ(line.latest, -10 * M);
}

TEST_F(FormulaLinesTest, FailedBarsHoldZeroAndStayOutOfTheRange)
{
    loadrising(20);
    testline line{.text = "欠(0)+50"};
    resolver.failing = {-1, -3};
    const formulaseries series = pass({&line}, 20, 5);
    // Six flags for five bars because slot 0 is unused; offsets -3 and -1 fall on slots 2 and 4.
    const std::vector<bool> ok{false, true, false, true, false, true};
    EXPECT_EQ(series.ok[0], ok);
    EXPECT_EQ(series.values[0][4], 0);  // -999 is never kept
    EXPECT_EQ(series.lines[0].max, 50 * M);
    EXPECT_EQ(series.lines[0].min, 46 * M);  // 0 stays out although below every value
}

// The latest value is rounded to two decimals, halves away from zero: 12.345 becomes 12.35 and
// -12.345 becomes -12.35, while 12.344 falls to 12.34.
TEST_F(FormulaLinesTest, LatestValuesOfLinesOnAndOff)
{
    loadrising(20);
    struct latestcase {
        const char* text;
        std::uint8_t check;
        Money latest;
    } cases[] = {
        {"12.345", 1, 1235 * M / 100},
        {"-12.345", 1, -1235 * M / 100},
        {"12.344", 1, 1234 * M / 100},
        {"", 1, 0},        // on without a formula: 0
        {"12.345", 0, -7 * M},  // off: left as it was
        {"12.345", 2, -7 * M},  // only 1 is on
    };
    for (const latestcase& c : cases) {
        testline line{.check = c.check, .text = c.text};
        const formulaseries series = pass({&line}, 20, 5);
        EXPECT_EQ(line.latest, c.latest) << c.text << " check " << int(c.check);
        // An empty formula on a line that is on sets latest to 0 but yields no range and no valid
        // bar, just like a line that is off.
        if (c.check != 1 || c.text[0] == '\0') {
            EXPECT_TRUE(series.lines[0].empty());
            EXPECT_EQ(series.ok[0], std::vector<bool>(6, false));
        }
    }
}

TEST_F(FormulaLinesTest, ValuesBeyondMoneyCountAsBarsWithoutValue)
{
    loadrising(10);
    testline line{.text = "値(0)"};
    resolver.value = [](int offset) { return offset == 0 ? 1e300 : 5.0; };
    const formulaseries series = pass({&line}, 10, 3);
    EXPECT_FALSE(series.ok[0][3]);
    EXPECT_TRUE(series.ok[0][2]);
    // The overflowing newest bar is kept out of the range as a failed one is, so the maximum is 5.
    EXPECT_EQ(series.lines[0].max, 5 * M);
}

TEST_F(FormulaLinesTest, TheWindowStaysWhenAnEvaluationReloadsData)
{
    loadrising(30);
    store::displayendindex = 25;
    testline line{.text = "読(0)"};
    const formulaseries series = pass({&line}, 25, 4);
    // Bars 25 down to 22 are all measured from 30. Had the pass read the index again after the
    // first lookup set it to 3, bar 24 would have come out at 21.
    EXPECT_EQ(resolver.offsets, (std::vector<int>{-5, -6, -7, -8}));
    EXPECT_EQ(store::newestdayindex, 30);
    EXPECT_EQ(store::displayendindex, 25);
    EXPECT_EQ(series.values[0][1], -8 * M);
}

TEST_F(FormulaLinesTest, CandleRangeTakesHighsAndLowsAboveZeroOfDaysWithData)
{
    // The second bar has no data and the third a low of 0: its high of 150 still counts, while the
    // lowest low is the first bar's 90.
    load({tests::pricebar(120, 90, 100), tests::emptybar(), tests::pricebar(150, 0, 140), tests::pricebar(130, 95, 110)});
    testline line;
    line.check = 0;
    EXPECT_EQ(pass({&line}, 4, 4, true).candles.max, 150 * M);
    EXPECT_EQ(pass({&line}, 4, 4, true).candles.min, 90 * M);
    EXPECT_TRUE(pass({&line}, 4, 4, false).candles.empty());
    load({tests::emptybar(), tests::emptybar()});
    EXPECT_TRUE(pass({&line}, 2, 2, true).candles.empty());
}

// Mode 1 joins 20 to 80 and 1000 to 1200 into 20 to 1200 for both; modes 2 and 3 fix the axis and
// leave the candles' range alone. Modes 1 and 2 do nothing without a line on, and mode 1 needs the
// candles too.
TEST(FormulaScaleTest, ScaleModes)
{
    struct scalecase {
        int mode;
        bool candles;
        bool lineon;
        valuerange axis, candlerange;
    } cases[] = {
        {1, true, true, range(1200, 20), range(1200, 20)},
        {1, false, true, range(80, 20), range(1200, 1000)},  // candles off: automatic
        {1, true, false, range(80, 20), range(1200, 1000)},  // no line on: nothing
        {2, true, true, range(100, 0), range(1200, 1000)},
        {3, false, true, range(100, -100), range(1200, 1000)},
        {0, true, true, range(80, 20), range(1200, 1000)},
        {7, true, true, range(80, 20), range(1200, 1000)},
        {2, true, false, range(80, 20), range(1200, 1000)},
    };
    for (const scalecase& c : cases) {
        valuerange axis = range(80, 20);
        valuerange candles = range(1200, 1000);
        applyscalemode(c.mode, c.candles, c.lineon, axis, candles);
        EXPECT_EQ(axis.max, c.axis.max) << c.mode;
        EXPECT_EQ(axis.min, c.axis.min) << c.mode;
        EXPECT_EQ(candles.max, c.candlerange.max) << c.mode;
        EXPECT_EQ(candles.min, c.candlerange.min) << c.mode;
    }
    // An empty candle range takes part in no union.
    valuerange axis = range(80, 20);
    valuerange empty;
    applyscalemode(1, true, true, axis, empty);
    EXPECT_EQ(axis.max, moneyof(80));
    EXPECT_TRUE(empty.empty());
}

// A flat range is widened by a tenth of its size on each side, 50 to 55 and 45; zero has no tenth
// and an empty range no value, so both become 100 to -100.
TEST(FormulaScaleTest, RangeFinishing)
{
    struct finishcase {
        valuerange in, out;
    } cases[] = {
        {range(50, 50), range(55, 45)},
        {range(-50, -50), range(-45, -55)},
        {range(0, 0), range(100, -100)},
        {valuerange{}, range(100, -100)},
        {range(0.0005, 0.0005), range(0.0006, 0.0004)},  // a tenth below four decimals
        {range(80, 20), range(80, 20)},
    };
    for (finishcase c : cases) {
        rangefinish(c.in);
        EXPECT_EQ(c.in.max, c.out.max);
        EXPECT_EQ(c.in.min, c.out.min);
    }
}

// Grid values are the multiples of the step above the minimum, up to and including the maximum: 0
// to 100 by 20 starts at 20. No multiple of 10 lies between 1 and 3, hence no values.
TEST(FormulaScaleTest, GridDistancesAndValues)
{
    struct gridcase {
        double max, min;
        float step;
        std::vector<float> values;
    } cases[] = {
        {100, 0, 20, {20, 40, 60, 80, 100}},
        {100, -100, 50, {-50, 0, 50, 100}},
        {12, 0, 2, {2, 4, 6, 8, 10, 12}},
        {30, 0, 10, {10, 20, 30}},
        {1000, 0, 200, {200, 400, 600, 800, 1000}},
        {2000, 0, 500, {500, 1000, 1500, 2000}},
        {3, 1, 10, {}},
    };
    for (const gridcase& c : cases) {
        EXPECT_EQ(gridstepfind(moneyof(c.max), moneyof(c.min)).step, c.step) << c.max;
        EXPECT_EQ(gridvalues(moneyof(c.max), moneyof(c.min)), c.values) << c.max;
    }
}

// y is counted from the bottom value of the range: (150 - 0) / 100 of a height of 1000 gives 1500,
// past the plot.
TEST(FormulaScaleTest, ValueToY)
{
    EXPECT_DOUBLE_EQ(valuetoy(50, moneyof(100), moneyof(0), 1000), 500);
    EXPECT_DOUBLE_EQ(valuetoy(0, moneyof(100), moneyof(-100), 1000), 500);
    EXPECT_DOUBLE_EQ(valuetoy(150, moneyof(100), moneyof(0), 1000), 1500);  // not held in
}

}  // namespace
}  // namespace qarn::chart::testing
