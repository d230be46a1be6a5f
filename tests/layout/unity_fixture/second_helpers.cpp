// Names of its own beside text that only looks like the header's: a member and its
// constructor, a comment, a raw string, and a macro undefined at the end; a using the
// other file holds too, and a pragma that acts on its loop alone.
#define QARN_GRIDSTEPS(n) (n) * 2

namespace qarn::chart {
namespace {

using Lines = std::vector<std::string>;
using store::gridwidth;

struct scale {
    explicit scale(double step);
    double pricegridstep = 0;
};

scale::scale(double step) : pricegridstep{step} {}

// double pricegridstep(double range);
const char* const framenote = R"(chartstaterecord chartstate; namespace { int gridlines; })";

double gridstepof(const scale& s) { return s.pricegridstep * QARN_GRIDSTEPS(1); }

double gridwidths(int count)
{
    double width = 0;
#pragma GCC unroll 4
    for (int step = 0; step < count; ++step) {
        width += gridwidth(step);
    }
    return width;
}

}  // namespace
}  // namespace qarn::chart

#undef QARN_GRIDSTEPS
