namespace qarn::chart {
namespace {

chartstaterecord chartstate;

}  // namespace
}  // namespace qarn::chart
