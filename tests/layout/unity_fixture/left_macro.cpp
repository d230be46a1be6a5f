// Returns 4 through a macro that stays defined after the last line.
#define gridlines 4

namespace qarn::chart {

int framelines() { return gridlines; }

}  // namespace qarn::chart
