#pragma once
// A 1-based table: row 1 is the first row, as every table of the program counts them.
// Every access is checked, so a wrong row number is an exception at the edge of a run,
// never a read outside the table.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace qarn::platform {

template <typename Row>
class Table {
public:
    Table() = default;
    explicit Table(std::size_t count) : rows_(count) {}

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    /// True when row is a valid 1-based row number of this table.
    bool contains(long long row) const { return row >= 1 && row <= static_cast<long long>(rows_.size()); }

    Row& operator[](long long row) { return rows_[checked(row)]; }
    const Row& operator[](long long row) const { return rows_[checked(row)]; }

    /// Grows or shrinks to count rows, keeping the rows that remain.
    void resize(std::size_t count) { rows_.resize(count); }
    /// count empty rows, the old ones gone.
    void reset(std::size_t count)
    {
        if constexpr (std::is_trivially_copyable_v<Row>) {
            if (count > 0 && emptyiszero()) {
                // Cleared a block at a time, where assigning wrote each row in stores of its own.
                rows_.resize(count);
                std::memset(static_cast<void*>(rows_.data()), 0, count * sizeof(Row));
                return;
            }
        }
        rows_.assign(count, Row{});
    }
    void clear() { rows_.clear(); }
    void push_back(const Row& row) { rows_.push_back(row); }

    auto begin() { return rows_.begin(); }
    auto end() { return rows_.end(); }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }
    std::vector<Row>& rows() { return rows_; }
    const std::vector<Row>& rows() const { return rows_; }

private:
    // Whether an empty row's bytes are all zero, told once.
    static bool emptyiszero()
    {
        static const bool zero = [] {
            const Row empty{};
            std::array<unsigned char, sizeof(Row)> bytes;
            std::memcpy(bytes.data(), &empty, sizeof empty);
            return std::all_of(bytes.begin(), bytes.end(), [](unsigned char byte) { return byte == 0; });
        }();
        return zero;
    }

    // The test inline at every access, the message built out of line.
    std::size_t checked(long long row) const
    {
        if (!contains(row)) [[unlikely]] {
            outside(row);
        }
        return static_cast<std::size_t>(row - 1);
    }

    [[noreturn, gnu::noinline, gnu::cold]] void outside(long long row) const
    {
        throw std::out_of_range("row " + std::to_string(row) + " outside a table of " + std::to_string(rows_.size()) +
                                " rows");
    }

    std::vector<Row> rows_;
};

}  // namespace qarn::platform
