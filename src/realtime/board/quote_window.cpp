/*
 * Runs the steps of opening and closing the quote window that touch no control, and holds the
 * state and the call table its widgets share. rss_Form runs the opening as it loads and the
 * closing once as it unloads. Both are fixed sequences in which later steps use what earlier ones
 * loaded or wrote, so their order matters. File work goes through filestep, so one bad file does
 * not end the sequence.
 */
#include "realtime/board/quote_window.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "chart/chart_state.h"
#include "chart/chart_window.h"
#include "common/session_time.h"
#include "minutechart/minute_info_popup.h"
#include "minutechart/rss_market_list.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/notifier.h"
#include "platform/record_file.h"
#include "realtime/board/feed_scheduler.h"
#include "realtime/board/stored_day_redisplay.h"
#include "realtime/feed/quote_links.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/feed/quote_window_state.h"
#include "realtime/feed/real_list.h"
#include "realtime/recording/minute_slot.h"
#include "realtime/recording/tick_files.h"
#include "realtime/recording/today_data.h"
#include "realtime/recording/update_intent.h"
#include "realtime/relay/lan_relay.h"
#include "settings/ini_sections.h"
#include "settings/registry_groups.h"
#include "settings/setting_value.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/minute_upkeep.h"
#include "store/price_tables.h"
#include "store/ramdisk_copy.h"
#include "store/realtime_work.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::realtime {

quotewindowstate quotewindow;

namespace {

// The slot comes back as text; std::stoi throws on text without a number instead of giving slot 0.
std::int16_t slotof(std::string_view time) { return static_cast<std::int16_t>(std::stoi(timetominuteslot(time))); }

/// Runs one step of the opening or closing; a file it cannot read or write is told and
/// the next step runs.
template <typename Step>
void filestep(Step step)
{
    // Only FileError is held back; other exceptions end the sequence. The rest of a step that
    // throws is skipped, so calls that depend on each other share a step and independent ones get
    // their own.
    try {
        step();
    } catch (const platform::FileError& error) {
        platform::notifier().message("株ぽるてむ", platform::usertext(error), platform::MessageIcon::Warning);
    }
}


}  // namespace

sessionminuteslots sessionslotscompute()
{
    // Hours from 24 on are the next morning: 27:00 is 03:00 and 32:59 is 08:59.
    sessionminuteslots s;
    s.slot0900 = slotof("09:00:00");
    s.slot1105 = slotof("11:05:00");
    s.slot1115 = slotof("11:15:00");
    s.slot1225 = slotof("12:25:00");
    s.slot1226 = slotof("12:26:00");
    s.slot1227 = slotof("12:27:00");
    s.slot1228 = slotof("12:28:00");
    s.slot1229 = slotof("12:29:00");
    s.slot1230 = slotof("12:30:00");
    s.slot1505 = slotof("15:05:00");
    s.slot1515 = slotof("15:15:00");
    s.slot1625 = slotof("16:25:00");
    s.slot1626 = slotof("16:26:00");
    s.slot1627 = slotof("16:27:00");
    s.slot1628 = slotof("16:28:00");
    s.slot1629 = slotof("16:29:00");
    s.slot1630 = slotof("16:30:00");
    s.slot2700 = slotof("27:00:00");
    s.slot2900 = slotof("29:00:00");
    s.slot3000 = slotof("30:00:00");
    s.slot3015 = slotof("30:15:00");
    s.slot3100 = slotof("31:00:00");
    s.slot3200 = slotof("32:00:00");
    s.slot3245 = slotof("32:45:00");
    s.slot3259 = slotof("32:59:00");
    s.slot325959 = slotof(common::hourplus24upto8("08:59") + ":59");
    return s;
}

