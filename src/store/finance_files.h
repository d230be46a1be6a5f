#pragma once
// The financial record files of the system folder (qarn.fin, qarn.fi2, qarn.acc,
// qarn.acf), count-first and sorted by code, and the trading-unit list.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "store/system_tables.h"

namespace qarn::store {

constexpr std::size_t financerecordlength = 40;
constexpr std::size_t finance2recordlength = 76;
constexpr std::size_t accountrecordlength = 868;
constexpr std::size_t forecastrecordlength = 172;

template <std::size_t N>
codevaluesrecord<N> decodeCodeValuesRecord(std::span<const std::uint8_t> bytes)
{
    FieldReader in(bytes);
    codevaluesrecord<N> record;
    record.code = in.int32(0);
    for (std::size_t i = 0; i < N; ++i) {
        record.values[i] = in.single(4 + 4 * i);
    }
    return record;
}

template <std::size_t N>
Bytes encodeCodeValuesRecord(const codevaluesrecord<N>& record)
{
    Bytes bytes(4 + 4 * N, 0);
    FieldWriter out(bytes);
    out.int32(0, record.code);
    for (std::size_t i = 0; i < N; ++i) {
        out.single(4 + 4 * i, record.values[i]);
    }
    return bytes;
}

// ---- Fields of the settlement and forecast records -------------------------------------
//
// accountrecord (868 bytes): the code at 0; the consolidated (連結) period-end dates at 4
// and the non-consolidated (単独) ones at 52, six 8-byte day counts each; then 32 value
// groups of six 32-bit floats from 100. Slot 1 is the interim period, slots 2 to 4 the
// latest fiscal year and the two before it; slots 5 and 6 are spare. Date slot s of a
// basis is the period end of slot s of that basis's groups.
//
// forecastrecord (172 bytes): the code at 0; six period-end dates from 4; five value
// groups of six floats from 52 (売上高, 営業利益, 経常利益, 当期利益, 1株当たり利益). Slot 1
// the interim forecast, 2 the next fiscal period, 3 the period after it, 4 the company's
// own forecast; 5 and 6 spare.

enum class accountbasis { consolidated, nonconsolidated };

/// The value groups of accountrecord: pairs of consolidated and non-consolidated items,
/// except the non-consolidated-only shares issued (12) and retained profit (21).
enum accountgroup : int {
    accountsales = 0,               // 売上高 連結; + 1 単独, as every pair below
    accountoperatingprofit = 2,     // 営業利益
    accountordinaryprofit = 4,      // 経常利益
    accountnetprofit = 6,           // 当期利益
    accountearningspershare = 8,    // 一株当たり利益
    accountequitypershare = 10,     // 一株当たり株主資本
    accountsharesissued = 12,       // 発行済み株式総数, 単独 only
    accounttotalassets = 13,        // 総資産
    accountequity = 15,             // 株主資本
    accountcapital = 17,            // 資本金
    accountdebt = 19,               // 有利子負債
    accountretainedprofit = 21,     // 繰越損益, 単独 only
    accountequityratio = 22,        // 株主資本比率
    accountunrealisedgains = 24,    // 含み損益
    accountreturnonassets = 26,     // 総資産利益率
    accountreturnonequity = 28,     // 自己資本利益率
    accountordinaryprofitratio = 30,  // 総資産経常利益率
};
constexpr int accountgroupcount = 32;
constexpr int forecastgroupcount = 5;
constexpr int recordslotcount = 6;

/// The group of an item of accountgroup on a basis (the pairs hold the consolidated
/// figure first; the single groups serve both bases).
int accountgroupof(accountgroup item, accountbasis basis);

/// Byte offsets of the fields (slots 1 to 6); out of range throws std::out_of_range.
std::size_t accountdateoffset(accountbasis basis, int slot);
std::size_t accountvalueoffset(int group, int slot);
std::size_t forecastdateoffset(int slot);
std::size_t forecastvalueoffset(int group, int slot);

platform::DateTime accountdate(const accountrecord& record, accountbasis basis, int slot);
float accountvalue(const accountrecord& record, int group, int slot);
platform::DateTime forecastdate(const forecastrecord& record, int slot);
float forecastvalue(const forecastrecord& record, int group, int slot);

// ---- The count-first files -------------------------------------------------------------

/// Rewrites a count-first file through a temporary file: record 1 the count (16 bits, the
/// rest zero), then the records in the order given, then whatever the old file held
/// after them, untouched. Each record must have the record length. Throws FileError when
/// the file cannot be written (the old file is then intact) and std::length_error for
/// more records than the count field holds (32,767).
void countfirstwrite(const std::string& path, std::size_t recordlength, const std::vector<Bytes>& records);

void financeload(const std::string& systemfolder);
void finance2load(const std::string& systemfolder);
void accountload(const std::string& systemfolder);
void forecastload(const std::string& systemfolder);

/// A stock's row in its table by code, or -999.
int financeindex(std::int32_t code);
int finance2index(std::int32_t code);
int accountindex(std::int32_t code);
int forecastindex(std::int32_t code);
int tradingunitindex(std::int32_t code);

// The same from the system folder in force.
void financeload();
void finance2load();
void accountload();
void forecastload();

}  // namespace qarn::store
