#pragma once
// The one heap sort of the program. Every shared table that needs an order (by code, by
// reading, by date, by a ranking value) is put into it by this procedure, in place.
//
// The sort is not stable, and the arrangement it leaves rows with equal keys in is part of
// the program's behaviour (ranks are handed out by final position), so the procedure below
// must not be replaced by std::sort or std::make_heap. Example: three rows A, B, C with one
// key end as B, C, A, ascending and descending alike.

#include <cstddef>
#include <numeric>
#include <type_traits>
#include <utility>
#include <vector>

namespace qarn::common {

/// Sorts positions 1..count. higher(i, j) is true when the row at position i ranks strictly
/// above the row at position j; exchange(i, j) swaps the two rows. The row ranking highest
/// ends at position count. Fewer than two positions: nothing happens.
template <typename Higher, typename Exchange>
void heapsort(long long count, Higher higher, Exchange exchange)
{
    // Moves the row at p down within positions 1..last until no child ranks above it.
    // On equal children the left one stays chosen; equal rows are never exchanged.
    auto siftdown = [&](long long p, long long last) {
        for (long long c = 2 * p; c <= last; c *= 2) {
            if (c < last && higher(c + 1, c)) {
                ++c;
            }
            if (!higher(c, p)) {
                return;
            }
            exchange(p, c);
            p = c;
        }
    };
    for (long long k = count / 2; k >= 1; --k) {
        siftdown(k, count);
    }
    for (long long n = count; n > 1;) {
        exchange(1, n);
        --n;
        siftdown(1, n);
    }
}

/// Sorts rows 1..count of a 1-based table by key(row): ascending (a greater key ranks
/// higher) or descending (a smaller key ranks higher). The heap sort exchanges the rows'
/// positions, and each row is then moved once to where its position ended: a row exchanged
/// at every step would carry its texts along each time.
template <typename Table, typename Key>
void heapsortby(Table& table, long long count, Key key, bool descending)
{
    if (count < 2) {
        return;
    }
    std::vector<long long> from(static_cast<std::size_t>(count) + 1);
    std::iota(from.begin(), from.end(), 0LL);
    auto keyat = [&](long long p) -> decltype(auto) { return key(table[from[static_cast<std::size_t>(p)]]); };
    auto higher = [&](long long i, long long j) { return descending ? keyat(i) < keyat(j) : keyat(j) < keyat(i); };
    auto exchange = [&](long long i, long long j) {
        std::swap(from[static_cast<std::size_t>(i)], from[static_cast<std::size_t>(j)]);
    };
    heapsort(count, higher, exchange);
    std::vector<std::remove_cvref_t<decltype(table[1])>> sorted;
    sorted.reserve(static_cast<std::size_t>(count));
    for (long long p = 1; p <= count; ++p) {
        sorted.push_back(std::move(table[from[static_cast<std::size_t>(p)]]));
    }
    for (long long p = 1; p <= count; ++p) {
        table[p] = std::move(sorted[static_cast<std::size_t>(p - 1)]);
    }
}

/// Grows a table to at least count + 1 rows, keeping its rows: the spare row that the
/// sorts of the shared tables have always made room for. A table is never shrunk.
template <typename Table>
void ensuresparerow(Table& table, long long count)
{
    if (count >= 0 && table.size() < static_cast<decltype(table.size())>(count + 1)) {
        table.resize(static_cast<decltype(table.size())>(count + 1));
    }
}

}  // namespace qarn::common
