#pragma once
// The second-stock charts' test bench: the lower pane's bench with a second stock named
// and listed, its bars on the chart stock's day axis, and the chart window's mappings of
// every series.

#include <algorithm>
#include <string>
#include <vector>

#include "chart/chart_store_source.h"
#include "lower_fixture.h"

namespace qarn::chart::testing {

using store::dailybar;
using platform::moneyScale;

/// count bars rising by step a day from first: high and low 5 off the close, rising and
/// falling days in turn.
inline std::vector<dailybar> rising(int count, float first, float step = 10)
{
    std::vector<dailybar> bars;
    for (int i = 0; i < count; ++i) {
        const float close = first + step * static_cast<float>(i);
        bars.push_back(tests::pricebar(close + 5, close - 5, close, 1000, i % 2 == 0 ? close - 2 : close + 2));
    }
    return tests::dated(bars);
}

class SecondChart : public LowerPaneTest {
protected:
    void SetUp() override
    {
        LowerPaneTest::SetUp();
        previous_ = common::setchartsource(&storesource_);
        store::stockmaster.push_back({});
        store::stockmaster.push_back({});
        store::secondstockindex = 2;
        store::secondcompanyname = "第二銘柄";
        store::secondstockcode = 1302;
        store::secondlistingcode = 1;
        store::currentcompanyname = "銘柄";
        store::currentstockcode = 1301;
        settings::FixKabukaChart2 = 1;
    }
    void TearDown() override
    {
        common::setchartsource(previous_);
        LowerPaneTest::TearDown();
    }

    /// The second stock's bars on the chart stock's days; the chart stock's flat at 3000
    /// unless given (far from the second stock's prices, so that a mark on the wrong
    /// series shows).
    static void loadpair(std::vector<dailybar> second, std::vector<dailybar> chart = {})
    {
        if (chart.empty()) {
            chart.assign(second.size(), tests::pricebar(3000, 3000, 3000, 1000, 3000));
        }
        tests::loaddaily(tests::dated(chart));
        tests::loadsecond(tests::dated(second));
    }
    /// The second stock's one stored trend line: 520 on day 3 to 670 on day 18.
    static void storetrendline()
    {
        store::secondtrendlines = store::TrendLineTable(10);
        store::secondtrendlines[1] = {store::dailybars[3].date, 520 * moneyScale, store::dailybars[18].date,
                                      670 * moneyScale};
        store::secondtrendlinecount = 1;
    }
    /// Bars of the closes (open = high = low = close); nodata marks a day without data.
    static std::vector<dailybar> closes(const std::vector<float>& values) { return tests::closebars(values); }

    /// The candle bodies' left edges.
    static std::vector<double> bodylefts(const RecordingCanvas& canvas)
    {
        std::vector<double> xs;
        for (const DrawCall& call : canvas.shown()) {
            if (call.kind == DrawKind::Box || call.kind == DrawKind::FilledBox) {
                xs.push_back(std::min(call.x1, call.x2));
            }
        }
        return xs;
    }
    static std::vector<DrawCall> styled(const RecordingCanvas& canvas, platform::LineStyle style)
    {
        std::vector<DrawCall> result;
        for (const DrawCall& call : canvas.shown(DrawKind::Line)) {
            if (call.style == style) {
                result.push_back(call);
            }
        }
        return result;
    }
    static std::vector<double> verticalxs(const std::vector<DrawCall>& calls)
    {
        std::vector<double> xs;
        for (const DrawCall& call : calls) {
            if (call.x1 == call.x2) {
                xs.push_back(call.x1);
            }
        }
        return xs;
    }

    storechartsource storesource_;
    const common::chartsource* previous_ = nullptr;
};

}  // namespace qarn::chart::testing
