/*
 * Runs the download as a chain of named steps, which stops at the first one that throws or during
 * which the user asked to stop. The steps hand data on through the shared web download state: the
 * list, the batch position, the line counts and the market date. Their order matters, because the
 * newest stored day is read before the import can change it, and the counters are cleared before
 * the steps that advance them. Afterwards the count of missing lines decides whether the price
 * file goes to the update window, and the result is filled for the caller to show.
 */
#include "download/web_download_run.h"

#include <array>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "download/download_backups.h"
#include "download/download_list.h"
#include "download/download_tables.h"
#include "download/download_view.h"
#include "download/financial_imports.h"
#include "download/futures_lines.h"
#include "download/index_files.h"
#include "download/market_date.h"
#include "download/monthly_stock_info.h"
#include "download/new_listings.h"
#include "download/page_reading.h"
#include "download/quote_batches.h"
#include "download/settlement_download.h"
#include "download/stock_splits.h"
#include "download/web_download_state.h"
#include "download/web_pages.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/company_lists.h"
#include "store/daily_loader.h"
#include "store/finance_files.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::download {

std::function<void()> updatewindowshow;

namespace {

// The import is refused from this many missing lines on: 49 still pass, 50 do not.
constexpr int missingrefused = 50;
constexpr std::array<std::int32_t, 9> foreigncodes = {1051, 1052, 1053, 1054, 1061, 1062, 1071, 1072, 1073};

std::string sourcename(std::int16_t source) { return source == 2 ? "インフォシーク" : "ヤフー"; }

void message(const std::string& text, platform::MessageIcon icon)
{
    platform::notifier().message(platform::programtitle, text, icon);
}

// The mode is set before the window is shown, because the window takes it from updateautomode, and
// goes back to 0 when the window returns. With no window set the call does nothing lasting.
void updatewindowrun(std::int16_t mode)
{
    updateautomode = mode;
    if (updatewindowshow) {
        updatewindowshow();
    }
    updateautomode = 0;
}

/// The market index as the chart stock, loaded as of today; the date of its newest day.
platform::DateTime marketindexnewestday()
{
    // An index that is not found gives 0, the same result as an index without bars.
    int slot = store::currentstockselect(1001);
    if (slot == -999) {
        return 0;
    }
    store::dailypriceload(slot, platform::today());
    return store::newestdayindex >= 1 ? store::dailybars[store::newestdayindex].date : 0;
}

// Turns a failed download into an exception, which is how a step reports failure to steprun. The
// list is loaded again and saved only after a good download.
void splitmonthfetch(platform::DateTime month)
{
    platform::WriteResult written = stocksplitdownload(1, month);
    if (!written) {
        throw std::runtime_error(written.reason());
    }
    store::splitlistload();
    store::splitlistsave();
}

// The backup comes first, before the fetches that follow can change the system files. Splits are
// fetched for the month of the newest stored day as well as for today's, since the run crosses
// from one to the other. The remainder test lets the account download run in March, June,
// September and December.
void monthchangestep(platform::DateTime neweststored)
{
    systemfilesbackup();
    platform::WriteResult info = stockinfofetch();
    if (!info) {
        throw std::runtime_error(info.reason());
    }
    stockinfocheck();
    downloadstatus("株式分割倍率情報を取得中です。");
    splitmonthfetch(neweststored);
    splitmonthfetch(platform::today());
    if (platform::calendarDate(platform::today()).month % 3 == 0) {
        accountdownload();
    }
}

void quotesstep(std::int16_t source)
{
    if (source == 2) {
        quotepageloop();  // the second source gives no financial data
        return;
    }
    // Ends when the batch position reaches the end of the list, so quotebatchstep has to advance
    // batchstart or throw; an empty list makes no request.
    while (batchstart < static_cast<int>(downloadlist.size())) {
        quotebatchstep();
    }
    // A failed finance import does not end the run: the reload is skipped and the quotes already
    // written go on to the next step.
    financeimportresult finance = financedataimport(writtenlinecount);
    if (finance.ok()) {
        store::financeload();
    }
}

void extralinesstep()
{
    for (std::int32_t code = 1005; code <= 1009; ++code) {
        futuresbarappend(code);
    }
    foreignzerolinesappend();
    // A fetcher that has not been set is an empty function, and calling it would throw, so it is
    // passed over.
    for (const auto& fetch : {indicatorfetchers.usindexupdate, indicatorfetchers.fxrateupdate,
                              indicatorfetchers.cmefuturesupdate, indicatorfetchers.foreignorderdownload}) {
        if (fetch) {
            fetch(1);
        }
    }
    workfilescleanup();
}

/// The reserved run's copy yahoo/R<quotedate>.txt of the price file.
void reservedcopy()
{
    platform::WriteResult copied =
        platform::copyFileKeepingTime(workfilepath("YahooHtm.txt"), workfilepath("R" + quotedate + ".txt"));
    if (!copied) {
        throw std::runtime_error(copied.reason());
    }
}

/// quotedate as a date; nothing when it is not yyyymmdd.
std::optional<platform::DateTime> quotedateday()
{
    // The length is tested first because substr throws when its start lies beyond the end of a
    // short text.
    if (quotedate.size() != 8) {
        return std::nullopt;
    }
    return platform::parseDate(quotedate.substr(0, 4) + "/" + quotedate.substr(4, 2) + "/" + quotedate.substr(6));
}

std::string quotedatetext()
{
    if (quotedate.size() != 8) {
        return quotedate;
    }
    return quotedate.substr(0, 4) + "年" + quotedate.substr(4, 2) + "月" + quotedate.substr(6, 2) + "日";
}

int pseudostockcount()
{
    int count = 0;
    for (std::int32_t code : foreigncodes) {
        count += store::stocklookup(code) != -999 ? 1 : 0;
    }
    return count;
}

/// Runs the step; on an unexpected failure tells the user which step failed and why. A run
/// the user stopped ends after the step it stopped, without a word: the files stay as the
/// steps done so far left them.
bool steprun(const char* name, const std::function<void()>& body)
{
    // A stop makes the step count as not done even when its body returned normally. It is tested
    // again in the handler, since a request broken off by the user may surface as an exception,
    // which must not be reported as a failure.
    try {
        body();
        return !platform::httpstopasked();
    } catch (const std::exception& e) {
        if (platform::httpstopasked()) {
            return false;
        }
        message(std::string("「") + name + "」で異常が発生したため、株価取得を中止しました。\r\n" + platform::usertext(e),
                platform::MessageIcon::Warning);
        return false;
    }
}

}  // namespace

