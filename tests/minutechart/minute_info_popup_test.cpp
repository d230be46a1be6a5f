// The minute-bar information pop-up: its rows for the minute chart and the minute
// composite charts, its layout with a fixed measure, and the window as the real-time
// windows fill it (offscreen, with the caller's font fixed).

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "chart/chart_state.h"
#include "common/qt_colours.h"
#include "common/qt_window_helpers.h"
#include "minutechart/minute_info_popup.h"
#include "minutechart/tooltip2_form.h"
#include "platform/encoding.h"
#include "settings/ini_sections.h"
#include "settings/settings.h"
#include "support/temp_folder.h"
#include "support/test_application.h"

namespace qarn::minutechart::testing {
namespace {

using chart::chartstate;

// Rounds to the nearest scaled unit instead of truncating, because a product such as 1234.565 *
// moneyScale can come out a hair below the whole number.
platform::Money money(double value) { return static_cast<platform::Money>(std::llround(value * platform::moneyScale)); }

// Sets up one calling window, temporary settings and a fresh chart state for each test. The tests
// change global settings and chartstate directly, then either ask minuteinfolines and
// minuteinfolayout for the plain data or call minuteinfopopup and look at the labels it fills.
class MinuteInfoPopup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come first, since Qt cannot construct the QWidget below without an application
        // object.
        qarn::testing::testApplication();
        settings::resetsettings();
        // Both folders are set after the reset and before the two loads, so that loading already
        // runs against the temporary folder.
        settings::settingsfolder = settings::appfolder = folder.path().string() + "/";
        settings::inisectionsload();
        settings::minutecompositesettingsload();
        chart::resetchartstate();
        // This flag is a global that the closing test leaves true, so each test starts by clearing
        // it.
        minuteinfopopupclosed = false;
        settings::charttype = 35;
        settings::chartsubtype = 1;
        // The third decimal of 5 tests the rounding to two places: the rows expect 1234.57, where
        // rounding half to even would give 1234.56.
        chartstate.latestvalues.timeidou1value = money(1234.565);
        chartstate.latestvalues.timeidou2value = money(-0.255);
        window = std::make_unique<QWidget>();
        caller().setFont(QFont(QStringLiteral("Noto Sans Mono CJK JP"), 10));
    }
    void TearDown() override
    {
        // The pop-up goes first and queued events run while the calling window still exists. Only
        // then are the window and the global state dropped.
        minuteinfopopupunload();
        QApplication::processEvents();
        window.reset();
        chart::resetchartstate();
        settings::resetsettings();
    }

    /// Composite chart 1 to 5 (sub-kinds 3 to 7) with line k's value k + 0.5.
    static void composite(int chart)
    {
        settings::chartsubtype = static_cast<std::int16_t>(chart + 2);
        for (std::size_t k = 0; k < 12; ++k) {
            // Index 0 holds 1.5 and index 8 holds 9.5, so the value seen in a row tells which line
            // it was taken from.
            chartstate.latestvalues.compositelatest[k] = money(static_cast<double>(k) + 1.5);
        }
    }
    // Builds the expected legendlineflag from row numbers counted from 1: {1, 2} sets elements 0
    // and 1, and an empty list gives thirteen zeros. A row number outside 1 to 13 would write past
    // the array.
    static std::array<std::uint8_t, 13> flags(std::initializer_list<int> used)
    {
        std::array<std::uint8_t, 13> result{};
        for (int k : used) {
            result[static_cast<std::size_t>(k - 1)] = 1;
        }
        return result;
    }
    // Converts a stored colour through the same helper type the labels are compared in, so the
    // tests compare QColor with QColor.
    static QColor colour(std::int32_t setting) { return common::qtcolour(setting, QPalette()); }

    qarn::testing::TempFolder folder;
    std::unique_ptr<QWidget> window;  ///< the real-time window that calls
    // Valid only between SetUp and TearDown, as the pointer is null outside them.
    QWidget& caller() { return *window; }
};

