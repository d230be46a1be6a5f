/*
 * Fills the screening window and its view for one recorded day chosen by file name: the date, the
 * received stocks, the hits per title and the registered stocks. dayfileload runs the loads in
 * order, since the registered stocks are picked out of the received ones. The loads replace the
 * shared screeningwindow and screeningview contents, so they can be repeated, as
 * registeredfilechange does after a new stock file is set. firstfilechoose stands apart: it stores
 * the first daily block file for the analysis and words the dates that it covers.
 */
#include "realtime/screening/engine/screening_day_files.h"

#include <algorithm>
#include <cstdlib>

#include "common/text_split.h"
#include "common/text_units.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/record_file.h"
#include "realtime/screening/engine/received_stocks.h"
#include "realtime/screening/engine/screening_view.h"
#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/daily_loader.h"
#include "store/minute_files.h"
#include "store/screening_files.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::realtime {

namespace {

constexpr int summarycomputers = 100;

std::string twodigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string stemof(const std::string& name)
{
    // Drops the last four characters, the dot and a three-letter extension: "qarnt0012.dat" gives
    // "qarnt0012". The length is raised to 4 before subtracting, as a shorter name would wrap the
    // unsigned result; such a name gives an empty stem.
    return common::textleft(name, std::max<std::size_t>(common::textlength(name), 4) - 4);
}

screeningresultrow hitrowof(const store::screeningresultrecord& record)
{
    screeningresultrow row;
    row.code = record.code;
    row.name = common::blankremove(common::textleft(record.name, 8));
    const int master = store::stockmasterrow(std::abs(record.code));
    // A hit whose code the master lacks is kept with index 0, whereas summarystocksread leaves
    // such a stock out.
    row.stockindex = static_cast<std::int16_t>(master == -999 ? 0 : master);
    row.titleindex = record.titlenumber;
    row.hittime = record.hittime;
    row.previousday = {record.previousopen, record.previoushigh, record.previouslow, record.previousclose,
                       record.previousvolume};
    return row;
}

void screeningscrollrange(int grid, std::int32_t count)
{
    screeningwindow.scrollmaxima[static_cast<std::size_t>(grid)] = count;
    auto& position = screeningview.scrollpositions[static_cast<std::size_t>(grid)];
    // Keeps the old position where it still fits: 12 becomes 5 when the new day has 5 rows. The
    // count must not be negative, or the clamp's bounds would cross.
    position = std::clamp(position, 0, count);
}

}  // namespace

std::string screeningdatetext(platform::DateTime value)
{
    const platform::CalendarDate date = platform::calendarDate(value);
    return std::to_string(date.year) + "年" + twodigits(date.month) + "月" + twodigits(date.day) + "日";
}

platform::DateTime dayfiledate(const std::string& name)
{
    try {
        const platform::RecordFile file(settings::minutefolder + name, store::minuterecordlength,
                                        platform::FileAccess::read);
        // The first record holds the slots' date-times, and the first of them stands for the day.
        // 0 means that no date could be read.
        const std::vector<platform::DateTime> slots = store::minutedatetimes(file.read(1));
        return slots.empty() ? 0 : slots.front();
    } catch (const platform::FileError&) {
        return 0;
    }
}

void dayfileload(const std::string& name)
{
    screeningwindow.dailyfiletext = name;
    screeningview.shownday = dayfiledate(name);
    screeningview.dailydaytext = screeningdatetext(screeningview.shownday);
    const auto& options = settings::realtimesettings;
    // One stem leads to both companion files, but in different folders: the .adm summary beside
    // the day file, the .scr hits in the settings folder.
    receivedstocksload(settings::minutefolder + stemof(name) + ".adm", options.RssAnalysisLan_Check != 0,
                       options.RealComputerNumber);
    dayhitsload(settings::settingsfolder + stemof(name) + ".scr");
    registeredstocksload();
    // Counted after both lists are loaded, so the figure belongs to this day.
    const int counted = screeningwindow.rssanalysisentry == 1 ? screeningwindow.registeredcount()
                                                              : screeningwindow.receivedcount();
    screeningview.countedtext = std::to_string(counted);
}

void receivedstocksload(const std::string& path, bool allcomputers, int computer)
{
    auto& window = screeningwindow;
    // One computer's stocks are a single block of the summary; all computers means blocks 1 to
    // 100.
    const int first = allcomputers ? 1 : computer;
    const int last = allcomputers ? summarycomputers : computer;
    window.receivedstocks.clear();
    for (screenstockrecord& row : summarystocksread(path, first, last)) {
        window.receivedstocks.push_back(std::move(row));
    }
    // One mark for each received row, so the marks are sized again whenever the list is replaced.
    window.hitmarks.reset(window.receivedstocks.size());
}

