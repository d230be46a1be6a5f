/*
 * Turns three typed texts into a checked range and runs the simulation once for each value in it,
 * all inside one call of simulationresultsrewrite. The range is settled before that call, so
 * refused texts end the sweep before the summary is touched. Inside it, the summary is first
 * written with its header alone; then simulationparameter, a global, is set ahead of each
 * simulationrunstep, and the first failing step ends the sweep.
 */
#include "analysis/simulation/simulation_sweep.h"

#include <limits>

#include "platform/notifier.h"

namespace qarn::analysis {

namespace {

const std::string summaryheader =
    "シミュレーション可変パラメタ,評価期間,平均保有期間,売買回数,勝ちトレード数,負けトレード数,分けトレード数,"
    "連続勝ちトレード数,連続負けトレード数,勝率,最大利益,最大損失,最大ドローダウン,最大フラット期間,総利益,総損失,"
    "損益,プロフィットファクター,勝ちトレードの平均利益,負けトレードの平均損失,ペイオフレシオ";

void refuse(std::string_view text)
{
    platform::notifier().message("株ぽるてむ", text, platform::MessageIcon::Warning);
}

}  // namespace

std::optional<sweeprange> sweeprangeof(const std::array<std::string, 3>& texts)
{
    // Held in 64 bits although each value fits in 32, so the differences and products below cannot
    // overflow.
    std::array<std::int64_t, 3> v{};
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const auto number = platform::parseNumber(texts[k]);
        const auto value = number ? platform::toInt32(*number) : std::nullopt;
        if (!value) {
            refuse("シミュレーション可変値が範囲外です。");
            return std::nullopt;
        }
        v[k] = *value;
    }
    const auto [start, end, step] = v;
    if (step == 0 && start <= end) {
        refuse("シミュレーション可変値のステップ値に０は指定できません。");
        return std::nullopt;
    }
    // Values run while they do not pass the end: not above it for a step of 0 or more,
    // not below it for a negative step.
    const bool runs = step >= 0 ? start <= end : start >= end;
    // For 1, 6, 2 this is 5 / 2 + 1 = 3 values (1, 3, 5), and beyond becomes 7. A step of 0 gets
    // here only with start above end, where runs is false, so it never divides.
    const std::int64_t count = runs ? (end - start) / step + 1 : 0;
    const std::int64_t beyond = start + count * step;
    // The value after the last must fit too: an end of 2147483647 with step 1 is refused.
    if (beyond > std::numeric_limits<std::int32_t>::max() || beyond < std::numeric_limits<std::int32_t>::min()) {
        refuse("シミュレーション可変値が範囲外です。");
        return std::nullopt;
    }
    return sweeprange{static_cast<std::int32_t>(start), static_cast<std::int32_t>(step), count,
                      static_cast<std::int32_t>(beyond)};
}

platform::WriteResult simulationsweep(simulationrunstate& state, std::int32_t money, SimulationView& view)
{
    const auto range = sweeprangeof(state.sweepvalues);
    if (!range) {
        return platform::WriteResult::failure("");
    }
    // Every run of the sweep writes into one rewrite of the results folder.
    return simulationresultsrewrite(state, [&] {
        state.summarypath = resultsroot(state) + summaryfile;
        state.summary = ReportText();
        state.summary.add(summaryheader);
        if (auto written = state.summary.write(state.summarypath, resultslasting(state)); !written) {
            return written;
        }
        for (std::int64_t k = 0; k < range->count; ++k) {
            simulationparameter = static_cast<std::int32_t>(range->start + k * range->step);
            if (auto done = simulationrunstep(state, money, view); !done) {
                return done;
            }
        }
        // Reached only when every step succeeded; after a failure the parameter keeps the value of
        // the failed run.
        simulationparameter = range->beyond;
        return platform::WriteResult::success();
    });
}

}  // namespace qarn::analysis
