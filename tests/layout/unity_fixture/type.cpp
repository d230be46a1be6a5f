namespace qarn::chart {
namespace {

enum class framekind : int { single };

}  // namespace
}  // namespace qarn::chart
