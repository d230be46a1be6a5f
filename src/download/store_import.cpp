#include "download/store_import.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>

#include "common/number_helpers.h"
#include "common/session_time.h"
#include "common/text_split.h"

#include "common/text_units.h"
#include "download/delisting.h"
#include "download/download_tables.h"
#include "download/index_files.h"
#include "download/margin_import.h"
#include "download/new_stocks.h"
#include "download/opri_codes.h"
#include "download/waiting_bars.h"
#include "platform/notifier.h"
#include "store/store_journal.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/daily_loader.h"
#include "store/kana_index.h"
#include "store/margin_files.h"
#include "store/price_tables.h"
#include "store/stock_lists.h"
#include "store/stock_lookup.h"
#include "store/stock_master.h"

namespace qarn::download {

namespace {

std::string masterpath() { return settings::systemfolder + "qarn.sys"; }

/// Index codes whose day is written as the line gives it, also with the volume "0".
bool alwaystraded(std::int32_t code)
{
    switch (code) {
    case 1001: case 1002: case 1004: case 1005: case 1006: case 1007: case 1008: case 1009: case 1020:
        return true;
    default:
        return false;
    }
}

bool ratecode(std::int32_t code) { return code == 1061 || code == 1062 || code == 1073; }

/// The header as qarn.sys holds it now.
store::stockmasterheader storedheader()
{
    return store::decodeStockMasterHeader(importjournal().read(masterpath(), store::stockmasterrecordlength, 1));
}

void writeheader(const store::stockmasterheader& header)
{
    importjournal().write(masterpath(), 1, store::encodeStockMasterHeader(header));
}

void writemasterrow(int row)
{
    importjournal().write(masterpath(), row, store::encodeStockMasterRecord(store::stockmaster[row]));
}

store::dailyslot dayof(const store::Bytes& record, int k)
{
    store::FieldReader in(record);
    return store::decodeDailySlot(in, static_cast<std::size_t>(k - 1) * 20);
}

/// A stock's record of a block file; a record the file does not hold reads as empty days.
store::Bytes stockrecord(int blockfile, int dataslot)
{
    store::Bytes record(store::dailyblockrecordlength);
    if (blockfile < 1 || !importjournal().read(store::dailyblockpath(blockfile), dataslot, record)) {
        record = emptydailyrecord();
    }
    return record;
}

/// The change log of today: C<yyyymmdd>.txt in the system folder.
std::string changelogname()
{
    std::string name = "C" + platform::formatDate(platform::today()) + ".txt";
    name.erase(std::remove(name.begin(), name.end(), '/'), name.end());
    return name;
}

void changelog(const std::string& line)
{
    importjournal().append(settings::systemfolder + changelogname(), platform::cp932FromUtf8(line) + "\r\n");
}

/// The master row's name as the files compare it: its first 8 characters up to a blank.
std::string comparedname(const std::string& companyname)
{
    return common::textbeforeblank(common::textleft(companyname, 8));
}

/// Listing code, name and sector code of a known stock from the line.
void masterupdate(int row, const stockline& line, int n, const std::string& raw, bool logchanges)
{
    store::stockmasterrecord& stock = store::stockmaster[row];
    bool namediffers = line.name != comparedname(stock.companyname);
    bool listingdiffers = line.listingcode != stock.listingcode;
    if (namediffers || listingdiffers) {
        std::string head = std::to_string(line.code) + "," + line.namefield;
        if (logchanges && listingdiffers) {
            changelog(head + ",上場コード変更,旧：" + std::to_string(stock.listingcode) + ",新：" +
                      std::to_string(line.listingcode));
        }
        if (logchanges && namediffers) {
            changelog(head + ",社名変更,旧：" + comparedname(stock.companyname) + ",新：" + line.name);
        }
        stock.listingcode = line.listingcode;
        stock.companyname = mastername(line.name);
        writemasterrow(row);
    }
    if (!line.sector.empty()) {
        std::int16_t sector = int16value(line.sector, n, raw);
        if (sector != stock.sectorcode) {
            if (logchanges) {
                changelog(std::to_string(line.code) + "," + line.namefield + ",業種コード変更,旧：" +
                          std::to_string(stock.sectorcode) + ",新：" + line.sector);
            }
            stock.sectorcode = sector;
            writemasterrow(row);
        }
    }
}

/// Where a stock line goes: the block file and the day in it.
struct daytarget {
    int blockfile = 0;
    int slot = 0;
};

/// One stock line of either import: the master row updated, a new stock added when
/// needed, the day written.
void stocklineimport(const std::string& raw, int n, const daytarget& day, importkind kind)
{
    stockline line = parsestockline(raw, n);
    showstep(line.fields[0], progresscount, progresstotal);
    int row = store::stockmasterrow(line.code);
    int slot = 0;
    if (row != -999) {
        if (opricodemarked(line.code) == -1) {
            return;
        }
        masterupdate(row, line, n, raw, kind == importkind::newday);
        slot = store::stockmaster[row].dataslot;
    } else {
        if (nottraded(line.volume) && !alwaystraded(line.code)) {
            return;
        }
        if (store::deletedcodecheck(line.code) == -1 || runaddedcontains(line.code) == -1) {
            return;
        }
        slot = newstockadd(line, day.blockfile, kind);
    }
    daywrite(line, slot, day.blockfile, day.slot, n, raw);
}

[[noreturn]] void nopriceline()
{
    throw importfailure(errinvalidcall, "株価のデータがありません。（" + importfilepath + "）");
}

/// Starts the run over the lines of the file read, which give the progress its total.
void runstart(std::size_t linecount)
{
    runaddedlist.clear();
    runaddedcount = 0;
    reusedslotcount = 0;
    progresscount = 0;
    progresstotal = std::max(static_cast<int>(linecount), 1);
    showprogressvalue(0);
}

void reloadmemory()
{
    try {
        store::deletedlistload(settings::systemfolder);
        store::addedlistload(settings::systemfolder);
        store::stockmasterload(settings::systemfolder, settings::deleteshow_check);
        store::kanaindexload(settings::systemfolder, 0, settings::deleteshow_check);
    } catch (const std::exception&) {
        // The files are as they were; what memory holds is reloaded at the next start.
    }
}

}  // namespace

store::storejournal& importjournal()
{
    static store::storejournal journal("qarn.jnl");
    return journal;
}

bool leftchangesrollback()
{
    if (store::leftjournalsrollback() == 0) {
        return false;
    }
    reloadmemory();
    return true;
}

namespace {

/// A failed import's files put back and memory read again; today's bars that waited go
/// into today's entries unless the files stay changed.
void importputback(importfailure& failure)
{
    failure.restored = importjournal().rollback() ? 1 : -1;
    reloadmemory();
    if (failure.restored == 1) {
        todayholdend();
    }
}

}  // namespace

void alltogether(const std::function<void()>& body)
{
    store::storejournal& journal = importjournal();
    journal.commit();
    // Today's bars the recording makes meanwhile wait until the store's change ends.
    todayholdbegin();
    leftchangesrollback();
    try {
        body();
        journal.commit();
    } catch (importfailure& failure) {
        importputback(failure);
        throw;
    } catch (const store::journalfailure& error) {
        importfailure failure(error.missing() ? errfilenotfound : errfileaccess, platform::usertext(error));
        importputback(failure);
        throw failure;
    } catch (const std::exception& error) {
        importfailure failure(errfileaccess, platform::usertext(error));
        importputback(failure);
        throw failure;
    }
    todayholdend();
}

namespace {

// ---- The new day ---------------------------------------------------------------------

std::string backuppath(const std::string& name) { return settings::backupfolder + name; }

const char* const systemfiles[4] = {"qarn.sys", "qarn.ind", "qarn.del", "qarn.add"};

std::string filenameof(const std::string& path) { return std::filesystem::path(path).filename().string(); }

/// The newest stored day's date, by the header as qarn.sys holds it (0 when none).
platform::DateTime neweststoreddayon(const store::stockmasterheader& header)
{
    int days = store::headerdaycount(header);
    if (days < 1) {
        return 0;
    }
    common::BlockSlot at = common::dayindextoblock(days, header.firstblockfile);
    store::Bytes dates(store::dailyblockrecordlength);
    importjournal().read(store::dailyblockpath(at.blockfile), 1, dates);
    store::FieldReader in(dates);
    return store::decodeDailyDateSlot(in, static_cast<std::size_t>(at.slot - 1) * 20).date;
}

/// The change log's name and length before the newest import, kept beside the backup so
/// that a re-import of that day does not log its changes twice.
std::string changelogmark() { return backuppath("qarnclog.txt"); }

void changelogmarktake()
{
    std::string name = changelogname();
    std::int64_t length = importjournal().length(settings::systemfolder + name);
    importjournal().replace(changelogmark(), name + "," + std::to_string(length) + "\r\n");
}

void changelogrestore()
{
    std::string mark = platform::readFileBytes(changelogmark()).value_or("");
    std::size_t comma = mark.find(',');
    if (comma == std::string::npos || mark.find('/') != std::string::npos) {
        return;  // a backup taken before the mark was kept
    }
    std::string path = settings::systemfolder + mark.substr(0, comma);
    long long length = std::atoll(mark.c_str() + comma + 1);
    if (length < 0) {
        importjournal().remove(path);
        return;
    }
    auto log = platform::readFileBytes(path);
    if (log && static_cast<long long>(log->size()) > length) {
        importjournal().replace(path, log->substr(0, static_cast<std::size_t>(length)));
    }
}

/// Puts back the backup the previous new-day import took, when it is the backup of the
/// state just before the newest stored day; fails otherwise, so no stored day is lost.
void backuprestore(const store::stockmasterheader& current)
{
    std::string savedmaster = backuppath("qarn.sys");
    store::stockmasterheader saved;
    try {
        platform::RecordFile file(savedmaster, store::stockmasterrecordlength, platform::FileAccess::read);
        saved = store::decodeStockMasterHeader(file.read(1));
    } catch (const std::exception&) {
        throw importfailure(errfilenotfound, "バックアップファイルが見つかりません。（" + savedmaster + "）");
    }
    if (!platform::fileExists(savedmaster) ||
        store::headerdaycount(saved) + 1 != store::headerdaycount(current)) {
        throw importfailure(errfilenotfound,
                            "最新の格納日の更新前のバックアップがないため、同じ日付の株価は再更新できません。");
    }
    for (const char* name : systemfiles) {
        importjournal().copy(backuppath(name), settings::systemfolder + name);
    }
    importjournal().copy(backuppath(filenameof(store::dailyblockpath(saved.lastblockfile))),
                         store::dailyblockpath(saved.lastblockfile));
    importjournal().copy(backuppath(filenameof(store::marginblockpath(saved.newestmarginfile))),
                         store::marginblockpath(saved.newestmarginfile));
    changelogrestore();
    importjournal().closefiles();
    store::deletedlistload(settings::systemfolder);
    store::addedlistload(settings::systemfolder);
    store::stockmasterload(settings::systemfolder, settings::deleteshow_check);
    store::kanaindexload(settings::systemfolder, 0, settings::deleteshow_check);
}

/// The newest margin file, removed at start-up when it held no dated week, is made anew
/// as at a week's start, so that the day can be backed up and imported.
void newestmarginfilemake()
{
    std::string path = store::marginblockpath(store::masterheader.newestmarginfile);
    if (!platform::fileExists(path)) {
        store::Bytes empty = store::emptymarginfile();
        importjournal().replace(path, std::string(empty.begin(), empty.end()));
    }
}

void backuptake()
{
    platform::makeFolders(settings::backupfolder);
    // Through the journal: a failed or interrupted import leaves the backup as it was.
    auto take = [](const std::string& from) { importjournal().copy(from, backuppath(filenameof(from))); };
    for (const char* name : systemfiles) {
        take(settings::systemfolder + name);
    }
    // The newest block file goes to the backup whole and is written anew from memory; a
    // full one takes no more days and stays as it is, so its backup is a copy.
    std::string block = store::dailyblockpath(store::masterheader.lastblockfile);
    if (store::masterheader.daysinlastblock >= store::daysperblock) {
        take(block);
    } else {
        importjournal().movetobackup(block, backuppath(filenameof(block)));
    }
    take(store::marginblockpath(store::masterheader.newestmarginfile));
    changelogmarktake();
}

/// The next block file as the new day starts it: empty, unless the real-time side began it
/// for this very day (its first date slot holds the day), whose entries of today, the bars
/// of the stocks the day file leaves out among them, then stay as they are.
std::string nextblockfilebytes(const std::string& path, platform::DateTime daydate)
{
    const store::Bytes emptybytes = store::emptydailyblockfile(store::stockcount);
    std::string empty(reinterpret_cast<const char*>(emptybytes.data()), emptybytes.size());
    std::optional<std::string> begun = platform::readFileBytes(path);
    if (!begun || begun->size() < store::dailyblockrecordlength) {
        return empty;
    }
    const store::FieldReader dates(std::span(reinterpret_cast<const std::uint8_t*>(begun->data()), 20));
    if (platform::dateOnly(store::decodeDailyDateSlot(dates, 0).date) != daydate) {
        return empty;
    }
    if (begun->size() < empty.size()) {
        begun->append(empty, begun->size());  // the records of stocks it does not hold yet, empty
    }
    return *begun;
}

void newblockfilestart(platform::DateTime daydate)
{
    std::string path = store::dailyblockpath(store::masterheader.lastblockfile + 1);
    importjournal().create(path, nextblockfilebytes(path, daydate));
    store::stockmasterheader header = storedheader();
    header.lastblockfile = static_cast<std::int16_t>(header.lastblockfile + 1);
    header.daysinlastblock = 0;
    writeheader(header);
    store::masterheader = header;
}

void datestamp(platform::DateTime date, int t)
{
    std::string path = store::dailyblockpath(store::masterheader.lastblockfile);
    store::Bytes dates = importjournal().read(path, store::dailyblockrecordlength, 1);
    store::FieldReader in(dates);
    store::dailydateslot slot = store::decodeDailyDateSlot(in, static_cast<std::size_t>(t - 1) * 20);
    slot.date = date;
    slot.slot = static_cast<float>(t);
    store::FieldWriter out(dates);
    store::encodeDailyDateSlot(out, static_cast<std::size_t>(t - 1) * 20, slot);
    importjournal().write(path, 1, dates);
}

/// True when the newest loaded bar begins a week: 7 or more days after the bar before it,
/// or on a weekday not later than that bar's.
bool newweekbegins()
{
    int last = static_cast<int>(store::dailybars.size());
    if (last < 2) {
        return last == 1;
    }
    const store::dailybar& day = store::dailybars[last];
    const store::dailybar& before = store::dailybars[last - 1];
    return day.date - before.date >= 7 || platform::weekday(day.date) <= platform::weekday(before.date);
}

void newdaybody(const std::vector<std::string>& lines, platform::DateTime& newestdaydate)
{
    showtask("ランダム株価更新");
    if (lines.empty() || !isdateline(lines[0])) {
        throw importfailure(errtypemismatch,
                            atline("日付行がありません。", 1, lines.empty() ? std::string() : lines[0]));
    }
    platform::DateTime daydate = requiredlinedate(lines[0], 1);

    // The header as stored: a day the real-time side counted in memory only is not stored.
    store::masterheader = storedheader();
    bool reimport = neweststoreddayon(store::masterheader) == daydate;
    if (reimport) {
        backuprestore(store::masterheader);
    }
    // A list the store lacks (the master builder leaves no qarn.add) is made empty, as its
    // load makes it, so that the backup finds all four system files.
    store::deletedlistload(settings::systemfolder);
    store::addedlistload(settings::systemfolder);
    // The backup, the day and the files it writes reach the journal together, behind one sync.
    importjournal().gather();
    newestmarginfilemake();
    backuptake();
    // The delisting count after the day rewrites qarn.del: kept here, what it holds goes
    // into this batch instead of waiting for a sync of its own.
    importjournal().keepfile(settings::systemfolder + "qarn.del");
    if (store::masterheader.daysinlastblock > 99) {
        newblockfilestart(daydate);
    }
    indexcodesimport();
    runstart(lines.size());

    daytarget day{store::masterheader.lastblockfile, store::masterheader.daysinlastblock + 1};
    bool priced = false;
    for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
        const std::string& raw = lines[static_cast<std::size_t>(n - 1)];
        ++progresscount;  // shown with the next stock line
        if (isdateline(raw)) {
            daydate = requiredlinedate(raw, n);
            datestamp(daydate, day.slot);
            continue;
        }
        stocklineimport(raw, n, day, importkind::newday);
        priced = true;
    }
    if (!priced) {
        nopriceline();
    }
    showlaststep();
    showprogressvalue(100);

