#include "download/polling_run.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "common/number_helpers.h"
#include "common/session_time.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "common/weekday_names.h"
#include "download/polling_tables.h"
#include "download/quote_pages.h"
#include "download/quote_parsing.h"
#include "download/quote_stores.h"
#include "download/web_pages.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/day_append.h"
#include "store/minute_loader.h"
#include "store/minute_tables.h"
#include "store/minute_upkeep.h"
#include "store/price_tables.h"
#include "store/record_sorts.h"
#include "store/stock_lists.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::download {

bool batchmode = false;
int failcount = 0;
int waitminutes = 0;
float idletime = 0;
bool pollingclosing = false;
pollingview pollview;

namespace {

constexpr int sessionstart = 9 * 3600;
constexpr int sessionend = 16 * 3600;
constexpr int nexttick = 10;
constexpr int waittick = 60000;
constexpr int attempts = 3;

using platform::MessageIcon;

void warn(const std::string& text, MessageIcon icon = MessageIcon::Warning,
          std::string_view title = platform::programtitle)
{
    platform::notifier().message(title, text, icon);
}

/// Seconds since midnight of a date-time, to the millisecond.
double secondsofday(platform::DateTime value)
{
    return platform::roundHalfEven((value - std::floor(value)) * 86400000.0) / 1000.0;
}

/// The date as compared with the session: "yyyy/mm/dd" text.
std::string datetext(platform::DateTime value) { return platform::formatDate(value); }

std::optional<std::int32_t> codeof(std::string_view text)
{
    std::optional<double> value = platform::parseNumber(text);
    return value ? platform::toInt32(*value) : std::nullopt;
}

/// The data slot of the entry's stock, -999 when the master does not hold it.
int entryslot(const pollingentry& entry)
{
    std::optional<std::int32_t> code = codeof(entry.code);
    return code ? store::stocklookup(*code) : -999;
}

/// The master's name cut as the market lists write it: its first characters, cut before
/// the first half-width blank, in double quotes.
std::string listname(const std::string& name, std::size_t characters)
{
    return "\"" + common::textbeforeblank(common::textleft(name, characters)) + "\"";
}

void showcodelabel(const std::string& text)
{
    if (pollview.codelabel) {
        pollview.codelabel(text);
    }
}

void showprogress(int done)
{
    if (pollview.progress && pollcount > 0) {
        pollview.progress(static_cast<int>(static_cast<float>(done) / static_cast<float>(pollcount) * 100));
    }
}

/// Runs one step of a tick; an error is shown in the code label and the polling goes on.
void guarded(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& error) {
        showcodelabel(platform::usertext(error));
    }
}

/// Fetches the page of the symbols into the page work files. A failed request leaves an
/// empty page, in which the parsers find nothing: a failed attempt of the stock or batch.
void quotepageget(const std::string& symbols)
{
    platform::notifier().yieldToEvents();
    const std::string raw = pollingworkfile(rawpagefile);
    const std::string text = pollingworkfile(pagefile);
    for (const std::string& path : {raw, text}) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    platform::notifier().yieldToEvents();
    std::string failure;
    std::optional<std::string> page = pagerequest(quotepageaddress(symbols), 1, failure);
    platform::notifier().yieldToEvents();
    if (!page) {
        showcodelabel(failure);
    }
    pagesaveconvertedat(page.value_or(std::string()), raw, text);
}

void quotepagefetch()
{
    const pollingentry& entry = pollinglist[pollindex];
    showcodelabel(entry.code);
    showprogress(pollindex);
    quotepageget(requestsymbol(entry.code));
}

void quotepagefetchbatch(const std::string& symbols)
{
    showcodelabel(pollinglist[pollindex].code + "-" + pollinglist[pollindex + batchextra].code);
    showprogress(pollindex + batchextra);
    quotepageget(symbols);
}

/// The symbols of the batch's entries joined by ","; a batch of one names its stock
/// twice, the second time by its code.
std::string batchsymbols()
{
    std::string symbols;
    for (int h = pollindex; h <= pollindex + batchextra; ++h) {
        symbols += (h == pollindex ? "" : ",") + requestsymbol(pollinglist[h].code);
    }
    return batchextra == 0 ? symbols + "," + pollinglist[pollindex].code : symbols;
}

void quotestore(int slot)
{
    if (slot != -999 && !pollingclosing) {
        minuteslotupdate(slot);
        todaybarupdate(slot);
    }
}

void chartreload() { chartstockreload(true, pollview.chartredraw); }

/// One stock per request; false when its code is unknown (nothing fetched, no attempt).
bool singlestockpoll()
{
    ++pollindex;
    const pollingentry& entry = pollinglist[pollindex];
    const int slot = entryslot(entry);
    if (slot == -999) {
        return false;
    }
    quotewritten = false;
    guarded([slot] {
        quotepagefetch();
        if (!pollingclosing) {
            quotelabelparse();
            quotestore(slot);
        }
    });
    if (!pollingclosing && codeof(entry.code) == store::currentstockcode) {
        guarded(chartreload);
    }
    return true;
}

