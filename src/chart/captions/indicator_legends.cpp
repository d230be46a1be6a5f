/*
 * Builds the pop-up lines of the indicator kinds from the settings and chartstate.latestvalues.
 * indicatorlegend first runs a table-driven pass, which fills a line for each row of its kind and
 * leaves the legend empty for a kind without rows. The switch then writes the kinds that need
 * their own wording and, for kind 150, adds the bands below the line the table gave. The values
 * are read as they stand, so the chart has to be drawn before its legend is asked for.
 */
#include "chart/captions/indicator_legends.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "common/text_units.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

using Money = platform::Money;

/// One line of the period-line kinds: the name follows the period, the value follows "　（".
struct periodline {
    int kind;
    const char* name;
    // The settings and values are held by address, so a table built once still gives their current
    // contents whenever a legend is written.
    const std::int16_t* period;
    // Rows may share a check: both lines of kind 80 and all five of kind 110 switch on and off
    // together.
    const std::uint8_t* check;
    const std::int32_t* colour;
    const Money* value;
};

// The order of the rows within a kind is the order of the lines in the pop-up, because
// indicatorperiodlegend numbers the matching rows from the top. A new row has to go in at the
// place its line should have.
const std::vector<periodline>& legendperiodlines()
{
    using namespace settings;
    const latestvaluesrecord& v = chartstate.latestvalues;
    // Filled on the first call only. The rows point into chartstate.latestvalues, so that record
    // may be overwritten but must not move.
    static const std::vector<periodline> lines{
        {40, "日移動平均", &dekidakaidou1_number, &dekidakaidou1_check, &dekidakaidou1_color, &v.volumeaverage1latest},
        {40, "日移動平均", &dekidakaidou2_number, &dekidakaidou2_check, &dekidakaidou2_color, &v.volumeaverage2latest},
        {50, "日ＲＣＩ", &rci1_number, &rci1_check, &rci1_color, &v.rci1latest},
        {50, "日ＲＣＩ", &rci2_number, &rci2_check, &rci2_color, &v.rci2latest},
        {60, "日移動平均からの乖離率", &kairi1_number, &kairi1_check, &kairi1_color, &v.kairi1latest},
        {60, "日移動平均からの乖離率", &kairi2_number, &kairi2_check, &kairi2_color, &v.kairi2latest},
        {70, "日ＲＳＩ", &rsi1_number, &rsi1_check, &rsi1_color, &v.rsi1latest},
        {70, "日ＲＳＩ", &rsi2_number, &rsi2_check, &rsi2_color, &v.rsi2latest},
        {80, "日％Ｋ", &stochasticsk_number, &stochastics_check, &stochasticsk_color, &v.stochasticklatest},
        {80, "日％Ｄ", &stochasticsd_number, &stochastics_check, &stochasticsd_color, &v.stochasticdlatest},
        {90, "日ＶＲ", &dekidakavr1_number, &dekidakavr1_check, &dekidakavr1_color, &v.vr1latest},
        {90, "日ＶＲ", &dekidakavr2_number, &dekidakavr2_check, &dekidakavr2_color, &v.vr2latest},
        {110, "日基準線　　　", &ichimokukijyun_number, &ichimoku_check, &ichimokukijyun_color,
         &v.ichimokulatestvalues[0]},
        {110, "日転換線　　　", &ichimokutenkan_number, &ichimoku_check, &ichimokutenkan_color,
         &v.ichimokulatestvalues[1]},
        {110, "日先行スパン１", &ichimokusenkou1_number, &ichimoku_check, &ichimokusenkou1_color,
         &v.ichimokulatestvalues[2]},
        {110, "日先行スパン２", &ichimokusenkou2_number, &ichimoku_check, &ichimokusenkou2_color,
         &v.ichimokulatestvalues[3]},
        {110, "日遅行スパン　", &ichimokuchikou_number, &ichimoku_check, &ichimokuchikou_color,
         &v.ichimokulatestvalues[4]},
        {120, "日日経移動平均からの乖離率", &kairi1_number, &kairi1_check, &kairi1_color, &v.indexdivergence1latest},
        {120, "日日経移動平均からの乖離率", &kairi2_number, &kairi2_check, &kairi2_color, &v.indexdivergence2latest},
        {150, "日移動平均", &bollinger_number, &bollinger_check, &bollinger_color, &v.bollingerlastmiddle},
    };
    return lines;
}

/// The period lines of the kind from line 1; RCI and RSI close with two full-width blanks.
legendlines indicatorperiodlegend(int kind)
{
    const char* closing = kind == 50 || kind == 70 ? "）　　" : "）";
    legendlines legend;
    std::size_t k = 0;
    for (const periodline& line : legendperiodlines()) {
        if (line.kind != kind) {
            continue;
        }
        if (*line.check == 1) {
            legend[k].text = legendperiod(*line.period) + line.name + "　（" + legendvalue(*line.value) + closing;
        }
        legend[k].shown = *line.check == 1;
        legend[k].background = *line.colour;
        // The index advances for an unchecked row too, so a line keeps its place: with the first
        // RSI off, the second still goes to index 1. The hidden line gets height 0 in the layout,
        // which closes the gap.
        ++k;
    }
    return legend;
}

