/*
 * Loads the count-first record files into their tables, finds rows by code, and reads single
 * fields out of the settlement and forecast records. Those two record kinds stay in memory as raw
 * bytes, and the offset functions locate a date or value when it is asked for. The other two are
 * decoded into numbers on loading. Writing goes through countfirstwrite, which lays a file out as
 * the loader expects it.
 */
#include "settings/settings.h"
#include "store/finance_files.h"

#include <optional>
#include <stdexcept>

#include "platform/file_texts.h"
#include "platform/files.h"
#include "store/binary_search.h"

namespace qarn::store {

namespace {

// Decodes the code alone, which the lookup needs, and keeps the full record for the field
// functions.
rawcoderecord decodeRaw(std::span<const std::uint8_t> bytes)
{
    return {FieldReader(bytes).int32(0), Bytes(bytes.begin(), bytes.end())};
}

// Record 1 holds the row count; rows 1 to count stand in records 2 to count + 1, and one
// spare empty row follows. A count of 0 leaves the table as it was.
template <typename Row, typename Decode>
void loadcountfirst(const std::string& path, std::size_t recordLength,
                    platform::Table<Row>& table, int& count, Decode decode)
{
    RecordFile file(path, recordLength, FileAccess::read);
    int stored = FieldReader(file.read(1)).int16(0);
    if (stored < 0) {
        throw std::range_error("negative row count in " + path);
    }
    // The old rows remain in the table here, so readers must go by the count and not by the
    // table's size.
    if (stored == 0) {
        count = 0;
        return;
    }
    platform::Table<Row> rows(static_cast<std::size_t>(stored) + 1);
    for (int i = 1; i <= stored; ++i) {
        rows[i] = decode(file.read(i + 1));
    }
    // Table and count change only after every record has been read; an exception before this point
    // leaves both as they were.
    table = std::move(rows);
    count = stored;
}

// Relies on rows 1 to count standing in order of code, as a binary search does.
template <typename Row>
int findbycode(const platform::Table<Row>& table, int count, std::int32_t code)
{
    return binaryfindrow(count, code, [&](int row) { return table[row].code; });
}

}  // namespace

namespace {

// Slots count from 1: slot 3 of 8-byte dates lies 16 bytes in.
std::size_t slotoffset(int slot, std::size_t width)
{
    if (slot < 1 || slot > recordslotcount) {
        throw std::out_of_range("record slot " + std::to_string(slot));
    }
    return static_cast<std::size_t>(slot - 1) * width;
}

// Groups count from 0, unlike slots; 24 bytes are six floats.
std::size_t groupoffset(int group, int groups)
{
    if (group < 0 || group >= groups) {
        throw std::out_of_range("record group " + std::to_string(group));
    }
    return static_cast<std::size_t>(group) * 24;
}

}  // namespace

// Net profit, item 6, gives group 6 consolidated and 7 non-consolidated. The two single items have
// no partner, and adding 1 would land in the next item's group.
int accountgroupof(accountgroup item, accountbasis basis)
{
    if (item == accountsharesissued || item == accountretainedprofit) {
        return item;
    }
    return item + (basis == accountbasis::nonconsolidated ? 1 : 0);
}

std::size_t accountdateoffset(accountbasis basis, int slot)
{
    return (basis == accountbasis::consolidated ? 4 : 52) + slotoffset(slot, 8);
}

// Group 7, slot 2 lies at 100 + 168 + 4 = 272. The last value, group 31 in slot 6, starts at 864
// and ends with the record at 868.
std::size_t accountvalueoffset(int group, int slot)
{
    return 100 + groupoffset(group, accountgroupcount) + slotoffset(slot, 4);
}

std::size_t forecastdateoffset(int slot) { return 4 + slotoffset(slot, 8); }

std::size_t forecastvalueoffset(int group, int slot)
{
    return 52 + groupoffset(group, forecastgroupcount) + slotoffset(slot, 4);
}

platform::DateTime accountdate(const accountrecord& record, accountbasis basis, int slot)
{
    return FieldReader(record.bytes).real(accountdateoffset(basis, slot));
}

// The group must already include the basis, as accountgroupof returns it; the plain item of a pair
// reads the consolidated figure.
float accountvalue(const accountrecord& record, int group, int slot)
{
    return FieldReader(record.bytes).single(accountvalueoffset(group, slot));
}

platform::DateTime forecastdate(const forecastrecord& record, int slot)
{
    return FieldReader(record.bytes).real(forecastdateoffset(slot));
}

float forecastvalue(const forecastrecord& record, int group, int slot)
{
    return FieldReader(record.bytes).single(forecastvalueoffset(group, slot));
}

void countfirstwrite(const std::string& path, std::size_t recordlength, const std::vector<Bytes>& records)
{
    // The count is stored as a signed 16-bit number, and 32767 is the largest it holds.
    if (records.size() > 32767) {
        throw std::length_error(std::to_string(records.size()) + " records for " + path);
    }
    Bytes content(recordlength, 0);
    FieldWriter(content).int16(0, static_cast<std::int16_t>(records.size()));
    for (const Bytes& record : records) {
        if (record.size() != recordlength) {
            throw std::invalid_argument("record of " + std::to_string(record.size()) + " bytes for " + path);
        }
        content.insert(content.end(), record.begin(), record.end());
    }
    // Records left over from an earlier, longer file stay where they were.
    const std::optional<std::string> old = platform::readFileBytesOrEmpty(path);
    // Without the old bytes the records past the new end would be lost, so nothing is written.
    if (!old) {
        throw FileError(platform::unreadtext(path));
    }
    // Three records of 40 bytes make 160 with the count record; an old file of 240 adds its bytes
    // 160 to 239 and keeps its length. The loader stops at the count and does not read them as
    // rows.
    if (old->size() > content.size()) {
        content.insert(content.end(), old->begin() + static_cast<std::ptrdiff_t>(content.size()), old->end());
    }
    replaceFile(path, content);
}

// The file name is appended directly, so the folder must end in a separator; the same holds for
// the three loads below.
void financeload(const std::string& systemfolder)
{
    loadcountfirst(systemfolder + "qarn.fin", financerecordlength, financetable, financecount,
                   decodeCodeValuesRecord<9>);
}

void finance2load(const std::string& systemfolder)
{
    loadcountfirst(systemfolder + "qarn.fi2", finance2recordlength, finance2table,
                   finance2count, decodeCodeValuesRecord<18>);
}

void accountload(const std::string& systemfolder)
{
    loadcountfirst(systemfolder + "qarn.acc", accountrecordlength, accounttable, accountcount,
                   decodeRaw);
}

void forecastload(const std::string& systemfolder)
{
    loadcountfirst(systemfolder + "qarn.acf", forecastrecordlength, forecasttable,
                   forecastcount, decodeRaw);
}

int financeindex(std::int32_t code) { return findbycode(financetable, financecount, code); }
int finance2index(std::int32_t code) { return findbycode(finance2table, finance2count, code); }
int accountindex(std::int32_t code) { return findbycode(accounttable, accountcount, code); }
int forecastindex(std::int32_t code) { return findbycode(forecasttable, forecastcount, code); }
int tradingunitindex(std::int32_t code)
{
    return findbycode(tradingunitlist, tradingunitcount, code);
}

void financeload() { financeload(settings::systemfolder); }
void finance2load() { finance2load(settings::systemfolder); }
void accountload() { accountload(settings::systemfolder); }
void forecastload() { forecastload(settings::systemfolder); }

}  // namespace qarn::store
