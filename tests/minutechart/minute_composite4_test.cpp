// Minute composite chart 4: chart 1 over the fourth block of minute composite settings.
// Chart 1's stage tables run with this profile in minute_composite_test.cpp and
// minute_composite_multiday_test.cpp, its entries with charts 2's and 3's in
// minute_composite_entries_test.cpp, its profile, titles and live redraws with chart 2's in
// minute_composite_blocks_test.cpp; here stands what chart 4 does otherwise.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/chart_frame.h"
#include "minute_composite_fixture.h"
#include "minutechart/minute_composite.h"
#include "settings/ini_sections.h"

namespace qarn::minutechart::testing {
namespace {

class MinuteComposite4Test : public MinuteCompositeTest {
protected:
    MinuteComposite4Test()
    {
        settings::minutecompositesettingsload();  // the chart's switches at their defaults
        choose(chart::minutecomposite4profile());
    }
    bool labelled(double value) const
    {
        const std::vector<std::string> all = texts();
        return std::find(all.begin(), all.end(), chart::pricelabel(chart::moneyof(value), 3)) != all.end();
    }
};

TEST_F(MinuteComposite4Test, BothSharedGroupsMergeOnScreen)
{
    twosharedgroups();
    const struct {
        int selected;
        double max, min;
    } cases[] = {{2, 40, 10}, {5, 40, 10}, {3, 5, -3}, {6, 5, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        settings::Complex7chartDefault = static_cast<std::int16_t>(c.selected);
        drawstandard();
        EXPECT_TRUE(labelled(c.max));
        EXPECT_TRUE(labelled(c.min));
    }
}

}  // namespace
}  // namespace qarn::minutechart::testing
