#pragma once
// The quote server a quote window's board and the order windows opened from it link to, in
// a test of the program's windows: a loopback server in a folder of its own, on which each
// symbol served answers every item a price or margin link asks for and the order window's
// unit. The real-time state those windows leave is put back as it comes and as it goes.

#include <initializer_list>
#include <string>
#include <vector>

#include "support/quote_loopback_server.h"
#include "support/temp_folder.h"

namespace qarn::testing {

/// Every item a price or margin link asks for.
inline const std::vector<std::string> boarditems = {
    "始値", "高値", "安値", "現在値", "出来高", "買気配値", "最良買気配値１", "最良売気配値１",
    "最良買気配数量１", "最良買気配数量２", "最良買気配数量３", "最良買気配数量４", "最良買気配数量５",
    "最良売気配数量１", "最良売気配数量２", "最良売気配数量３", "最良売気配数量４", "最良売気配数量５",
    "逆日歩", "信用売残", "信用買残", "残高貸株", "残高融資", "回転日数"};

class QuoteFeedStandIn {
public:
    /// The board's feed is this server unless a test names a feed program.
    QuoteFeedStandIn();
    ~QuoteFeedStandIn();
    QuoteFeedStandIn(const QuoteFeedStandIn&) = delete;
    QuoteFeedStandIn& operator=(const QuoteFeedStandIn&) = delete;

    /// The board's links, rows, feed, ticks and relay as a start finds them.
    static void realtimereset();
    /// The server answers every item of the symbols with 100 (the order window's unit too)
    /// and the board links to it.
    void serve(std::initializer_list<const char*> symbols);

    TempFolder sockets;
    QuoteLoopbackServer server{(sockets / "feed.sock").string()};
};

}  // namespace qarn::testing
