/*
 * Opens and closes the screening window's state, and builds the captions that depend on its
 * settings. Loading resets the per-opening values, reads the settings, starts a new result day
 * when one is due, and then fills the lists, titles and hits that the window shows. Unloading
 * gathers the edited values back, saves them, restores the master header's first block and lets
 * the day files go. The results go to the shared screeningview and screeningwindow objects, and
 * the caption functions can be called again whenever their settings change. The screening context
 * must exist before the load, which writes into it from its first step.
 */
#include "realtime/screening/window/screening_window_life.h"

#include <algorithm>
#include <filesystem>

#include "chart/chart_state.h"
#include "common/session_time.h"
#include "common/text_split.h"
#include "common/weekday_names.h"
#include "minutechart/minute_info_popup.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "realtime/board/feed_scheduler.h"
#include "realtime/screening/engine/analysis_day_record.h"
#include "realtime/screening/engine/analysis_titles.h"
#include "realtime/screening/engine/invalid_result.h"
#include "realtime/screening/engine/item_values.h"
#include "realtime/screening/engine/item_table.h"
#include "realtime/screening/engine/screening_day_files.h"
#include "realtime/screening/engine/screening_grids.h"
#include "realtime/screening/engine/screening_inputs.h"
#include "realtime/screening/engine/screening_view.h"
#include "realtime/screening/orders/autodeal_options.h"
#include "realtime/screening/orders/screening_scheduler.h"
#include "realtime/screening/rehearsals/tick_file_run.h"
#include "realtime/screening/window/analysis_info_export.h"
#include "realtime/screening/window/screening_item_lists.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/day_append.h"
#include "store/screening_files.h"
#include "store/stock_lookup.h"
#include "store/store_journal.h"
#include "store/system_tables.h"

