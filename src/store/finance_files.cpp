#include "settings/settings.h"
#include "store/finance_files.h"

#include <stdexcept>

#include "store/binary_search.h"

namespace qarn::store {

namespace {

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
    if (stored == 0) {
        count = 0;
        return;
    }
    platform::Table<Row> rows(static_cast<std::size_t>(stored) + 1);
    for (int i = 1; i <= stored; ++i) {
        rows[i] = decode(file.read(i + 1));
    }
    table = std::move(rows);
    count = stored;
}

template <typename Row>
int findbycode(const platform::Table<Row>& table, int count, std::int32_t code)
{
    return binaryfindrow(count, code, [&](int row) { return table[row].code; });
}

}  // namespace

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