void batchpoll()
{
    quotewritten = false;
    ++pollindex;
    const int first = pollindex;
    batchextra = pollcount < first + batchsize - 1 ? pollcount - first : batchsize - 1;
    guarded([] { quotepagefetchbatch(batchsymbols()); });
    resumeline = 1;
    for (int h = first; h <= first + batchextra && !pollingclosing; ++h) {
        guarded([h] {
            const int slot = entryslot(pollinglist[h]);
            quotelabelparsebatch(h);
            quotestore(slot);
        });
    }
    if (!pollingclosing) {
        guarded(chartreload);
    }
}

/// The attempt's outcome: a stock or batch without a quote is fetched again at the next
/// two ticks, then given up for this pass.
void attemptcount()
{
    if (quotewritten) {
        failcount = 0;
        pollindex += batchmode ? batchextra : 0;
        return;
    }
    if (++failcount < attempts) {
        --pollindex;
        return;
    }
    failcount = 0;
    pollindex += batchmode ? batchextra : 0;
}

/// The wait after a pass: at once when the last idle tick lies 240 s back, else up to
/// 250 s after it, counted down a minute a tick.
int passwait(double now)
{
    if (now >= idletime + 240) {
        idletime = static_cast<float>(now);
        return nexttick;
    }
    double left = idletime + 250 - now;
    auto milliseconds = static_cast<std::int32_t>(platform::roundHalfEven(left * 1000));
    double minutes = platform::roundHalfEven(left / 60 - 1);
    waitminutes = minutes > 0 ? static_cast<int>(minutes) : 0;
    idletime = static_cast<float>(now);
    return common::minimumlong(waittick, milliseconds);
}

pollingtickoutcome fetchtick()
{
    bool fetched = true;
    if (batchmode) {
        batchpoll();
    } else {
        fetched = singlestockpoll();
    }
    if (fetched) {
        attemptcount();
    }
    if (pollindex < pollcount) {
        return {false, nexttick};
    }
    pollindex = 0;
    return {false, passwait(secondsofday(platform::now()))};
}

}  // namespace

void pollinglistload(const std::string& path, bool ownlist)
{
    std::vector<std::string> lines = common::textfilelines(path);
    pollinglist.clear();
    pollcount = 0;
    for (const std::string& raw : lines) {
        if (pollcount >= polllimit) {
            break;
        }
        common::TextParts parts;
        int count = common::textsplit(utf8orempty(raw), ",", parts);
        if (common::textlength(parts[1]) != 4 || !platform::isNumeric(parts[1])) {
            continue;
        }
        pollingentry entry{parts[1], "", ""};
        if (ownlist) {
            if (store::stocklookup(*codeof(entry.code)) == -999) {
                warn("不当な銘柄コードがあります。\r\n銘柄コード（" + entry.code + "）の銘柄を除いて株価取得します。");
                continue;
            }
            entry.listingcode = std::to_string(store::lookuplistingcode);
            entry.name = "\"" + store::lookupcompanyname + "\"";
        } else if (count >= 3) {
            entry.listingcode = parts[2];
            entry.name = parts[3];
        }
        pollinglist.push_back(entry);
        ++pollcount;
    }
}

void marketlistsbuild()
{
    store::kanaindexsortcode();
    std::array<std::string, 6> lists;
    const std::string header = platform::formatDateCompact(platform::today()) + "\r\n";
    lists.fill(header);
    for (int i = 1; i <= store::kanaindexcount; ++i) {
        if (pollview.progress) {
            pollview.progress(static_cast<int>(static_cast<float>(i) / static_cast<float>(store::kanaindexcount) * 100));
        }
        const store::kanaindexrecord& row = store::kanaindex[i];
        if ((i > 1 && store::kanaindex[i - 1].code == row.code) || store::deletedcodecheck(row.code) != 0) {
            continue;
        }
        const store::stockmasterrecord& stock = store::stockmaster[row.masterindex];
        const std::string line = std::to_string(stock.code) + "," + std::to_string(stock.listingcode) + "," +
                                 listname(stock.companyname, 8) + "," + listname(row.name, 25) + "," +
                                 listname(row.reading, 25) + "," + std::to_string(stock.sectorcode) + "," +
                                 std::to_string(stock.listingtype) + "," + std::to_string(stock.stockrank) + "\r\n";
        lists[0] += line;
        if (stock.listingcode >= 1 && stock.listingcode <= 3) {
            lists[static_cast<std::size_t>(stock.listingcode)] += line;
        }
        if (stock.listingtype == 4 || stock.listingtype == 5) {
            lists[static_cast<std::size_t>(stock.listingtype)] += line;
        }
    }
    for (std::size_t n = 0; n < lists.size(); ++n) {
        platform::replaceFile(settings::systemfolder + marketlistfiles[n], platform::cp932FromUtf8Replacing(lists[n]));
    }
    store::kanaindexsortreading();
}

