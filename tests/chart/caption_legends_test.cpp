/*
 * Checks the texts, shown flags and background colours of the chart legends, the size and place of
 * the pop-up that holds them, and the stepping through composite chart lines. Most tests put
 * settings and latest values straight into the globals, call a legend function and compare the
 * lines it returns, so no chart is drawn. The pop-up tests pass in their own text-width function,
 * which makes the widths plain arithmetic. The composite tests change the selected line and follow
 * what is stored, returned and named. Settings, chart state and system tables are shared by the
 * whole process, so the fixture clears them on both sides of each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/captions/formula_legends.h"
#include "chart/captions/indicator_legends.h"
#include "chart/captions/legend_popup.h"
#include "chart/captions/legend_text.h"
#include "chart/captions/price_legends.h"
#include "chart/captions/ranking_lines.h"
#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/composite_lines.h"
#include "settings/settings.h"
#include "store/system_tables.h"

namespace qarn::chart {
namespace {

platform::Money m(double value) { return moneyof(value); }

class Legends : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    // Static and separate from SetUp, so that the stepping test can also call it between charts
    // and no chart's lines carry over to the next.
    static void clear()
    {
        settings::resetsettings();
        resetchartstate();
        store::resetsystemtables();
    }
    latestvaluesrecord& latest() { return chartstate.latestvalues; }
};

TEST_F(Legends, ValuesRoundHalfAwayFromZeroAndPeriodsAlignRight)
{
    // At most two decimals are kept and trailing zeros are dropped. -0.125 must give -0.13;
    // rounding halves to even would give -0.12.
    const std::vector<std::pair<double, std::string>> values{
        {12.5, "12.5"}, {3, "3"}, {56.789, "56.79"}, {-0.125, "-0.13"}, {0.005, "0.01"}, {-999, "-999"}, {1234.5, "1234.5"}};
    for (const auto& [value, text] : values) {
        EXPECT_EQ(legendvalue(m(value)), text) << value;
    }
    // Periods are filled on the left to three places; a longer one such as 1000 keeps all its
    // digits.
    const std::vector<std::pair<int, std::string>> periods{{5, "  5"}, {25, " 25"}, {200, "200"}, {1000, "1000"}};
    for (const auto& [period, text] : periods) {
        EXPECT_EQ(legendperiod(period), text) << period;
    }
    // The count is held between 0 and 10, so 13 gives ten blanks and -2 gives none.
    EXPECT_EQ(fillblanks(13), std::string(10, ' ')) << "the fill runs take ten blanks at most";
    EXPECT_EQ(fillblanks(-2), "");
}

TEST_F(Legends, NamedLinesLineUpTheirValuesUpToTenBlanks)
{
    struct Case {
        const char* name;
        std::vector<namedline> lines;
        std::vector<std::string> texts;
    };
    // Each name is filled to one more than the longest name's bytes, a wide character counting
    // two: beside a name of 8 bytes, one of 4 gets 8 + 1 - 4 = 5 blanks. An unchecked line's name
    // counts too: ＡＢＣ, hidden, gives the nameless line above it 6 + 1 = 7 blanks after its leading
    // one.
    const std::vector<Case> cases{
        {"names of 4 and 8 bytes",
         {{1, "ＡＢ", 1, m(1.5)}, {1, "ＡＢＣＤ", 2, m(-2)}},
         {" ＡＢ     　（1.5）　　　", " ＡＢＣＤ 　（-2）　　　"}},
        {"only the third named and checked",
         {{0, "", 1, 0}, {0, "", 2, 0}, {1, "ＲＳＩ", 3, m(7)}},
         {"", "", " ＲＳＩ 　（7）　　　"}},
        {"a checked line without a name",
         {{1, "", 1, m(2)}, {0, "ＡＢＣ", 2, 0}},
         {"        　（2）　　　", ""}},
        {"twelve bytes narrower",
         {{1, "ＡＢＣＤＥＦＧ", 1, m(1)}, {1, "x", 2, m(2)}},
         {" ＡＢＣＤＥＦＧ 　（1）　　　", " x" + std::string(10, ' ') + "　（2）　　　"}},
        {"all names empty",
         {{1, "", 1, m(4)}},
         {"   　（4）　　　"}},
    };
    for (const Case& c : cases) {
        const legendlines legend = namedlinelegend(c.lines);
        // The loop is bounded by texts but also reads c.lines[k], so a case needs at least as many
        // lines as texts.
        for (std::size_t k = 0; k < c.texts.size(); ++k) {
            EXPECT_EQ(legend[k].text, c.texts[k]) << c.name << " line " << k + 1;
            EXPECT_EQ(legend[k].shown, c.lines[k].check == 1) << c.name;
            // The background is passed on for hidden lines as well, though their text is empty.
            EXPECT_EQ(legend[k].background, c.lines[k].colour) << c.name;
        }
    }
}

TEST_F(Legends, FormulaChartsReadTheirOwnLinesAndValues)
{
    settings::original5_check = 0;
    settings::original6_check = 0;
    settings::original7_check = 1;
    settings::original7_koumoku = "ＡＢＣ";
    settings::original7_color = 77;
    // The latest values count from zero across the formula charts, so the line set by original7
    // reads index 6, yet it stands at index 2 in the legend of chart 830.
    latest().formulalatest[6] = m(12.345);
    const legendlines chart3 = formulalegend(830);
    EXPECT_EQ(chart3[2], (legendline{" ＡＢＣ 　（12.35）　　　", true, 77}));
    EXPECT_EQ(chart3[0].text, "");
    EXPECT_FALSE(legendhastext(formulalegend(810))) << "formula chart 1 with both lines unchecked";
}

TEST_F(Legends, MinuteCompositeChartsReadTheirOwnLinesAndTheSharedValues)
{
    // Set once before the loop, because charts 4 to 8 read the same latest values; only names,
    // checks and colours belong to a chart.
    latest().compositelatest[0] = m(1.235);
    latest().compositelatest[1] = m(-1.235);
    latest().compositelatest[11] = m(2.10);
    for (int chart = 4; chart <= 8; ++chart) {
        SCOPED_TRACE(chart);
        const compositechart& composite = compositechartof(chart);
        for (std::size_t k = 0; k < composite.lines.size(); ++k) {
            *composite.lines[k].check = 0;
            // The chart table points at its names as const. The settings behind them are ordinary
            // variables, which is what makes writing through the cast allowed.
            const_cast<std::string&>(*composite.lines[k].name) = "";
            // The colour encodes chart and index, so a legend that read another chart's line would
            // show it: index 6 of chart 8 is 806.
            const_cast<std::int32_t&>(*composite.lines[k].colour) = chart * 100 + static_cast<int>(k);
        }
        const auto line = [&](std::size_t k, std::uint8_t check, const char* name) {
            *composite.lines[k].check = check;
            const_cast<std::string&>(*composite.lines[k].name) = name;
        };
        line(0, 1, "ＡＢＣＤＥ");    // 10 bytes
        line(1, 1, "");              // an empty name
        line(2, 0, "ＡＢＣＤＥＦＧ");  // 14 bytes, hidden, sets the width 15
        line(3, 2, "y");             // neither 0 nor 1: hidden
        if (chart == 8) {
            line(11, 1, "十二");
        }
        const legendlines legend = compositelegend(chart);
        // The width is 14 + 1 = 15, set by the hidden third name, so a name of 10 bytes gets 5
        // blanks.
        EXPECT_EQ(legend[0].text, " ＡＢＣＤＥ     　（1.24）　　　");
        EXPECT_EQ(legend[1].text, " " + std::string(10, ' ') + "　（-1.24）　　　") << "ten blanks at most";
        EXPECT_EQ(legend[2], (legendline{"", false, chart * 100 + 2}));
        EXPECT_EQ(legend[3], (legendline{"", false, chart * 100 + 3}));
        EXPECT_EQ(legend[0].background, chart * 100);
        // 十二 takes 4 bytes and would need 15 - 4 = 11 blanks; the limit cuts that to ten. On the
        // other charts this entry stays empty.
        EXPECT_EQ(legend[11].text, chart == 8 ? " 十二" + std::string(10, ' ') + "　（2.1）　　　" : "");
        EXPECT_EQ(legend[6].background, chart == 8 ? 806 : 0) << "only chart 5 has lines 7 to 12";
    }
}

TEST_F(Legends, MinuteChartShowsItsTwoAverages)
{
    settings::timeidou1_check = 1;
    settings::timeidou1_number = 3;
    settings::timeidou1_color = 11;
    // A check must be exactly 1 to show its line, so 2 counts as off here and not as true.
    settings::timeidou2_check = 2;
    settings::timeidou2_number = 1200;
    settings::timeidou2_color = 22;
    latest().timeidou1value = m(1000.125);
    latest().timeidou2value = m(-3.5);
    legendlines legend = minutelegend();
    EXPECT_EQ(legend[0], (legendline{"  3本移動平均　（1000.13）", true, 11}));
    EXPECT_EQ(legend[1], (legendline{"", false, 22})) << "a check of 2 hides the line";
    settings::timeidou2_check = 1;
    legend = minutelegend();
    EXPECT_EQ(legend[1], (legendline{"1200本移動平均　（-3.5）", true, 22}));
    // The entries past the two averages stay empty; joining the two texts tests both at once.
    EXPECT_EQ(legend[2].text + legend[3].text, "");
    settings::timeidou1_check = settings::timeidou2_check = 0;
    EXPECT_FALSE(legendhastext(minutelegend()));
}

TEST_F(Legends, DailyAveragesAndBandsByTheirChecks)
{
    settings::dayidou1_check = 1;
    settings::dayidou2_check = 2;  // not 1: not drawn
    settings::dayidou3_check = 1;
    settings::dayidou1_number = 25;
    settings::dayidou3_number = 200;
    settings::dayidou1_color = 11;
    settings::daykairi_check = 1;
    settings::daykairi_ritu = 10;
    settings::daykairi_color = 44;
    // The third average has no value. Its line is still listed, with novaluemoney printed as -999,
    // because the check alone decides whether it is shown.
    chartstate.dailymavalues = {m(1234.567), m(1), novaluemoney};
    chartstate.dailybandvalues = {m(1358), m(1111.1)};
    const legendlines legend = dailylegend();
    EXPECT_EQ(legend[0], (legendline{" 25日移動平均　（1234.57）", true, 11}));
    EXPECT_EQ(legend[1].text, "");
    EXPECT_FALSE(legend[1].shown);
    EXPECT_EQ(legend[2].text, "200日移動平均　（-999）") << "too few bars for the average";
    // Both envelope bands share one entry and one colour, with the first average's period, 25, in
    // each half. The two adjacent literals join into one string.
    EXPECT_EQ(legend[3], (legendline{" 25日移動平均＋10％乖離　（1358）" " 25日移動平均－10％乖離　（1111.1）", true, 44}));

    settings::dayidou1_check = settings::dayidou3_check = settings::daykairi_check = 0;
    EXPECT_FALSE(legendhastext(dailylegend()));
}

TEST_F(Legends, WeeklyAndMonthlyChartsWithTheirMarginLines)
{
    settings::weekidou1_check = 1;
    settings::weekidou1_number = 13;
    settings::weekkairi_check = 1;
    settings::weekkairi_ritu = 5;
    settings::monthidou2_check = 1;
    settings::monthidou2_number = 6;
    settings::chartsinyouurizan_color = 5;
    settings::chartsinyoukaizan_color = 6;
    latest().weeklyaverages[0] = m(500.25);
    latest().weeklyenvelope = {m(525), m(475)};
    latest().weeklymargin = {m(1000), m(2500.5)};
    latest().monthlyaverages[1] = m(480);

    // The first argument picks the period, 20 for weekly and 30 for monthly; the second picks the
    // sub-chart, 1 for volume and 2 for margin.
    legendlines weekly = periodlegend(20, 1);
    EXPECT_EQ(weekly[0].text, " 13週移動平均　（500.25）");
    EXPECT_EQ(weekly[3].text, " 13週移動平均＋5％乖離　（525） 13週移動平均－5％乖離　（475）");
    EXPECT_EQ(weekly[4].text, "") << "the volume sub-chart has no margin lines";

    weekly = periodlegend(20, 2);
    EXPECT_EQ(weekly[4].text, "") << "no balances in the shown window";
    // The margin lines need both the margin sub-chart and this flag. The two calls on either side
    // of this line differ in nothing else.
    chartstate.marginsubchartshown = true;
    weekly = periodlegend(20, 2);
    EXPECT_EQ(weekly[4], (legendline{"信用売り残   　（1000）", true, 5}));
    EXPECT_EQ(weekly[5], (legendline{"信用買い残   　（2500.5）", true, 6}));

    // Only the second monthly average is checked, and it keeps its own index 1: an unchecked line
    // before it leaves an empty entry and does not move it up.
    const legendlines monthly = periodlegend(30, 1);
    EXPECT_EQ(monthly[1].text, "  6月移動平均　（480）");
    EXPECT_EQ(monthly[0].text, "");

    // The margin flag is still set from above, so this also holds that the volume sub-chart keeps
    // the margin lines out.
    settings::weekidou1_check = settings::weekkairi_check = 0;
    EXPECT_FALSE(legendhastext(periodlegend(20, 1))) << "all four checks off with the volume sub-chart";
}

TEST_F(Legends, IndicatorKinds)
{
    using namespace settings;
    // The settings and values for all kinds are written together before the table is read. What is
    // not set stays as the fixture's reset left it, which is why the SAR lines of kind 160 print
    // -999.
    rsi1_check = 1;
    rsi1_number = 14;
    rsi1_color = 3;
    latest().rsi1latest = m(56.789);
    stochastics_check = 0;
    stochasticsk_number = 9;
    reverse_check = 0;
    correlation_check = 0;
    correlation_color = 8;
    correlationplot_color = 9;
    latest().correlationgamma = m(0.91234);
    dekidakaidou1_check = 1;
    dekidakaidou1_number = 1000;
    latest().volumeaverage1latest = m(250000);
    key_check = 1;
    key_teiritu = 7;
    latest().kagilastturncount = m(12);
    latest().volumepricelastshare = m(3.1416);
    chartup_color = 21;
    chartdown_color = 22;
    pointandfigure_check = 1;
    pointandfigure_teiritu = 2;
    latest().pointfigurepointcount = m(40);
    ichimoku_check = 1;
    ichimokukijyun_number = 26;
    latest().ichimokulatestvalues[0] = m(700);

    struct Case {
        int kind;
        std::size_t line;
        legendline expected;
    };
    // Shown and text are separate: kinds 140 and 180, with their checks at 0, give an empty first
    // line that still counts as shown, while kind 80 gives one that is not. The volume price share
    // keeps its four decimals, 3.1416, where the RSI value 56.789 is rounded to 56.79.
    const std::vector<Case> cases{
        {70, 0, {" 14日ＲＳＩ　（56.79）　　", true, 3}},
        {80, 0, {"", false, 0}},
        {80, 1, {"", false, 0}},
        {140, 0, {"", true, 0}},
        {180, 0, {"", true, 8}},
        {180, 1, {" γ値（相関係数）：0.91    ", true, 9}},
        {160, 0, {" ＳＡＲＢ（-999）    ", true, 21}},
        {160, 1, {" ＳＡＲＳ（-999）    ", true, 22}},
        {40, 0, {"1000日移動平均　（250000）", true, 0}},
        {100, 0, {"  7％かぎ足　転換数（12）", true, 0}},
        {130, 0, {" 出来高比率　（3.1416）", true, 21}},
        {170, 0, {"Ｐ＆Ｆ値幅率：2％　総ポイント数：40", true, 21}},
        {110, 0, {" 26日基準線　　　　（700）", true, 0}},
    };
    for (const Case& c : cases) {
        // line counts from zero in the table; the message adds 1 to name it as the other tests do.
        EXPECT_EQ(indicatorlegend(c.kind)[c.line], c.expected) << "kind " << c.kind << " line " << c.line + 1;
    }
    dekidakaidou1_check = 0;
    EXPECT_FALSE(legendhastext(indicatorlegend(40))) << "both volume averages off";
    // legendhastext goes by the text: the first line of kind 140 has shown set, yet the legend
    // counts as empty.
    EXPECT_FALSE(legendhastext(indicatorlegend(140))) << "reverse watch off";

    reverse_check = 1;
    reverse_number = 25;
    latest().reversewatchlastki = m(980.5);
    latest().reversewatchlastdi = m(12000);
    // Both averages of the reverse watch take the one period, reverse_number, and share a line.
    EXPECT_EQ(indicatorlegend(140)[0].text, " 25日移動平均（980.5） 25日出来高移動平均（12000）");
    correlation_check = 1;
    latest().correlationalpha = m(0.5);
    latest().correlationbeta = m(-1.25);
    EXPECT_EQ(indicatorlegend(180)[0].text, " α値（切片）　　：0.5 　β値（傾き）　　：-1.25　　    ");
}

TEST_F(Legends, BollingerLowerHalvesStartInOneColumn)
{
    using namespace settings;
    bollinger_check = 1;
    bollinger_number = 20;
    bollinger_check1 = 1;
    bollinger_check2 = 1;
    bollinger_check3 = 0;
    bollingerhensa2_color = 32;
    latest().bollingerlastmiddle = m(120);
    latest().bollingerlastupper = {m(123.5), m(130.25), m(140)};
    latest().bollingerlastlower = {m(116.5), m(109.75), m(100)};
    legendlines legend = indicatorlegend(150);
    EXPECT_EQ(legend[0].text, " 20日移動平均　（120）");
    // The blank after 123.5 makes it as wide as 130.25, the longest upper value shown, so that the
    // lower halves begin in the same column.
    EXPECT_EQ(legend[1].text, " 20日移動平均＋１標準偏差　（123.5 ） 20日移動平均－１標準偏差　（116.5）");
    EXPECT_EQ(legend[2], (legendline{" 20日移動平均＋２標準偏差　（130.25） 20日移動平均－２標準偏差　（109.75）", true, 32}));
    EXPECT_EQ(legend[3].text, "");

    bollinger_check1 = bollinger_check2 = 0;
    bollinger_check3 = 1;
    legend = indicatorlegend(150);
    // The two longer upper values are still stored, but their pairs are off and no longer count:
    // 140 gets no blank.
    EXPECT_EQ(legend[3].text, " 20日移動平均＋３標準偏差　（140） 20日移動平均－３標準偏差　（100）");
}

TEST_F(Legends, SecondStockKinds)
{
    store::currentcompanyname = "トヨタ自動車";
    store::currentstockcode = 7203;
    store::secondcompanyname = "日経平均";
    store::secondstockcode = 1001;
    settings::dayidou1_color = 1;
    settings::dayidou2_color = 2;
    latest().spreadlast = m(-12.345);
    latest().priceratiolast = {m(101.5), m(99)};
    EXPECT_EQ(secondstocklegend(920)[0], (legendline{" トヨタ自動車(7203)－日経平均(1001)：さや（-12.35）", true, 1}));

    legendlines ratio = secondstocklegend(930);
    EXPECT_EQ(ratio[0], (legendline{" トヨタ自動車(7203)：株価比率（101.5）", true, 1}));
    // The shorter name is filled in front with wide blanks up to the longer one: six characters
    // against four gives two.
    EXPECT_EQ(ratio[1], (legendline{" 　　日経平均(1001)：株価比率（99）", true, 2}));
    // Only the names change places, so the codes show which stock each line belongs to: the short
    // name now stands first, with 7203, and takes the blanks.
    std::swap(store::currentcompanyname, store::secondcompanyname);
    ratio = secondstocklegend(930);
    EXPECT_EQ(ratio[0].text, " 　　日経平均(7203)：株価比率（101.5）");

    store::currentcompanyname = "ＡＢＣＤＥＦＧＨＩＪＫＬ";
    store::secondcompanyname = "Ｘ";
    // Twelve characters against one would need eleven blanks; the fill stops at eight.
    EXPECT_EQ(secondstocklegend(930)[1].text, " 　　　　　　　　Ｘ(1001)：株価比率（99）") << "eight blanks at most";

    settings::daykairi_check = 1;
    settings::daykairi_ritu = 10;
    settings::dayidou1_number = 25;
    settings::daykairi_color = 4;
    latest().secondbandlast = {m(550), m(450)};
    const legendlines daily = secondstocklegend(910);
    EXPECT_EQ(daily[3], (legendline{" 25日移動平均＋10％乖離　（550） 25日移動平均－10％乖離　（450）", true, 4}));
    // The band needs just its own check: the first average is unchecked and gives no text, but its
    // period 25 is still used in the band's text.
    EXPECT_EQ(daily[0].text, "");
    EXPECT_FALSE(legendhastext(secondstocklegend(940)));
}

TEST_F(Legends, RankingLinesByPeriodSectionAndTitleWidth)
{
    settings::mnutousyou1_color = 100;
    settings::mnutousyou2_color = 200;
    settings::mnutentou_color = 300;
    rankingplace place;
    // The period picks the word in both rank texts: 0 gives none, 1 the weekly word and 2 the
    // monthly one.
    place.period = 1;
    // Item 1 is left at its defaults, which are not ranked. The last two numbers are the rank in
    // the whole market and the rank in the section.
    place.items[0] = {true, "値上率    ", 3.456, 12, 3};
    place.items[2] = {true, "出来高増加率", -3.456, 12345, 678};
    place.items[3] = {true, "ABCDEFGHIJ", 2, 1, 1};
    legendlines lines = rankinglines(place, 1);
    // A title is cut to five characters and then filled to 11 bytes. Here that is three wide
    // characters and two of the title's own blanks, 8 bytes, so three more are added; ABCDE takes
    // 5 bytes and gets six.
    EXPECT_EQ(lines[0], (legendline{" 値上率  " + std::string(3, ' ') + "（全市場週間順位：  12位，プライム週間順位：   3位）：3.46",
                                    true, 100}));
    EXPECT_EQ(lines[1], (legendline{"", false, 100})) << "an item not ranked leaves a gap";
    EXPECT_EQ(lines[2].text, " 出来高増加 （全市場週間順位：12345位，プライム週間順位： 678位）：-3.45")
        << "five two-byte characters are ten bytes; five digits are not padded";
    EXPECT_EQ(lines[3].text.substr(0, 15), " ABCDE      （") << "five one-byte characters get six blanks";

    place.period = 0;
    // The second argument is the market section. It picks both the section's name in the text and
    // the colour: 1, 2 and 3 give 100, 200 and 300.
    lines = rankinglines(place, 2);
    EXPECT_EQ(lines[3].text, " ABCDE      （全市場順位：   1位，スタンダード順位：   1位）：2");
    EXPECT_EQ(lines[3].background, 200);
    place.period = 2;
    lines = rankinglines(place, 3);
    EXPECT_EQ(lines[3].text, " ABCDE      （全市場月間順位：   1位，グロース月間順位：   1位）：2");
    EXPECT_EQ(lines[3].background, 300);
    EXPECT_FALSE(legendhastext(rankinglines(rankingplace{}, 1))) << "no item ranked";
}

TEST_F(Legends, PopUpStacksUsedLinesAndTakesTheWidestText)
{
    legendlines lines;
    lines[0] = {"", false, 0};
    lines[1] = {std::string(10, 'a'), true, 0};    // 10 bytes: (15 + 15) per pixel
    lines[2] = {std::string(30, 'b'), false, 0};   // hidden, still counted in the width
    lines[8] = {"", true, 0};                      // shown without text: a line of 210
    // One pixel per byte, so the expected widths follow from the text lengths alone.
    const auto extent = [](const std::string& text) { return static_cast<double>(text.size()); };
    const legendpopupplace place = legendpopuplayout(lines, extent, 15, 1000, 2000, 30, 45, 0);
    EXPECT_EQ(place.heights[0], 0);
    // An entry neither shown nor filled takes no height, and neither does the hidden one with
    // text. The total is 204 for the line with text plus 210 for the shown line without any.
    EXPECT_EQ(place.heights[1], 204);
    EXPECT_EQ(place.heights[2], 0);
    EXPECT_EQ(place.heights[8], 210);
    EXPECT_EQ(place.height, 414);
    // The hidden text of 30 bytes is the widest, so the width is 18 x 30 = 540 twips, not the 300
    // that the shown text of 10 bytes would need.
    EXPECT_EQ(place.width, (15 + 3) * 30) << "22 bytes or more: twips per pixel + 3";
    EXPECT_EQ(place.left, 1030) << "line 1 unused: no allowance for it";
    EXPECT_EQ(place.top, 2045);

    struct Case {
        int bytes;
        int width;
    };
    // The allowance added to the twips per pixel shrinks as the text grows: 24 for 1 byte, 15 for
    // 10, and 3 from 22 bytes on.
    for (const Case& c : std::vector<Case>{{1, (15 + 24) * 1}, {10, (15 + 15) * 10}, {22, (15 + 3) * 22}, {40, 18 * 40}}) {
        legendlines one;
        one[0] = {std::string(static_cast<std::size_t>(c.bytes), 'x'), true, 0};
        const legendpopupplace single = legendpopuplayout(one, extent, 15, 0, 0, 10, 10, 0);
        EXPECT_EQ(single.width, c.width) << c.bytes << " bytes";
        // With the first line in use, the place moves by a further 102 to the right and 204 down,
        // beyond the offsets of 10 passed in.
        EXPECT_EQ(single.left, 10 + 102);
        EXPECT_EQ(single.top, 10 + 204);
    }
    legendlines full;
    // The allowance goes by bytes, not characters: four bytes give 21, and (15 + 21) x 2.5 = 90.
    full[0] = {"ＡＢ", true, 0};  // four bytes of code page 932 in two characters
    EXPECT_EQ(legendpopuplayout(full, [](const std::string&) { return 2.5; }, 15, 0, 0, 0, 0, 0).width, 90)
        << "(15 + 21) x 2.5 twips";

    // A font whose lines need more room makes every line that tall; a smaller one changes nothing.
    const legendpopupplace large = legendpopuplayout(lines, extent, 15, 1000, 2000, 30, 45, 375);
    EXPECT_EQ(large.heights[1], 375);
    EXPECT_EQ(large.heights[8], 375);
    EXPECT_EQ(large.height, 750);
    // 207 lies between the two normal heights, so it raises the line of 204 and leaves the one of
    // 210 as it is.
    EXPECT_EQ(legendpopuplayout(lines, extent, 15, 0, 0, 0, 0, 207).heights[1], 207);
    EXPECT_EQ(legendpopuplayout(lines, extent, 15, 0, 0, 0, 0, 207).heights[8], 210);
}

/// Composite chart line k: its check, name and formula.
void setlegendline(int chart, int k, std::uint8_t check, const std::string& name, const std::string& formula)
{
    // Charts and lines count from 1 here, the array from 0. at() throws for a line the chart does
    // not have, so a wrong number fails the test at once.
    const compositeline& line = compositechartof(chart).lines.at(static_cast<std::size_t>(k - 1));
    *line.check = check;
    const_cast<std::string&>(*line.name) = name;
    const_cast<std::string&>(*line.formula) = formula;
}
// Returns a reference to the setting itself, so that a test can set the selected line as well as
// read it.
std::int16_t& selected(int chart) { return *compositechartof(chart).selected; }
const std::string& name(int chart) { return chartstate.compositenames.at(static_cast<std::size_t>(chart - 1)); }

using CompositeLines = Legends;

TEST_F(CompositeLines, SteppingFindsTheNextQualifyingLineOnEveryChart)
{
    struct Case {
        const char* name;
        int from;
        int step;
        int expected;  // the line found
        int stored;    // the selected-line setting after the step
    };
    // Lines 2 and 5 qualify; 3 is checked without a formula, 4 has a formula and check 2.
    const std::vector<Case> cases{
        {"step 0 keeps a qualifying line", 2, 0, 2, 2},
        {"step 0 from 0 starts at 1", 0, 0, 2, 1},
        {"step 0 moves past a line that does not qualify", 3, 0, 5, 3},
        {"step 1 skips no formula and check 2", 2, 1, 5, 3},
        {"step 1 past the last wraps", 5, 1, 2, 6},
    };
    for (int chart = 1; chart <= 8; ++chart) {
        clear();
        setlegendline(chart, 2, 1, "二", "A");
        setlegendline(chart, 3, 1, "三", "");
        setlegendline(chart, 4, 2, "四", "B");
        setlegendline(chart, 5, 1, "五", "C");
        for (const Case& c : cases) {
            // Set again for each case, because compositenext writes the setting.
            selected(chart) = static_cast<std::int16_t>(c.from);
            // The stepped number is stored first and the search starts from there, so the line
            // stored and the line found can differ. From 2 with step 1, 3 is stored; 3 has no
            // formula and 4 has check 2, so 5 is returned. From 5, 6 is stored, and the search
            // runs past the end round to 2.
            EXPECT_EQ(compositenext(chart, c.step), c.expected) << "chart " << chart << ": " << c.name;
            EXPECT_EQ(selected(chart), c.stored) << "chart " << chart << ": " << c.name;
            EXPECT_EQ(name(chart), c.expected == 2 ? "二" : "五") << "chart " << chart << ": " << c.name;
        }
    }
}

TEST_F(CompositeLines, MinuteChartFiveHasTwelveLinesFromTwoBlocks)
{
    settings::complex91_check = 1;
    settings::complex91_analysis = "X";
    settings::complex91_koumoku = "七";
    settings::complex96_check = 1;
    settings::complex96_analysis = "Y";
    settings::complex96_koumoku = "十二";
    selected(8) = 6;
    EXPECT_EQ(compositenext(8, 1), 7);
    EXPECT_EQ(name(8), "七");
    selected(8) = 7;
    EXPECT_EQ(compositenext(8, 1), 12);
    EXPECT_EQ(name(8), "十二");
    selected(8) = 12;
    EXPECT_EQ(compositenext(8, 1), 7) << "past line 12 the search starts at line 1";
    // 12 + 1 is past the end, so 1 is stored, while the line found is 7.
    EXPECT_EQ(selected(8), 1);
}

TEST_F(CompositeLines, NoQualifyingLineGivesLineOneWithoutAName)
{
    setlegendline(1, 3, 1, "三", "A");
    selected(1) = 3;
    // The second argument chooses the action: 0 hides the selected line, 1 checks every line of
    // the chart.
    compositelineshow(1, 0);
    EXPECT_EQ(settings::complex3_check, 0) << "the selected line is hidden";
    // The search has to end even when no line qualifies. It then gives 1 and empties the stored
    // name, so no name of a hidden line is left behind.
    EXPECT_EQ(compositenext(1, 1), 1);
    EXPECT_EQ(name(1), "");

    compositelineshow(1, 1);
    for (const compositeline& line : compositechartof(1).lines) {
        EXPECT_EQ(*line.check, 1) << "showing all checks every line, with or without a formula";
    }
    EXPECT_EQ(compositenext(1, 0), 3) << "lines without a formula still do not qualify";

    selected(2) = 9;
    settings::complex21_check = 1;
    compositelineshow(2, 0);
    compositelineshow(9, 1);
    EXPECT_EQ(settings::complex21_check, 1) << "a selected line or chart out of range changes nothing";
}

TEST_F(CompositeLines, ValidationAtTheWindowsLoadCoversAllEight)
{
    setlegendline(1, 4, 1, "daily", "A");
    setlegendline(8, 11, 1, "minute", "B");
    // Stores the line found as each chart's selected line and sets its name. Chart 1 moves to 4
    // and chart 8 to 11, the one line that qualifies on each; chart 3 has none and gets 1.
    compositelinesvalidate();
    EXPECT_EQ(settings::ComplexchartDefault, 4);
    EXPECT_EQ(settings::Complex8chartDefault, 11);
    EXPECT_EQ(settings::Complex3chartDefault, 1);
    EXPECT_EQ(name(1), "daily");
    EXPECT_EQ(name(8), "minute");
}

TEST_F(CompositeLines, MenuCaptionsFollowTheSelectedLine)
{
    struct Case {
        const char* name;
        int chart;
        int line;
        std::uint8_t check;
        std::string title;
        std::string current;
        std::string expected;
    };
    // A checked line's title gives the caption up to its first blank, followed by the chart's
    // access key, so a title that begins with a blank leaves the key alone. Without a check or a
    // title, the default caption carries the selected line's number, up to １２ on chart 8. The keys
    // of minute charts 4, 6 and 8 are 1, 3 and 5, the chart number less 3.
    const std::vector<Case> cases{
        {"title up to its first blank", 1, 2, 1, "７５日 移動平均", "複合チャート１(&U)", "７５日(&U)"},
        {"the key text after a tab is kept", 2, 3, 1, "週足", "x\tCtrl+W", "週足(&U)\tCtrl+W"},
        {"unchecked: the default caption", 3, 4, 0, "月足", "y", "月足複合チャート４(&U)"},
        {"no title: the default caption", 4, 1, 1, "", "z", "分足複合チャート１(&1)"},
        {"a title beginning with a blank", 6, 1, 1, " 三", "", "(&3)"},
        {"line twelve of minute chart five", 8, 12, 0, "", "", "分足複合チャート１２(&5)"},
    };
    for (const Case& c : cases) {
        const compositeline& line = compositechartof(c.chart).lines.at(static_cast<std::size_t>(c.line - 1));
        *line.check = c.check;
        const_cast<std::string&>(*line.title) = c.title;
        selected(c.chart) = static_cast<std::int16_t>(c.line);
        // Of the caption passed in, just the part from the tab on is carried over: x is replaced,
        // while Ctrl+W stays.
        EXPECT_EQ(compositemenucaption(c.chart, c.current), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace qarn::chart
