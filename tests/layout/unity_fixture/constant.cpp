namespace qarn::chart {
namespace {

constexpr int gridlines = 4;

}  // namespace
}  // namespace qarn::chart
