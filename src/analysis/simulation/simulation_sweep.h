#pragma once
// The parameter sweep: the simulation run once per value of the variable parameter, from
// a start to an end by a step (the typed texts rounded to whole numbers, halves to even),
// each run adding one row to the summary file "シミュレーションサマリ.csv". Values run
// while they do not pass the end in the step's direction: "5,1,-1" runs 5, 4, 3, 2, 1 and
// "1.5,3,1" runs 2 and 3; a step away from the end runs nothing. Afterwards the parameter
// holds the first value beyond the end.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "analysis/simulation/simulation_run.h"

namespace qarn::analysis {

inline constexpr const char* summaryfile = "simulation/シミュレーションサマリ.csv";

/// The values of a sweep: count values from start by step, then beyond, the first value
/// past the end.
struct sweeprange {
    std::int32_t start = 0;
    std::int32_t step = 0;
    std::int64_t count = 0;
    std::int32_t beyond = 0;
};

/// The sweep of the texts (start, end, step); nothing, after a message, when a step of 0
/// would never reach the end or a value leaves the 32-bit range.
std::optional<sweeprange> sweeprangeof(const std::array<std::string, 3>& texts);

/// Runs the sweep of state.sweepvalues, the summary file rewritten from its header. Fails
/// as the run does, or (with an empty reason) when the values are refused.
[[nodiscard]] platform::WriteResult simulationsweep(simulationrunstate& state, std::int32_t money,
                                                    SimulationView& view);

}  // namespace qarn::analysis
