/*
 * Reads, converts and writes the stock master qarn.sys, whose record 1 is a header and whose
 * further records are stocks in code order. stockmasterload runs readmaster, which checks the file
 * and rewrites an old layout, then replaces the shared tables, counts stocks per code block and
 * industry, and sizes dailybars from the header. The deleted list must be loaded before, because
 * the deleted flags come from it. The header can also be saved, edited or reloaded alone, and
 * loadorask repeats a failing load after asking the user.
 */
#include "common/text_split.h"
#include "common/text_units.h"
#include "settings/settings.h"
#include "store/stock_master.h"

#include <algorithm>
#include <cstdio>

#include "platform/file_texts.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/notifier.h"
#include "store/price_tables.h"
#include "store/stock_lists.h"

namespace qarn::store {

stockmasterheader decodeStockMasterHeader(std::span<const std::uint8_t> bytes)
{
    FieldReader in(bytes);
    stockmasterheader header;
    header.headercode = in.int32(0);
    header.headerslot = in.int16(4);
    header.firstblockfile = in.int16(6);
    header.lastblockfile = in.int16(8);
    header.daysinlastblock = in.int16(10);
    header.firstmarginfile = in.int16(12);
    header.newestmarginfile = in.int16(14);
    header.formatflag = bytes.size() >= 26 ? in.int16(24) : 0;
    return header;
}

Bytes encodeStockMasterHeader(const stockmasterheader& header)
{
    // Starts as zeros: bytes 16 to 23 and 26 to 33 have no field here, so whatever a file held
    // there becomes 0 when its header is decoded and encoded again.
    Bytes bytes(stockmasterrecordlength, 0);
    FieldWriter out(bytes);
    out.int32(0, header.headercode);
    out.int16(4, header.headerslot);
    out.int16(6, header.firstblockfile);
    out.int16(8, header.lastblockfile);
    out.int16(10, header.daysinlastblock);
    out.int16(12, header.firstmarginfile);
    out.int16(14, header.newestmarginfile);
    out.int16(24, header.formatflag);
    out.text(34, 14, "");
    return bytes;
}

stockmasterrecord decodeStockMasterRecord(std::span<const std::uint8_t> bytes)
{
    FieldReader in(bytes);
    stockmasterrecord record;
    record.code = in.int32(0);
    record.dataslot = in.int16(4);
    record.listingcode = in.int16(6);
    record.listingtype = in.int16(8);
    record.sectorcode = in.int16(10);
    record.stockrank = in.int16(12);
    record.storedname = in.textstored(14, 16);
    record.companyname = record.storedname.text;
    record.deletedflag = bytes.size() >= 32 ? in.int16(30) : 0;
    return record;
}

Bytes encodeStockMasterRecord(const stockmasterrecord& record)
{
    Bytes bytes(stockmasterrecordlength, 0);
    FieldWriter out(bytes);
    out.int32(0, record.code);
    out.int16(4, record.dataslot);
    out.int16(6, record.listingcode);
    out.int16(8, record.listingtype);
    out.int16(10, record.sectorcode);
    out.int16(12, record.stockrank);
    out.text(14, 16, record.companyname, record.storedname);
    out.int16(30, record.deletedflag);
    out.text(32, 16, "");
    return bytes;
}

std::string stockmasterfilebytes()
{
    std::string bytes;
    Bytes header = encodeStockMasterHeader(masterheader);
    bytes.append(header.begin(), header.end());
    // Starts at 2 because row 1 of stockmaster is the header read as a stock; the real header
    // comes from masterheader. Sector codes go out as memory holds them, so a row that
    // countindustries set to 500 is written with 500.
    for (int r = 2; r <= stockcount; ++r) {
        Bytes record = encodeStockMasterRecord(stockmaster[r]);
        bytes.append(record.begin(), record.end());
    }
    return bytes;
}

int headerdaycount(const stockmasterheader& header)
{
    // Each block file before the last counts as 100 days: files 3 to 5 with 40 days in the last
    // give (5 - 3) * 100 + 40 = 240.
    return (header.lastblockfile - header.firstblockfile) * 100 + header.daysinlastblock;
}

namespace {

const char* const masterfilename = "qarn.sys";

// Record count of a file: its whole records; a partial record at the end is left out, so
// that it never reads as a stock out of code order.
int wholerecordcount(std::int64_t length, std::size_t recordLength)
{
    return static_cast<int>(length / static_cast<std::int64_t>(recordLength));
}

// A name holding "?" (a character the writer could not encode) shows "-" instead and is
// cut to its first 8 characters.
std::string cleanedname(std::string name)
{
    if (name.find('?') == std::string::npos) {
        return name;
    }
    for (char& c : name) {
        if (c == '?') {
            c = '-';
        }
    }
    return common::textleft(name, 8);
}

// rows[1] is the header record decoded as a stock, so that a row number equals its record number;
// loops over stocks start at 2.
struct LoadedMaster {
    stockmasterheader header;
    platform::Table<stockmasterrecord> rows;
};

// An old master is rewritten in place, so it is taken only when it reads as one: the
// header's code and slot 1, block numbers and days in range, stock codes ascending and
// data slots past the dates record. Anything else (random bytes, another file) is refused.
bool plausibleoldmaster(const LoadedMaster& master)
{
    const stockmasterheader& header = master.header;
    if (header.headercode != 1 || header.headerslot != 1 || header.firstblockfile < 1 ||
        header.lastblockfile < header.firstblockfile || header.daysinlastblock < 1 ||
        header.daysinlastblock > 100) {
        return false;
    }
    // Starting from the header's code 1 makes 2 the lowest code accepted, and <= refuses a
    // repeated code as well as a falling one. The binary searches of the master depend on this
    // order.
    std::int32_t previous = 1;
    for (std::size_t i = 2; i <= master.rows.size(); ++i) {
        const stockmasterrecord& row = master.rows[static_cast<long long>(i)];
        if (row.code <= previous || row.code > 99999 || row.dataslot < 2) {
            return false;
        }
        previous = row.code;
    }
    return true;
}

// Rewrites an old master in the current layout, keeping the original beside it as
// qarn.sys.old.
void convertoldmaster(const std::string& path, const LoadedMaster& master)
{
    // The copy comes first and its failure ends the conversion, so the master is not replaced
    // unless the original has been kept.
    if (!platform::copyFileKeepingTime(path, path + ".old")) {
        throw SystemFileError(platform::unwrittentext(path + ".old", {}));
    }
    Bytes converted;
    converted.reserve(master.rows.size() * stockmasterrecordlength);
    Bytes header = encodeStockMasterHeader(master.header);
    converted.insert(converted.end(), header.begin(), header.end());
    for (std::size_t i = 2; i <= master.rows.size(); ++i) {
        Bytes row = encodeStockMasterRecord(master.rows[static_cast<long long>(i)]);
        converted.insert(converted.end(), row.begin(), row.end());
    }
    replaceFile(path, converted);
}

LoadedMaster readmaster(const std::string& path)
{
    if (!fileExists(path)) {
        throw SystemFileError("ファイルが見つかりません。（" + path + "）システムファイルを作り直すか、元に戻してください。");
    }
    LoadedMaster master;
    RecordFile file(path, stockmasterrecordlength, FileAccess::read);
    std::int64_t length = file.length();
    // Counted in records of the current length first, since the header is read at that length
    // whichever layout the file has; a file shorter than one such record is refused as empty.
    int count = wholerecordcount(length, stockmasterrecordlength);
    if (count < 1) {
        throw SystemFileError("ファイルが空です。（" + path + "）システムファイルを作り直すか、元に戻してください。");
    }
    master.header = decodeStockMasterHeader(file.read(1));
    bool oldlayout = master.header.formatflag != 1;
    std::size_t recordLength = stockmasterrecordlength;
    if (oldlayout) {
        recordLength = oldstockmasterrecordlength;
        count = wholerecordcount(length, recordLength);
        // Set for the conversion: encodeStockMasterHeader writes it, so the next load takes the
        // file as current and does not convert it again.
        master.header.formatflag = 1;
    }
    int days = headerdaycount(master.header);
    if (days < 1 || days > 32767) {
        throw SystemFileError("ファイルの日数が正しくありません。（" + path + "）システムファイルを作り直すか、元に戻してください。");
    }
    const Bytes bytes = RecordFile(path, recordLength, FileAccess::read).readRecords(1, count);
    master.rows.reset(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        master.rows[i] = decodeStockMasterRecord(platform::recordIn(bytes, i, recordLength));
        if (!oldlayout) {
            // The stored bytes stay with the text they read as: a name the cleaning changed
            // is written back as shown.
            stockmasterrecord& row = master.rows[i];
            row.companyname = cleanedname(row.companyname);
        }
        // Replaces the flag stored in the file: -1 when the deleted list in memory holds the code,
        // else 0. While that list is still empty, each row would read as not deleted.
        master.rows[i].deletedflag = static_cast<std::int16_t>(deletedlistcontains(master.rows[i]));
    }
    if (oldlayout) {
        if (!plausibleoldmaster(master)) {
            throw SystemFileError("銘柄マスターの形式ではありません。（" + path + "）システムファイルを作り直すか、元に戻してください。");
        }
        convertoldmaster(path, master);
    }
    return master;
}

// Code blocks of the stock list menus: menu m counts at m - 10.
void countcodeblocks(int deleteshow_check)
{
    auto count = [&](int market, std::int32_t from) {
        int n = 0;
        for (int i = 2; i <= stockcount; ++i) {
            const stockmasterrecord& row = stockmaster[i];
            if (row.deletedflag != 0 && deleteshow_check != 1) {
                continue;
            }
            if (row.code >= from && row.code <= from + 999 &&
                (market == 0 || row.listingcode == market)) {
                ++n;
            }
        }
        return n;
    };
    // The tens digit is the market and the units digit the thousands of the code: m = 13 counts
    // market 1, codes 3000 to 3999, into slot 3; m = 20 counts market 2, codes 0 to 999, into slot
    // 10.
    for (int m = 11; m <= 39; ++m) {
        int market = m / 10;
        codeblockcounts[m - 10] = count(market, (m - market * 10) * 1000);
    }
    // Market 0 matches any listing code: m = 92 counts codes 2000 to 2999 of all markets into slot
    // 82.
    for (int m = 91; m <= 99; ++m) {
        codeblockcounts[m - 10] = count(0, (m - 90) * 1000);
    }
}

// Each market has 50 slots: sector 50 of market 2 goes to 5 + 50 = 55. Sector 0 takes the last
// one, 2 * 50 = 100, which is also where 500 leads (500 / 10 + 50), so a stock's slot is the same
// before and after its code becomes 500. The sums from 400 on follow the same pattern.
int industryposition(int sector, int market)
{
    return sector == 0 ? market * 50 : sector / 10 + (market - 1) * 50;
}

int industrysumposition(int sector) { return sector == 0 ? 450 : sector / 10 + 400; }

// Stocks per industry and market; industry 0 (none) becomes 500 in memory for the rows of
// markets 1 to 3, the industry menus' entry for stocks without an industry.
void countindustries(int deleteshow_check)
{
    // Undoes a 500 set by an earlier count or stored in the file; the loop below looks for sector
    // 0 and never for 500.
    for (int i = 2; i <= stockcount; ++i) {
        if (stockmaster[i].sectorcode == 500) {
            stockmaster[i].sectorcode = 0;
        }
    }
    for (int sector = 0; sector <= 330; sector += 10) {
        for (bool all : {false, true}) {
            platform::Table<int>& counts = all ? industrycountsall : industrycounts;
            int sum = 0;
            for (int market = 1; market <= 3; ++market) {
                int n = 0;
                for (int i = 2; i <= stockcount; ++i) {
                    const stockmasterrecord& row = stockmaster[i];
                    if (!all && row.deletedflag != 0 && deleteshow_check != 1) {
                        continue;
                    }
                    if (row.listingcode == market && row.sectorcode == sector) {
                        ++n;
                    }
                }
                counts[industryposition(sector, market)] = n;
                sum += n;
            }
            counts[industrysumposition(sector)] = sum;
        }
    }
    // Must come after the counting, which finds these stocks by sector 0.
    for (int i = 2; i <= stockcount; ++i) {
        stockmasterrecord& row = stockmaster[i];
        if (row.sectorcode == 0 && row.listingcode >= 1 && row.listingcode <= 3) {
            row.sectorcode = 500;
        }
    }
}

}  // namespace

void stockmasterload(const std::string& systemfolder, int deleteshow_check)
{
    std::string path = systemfolder + masterfilename;
    // Filled locally first, so a file that fails to read leaves the master in memory as it was.
    LoadedMaster master;
    try {
        master = readmaster(path);
    } catch (...) {
        if (fileExists(path)) {
            RecordFile file(path, stockmasterrecordlength, FileAccess::read);
            // An empty file is deleted, so the next try finds no file rather than an empty one; a
            // file with content stays.
            if (file.length() == 0) {
                std::remove(path.c_str());
            }
        }
        throw;
    }
    // Taken before the rows are moved away. It includes the header row, so a master with 3 stocks
    // has stockcount 4 and its stocks are rows 2 to 4.
    stockcount = static_cast<int>(master.rows.size());
    stockmaster = std::move(master.rows);
    masterheader = master.header;
    countcodeblocks(deleteshow_check);
    countindustries(deleteshow_check);
    newestdayindex = headerdaycount(masterheader);
    // The day table is only sized here, not filled, and 0 points at no bar, since bars count from
    // 1; a series has to be loaded next.
    displayendindex = 0;
    dailybars.reset(static_cast<std::size_t>(newestdayindex));
}

void stockmasterloadother(const std::string& folder)
{
    // Reads the file as it stands in the current layout: no conversion, no cleaned names, and the
    // deleted flags are those stored in the file.
    RecordFile file(folder + masterfilename, stockmasterrecordlength, FileAccess::read);
    otherstockcount = wholerecordcount(file.length(), stockmasterrecordlength);
    otherstockheader = decodeStockMasterHeader(file.read(1));
    const Bytes bytes = file.readRecords(1, otherstockcount);
    otherstockmaster.reset(static_cast<std::size_t>(otherstockcount));
    for (int i = 1; i <= otherstockcount; ++i) {
        otherstockmaster[i] = decodeStockMasterRecord(platform::recordIn(bytes, i, stockmasterrecordlength));
    }
}

void stockmasterheadersave(const std::string& systemfolder)
{
    RecordFile file(systemfolder + masterfilename, stockmasterrecordlength, FileAccess::write);
    file.write(1, encodeStockMasterHeader(masterheader));
}

platform::WriteResult stockmasterheaderedit(const std::function<void(stockmasterheader&)>& edit)
{
    const std::string path = settings::systemfolder + masterfilename;
    // The edit works on the header as the disk has it, not on masterheader, so unsaved changes in
    // memory are not written and are lost at the reload below.
    std::optional<std::string> bytes = platform::readFileBytes(path);
    if (!bytes || bytes->size() < stockmasterrecordlength) {
        return platform::WriteResult::failure(path + " has no header record");
    }
    const auto* start = reinterpret_cast<const std::uint8_t*>(bytes->data());
    stockmasterheader header = decodeStockMasterHeader({start, stockmasterrecordlength});
    edit(header);
    Bytes record = encodeStockMasterHeader(header);
    std::copy(record.begin(), record.end(), bytes->begin());
    platform::WriteResult written = platform::writeFileAtomically(path, *bytes);
    // Runs whether or not the write succeeded, so masterheader matches the file in both cases.
    stockmasterheaderreload(settings::systemfolder);
    return written;
}

// Changes masterheader alone: stockcount, newestdayindex and dailybars keep the values of the last
// stockmasterload, even if the header now counts other days.
void stockmasterheaderreload(const std::string& systemfolder)
{
    RecordFile file(systemfolder + masterfilename, stockmasterrecordlength, FileAccess::read);
    masterheader = decodeStockMasterHeader(file.read(1));
}

// Runs load until it returns without throwing or the user answers other than Yes. Only a
// std::exception leads to the question; anything else thrown passes through. Without a settings
// dialog, Yes simply tries again.
LoadChoice loadorask(const std::function<void()>& load, const std::string& question,
                     const std::function<void()>& settingsdialogshow)
{
    while (true) {
        try {
            load();
            return LoadChoice::loaded;
        } catch (const std::exception&) {
            platform::Answer answer = platform::notifier().ask(
                platform::programtitle, question, platform::MessageIcon::Warning,
                platform::QuestionButtons::YesNo, platform::Answer::Yes);
            if (answer != platform::Answer::Yes) {
                return LoadChoice::endprogram;
            }
            if (settingsdialogshow) {
                settingsdialogshow();
            }
        }
    }
}

// The folder and the flag come as functions because they are read again at each try: the dialog
// may have changed them since the last one.
LoadChoice stockmasterloadasking(const std::function<std::string()>& systemfolder,
                                 const std::function<int()>& deleteshow_check,
                                 const std::function<void()>& settingsdialogshow)
{
    return loadorask([&] { stockmasterload(systemfolder(), deleteshow_check()); },
                     "初期設定ファイルで指定した場所にqarn.sysがありません。\r\n"
                     "初期設定ファイルを変更しますか？",
                     settingsdialogshow);
}

void stockmasterload() { stockmasterload(settings::systemfolder, settings::deleteshow_check); }
void stockmasterheadersave() { stockmasterheadersave(settings::systemfolder); }

LoadChoice stockmasterloadasking(const std::function<void()>& settingsdialogshow)
{
    return stockmasterloadasking([] { return settings::systemfolder; },
                                 [] { return static_cast<int>(settings::deleteshow_check); },
                                 settingsdialogshow);
}

}  // namespace qarn::store
