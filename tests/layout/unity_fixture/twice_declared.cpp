/*
 * Builds a string of count NUL characters; a negative count makes it throw.
 */
namespace qarn::chart {
namespace {

using Lines = std::vector<char>;

std::string framelines(int count) { return std::string(count, 0); }

}  // namespace
}  // namespace qarn::chart
