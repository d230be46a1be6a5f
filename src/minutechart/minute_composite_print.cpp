#include "minutechart/minute_composite_print.h"

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "common/common_tables.h"
#include "minutechart/minute_composite.h"
#include "minutechart/minute_composite_multiday.h"
#include "minutechart/minute_values.h"

namespace qarn::minutechart {

namespace {

using chart::chartstate;

/// The minute price scale as the screen's last drawing left it, given back however the
/// print ends: the page sets its own for its trend lines and figures.
class minutescalekept {
public:
    minutescalekept() : high_(common::minutescalehigh), low_(common::minutescalelow) {}
    ~minutescalekept()
    {
        common::minutescalehigh = high_;
        common::minutescalelow = low_;
    }
    minutescalekept(const minutescalekept&) = delete;
    minutescalekept& operator=(const minutescalekept&) = delete;

private:
    platform::Money high_;
    platform::Money low_;
};

const chart::compositeprofile& minutecomposite1printed()
{
    static const chart::compositeprofile profile = chart::minutecomposite1profile();
    return profile;
}

}  // namespace

void compositeheaderprint(const minutepane& page, const chart::compositeprofile& profile,
                          const chart::lowerframestyle& style)
{
    titlerowprint(page, page.unit, page.colour(profile.colours.text), chart::compositetitle(profile));
    const std::string legend = chart::compositelegend(profile);
    if (!legend.empty()) {
        const chart::compositeline& selected = profile.lines()[chart::compositeselectedline(profile)];
        const double middle = platform::moneyToDouble(chart::moneyof(page.width / 2));
        titlerowprint(page, middle - style.printlegendshift * page.unit, page.colour(*selected.colour), legend);
    }
}

void compositedateprint(const minutepane& page, const chart::lowerframestyle& style,
                        const chart::printcolourtable& colours, const std::string& text)
{
    page.canvas.setForeColor(page.colour(colours.text));
    chart::printat(page.canvas, page.width - style.printdateshift * page.unit, page.titlerow, text);
}

void minutecomposite1print(platform::Canvas& page, int& dayfile)
{
    if (chartstate.minutemultiday) {
        printminutecompositechartmultiday(page, dayfile);
        return;
    }
    const minutescalekept kept;
    const minutepane target(page, chartstate.layoutunit, chartstate.printincolour);
    minutecompositedraw(target, minutecomposite1printed(), dayfile, standardcompositeview());
}

void printminutecompositechartmultiday(platform::Canvas& page, int& dayfile)
{
    const minutescalekept kept;
    minutepane target(page, chartstate.layoutunit, chartstate.printincolour);
    // The multi-day axis keeps its labels clear of the right edge by the screen's unit.
    target.labels.timeunit = chartstate.layoutunit;
    minutecompositemultidaydraw(target, minutecomposite1printed(), dayfile);
}

}  // namespace qarn::minutechart