    store::stockmasterheader header = storedheader();
    header.daysinlastblock = static_cast<std::int16_t>(header.daysinlastblock + 1);
    writeheader(header);
    store::masterheader = header;
    indexcodesimport();
    foreignorderimport();
    newstocksfinish();
    importjournal().closefiles();

    int index = store::currentstockselect(1001);
    if (index != -999) {
        store::dailypriceloadbare(index, daydate);
        if (store::displayendindex >= 1) {
            newestdaydate = store::dailybars[store::displayendindex].date;
            store::dailybars.resize(static_cast<std::size_t>(store::displayendindex));
        }
        if (newweekbegins()) {
            margindatestamp(daydate);  // a re-import too: the backup put back the week unstamped
        }
    }
    int second = store::secondstockselect(settings::secondstockcode);
    if (second != -999) {
        store::dailypriceloadsecond(second, platform::today());
    }
}

// ---- Stored days ---------------------------------------------------------------------

void storeddaybody(const std::vector<std::string>& lines)
{
    showtask("ランダム株価更新");
    indexcodesimport();
    foreignorderimport();
    runstart(lines.size());
    daytarget day;
    bool priced = false;
    for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
        const std::string& raw = lines[static_cast<std::size_t>(n - 1)];
        ++progresscount;  // shown with the next stock line
        if (isdateline(raw)) {
            platform::DateTime date = requiredlinedate(raw, n);
            int index = store::dailydateindex(date);
            if (index == -999) {
                // The warning was shown; a correction of a day the store lacks imports nothing.
                throw importfailure(errinvalidcall, atline(store::datenotfoundmessage(date), n, raw));
            }
            common::BlockSlot at = common::dayindextoblock(index, store::masterheader.firstblockfile);
            day = {at.blockfile, at.slot};
            continue;
        }
        if (day.blockfile == 0) {
            throw importfailure(errinvalidcall, atline("日付行の前に株価があります。", n, raw));
        }
        stocklineimport(raw, n, day, importkind::storedday);
        priced = true;
    }
    if (!priced) {
        nopriceline();
    }
    showlaststep();
    showprogressvalue(100);
    indexcodesimport();
    foreignorderimport();
    newstocksfinish();
}

}  // namespace

