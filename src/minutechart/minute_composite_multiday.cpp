/*
 * Chooses the switches of the several-day view and passes each chart's profile, with the window
 * worked out from the day file, to the composite renderer. The five pane functions differ only in
 * their profile; each wraps the canvas in a pane scaled by chartstate.layoutunit. The day file
 * travels by reference down to multidaywindowof, so the caller's variable can change during a
 * draw.
 */
#include "minutechart/minute_composite_multiday.h"

#include "chart/chart_state.h"
#include "minutechart/minute_multiday.h"

namespace qarn::minutechart {

// Switches not set here keep the struct's defaults, so elapsedonly, mpointfigures and
// writesendslot stay off, and a switch added to the struct takes its default in this view.
compositeview multidaycompositeview()
{
    compositeview view;
    view.name = "multi-day";
    view.severaldays = true;
    view.dayshift = true;
    view.slottraded = false;
    view.linecache = true;
    view.soundmarks = true;
    view.flatrun = true;
    view.everyslotrange = true;
    view.averagesatnewesttrade = true;
    view.fixedscale = false;
    view.closeerasable = false;
    view.uncandledclose = false;
    view.lastslotcandleonly = true;
    view.readout = compositereadout::newestday;
    view.daysummary = false;
    view.overlays = true;
    view.cachekey = cachedview::multiday;
    return view;
}

void minutecompositemultidaydraw(const minutepane& target, const chart::compositeprofile& profile, int& dayfile)
{
    // The renderer gets only the finished window; a raised dayfile is back with the caller before
    // drawing starts.
    minutecompositewindowdraw(target, profile, multidaywindowof(dayfile), multidaycompositeview());
}

void minutecomposite1multidaydraw(platform::Canvas& pane, int& dayfile)
{
    // Built on the first draw and reused by later ones, so whatever the profile holds by value
    // stays as it was then.
    static const chart::compositeprofile profile = chart::minutecomposite1profile();
    minutecompositemultidaydraw(minutepane(pane, chart::chartstate.layoutunit), profile, dayfile);
}

void minutecomposite2multidaydraw(platform::Canvas& pane, int& dayfile)
{
    static const chart::compositeprofile profile = chart::minutecomposite2profile();
    minutecompositemultidaydraw(minutepane(pane, chart::chartstate.layoutunit), profile, dayfile);
}

void minutecomposite3multidaydraw(platform::Canvas& pane, int& dayfile)
{
    static const chart::compositeprofile profile = chart::minutecomposite3profile();
    minutecompositemultidaydraw(minutepane(pane, chart::chartstate.layoutunit), profile, dayfile);
}

void minutecomposite4multidaydraw(platform::Canvas& pane, int& dayfile)
{
    static const chart::compositeprofile profile = chart::minutecomposite4profile();
    minutecompositemultidaydraw(minutepane(pane, chart::chartstate.layoutunit), profile, dayfile);
}

void minutecomposite5multidaydraw(platform::Canvas& pane, int& dayfile)
{
    static const chart::compositeprofile profile = chart::minutecomposite5profile();
    minutecompositemultidaydraw(minutepane(pane, chart::chartstate.layoutunit), profile, dayfile);
}

}  // namespace qarn::minutechart