bool pollingrunstart(int item, const std::string& ownlistpath)
{
    try {
        if (item == ownlistitem) {
            pollinglistload(ownlistpath, true);
        } else {
            marketlistsbuild();
            pollinglistload(settings::systemfolder + marketlistfiles[static_cast<std::size_t>(item)], false);
        }
        if (pollcount == 0) {
            warn("分足データ取得ファイルの中に銘柄コードが見つかりません。", MessageIcon::Error);
            return false;
        }
        const int chartslot = store::masterrowslot(store::currentstockindex);
        store::minutebarload(chartslot);
        store::minutebarloadx(chartslot);
        store::minutebarloady(chartslot);
        const platform::DateTime day = common::sessiondatebefore0600(platform::now());
        const std::string weekday = common::weekdayname(day);
        if (weekday == "土曜日" || weekday == "日曜日") {
            warn(weekday + "のため、証券市場は開いていません。\r\n" + weekday + "は分足データは取得できません。",
                 MessageIcon::Warning, "株ぽるてむ（休業日チェック）");
            return false;
        }
        if (platform::notifier().ask(platform::programtitle, datetext(day) + "（" + weekday + ")の分足データを取得しますか？",
                                     MessageIcon::Information, platform::QuestionButtons::YesNo,
                                     platform::Answer::Yes) != platform::Answer::Yes) {
            return false;
        }
        const long long newestbar = static_cast<long long>(settings::minutefilecount - 1) * settings::barsperday + 1;
        const platform::DateTime newestminuteday =
            store::minutebars.contains(newestbar) ? store::minutebars[newestbar].datetime : 0;
        if (datetext(day) > datetext(newestminuteday)) {
            store::minutefilesroll();
            store::fulldayminuteroll();
        }
        store::tradingdayappend();
        if (store::todayalreadystored == -1) {
            warn("確定株価で本日（" + datetext(day) + "）の株価が更新されているため、\r\n分足データは取得できません。");
            return false;
        }
        idletime = static_cast<float>(secondsofday(platform::now()));
        return true;
    } catch (const std::exception&) {
        warn("分足データ取得ファイルが見つかりません。", MessageIcon::Error);
        return false;
    }
}

pollingtickoutcome pollingtick()
{
    const double now = secondsofday(platform::now());
    const double t = platform::roundHalfEven(now);
    if (waitminutes == 0 && t > sessionstart && t < sessionend) {
        return fetchtick();
    }
    if (waitminutes != 0 || t <= sessionstart) {
        waitminutes = waitminutes > 0 ? waitminutes - 1 : 0;
        idletime = static_cast<float>(now);
        return {false, waittick};
    }
    return {true, 0};
}

void pollingredisplay()
{
    if (platform::notifier().ask(platform::programtitle, "既に取得している分足データで、各種チャートを再表示しますか？",
                                 MessageIcon::Information, platform::QuestionButtons::YesNo,
                                 platform::Answer::No) != platform::Answer::Yes) {
        return;
    }
    store::tradingdayappend();
    if (store::todayalreadystored == -1) {
        warn("確定株価で本日（" + datetext(platform::today()) +
             "）の株価が更新されているため、\r\n既に取得している分足データで、各種チャートを再表示できません。");
    }
}

void pollingfinish()
{
    if (store::tradingdayappended == -1) {
        chartstockreload(false, pollview.chartredraw);
    }
    for (const char* name : {pagefile, minutequotefile, dayquotefile}) {
        std::error_code ignored;
        std::filesystem::remove(pollingworkfile(name), ignored);
    }
    store::minutefilessync();
    store::fulldayminutesync();
}

void chartstockreload(bool withminutes, const std::function<void()>& redraw)
{
    if (!redraw) {
        return;
    }
    const int slot = store::masterrowslot(store::currentstockindex);
    if (withminutes) {
        store::minutebarload(slot);
        store::minutebarloadx(slot);
        store::minutebarloady(slot);
    }
    store::dailypriceload(slot, platform::today());
    if (store::secondstockindex != 0) {
        store::dailypriceloadsecond(store::masterrowslot(store::secondstockindex), platform::today());
    }
    redraw();
}

void resetpollingrun()
{
    resetpollingtables();
    batchmode = false;
    failcount = 0;
    waitminutes = 0;
    idletime = 0;
    pollingclosing = false;
    pollview = {};
}

}  // namespace qarn::download
