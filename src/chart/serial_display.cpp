/*
 * Keeps the window's rules free of widgets: one mode name feeds the caption, the label and the
 * dialog filter, the seconds text is checked against the setting, and a picked or confirmed path
 * goes into the settings. The texts take the mode as a parameter, but paths are stored by
 * chartstate.comparemode, so that flag has to be right before a path is handed in.
 */
#include "chart/serial_display.h"

#include <cmath>

#include "chart/chart_state.h"
#include "chart/command_host.h"
#include "chart/group_stepping.h"
#include "common/number_helpers.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

std::string modename(bool compare) { return compare ? "比較表示ファイル" : "連続表示ファイル"; }

void storefile(const std::string& path)
{
    if (chartstate.comparemode) {
        chartstate.compareposition = 0;
        settings::comp_file = path;
    } else {
        chartstate.serialposition = 0;
        settings::serial_file = path;
    }
}

}  // namespace

std::string serialdisplaycaption(bool compare) { return "株ぽるてむ（" + modename(compare) + "設定）"; }

std::string serialdisplaylabel(bool compare)
{
    std::string label = modename(compare);
    label += "：";
    return label;
}

std::string serialdisplayfilter(bool compare, bool withcsv)
{
    return modename(compare) + (withcsv ? "|*.txt;*.csv|" : "|*.txt|");
}

std::string secondscheck(const std::string& text)
{
    const std::string current = std::to_string(settings::adminimovetimer);
    std::string kept = common::numericordefault(text, current);
    double value = std::fabs(platform::parseNumber(kept).value_or(0));
    // Only a dropped sign rewrites the text: -7 becomes 7, while 7.50 stays as typed.
    if (value != platform::parseNumber(kept).value_or(0)) {
        kept = platform::formatNumber(value);
    }
    // Tested after the sign is dropped, so -150 is refused like 150.
    if (value > 100) {
        kept = current;
        value = settings::adminimovetimer;
    }
    // With 2.5 typed the setting becomes 2, while the box goes on showing 2.5.
    settings::adminimovetimer = static_cast<std::int16_t>(platform::roundHalfEven(value));
    return kept;
}

void serialdisplayconfirm(serialconfirm how, const std::string& path)
{
    grouplistsrecord& gl = chartstate.grouplists;
    switch (how) {
    case serialconfirm::manual:
        commands().autodisplaytimer(false, autodisplayinterval());
        break;
    case serialconfirm::automatic:
        autodisplaystart(gl.toolbarshiftdown);
        break;
    case serialconfirm::choose:
        gl.revisedfileshown = path == gl.lastdisplayedfile;
        break;
    }
    gl.groupfilechosen = true;
    storefile(path);
}

void serialdisplaybrowsed(const std::string& path)
{
    // The mode's position keeps its value here; storefile sets it to 0 when a button confirms.
    if (path.empty()) {
        return;
    }
    (chartstate.comparemode ? settings::comp_file : settings::serial_file) = path;
}

}  // namespace qarn::chart
