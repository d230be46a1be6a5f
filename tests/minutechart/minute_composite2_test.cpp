// Minute composite chart 2: chart 1 over the second block of minute composite settings.
// Chart 1's stage tables run with this profile in minute_composite_test.cpp and
// minute_composite_multiday_test.cpp, its entries with charts 3's and 4's in
// minute_composite_entries_test.cpp, its profile, titles and live redraws with chart 4's in
// minute_composite_blocks_test.cpp; here stands what chart 2 does otherwise, on the page.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "chart/chart_frame.h"
#include "chart/chart_kinds.h"
#include "minute_composite_fixture.h"
#include "minutechart/minute_composite.h"
#include "minutechart/minute_composite_print.h"
#include "settings/ini_sections.h"

namespace qarn::minutechart::testing {
namespace {

/// Chart 2 printed on an A4 page below the daily chart: three days traded, line 1 the
/// slot's offset. How its pages colour the lines and candles is tested with chart 4's in
/// minute_composite_print_test.cpp.
class MinuteComposite2Print : public MinuteCompositeTest {
protected:
    MinuteComposite2Print()
    {
        settings::minutecompositesettingsload();  // the chart's switches at their defaults
        choose(chart::minutecomposite2profile());
        minutecompositeinstall();
        settings::mainchartshare = 0.5;
        chart::chartstate.printincolour = true;
        chart::chartstate.minutemultidaydays = 3;
        page.setFontSize(9);
        for (int d = 1; d <= 3; ++d) {
            tradeday(d);
        }
        setline(0, 1, 0, "位(0)");
    }
    /// Prints through the chart window's print of the kind, in the multi-day view or not.
    void print(bool multiday)
    {
        chart::chartstate.minutemultiday = multiday;
        series.build();
        page.forget();
        int day = 3;
        chart::chartkindprint(35, 4, page, day);
    }

    RecordingCanvas page{794, 1123};
};

TEST_F(MinuteComposite2Print, ThePrintCommandPrintsTheViewTheScreenShows)
{
    settings::Complex5chartDefault = 1;
    setting(profile.lines()[0].title) = "位置 説明";
    print(false);
    EXPECT_NE(findtext(page, "【位置】"), nullptr);
    EXPECT_NE(findtext(page, "       2026/12/16"), nullptr) << "the day printed";
    EXPECT_EQ(std::count_if(page.calls().begin(), page.calls().end(),
                            [](const DrawCall& call) {
                                return call.kind == DrawKind::Line && call.color == chart::colourof(linecolour[0]);
                            }),
              position(15, 25) - 1);

    print(true);
    EXPECT_NE(findtext(page, "【位置】"), nullptr);
    EXPECT_NE(findtext(page, "       26/12/14-26/12/16"), nullptr) << "the days printed";
    pane.forget();
    int day = 3;
    minutecomposite2multidayprint(pane, day);
    EXPECT_EQ(pane.calls().size(), page.calls().size()) << "the multi-day print alone";
}

}  // namespace
}  // namespace qarn::minutechart::testing
