/*
 * Gives a grid step of one tenth of the range, local to its file.
 */
namespace qarn::chart {
namespace {

__attribute__((always_inline)) inline double pricegridstep(double range) { return range / 10; }

}  // namespace
}  // namespace qarn::chart
