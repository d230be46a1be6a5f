#include "chart/readouts/composite_readout.h"

#include <stdexcept>
#include <string>

#include "chart/captions/composite_lines.h"
#include "chart/chart_state.h"
#include "chart/formula_lines.h"
#include "chart/kinds/formula_chart.h"
#include "chart/readouts/period_readout.h"
#include "chart/status_readout.h"
#include "common/number_helpers.h"
#include "formula/prepare.h"
#include "indicators/date_mapping.h"

namespace qarn::chart {

using platform::Money;

namespace {

/// A composite chart's readout: the chart's lines, its series and the bar's offset, the
/// test of a line that counts as present, and the change of the prices shown without one.
struct compositerow {
    int kind = 0;
    int chart = 0;
    readoutseries (*series)() = nullptr;
    int (*offset)(platform::DateTime date) = nullptr;
    bool (*present)(const compositeline& line) = nullptr;
    changerule fallback = changerule::roundeddifference;
    bool marked = false;
};

bool periodpresent(const compositeline& line) { return !line.formula->empty() && *line.check != 0; }

const std::vector<compositerow>& compositerows()
{
    static const std::vector<compositerow> rows{
        {20, 2, weeklyreadoutseries, indicators::dateoffsetweekly, periodpresent, changerule::wholepreviousclose},
        {30, 3, monthlyreadoutseries, indicators::dateoffsetmonthly, periodpresent, changerule::wholepreviousclose},
    };
    return rows;
}

/// The lines' formulas, prepared by the press that starts a readout and evaluated at each
/// move of its drag: nothing the formulas read can change while the button is held.
struct preparedlines {
    int chart = 0;
    std::vector<std::optional<formula::PreparedFormula>> formulas;
    formula::EvaluationContext context;
};

preparedlines& prepared()
{
    static preparedlines lines;
    return lines;
}

bool written(const compositeline& line) { return *line.check == 1 && !line.formula->empty(); }

void prepare(const compositerow& row, bool press)
{
    preparedlines& p = prepared();
    const std::vector<compositeline>& lines = compositechartof(row.chart).lines;
    if (!press && p.chart == row.chart && p.formulas.size() == lines.size()) {
        return;
    }
    p.chart = row.chart;
    p.context = formula::EvaluationContext{};
    if (formulachartterms() != nullptr) {
        p.context.resolver = formulachartterms();
    }
    p.formulas.assign(lines.size(), std::nullopt);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (written(lines[n])) {
            p.formulas[n] = formula::prepareformula(*lines[n].formula, p.context);
        }
    }
}

/// The line's value at the offset rounded to two decimals; -999 when the formula fails
/// or its value lies beyond money.
Money linevalue(const formula::PreparedFormula& formula, int offset)
{
    const int newestday = store::newestdayindex;
    const int displayend = store::displayendindex;
    const std::optional<Money> value = formulalinevalue(formula, offset, prepared().context);
    // An evaluation may load other data and move the chart's indices: put them back.
    store::newestdayindex = newestday;
    store::displayendindex = displayend;
    const Money failed = -999 * platform::moneyScale;
    if (!value) {
        return failed;
    }
    try {
        return common::priceround(*value, 3);
    } catch (const std::overflow_error&) {
        return failed;
    }
}

void compositewrite(const compositerow& row, const readoutbar& b)
{
    const std::vector<compositeline>& lines = compositechartof(row.chart).lines;
    bool anypresent = false;
    for (const compositeline& line : lines) {
        anypresent = anypresent || row.present(line);
    }
    if (!anypresent) {
        readoutpricepanels(b.bar);
        readoutchangeandvolume(b, "前日比 ", row.fallback);
        return;
    }
    readoutdatepanels(b.bar);
    prepare(row, b.press);
    const int offset = row.offset(b.bar.date);
    int panel = 4;
    for (std::size_t n = 0; n < lines.size() && panel <= 9; ++n) {
        const std::optional<formula::PreparedFormula>& formula = prepared().formulas[n];
        if (!written(lines[n]) || !formula) {
            continue;
        }
        readoutpanel(panel++, *lines[n].name + " ", readoutmoneytext(linevalue(*formula, offset)));
    }
    if (panel <= 9) {
        readoutpanelsshow(panel, 9, false);
    } else if (b.press) {
        readoutpanelsshow(1, 1, false);  // six lines take every panel from 4 on
    }
}

}  // namespace

const readoutkind& compositereadout(int kind)
{
    static const std::vector<readoutkind> kinds = [] {
        std::vector<readoutkind> made;
        for (const compositerow& row : compositerows()) {
            made.push_back({row.series, [row](const readoutbar& b) { compositewrite(row, b); }, row.marked,
                            periodreleaseshown(), periodreleasehidden()});
        }
        return made;
    }();
    for (std::size_t n = 0; n < compositerows().size(); ++n) {
        if (compositerows()[n].kind == kind) {
            return kinds[n];
        }
    }
    throw std::out_of_range("no composite readout for chart kind " + std::to_string(kind));
}

}  // namespace qarn::chart
