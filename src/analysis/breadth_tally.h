#pragma once
// The market breadth of a ranking run (store::analysisstate, saved as qarn.ana): per
// listing code, industry and price band, how many stocks rose and fell from the bar before
// the newest one, and the volume and turnover of the newest bar. The run clears the tables,
// then tallies each counted stock right after loading it.

#include <cstdint>

namespace qarn::analysis {

/// The index and pseudo-stock codes the breadth does not count (1003 and 1020 are counted).
bool breadthexcluded(std::int32_t code);

/// Zeroes listing codes 1 to 3, industries 1 to 33 and price bands 1 to 21 of every table;
/// the other entries keep what they hold.
void breadthtablesclear();

/// The price band (1 to 21) of a close: bands 1 to 20 hold their bounds, whole yen; any
/// other close (99.5, a negative one, 10,000,000 and above) falls in band 21.
int breadthband(float close);

/// Tallies the stock of master row stockindex over its newest and previous daily, weekly
/// or monthly bar as loaded. A listing code or industry without a slot in the tables is
/// left out of that dimension only; counts stop at 32,767.
void breadthtallydaily(int stockindex);
void breadthtallyweekly(int stockindex);
void breadthtallymonthly(int stockindex);

}  // namespace qarn::analysis
