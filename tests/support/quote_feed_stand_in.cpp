// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "realtime/recording/replay_ticks.h"

#include "support/quote_feed_stand_in.h"

#include "platform/registry.h"
#include "realtime/board/quote_window.h"
#include "realtime/board/stored_day_redisplay.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/tick_state.h"
#include "realtime/relay/lan_relay.h"
#include "settings/registry_groups.h"

namespace qarn::testing {

// The server member is already listening when this body runs.
QuoteFeedStandIn::QuoteFeedStandIn()
{
    realtimereset();
    platform::registry().setValue(settings::registryapplication, "Common", "RealtimeSpreadSheetFile", "");
}

// Runs before the members are destroyed, so the board is reset while its server and socket folder
// still exist.
QuoteFeedStandIn::~QuoteFeedStandIn() { realtimereset(); }

// All of this state is global to the process, so whatever one test leaves here would reach the
// next.
void QuoteFeedStandIn::realtimereset()
{
    realtime::quoteboard.reset();
    realtime::feedstatereset();
    realtime::tickstatereset();
    realtime::quotewindowreset();
    realtime::quotewindowcommands() = {};
    realtime::lanrelayreset();
    realtime::replayticktable.clear();
    realtime::feedacquiring = false;
}

void QuoteFeedStandIn::serve(std::initializer_list<const char*> symbols)
{
    for (const char* symbol : symbols) {
        for (const std::string& item : boarditems) {
            server.answer(symbol, item, "100");
        }
        server.answer(symbol, "単位株数", "100");
    }
    // Linked last, once the script is complete: the server refuses a request for an item that has
    // no answer yet.
    realtime::quoteboard.uselink(server.path());
}

}  // namespace qarn::testing
