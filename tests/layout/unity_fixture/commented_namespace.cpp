namespace qarn::chart {
namespace {  // the frame's own copy

chartstaterecord chartstate;

}  // namespace
}  // namespace qarn::chart
