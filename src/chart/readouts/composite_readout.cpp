#include "chart/readouts/composite_readout.h"

#include <stdexcept>
#include <string>

#include "chart/composite_lines.h"
#include "chart/readouts/line_evaluation.h"
#include "chart/readouts/period_readout.h"
#include "chart/status_readout.h"
#include "indicators/date_mapping.h"

namespace qarn::chart {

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

bool written(const compositeline& line) { return line.qualifies(); }

const std::vector<compositerow>& compositerows()
{
    static const std::vector<compositerow> rows{
        {20, 2, weeklyreadoutseries, indicators::dateoffsetweekly, periodpresent, changerule::wholepreviousclose},
        {30, 3, monthlyreadoutseries, indicators::dateoffsetmonthly, periodpresent, changerule::wholepreviousclose},
        {840, 1, dailyreadoutseries, indicators::dateoffsetdaily, written, changerule::roundeddifference, true},
    };
    return rows;
}

/// The formulas of the lines written, prepared for the chart's readout.
void prepare(const compositerow& row, const std::vector<compositeline>& lines, bool press)
{
    std::vector<const std::string*> formulas;
    for (const compositeline& line : lines) {
        formulas.push_back(written(line) ? line.formula : nullptr);
    }
    readoutlinesprepare(row.kind, formulas, press);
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
    prepare(row, lines, b.press);
    const int offset = row.offset(b.bar.date);
    int panel = 4;
    for (std::size_t n = 0; n < lines.size() && panel <= 9; ++n) {
        if (readoutlineprepared(n)) {
            readoutpanel(panel++, *lines[n].name + " ", readoutmoneytext(readoutlinevalue(n, offset)));
        }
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