void quotewindowopening()
{
    quotewindowstatereset();
    // From the opening on, the status bar shows the minute chart's readout of its day.
    chart::chartstate.lowerpanefull = true;
    // These flags are program-wide and outlive a window, so each opening sets them again.
    autotimerswitch = false;
    watchdogrelink = false;
    minutechart::minuteinfopopupclosed = false;
    quotewindow.minuteslots = sessionslotscompute();
    settings::showsettingsreport(settings::registrygroupload(14));
    settings::showsettingsreport(settings::registrygroupload(231));
    settings::showsettingsreport(settings::inisectionsload());
    store::ramdiskfoldersrepoint();
    settings::showsettingsreport(settings::registrygroupload(21));
    quotewindow.openingreshownormal = true;
    minutechart::rssmarketlistload();
    // The list's file name is itself a setting, so this follows the settings loads.
    reallistload(settings::realtimesettings.RealGetMeigaraFile);
    boardtitlecolors();
    // an update a kill cut short is made whole before anything reads its files
    filestep([] { updateintentreplay(); });
    filestep([] { store::rtwcountersreset(); });
    for (const char* daylist : {"rss_update_day.txt", "rss_reshow_day.txt"}) {
        std::error_code ignored;
        // With the error code a list that is missing or cannot be deleted does not throw. The name
        // is appended directly, so systemfolder has to end in its separator.
        std::filesystem::remove(settings::systemfolder + daylist, ignored);
    }
}

// Compared as text, which needs two-digit hours. "08:59" becomes "32:59" and gives 1; "09:00"
// stays as it is and gives 0.
int closingsession(const std::string& hourminute) { return common::hourplus24upto8(hourminute) >= "15:45" ? 1 : 0; }

std::string shownclocktext(const std::string& datelabel, const std::string& timelabel)
{
    // the label's three numbers, whatever marks stand between them
    std::vector<std::string> numbers(1);
    for (char c : datelabel) {
        if (c >= '0' && c <= '9') {
            numbers.back() += c;
        } else if (!numbers.back().empty()) {
            // A new number starts only after a filled one, so the several bytes of one 年 make a
            // single break. The closing 日 leaves an empty fourth entry, which is not used.
            numbers.emplace_back();
        }
    }
    const std::string date = numbers.size() >= 3 ? numbers[0] + "/" + numbers[1] + "/" + numbers[2] : datelabel;
    return date + " " + timelabel;
}

void quotewindowclosing(const std::string& shownclock)
{
    // The session follows the real clock, while the day files are stamped with the clock the
    // window showed.
    const int session = closingsession(platform::formatTime(platform::now()).substr(0, 5));
    todaydatawriteall(session, shownclock);
    secondstockinfocurrent.clear();
    secondcodechosen.clear();
    settings::showsettingsreport(settings::registrygroupsave(21));
    {
        platform::Hourglass busy;
        // The row count in place of a row's index drops every link; the board's reconnect passes
        // one row.
        rsslinkdisconnect(static_cast<std::int16_t>(quoterowcount));
        if (store::tradingdayappended == -1) {
            filestep([] {
                store::dailypriceload(store::masterrowslot(store::currentstockindex), platform::today());
                // Index 0 means no second stock is chosen.
                if (store::secondstockindex != 0) {
                    store::dailypriceloadsecond(store::masterrowslot(store::secondstockindex), platform::today());
                }
                chart::chartredraw();
            });
        }
        filestep([] { store::ramdiskminutecopyback(); });
        filestep([] { store::fulldayminutesync(); });
        filestep([] {
            tickfilessync();
            // Waiting inside this step lets the sync end before the tick files are copied back.
            tickfilessyncwait();
        });
        filestep([] { store::tickfilescopyback(); });
        filestep([] { updateintentcopyhome(); });
        closepricemailslot();
    }
    chart::chartstate.minuteremaintime = false;
    chart::chartstate.replayview = false;
    feedacquiring = false;
}

quotewindowcalls& quotewindowcommands()
{
    // Built on first use, so calls can be installed before a window exists.
    static quotewindowcalls calls;
    return calls;
}

void quotewindowreset() { quotewindow = {}; }

}  // namespace qarn::realtime