void daywrite(const stockline& line, int dataslot, int blockfile, int k, int linenumber,
              const std::string& rawline)
{
    store::Bytes record = stockrecord(blockfile, dataslot);
    store::dailyslot day;
    day.open = pricevalue(line.open, linenumber, rawline);
    day.high = pricevalue(line.high, linenumber, rawline);
    day.low = pricevalue(line.low, linenumber, rawline);
    day.close = pricevalue(line.close, linenumber, rawline);
    bool pricesset = day.open != 0 && day.high != 0 && day.low != 0 && day.close != 0;
    if (!nottraded(line.volume) || alwaystraded(line.code) || (ratecode(line.code) && pricesset)) {
        day.volume = line.volume == "-" ? 0.0F : pricevalue(line.volume, linenumber, rawline);
    } else {
        store::dailyslot previous = k > 1 ? dayof(record, k - 1)
                                          : dayof(stockrecord(blockfile - 1, dataslot), store::daysperblock);
        day = {previous.open, previous.high, previous.low, previous.close, 0.0F};
    }
    store::FieldWriter out(record);
    store::encodeDailySlot(out, static_cast<std::size_t>(k - 1) * 20, day);
    importjournal().write(store::dailyblockpath(blockfile), dataslot, record);
}

platform::DateTime neweststoredday() { return neweststoreddayon(storedheader()); }

void newdayimport(platform::DateTime& newestdaydate, const std::function<void()>& thentoo)
{
    newdayimport(readtextlines(importfilepath), newestdaydate, thentoo);
}

void newdayimport(const std::vector<std::string>& lines, platform::DateTime& newestdaydate,
                  const std::function<void()>& thentoo)
{
    platform::DateTime newest = newestdaydate;
    alltogether([&lines, &newest, &thentoo] {
        newdaybody(lines, newest);
        if (thentoo) {
            thentoo();
        }
    });
    newestdaydate = newest;
}

void storeddayimport() { storeddayimport(readtextlines(importfilepath)); }

void storeddayimport(const std::vector<std::string>& lines)
{
    alltogether([&lines] { storeddaybody(lines); });
}

}  // namespace qarn::download
