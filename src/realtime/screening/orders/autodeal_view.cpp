/*
 * Holds the shared view record and resets it to its start values.
 */
#include "realtime/screening/orders/autodeal_view.h"

namespace qarn::realtime {

autodealviewrecord autodealview;

void autodealviewreset() { autodealview = autodealviewrecord{}; }

}  // namespace qarn::realtime
