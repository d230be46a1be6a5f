#pragma once
// The trading simulator's run: for every chosen stock (one stock, a code prefix or a
// market) the trading days of the period are walked one at a time; the entry condition is
// tested while no position is open and the exit condition while one is, each optionally
// followed by a second and a third analysis that must hold on later days. Fills are at the
// day's open, its close or the next day's open; an exit may fill at the loss-cut price the
// condition yields. Each closed trade goes to the bookkeeping step (simulation_result.h).
//
// A condition "A Not B" holds when A holds; on a day without a signal, B holding gives up
// a pending second or third analysis and drops an open position without a record.
//
// Each stock simulated becomes the chart stock; the last one stays so, with its day
// pointers at the last day of the period.

#include <cstdint>
#include <functional>
#include <string>

#include "analysis/simulation/simulation_records.h"
#include "platform/files.h"

namespace qarn::analysis {

/// Where the run shows which stock it simulates (the window's Label3).
class SimulationView {
public:
    virtual ~SimulationView() = default;
    virtual void status(const std::string& text) = 0;
};

/// The target-day file: entries are taken only within five days after one of its dates.
inline constexpr const char* targetdaysfile = "simulation/新規売買シミュレーション対象日.txt";

/// Runs the simulation of settings::simulationsettings with `money` yen per stock (0: one
/// trading unit a trade), its files replacing the results folder's at once at its end
/// (simulationresultsrewrite). Fails, naming the file, when a file of the run cannot be
/// written or flushed to disk at the run's end;
/// a second stock that is not in the stock master ends the run after the lookup's message
/// (the failure's reason is then empty).
[[nodiscard]] platform::WriteResult simulationrun(simulationrunstate& state, std::int32_t money,
                                                  SimulationView& view);

/// One run as simulationrun, its files written below state.resultroot and left there: the
/// step of a sweep, inside the sweep's rewrite.
[[nodiscard]] platform::WriteResult simulationrunstep(simulationrunstate& state, std::int32_t money,
                                                      SimulationView& view);

/// Runs the steps with state.resultroot at a fresh staging copy of the results folder
/// "simulation/" of the application folder, which takes the folder's place when they
/// succeed (the files they did not write carried over), so that no write replaces an
/// existing file; on a failure, or a stop before the end, the folder stays as it was.
/// Afterwards the state's paths name the files in the results folder.
[[nodiscard]] platform::WriteResult simulationresultsrewrite(simulationrunstate& state,
                                                             const std::function<platform::WriteResult()>& steps);

/// True for the index codes, which a market run may leave out and which trade one unit.
bool simulationindexcode(std::int32_t code);

}  // namespace qarn::analysis
