/*
 * Copies the minute records of listed stocks from 24-byte entries into 20-byte ones. minuteconvert
 * loads the old folder's master, checks the day files and the list, and then opens one journal for
 * all stocks. Each stock's slot is looked up in both masters, and minuterecordconvert carries its
 * record through every day number and extension. The new records are read and written through the
 * journal, so a failure part way does not leave some stocks converted and others not.
 */
#include "maintenance/minute_conversion.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "store/store_journal.h"
#include "maintenance/price_edits.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/stock_lookup.h"
#include "store/stock_master.h"

namespace qarn::maintenance {

namespace {

// An old record is 1140 entries of 24 bytes, 27360 in all, which is oldminuterecordlength; a new
// one is 1440 entries of 20 bytes, 28800. The lengths and counts have to be changed together.
constexpr int oldminutes = 1140;
constexpr std::size_t oldentry = 24;
constexpr std::size_t newentry = 20;
constexpr std::size_t newrecordlength = 28800;

std::string dayfile(const std::string& folder, int number, std::string_view extension)
{
    return store::minutefilepath(folder, number, extension);
}

/// Value v (1-based) of old entry j (1-based) of the record, as its four bytes.
const std::uint8_t* oldvalue(const platform::Bytes& record, int j, int v)
{
    // Entry 3, value 2 starts at byte 2 * 24 + 4 = 52. The pointer leads into the record itself,
    // so it holds only as long as the record does; j runs to 1140 and v to 6.
    return record.data() + static_cast<std::size_t>(j - 1) * oldentry + static_cast<std::size_t>(v - 1) * 4;
}

void putvalue(platform::Bytes& record, int j, int v, const std::uint8_t* bytes)
{
    // Entry 3, value 2 lands at byte 2 * 20 + 4 = 44. The four bytes are copied unread, so a value
    // keeps its exact bits whatever its type.
    std::memcpy(record.data() + static_cast<std::size_t>(j - 1) * newentry + static_cast<std::size_t>(v - 1) * 4,
                bytes, 4);
}

std::string yyyymmdd(const platform::Bytes& record) { return platform::formatDateCompact(platform::FieldReader(record).real(0)); }

}  // namespace

void minuterecordconvert(store::storejournal& journal, const std::string& newfolder,
                         const std::string& oldfolder, int oldslot, int newslot, int count)
{
    static constexpr std::uint8_t zero[4] = {};
    for (int i = 1; i <= count; ++i) {
        // Carries the old .da1 record over to the .da2 turn of the same day, which takes two
        // values from it. This needs .da1 to come before .da2 in minutedataextensions.
        platform::Bytes olda1;
        for (std::string_view extension : store::minutedataextensions) {
            platform::RecordFile oldfile(dayfile(oldfolder, i, extension), oldminuterecordlength,
                                         platform::FileAccess::read);
            platform::Bytes old(oldminuterecordlength, 0);
            oldfile.readWhole(oldslot, old);
            const std::string path = dayfile(newfolder, i, extension);
            // Starts from the present new record and not from zeros: the loop fills bytes 0 to
            // 22799, and minutes 1141 to 1440 behind them stay as they were.
            platform::Bytes record = journal.read(path, newrecordlength, newslot);
            for (int j = 1; j <= oldminutes; ++j) {
                if (extension == ".dat") {
                    // The first five values keep their places; the sixth of the old entry is not
                    // carried over.
                    for (int v = 1; v <= 5; ++v) {
                        putvalue(record, j, v, oldvalue(old, j, v));
                    }
                } else if (extension == ".da1") {
                    for (int v = 1; v <= 4; ++v) {
                        putvalue(record, j, v, oldvalue(old, j, v));
                    }
                    // Values 5 and 6 of the old .da1 entry move to the new .da2, so the fifth
                    // place is cleared here and does not keep an earlier value.
                    putvalue(record, j, 5, zero);
                } else {
                    // The new .da2 entry is made of its own first three values followed by values
                    // 5 and 6 of the old .da1 entry for the same minute.
                    for (int v = 1; v <= 3; ++v) {
                        putvalue(record, j, v, oldvalue(old, j, v));
                    }
                    putvalue(record, j, 4, oldvalue(olda1, j, 5));
                    putvalue(record, j, 5, oldvalue(olda1, j, 6));
                }
            }
            journal.write(path, newslot, record);
            if (extension == ".da1") {
                olda1 = old;
            }
        }
    }
}

int minutedatafilespresent(const std::string& folder, int count)
{
    int present = 0;
    for (int n = 1; n <= count; ++n) {
        for (std::string_view extension : store::minutedataextensions) {
            present += platform::fileExists(dayfile(folder, n, extension)) ? 1 : 0;
        }
    }
    return present;
}

std::string minuteconvert(const std::string& newfolder, const std::string& oldfolder, const std::string& listpath,
                          const std::function<void(std::int32_t code, double percent)>& progress)
{
    // Must come before otherstockslot is used below. It runs ahead of the checks, so the other
    // master is loaded even when one of them stops the conversion.
    store::stockmasterloadother(oldfolder);
    const std::string oldfirst = dayfile(oldfolder, 1, ".dat");
    const std::string newfirst = dayfile(newfolder, 1, ".dat");
    if (!platform::fileExists(oldfirst) || !platform::fileExists(newfirst)) {
        return oldfirst + "ファイルがありません。";
    }
    platform::Bytes olddate(oldminuterecordlength, 0);
    platform::Bytes newdate(newrecordlength, 0);
    // Record 1 of each file is read with the record length of its own layout; only the date at its
    // start is used.
    platform::RecordFile(oldfirst, oldminuterecordlength, platform::FileAccess::read).readWhole(1, olddate);
    platform::RecordFile(newfirst, newrecordlength, platform::FileAccess::read).readWhole(1, newdate);
    // Day files are paired by number, so number 1 must be the same day in both folders. The dates
    // of the other numbers are not compared.
    if (yyyymmdd(olddate) != yyyymmdd(newdate)) {
        return "qarntxxx.datの日付が一致しません。";
    }
    const std::optional<std::string> bytes = listpath.empty() ? std::nullopt : platform::readFileBytes(listpath);
    if (!bytes) {
        return "新フォーマットに変換する銘柄ファイルがありません。";
    }
    const std::vector<std::string> lines = common::textlines(*bytes);
    const int count = settings::FullDaytimeFilecount;
    const std::optional<std::string> failure = journaledit([&](store::storejournal& journal) {
        for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
            const std::string field = std::string(common::textsplitpart(lines[static_cast<std::size_t>(n - 1)], ",", 1));
            // Four plain digits keep std::stoi from throwing; any other line, such as a heading,
            // is passed over.
            if (field.size() != 4 || !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                continue;
            }
            const std::int32_t code = std::stoi(field);
            const int oldslot = store::otherstockslot(code);
            const int newslot = store::stocklookup(code);
            // The slots come from two different masters, so one cannot stand in for the other;
            // -999 from either means the stock has no record to read or to fill.
            if (oldslot == -999 || newslot == -999) {
                continue;
            }
            if (progress) {
                progress(code, static_cast<double>(n) * 100.0 / static_cast<double>(lines.size()));
            }
            minuterecordconvert(journal, newfolder, oldfolder, oldslot, newslot, count);
        }
    });
    return failure ? "分足ファイルを変換できませんでした。" + *failure : std::string();
}

}  // namespace qarn::maintenance
