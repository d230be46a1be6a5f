// Names a batch leaves alone: an alias declared alike in two files, a value named as a
// header's type, a header's name used as a member, helpers of their own names, and a using
// that the other file holds too.
namespace qarn::chart {
namespace {

using Lines = std::vector<std::string>;
using store::gridwidth;
constexpr int gridsteps = 3;

std::map<int, Lines> framelines(const chartstaterecord& record)
{
    return {{record.shown, {}}};
}

}  // namespace
}  // namespace qarn::chart