namespace qarn::realtime {

namespace {

constexpr int timerentrycount = 70;
// Nine minute charts or fewer open without a question; from ten on the user is asked, and No sets
// the count to 3.
constexpr int minuteviewlimit = 9;
constexpr int minuteviewshort = 3;

// Pads the number to four digits: 7 gives "qarnt0007.dat". The inner min keeps the unsigned
// subtraction from wrapping round for numbers of five digits or more.
std::string dayfilename(int number)
{
    return "qarnt" + std::string(4 - std::min<std::size_t>(4, std::to_string(number).size()), '0') +
           std::to_string(number) + ".dat";
}

/// The window's own values as every opening starts them.
void windowstatestart()
{
    auto& window = screeningwindow;
    screeningwindowopen = -1;
    window.mailslottraceon = -1;
    window.exitpauseflag = 0;
    window.temporarysimulation = 0;
    window.middleoutputoff = 0;
    window.quantitymultiplier = 1;
    autodealviewreset();
    tickfilerunreset();
    // Remembered here because the unload writes it back into the master header.
    screeningview.savedfirstblockfile = store::masterheader.firstblockfile;
    minutechart::minuteinfopopupclosed = false;
    auto& orders = window.context->orders;
    orders.entrymagnification = 1;
    orders.rodezozureva = 0;
    orders.qarnanalysisskip = 0;
    orders.fullpayment = 0;
    orders.qarnautodealsimulation = 0;
    auto& inputs = window.context->inputs;
    inputs.manualtrade.targetprice = 0;
    inputs.manualtrade.targetprice2 = 0;
    inputs.manualentryrequest = 0;
    inputs.manualexitrequest = 0;
    inputs.manualcancelrequest = 0;
    window.manualbulkexitflag = 0;
}

/// On a weekday, a newest minute-bar day later than the newest result file's date starts a
/// new day in the result files.
void weekdaycheck(platform::Notifier& notify)
{
    const platform::DateTime moment = platform::now();
    const std::string weekday = common::weekdayname(common::sessiondatebefore0600(moment));
    if (weekday == "土曜日" || weekday == "日曜日") {
        notify.message("株ぽるてむ（休業日チェック）",
                       weekday + "のため、証券市場は開いていません。\r\n" + weekday +
                           "はリアルタイムスクリーニングできません。\r\ntickデータを使用してスクリーニングすることは可能です。",
                       platform::MessageIcon::Warning);
        // At the weekend no new result day is started, but the window still opens, since screening
        // from tick data remains possible.
        return;
    }
    const platform::DateTime analysisdate = platform::dateOnly(screeningwindow.minutefiledate);
    const auto newest = store::screeningfileread(store::newestscreeningfilepath());
    // A date of 0 means there is no minute-bar day to start from. Equal dates also return, so
    // opening the window twice on one day does not roll the files twice. The dates are compared as
    // text, which relies on formatDate giving year, month and day in fixed widths.
    if (analysisdate == 0 || platform::formatDate(analysisdate) <= platform::formatDate(newest.headers[0].date)) {
        return;
    }
    // Taken before the roll so that all of its file changes happen under the lock.
    const store::storelock lock;
    try {
        store::screeningfileroll(analysisdate);
    } catch (const platform::FileError& error) {
        // A failed roll is reported and the load goes on.
        notify.message(platform::programtitle, platform::usertext(error), platform::MessageIcon::Error);
    }
}

void listsfill()
{
    auto& view = screeningview;
    view.dayfilenames.clear();
    for (int n = 1; n <= settings::minutefilecount; ++n) {
        view.dayfilenames.push_back(dayfilename(n));
    }
    // A stored entry outside the list is pulled to its nearest end: 85 becomes 69 and -3 becomes
    // 0.
    const int entry = std::clamp<int>(settings::realtimesettings.RealScreeningReshowTimeId, 0, timerentrycount - 1);
    view.screeninginterval = timerentryseconds(entry);
    screeningwindow.screeninginterval = view.screeninginterval;
    view.firstfilenumbers.clear();
    for (int n = 1; n <= store::masterheader.lastblockfile; ++n) {
        view.firstfilenumbers.push_back(std::to_string(n));
    }
}

/// The newest result file without hits yet takes the titles as the window holds them.
void newestheaderswrite()
{
    const titleheadertexts texts = titleheaders();
    try {
        store::screeningheaderwrite(platform::dateOnly(screeningwindow.minutefiledate), texts.items, texts.titles);
    } catch (const platform::FileError& error) {
        platform::notifier().message(platform::programtitle, platform::usertext(error), platform::MessageIcon::Error);
    }
}

void minuteviewquestion(platform::Notifier& notify)
{
    const int count = settings::DaytimeFileViewcount;
    if (count <= minuteviewlimit) {
        return;
    }
    const platform::Answer answer = notify.ask(
        platform::programtitle,
        "分足チャートの表示数が" + std::to_string(count) +
            "になっています。\r\nこのまま実行するとスクリーニングに時間がかかりまが、このまま実行しますか？\r\n"
            "はい　：このままスクリーニングを実行します。\r\n"
            "いいえ：一時的に分足チャートの表示数を３に変更して、スクリーニング時間を短縮します。",
        platform::MessageIcon::Information, platform::QuestionButtons::YesNo, platform::Answer::Yes);
    if (answer == platform::Answer::No) {
        settings::DaytimeFileViewcount = minuteviewshort;
    }
}

// A slot below 1 means the current stock has no row to load, and the prices stay as they are.
void chartstockreload()
{
    const int slot = store::masterrowslot(store::currentstockindex);
    if (slot >= 1) {
        store::dailypriceload(slot, platform::today());
    }
}

}  // namespace

void screeningwindowload(platform::Notifier& notify)
{
    windowstatestart();
    // The settings come first, because the interval, captions, item lists, stop times and output
    // count below are all taken from them.
    settings::registrygroupload(23);
    econcalendarload(platform::now(), screeningwindow.context->inputs.economiccalendar);
    itemvaluesload(*screeningwindow.context);
    pricelevellistsfill();
    // The last numbered file gives the date that both the weekday check and the header write rely
    // on, so it is set before them.
    screeningwindow.minutefiledate = dayfiledate(dayfilename(settings::minutefilecount));
    weekdaycheck(notify);
    store::tradingdayappend();
    // This sets the interval that the Frame3 caption multiplies, so it must come before that
    // caption is built.
    listsfill();
    frame3captionshow();
    analysisframecaptionshow();
    screeningitemlistsload(notify);
    analysistitlesload();
    newestheaderswrite();
    autodealoptionsetup(notify);
    exitsplitlistload();
    screeningview.stoptimetext = settings::realtimesettings.AutoDealQarnStopTime;
    screeningview.outcounttext = settings::realtimesettings.RssScrAnalysisOutCountText;
    // The hits of the last day file are loaded before showselect draws from them.
    dayfileload(dayfilename(settings::minutefilecount));
    showselect();
    screeningview.nowtimetext = platform::formatTime(platform::now());
    screeningview.nowdatetext = screeningdatetext(platform::now());
    chartstockreload();
    std::error_code ignored;
    // The error_code form does not throw, so a record that is absent or cannot be removed does not
    // stop the window from opening.
    std::filesystem::remove(analysisdaypath(), ignored);
    label5captionshow();
    stopordercaption();
    invalidresultset(settings::realtimesettings.RssAnalysisinvalidresult_Text, nullptr);
    minuteviewquestion(notify);
}

void screeningwindowunload()
{
    analysisinfocloseexport(platform::notifier());
    // The quote window's second-stock choice starts afresh.
    secondstockinfocurrent.clear();
    auto& options = settings::realtimesettings;
    // The titles and the two texts must be back in the settings before groups 23 and 24 are saved,
    // or edits made in the window would be lost.
    analysistitlescollect();
    options.RssScrAnalysisOutCountText = screeningview.outcounttext;
    options.AutoDealQarnStopTime = screeningview.stoptimetext;
    screeningitemlistsclose(platform::notifier());
    settings::registrygroupsave(23);
    settings::registrygroupsave(24);
    // Put back before the chart's stocks are read again, so that those loads run with the restored
    // value.
    store::masterheader.firstblockfile = screeningview.savedfirstblockfile;
    chartstockreload();
    // An index of 0 means no second stock is chosen.
    if (store::secondstockindex > 0) {
        store::dailypriceloadsecond(store::masterrowslot(store::secondstockindex), platform::today());
    }
    screeningwindowopen = 0;
    registeredreaderletgo();
    // Replacing the pointer drops this window's hold; the old set lives on while another shared
    // pointer still refers to it.
    screeningwindow.minutefiles = std::make_shared<store::MinuteFilesKept>();  // the day files let go
    minutechart::minuteinfopopupclosed = true;
    chart::chartstate.minuteremaintime = false;
}

// An exit interval other than 0 takes over the label: 30 gives "返済間隔：30秒", highlighted. With 0 the
// plain heading returns.
void label5captionshow()
{
    const std::int32_t exitinterval = settings::realtimesettings.RealPositionScreeningTime;
    screeningview.label5highlighted = exitinterval != 0;
    screeningview.label5caption =
        exitinterval != 0 ? "返済間隔：" + std::to_string(exitinterval) + "秒" : "スクリーニング分析間隔：";
}

void frame3captionshow()
{
    const auto& options = settings::realtimesettings;
    const bool on = options.ScrReshowKabuchartSwitch != 0;
    // The highlight marks redisplay being off, the reverse of the analysis frame, which is
    // highlighted when its option is on.
    screeningview.frame3highlighted = !on;
    // A multiplier of 0 or less counts as 1, so the caption does not show 0 seconds. An interval
    // of 60 with multiplier 5 shows 300, and with multiplier 0 it shows 60.
    const std::int32_t period = screeningview.screeninginterval * std::max<std::int32_t>(options.RealscreeningReshowMagnification, 1);
    screeningview.frame3caption = on ? "リアル株価スクリーニング情報（" + std::to_string(period) + "秒間隔で再表示）"
                                     : "リアル株価スクリーニング情報（チャート再表示抑止）";
}

void analysisframecaptionshow()
{
    const bool on = settings::realtimesettings.DowAnalysisTimeCheck != 0;
    screeningview.analysisframehighlighted = on;
    screeningview.analysisframecaption =
        on ? "スクリーニング情報（ダウ先物分析のために15:15～16:30の間も株価分析）" : "スクリーニング情報";
}

}  // namespace qarn::realtime
