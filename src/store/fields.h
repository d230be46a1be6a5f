/*
 * Gives the store the platform's record types under its own namespace and adds two templates that
 * move whole arrays between a record and memory. The element type picks the field format at
 * compile time.
 */
#pragma once
// The record readers and writers of the store are the platform's.

#include <array>
#include <type_traits>

#include "platform/record_file.h"

namespace qarn::store {

using platform::Bytes;
using platform::cp932Field;
using platform::FieldReader;
using platform::FieldWriter;
using platform::FileAccess;
using platform::FileError;
using platform::fileExists;
using platform::RecordFile;
using platform::replaceFile;

// Arrays of 32-bit floats, 64-bit floats, 16-bit counts or 64-bit money, element 0 at the
// offset.
template <typename T, std::size_t N>
void readarray(const FieldReader& in, std::size_t offset, std::array<T, N>& values)
{
    // Elements stand without gaps, so floats from offset 52 have element 3 at 64. Whatever is
    // neither floating point nor two bytes wide goes through the 64-bit reader; a four-byte
    // integer type would step by 4 but read 8, so it must not be used here.
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t at = offset + sizeof(T) * i;
        if constexpr (std::is_same_v<T, float>) {
            values[i] = in.single(at);
        } else if constexpr (std::is_same_v<T, double>) {
            values[i] = in.real(at);
        } else if constexpr (sizeof(T) == 2) {
            values[i] = in.int16(at);
        } else {
            values[i] = in.int64(at);
        }
    }
}

// Picks formats exactly as readarray does; a change to one needs the same change in the other, or
// arrays no longer read back as written.
template <typename T, std::size_t N>
void writearray(FieldWriter& out, std::size_t offset, const std::array<T, N>& values)
{
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t at = offset + sizeof(T) * i;
        if constexpr (std::is_same_v<T, float>) {
            out.single(at, values[i]);
        } else if constexpr (std::is_same_v<T, double>) {
            out.real(at, values[i]);
        } else if constexpr (sizeof(T) == 2) {
            out.int16(at, values[i]);
        } else {
            out.int64(at, values[i]);
        }
    }
}

}  // namespace qarn::store
