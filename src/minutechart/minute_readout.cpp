/*
 * Turns minute bars and day summaries into the texts of the main window's status bar. The day,
 * opening and slot readouts blank panels 1 and 2 and rewrite panels 3 to 9, while the pre-opening
 * readout replaces only the close and the change and leaves the rest as it finds it. Its two
 * values therefore last only if it runs after the day readout, which would overwrite them. A slot
 * volume of -1 stands for no trade.
 */
#include "minutechart/minute_readout.h"

#include <cmath>
#include <string>

#include "chart/chart_frame.h"
#include "chart/status_readout.h"
#include "common/number_helpers.h"
#include "common/session_time.h"
#include "minutechart/minute_day.h"
#include "minutechart/minute_pane.h"
#include "platform/clock.h"

namespace qarn::minutechart {

namespace {

using chart::readoutpanel;

void blankpanels()
{
    // No readout here puts values into these two, so text left by another writer would stay beside
    // the new ones.
    auto& panels = chart::chartstate.statusbar.panels;
    panels[1].text = std::string(21, ' ');
    panels[2].text = std::string(21, ' ');
}

void pricepanels(float open, float high, float low, float close)
{
    readoutpanel(4, "始値 ", chart::readoutvaluetext(open));
    readoutpanel(5, "高値 ", chart::readoutvaluetext(high));
    readoutpanel(6, "安値 ", chart::readoutvaluetext(low));
    readoutpanel(7, "終値 ", chart::readoutvaluetext(close));
}

/// The difference of two closes rounded to two decimals.
platform::Money closechange(float close, float previous)
{
    return common::priceround(chart::moneyof(close) - chart::moneyof(previous), 3);
}

void changepanel(const char* label, platform::Money change)
{
    readoutpanel(8, label, chart::readoutmoneytext(change));
}

/// The change against the previous trading day's close; 0 without one.
platform::Money daychange(float close, float prevclose)
{
    return prevclose > 0 ? closechange(close, prevclose) : 0;
}

/// The change of slot s against the newest traded slot before it, up to the cut-off.
platform::Money slotchange(long long slot, const store::minutebar& bar, platform::DateTime cutoff)
{
    // Slot 1 is the first of the series and has nothing before it to compare with.
    if (slot <= 1) {
        return 0;
    }
    const store::minutebar before = minuteslot(slot - 1);
    if (before.volume != -1) {
        return closechange(bar.close, before.close);
    }
    // Slots without a trade are passed over even if they hold a quote, and so are those later than
    // the cut-off. The numbering runs on through the day files, so the walk can end in an earlier
    // day.
    for (long long s = slot - 1; s >= 1; --s) {
        const store::minutebar earlier = minuteslot(s);
        if (earlier.volume != -1 && earlier.datetime <= cutoff) {
            return closechange(bar.close, earlier.close);
        }
    }
    return 0;
}

chart::volumeform volumeformof(bool unrounded)
{
    return unrounded ? chart::volumeform::unrounded : chart::volumeform::rounded;
}

}  // namespace

void minutedayreadout(const chart::minutedaysummaryrecord& summary, platform::DateTime firstslottime,
                      bool unroundedvolume)
{
    blankpanels();
    chart::chartstate.statusbar.panels[3].text = "日付 " + platform::formatDate(firstslottime);
    // A close of 0 means the day has no price yet. Leaving here keeps the change from being worked
    // out against it, which with a previous close of 1000 would show a fall of 1000.
    if (summary.close == 0) {
        pricepanels(0, 0, 0, 0);
        changepanel("前日比 ", 0);
        readoutpanel(9, "出来高 ", chart::readoutvolumetext(0));
        return;
    }
    pricepanels(summary.open, summary.high, summary.low, summary.close);
    changepanel("前日比 ", daychange(summary.close, summary.prevclose));
    readoutpanel(9, "出来高 ", chart::readoutvolumetext(summary.volume, volumeformof(unroundedvolume)));
}

void minuteopeningreadout(std::span<const store::minutebar> rows, float prevclose)
{
    if (rows.empty()) {
        return;
    }
    const store::minutebar& bar = rows.front();
    const platform::DateTime now = platform::now();
    const bool today = platform::formatDate(bar.datetime) == platform::formatDate(now);
    // The clock texts have a fixed width, so comparing them as strings orders them by time.
    if (!today || common::hourplus24upto6(clocktext(now)) >= "09:00" || clocktext(bar.datetime) != "09:00" ||
        bar.close == 0 || bar.volume != -1) {
        return;
    }
    blankpanels();
    chart::chartstate.statusbar.panels[3].text = "日付 " + platform::formatDate(bar.datetime);
    pricepanels(bar.close, bar.close, bar.close, bar.close);
    changepanel("前日比 ", daychange(bar.close, prevclose));
    readoutpanel(9, "出来高 ", chart::readoutvolumetext(bar.volume));
    auto& panels = chart::chartstate.statusbar.panels;
    panels[8].shown = panels[9].shown = panels[1].shown = true;
    panels[10].shown = false;
}

void minutepreopeningreadout(std::span<const store::minutebar> rows, int minutesperbar, float prevclose)
{
    if (minutesperbar < 1) {
        return;
    }
    struct opening {
        const char* from;
        const char* at;
        double minutes;  // after 09:00
    };
    const platform::DateTime now = platform::now();
    const std::string clock = sessionclocktext(now);
    for (const opening& session : {opening{"12:25", "12:30", 210}, opening{"16:25", "16:30", 450}}) {
        // Position 1 is the 09:00 slot: at 5 minutes per bar 12:30 is 210 / 5 + 1 = 43, the row at
        // index 42. At 60 minutes the sum is 4.5 and rounds to 4, a slot that does not start at
        // 12:30; the comparison with session.at below rejects it.
        const auto position = static_cast<long long>(platform::roundHalfEven(session.minutes / minutesperbar + 1));
        // The shown rows may not reach this slot yet; the other session is still tried.
        if (position < 1 || position > static_cast<long long>(rows.size())) {
            continue;
        }
        const store::minutebar& bar = rows[static_cast<std::size_t>(position - 1)];
        const bool today = platform::formatDate(bar.datetime) == platform::formatDate(now);
        // The window includes its start and excludes the opening itself: 12:25 qualifies, 12:30 no
        // longer does. A close of 0 is a slot without a quote.
        if (today && clock >= session.from && clock < session.at && sessionclocktext(bar.datetime) == session.at &&
            bar.close != 0) {
            readoutpanel(7, "終値 ", chart::readoutvaluetext(bar.close));
            changepanel("前日比 ", daychange(bar.close, prevclose));
        }
    }
}

void minuteslotreadout(long long slot, platform::DateTime cutoff, bool unroundedvolume)
{
    const store::minutebar bar = minuteslot(slot);
    blankpanels();
    chart::chartstate.statusbar.panels[3].text = "取引時刻　　" + sessionclocktext(bar.datetime);
    pricepanels(bar.open, bar.high, bar.low, bar.close);
    // The change here is against an earlier slot and not the previous day's close, hence a label
    // of its own.
    changepanel("時刻比 ", slotchange(slot, bar, cutoff));
    readoutpanel(9, "出来高 ", chart::readoutvolumetext(bar.volume, volumeformof(unroundedvolume)));
}

}  // namespace qarn::minutechart
