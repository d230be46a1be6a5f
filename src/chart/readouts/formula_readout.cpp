#include "chart/readouts/formula_readout.h"

#include "chart/chart_state.h"
#include "chart/readouts/composite_readout.h"
#include "chart/readouts/lower_trendlines.h"
#include "chart/readouts/minute_cursor.h"
#include "chart/readouts/original_readout.h"
#include "chart/readouts/second_readout.h"
#include "chart/readouts/spread_readout.h"
#include "chart/status_readout.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

/// The kinds whose right button with Alt reads out the day's prices.
const std::vector<int> barpricekinds{810, 820, 830, 840, 920, 930};

/// The kinds whose press with Alt reads out their own values at the bar.
const std::vector<int> ownvaluekinds{810, 820, 830, 840, 910, 920, 930};

/// The readout of the chart kind shown, one of ownvaluekinds.
const readoutkind& ownvaluereadout()
{
    switch (settings::charttype) {
    case 810:
    case 820:
    case 830: return originalreadout(settings::charttype);
    case 840: return compositereadout(840);
    case 910: return secondstockreadout();
    case 920: return spreadreadout();
    default: return priceratioreadout();
    }
}

/// The minute chart's readout and trend lines: anything but the multi-day view of two
/// time windows.
bool minutenottwowindows() { return !(chartstate.minutemultiday && chartstate.minutemultidayoption != 0); }

/// The minute chart's real-time view: a single day.
bool minuteoneday() { return !chartstate.minutemultiday; }

}  // namespace

const readoutkind& barpricereadout()
{
    static const readoutkind kind{dailyreadoutseries, [](const readoutbar& b) {
                                      const store::dailybar* previous = readoutrowdata(b.columns.series, b.row - 1);
                                      readoutpanelswrite(b.bar,
                                                         readoutchange(changerule::roundeddifference, b.bar, previous),
                                                         volumeform::unrounded);
                                  }};
    return kind;
}

const std::vector<dispatchrow>& formulapressrows()
{
    static const std::vector<dispatchrow> rows{
        {.kinds = barpricekinds,
         .shift = altmodifier,
         .button = buttonmatch::right,
         .action = [](const paneevent& e) { readoutrun(barpricereadout(), e, true); }},
        {.kinds = ownvaluekinds,
         .shift = altmodifier,
         .action = [](const paneevent& e) { readoutrun(ownvaluereadout(), e, true); }},
        {.kinds = {35},
         .shift = altmodifier,
         .button = buttonmatch::left,
         .condition = minutenottwowindows,
         .action = [](const paneevent& e) { minutereadout(e, true); }},
        {.kinds = {35},
         .shift = altmodifier,
         .button = buttonmatch::right,
         .condition = minuteoneday,
         .action = [](const paneevent& e) { minuterealtime(e, true); }},
        {.kinds = {35}, .shift = ctrlmodifier, .condition = minuteeveningstepallowed, .action = minuteeveningstep},
        {.kinds = {35}, .shift = ctrlaltmodifiers, .condition = minutenottwowindows, .action = lowertrendpress},
        {.kinds = {910}, .shift = ctrlaltmodifiers, .action = lowertrendpress},
    };
    return rows;
}

const std::vector<dispatchrow>& formulamoverows()
{
    static const std::vector<dispatchrow> rows{
        {.kinds = barpricekinds,
         .button = buttonmatch::right,
         .mode = &dragstaterecord::readoutmode,
         .action = [](const paneevent& e) { readoutrun(barpricereadout(), e, false); }},
        {.kinds = ownvaluekinds,
         .mode = &dragstaterecord::readoutmode,
         .action = [](const paneevent& e) { readoutrun(ownvaluereadout(), e, false); }},
        {.kinds = {35},
         .button = buttonmatch::left,
         .mode = &dragstaterecord::readoutmode,
         .condition = minutenottwowindows,
         .action = [](const paneevent& e) { minutereadout(e, false); }},
        {.kinds = {35},
         .button = buttonmatch::right,
         .mode = &dragstaterecord::readoutmode,
         .condition = minuteoneday,
         .action = [](const paneevent& e) { minuterealtime(e, false); }},
        {.kinds = {35},
         .button = buttonmatch::left,
         .mode = &dragstaterecord::trendlinemode,
         .condition = minutenottwowindows,
         .action = lowertrendband},
        {.kinds = {910}, .mode = &dragstaterecord::trendlinemode, .action = lowertrendband},
    };
    return rows;
}

const std::vector<dispatchrow>& formulareleaserows()
{
    static const std::vector<dispatchrow> rows{
        {.kinds = barpricekinds,
         .button = buttonmatch::right,
         .mode = &dragstaterecord::readoutmode,
         .action = [](const paneevent&) { readoutrelease(barpricereadout()); }},
        {.kinds = ownvaluekinds,
         .mode = &dragstaterecord::readoutmode,
         .action = [](const paneevent&) { readoutrelease(ownvaluereadout()); }},
        {.kinds = {35},
         .button = buttonmatch::left,
         .mode = &dragstaterecord::readoutmode,
         .condition = minutenottwowindows,
         .action = minutereadoutrelease},
        {.kinds = {35},
         .button = buttonmatch::right,
         .mode = &dragstaterecord::readoutmode,
         .condition = minuteoneday,
         .action = minutereadoutrelease},
        {.kinds = {35},
         .mode = &dragstaterecord::trendlinemode,
         .condition = minutenottwowindows,
         .action = lowertrendcommit},
        {.kinds = {910}, .mode = &dragstaterecord::trendlinemode, .action = lowertrendcommit},
    };
    return rows;
}

void formulareadoutdown(const paneevent& event)
{
    if (!dispatchfirst(formulapressrows(), event)) {
        readoutpaging(event.button);
    }
}

void formulareadoutmove(const paneevent& event) { dispatchfirst(formulamoverows(), event); }

void formulareadoutup(const paneevent& event) { dispatchfirst(formulareleaserows(), event); }

}  // namespace qarn::chart
