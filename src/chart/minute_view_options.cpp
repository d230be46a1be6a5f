/*
 * Changes what the minute charts show by altering shared settings and store variables and then
 * loading the series again, because the chosen view is built into the loaded bars. The handlers
 * set their state first and reload afterwards; the stock's opening date is only noted. The past
 * chart works by lowering the minute file count and the long-term choice by exchanging count and
 * folder, so both read the stored settings again to get back to the full standard set.
 */
#include "chart/minute_view_options.h"

#include <cmath>

#include "chart/chart_state.h"
#include "chart/command_host.h"
#include "platform/notifier.h"
#include "platform/record_file.h"
#include "settings/ini_sections.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/minute_loader.h"
#include "store/minute_tables.h"
#include "store/minute_upkeep.h"
#include "store/price_tables.h"
#include "store/ramdisk_copy.h"
#include "store/system_tables.h"
#include "store/stock_lookup.h"

namespace qarn::chart {

namespace {

constexpr std::int16_t minutefilesgroup = 14;

using platform::Answer;
using platform::MessageIcon;

using platform::programtitle;

/// A load that packs its series afresh even when its newest bar has not changed: the bars
/// before it may have (the evening session switched on or off, another file set).
void repacked(void (*load)(int), int slot)
{
    // The flag is shared with the other loads, so it is raised for this one load only and lowered
    // straight after it.
    store::minuteforcerebuild = -1;
    load(slot);
    store::minuteforcerebuild = 0;
}

/// The group of the minute-file counts read again; what could not be read is reported.
void minutefilesgroupload() { settings::showsettingsreport(settings::registrygroupload(minutefilesgroup)); }

/// Prepares a minute file set; a file that cannot be made is reported.
bool minutefilesready(void (*prepare)())
{
    // Only a file error turns into a message and false; other exceptions go on to the caller.
    try {
        prepare();
        return true;
    } catch (const platform::FileError& error) {
        platform::notifier().message(programtitle, std::string("分足データを準備できませんでした。\n") + platform::usertext(error),
                                     MessageIcon::Error);
        return false;
    }
}

}  // namespace

void reloadandredraw()
{
    const platform::Hourglass busy;
    minuteseriesreload();
    commands().chartredraw();
}

void minuteseriesreload()
{
    // No check for a missing second stock is needed here, as the overload for one series returns
    // when its stock has no slot.
    for (const store::MinuteSeries series :
         {store::MinuteSeries::base, store::MinuteSeries::x, store::MinuteSeries::y, store::MinuteSeries::second}) {
        minuteseriesreload(series);
    }
}

void minuteseriesreload(store::MinuteSeries series)
{
    using store::MinuteSeries;
    const bool second = series == MinuteSeries::second;
    const int slot = store::masterrowslot(second ? store::secondstockindex : store::currentstockindex);
    if (slot == -999) {
        return;
    }
    // The day is noted before the load and put back after it, so a loader that moves it does not
    // change what the user sees.
    const int shownday = store::minutedisplayday;
    repacked(series == MinuteSeries::base ? store::minutebarload
             : series == MinuteSeries::x  ? store::minutebarloadx
             : series == MinuteSeries::y  ? store::minutebarloady
                                          : store::minutebarloadsecond,
             slot);
    store::minutedisplayday = shownday;
}

void eveningview(int mode)
{
    if (mode < 1 || mode > 6) {
        return;
    }
    chartstate.eveningviewmode = mode;
    // The flag is worked out for every mode, so choosing another mode after 4 brings the evening
    // bars back at the reload below.
    store::eveningdataoff = mode == 4 ? -1 : 0;
    if (mode == 5 || mode == 6) {
        chartstate.minutewindowhour = 0;
    }
    minuteseriesreload();
    commands().chartredraw();
}

void meigaraviewdate(int item)
{
    if (item != 1 && item != 2) {
        return;
    }
    store::keepviewdate = store::viewpreviousdate = item == 2 ? -1 : 0;
}

std::optional<platform::DateTime> minutefiledate(const std::string& folder, int n)
{
    const std::vector<platform::DateTime> slots =
        store::readminutestock(store::minutefilepath(folder, n, ".dat"), 0, true).datetimes;
    if (slots.empty() || slots.front() == 0) {
        return std::nullopt;
    }
    // The whole part of the value is the day and the fraction the time, so 45000.375 becomes 45000
    // and compares equal to a date picked without a time.
    return std::floor(slots.front());
}

std::optional<int> minutefileupto(const std::string& folder, int count, platform::DateTime date)
{
    // The search runs downwards, so the first match is the highest number. With 5 files of which 5
    // and 4 begin after the date and 3 on it, the answer is 3; an unreadable file is passed over.
    for (int n = count; n >= 1; --n) {
        if (const std::optional<platform::DateTime> first = minutefiledate(folder, n); first && *first <= date) {
            return n;
        }
    }
    return std::nullopt;
}

void pastminutechart(const std::function<std::string()>& pickdate)
{
    if (settings::charttype != 35) {
        return;
    }
    const Answer answer = platform::notifier().ask(
        programtitle,
        "過去の分足チャートを表示しますか？\n注）指定した日付より後の分足チャートは表示されなくなります。\n\n"
        "はい　：過去チャートを表示する。\nいいえ：過去チャートを表示しない。",
        MessageIcon::Question, platform::QuestionButtons::YesNo, Answer::Yes);
    if (answer != Answer::Yes) {
        return;
    }
    const std::optional<platform::DateTime> picked = platform::parseDate(pickdate());
    if (!picked) {
        return;
    }
    // Reading the group again undoes the cut an earlier past chart made in the file count. The
    // view count is carried across that reading unchanged.
    const std::int16_t viewcount = settings::DaytimeFileViewcount;
    minutefilesgroupload();
    // The group gives the standard count, so with the long-term folder in use the count has to be
    // set to the long-term one again before the search.
    if (!settings::fulldayminutefolder.empty() && store::samefilepath(settings::fulldayminutefolder, settings::minutefolder)) {
        settings::minutefilecount = settings::FullDaytimeFilecount;
    }
    settings::DaytimeFileViewcount = viewcount;
    if (const std::optional<int> last = minutefileupto(settings::minutefolder, settings::minutefilecount, *picked)) {
        settings::minutefilecount = static_cast<std::int16_t>(*last);
    }
    reloadandredraw();
}

void longtermminutefolder()
{
    // A long-term set with fewer files than the set in use is refused like a missing folder, for
    // example 10 files against 20.
    if (settings::fulldayminutefolder.empty() || settings::FullDaytimeFilecount < settings::minutefilecount) {
        platform::notifier().message(programtitle, "長期分足ディレクトリが設定されていないため、選択することができません。",
                                     MessageIcon::Information);
        return;
    }
    const Answer answer = platform::notifier().ask(
        programtitle,
        "以下の長期分足ディレクトリの分足データで処理しますか？\n\n長期分足ディレクトリ： \n" +
            settings::fulldayminutefolder + "\n長期分足ファイル数　： " + std::to_string(settings::FullDaytimeFilecount) +
            "\nはい　：長期分足データを使用する。\nいいえ：標準分足データを使用する。",
        MessageIcon::Information, platform::QuestionButtons::YesNo, Answer::No);
    if (answer == Answer::Yes) {
        // Count and folder are kept as a pair, so a failed preparation can put both back and leave
        // the chart undisturbed.
        const std::int16_t count = settings::minutefilecount;
        const std::string folder = settings::minutefolder;
        settings::minutefilecount = settings::FullDaytimeFilecount;
        settings::minutefolder = settings::fulldayminutefolder;
        if (!minutefilesready([] { store::fulldayminuteprepare(0); })) {
            settings::minutefilecount = count;  // the standard files stay in use
            settings::minutefolder = folder;
            return;
        }
        reloadandredraw();
        platform::notifier().message("株ぽるてむ（長期分足データ設定）", "長期分足データの設定が完了しました。",
                                     MessageIcon::Information);
        return;
    }
    minutefilesgroupload();
    settings::showsettingsreport(settings::inisectionsload());
    store::ramdiskfoldersrepoint();
    if (minutefilesready(store::minutefilesprepare)) {
        reloadandredraw();
    }
}

}  // namespace qarn::chart
