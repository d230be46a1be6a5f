#pragma once
// The syncs and renames of a benchmark's timed runs, per run, reported beside its times.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/files.h"

namespace qarn::bench {

class filecounting {
public:
    void start() { before_ = platform::fileOperationCounts(); }
    void stop()
    {
        const platform::FileOperationCounts now = platform::fileOperationCounts();
        syncs_ += now.syncs - before_.syncs;
        renames_ += now.renames - before_.renames;
    }
    void report(benchmark::State& state) const
    {
        const auto runs = static_cast<double>(state.iterations());
        state.counters["syncs"] = static_cast<double>(syncs_) / runs;
        state.counters["renames"] = static_cast<double>(renames_) / runs;
    }

private:
    platform::FileOperationCounts before_;
    std::int64_t syncs_ = 0;
    std::int64_t renames_ = 0;
};

}  // namespace qarn::bench
