/*
 * Brings the recording state up to date before the cells are relinked, with the file steps in
 * separate runtraced calls so that a failure in one does not keep the next from running.
 */
#include "realtime/recording/feed_start_refresh.h"

#include <cstdint>

#include "realtime/feed/feed_traces.h"
#include "realtime/feed/futures_fx_rows.h"
#include "realtime/feed/futures_offsets.h"
#include "realtime/feed/quote_links.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/evening_ticks.h"
#include "realtime/relay/relay_summary.h"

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
    // With autotimerswitch off every row is relinked; with it on, allmeigaraddeconnectswitch
    // decides.
    const bool everyrow = !autotimerswitch || allmeigaraddeconnectswitch;
    const std::int16_t selector = everyrow ? static_cast<std::int16_t>(quoterowcount) : std::int16_t{0};
    rsslinkdisconnect(selector);
    rsslinkconnect(selector);
}

}  // namespace qarn::realtime