std::string idlecaption(std::int16_t source) { return "株ぽるてむ（" + sourcename(source) + "から株価を取得）"; }

std::string runcaption(std::int16_t source) { return "株ぽるてむ（" + sourcename(source) + "から株価を取得中）"; }

std::string idlestatus(std::int16_t source)
{
    return "実行ボタンをクリックすると" + sourcename(source) + "から株価取得します。";
}

// With the 30th stored and today the 2nd, 30 > 2 gives true. Once the 2nd is stored, a further run
// that day compares 2 with 2 and gives false.
bool monthchangedue(platform::DateTime neweststored, platform::DateTime today)
{
    return platform::calendarDate(neweststored).day > platform::calendarDate(today).day;
}

// New listings count only when a line was written for them, so one without a quote is not missing.
// With 4000 entries, 100 deleted stocks, 10 new listings and 7 lines for these, 4000 - 100 - 10 +
// 7 = 3897 are expected.
int expectedlinecount()
{
    return static_cast<int>(downloadlist.size()) - store::deletedcount - newlistingcount + newlistinglinecount;
}

int missinglinecount() { return expectedlinecount() - writtenlinecount; }

webdownloadresult webdownloadrun(std::int16_t source, bool update)
{
    webdownloadresult result;
    downloadcaption(runcaption(source));
    downloadcode("");
    platform::DateTime neweststored = 0;
    // The && operators keep the order and skip the remaining steps after a false result. The batch
    // counters are cleared after the list is built and before the quotes step uses them; the
    // finance files are backed up before that step can import into them.
    const bool ran =
        steprun("米国指数の更新", [] { updatewindowrun(10); }) &&
        steprun("日経平均の読込", [&neweststored] {
            neweststored = marketindexnewestday();
            writtenlinecount = 0;
        }) &&
        steprun("日経平均の情報取得", marketpagesfetch) &&
        steprun("新規上場銘柄の情報取得", [] {
            downloadstatus("ヤフーから新規上場銘柄の情報を取得中です。");
            newlistingsfetch();
            downloadstatus("ネット証券から新規上場銘柄の情報を取得中です。");
            newlistingsfrombroker();
        }) &&
        steprun("取得銘柄リストの作成", downloadlistbuild) &&
        steprun("財務情報のバックアップ", [] {
            downloadprogressbar(true);
            batchstart = 0;
            batchtries = 0;
            newlistinglinecount = 0;
            financefilesbackup();
        }) &&
        steprun("月替わりの情報取得", [&neweststored] {
            if (settings::MonthNotGet == 0 && monthchangedue(neweststored, platform::today())) {
                monthchangestep(neweststored);
            }
        }) &&
        steprun("株価情報の取得", [source] { quotesstep(source); }) &&
        steprun("先物と海外指数の追加", extralinesstep) &&
        steprun("株価ファイルの保存", [] {
            downloadstatus("変換先のファイルは" + workfilepath("YahooHtm.txt") + "です。");
            if (reservationactive != 0) {
                reservedcopy();
            }
        });
    downloadcaption(idlecaption(source));
    if (!ran) {
        // An exception out of the update window skips the reset in updatewindowrun, so the mode is
        // cleared here too.
        updateautomode = 0;
        downloadprogressbar(false);
        return result;
    }
    if (update) {
        // A refusal is not a failed step: imported stays false, but the readout is still built and
        // the run counts as completed.
        if (missinglinecount() >= missingrefused) {
            message("正しく株価取得ができなかった可能性があるため、株価更新を中止しました。\r\n"
                    "もう一度、株価取得＆株価更新して下さい。",
                    platform::MessageIcon::Warning);
        } else {
            result.imported = steprun("株価更新", [] { updatewindowrun(2); });
        }
    }
    result.completed = true;
    result.readout = std::to_string(writtenlinecount + pseudostockcount()) + " / " +
                     std::to_string(expectedlinecount()) + "　　　株価年月日：　　" + quotedatetext();
    // Against the newest day stored before the download: only pages that brought no later
    // date warn, not the day the import has just stored.
    std::optional<platform::DateTime> quoted = quotedateday();
    // A market date equal to the newest stored day also warns. When quotedate cannot be read as a
    // date there is nothing to compare, and no warning is given.
    result.notnewer = quoted && *quoted <= neweststored;
    downloadprogressbar(false);
    // The status line has room for one text, so the latest failure is the one shown.
    if (!housekeepingfailures.empty()) {
        downloadstatus(housekeepingfailures.back());
    }
    return result;
}

void webdownloadendmessages(const webdownloadresult& result)
{
    failedpagesshow();
    if (result.notnewer) {
        message("最新の株価が取得されていない可能性があります。", platform::MessageIcon::Information);
    }
}

}  // namespace qarn::download
