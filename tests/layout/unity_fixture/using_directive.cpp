namespace qarn::chart {
namespace {

using namespace store;

}  // namespace
}  // namespace qarn::chart
