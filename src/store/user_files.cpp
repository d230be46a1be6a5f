/*
 * Reads and writes the user's small files: key assignments, fee tables, market analysis, work
 * lists and group lists, and corrects the stock codes used at start-up. Decode and encode
 * functions fix each record's byte layout, and the load and save functions built on them move
 * whole files to and from the shared tables. The counted files open with a header record, so row n
 * stands in record n + 1. Loads mostly read into local copies and hand them over at the end, so a
 * read that throws leaves the tables in memory unchanged. Changes to a work list go to the file
 * first and reach memory only after the write has succeeded.
 */
#include "settings/settings.h"
#include "store/user_files.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "common/text_units.h"
#include "platform/encoding.h"
#include "platform/file_texts.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "store/stock_lookup.h"

namespace qarn::store {

keyassignrecord decodeKeyAssignRecord(std::span<const std::uint8_t> bytes)
{
    FieldReader in(bytes);
    return {in.int16(0), in.int16(2), in.int16(4), in.int16(6)};
}

Bytes encodeKeyAssignRecord(const keyassignrecord& record)
{
    Bytes bytes(keyrecordlength, 0);
    FieldWriter out(bytes);
    out.int16(0, record.shiftstate);
    out.int16(2, record.keycode);
    out.int16(4, record.commandindex);
    out.int16(6, record.commandcode);
    return bytes;
}

namespace {

std::int16_t headercount(const RecordFile& file)
{
    return FieldReader(file.read(1)).int16(0);
}

// Builds the common header record: the count in bytes 0 and 1, a second value in bytes 2 and 3,
// zeros behind them. Callers that have reserved bytes copy them over the zeros afterwards.
Bytes countheader(std::size_t length, int count, int second = 0)
{
    Bytes bytes(length, 0);
    FieldWriter out(bytes);
    out.int16(0, static_cast<std::int16_t>(count));
    out.int16(2, static_cast<std::int16_t>(second));
    return bytes;
}

}  // namespace

// The arrays are stored whole, unused element 0 included: seven 4-byte floats take 28 bytes, which
// leads from 104 to 132. Changing an array's size in feerecord would make it overlap the next
// offset.
feerecord decodeFeeRecord(std::span<const std::uint8_t> bytes)
{
    FieldReader in(bytes);
    feerecord record;
    record.brokername = in.text(0, 104);
    readarray(in, 104, record.daikin);
    readarray(in, 132, record.feeritu);
    readarray(in, 160, record.addryoukin);
    readarray(in, 188, record.minmaxfee);
    readarray(in, 200, record.addryoukin2);
    return record;
}

Bytes encodeFeeRecord(const feerecord& record)
{
    Bytes bytes(feerecordlength, 0);
    FieldWriter out(bytes);
    out.text(0, 104, record.brokername);
    writearray(out, 104, record.daikin);
    writearray(out, 132, record.feeritu);
    writearray(out, 160, record.addryoukin);
    writearray(out, 188, record.minmaxfee);
    writearray(out, 200, record.addryoukin2);
    return bytes;
}

// The one-byte period at 8 puts every later field on an odd offset, so the record cannot be copied
// over a struct. The offsets follow from the array sizes: 51 counts of 2 bytes lead from 25 to
// 127, and 51 amounts of 8 bytes from 349 to 757.
analysisstaterecord decodeAnalysisState(std::span<const std::uint8_t> bytes)
{
    FieldReader in(bytes);
    analysisstaterecord record;
    record.analysisdate = in.real(0);
    record.analysisperiod = in.uint8(8);
    readarray(in, 9, record.sectionrise);
    readarray(in, 17, record.sectionfall);
    readarray(in, 25, record.industryrise);
    readarray(in, 127, record.industryfall);
    readarray(in, 229, record.bandrise);
    readarray(in, 273, record.bandfall);
    readarray(in, 317, record.sectionvolume);
    readarray(in, 349, record.industryvolume);
    readarray(in, 757, record.bandvolume);
    readarray(in, 933, record.sectionvalue);
    readarray(in, 965, record.industryvalue);
    readarray(in, 1373, record.bandvalue);
    return record;
}

// Uses the same offsets as decodeAnalysisState; a change to one has to be made in the other.
Bytes encodeAnalysisState(const analysisstaterecord& record)
{
    Bytes bytes(analysisstatelength, 0);
    FieldWriter out(bytes);
    out.real(0, record.analysisdate);
    out.uint8(8, record.analysisperiod);
    writearray(out, 9, record.sectionrise);
    writearray(out, 17, record.sectionfall);
    writearray(out, 25, record.industryrise);
    writearray(out, 127, record.industryfall);
    writearray(out, 229, record.bandrise);
    writearray(out, 273, record.bandfall);
    writearray(out, 317, record.sectionvolume);
    writearray(out, 349, record.industryvolume);
    writearray(out, 757, record.bandvolume);
    writearray(out, 933, record.sectionvalue);
    writearray(out, 965, record.industryvalue);
    writearray(out, 1373, record.bandvalue);
    return bytes;
}

namespace {

constexpr std::size_t grouptextwidth = 100;

// The field is decoded at its full width and then cut to the stored length, which removes the
// padding but keeps blanks that belong to the text. A negative length gives an empty text.
std::string storedlength(const std::string& text, std::int16_t length)
{
    return common::textleft(text, static_cast<std::size_t>(std::max<std::int16_t>(length, 0)));
}

/// The longest start of the text whose code page 932 bytes fit a group text field.
std::string groupfieldtext(const std::string& text)
{
    // Drops one text unit at a time and measures the encoded bytes again: 60 two-byte characters
    // make 120 bytes and are cut to 50. Cutting the text and not its bytes keeps a two-byte
    // character from being split.
    std::size_t kept = common::textlength(text);
    while (platform::cp932Length(common::textleft(text, kept)) > grouptextwidth) {
        --kept;
    }
    return common::textleft(text, kept);
}

}  // namespace

grouptitlerecord decodeGroupTitleRecord(std::span<const std::uint8_t> bytes)
{
    FieldReader in(bytes);
    const std::int16_t titlelength = in.int16(0);
    const std::int16_t pathlength = in.int16(102);
    return {titlelength, storedlength(in.text(2, grouptextwidth), titlelength), pathlength,
            storedlength(in.text(104, grouptextwidth), pathlength)};
}

// The lengths are taken after the cut, so they describe the text that is really stored. They count
// text units, not bytes, because storedlength applies them to the decoded text.
grouptitlerecord grouptitlerecordmake(const std::string& title, const std::string& path)
{
    const std::string storedtitle = groupfieldtext(title);
    const std::string storedpath = groupfieldtext(path);
    return {static_cast<std::int16_t>(common::textlength(storedtitle)), storedtitle,
            static_cast<std::int16_t>(common::textlength(storedpath)), storedpath};
}

Bytes encodeGroupTitleRecord(const grouptitlerecord& record)
{
    Bytes bytes(grouptitlerecordlength, 0);
    FieldWriter out(bytes);
    out.int16(0, record.titlelength);
    out.text(2, 100, record.title);
    out.int16(102, record.filenamelength);
    out.text(104, 100, record.filename);
    return bytes;
}

// Read as a percentage plus a fixed amount, the brackets join without a jump: 1,000,000 gives
// 11,500 at 1.15 percent and also 9,000 + 2,500 at 0.9 percent. A changed rate or limit therefore
// needs new fixed amounts in the brackets after it. Index 0 is a filler, and addryoukin2 stays all
// zero.
feerecord defaultfeetable()
{
    feerecord table;
    table.brokername = "ＸＸ証券";
    table.daikin = {0, 1000000, 5000000, 10000000, 30000000, 50000000, 50000000};
    table.feeritu = {0, 1.15F, 0.9F, 0.7F, 0.575F, 0.375F, 0};
    table.addryoukin = {0, 0, 2500, 12500, 25000, 85000, 272500};
    table.minmaxfee = {0, 2500, 0};
    return table;
}

void keytableload(const std::string& settingsfolder)
{
    const std::string path = settingsfolder + "qarn.key";
    RecordFile file(path, keyrecordlength, FileAccess::read);
    const int stored = headercount(file);
    if (stored < 0) {
        throw std::range_error("negative key count in " + path);
    }
    // Works on a copy, so a failed read leaves the keys in use untouched. Starting from the
    // present table also keeps its size: with 30 stored keys only rows 1 to 30 are overwritten,
    // and keycount marks the rest as not valid.
    platform::Table<keyassignrecord> keys = keytable;
    if (stored > static_cast<int>(keys.size())) {
        keys.resize(static_cast<std::size_t>(stored));
    }
    for (int k = 1; k <= stored; ++k) {
        keys[k] = decodeKeyAssignRecord(file.read(k + 1));
    }
    keytable = std::move(keys);
    keycount = stored;
}

// Through a temporary file, so that a failed write leaves the old table whole.
void keytablesave(const std::string& settingsfolder)
{
    Bytes content = countheader(keyrecordlength, keycount);
    for (int k = 1; k <= keycount; ++k) {
        const Bytes row = encodeKeyAssignRecord(keytable[k]);
        content.insert(content.end(), row.begin(), row.end());
    }
    replaceFile(settingsfolder + "qarn.key", content);
}

namespace {

Bytes feeheaderrecord()
{
    return countheader(feerecordlength, feetableheader.feetablecount, feetableheader.feetablechoice);
}

// The header and every table, through a temporary file so that a failed write leaves the
// old file whole.
void writefeetables(const std::string& systemfolder)
{
    // Writes as many tables as the header in memory says, so feetables needs at least
    // feetablecount rows.
    Bytes content = feeheaderrecord();
    for (int t = 1; t <= feetableheader.feetablecount; ++t) {
        const Bytes table = encodeFeeRecord(feetables[t]);
        content.insert(content.end(), table.begin(), table.end());
    }
    replaceFile(systemfolder + "qarn.fee", content);
}

}  // namespace

// Can write as well as read: a file with a count of 0 gets one default table, which is chosen and
// saved at once. Otherwise the tables and the header are taken over together after the last read.
void feetableload(const std::string& systemfolder)
{
    RecordFile file(systemfolder + "qarn.fee", feerecordlength, FileAccess::read);
    Bytes stored = file.read(1);
    FieldReader header(stored);
    const feeheader storedheader{header.int16(0), header.int16(2)};
    if (storedheader.feetablecount < 0) {
        throw std::range_error("negative table count in qarn.fee");
    }
    if (storedheader.feetablecount == 0) {
        feetables.reset(1);
        feetables[1] = defaultfeetable();
        feetableheader = {1, 1};
        writefeetables(systemfolder);
        return;
    }
    platform::Table<feerecord> tables(static_cast<std::size_t>(storedheader.feetablecount));
    for (int t = 1; t <= storedheader.feetablecount; ++t) {
        tables[t] = decodeFeeRecord(file.read(t + 1));
    }
    feetables = std::move(tables);
    feetableheader = storedheader;
}

void feetablesave(const std::string& systemfolder)
{
    // When the last table is the chosen one, a default table is added behind it and becomes the
    // choice: count and choice of 2 turn into 3 and 3. Any other choice saves the tables as they
    // are.
    if (feetableheader.feetablecount == feetableheader.feetablechoice) {
        feetables.resize(static_cast<std::size_t>(feetableheader.feetablecount) + 1);
        ++feetableheader.feetablecount;
        ++feetableheader.feetablechoice;
        feetables[feetableheader.feetablecount] = defaultfeetable();
    }
    writefeetables(systemfolder);
}

// Replaces only the header record. The tables behind it are kept as the file has them, so changes
// to feetables in memory are not saved here.
void feeheadersave(const std::string& systemfolder)
{
    const std::string path = systemfolder + "qarn.fee";
    std::optional<std::string> stored = platform::readFileBytesOrEmpty(path);
    // No value means the file is there but unreadable; going on would replace its tables with a
    // bare header.
    if (!stored) {
        throw FileError(platform::unreadtext(path));
    }
    const Bytes header = feeheaderrecord();
    // Only ever lengthens: an empty file grows to one record, while a longer one keeps its size
    // and the tables their positions.
    stored->resize(std::max(stored->size(), header.size()), '\0');
    stored->replace(0, header.size(), reinterpret_cast<const char*>(header.data()), header.size());
    replaceFile(path, *stored);
}

void marketanalysisload(const std::string& settingsfolder)
{
    RecordFile file(settingsfolder + "qarn.ana", analysisstatelength, FileAccess::read);
    analysisstate = decodeAnalysisState(file.read(1));
}

void marketanalysissave(const std::string& settingsfolder)
{
    // Replaced whole, so that a failed write leaves the last run's tables.
    platform::replaceFile(settingsfolder + "qarn.ana", encodeAnalysisState(analysisstate));
}

namespace {

groupworkentry decodeWorkEntry(std::span<const std::uint8_t> bytes)
{
    FieldReader in(bytes);
    return {in.int32(0), in.real(4)};
}

Bytes encodeWorkEntry(const groupworkentry& entry)
{
    Bytes bytes(worklistrecordlength, 0);
    FieldWriter out(bytes);
    out.int32(0, entry.code);
    out.real(4, entry.date);
    return bytes;
}

Bytes encodeWorkHeader(const groupworkheader& header)
{
    Bytes bytes = countheader(worklistrecordlength, header.count, header.layoutflag);
    // Bytes 0 to 3 hold the count and the layout flag; the eight reserved bytes follow.
    std::copy(header.reserved.begin(), header.reserved.end(), bytes.begin() + 4);
    return bytes;
}

// Accepts both layouts, told apart by the layout flag, and rewrites an older file in the current
// layout while loading it. Header and rows are taken over only after the reads and that rewrite
// have succeeded.
void loadworklist(const std::string& path, groupworkheader& header,
                  platform::Table<groupworkentry>& list)
{
    RecordFile file(path, worklistrecordlength, FileAccess::read);
    Bytes bytes = file.read(1);
    FieldReader stored(bytes);
    groupworkheader storedheader{stored.int16(0), stored.int16(2)};
    if (storedheader.count < 0) {
        throw std::range_error("negative row count in " + path);
    }
    // In the older layout the bytes after the count are the first codes, not reserved bytes.
    if (storedheader.layoutflag != 0) {
        std::copy(bytes.begin() + 4, bytes.begin() + 12, storedheader.reserved.begin());
    }
    // An empty list takes over the header alone. Rows from an earlier load stay in the table, so
    // readers have to go by the count.
    if (storedheader.count == 0) {
        header = storedheader;
        return;
    }
    platform::Table<groupworkentry> rows(static_cast<std::size_t>(storedheader.count));
    if (storedheader.layoutflag != 0) {
        for (int i = 1; i <= storedheader.count; ++i) {
            rows[i] = decodeWorkEntry(file.read(i + 1));
        }
    } else {
        // The older layout: one 32-bit code per 4-byte record, converted to the current one.
        RecordFile old(path, oldworklistrecordlength, FileAccess::read);
        for (int i = 1; i <= storedheader.count; ++i) {
            rows[i] = {FieldReader(old.read(i + 1)).int32(0), 0};
        }
        // Set before the write, so that the next load reads the file in the current layout.
        storedheader.layoutflag = 1;
        worklistwrite(path, storedheader, rows);
    }
    header = storedheader;
    list = std::move(rows);
}

// The work lists and the group lists are counted record files: record 1 a header that
// holds the count, then one record per row.

/// Writes the new last row as record count + 1, then the header; the rest stays as it is.
void countedappend(const std::string& path, std::size_t length, const Bytes& header, int count, const Bytes& row)
{
    // The count passed in already includes the new row: the fifth row has count 5 and goes to
    // record 6. The header is written last, so if the row cannot be written the file still states
    // the old count.
    RecordFile file(path, length, FileAccess::write);
    file.write(count + 1, row);
    file.write(1, header);
}

/// Writes the header and rows 1..count anew through a temporary file.
template <typename Row, typename Encode>
void countedwrite(const std::string& path, Bytes bytes, int count, const platform::Table<Row>& list, Encode encode)
{
    for (int i = 1; i <= count; ++i) {
        const Bytes row = encode(list[i]);
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    replaceFile(path, bytes);
}

Bytes encodeGroupHeader(const grouptitleheader& header)
{
    Bytes bytes = countheader(grouptitlerecordlength, header.count);
    // The reserved bytes begin right after the count, over the zero second value that countheader
    // wrote.
    std::copy(header.reserved.begin(), header.reserved.end(), bytes.begin() + 2);
    return bytes;
}

void loadgrouplist(const std::string& path, grouptitleheader& header,
                   platform::Table<grouptitlerecord>& list)
{
    RecordFile file(path, grouptitlerecordlength, FileAccess::read);
    const Bytes bytes = file.read(1);
    grouptitleheader stored{FieldReader(bytes).int16(0)};
    if (stored.count < 0) {
        throw std::range_error("negative group count in " + path);
    }
    // Kept so that encodeGroupHeader can write them back: bytes 2 to the end of the record fill
    // the 202 reserved bytes.
    std::copy(bytes.begin() + 2, bytes.end(), stored.reserved.begin());
    platform::Table<grouptitlerecord> rows(static_cast<std::size_t>(stored.count));
    for (int i = 1; i <= stored.count; ++i) {
        rows[i] = decodeGroupTitleRecord(file.read(i + 1));
    }
    list = std::move(rows);
    header = stored;
}

}  // namespace

// Returns references to the shared header and list, so writing through the result changes the
// tables themselves. Any number other than 1 or 2 gives the personal list.
worklistfile worklistfileof(int list)
{
    switch (list) {
    case 1: return {"qarn.swk", serialworkheader, serialworklist};
    case 2: return {"qarn.cwk", compareworkheader, compareworklist};
    default: return {"qarn.per", personalworkheader, personalworklist};
    }
}

// The header has to hold the count with the new entry already in it; the entry's record number
// comes from that count.
void worklistappend(const std::string& path, const groupworkheader& header,
                    const groupworkentry& entry)
{
    countedappend(path, worklistrecordlength, encodeWorkHeader(header), header.count, encodeWorkEntry(entry));
}

void worklistwrite(const std::string& path, const groupworkheader& header,
                   const platform::Table<groupworkentry>& list)
{
    countedwrite(path, encodeWorkHeader(header), header.count, list, encodeWorkEntry);
}

namespace {

/// Writes the work list's file through write(path, header) with the header for count
/// entries in the current layout, and only then takes that header in memory. A file that
/// cannot be written is reported by name: false then.
template <typename Write>
bool worklistfileput(const worklistfile& file, int count, Write write)
{
    // Changes a copy: the header in memory keeps its old count if the write fails. Setting the
    // layout flag to 1 here covers an empty list that was loaded with the older flag.
    groupworkheader header = file.header;
    header.count = static_cast<std::int16_t>(count);
    header.layoutflag = 1;
    const std::string path = settings::settingsfolder + file.name;
    try {
        write(path, header);
    } catch (const platform::FileError&) {
        platform::notifier().message(platform::programtitle, "ファイル（" + path + "）に書き込めませんでした。",
                                     platform::MessageIcon::Warning);
        return false;
    }
    file.header = header;
    return true;
}

}  // namespace

// The row is added in memory only after the file has it, so file and table agree after a failed
// write too.
bool worklistentryappend(int list, const groupworkentry& entry)
{
    const worklistfile file = worklistfileof(list);
    const int count = file.header.count + 1;
    if (!worklistfileput(file, count, [&entry](const std::string& path, const groupworkheader& header) {
            worklistappend(path, header, entry);
        })) {
        return false;
    }
    // The table may already be longer than the count, since an empty load keeps old rows; the
    // spare row is then overwritten.
    if (!file.list.contains(count)) {
        file.list.resize(static_cast<std::size_t>(count));
    }
    file.list[count] = entry;
    return true;
}

// The entries need at least count rows. They are written first and moved into the shared list
// afterwards, so a failed write keeps the old list.
bool worklistentriesreplace(int list, platform::Table<groupworkentry> entries, int count)
{
    const worklistfile file = worklistfileof(list);
    if (!worklistfileput(file, count, [&entries](const std::string& path, const groupworkheader& header) {
            worklistwrite(path, header, entries);
        })) {
        return false;
    }
    file.list = std::move(entries);
    return true;
}

grouplistfile grouplistfileof(bool compare)
{
    if (compare) {
        return {"qarn.com", comparegroupheader, comparegrouplist};
    }
    return {"qarn.ser", serialgroupheader, serialgrouplist};
}

// As with the work lists, header.count has to include the new row already.
void grouplistappend(const std::string& path, const grouptitleheader& header,
                     const grouptitlerecord& row)
{
    countedappend(path, grouptitlerecordlength, encodeGroupHeader(header), header.count, encodeGroupTitleRecord(row));
}

void grouplistwrite(const std::string& path, const grouptitleheader& header,
                    const platform::Table<grouptitlerecord>& list)
{
    countedwrite(path, encodeGroupHeader(header), header.count, list, encodeGroupTitleRecord);
}

// Lists 1 to 3 are the work lists, 4 the serial groups and 5 the compare groups. The cases are
// spelled out because worklistfileof would take an unknown number for the personal list; here it
// does nothing.
void worklistload(const std::string& settingsfolder, int list)
{
    switch (list) {
    case 1:
    case 2:
    case 3: {
        const worklistfile file = worklistfileof(list);
        return loadworklist(settingsfolder + file.name, file.header, file.list);
    }
    case 4:
    case 5: {
        const grouplistfile file = grouplistfileof(list == 5);
        return loadgrouplist(settingsfolder + file.name, file.header, file.list);
    }
    default:
        return;
    }
}

// Replaces codes the stock lookup does not find. A second-stock text that is no number, or does
// not fit 32 bits, counts as not found too. The two saved codes fall back to 1001, while the
// command-line code falls back to 0, which means no code was given and is therefore not looked up.
void startcodescheck(std::string& key_second_Text, std::int32_t& correlation_meigaracode,
                     std::int32_t& commandlinecode)
{
    std::optional<double> second = platform::parseNumber(key_second_Text);
    std::optional<std::int32_t> secondcode = second ? platform::toInt32(*second) : std::nullopt;
    if (!secondcode || stocklookup(*secondcode) == -999) {
        key_second_Text = "1001";
    }
    if (stocklookup(correlation_meigaracode) == -999) {
        correlation_meigaracode = 1001;
    }
    if (commandlinecode != 0 && stocklookup(commandlinecode) == -999) {
        commandlinecode = 0;
    }
}

// The forms without a folder use the configured ones: the fee tables are in the system folder, the
// keys, the analysis and the lists in the settings folder.
void keytableload() { keytableload(settings::settingsfolder); }
void keytablesave() { keytablesave(settings::settingsfolder); }
void feetableload() { feetableload(settings::systemfolder); }
void feetablesave() { feetablesave(settings::systemfolder); }
void feeheadersave() { feeheadersave(settings::systemfolder); }
void marketanalysisload() { marketanalysisload(settings::settingsfolder); }
void marketanalysissave() { marketanalysissave(settings::settingsfolder); }
void worklistload(int list) { worklistload(settings::settingsfolder, list); }

// Passes the settings variables by reference, so a corrected code replaces the setting in memory;
// nothing is written to disk here.
void startcodescheck(std::int32_t& commandlinecode)
{
    startcodescheck(settings::key_second_Text, settings::correlation_meigaracode, commandlinecode);
}

}  // namespace qarn::store
