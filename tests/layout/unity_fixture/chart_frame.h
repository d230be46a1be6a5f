/*
 * Shares one chartstate, the grid constants and overloads of gridscale, which take long in qarn
 * and int in qarn::store.
 */
#pragma once
namespace qarn::chart {
struct chartstaterecord {
    int shown = 0;
};
enum class framekind { lower, upper };
using gridsteps = double;
extern chartstaterecord chartstate;
inline constexpr int gridlines = 5;
[[nodiscard]] double pricegridstep(double range);
}  // namespace qarn::chart
namespace qarn {
double gridscale(long steps);
namespace store {
double gridscale(int steps);
double gridwidth(int steps);
}  // namespace store
}  // namespace qarn
