// The heap sort over 4,000-row tables of each kind it orders.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "analysis/analysis_tables.h"
#include "analysis/ranking/ranking_sorts.h"
#include "analysis/stock_list_sort.h"
#include "common/common_tables.h"
#include "common/text_sorts.h"
#include "store/record_sorts.h"
#include "store/system_tables.h"

namespace {

using namespace qarn;

// Times the sort functions of the ranking, stock list, kana index, account, text row and CSV
// modules on random input of equal size. The table benchmarks reset the global tables, fill one
// with random rows, set its separate row count where it has one, and hand a capture-free lambda to
// timesort, which puts the unsorted rows back before each timed call. The CSV benchmark sorts a
// file instead, so it runs its own loop. Random values come from one generator shared by the
// benchmarks.
constexpr int rows = 4000;

std::mt19937& random()
{
    // The fixed seed makes a run repeatable, but the state carries on from call to call, so a
    // benchmark's rows depend on the draws made before it.
    static std::mt19937 generator(20240101);
    return generator;
}

// Codes run from 1000 to 9999 and may repeat within a table.
std::int32_t randomcode() { return static_cast<std::int32_t>(1000 + random()() % 9000); }

/// Half-width katakana, blank-padded to width characters.
std::string randomreading(int width)
{
    std::string reading;
    // 2 to 9 characters, so width must be at least 9: a smaller one can make the padding count
    // below negative, which converts to a huge size.
    const int length = 2 + static_cast<int>(random()() % 8);
    for (int i = 0; i < length; ++i) {
        const char32_t kana = 0xFF66 + random()() % 56;
        // Three UTF-8 bytes per character: U+FF66 becomes EF BD A6.
        reading += static_cast<char>(0xE0 | (kana >> 12));
        reading += static_cast<char>(0x80 | ((kana >> 6) & 0x3F));
        reading += static_cast<char>(0x80 | (kana & 0x3F));
    }
    // The padding counts characters, not bytes: 4 kana at width 50 give 12 + 46 = 58 bytes.
    return reading + std::string(width - length, ' ');
}

/// Runs sort over a fresh copy of the unsorted table on every iteration.
template <typename Table, typename Sort>
void timesort(benchmark::State& state, Table& table, Sort sort)
{
    const Table unsorted = table;
    for (auto _ : state) {
        state.PauseTiming();
        // Without this untimed copy, later iterations would sort rows already in order.
        table = unsorted;
        state.ResumeTiming();
        sort();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void rankingworksort(benchmark::State& state)
{
    analysis::resetanalysistables();
    for (int i = 1; i <= rows; ++i) {
        analysis::rankingrecord row;
        row.code = randomcode();
        row.name = "銘柄" + std::to_string(i);
        row.values[0] = row.code;
        // 500 possible values, 0.0 to 49.9, over 4,000 rows: about eight rows share each.
        row.values[3] = static_cast<double>(random()() % 500) / 10;  // many equal values
        analysis::rankingworkrows.push_back(row);
    }
    analysis::rankingworkheader.rowcount = rows;
    timesort(state, analysis::rankingworkrows, [] { analysis::rankingworksort(3, 1); });
}
BENCHMARK(rankingworksort);

void stocklistsort(benchmark::State& state)
{
    store::resetsystemtables();
    analysis::resetanalysistables();
    for (int i = 0; i < rows; ++i) {
        store::personalworklist.push_back({randomcode(), 40000.0 + random()() % 3000});
    }
    store::personalworkheader.count = rows;
    timesort(state, store::personalworklist, [] { analysis::stocklistsort(1, 1); });
}
BENCHMARK(stocklistsort);

void kanaindexsortreading(benchmark::State& state)
{
    store::resetsystemtables();
    for (int i = 0; i < rows; ++i) {
        store::kanaindexrecord row;
        row.code = randomcode();
        row.name = "銘柄" + std::to_string(i);
        row.reading = randomreading(50);
        store::kanaindex.push_back(row);
    }
    store::kanaindexcount = rows;
    timesort(state, store::kanaindex, [] { store::kanaindexsortreading(); });
}
BENCHMARK(kanaindexsortreading);

void accountsort(benchmark::State& state)
{
    store::resetsystemtables();
    for (int i = 0; i < rows; ++i) {
        store::accountrecord row;
        row.code = randomcode();
        // The fill byte wraps, so row 256 holds the same bytes as row 0.
        row.bytes.assign(868, static_cast<std::uint8_t>(i));
        store::accounttable.push_back(row);
    }
    store::accountcount = rows;
    timesort(state, store::accounttable, [] { store::accountsort(); });
}
BENCHMARK(accountsort);

void textrowsort(benchmark::State& state)
{
    common::resetcommontables();
    for (int i = 0; i < rows; ++i) {
        common::textrowrecord row;
        for (std::string& field : row.fields) {
            field = randomreading(50);
        }
        common::textrows.push_back(row);
    }
    timesort(state, common::textrows, [] { common::textrowsort(rows, 2); });
}
BENCHMARK(textrowsort);

void csvfilesort(benchmark::State& state)
{
    const auto file = std::filesystem::temp_directory_path() / "qarn_bench_list.csv";
    std::string text;
    for (int i = 0; i < rows; ++i) {
        text += std::to_string(randomcode()) + ",name" + std::to_string(i) + ",2024/01/01\r\n";
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The temporary stream closes at the end of this statement, so the file is completely
        // written before timing resumes.
        std::ofstream(file, std::ios::binary) << text;
        state.ResumeTiming();
        benchmark::DoNotOptimize(common::csvfilesort(file, 1, false));
    }
    state.SetItemsProcessed(state.iterations() * rows);
    std::filesystem::remove(file);
}
BENCHMARK(csvfilesort);

}  // namespace
