/*
 * Turns screening headers and hits into 116-byte records and back, and reads, extends, rewrites
 * and rolls the result files made of them. The number of hits is stored nowhere: it follows from
 * the file's length, and appending, reading and the decision whether headers may still be written
 * all rest on it. Every hit goes out through screeningrowwrite, which opens the file for one write
 * or, while a screeningrowskept lives, uses the handle and encoded name kept in this file's shared
 * state.
 */
#include "store/screening_files.h"

#include <algorithm>
#include <optional>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "platform/files.h"
#include "platform/kept_file.h"
#include "settings/settings.h"
#include "store/fields.h"
#include "store/minute_files.h"
#include "store/minute_loader.h"
#include "store/numbered_roll.h"

namespace qarn::store {

namespace {

// Ten records of 116 bytes: the headers take bytes 0 to 1159 and the first hit starts at byte
// 1160.
constexpr std::size_t headerbytes = screeningresultrecordlength * screeningheadercount;
constexpr std::size_t namecharacters = 8;

std::int64_t filelength(const std::string& path)
{
    // Existence is asked first because opening a RecordFile creates a missing file; counting the
    // hits of a day without a file must not leave an empty one behind.
    if (!fileExists(path)) {
        return 0;
    }
    return RecordFile(path, screeningresultrecordlength, FileAccess::read).length();
}

std::string headerfile(platform::DateTime day, const screeninganalyses& items, const screeninganalyses& titles)
{
    std::string bytes;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Bytes header = encodescreeningresultheader(
            {common::blankremove(items[k]), common::blankremove(titles[k]), day});
        bytes.append(header.begin(), header.end());
    }
    return bytes;
}

}  // namespace

Bytes encodescreeningresultheader(const screeningresultheader& header)
{
    Bytes bytes(screeningresultrecordlength, 0);
    FieldWriter writer(bytes);
    writer.text(0, 20, header.item);
    writer.text(20, 80, header.title);
    writer.real(100, header.date);
    return bytes;
}

screeningresultheader decodescreeningresultheader(std::span<const std::uint8_t> record)
{
    const FieldReader reader(record);
    return {common::blanktrimright(reader.text(0, 20)), common::blanktrimright(reader.text(20, 80)),
            reader.real(100)};
}

namespace {

constexpr std::size_t namewidth = 16;

/// The row's record; its name field from `name` while that holds the name's field (a run
/// writes one stock's hits after another), `name` then made the name's.
Bytes encoderecord(const screeningresultrecord& row, platform::storedtext* name)
{
    // The last field ends at byte 49; the rest of the 116 bytes stays zero, so that hits and
    // headers have one record length and a position follows from the record number alone.
    Bytes bytes(screeningresultrecordlength, 0);
    FieldWriter writer(bytes);
    writer.int32(0, row.code);
    // Eight characters of at most two bytes each in code page 932 fit the 16-byte field, so no
    // character is cut in half.
    const std::string shown = common::textleft(common::blankremove(row.name), namecharacters);
    if (name == nullptr) {
        writer.text(4, namewidth, shown);
    } else {
        // The size test matters for the first row: a fresh storedtext holds an empty text, which
        // would match an empty name although no 16-byte field has been encoded yet.
        if (name->text != shown || name->bytes.size() != namewidth) {
            *name = {platform::cp932Field(shown, namewidth), shown};
        }
        writer.text(4, namewidth, shown, *name);
    }
    // The two-byte title number puts the time at 22 and the prices from 30 on, off their natural
    // alignment, so the record cannot be overlaid with a struct. An offset changed here must
    // change in decodescreeningresultrecord too.
    writer.int16(20, row.titlenumber);
    writer.real(22, row.hittime);
    writer.single(30, row.previousopen);
    writer.single(34, row.previoushigh);
    writer.single(38, row.previouslow);
    writer.single(42, row.previousclose);
    writer.single(46, row.previousvolume);
    return bytes;
}

}  // namespace

Bytes encodescreeningresultrecord(const screeningresultrecord& row) { return encoderecord(row, nullptr); }

screeningresultrecord decodescreeningresultrecord(std::span<const std::uint8_t> record)
{
    const FieldReader reader(record);
    screeningresultrecord row;
    row.code = reader.int32(0);
    row.name = common::blanktrimright(reader.text(4, 16));
    row.titlenumber = reader.int16(20);
    row.hittime = reader.real(22);
    row.previousopen = reader.single(30);
    row.previoushigh = reader.single(34);
    row.previouslow = reader.single(38);
    row.previousclose = reader.single(42);
    row.previousvolume = reader.single(46);
    return row;
}

screeningresultheader screeningplaceholderheader(int title, platform::DateTime day)
{
    const std::string number = common::widedigits(title);
    return {"分析項目" + number, "分析タイトル" + number, day};
}

std::string screeningplaceholderfile(platform::DateTime day)
{
    std::string bytes;
    for (int k = 1; k <= screeningheadercount; ++k) {
        const Bytes header = encodescreeningresultheader(screeningplaceholderheader(k, day));
        bytes.append(header.begin(), header.end());
    }
    return bytes;
}

std::string screeningfilepath(int number) { return minutefilepath(settings::settingsfolder, number, ".scr"); }

// The newest number is the setting itself, so a changed minutefilecount makes another file the
// newest.
std::string newestscreeningfilepath() { return screeningfilepath(settings::minutefilecount); }

