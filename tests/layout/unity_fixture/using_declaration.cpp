/*
 * Calls store's int overload, as the using declaration hides qarn's long one.
 */
namespace qarn::chart {

using store::gridscale;

double framescale() { return gridscale(2); }

}  // namespace qarn::chart
