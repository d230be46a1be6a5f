#pragma once
// The intraday polling over a small store: stocks 1001, 1302 .. with 30 trading days,
// three minute day files dated with its last three days, the quote pages served on the
// loopback server, a scripted notifier and the clock on the next trading day.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "download/polling_run.h"
#include "download/polling_tables.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/kana_index.h"
#include "support/minute_fixture.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "support/loopback_server.h"
#include "support/quote_page_fixture.h"
#include "support/store_builder.h"

namespace qarn::testing {

using platform::timeSerial;

/// A store of stocks 1001, 1302 .. with 30 trading days, three minute day files dated with
/// its last three days, the quote pages served on the loopback server and the clock on the
/// next trading day.
class PollingFixture : public ::testing::Test {
protected:
    void setup(int stocks)
    {
        minutesettings();
        store::resetpricetables();
        download::resetpollingrun();

        builder.stocks(stocks).days(30).kanaindex();
        builder.open();
        store::kanaindexload(0);
        settings::quotepage_host = server.host();
        settings::pagebody_maxbytes = 1 << 20;
        download::polllimit = store::stockcount;
        minutes.emplace(minutefolder, stocks + 1);
        for (int n = 1; n <= 3; ++n) {
            minutes->date(n, builder.date(27 + n));
        }
        minutes->write();
        for (int n = 1; n <= 3; ++n) {
            writeBytes(store::minutefilepath(settings::minutefolder, n, ".adm"), "");
        }
        store::currentstockselect(builder.code(2));
        today = builder.date(30) + 1;
        while (platform::weekday(today) == 1 || platform::weekday(today) == 7) {
            today += 1;
        }
        at(8, 30, 0);
    }

    void at(int hour, int minute, int second) { clock.set(today + timeSerial(hour, minute, second)); }

    /// The user's own list of the codes.
    std::string ownlist(const std::vector<std::string>& codes)
    {
        std::string text = "20261218\r\n";
        for (const std::string& code : codes) {
            text += code + ",名前\r\n";
        }
        writeBytes(folder / "mylist.txt", platform::cp932FromUtf8(text));
        return (folder / "mylist.txt").string();
    }

    /// Starts a run on the user's list, answering Yes to the date question.
    bool start(const std::vector<std::string>& codes)
    {
        notes.queueAnswer(platform::Answer::Yes);
        return download::pollingrunstart(download::ownlistitem, ownlist(codes));
    }

    /// The page of one stock, or of the symbols of a batch, holding the quotes.
    void serve(const std::string& symbols, const std::vector<QuoteFixture>& quotes)
    {
        server.page("/q?s=" + symbols + "&d=t", platform::eucJpFromUtf8(labelpage(quotes)));
    }

    store::minutedayrecord todaysminutes(int stock) const
    {
        return store::readminutestock(store::minutefilepath(settings::minutefolder, 3, ".dat"), builder.slot(stock),
                                      true)
            .slots;
    }

    TempFolder folder;
    TempFolder minutefolder;
    StoreBuilder builder{folder};
    std::optional<MinuteDayFiles> minutes;
    LoopbackServer server;
    platform::ScriptedNotifier notes;
    platform::NotifierScope scope{notes};
    platform::FixedClock clock{0};
    platform::DateTime today = 0;
};

}  // namespace qarn::testing
