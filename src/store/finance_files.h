#pragma once
// The financial record files of the system folder (qarn.fin, qarn.fi2, qarn.acc,
// qarn.acf), count-first and sorted by code, and the trading-unit list.

#include <cstdint>
#include <span>
#include <string>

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
