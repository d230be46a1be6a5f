/*
 * Gives a grid step of one tenth, with internal linkage.
 */
namespace qarn::chart {

static double pricegridstep(double range) { return range / 10; }

}  // namespace qarn::chart
