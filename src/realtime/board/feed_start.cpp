/*
 * Takes a start through a chain of checks, each of which can end it, and then links the board and
 * marks the feed as acquiring. Both entry points hold a runbusy around their steps and run them
 * through guarded, so a failure becomes a warning and the button comes back. The shared
 * autotimerswitch divides the paths: while it is set, the start is a restart that passes over the
 * weekend and stored-day checks, the relay and the question. The chart stock's minutes must be
 * loaded before the day files are judged, since the newest minute day is read from them.
 */
#include "realtime/board/feed_start.h"

#include <array>
#include <exception>

#include "common/session_time.h"
#include "common/weekday_names.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "realtime/board/stored_day_redisplay.h"
#include "realtime/feed/feed_program.h"
#include "realtime/feed/futures_fx_rows.h"
#include "realtime/feed/margin_data.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/feed/quote_window_state.h"
#include "realtime/orders/order_program.h"
#include "realtime/recording/evening_ticks.h"
#include "realtime/recording/feed_start_refresh.h"
#include "realtime/recording/tick_state.h"
#include "realtime/recording/update_intent.h"
#include "realtime/relay/lan_relay.h"
#include "realtime/relay/relay_summary.h"
#include "settings/settings.h"
#include "store/day_append.h"
#include "store/minute_loader.h"
#include "store/minute_tables.h"
#include "store/minute_upkeep.h"
#include "store/price_tables.h"
#include "store/screening_files.h"
#include "store/stock_lookup.h"
#include "store/store_journal.h"
#include "store/system_tables.h"

