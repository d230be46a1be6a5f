#include "realtime/screening/engine/screening_view.h"

namespace qarn::realtime {

screeningviewrecord screeningview;
std::int16_t screeningwindowopen = 0;

void screeningviewreset()
{
    screeningview = screeningviewrecord{};
    screeningwindowopen = 0;
}

}  // namespace qarn::realtime
