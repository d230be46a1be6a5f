#pragma once
// A quote board over a small stock master with a row of every kind, a quote server on a
// loopback socket that answers every item of their symbols, and the clock and notifier of
// the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "minutechart/rss_market_list.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "realtime/feed/feed_traces.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/feed/real_list.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"
#include "support/quote_feed_stand_in.h"
#include "support/quote_loopback_server.h"
#include "support/temp_folder.h"
#include "support/yielding_notifier.h"

namespace qarn::testing {

/// The codes of a board with a row of every kind: indices, both Nikkei futures, the other
/// futures, the spreadsheet currencies, the Dow futures from the terminal, and stocks.
inline const std::vector<std::int32_t> everykindcodes = {1001, 1002, 1004, 1005, 1006, 1007, 1008,
                                                         1009, 1061, 1062, 1073, 1301, 7203, 9984};

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        realtime::feedstatereset();
        realtime::feedtracesreset();
        realtime::quoteboard.reset();
        minutechart::resetrssmarketlist();
        store::resetsystemtables();
        for (const char* dir : {"app", "system", "minute", "user"}) {
            std::filesystem::create_directories(temp / dir);
        }
        settings::appfolder = (temp / "app").string() + "/";
        settings::systemfolder = (temp / "system").string() + "/";
        settings::minutefolder = (temp / "minute").string() + "/";
        settings::settingsfolder = (temp / "user").string() + "/";
        settings::minutefilecount = 3;
        settings::realtimesettings.RealComputerNumber = 1;
        settings::realtimesettings.TickersymbolUSDJPY = "USDJPY_";
        settings::realtimesettings.TickersymbolEURJPY = "EURJPY_";
        settings::realtimesettings.TickersymbolDOWFUTURES = "DJ30";
        realtime::quoteboard.uselink(server.path());
    }
    void TearDown() override
    {
        realtime::quoteboard.reset();
        realtime::feedstatereset();
        store::resetsystemtables();
        settings::resetsettings();
    }

    /// The stock master of the codes, each a stock of listing type 4 unless a pseudo code.
    static void master(const std::vector<std::int32_t>& codes)
    {
        std::vector<MasterRow> rows;
        for (std::int32_t code : codes) {
            rows.push_back({code, 1, 10, "銘柄" + std::to_string(code), code >= 1300 ? std::int16_t(4) : std::int16_t(0)});
        }
        stockmasterset(rows);
    }

    /// A list file of the lines, loaded onto the board.
    void load(const std::vector<std::string>& lines)
    {
        std::string bytes;
        for (const std::string& line : lines) {
            bytes += line + "\r\n";
        }
        writeBytes(listpath, bytes);
        realtime::reallistload(listpath.string());
    }
    void loadcodes(const std::vector<std::int32_t>& codes)
    {
        std::vector<std::string> lines;
        for (std::int32_t code : codes) {
            lines.push_back(std::to_string(code));
        }
        load(lines);
    }

    /// The server answers every item of the topic with the value.
    void serve(const std::string& topic, const std::string& value = "100")
    {
        for (const std::string& item : boarditems) {
            server.answer(topic, item, value);
        }
    }
    /// Every symbol of the every-kind board answered; the terminal on BID and ASK.
    void serveeverykind()
    {
        for (const char* symbol : {"N225", "TOPX", "JSD", "N225.FUT01.OS", "TOPX.FUT01.OS", "TOPXM.FUT01.OS",
                                   "MOT.FUT01.OS", "USD/JPY.R", "EUR/JPY.R", "1301.T", "7203.T", "9984.T"}) {
            serve(std::string("RSS|") + symbol);
        }
        serve("RSS|" + realtime::minifuturessymbol);
        server.answer("MT4|BID", "DJ30", "35000");
        server.answer("MT4|ASK", "DJ30", "35001");
    }

    /// The server answers every item of the order window's board under the topic with 100.
    void serveorderboard(const std::string& topic)
    {
        for (const char* item : {"単位株数", "始値", "高値", "安値", "現在値", "出来高", "買気配値", "逆日歩", "信用売残",
                                 "信用買残", "信用倍率", "現在値ティック"}) {
            server.answer(topic, item, "100");
        }
        for (const char* digit : {"１", "２", "３", "４", "５", "６", "７", "８"}) {
            for (const char* item : {"最良売気配値", "最良買気配値", "最良売気配数量", "最良買気配数量", "歩み"}) {
                server.answer(topic, std::string(item) + digit, "100");
            }
            server.answer(topic, std::string("歩み") + digit + "時刻", "10:00");
        }
    }

    /// The links the server holds, as "topic item" in the order they were made.
    std::vector<std::string> serverlinks()
    {
        std::vector<std::string> links;
        for (const auto& link : server.links()) {
            links.push_back(link.topic + " " + link.item);
        }
        return links;
    }

    realtime::boardrow& board(int index) { return realtime::quoteboard.row(index); }

    TempFolder temp;
    std::filesystem::path listpath = temp / "list.txt";
    QuoteLoopbackServer server{(temp / "feed" / "quotes.sock").string()};
    YieldingNotifier notifier;
    platform::NotifierScope scope{notifier};
    platform::FixedClock clock{platform::dateSerial(2026, 12, 17) + platform::timeSerial(10, 0, 0)};
};

}  // namespace qarn::testing