namespace qarn::realtime {

namespace {

using platform::MessageIcon;

void warn(const std::string& text, const char* title = "株ぽるてむ")
{
    platform::notifier().message(title, text, MessageIcon::Warning);
}

/// Disables run_cmd for its lifetime, and with it the cell handlers' recording.
class runbusy {
public:
    // Keeps a reference to the view, so the view has to outlive this object. The destructor
    // enables the button whatever its state was before.
    explicit runbusy(const feedstartview& view) : view_(view) { set(false); }
    ~runbusy() { set(true); }
    runbusy(const runbusy&) = delete;
    runbusy& operator=(const runbusy&) = delete;

private:
    void set(bool enabled)
    {
        // The shared flag is set before the view is told, and also when the view has no callback,
        // so the cell handlers see the right state either way.
        runcommandenabled = enabled;
        if (view_.runenabled) {
            view_.runenabled(enabled);
        }
    }
    const feedstartview& view_;
};

void chartstockminutesload()
{
    // All three minute series are loaded from the same slot, the one the chart's current stock has
    // in the master.
    const int slot = store::masterrowslot(store::currentstockindex);
    store::minutebarload(slot);
    store::minutebarloadx(slot);
    store::minutebarloady(slot);
}

/// The date of the newest minute day as the chart stock's base series holds it.
platform::DateTime newestminuteday()
{
    // Bars are numbered from 1 through the days in file order, so this is the first bar of the
    // last day. With 3 files and 100 bars a day it would be (3 - 1) * 100 + 1 = 201. When the
    // series has no such bar the date is 0.
    const long long bar = static_cast<long long>(settings::minutefilecount - 1) * settings::barsperday + 1;
    return store::minutebars.contains(bar) ? store::minutebars[bar].datetime : 0;
}

/// The date kept in record 1 of the newest screening result file; 0 when it has none.
platform::DateTime screeningfiledate()
{
    return store::screeningfileread(store::newestscreeningfilepath()).headers[0].date;
}

/// The rolls of the minute and screening result files when the session date has moved on.
void dayfilesroll(platform::DateTime sessiondate)
{
    // Dates are compared as formatted text, which leaves out the time of day. The order holds as
    // long as formatDate writes the year first and pads its fields.
    const std::string session = platform::formatDate(sessiondate);
    if (session > platform::formatDate(newestminuteday())) {
        store::fulldayminutesync();
        store::minutefilesroll();
        store::fulldayminuteroll();
    }
    if (session > platform::formatDate(screeningfiledate())) {
        // Without the store's lock (another copy writes) the next start rolls them.
        store::storelock lock;
        // The lock guards the screening roll alone; the minute files above have rolled by then,
        // with or without it.
        if (lock.held()) {
            store::screeningfileroll(sessiondate);
        }
    }
}

bool feedprogramstart()
{
    // Tries up to three times and stops at the first success; false means that all three calls
    // failed.
    for (int call = 0; call < 3; ++call) {
        if (restartrealtimeserver(settings::realtimesettings.RealtimeSpreadSheetFile)) {
            return true;
        }
    }
    return false;
}

/// A manual start goes on when the settings tab's feed program started or a quote server
/// (one the user started by hand) already answers; otherwise it says which box to fill.
bool feedprogramready()
{
    // The server is asked only when the program did not start, so a successful start costs no
    // query.
    if (feedprogramstart() || quoteboard.client().serveranswers()) {
        return true;
    }
    warn(feedprogrammissingmessage(settings::realtimesettings.RealtimeSpreadSheetFile),
         "株ぽるてむ（リアルタイム株価取得準備）");
    return false;
}

void restartrefresh()
{
    platform::Hourglass busy;
    // The switch is tested before each refresh, so a refresh that clears it is the last one;
    // otherwise five are run.
    for (int run = 0; run < 5 && autotimerswitch; ++run) {
        feedstartrefresh();
    }
    // Cleared even after five refreshes, so that the next press of the button counts as a manual
    // start with all its checks.
    autotimerswitch = false;
    quoteboard.settimer(true);
    feedacquiring = true;
}

void prevdaylatevolumesstore()
{
    for (std::int32_t code : indexfuturescodes) {
        const int slot = store::stocklookup(code);
        // A code missing from the master, or a volume that does not convert, is held as 0, so no
        // value of an earlier start remains.
        prevdaylatevolumeheld(code) =
            slot == -999 ? 0 : platform::moneyFromDouble(prevdaylatevolume(slot)).value_or(0);
    }
}

// Ready when no relay computer is named, or when the relay is switched on (-1 is true here).
bool relayready() { return relaycomputername.empty() || relayenabled == -1; }

void feedstartsteps(const feedstartview& view)
{
    updateintentreplay();  // before the day files roll on
    chartstockminutesload();
    const platform::DateTime sessiondate = common::sessiondatebefore0600(platform::now());
    const std::string weekday = common::weekdayname(sessiondate);
    // The weekday is that of the session date rather than of the clock, and a restart is not
    // stopped by it.
    if (!autotimerswitch && (weekday == "土曜日" || weekday == "日曜日")) {
        warn(weekday + "のため、証券市場は開いていません。\r\n" + weekday + "はリアルタイム株価データは取得できません。",
             "株ぽるてむ（休業日チェック）");
        return;
    }
    dayfilesroll(sessiondate);
    store::tradingdayappend();
    // Tested after the rolls and the day append, so a start that ends here has already moved the
    // files on.
    if (!autotimerswitch && store::todayalreadystored == -1) {
        warn("確定株価で本日（" + platform::formatDate(sessiondate) + "）の株価が更新されているため、\r\n" +
             "リアルタイム株価データは取得できません。");
        return;
    }
    // A restart goes on whether or not the program started, and leaves before the relay and the
    // question, so it waits for no answer on this path.
    if (autotimerswitch) {
        feedprogramstart();
        restartrefresh();
        return;
    }
    if (!feedprogramready()) {
        return;
    }
    // Joining comes first because relayready reads shared relay state; a failed join ends the
    // start without looking at it.
    if (!relayjoin(view.askcomputername) || !relayready()) {
        return;
    }
    if (platform::notifier().ask("株ぽるてむ（リアルタイム株価取得準備）", feedstartquestion(sessiondate),
                                 MessageIcon::Information, platform::QuestionButtons::YesNo,
                                 platform::Answer::Yes) != platform::Answer::Yes) {
        return;
    }
    // Shown only after the question is answered, so the user does not face a busy cursor while
    // choosing.
    platform::Hourglass busy;
    feedstartrefresh();
    store::fulldayadmsync();
    orderprogramstartnotice();
    prevdaylatevolumesstore();
    // Set last: a step that throws leaves the flag as it was.
    feedacquiring = true;
}

/// Runs a start; a file that cannot be read or written ends it with its message.
template <typename Steps>
void guarded(Steps steps)
{
    // The warning appears while the caller's runbusy is still alive, so the button stays disabled
    // until the message has been dealt with.
    try {
        steps();
    } catch (const std::exception& error) {
        warn(std::string("リアルタイム株価データの取得を開始できませんでした。\r\n") + platform::usertext(error));
    }
}

void pricetitlesset(const std::array<const char*, 6>& titles)
{
    // The titles must come in this column order: open, high, low, last, volume, change. Each
    // header row of the board gets the same six.
    constexpr std::array<headercell, 6> columns = {titleopen, titlehigh, titlelow, titlelast, titlevolume, titlechange};
    for (int index = 0; index < quoteboardmodel::headerrowcount; ++index) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            quoteboard.header(index)[columns[c]].settext(titles[c]);
        }
    }
}

}  // namespace