std::int64_t screeningrowcount(const std::string& path)
{
    // The division drops a part of a record at the end: 1300 bytes give 11 records and so 1 hit. A
    // file shorter than its headers, say 580 bytes, gives 5 - 10 and is raised to 0.
    const std::int64_t records = filelength(path) / static_cast<std::int64_t>(screeningresultrecordlength);
    return std::max<std::int64_t>(0, records - screeningheadercount);
}

screeningfilecontent screeningfileread(const std::string& path)
{
    screeningfilecontent content;
    if (!fileExists(path)) {
        return content;
    }
    const RecordFile file(path, screeningresultrecordlength, FileAccess::read);
    const Bytes headers = file.readRecords(1, screeningheadercount);
    for (int k = 1; k <= screeningheadercount; ++k) {
        content.headers[static_cast<std::size_t>(k - 1)] =
            decodescreeningresultheader(platform::recordIn(headers, k, screeningresultrecordlength));
    }
    // The count is taken once, and exactly that many records are read from record 11 on; a part of
    // a record at the end is left out.
    const std::int64_t rows = screeningrowcount(path);
    const Bytes records = file.readRecords(screeningheadercount + 1, rows);
    content.rows.reserve(static_cast<std::size_t>(rows));
    for (std::int64_t r = 1; r <= rows; ++r) {
        content.rows.push_back(
            decodescreeningresultrecord(platform::recordIn(records, r, screeningresultrecordlength)));
    }
    return content;
}

void screeningrowappend(const std::string& path, const screeningresultrecord& row)
{
    // A part of a record at the end is overwritten: with 1300 bytes the count is 1, and row 2
    // becomes record 12 at byte 1276. In a file without hits the row goes to record 11, even when
    // the headers are not there yet.
    screeningrowwrite(path, screeningrowcount(path) + 1, row);
}

namespace {

/// The file the rows were written to last, while a screeningrowskept lives: opened for
/// writing, and again once the path names another file. While a run holds its looks at
/// the day files, which says so when it writes a result file anew, the path is looked at
/// once in each generation of looks.
bool keepingrows = false;
platform::KeptFile keptrows{screeningresultrecordlength, FileAccess::write};
HeldLook keptrowslook;  // keptrows' last look at the path
platform::storedtext keptname;  // the name field of the row written last

}  // namespace

void screeningrowwrite(const std::string& path, std::int64_t row, const screeningresultrecord& record)
{
    // Declared outside the choice below so that a file opened for this one write lives until the
    // function returns; `file` refers into it.
    std::optional<RecordFile> own;
    // A current look is not enough by itself: without a kept file there would be no handle to
    // write to.
    if (keepingrows && !(keptrowslook.current(path) && keptrows.file())) {
        keptrows.takeAt(path);
        keptrowslook.made(path);
    }
    RecordFile& file =
        keepingrows ? *keptrows.file() : own.emplace(path, screeningresultrecordlength, FileAccess::write);
    // Hit r is record r + 10, which keeps the headers out of reach for every row from 1 on.
    file.write(row + screeningheadercount, encoderecord(record, keepingrows ? &keptname : nullptr));
}

// A flag and not a count: when two of these overlap, the first one destroyed ends the keeping for
// both.
screeningrowskept::screeningrowskept() { keepingrows = true; }

screeningrowskept::~screeningrowskept()
{
    // From here on each row opens its own file again. The handle is let go at once, not at the
    // next write, so the result file is not held open after the run.
    keepingrows = false;
    keptrows.close();
    keptname = {};
}

void screeningfileinit(const std::string& path, platform::DateTime day, const screeninganalyses& items,
                       const screeninganalyses& titles)
{
    replaceFile(path, headerfile(day, items, titles));
}

void screeningheadersrewrite(const std::string& path, platform::DateTime day, const screeninganalyses& items,
                             const screeninganalyses& titles)
{
    const std::string headers = headerfile(day, items, titles);
    RecordFile file(path, screeningresultrecordlength, FileAccess::write);
    // A single write starting at record 1 covers all ten headers and ends where the first hit
    // begins, so no hit has to be read or moved.
    file.write(1, std::span(reinterpret_cast<const std::uint8_t*>(headers.data()), headers.size()));
}

bool screeningheaderwrite(platform::DateTime day, const screeninganalyses& items, const screeninganalyses& titles)
{
    const std::string path = newestscreeningfilepath();
    // Hits refer to the analyses by title number, so new headers over existing hits would give
    // those hits other titles.
    if (screeningrowcount(path) >= 1) {
        return false;
    }
    // Bytes past the headers (part of a record) stay as they were.
    std::string bytes = platform::readFileBytes(path).value_or("");
    const std::string headers = headerfile(day, items, titles);
    // A file of 500 bytes is replaced whole and grows to 1160; one of 1200 bytes holds no full
    // hit, gets new headers and keeps its last 40 bytes. A missing file starts empty and becomes
    // just the headers.
    bytes.replace(0, std::min(bytes.size(), headerbytes), headers);
    replaceFile(path, bytes);
    return true;
}

void screeningfileroll(platform::DateTime day)
{
    numberedroll roll;
    roll.journal = "qarnscrroll.jnl";
    roll.what = "スクリーニング結果ファイル";
    // A day's set is a single file here, so the list has one element, and writenewday relies on
    // that when it takes paths[0].
    roll.paths = [](int number, std::string_view suffix) {
        return std::vector<std::string>{screeningfilepath(number) + std::string(suffix)};
    };
    roll.writenewday = [day](const std::vector<std::string>& paths) {
        replaceFile(paths[0], screeningplaceholderfile(day));
    };
    roll.missingfile = [](const std::string&) { return screeningplaceholderfile(0); };
    rollnumberedset(roll, settings::minutefilecount);
}

}  // namespace qarn::store
