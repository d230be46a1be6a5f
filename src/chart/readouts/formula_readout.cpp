#include "chart/readouts/formula_readout.h"

#include "chart/chart_state.h"
#include "chart/status_readout.h"

namespace qarn::chart {

namespace {

/// The kinds whose right button with Alt reads out the day's prices.
const std::vector<int> barpricekinds{810, 820, 830, 840, 920, 930};

}  // namespace

const readoutkind& barpricereadout()
{
    static const readoutkind kind{dailyreadoutseries, [](const readoutbar& b) {
                                      const store::dailybar* previous = readoutrowdata(b.columns.series, b.row - 1);
                                      readoutpanelswrite(b.bar, readoutchange(changerule::roundeddifference, b.bar,
                                                                              previous));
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