void dayhitsload(const std::string& path)
{
    auto& window = screeningwindow;
    store::screeningfilecontent content;
    try {
        content = store::screeningfileread(path);
    } catch (const platform::FileError&) {
        // An unreadable file counts as a day without hits: the code below still runs and clears
        // the previous day's counts, captions and rows.
        content = {};
    }
    window.titlehitcounts.fill(0);
    for (int i = 0; i < analysistitlecount; ++i) {
        const auto& header = content.headers[static_cast<std::size_t>(i)];
        screeningview.tabcaptions[static_cast<std::size_t>(i)] = common::blankremove(header.item);
        screeningview.titleframecaptions[static_cast<std::size_t>(i)] = "　　" + common::blankremove(header.title);
    }
    window.screeningresulttable.clear();
    for (const store::screeningresultrecord& record : content.rows) {
        screeningresultrow row = hitrowof(record);
        // A hit with a title outside the range stays in the table but is not counted, so the
        // counts can add up to less than the table's size.
        if (row.titleindex >= 0 && row.titleindex < analysistitlecount) {
            ++window.titlehitcounts[static_cast<std::size_t>(row.titleindex)];
        }
        window.screeningresulttable.push_back(std::move(row));
    }
    for (int i = 0; i < analysistitlecount; ++i) {
        screeningscrollrange(i, window.titlehitcounts[static_cast<std::size_t>(i)]);
    }
}

void registeredstocksload()
{
    auto& window = screeningwindow;
    const std::string& path = settings::realtimesettings.RssAnalysisMeigaraFile;
    screeningview.selectfiletext = path;
    std::vector<std::int32_t> codes;
    // Filled in the order of receivedstocks, so that a position found in `codes` is also the
    // position, from 0, of the stock's row.
    for (const screenstockrecord& row : window.receivedstocks) {
        codes.push_back(row.code);
    }
    window.registeredstocks.clear();
    for (const std::size_t p : registeredpositions(path, codes)) {
        window.registeredstocks.push_back(window.receivedstocks.rows()[p]);
    }
    const std::size_t count = window.registeredstocks.size();
    // The ranking sorts this copy, which leaves registeredstocks in the order of the stock file.
    window.registeredcopy = window.registeredstocks;
    // These lists run parallel to registeredstocks row by row and must be reset to its count
    // together with it.
    window.listhitmarks.reset(count);
    window.rankposition.reset(count);
    window.lasttradetimes.reset(count);
    window.autotradestates.reset(count);
    screeningscrollrange(registeredgrid, static_cast<std::int32_t>(count));
    screeningview.selectchangecaption = screeningview.selectfiletext.empty() ? "追加..." : "変更...";
}

std::string shownresultpath()
{
    return settings::settingsfolder + stemof(screeningwindow.dailyfiletext) + ".scr";
}

std::optional<std::string> firstfilechoose(int number)
{
    auto& stored = settings::realtimesettings.RssAnalysisSystemFirstFile;
    // The chosen file and three after it must exist by number: with a last block file of 20, the
    // highest choice is 17.
    if (number < 1 || number > store::masterheader.lastblockfile - 3) {
        return "データファイルは４ファイル以上必要です。";
    }
    if (number == stored) {
        return std::nullopt;
    }
    stored = static_cast<std::int16_t>(number);
    // The dates that a load from the chosen file would give (every stock, the market index
    // too, shares the block files' dates), read with the chosen first file in place of the
    // store's, which is put back at once: the chart stock's series are not touched.
    const std::int16_t first = store::masterheader.firstblockfile;
    store::masterheader.firstblockfile = static_cast<std::int16_t>(number);
    platform::DateTime oldest = 0;
    std::optional<platform::DateTime> newest;
    try {
        // Without the block file the oldest date stays 0, and the message is still built.
        if (platform::fileExists(store::dailyblockpath(number))) {
            oldest = store::readdailyblock(number, 0).dates.front().date;
        }
        newest = store::dailyaxisday(platform::today());
    } catch (...) {
        // The store is put back on a failure too; otherwise later loads would start from the
        // chosen file.
        store::masterheader.firstblockfile = first;
        throw;
    }
    store::masterheader.firstblockfile = first;
    return "先頭ファイルの番号を大きくすると株価分析のスピードが速くなりますが、株価分析に必要なデータがないと、\r\n"
           "正しく株価分析ができません。\r\n\r\n先頭ファイルの番号が" +
           std::to_string(number) + "の場合、有効な株価データ日付は、" + platform::formatDate(oldest) + "　～　" +
           platform::formatDate(newest.value_or(0)) +
           "までです。\r\nこの日付以前のデータを使用して株価分析する必要がある場合、先頭ファイルの番号を小さくして下さい。";
}

void registeredfilechange(const std::string& path)
{
    // Set before the reload, because registeredstocksload takes the path from the settings.
    settings::realtimesettings.RssAnalysisMeigaraFile = path;
    // The argument is the very string that dayfileload assigns to, so that assignment leaves it
    // unchanged; clearing dailyfiletext first would lose the name.
    dayfileload(screeningwindow.dailyfiletext);
}

}  // namespace qarn::realtime
