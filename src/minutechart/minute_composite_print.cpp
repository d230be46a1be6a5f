/*
 * Prints the minute composite charts by running the screen's renderer on a pane built for paper,
 * and writes the texts of the page's header line. The plain entries go through compositeprint,
 * which hands over to multidayprint while chartstate.minutemultiday is set; the multi-day entries
 * call multidayprint directly. Either way a minutescalekept lives for the whole drawing, because
 * the renderer works on the same global price scale as the screen.
 */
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
    // Takes the scale at construction, so the object has to exist before the renderer sets the
    // page's own.
    minutescalekept() : high_(common::minutescalehigh), low_(common::minutescalelow) {}
    ~minutescalekept()
    {
        common::minutescalehigh = high_;
        common::minutescalelow = low_;
    }
    // Not copyable: a second holder would write the same scale back at its own end, perhaps over a
    // newer one.
    minutescalekept(const minutescalekept&) = delete;
    minutescalekept& operator=(const minutescalekept&) = delete;

private:
    platform::Money high_;
    platform::Money low_;
};

// One profile, built at first use, serves both the plain and the multi-day print of chart 1. The
// reference stays valid for the rest of the run, so callers need not copy it.
const chart::compositeprofile& minutecomposite1printed()
{
    static const chart::compositeprofile profile = chart::minutecomposite1profile();
    return profile;
}

const chart::compositeprofile& minutecomposite2printed()
{
    static const chart::compositeprofile profile = chart::minutecomposite2profile();
    return profile;
}

const chart::compositeprofile& minutecomposite3printed()
{
    static const chart::compositeprofile profile = chart::minutecomposite3profile();
    return profile;
}

const chart::compositeprofile& minutecomposite4printed()
{
    static const chart::compositeprofile profile = chart::minutecomposite4profile();
    return profile;
}

const chart::compositeprofile& minutecomposite5printed()
{
    static const chart::compositeprofile profile = chart::minutecomposite5profile();
    return profile;
}

/// The multi-day view of the profile's chart on the page.
void multidayprint(platform::Canvas& page, const chart::compositeprofile& profile, int& dayfile)
{
    // Has to be a named local: an unnamed temporary would give the scale back before anything is
    // drawn.
    const minutescalekept kept;
    // Not const, unlike the pane in compositeprint, because its label unit is changed before the
    // drawing.
    minutepane target(page, printedpage{chartstate.printincolour});
    // The multi-day axis keeps its labels clear of the right edge by the screen's unit.
    target.labels.timeunit = chartstate.layoutunit;
    minutecompositemultidaydraw(target, profile, dayfile);
}

/// The profile's chart on the page in the view the screen shows.
void compositeprint(platform::Canvas& page, const chart::compositeprofile& profile, int& dayfile)
{
    // Asked before the scale is kept, since multidayprint keeps it for itself.
    if (chartstate.minutemultiday) {
        multidayprint(page, profile, dayfile);
        return;
    }
    const minutescalekept kept;
    const minutepane target(page, printedpage{chartstate.printincolour});
    minutecompositedraw(target, profile, dayfile, standardcompositeview());
}

}  // namespace

// The title is written in every case, the legend only when compositelegend gives a text for the
// value.
void compositeheaderprint(const minutepane& page, const chart::compositeprofile& profile,
                          const chart::lowerframestyle& style, const chart::printcolourtable& colours,
                          platform::Money legendvalue)
{
    titlerowprint(page, page.unit, page.colour(colours.text), chart::compositetitle(profile));
    const std::string legend = chart::compositelegend(profile, legendvalue);
    if (!legend.empty()) {
        // Needed only for its colour, so it is looked up once there is a legend to write. The
        // colour is dereferenced, so a line that yields a legend must have one set.
        const chart::compositeline& selected = profile.lines()[chart::compositeselectedline(profile)];
        // The middle passes through the money type and back, so it carries that type's rounding;
        // the shift comes off afterwards. A page 12000 wide with a unit of 15 and a shift of 6
        // puts the legend at 6000 - 90 = 5910.
        const double middle = platform::moneyToDouble(chart::moneyof(page.width / 2));
        titlerowprint(page, middle - style.printlegendshift * page.unit, page.colour(*selected.colour), legend);
    }
}

void compositedateprint(const minutepane& page, const chart::lowerframestyle& style,
                        const chart::printcolourtable& colours, const std::string& text)
{
    // printat is given no colour, so the canvas must have it first.
    page.canvas.setForeColor(page.colour(colours.text));
    // Measured back from the right edge: width 12000, unit 15 and a shift of 100 give 10500.
    chart::printat(page.canvas, page.width - style.printdateshift * page.unit, page.titlerow, text);
}

void minutecomposite1print(platform::Canvas& page, int& dayfile)
{
    compositeprint(page, minutecomposite1printed(), dayfile);
}

// Prints several days even while the screen shows a single one, as chartstate.minutemultiday is
// not asked here.
void printminutecompositechartmultiday(platform::Canvas& page, int& dayfile)
{
    multidayprint(page, minutecomposite1printed(), dayfile);
}

void minutecomposite2print(platform::Canvas& page, int& dayfile)
{
    compositeprint(page, minutecomposite2printed(), dayfile);
}

void minutecomposite2multidayprint(platform::Canvas& page, int& dayfile)
{
    multidayprint(page, minutecomposite2printed(), dayfile);
}

void minutecomposite3print(platform::Canvas& page, int& dayfile)
{
    compositeprint(page, minutecomposite3printed(), dayfile);
}

void minutecomposite3multidayprint(platform::Canvas& page, int& dayfile)
{
    multidayprint(page, minutecomposite3printed(), dayfile);
}

void minutecomposite4print(platform::Canvas& page, int& dayfile)
{
    compositeprint(page, minutecomposite4printed(), dayfile);
}

void minutecomposite4multidayprint(platform::Canvas& page, int& dayfile)
{
    multidayprint(page, minutecomposite4printed(), dayfile);
}

void minutecomposite5print(platform::Canvas& page, int& dayfile)
{
    compositeprint(page, minutecomposite5printed(), dayfile);
}

void minutecomposite5multidayprint(platform::Canvas& page, int& dayfile)
{
    multidayprint(page, minutecomposite5printed(), dayfile);
}

}  // namespace qarn::minutechart
