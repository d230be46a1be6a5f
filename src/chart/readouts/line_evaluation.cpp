/*
 * Keeps one set of prepared formulas and their evaluation context between the events of a drag.
 * readoutlinesprepare has to run before readoutlinevalue, which gives the failed value for a line
 * that is not prepared. There is a single set, so preparing one chart's lines replaces another's.
 */
#include "chart/readouts/line_evaluation.h"

#include <optional>
#include <stdexcept>

#include "chart/formula_lines.h"
#include "chart/kinds/formula_chart.h"
#include "common/number_helpers.h"
#include "formula/prepare.h"
#include "store/price_tables.h"

namespace qarn::chart {

using Money = platform::Money;

namespace {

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

}  // namespace

void readoutlinesprepare(int chart, const std::vector<const std::string*>& formulas, bool press)
{
    preparedlines& p = prepared();
    // The formula texts are not compared, only the chart and the number of lines; an edited
    // formula is picked up by the next press.
    if (!press && p.chart == chart && p.formulas.size() == formulas.size()) {
        return;
    }
    p.chart = chart;
    p.context = formula::EvaluationContext{};
    // The resolver has to be in the context before the loop, which prepares each formula against
    // it.
    if (formulachartterms() != nullptr) {
        p.context.resolver = formulachartterms();
    }
    p.formulas.assign(formulas.size(), std::nullopt);
    for (std::size_t n = 0; n < formulas.size(); ++n) {
        if (formulas[n] != nullptr) {
            p.formulas[n] = formula::prepareformula(*formulas[n], p.context);
        }
    }
}

bool readoutlineprepared(std::size_t n) { return n < prepared().formulas.size() && prepared().formulas[n]; }

Money readoutlinevalue(std::size_t n, int offset)
{
    const Money failed = -999 * platform::moneyScale;
    if (!readoutlineprepared(n)) {
        return failed;
    }
    const int newestday = store::newestdayindex;
    const int displayend = store::displayendindex;
    const std::optional<Money> value = formulalinevalue(*prepared().formulas[n], offset, prepared().context);
    // An evaluation may load other data and move the chart's indices: put them back.
    store::newestdayindex = newestday;
    store::displayendindex = displayend;
    if (!value) {
        return failed;
    }
    // Only an overflow in the rounding becomes the failed value; other exceptions go on to the
    // caller.
    try {
        return common::priceround(*value, 3);
    } catch (const std::overflow_error&) {
        return failed;
    }
}

}  // namespace qarn::chart
