/*
 * Keeps the index of stock names by reading: it loads the file, counts the stocks behind each cell
 * of the kana menu, and finds rows by the start of a reading. Rows point into stockmaster through
 * masterindex, so the master has to be loaded first. A load can also purge rows whose code the
 * master lacks, which rewrites the file. The index, its row count and the menu counts are shared
 * state and are replaced together at the end of a load.
 */
#include "common/text_split.h"
#include "common/text_units.h"
#include "settings/settings.h"
#include "store/kana_index.h"

#include <filesystem>
#include <system_error>

#include "platform/numbers.h"
#include "store/binary_search.h"
#include "store/fields.h"
#include "store/stock_lookup.h"

namespace qarn::store {

// Besides the readable texts it keeps their stored forms, which encodeKanaIndexRecord hands back
// to the writer. The fields take 50 + 50 + 4 + 2 bytes, and both functions must agree on these
// offsets.
kanaindexrecord decodeKanaIndexRecord(std::span<const std::uint8_t> bytes)
{
    FieldReader in(bytes);
    kanaindexrecord record{in.text(0, 50), in.text(50, 50), in.int32(100), in.int16(104)};
    record.storedname = in.textstored(0, 50);
    record.storedreading = in.textstored(50, 50);
    return record;
}

Bytes encodeKanaIndexRecord(const kanaindexrecord& record)
{
    Bytes bytes(kanaindexrecordlength, 0);
    FieldWriter out(bytes);
    out.text(0, 50, record.name, record.storedname);
    out.text(50, 50, record.reading, record.storedreading);
    out.int32(100, record.code);
    out.int16(104, record.masterindex);
    return bytes;
}

std::string kanaindexfilebytes()
{
    std::string bytes;
    for (int r = 1; r <= kanaindexcount; ++r) {
        Bytes record = encodeKanaIndexRecord(kanaindex[r]);
        bytes.append(record.begin(), record.end());
    }
    return bytes;
}

namespace {

// The first character of a UTF-8 text as a code point (0 for an empty text).
char32_t firstcodepoint(const std::string& text)
{
    // Decodes one to three UTF-8 bytes, enough for half-width kana: EF BD B1 gives 0xF000 + 0xF40
    // + 0x31 = 0xFF71, which is ｱ. A text cut short gives 0 or its bare lead byte, neither of them
    // a kana.
    if (text.empty()) {
        return 0;
    }
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80 || text.size() < 2) {
        return lead;
    }
    if (lead < 0xE0) {
        return ((lead & 0x1F) << 6) | (byte(1) & 0x3F);
    }
    if (text.size() < 3) {
        return 0;
    }
    return ((lead & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
}

platform::Table<kanaindexrecord> readindex(const std::string& path)
{
    if (!fileExists(path)) {
        throw SystemFileError("ファイルが見つかりません。（" + path + "）");
    }
    RecordFile file(path, kanaindexrecordlength, FileAccess::read);
    // The length is rounded to records, not cut down: 2.6 records count as 3 rows, and countmenus
    // deals with the incomplete one.
    int count = static_cast<int>(platform::roundHalfEven(
        static_cast<double>(file.length()) / static_cast<double>(kanaindexrecordlength)));
    if (count == 0) {
        throw SystemFileError("５０音順ファイルに銘柄がありません。（" + path + "）");
    }
    const Bytes bytes = file.readRecords(1, count);
    platform::Table<kanaindexrecord> rows(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        rows[i] = decodeKanaIndexRecord(platform::recordIn(bytes, i, kanaindexrecordlength));
    }
    return rows;
}

// Keeps the rows whose code is a stock of the master, with its row, and rewrites the file.
platform::Table<kanaindexrecord> purge(const platform::Table<kanaindexrecord>& rows,
                                       const std::string& path)
{
    // The kept rows stay in their order, and each gets the row its code has in the master now,
    // replacing the stored one.
    platform::Table<kanaindexrecord> kept;
    Bytes file;
    for (const kanaindexrecord& row : rows) {
        int masterrow = stockmasterrow(row.code);
        if (masterrow == -999) {
            continue;
        }
        kanaindexrecord copy = row;
        copy.masterindex = static_cast<std::int16_t>(masterrow);
        Bytes record = encodeKanaIndexRecord(copy);
        file.insert(file.end(), record.begin(), record.end());
        kept.push_back(std::move(copy));
    }
    replaceFile(path, file);
    return kept;
}

// Whole records of the file: a last record cut short (the rounded count takes it in) may
// hold nothing.
int wholerecords(const std::string& path)
{
    std::error_code error;
    const auto length = std::filesystem::file_size(path, error);
    // Whole-number division drops a part-record, so 2.6 records give 2 here. A file whose size
    // cannot be read counts as 0.
    return error ? 0 : static_cast<int>(length / kanaindexrecordlength);
}

// Cells are numbered 100 * market + cell for markets 1 to 3 and 900 + cell for all three together.
// A stock of market 2 whose reading starts with ｲ raises 202, 272 and 292 as well as 902, 972 and
// 992.
platform::Table<int> countmenus(const platform::Table<kanaindexrecord>& rows, int wholerows,
                                int deleteshow_check)
{
    platform::Table<int> counts(999);
    for (int i = 1; i <= static_cast<int>(rows.size()); ++i) {
        const kanaindexrecord& row = rows[i];
        if (row.masterindex == 0 && i > wholerows) {
            continue;  // a trailing part-record: nothing to count
        }
        // A row pointing outside the master stops the load with a message, ahead of the access
        // below.
        if (!stockmaster.contains(row.masterindex)) {
            throw SystemFileError("５０音順ファイル（qarn.ind）に、システムファイル（qarn.sys）にない行を指す銘柄があります。");
        }
        const stockmasterrecord& stock = stockmaster[row.masterindex];
        if (stock.deletedflag != 0 && deleteshow_check != 1) {
            continue;
        }
        int market = stock.listingcode;
        // Other listing codes are left out of the totals from 900 as well.
        if (market < 1 || market > 3) {
            continue;
        }
        for (int cell : kanacells(row.reading)) {
            ++counts[100 * market + cell];
            ++counts[900 + cell];
        }
    }
    return counts;
}

// The first length characters of a reading.
std::string readingprefix(int row, std::size_t length)
{
    return common::textleft(kanaindex[row].reading, length);
}

}  // namespace

// Gives the menu cells of a reading's first character, tens for the kana row and units for the
// place in it. Small kana, ｦ and the long-vowel mark come before ｱ in the character set and get no
// cell, like everything that is not half-width kana.
std::vector<int> kanacells(const std::string& reading)
{
    char32_t c = firstcodepoint(reading);
    if (c < U'ｱ' || c > U'ﾝ') {
        return {};
    }
    int k = static_cast<int>(c - U'ｱ');  // ｱ to ﾝ are consecutive
    if (k < 35) {
        // ｱ to ﾓ fill seven rows of five: ｽ has k = 12 and gets 10 * 2 + 2 + 1 = 23. ｲ, ｳ, ｴ and ｵ
        // also appear in places the ﾔ and ﾜ rows leave free; ｳ has no 73, which belongs to ﾕ.
        return k == 1   ? std::vector<int>{2, 72, 92}
               : k == 2 ? std::vector<int>{3, 93}
               : k == 3 ? std::vector<int>{4, 74, 94}
               : k == 4 ? std::vector<int>{5, 95}
                        : std::vector<int>{10 * (k / 5) + k % 5 + 1};
    }
    static const int tail[] = {71, 73, 75, 81, 82, 83, 84, 85, 91, 99};  // ﾔ to ﾝ
    return {tail[k - 35]};
}

// Everything is read, purged and counted in local tables first, so an exception leaves the index
// in memory as it was. With mode 1 the file itself may already have been rewritten by then.
void kanaindexload(const std::string& systemfolder, int mode, int deleteshow_check)
{
    std::string path = systemfolder + "qarn.ind";
    platform::Table<kanaindexrecord> rows = readindex(path);
    if (mode == 1) {
        rows = purge(rows, path);
    }
    // Must follow the purge, because the whole records are counted in the file as it now stands.
    platform::Table<int> counts = countmenus(rows, wholerecords(path), deleteshow_check);
    kanaindexcount = static_cast<int>(rows.size());
    kanaindex = std::move(rows);
    kanamenucount = std::move(counts);
}

// Folder and setting come in as functions called inside the load, so each run of it uses the
// values in force at that moment, including any changed in the dialog.
LoadChoice kanaindexloadasking(const std::function<std::string()>& systemfolder, int mode,
                               const std::function<int()>& deleteshow_check,
                               const std::function<void()>& settingsdialogshow)
{
    return loadorask([&] { kanaindexload(systemfolder(), mode, deleteshow_check()); },
                     "初期設定ファイルで指定した場所にqarn.indがありません。\n\r"
                     "初期設定ファイルを変更しますか？",
                     settingsdialogshow);
}

// Returns the first row whose reading starts with the text. The rows must stand in byte order of
// their readings, the order in which the strings are compared. A result is not proof of a match: a
// text sorting after all of 6 rows gives 7, and an empty index gives 1, so the caller has to check
// the row.
int kanaindexsearch(const std::string& text)
{
    std::size_t length = common::textlength(text);
    int first = 1;
    int last = kanaindexcount;
    while (true) {
        int mid = (first + last) / 2;
        if (last < first) {
            break;
        }
        std::string prefix = readingprefix(mid, length);
        if (prefix == text) {
            break;
        }
        if (prefix > text) {
            last = mid - 1;
            if (last == 0) {
                last = 1;
                break;
            }
        } else {
            first = mid + 1;
        }
    }
    int pos = (first + last) / 2;
    // The search may stop anywhere in a run of matches: with rows 4 to 6 matching and a stop at 5,
    // this walks down to 3 and the result is 4. An empty text matches every row and gives 1.
    while (pos >= 1 && readingprefix(pos, length) == text) {
        --pos;
    }
    return pos + 1;
}

int kanaindexhascode(std::int32_t code)
{
    int row = binarystoprow(kanaindexcount, code, [](int r) { return kanaindex[r].code; });
    return row >= 1 && kanaindex[row].code == code ? -1 : 0;
}

// Goes through the rows one by one, so it does not depend on their order; the first row with the
// code wins. An unknown code puts 未登録 in both texts.
void indexnameget(std::int32_t code, std::string& name, std::string& reading)
{
    for (int i = 1; i <= kanaindexcount; ++i) {
        if (kanaindex[i].code == code) {
            name = kanaindex[i].name;
            reading = kanaindex[i].reading;
            return;
        }
    }
    name = reading = "未登録";
}

void kanaindexload(int mode) { kanaindexload(settings::systemfolder, mode, settings::deleteshow_check); }

LoadChoice kanaindexloadasking(int mode, const std::function<void()>& settingsdialogshow)
{
    return kanaindexloadasking([] { return settings::systemfolder; }, mode,
                               [] { return static_cast<int>(settings::deleteshow_check); },
                               settingsdialogshow);
}

}  // namespace qarn::store