/// Lines 2 to 4: the bands at one, two and three deviations, their lower halves starting
/// in one column.
void bollingerbands(legendlines& legend)
{
    using namespace settings;
    const latestvaluesrecord& v = chartstate.latestvalues;
    const std::array<std::uint8_t, 3> checks{bollinger_check1, bollinger_check2, bollinger_check3};
    const std::array<std::int32_t, 3> colours{bollingerhensa1_color, bollingerhensa2_color, bollingerhensa3_color};
    const std::array<const char*, 3> digits{"１", "２", "３"};
    // Only checked bands are measured, as the others write no text. Upper values 1234.5 and 1300
    // take 6 and 4 characters, so the second gets two blanks before its bracket and both lower
    // halves start in one column. A difference above ten is not made up in full, since fillblanks
    // stops there.
    long long widest = 1;
    for (std::size_t k = 0; k < 3; ++k) {
        if (checks[k] == 1) {
            widest = std::max(widest, static_cast<long long>(common::textlength(legendvalue(v.bollingerlastupper[k]))));
        }
    }
    const std::string period = legendperiod(bollinger_number);
    for (std::size_t k = 0; k < 3; ++k) {
        // Index 0 already holds the middle line from the period table, so band k goes one line
        // further down.
        legendline& line = legend[k + 1];
        if (checks[k] == 1) {
            const std::string upper = legendvalue(v.bollingerlastupper[k]);
            line.text = period + "日移動平均＋" + digits[k] + "標準偏差　（" + upper +
                        fillblanks(widest - static_cast<long long>(common::textlength(upper))) + "）" + period +
                        "日移動平均－" + digits[k] + "標準偏差　（" + legendvalue(v.bollingerlastlower[k]) + "）";
        }
        line.shown = checks[k] == 1;
        line.background = colours[k];
    }
}

/// The volume share is written as it was stored, up to four decimals, without rounding.
std::string sharetext(Money share) { return platform::formatNumber(platform::moneyToDouble(share)); }

}  // namespace

legendlines indicatorlegend(int kind)
{
    using namespace settings;
    const latestvaluesrecord& v = chartstate.latestvalues;
    // For kind 150 the switch adds to this result, so this call has to come first. The other kinds
    // handled below have no rows in the table and start from an empty legend.
    legendlines legend = indicatorperiodlegend(kind);
    switch (kind) {
    case 100:
        if (key_check == 1) {
            legend[0].text = legendperiod(key_teiritu) + "％かぎ足　転換数（" + legendvalue(v.kagilastturncount) + "）";
        }
        // The whole line is replaced, so its text is passed back in. With the check off that text
        // is still empty, and legendhastext then finds nothing to show.
        legend[0] = {legend[0].text, key_check == 1, key_color};
        break;
    case 130:
        legend[0] = {" 出来高比率　（" + sharetext(v.volumepricelastshare) + "）", true, chartup_color};
        break;
    case 140: {
        std::string text;
        if (reverse_check == 1) {
            const std::string period = std::to_string(reverse_number);
            text = " " + period + "日移動平均（" + legendvalue(v.reversewatchlastki) + "） " + period +
                   "日出来高移動平均（" + legendvalue(v.reversewatchlastdi) + "）";
        }
        // The line is flagged as shown whatever the check says. With the check off its text is
        // empty and no other line has one, so legendhastext still returns false.
        legend[0] = {text, true, reverse_color};
        break;
    }
    case 150:
        bollingerbands(legend);
        break;
    case 160:
        legend[0] = {" ＳＡＲＢ（" + legendvalue(v.sarbvalue) + "）    ", true, chartup_color};
        legend[1] = {" ＳＡＲＳ（" + legendvalue(v.sarsvalue) + "）    ", true, chartdown_color};
        break;
    case 170: {
        std::string text;
        if (pointandfigure_check == 1) {
            text = "Ｐ＆Ｆ値幅率：" + std::to_string(pointandfigure_teiritu) + "％　総ポイント数：" +
                   legendvalue(v.pointfigurepointcount);
        }
        legend[0] = {text, pointandfigure_check == 1, chartup_color};
        break;
    }
    case 180: {
        std::string text;
        if (correlation_check == 1) {
            text = " α値（切片）　　：" + legendvalue(v.correlationalpha) + " 　β値（傾き）　　：" +
                   legendvalue(v.correlationbeta) + "　　    ";
        }
        legend[0] = {text, true, correlation_color};
        legend[1] = {" γ値（相関係数）：" + legendvalue(v.correlationgamma) + "    ", true, correlationplot_color};
        break;
    }
    // Kinds served wholly by the table, such as 40 or 110, pass through unchanged; an unknown kind
    // keeps its empty legend.
    default:
        break;
    }
    return legend;
}

}  // namespace qarn::chart
