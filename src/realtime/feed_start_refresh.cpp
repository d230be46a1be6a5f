/*
 * Refreshes the stored totals, futures rows and relay data first, and only then drops and remakes
 * the links.
 */
#include "realtime/feed_start_refresh.h"

#include <cstdint>

#include "realtime/evening_ticks.h"
#include "realtime/feed_traces.h"
#include "realtime/futures_fx_rows.h"
#include "realtime/futures_offsets.h"
#include "realtime/quote_links.h"
#include "realtime/quote_rows.h"
#include "realtime/relay_summary.h"

namespace qarn::realtime {

void feedstartrefresh()
{
    linkinprogress = false;
    const std::string failure = "取得開始時の情報を更新できません：";
    runtraced(failure, [] {
        daytotalsrebuild();
        eveningtotalsload();
    });
    runtraced(failure, [] { futuresfxrestore(); });
    futuresoffsetsreset();
    runtraced(failure, [] { admrelaysend(); });
    // With 40 rows, a start by hand or a restart that relinks everything passes 40; any other
    // automatic restart passes 0. Both link calls need the same selector.
    const bool everyrow = !autotimerswitch || allmeigaraddeconnectswitch;
    const std::int16_t selector = everyrow ? static_cast<std::int16_t>(quoterowcount) : std::int16_t{0};
    rsslinkdisconnect(selector);
    rsslinkconnect(selector);
}

}  // namespace qarn::realtime