TEST_F(MinuteInfoPopup, MinuteChartRowsAreItsCheckedAverages)
{
    struct Case {
        const char* name;
        int check1;
        int period1;
        const char* row1;
        const char* row2;
    };
    // The period is right-aligned in three places, so 3 gets two blanks and 12 gets one, while
    // 1000 takes four places and pushes the text to the right.
    const Case cases[] = {
        {"both", 1, 3, "  3本移動平均　（1234.57）", " 12本移動平均　（-0.26）"},
        {"a long period", 1, 1000, "1000本移動平均　（1234.57）", " 12本移動平均　（-0.26）"},
        {"the second only", 0, 3, "", " 12本移動平均　（-0.26）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings::timeidou1_check = static_cast<std::uint8_t>(c.check1);
        settings::timeidou1_number = static_cast<std::int16_t>(c.period1);
        const minuteinforows rows = minuteinfolines();
        // The count is the number of rows this chart kind has, not the number shown, so it stays 2
        // when the first average is unchecked.
        EXPECT_EQ(rows.rowcount, 2);
        EXPECT_EQ(rows.lines[0].text, c.row1);
        EXPECT_EQ(rows.lines[0].shown, c.check1 == 1);
        EXPECT_EQ(rows.lines[0].background, settings::timeidou1_color) << "set whether checked or not";
        EXPECT_EQ(rows.lines[1].text, c.row2);
        EXPECT_EQ(rows.lines[1].background, settings::timeidou2_color);
        // Rows past the count must equal a default legendline in every field, so that no text or
        // colour lingers in them.
        for (std::size_t k = 2; k < 13; ++k) {
            EXPECT_EQ(rows.lines[k], chart::legendline{}) << "row " << k + 1;
        }
    }
    settings::charttype = 10;
    EXPECT_EQ(minuteinfolines().rowcount, 0) << "no pop-up for another chart kind";
}

TEST_F(MinuteInfoPopup, CompositeRowsAlignTheirValuesAfterTheWidestTitle)
{
    composite(1);
    settings::complex44_check = 0;
    const minuteinforows rows = minuteinfolines();
    EXPECT_EQ(rows.rowcount, 6);
    // The default titles: the widest has 20 bytes, so each bracket stands at byte 22.
    EXPECT_EQ(rows.lines[0].text, " ３分足移動平均       　（1.5）　　　");
    for (std::size_t k : {0u, 1u, 2u, 4u, 5u}) {
        const std::string& text = rows.lines[k].text;
        // Lengths are CP932 bytes, two for a full-width character. Row 1 has one leading blank, a
        // 14-byte title and 7 fill blanks, which makes 22.
        EXPECT_EQ(platform::cp932Length(text.substr(0, text.find("　（"))), 22u) << text;
        EXPECT_TRUE(rows.lines[k].shown);
    }
    EXPECT_EQ(rows.lines[3].text, "") << "line 4 unchecked; its title still counts for the width";
    EXPECT_FALSE(rows.lines[3].shown);
    EXPECT_EQ(rows.lines[6], chart::legendline{});

    // With ten fill blanks each, the bracket of row 1 stands at byte 1 + 0 + 10 = 11 and that of
    // row 2 at byte 1 + 2 + 10 = 13.
    settings::complex41_koumoku = "";
    settings::complex42_koumoku = "短";
    EXPECT_EQ(minuteinfolines().lines[0].text, std::string(11, ' ') + "　（1.5）　　　") << "an empty title: ten blanks";
    EXPECT_EQ(minuteinfolines().lines[1].text, " 短" + std::string(10, ' ') + "　（2.5）　　　")
        << "a title far shorter than the widest: ten blanks, no longer aligned";

    composite(5);
    // These six checks belong to rows 1 to 6 of the twelve-line chart, and complex93_check below
    // belongs to row 9. The other rows stay hidden with the checks they have after loading.
    for (std::uint8_t* check : {&settings::complex81_check, &settings::complex82_check, &settings::complex83_check,
                                &settings::complex84_check, &settings::complex85_check, &settings::complex86_check}) {
        *check = 0;
    }
    settings::complex93_check = 1;
    const minuteinforows twelve = minuteinfolines();
    EXPECT_EQ(twelve.rowcount, 12);
    for (std::size_t k = 0; k < 13; ++k) {
        EXPECT_EQ(twelve.lines[k].shown, k == 8) << "row " << k + 1;
    }
    EXPECT_TRUE(twelve.lines[8].text.find("（9.5）") != std::string::npos) << twelve.lines[8].text;
}

TEST_F(MinuteInfoPopup, LayoutStacksTheRowsInUseUnderOneCommonWidth)
{
    // A fixed measure of 7 units per CP932 byte makes the expected sizes independent of the fonts
    // installed.
    const auto bytes = [](const std::string& text) { return 7.0 * static_cast<double>(platform::cp932Length(text)); };
    chart::legendlines lines;
    lines[0] = {"  3本移動平均　（1234.57）", true, 0};  // 26 bytes: (15 + 3) x 182
    // The short text gets the larger factor, yet 35 x 35 = 1225 stays below 18 x 182 = 3276, so
    // row 1 decides the common width.
    lines[1] = {"short", true, 0};                        // 5 bytes: (15 + 20) x 35
    minuteinfoplace place = minuteinfolayout(lines, bytes, 15, 0);
    // The eleven values left out are zero: an unused row has no height, which is why all the tops
    // after row 2 stay at 408.
    EXPECT_EQ(place.heights, (std::array<int, 13>{204, 204}));
    EXPECT_EQ(place.tops, (std::array<int, 13>{0, 204, 408, 408, 408, 408, 408, 408, 408, 408, 408, 408, 408}));
    EXPECT_EQ(place.width, 3276);
    EXPECT_EQ(place.height, 4 * 204) << "two rows and two for the title bar and borders";

    lines = {};
    // Only row 9 is in use, so it moves up to top 0 and the total is one row plus the same two
    // extra heights.
    lines[8] = {"line nine", true, 0};
    place = minuteinfolayout(lines, bytes, 15, 0);
    EXPECT_EQ(place.heights[8], 210);
    EXPECT_EQ(place.tops[8], 0);
    EXPECT_EQ(place.height, 3 * 210);

    lines[8].text = std::string(4000, 'x');  // far past 16-bit twips
    EXPECT_EQ(minuteinfolayout(lines, bytes, 15, 0).width, 18 * 28000);
    // The last argument is a lower limit for the row height. The zero passed before leaves the
    // computed 204 and 210 as they are.
    EXPECT_EQ(minuteinfolayout(lines, bytes, 15, 300).heights[8], 300) << "at least the font's line";
}

TEST_F(MinuteInfoPopup, WindowShowsTheRowsInTheLinesColoursAndStaysWhereItIs)
{
    minuteinfopopup(caller());
    Tooltip2_Form* popup = minuteinfopopupwindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("株ぽるてむ（分足情報）"));
    // The flags record which rows are shown, so they have to agree with the visible labels after
    // each fill.
    EXPECT_EQ(chartstate.captionpress.legendlineflag, flags({1, 2}));
    QLabel* first = popup->label(1);
    EXPECT_EQ(first->text(), QStringLiteral("  3本移動平均　（1234.57）"));
    EXPECT_EQ(first->palette().color(QPalette::Window), colour(settings::timeidou1_color));
    EXPECT_EQ(first->palette().color(QPalette::WindowText), colour(settings::chartbase_color));
    EXPECT_EQ(popup->label(2)->y(), first->height());
    for (int k = 3; k <= 13; ++k) {
        EXPECT_FALSE(popup->label(k)->isVisible()) << "row " << k;
    }
    // Widths follow the caller's font: the wider row, 1.2 times its measure at 26 bytes.
    const QFontMetricsF metrics(caller().font());
    const int tpp = common::twipsperpixel(caller());
    // The product is in twips, and dividing by tpp turns it into pixels. At 15 twips per pixel the
    // factor is 18 / 15 = 1.2, and the tolerance of one pixel covers rounding.
    const double wide = (tpp + 3) * metrics.horizontalAdvance(first->text());
    EXPECT_NEAR(first->width(), std::round(wide) / tpp, 1.0);
    EXPECT_EQ(popup->label(2)->width(), first->width());
    EXPECT_EQ(popup->width(), first->width());
    EXPECT_EQ(popup->height(), 2 * first->height()) << "the frame lies outside the rows";

    popup->move(123, 45);
    // Going from two rows to six makes the second fill show labels that the first one left hidden.
    composite(1);
    minuteinfopopup(caller());
    EXPECT_EQ(minuteinfopopupwindow(), popup) << "filled in place";
    EXPECT_EQ(popup->pos(), QPoint(123, 45)) << "the program never moves it";
    EXPECT_EQ(chartstate.captionpress.legendlineflag, flags({1, 2, 3, 4, 5, 6}));
    for (int k = 1; k <= 13; ++k) {
        EXPECT_EQ(popup->label(k)->isVisible(), k <= 6) << "row " << k;
    }
    // All rows share one height, so the top of row 6 is five times the height of row 1.
    EXPECT_EQ(popup->label(6)->y(), 5 * first->height());
    EXPECT_EQ(popup->label(1)->palette().color(QPalette::Window), colour(settings::complex41_color));
}

