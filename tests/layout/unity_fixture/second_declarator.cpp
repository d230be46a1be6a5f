namespace qarn::chart {
namespace {

constexpr int gridrows = 3, gridlines = 4;

}  // namespace
}  // namespace qarn::chart
