#include "chart/kinds/price_table.h"

#include <stdexcept>

#include "chart/chart_state.h"
#include "chart/daily_captions.h"
#include "common/number_helpers.h"
#include "formula/prepare.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

constexpr int columncount = 10;

bool within(const store::BarTable& bars, int count, int bar) { return bar >= 1 && bar <= count && bars.contains(bar); }

/// The change of the close against the previous bar: 0 at bar 1 and after a bar without data.
double closechange(const store::BarTable& bars, int count, int bar)
{
    if (!within(bars, count, bar - 1) || bars[bar - 1].empty()) {
        return 0;
    }
    return static_cast<double>(bars[bar].close - bars[bar - 1].close);
}

std::vector<std::string> barcells(const pricetablemember& member, int bar,
                                  const std::array<std::optional<double>, 3>& formulas)
{
    const store::dailybar& row = (*member.bars)[bar];
    std::vector<std::string> cells{platform::formatDate(row.date),
                                   tablenumber(row.open, 3),
                                   tablenumber(row.high, 3),
                                   tablenumber(row.low, 3),
                                   tablenumber(row.close, 3),
                                   tablenumber(closechange(*member.bars, member.count, bar), 3),
                                   row.empty() ? "0" : tablenumber(row.volume, member.volumedigits)};
    for (const std::optional<double>& value : formulas) {
        cells.push_back(value ? tablenumber(*value, 3) : std::string());
    }
    if (!cells[9].empty()) {
        cells[9] += ' ';
    }
    return cells;
}

int rounded(double value) { return static_cast<int>(platform::roundHalfEven(value)); }

void pagegeometry(pricetablepagerecord& page, int rows)
{
    const double width = chartstate.pricetablewidth;
    const double height = chartstate.pricetableheight;
    const double rowheight = settings::mainchartshare != 0.0F ? height / rows - height / 500 : height / rows;
    page.rowheights.assign(static_cast<std::size_t>(rows), rounded(rowheight));
    page.columnwidths.assign(columncount, rounded(width / 10 * 0.977));
    page.columnwidths[0] = rounded(width / 10 * 1.2);
    page.alignments.assign(columncount, captionalignment::right);
    page.alignments[0] = captionalignment::centre;
}

}  // namespace

pricetablemember dailytablemember()
{
    using namespace settings;
    return {&store::dailybars, store::newestdayindex, "【株価データ（日足）】", "前日比", 1, 4,
            {{{daykoumoku1, dayanalysis1}, {daykoumoku2, dayanalysis2}, {daykoumoku3, dayanalysis3}}}};
}

pricetablemember weeklytablemember()
{
    using namespace settings;
    return {&store::weeklybars, store::weeklycount, "【株価データ（週足）】", "前週比", 2, 3,
            {{{weekkoumoku1, weekanalysis1}, {weekkoumoku2, weekanalysis2}, {weekkoumoku3, weekanalysis3}}}};
}

pricetablemember monthlytablemember()
{
    using namespace settings;
    return {&store::monthlybars, store::monthlycount, "【株価データ（月足）】", "前月比", 3, 2,
            {{{monthkoumoku1, monthanalysis1}, {monthkoumoku2, monthanalysis2}, {monthkoumoku3, monthanalysis3}}}};
}

formula::EvaluationContext& pricetablecontext()
{
    static formula::EvaluationContext context;
    return context;
}

std::vector<std::vector<std::optional<double>>> formulacolumnvalues(std::span<const formulacolumn> columns,
                                                                    int first, int last, int count)
{
    formula::EvaluationContext& context = pricetablecontext();
    const std::size_t bars = last >= first ? static_cast<std::size_t>(last - first + 1) : 0;
    std::vector<std::vector<std::optional<double>>> values(columns.size(),
                                                           std::vector<std::optional<double>>(bars));
    std::vector<std::optional<formula::PreparedFormula>> prepared(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (!columns[c].formula.empty()) {
            prepared[c] = formula::prepareformula(columns[c].formula, context);
        }
    }
    // From the bottom row up, as the page is evaluated on screen and in print alike.
    for (int bar = last; bar >= first; --bar) {
        if (bar < 1 || bar > count) {
            continue;
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (!prepared[c]) {
                continue;
            }
            std::int32_t offset = bar - count;
            const double value = formula::evaluateprepared(*prepared[c], offset, context);
            if (context.ok) {
                values[c][static_cast<std::size_t>(bar - first)] = value;
            }
        }
    }
    return values;
}

std::string tablenumber(double value, int digits)
{
    const std::optional<platform::Money> money = platform::moneyFromDouble(value);
    if (!money) {
        return {};
    }
    try {
        return platform::formatNumber(platform::moneyToDouble(common::priceround(*money, digits)));
    } catch (const std::overflow_error&) {
        return {};
    }
}

int pricetablerows() { return settings::mainchartshare != 0.0F ? 10 : 28; }

void pricetablefill(const pricetablemember& member, int end)
{
    const int rows = pricetablerows();
    const int first = end - rows + 2;

    lowercaptionsrecord& captions = chartstate.lowercaptions;
    captions.written = true;
    captions.paneshown = false;
    captions.windowcaption = windowcaption();
    captions.label(7) = {member.title, std::nullopt};
    for (int number : {6, 8, 10, 11, 12}) {
        captions.label(number) = {};
    }
    settings::charttype = 10;
    settings::pricetablechoice = static_cast<std::int16_t>(member.choice);

    pricetablepagerecord& page = chartstate.pricetablepage;
    page = {};
    page.written = true;
    page.pagestep = rows - 1;
    page.maximum = member.count;
    pagegeometry(page, rows);
    page.cells.assign(static_cast<std::size_t>(rows), std::vector<std::string>(columncount));
    page.cells[0] = {"年月日", "始値", "高値", "安値", "終値", member.changeheader, "出来高",
                     member.formulas[0].title, member.formulas[1].title, member.formulas[2].title};

    const auto values = formulacolumnvalues(member.formulas, first, end, member.count);
    for (int bar = first; bar <= end; ++bar) {
        if (!within(*member.bars, member.count, bar)) {
            continue;  // rows without a bar stay empty
        }
        const auto index = static_cast<std::size_t>(bar - first);
        page.cells[index + 1] = barcells(member, bar, {values[0][index], values[1][index], values[2][index]});
    }
}

}  // namespace qarn::chart