std::string feedstartquestion(platform::DateTime sessiondate)
{
    return platform::formatDate(sessiondate) + "（" + common::weekdayname(sessiondate) +
           ")のリアルタイム株価データを取得します。\r\n以下の準備はできていますか？\r\n\r\n"
           "１．マーケットスピードを起動する。\r\n２．マーケットスピードにログインする。\r\n"
           "３．リアルタイムスプレッドシート（ＲＳＳ）を起動する。\r\n４．為替をＭＴ４から取得する場合、ＭＴ４を起動する。\r\n";
}

std::string feedprogrammissingmessage(const std::string& program)
{
    return "フィードプログラム（" + settings::feedprogram_name + "）を起動できませんでした。\r\n" +
           (program.empty() ? std::string("プログラムが指定されていません。")
                            : "「" + program + "」は起動できるプログラムではありません。") +
           "\r\n\r\n「設定・株価更新」タブの「ＲＳＳ（リアルタイムスプレッドシート）：」の欄に、" + settings::feedprogram_name +
           "のパスを指定して下さい。\r\n（株ぽるてむと同じフォルダにあります。）";
}

void feedstart(const feedstartview& view)
{
    if (quoterowcount < 1) {
        warn("リアルタイム株価データ取得銘柄を設定して下さい。");
        return;
    }
    runbusy busy(view);
    guarded([&view] { feedstartsteps(view); });
}

void margindatastart(const feedstartview& view, int button, int shift)
{
    // Button 2 is the right one, and 3 is Shift (1) plus Ctrl (2). The tests run from left to
    // right, so the question appears only for that exact press.
    if (button != 2 || shift != 3 ||
        platform::notifier().ask(platform::programtitle, "逆日歩、貸借倍率、回転日数等を取得しますか？",
                                 MessageIcon::Information, platform::QuestionButtons::YesNo,
                                 platform::Answer::Yes) != platform::Answer::Yes) {
        return;
    }
    runbusy busy(view);
    // The margin figures borrow the six price columns, so the headings change for the length of
    // the run.
    pricetitlesset({"逆日歩", "信用売", "信用買", "残貸株", "残融資", "回転数"});
    guarded([] {
        feedprogramstart();
        daytotalsrebuild();
        eveningtotalsload();
        futuresfxrestore();
        admrelaysend();
        margindataget();
    });
    // Reached after a failed run too, because guarded turns a standard exception into a warning
    // instead of passing it on.
    pricetitlesset({"始値", "高値", "安値", "現在値", "出来高", "前日比"});
}

}  // namespace qarn::realtime
