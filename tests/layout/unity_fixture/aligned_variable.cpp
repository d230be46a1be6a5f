namespace qarn::chart {
namespace {

alignas(64) chartstaterecord chartstate;

}  // namespace
}  // namespace qarn::chart