TEST_F(MinuteInfoPopup, OtherKindsAndUncheckedLinesLeaveTheWindowAsItWas)
{
    // Filled with ones beforehand, so the zeros expected below prove that the call clears the
    // flags even when it loads no window.
    chartstate.captionpress.legendlineflag.fill(1);
    settings::charttype = 40;
    minuteinfopopup(caller());
    EXPECT_EQ(chartstate.captionpress.legendlineflag, flags({}));
    EXPECT_EQ(minuteinfopopupwindow(), nullptr) << "not loaded for another kind";

    settings::charttype = 35;
    settings::timeidou1_check = 0;
    settings::timeidou2_check = 0;
    minuteinfopopup(caller());
    Tooltip2_Form* popup = minuteinfopopupwindow();
    ASSERT_NE(popup, nullptr) << "loaded for the colours";
    EXPECT_FALSE(popup->isVisible()) << "nothing to show: it stays hidden";
    // The background is set for an unchecked line too, which is why the window has to be loaded
    // although it stays hidden.
    EXPECT_EQ(popup->label(2)->palette().color(QPalette::Window), colour(settings::timeidou2_color));

    settings::timeidou2_check = 1;
    minuteinfopopup(caller());
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->label(2)->y(), 0) << "row 1 collapsed";
    const QString shown = popup->label(2)->text();

    // Neither an unsupported chart kind nor a supported one without checked lines touches a
    // visible pop-up, so it keeps the text saved above.
    settings::timeidou2_check = 0;
    settings::charttype = 10;
    minuteinfopopup(caller());
    settings::charttype = 35;
    minuteinfopopup(caller());
    EXPECT_TRUE(popup->isVisible()) << "nothing hides it";
    EXPECT_EQ(popup->label(2)->text(), shown);
}

TEST_F(MinuteInfoPopup, ClosingUnloadsItAndStopsTheScreeningsPopup)
{
    // Set to true first, so that the false expected after closing can only come from the close
    // itself.
    chartstate.tooltipalways = true;
    minuteinfopopup(caller());
    ASSERT_NE(minuteinfopopupwindow(), nullptr);
    minuteinfopopupwindow()->close();
    EXPECT_TRUE(minuteinfopopupclosed);
    EXPECT_FALSE(chartstate.tooltipalways);
    // The accessor returns null at once, before any queued events run, so callers never get the
    // closed window.
    EXPECT_EQ(minuteinfopopupwindow(), nullptr);
    QApplication::processEvents();

    minuteinfopopup(caller());  // the real-time windows no longer call; a call loads it anew
    ASSERT_NE(minuteinfopopupwindow(), nullptr);
    minuteinfopopupunload();
    EXPECT_EQ(minuteinfopopupwindow(), nullptr);
}

}  // namespace
}  // namespace qarn::minutechart::testing
