/*
 * Turns tables of indicator lines into cursor readouts. A row holds labels, pointers to settings
 * and functions from a bar offset to a value; the readout makers wrap it in a write function that
 * fills the status panels for one bar. Lengths and switches are read at each write, so a changed
 * setting shows without building a table again. The write functions refer to rows of the static
 * tables or look them up by kind. Where a layout leaves panels over, they are hidden on a press
 * only, and a move keeps that layout.
 */
#include "chart/readouts/line_readouts.h"

#include <stdexcept>
#include <string>

#include "chart/chart_state.h"
#include "chart/status_readout.h"
#include "indicators/averages.h"
#include "indicators/date_mapping.h"
#include "indicators/ichimoku.h"
#include "indicators/oscillators.h"
#include "indicators/parabolic.h"
#include "indicators/volumes.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

// Handed to the indicator functions as the value to give where a bar has none.
constexpr int none = -999;

double money(platform::Money value) { return platform::moneyToDouble(value); }

// The line functions count from the newest day, not by chart column, so the bar's date is mapped
// to an offset first. With a length of 25 the label V becomes "V25 "; a line without a number
// writes its label unchanged, which is why those labels carry their own space or colon.
void lineinto(int panel, const readoutline& line, const readoutbar& b)
{
    const std::string number = line.number != nullptr ? std::to_string(*line.number) + " " : "";
    const double value = line.value(indicators::dateoffsetdaily(b.bar.date));
    readoutpanel(panel, line.label + number, readoutvaluetext(value));
}

// Throws for a kind without a row. The readouts here ask for 40 and 50 only, and both have one.
const linepairrow& linepairof(int kind)
{
    for (const linepairrow& row : linepairrows()) {
        if (row.kind == kind) {
            return row;
        }
    }
    throw std::out_of_range("no line pair for chart kind " + std::to_string(kind));
}

/// Panels 8 and 9 by the switches of the pair.
void linepairpanels(const linepairrow& row, const readoutbar& b)
{
    const int check1 = row.check1 != nullptr ? *row.check1 : 1;
    const int check2 = row.line2.value == nullptr ? 0 : row.check2 != nullptr ? *row.check2 : check1;
    if (check1 == 1 && check2 == 1) {
        lineinto(8, row.line1, b);
        lineinto(9, row.line2, b);
    } else if ((check1 == 1 && check2 == 0) || (check1 == 0 && check2 == 1)) {
        lineinto(8, check1 == 1 ? row.line1 : row.line2, b);
        if (b.press) {
            readoutpanelsshow(9, 9, false);
        }
    } else {
        readoutchangeandvolume(b, "前日比 ", changerule::roundedclose);
    }
}

}  // namespace

// Built on the first call and not changed afterwards, so a reference to a row stays valid for the
// readouts that keep one. The value functions capture nothing because a row stores plain function
// pointers; they read their lengths from the settings when called.
const std::vector<linepairrow>& linepairrows()
{
    using namespace indicators;
    using namespace settings;
    // The divergence lines are labelled with the kairi numbers and computed over the
    // daily chart's average lengths, as their charts draw them.
    static const std::vector<linepairrow> rows{
        {40,
         {"V", &dekidakaidou1_number, [](int o) -> double { return volumeaveragedaily(dekidakaidou1_number, o, none); }},
         {"V", &dekidakaidou2_number, [](int o) -> double { return volumeaveragedaily(dekidakaidou2_number, o, none); }},
         &dekidakaidou1_check, &dekidakaidou2_check},
        {50,
         {"RCI", &rci1_number, [](int o) -> double { return rcidaily(rci1_number, o, none); }},
         {"RCI", &rci2_number, [](int o) -> double { return rcidaily(rci2_number, o, none); }},
         &rci1_check, &rci2_check},
        {60,
         {"乖離", &kairi1_number, [](int o) -> double { return madivergencedaily(dayidou1_number, o, none); }},
         {"乖離", &kairi2_number, [](int o) -> double { return madivergencedaily(dayidou2_number, o, none); }},
         &kairi1_check, &kairi2_check},
        {70,
         {"RSI", &rsi1_number, [](int o) -> double { return rsidaily(rsi1_number, o, none); }},
         {"RSI", &rsi2_number, [](int o) -> double { return rsidaily(rsi2_number, o, none); }},
         &rsi1_check, &rsi2_check},
        // %D is labelled with its own length alone, though %K's length enters it too.
        {80,
         {"%K", &stochasticsk_number, [](int o) -> double { return stochastickdaily(stochasticsk_number, o, none); }},
         {"%D", &stochasticsd_number,
          [](int o) -> double { return stochasticddaily(stochasticsk_number, stochasticsd_number, o, none); }},
         &stochastics_check, nullptr},
        {90,
         {"VR", &dekidakavr1_number, [](int o) -> double { return volumeratiodaily(dekidakavr1_number, o, none); }},
         {"VR", &dekidakavr2_number, [](int o) -> double { return volumeratiodaily(dekidakavr2_number, o, none); }},
         &dekidakavr1_check, &dekidakavr2_check},
        {120,
         {"日経乖離", &kairi1_number, [](int o) -> double { return madivergencerelative(dayidou1_number, o, none); }},
         {"日経乖離", &kairi2_number, [](int o) -> double { return madivergencerelative(dayidou2_number, o, none); }},
         &kairi1_check, &kairi2_check},
        // The bar's share of the volume of the shown window's length of days up to it.
        {130, {"出来高比率 ", nullptr, [](int o) -> double { return volumesharedaily(barsshown, o, none); }}, {}},
        {140,
         {"KI", &reverse_number, [](int o) -> double { return movingaveragedaily(reverse_number, o, none); }},
         {"DI", &reverse_number, [](int o) -> double { return volumeaveragedaily(reverse_number, o, none); }},
         &reverse_check, nullptr},
        {160, {"SAR ", nullptr, [](int o) -> double { return sardaily(o, none); }}, {}},
        // α and β belong to the chart as last drawn: the same at every bar.
        {180, {"α値：", nullptr, [](int) { return money(chartstate.latestvalues.correlationalpha); }},
         {"β値：", nullptr, [](int) { return money(chartstate.latestvalues.correlationbeta); }}, &correlation_check,
         nullptr},
    };
    return rows;
}

