// The lower pane's frame, as every kind built on it draws it: where the kinds depart from
// one another, the grid and the month separators at the pane's edges, the fit of the shown
// bars, the caption, the page band of the print and its colour rule.

#include <stdexcept>

#include "chart/chart_frame.h"
#include "chart/lower_frame.h"
#include "lower_fixture.h"

namespace qarn::chart::testing {
namespace {

using platform::Color;

// What one kind is expected to show where the kinds differ. The tests that loop over the table
// check everything else as common to all of them.
struct kindframe {
    int code;
    const char* title;
    const char* toplabel;     // with loadrising(240)
    const char* bottomlabel;
    // The width, in digits, of the field in which the end labels are right-aligned.
    std::size_t labelwidth;
    captionalignment legendalignment;
    double printtop;          // the top end label's height above the band, in U
};

// The first four kinds have fixed bounds. The kagi row's 3410 and 980 come from the loaded prices,
// so they hold for loadrising(240) alone, as does the date range the tests expect with it.
const kindframe kinds[] = {
    {50, "【ＲＣＩチャート】", "100", "-100", 7, captionalignment::left, 0.5},
    {70, "【ＲＳＩチャート】", "100", "0", 7, captionalignment::left, 0.5},
    {80, "【ストキャスティクス】", "100", "0", 7, captionalignment::left, 0.5},
    {90, "【ボリュームレシオ】", "100", "0", 7, captionalignment::left, 0.5},
    {100, "【かぎ足チャート】", "3410", "980", 8, captionalignment::centre, 0},
};

/// A canvas that fails at its fourth line, as a drawing stopped half-way.
class FailingCanvas : public RecordingCanvas {
public:
    using RecordingCanvas::RecordingCanvas;

protected:
    void render(const DrawCall& call) override
    {
        // The kind is tested first, so only lines are counted: three are recorded, and the fourth
        // throws before the base class sees it.
        if (call.kind == DrawKind::Line && ++lines_ > 3) {
            throw std::runtime_error("the surface is gone");
        }
        RecordingCanvas::render(call);
    }

private:
    // Never reset, so a canvas that has failed once fails at every later line too. A test needs a
    // new one for each drawing.
    int lines_ = 0;
};

using LowerFrame = LowerPaneTest;

TEST_F(LowerFrame, EachKindsDeparturesOnScreen)
{
    loadrising(240);
    for (const kindframe& kind : kinds) {
        SCOPED_TRACE(kind.title);
        // Empties the captions, so that the flags and texts checked below come from this kind and
        // not from the one before.
        chartstate.lowercaptions = {};
        drawkind(kind.code);
        EXPECT_EQ(settings::charttype, kind.code);
        // The scale's y axis points upwards: with u = 300 it runs from 7350 at the top to -300 at
        // the bottom, which makes scaleHeight negative. The margins hold the labels outside the
        // plot, whose own corner is at 0, 0.
        EXPECT_DOUBLE_EQ(pane.scaleTop(), H + u / 2) << "a top margin of u/2";
        EXPECT_DOUBLE_EQ(pane.scaleLeft(), -4 * u);
        EXPECT_DOUBLE_EQ(pane.scaleLeft() + pane.scaleWidth(), W + u);
        EXPECT_DOUBLE_EQ(pane.scaleTop() + pane.scaleHeight(), -u);
        const lowercaptionsrecord& captions = chartstate.lowercaptions;
        EXPECT_TRUE(captions.written);
        EXPECT_TRUE(captions.paneshown);
        EXPECT_EQ(label(7), kind.title);
        EXPECT_EQ(captions.label8alignment, kind.legendalignment);
        EXPECT_EQ(label(10), "24/01/08-24/12/06");

        // The end labels, right-aligned in the kind's field of digits.
        const auto texts = pane.shown(DrawKind::Text);
        // The end labels are the last texts written, top before bottom; the checks rely on that
        // order.
        const DrawCall& top = texts[texts.size() - 2];
        const DrawCall& bottom = texts.back();
        EXPECT_EQ(top.text, kind.toplabel);
        EXPECT_EQ(bottom.text, kind.bottomlabel);
        EXPECT_DOUBLE_EQ(top.y1, H + u / 2);
        EXPECT_DOUBLE_EQ(bottom.y1, u / 2);
        // Compares right edges: a shorter text starts further right. In the kagi chart's field of
        // eight digits, 3410 begins four digit widths after -4u.
        EXPECT_DOUBLE_EQ(top.x1 + pane.textWidth(top.text), -4 * u + pane.textWidth(std::string(kind.labelwidth, '0')));

        // The border, last.
        const auto drawn = pane.shown(DrawKind::Line);
        const Color line = colour(settings::chartline_color);
        // The two axes close the drawing, so that nothing covers them: first the one running to x
        // = W, then the one starting at y = H.
        EXPECT_EQ(drawn[drawn.size() - 2].color, line);
        EXPECT_DOUBLE_EQ(drawn[drawn.size() - 2].x2, W);
        EXPECT_DOUBLE_EQ(drawn.back().y1, H);
    }
}

TEST_F(LowerFrame, GridLinesAndLabelsByKindAndMedium)
{
    loadrising(240);
    struct Case {
        int code;
        bool print;
        std::vector<double> levels;
        std::vector<std::string> labels;  // grid labels, then the two end labels
    };
    // The height of the print band when the page is shared evenly with the daily chart, as in the
    // 0.5 case of ThePrintBandBelowTheDailyChart.
    const double PH = 7580;
    // The level's share of the range times the height. Level 25 over 0 to 100 lies at 1800, while
    // -75 over -100 to 100 lies at 900. The results are compared exactly, so the order of the
    // operations counts.
    const auto screen = [](double v, double bottom) { return (v - bottom) * H / (100 - bottom); };
    const auto print = [PH](double v, double bottom) { return (v - bottom) * PH / (100 - bottom); };
    // Kind 50 on screen writes 100 twice, as a grid label and again as the end label: eight levels
    // give ten labels. Its print, and kind 70 on both media, write it once.
    const Case cases[] = {
        {70, false, {25, 50, 75, 100}, {"25", "50", "75", "100", "0"}},
        {70, true, {25, 50, 75, 100}, {"25", "50", "75", "100", "0"}},
        {50, false, {-75, -50, -25, 0, 25, 50, 75, 100},
         {"-75", "-50", "-25", "0", "25", "50", "75", "100", "100", "-100"}},
        {50, true, {-75, -50, -25, 0, 25, 50, 75, 100}, {"-75", "-50", "-25", "0", "25", "50", "75", "100", "-100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << (c.print ? " print" : " screen"));
        RecordingCanvas& canvas = c.print ? page : pane;
        // The helpers collect all that was recorded since the last forget, so lines of an earlier
        // case would be counted again.
        canvas.forget();
        c.print ? printkind(c.code) : drawkind(c.code);
        const double bottom = c.code == 50 ? -100 : 0;
        std::vector<double> expected;
        for (double level : c.levels) {
            expected.push_back(c.print ? print(level, bottom) : screen(level, bottom));
        }
        EXPECT_EQ(gridys(canvas), expected);
        EXPECT_EQ(scalelabels(canvas), c.labels);
    }
}

TEST_F(LowerFrame, MonthSeparatorsAtThePaneEdges)
{
    settings::barsshown = 20;
    struct Case {
        platform::DateTime first;
        double separator;
        bool labelled;
    };
    const double X = W / 20;
    // Both windows hold 20 weekdays and one change of month. From Friday 29 December the second
    // bar is 1 January, which puts the separator one bar width in, at 720. From 5 January the
    // twentieth bar is 1 February: the separator stands at 13680, 720 from the right edge and so
    // inside the 900 of 3u, and is drawn without its label.
    const Case cases[] = {
        {platform::dateSerial(2023, 12, 29), X, true},        // between the first two bars
        {platform::dateSerial(2024, 1, 5), 19 * X, false},    // within 3u of the right edge
    };
    for (const Case& c : cases) {
        std::vector<store::dailybar> bars(20, tests::pricebar(120, 80, 100));
        tests::loaddaily(tests::dated(bars, c.first));
        for (const int code : {70, 100}) {
            SCOPED_TRACE(code);
            pane.forget();
            drawkind(code);
            EXPECT_EQ(separatorxs(pane), std::vector<double>{c.separator});
            const auto month = textcall(pane, c.first == platform::dateSerial(2023, 12, 29) ? "2401" : "2402");
            EXPECT_EQ(month != nullptr, c.labelled);
            if (month != nullptr) {
                EXPECT_DOUBLE_EQ(month->x1, c.separator);
                EXPECT_DOUBLE_EQ(month->y1, 0);
            }
        }
    }
}

TEST_F(LowerFrame, TheFitShowsWhatTheHistoryHoldsAndGivesTheCountBack)
{
    struct Case {
        int days;
        int barsshown;
        int shown;
    };
    // From ten days on, the count is cut down to a multiple of ten (95 days show 90, 12 show 10).
    // With fewer than ten, all the days are shown.
    const Case cases[] = {{95, 240, 90}, {12, 240, 10}, {5, 240, 5}, {9, 10, 9}, {1, 240, 1}};
    for (const Case& c : cases) {
        loadrising(c.days);
        settings::barsshown = static_cast<std::int16_t>(c.barsshown);
        // Rows count from 1, so the last day is row days and the first one shown is days - shown +
        // 1: row 6 for 90 of 95. The table must be loaded before this line reads it.
        const std::string range = shortdatelabel(store::dailybars[c.days - c.shown + 1].date) + "-" +
                                  shortdatelabel(store::dailybars[c.days].date);
        for (const kindframe& kind : kinds) {
            SCOPED_TRACE(::testing::Message() << kind.code << " with " << c.days << " days");
            // Emptied so that the range has to come from this drawing; the kind before left the
            // same text.
            chartstate.lowercaptions.label(10).text.clear();
            drawkind(kind.code);
            EXPECT_EQ(label(10), range);
            // The fitted count stands in the user's setting only while drawing, and both the
            // screen and the print must put it back.
            EXPECT_EQ(settings::barsshown, c.barsshown);
            printkind(kind.code);
            EXPECT_EQ(settings::barsshown, c.barsshown);
        }
    }
}

TEST_F(LowerFrame, WithoutAnyDayTheEmptyFrame)
{
    tests::loaddaily({});
    for (const kindframe& kind : kinds) {
        SCOPED_TRACE(kind.code);
        // A marker text: with no bar to take dates from, the drawing must leave it as it is.
        chartstate.lowercaptions.label(10).text = "24/01/05-24/03/29";
        pane.forget();
        drawkind(kind.code);
        EXPECT_EQ(settings::charttype, kind.code);
        EXPECT_EQ(label(7), kind.title);
        EXPECT_EQ(label(10), "24/01/05-24/03/29") << "no bar: the date range stays";
        EXPECT_TRUE(separatorxs(pane).empty());
        const auto border = lines(pane, colour(settings::chartline_color));
        EXPECT_EQ(border.size(), 2u);
        EXPECT_EQ(settings::barsshown, 240);
    }
}

TEST_F(LowerFrame, TheUsersCountComesBackWhenADrawingFails)
{
    // With 95 days the fit lowers the count from 240 to 90, so finding 240 after a failure proves
    // that it was restored. With 240 days loaded the check would pass without any restoring.
    loadrising(95);
    for (const kindframe& kind : kinds) {
        SCOPED_TRACE(kind.code);
        FailingCanvas failing(960, 480);
        // The exception must not leave the screen drawing, or this call would end the test. The
        // print passes it on, but only after putting the count back.
        drawkind(kind.code, &failing);
        EXPECT_EQ(settings::barsshown, 240) << "the screen drawing ends where it stands";
        FailingCanvas failingpage(794, 1123);
        EXPECT_THROW(printkind(kind.code, &failingpage), std::runtime_error) << "the print command reports it";
        EXPECT_EQ(settings::barsshown, 240);
    }
}

TEST_F(LowerFrame, TheCaptionNamesTheUserWhenLoggedOn)
{
    loadrising(60);
    store::currentcompanyname = "トヨタ";
    store::currentstockcode = 7203;
    for (const kindframe& kind : kinds) {
        SCOPED_TRACE(kind.code);
        // The kind before left a user name, which would put the user's part into the first
        // caption.
        chartstate.logonusername.clear();
        drawkind(kind.code);
        EXPECT_EQ(chartstate.lowercaptions.windowcaption, "チャート銘柄：トヨタ(7203)");
        chartstate.logonusername = "yamada";
        drawkind(kind.code);
        EXPECT_EQ(chartstate.lowercaptions.windowcaption, "ユーザ情報：yamada　チャート銘柄：トヨタ(7203)");
    }
}

TEST_F(LowerFrame, ThePrintBandBelowTheDailyChart)
{
    loadrising(240);
    const double g = 842;  // 0.05 of 16,845 twips
    struct Case {
        float share;
        double band;   // PH
        double upper;  // UH
    };
    // Each chart gets its share of the 16,845 twips less one margin of 842, without the fraction.
    // At 0.6 the upper chart has 10107 - 842 = 9265 and the band 6738 - 842 = 5896. At 0 the upper
    // height stops at 0 instead of going negative, and the band takes 16003.
    const Case cases[] = {{0.5f, 7580, 7580}, {0.6f, 5896, 9265}, {0.0f, 16003, 0}};
    for (const Case& c : cases) {
        settings::mainchartshare = c.share;
        for (const kindframe& kind : kinds) {
            SCOPED_TRACE(::testing::Message() << kind.code << " at share " << c.share);
            page.forget();
            printkind(kind.code);
            EXPECT_DOUBLE_EQ(page.scaleTop(), 3 * g + c.upper + c.band);
            EXPECT_DOUBLE_EQ(page.scaleTop() + page.scaleHeight(), -(g + U));
            EXPECT_DOUBLE_EQ(page.scaleLeft(), -4 * U);
            EXPECT_DOUBLE_EQ(page.scaleLeft() + page.scaleWidth(), 11910);
            const auto title = textcall(page, kind.title);
            ASSERT_NE(title, nullptr);
            EXPECT_DOUBLE_EQ(title->x1, U);
            EXPECT_DOUBLE_EQ(title->y1, g + c.band);
            EXPECT_EQ(title->font.size, 13) << "the title four points larger";
            const auto range = textcall(page, "24/01/08-24/12/06");
            ASSERT_NE(range, nullptr);
            EXPECT_DOUBLE_EQ(range->x1, 11910 - 13 * U);
            EXPECT_DOUBLE_EQ(range->y1, g + c.band);
            EXPECT_EQ(range->font.size, 9);
            const auto texts = page.shown(DrawKind::Text);
            // Four kinds lift the top label half a unit above the band's top; the kagi chart
            // writes it level with the top.
            EXPECT_DOUBLE_EQ(texts[texts.size() - 2].y1, c.band + kind.printtop * U) << "the top end label";
            EXPECT_DOUBLE_EQ(texts.back().y1, U / 2);
        }
    }
    EXPECT_EQ(page.fontSize(), 9) << "the font size is put back";
}

TEST_F(LowerFrame, ThePrintColourRule)
{
    loadrising(240);
    // Both switches are needed for the kagi chart to draw its line and legend; otherwise its row
    // would have nothing to check.
    settings::current_check = 1;
    settings::key_check = 1;
    const Color black = 0;
    const Color grey = platform::rgb(128, 128, 128);
    const Color green = platform::rgb(0, 255, 0);
    for (const kindframe& kind : kinds) {
        SCOPED_TRACE(kind.code);
        chartstate.printincolour = false;
        page.forget();
        printkind(kind.code);
        // In black printing the rule covers every recorded call, grid and legends included.
        for (const DrawCall& call : page.shown()) {
            EXPECT_EQ(call.color, black) << call.text;
        }

        chartstate.printincolour = true;
        page.forget();
        printkind(kind.code);
        for (const DrawCall& call : page.shown(DrawKind::Text)) {
            // Legends share the caption row, at 842 + 7580, with the title and the date range. The
            // x limits leave those two out: the title starts at 189 and the range at 11910 - 13 *
            // 189 = 9453, while legends lie from 4065 up to there.
            if (call.y1 == 842 + 7580.0 && call.x1 >= 11910 / 2.0 - 10 * U && call.x1 < 11910 - 13 * U) {
                EXPECT_NE(call.color, black) << "a legend keeps its line's colour: " << call.text;
            } else {
                EXPECT_EQ(call.color, black) << "white text prints black: " << call.text;
            }
        }
        // Keeps the loop below from passing for want of any dotted line.
        EXPECT_FALSE(gridys(page).empty());
        for (const DrawCall& call : page.shown(DrawKind::Line)) {
            if (call.style == platform::LineStyle::Dot) {
                EXPECT_EQ(call.color, grey);
            }
        }
        EXPECT_FALSE(lines(page, green).empty()) << "the first line keeps its colour";
    }
}

/// A kind that draws the shown bars' candles on a fixed range, as the pattern charts do.
class candlekind : public lowerchartkind {
public:
    int code() const override { return 150; }
    std::string title() const override { return "candles"; }
    const lowerframestyle& style() const override { return style_; }
    void computevalues(const lowerframe&) override {}
    lowerscale scale(const lowerframe&) const override { return {1100, 900, 50}; }
    std::array<lowerlegend, 2> legends(const lowerframe&) const override { return {}; }
    void drawbar(lowerframe& frame, int k) override { frame.drawcandle(k); }

private:
    lowerframestyle style_;
};

/// A kind whose values are one flat value: the frame widens its range.
class flatkind : public lowerchartkind {
public:
    // Asks the frame to widen a range whose two ends are equal; without it the range would have no
    // height to scale by.
    explicit flatkind(double value) : value_(value) { style_.widenflatrange = true; }
    int code() const override { return 150; }
    std::string title() const override { return "flat"; }
    const lowerframestyle& style() const override { return style_; }
    void computevalues(const lowerframe&) override {}
    lowerscale scale(const lowerframe&) const override { return {value_, value_, 0}; }
    std::array<lowerlegend, 2> legends(const lowerframe&) const override { return {}; }
    // The magnitude is used because a tenth of a negative value would point downwards: for -50 the
    // top is -45, not -55.
    void drawbar(lowerframe& frame, int) override { ys = {frame.y(value_ + std::abs(value_) / 10), frame.y(value_)}; }

    std::pair<double, double> ys;  // of the range's top and of the value

private:
    double value_;
    lowerframestyle style_;
};

TEST_F(LowerFrame, AFlatRangeIsWidenedByATenthOfItsMagnitudeEachWay)
{
    load({tests::pricebar(1080, 920, 1050, 1000, 950)});
    settings::barsshown = 1;
    // The negative value shows that the widening goes by magnitude: -50 gives -55 to -45, still
    // with the top above the bottom.
    for (const double value : {50.0, -50.0}) {
        SCOPED_TRACE(value);
        flatkind kind(value);
        lowerchartdraw(pane, kind, 1);
        EXPECT_DOUBLE_EQ(kind.ys.first, H) << "the top a tenth of the magnitude above";
        EXPECT_DOUBLE_EQ(kind.ys.second, H / 2) << "the value in the middle";
    }
}

TEST_F(LowerFrame, CandlesOnScreenAndTheirPrintRule)
{
    // A rising bar and a falling one.
    load({tests::pricebar(1080, 920, 1050, 1000, 950), tests::pricebar(1080, 920, 950, 1000, 1050)});
    settings::barsshown = 2;
    settings::chartgappercent = 10;
    // Both colours, and the up colour in the table below, are read before the loop, which
    // overwrites chartup_color for each case.
    const Color red = colour(settings::chartup_color);
    const Color cyan = colour(settings::chartdown_color);
    struct Case {
        const char* name;
        bool print;
        bool colour;
        std::uint8_t fill;
        std::int32_t up;
        DrawKind risingbody;
        Color risingcolour;
        Color fallingcolour;
    };
    // On screen the fill switch decides whether a rising body is filled. In print colour decides:
    // in black a rise is outlined, which tells it from the filled fall, and in colour it is
    // filled. A white rise is the exception, outlined in black since white would not show on
    // paper.
    const Case cases[] = {
        {"screen, filled", false, false, 1, settings::chartup_color, DrawKind::FilledBox, red, cyan},
        {"screen, outlined", false, false, 0, settings::chartup_color, DrawKind::Box, red, cyan},
        {"print in black", true, false, 1, settings::chartup_color, DrawKind::Box, 0, 0},
        {"print in colour", true, true, 1, settings::chartup_color, DrawKind::FilledBox, red, cyan},
        {"print of a white rise", true, true, 1, 16777215, DrawKind::Box, 0, cyan},
        {"print in black of a black rise", true, false, 1, 0, DrawKind::Box, 0, 0},
        {"print in colour of a black rise", true, true, 1, 0, DrawKind::FilledBox, 0, cyan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings::boxfillstyle_check = c.fill;
        settings::chartup_color = c.up;
        chartstate.printincolour = c.colour;
        RecordingCanvas& canvas = c.print ? page : pane;
        canvas.forget();
        candlekind kind;
        c.print ? lowerchartprint(canvas, kind, 2) : lowerchartdraw(canvas, kind, 2);
        const double X = (c.print ? 11910 : W) / 2;
        const auto rising = canvas.shown(c.risingbody);
        // The bars are drawn left to right, so front() is the rising body and back() the falling
        // one even when both are filled boxes in one list. When the rise is outlined, the filled
        // list holds the fall without it.
        const auto falling = canvas.shown(DrawKind::FilledBox);
        ASSERT_FALSE(rising.empty());
        ASSERT_FALSE(falling.empty());
        EXPECT_EQ(rising.front().color, c.risingcolour);
        // With a gap of 10 percent, a tenth of the bar's width stays free on each side: on screen
        // the bar is 7200 wide and its body runs from 720 to 6480.
        EXPECT_DOUBLE_EQ(rising.front().x1, X / 10) << "the candle gap";
        EXPECT_DOUBLE_EQ(rising.front().x2, X - X / 10);
        EXPECT_EQ(falling.back().color, c.fallingcolour);
        EXPECT_DOUBLE_EQ(falling.back().x1, X + X / 10);
    }
}

}  // namespace
}  // namespace qarn::chart::testing
