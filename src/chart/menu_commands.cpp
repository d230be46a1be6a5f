/*
 * Carries out the short commands of the chart window. The menu handlers check their item, write
 * the choice to settings, chartstate or the store tables, and then ask the command host for a
 * redraw, so the state has to be changed before that call. The address builders return plain text;
 * the page commands hand an address to the host after a check that it is a web address, and show a
 * message otherwise. The pane toggle changes nothing itself and returns the menu item for its
 * caller to run.
 */
#include "chart/menu_commands.h"

#include <algorithm>

#include "chart/chart_state.h"
#include "chart/command_host.h"
#include "chart/group_stepping.h"
#include "chart/work_lists.h"
#include "common/text_split.h"
#include "indicators/date_mapping.h"
#include "platform/notifier.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/company_lists.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "store/trendline_files.h"

namespace qarn::chart {
namespace {

// Clears the chart stock's daily and minute lines on screen and in their files; the
// second stock's table too when it is the same stock.
void trendlinesdelete()
{
    // The saves below are given just a row slot, so the counts have to be 0 before them for the
    // files to lose the lines too.
    store::dailytrendlinecount = 0;
    store::minutetrendlinecount = 0;
    if (store::secondstockindex == store::currentstockindex) {
        store::secondtrendlinecount = 0;
    }
    const int slot = store::masterrowslot(store::currentstockindex);
    try {
        store::trendlinesave(slot);
        store::timetrendlinesave(slot);
    } catch (const platform::FileError& error) {
        platform::notifier().message(platform::programtitle, platform::usertext(error), platform::MessageIcon::Error);
    }
}

}  // namespace

void trendlinemenu(int item)
{
    switch (item) {
    case 1:
        settings::ShowTrendline = -1;
        settings::ShowTrendlineExtension = 0;
        break;
    case 2:
        settings::ShowTrendline = -1;
        settings::ShowTrendlineExtension = -1;
        break;
    case 3:
        // Hiding leaves the extension setting alone; items 1 and 2 both set it again when the
        // lines are shown.
        settings::ShowTrendline = 0;
        break;
    case 4:
        settings::ShowTrendline = 0;
        settings::ShowTrendlineExtension = 0;
        trendlinesdelete();
        break;
    default:
        return;
    }
    commands().chartredraw();
}

void pandfnehaba(int item)
{
    if (item < 1 || item > 10) {
        return;
    }
    settings::pointandfigure_teiritu = static_cast<std::int16_t>(item);
    commands().chartredraw();
}

void simdateview(int item)
{
    if (item != 1 && item != 2) {
        return;
    }
    chartstate.simulationmarksshown = item == 1;
    commands().chartredraw();
}

void simulationstep(int direction)
{
    const int count = chartstate.simulationsignalcount;
    if (count <= 0) {
        return;
    }
    // Entries come in pairs, so a step of 2 goes from one opening date to the next. With six dates
    // and the cursor at 7, steps back give 5, 3 and 1 and then stay at 1; a step forward from 5
    // reaches 7 and is set back to 5. Any direction that is not negative steps forward.
    int& cursor = chartstate.simulationsignalcursor;
    if (direction < 0) {
        cursor -= 2;
        cursor = std::max(cursor, 1);
    } else {
        cursor += 2;
        if (cursor >= count) {
            cursor = count - 1;
        }
        // A single kept date leaves no earlier entry: stay on entry 1.
        cursor = std::max(cursor, 1);
    }
    const platform::DateTime date = chartstate.simulationsignals[cursor].date + entrydayaddition();
    store::displayendindex = indicators::viewendfordatedaily(date);
    commands().chartredraw();
}

void dailychartflip()
{
    chartstate.dailychartflipped = !chartstate.dailychartflipped;
    // The flag is turned first, so the button gets the same state as the chart drawn after it.
    commands().toolbarbutton(23, chartstate.dailychartflipped);
    commands().dailychartdraw();
}

std::string resultspageaddress(const std::string& addresstemplate, std::int32_t code)
{
    common::TextParts parts;
    const int count = common::textsplitmulti(addresstemplate, "targetcode", parts);
    // A count of 1 or less means that the marker is not in the template. Parts count from 1:
    // "list/targetcode/top" with code 1234 gives "list/1234/top".
    if (count <= 1) {
        return addresstemplate + std::to_string(code);
    }
    return parts[1] + std::to_string(code) + parts[2];
}

std::string resultssearchaddress(std::int32_t code)
{
    static constexpr std::int32_t marketcodes[] = {1001, 1002, 1004, 1005, 1006, 1007, 1008, 1009,
                                                   1051, 1052, 1053, 1054, 1061, 1062, 1073};
    if (std::find(std::begin(marketcodes), std::end(marketcodes), code) != std::end(marketcodes)) {
        // Both results add their own slash after the host, so the setting is expected to end
        // without one.
        return settings::searchpage_host + "/";
    }
    return settings::searchpage_host + "/search.asp?link_cause=1&search_type=1&kcode=" + std::to_string(code);
}

void resultspageopen()
{
    const std::string address = resultssearchaddress(chartstockrealcode());
    if (store::iswebaddress(address)) {
        commands().openaddress(address);
        return;
    }
    // The host comes from a setting: only a web address goes to the desktop opener.
    platform::notifier().message(platform::programtitle,
                                 "searchpage_hostにhttp://またはhttps://で始まるアドレスを指定して下さい。",
                                 platform::MessageIcon::Information);
}

void companypageopen()
{
    const std::int32_t code = chartstockrealcode();
    const std::string address = store::companyurlget(code);
    // Two cases end in the message below: no address found for the code, and an address that is
    // not a web address.
    if (!address.empty() && store::iswebaddress(address)) {
        commands().openaddress(address);
        return;
    }
    platform::notifier().message(platform::programtitle,
                                 store::currentcompanyname + "（" + std::to_string(store::currentstockcode) +
                                     "）のホームページアドレスが求まりません。\n"
                                     "企業url.txtにホームページアドレスを指定して下さい。",
                                 platform::MessageIcon::Information);
}

viewchoice panetoggle(int pane, float share, float lastshare)
{
    // The share is the upper pane's part of the window: 1 means that the upper pane fills it, 0
    // the lower. Pane 2 with share 0 and last share 0.7 gives {2, 3}; with share 0.5 it gives {1,
    // 2}.
    const bool filled = pane == 1 ? share == 1.0F : share == 0.0F;
    if (!filled) {
        return {1, pane};
    }
    // These comparisons are exact, so lastshare has to hold the very float 0.5F or 0.7F; a value
    // merely close to one of them gives item 2.
    if (lastshare == 0.5F) {
        return {2, 1};
    }
    if (lastshare == 0.7F) {
        return {2, 3};
    }
    return {2, 2};
}

}  // namespace qarn::chart