// The row is captured by reference: pass one that outlives the readout, as those of linepairrows()
// do, not a local copy.
readoutkind linepairreadout(const linepairrow& row)
{
    readoutkind readout;
    readout.write = [&row](const readoutbar& b) {
        readoutpricepanels(b.bar);
        linepairpanels(row, b);
    };
    return readout;
}

// The order of the lines in a row is the order of their panels. The five Ichimoku lines share one
// switch, so that run has five lines or none. The Bollinger bands are switched in pairs, the
// average alone: with the average and the first pair on, three lines fill panels 4 to 6.
const std::vector<linerunrow>& linerunrows()
{
    using namespace indicators;
    using namespace settings;
    // The leading spans are those computed the shift before the bar and the lagging span
    // the close the shift after it: what the chart draws at the bar.
    static const std::vector<linerunrow> rows{
        {110,
         {{{"基準線 ", nullptr, [](int o) -> double { return ichimokulinedaily(ichimokukijyun_number, o, none); }},
           &ichimoku_check},
          {{"転換線 ", nullptr, [](int o) -> double { return ichimokulinedaily(ichimokutenkan_number, o, none); }},
           &ichimoku_check},
          {{"先行スパン１ ", nullptr,
            [](int o) -> double {
                // A change of ichimokusenkou1_number affects both leading spans, as the second one
                // is given it too.
                return leadingspan1daily(ichimokukijyun_number, ichimokutenkan_number, ichimokusenkou1_number, o, none);
            }},
           &ichimoku_check},
          {{"先行スパン２ ", nullptr,
            [](int o) -> double { return leadingspan2daily(ichimokusenkou2_number, ichimokusenkou1_number, o, none); }},
           &ichimoku_check},
          {{"遅行スパン ", nullptr, [](int o) -> double { return laggingspandaily(ichimokuchikou_number, o, none); }},
           &ichimoku_check}}},
        {150,
         {{{"移動平均 ", nullptr, [](int o) -> double { return movingaveragedaily(bollinger_number, o, none); }},
           &bollinger_check},
          {{"+1 ", nullptr, [](int o) -> double { return bollingerbanddaily(bollinger_number, 1, o, none); }},
           &bollinger_check1},
          {{"-1 ", nullptr, [](int o) -> double { return bollingerbanddaily(bollinger_number, -1, o, none); }},
           &bollinger_check1},
          {{"+2 ", nullptr, [](int o) -> double { return bollingerbanddaily(bollinger_number, 2, o, none); }},
           &bollinger_check2},
          {{"-2 ", nullptr, [](int o) -> double { return bollingerbanddaily(bollinger_number, -2, o, none); }},
           &bollinger_check2},
          {{"+3 ", nullptr, [](int o) -> double { return bollingerbanddaily(bollinger_number, 3, o, none); }},
           &bollinger_check3},
          {{"-3 ", nullptr, [](int o) -> double { return bollingerbanddaily(bollinger_number, -3, o, none); }},
           &bollinger_check3}}},
    };
    return rows;
}

// The lines switched on are collected before anything is written, because an empty run has another
// layout. The row is held by reference here as well and has to outlive the readout.
readoutkind linerunreadout(const linerunrow& row)
{
    readoutkind readout;
    readout.write = [&row](const readoutbar& b) {
        std::vector<const readoutline*> on;
        for (const runline& line : row.lines) {
            if (*line.check == 1) {
                on.push_back(&line.line);
            }
        }
        if (on.empty()) {
            readoutpricepanels(b.bar);
            readoutchangeandvolume(b, "前日比 ", changerule::roundedclose);
            return;
        }
        readoutdatepanels(b.bar);
        // One below the first line's panel, since the loop counts up before it writes. After the
        // loop it is the last panel used: 8 for five lines.
        int panel = 3;
        for (const readoutline* line : on) {
            lineinto(++panel, *line, b);
        }
        // One line ends at panel 4 and hides 5 to 9; six lines end at 9 and leave nothing to hide.
        if (b.press && panel < 9) {
            readoutpanelsshow(panel + 1, 9, false);
        }
        // Reached only by the Bollinger run with all seven lines on, 3 + 7 = 10.
        if (b.press && panel == 10) {
            readoutpanelsshow(10, 10, true);
        }
    };
    return readout;
}

// Any kind but 50 gets the volume chart's readout. Both readouts are built once and shared by
// later calls, so the returned reference stays valid.
const readoutkind& dailylinereadout(int kind)
{
    static const auto make = [](int code) {
        readoutkind readout;
        readout.write = [code](const readoutbar& b) {
            readoutpricepanels(b.bar);
            if (b.event.button == rightbutton) {
                readoutchangeandvolume(b, "前日比 ", changerule::roundedclose);
            } else {
                // The pair is looked up by the captured kind at each write, so no reference to a
                // row is kept.
                linepairpanels(linepairof(code), b);
            }
        };
        return readout;
    };
    static const readoutkind volume = make(40);
    static const readoutkind rci = make(50);
    return kind == 50 ? rci : volume;
}

}  // namespace qarn::chart
