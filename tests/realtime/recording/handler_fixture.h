#pragma once
// The tick fixture's board with the cell handlers installed: the rows' cells are set as
// the feed sets them, and what the handlers count, show and record is read back. Two
// rows more than the tick fixture's: the spreadsheet's dollar and the TOPIX futures,
// both on the last data slot.

#include <string>

#include "realtime/feed/futures_offsets.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_window_state.h"
#include "realtime/recording/quote_cell_handlers.h"
#include "realtime/recording/tick_files.h"
#include "support/store_builder.h"
#include "tick_fixture.h"

namespace qarn::testing {

inline constexpr int ratesheetrow = 4;
inline constexpr int topixrow = 5;

class HandlerFixture : public TickFixture {
protected:
    void SetUp() override
    {
        TickFixture::SetUp();
        // Trading days 12/14 to 12/18 in the block file: yesterday's minute file is the
        // previous trading day's.
        store.stocks(6).days(5).firstday(platform::dateSerial(2026, 12, 14)).open();
        std::filesystem::create_directories(temp / "app" / "tick");  // the minute folder is the price folder now
        realtime::quoteboard.reset();
        realtime::quotewindowstatereset();
        realtime::futuresoffsetsreset();
        realtime::quotecellhandlersinstall();
        row(ratesheetrow, "1061", "\"米ドル表\"", "USD/JPY.R", 6);
        row(topixrow, "1007", "\"TOPIX先物\"", "TOPX.FUT01.OS", 6);
        realtime::quoterowcount = 6;
        settings::realtimesettings.RealBlinkCount = 3;
    }
    void TearDown() override
    {
        realtime::quoteboard.reset();
        realtime::quotewindowstatereset();
        realtime::futuresoffsetsreset();
        TickFixture::TearDown();
    }

    static realtime::quotecell& cell(int index, realtime::boardcell which)
    {
        return realtime::quoteboard.row(index)[which];
    }
    static void set(int index, realtime::boardcell which, const std::string& text)
    {
        cell(index, which).settext(text);
    }
    static realtime::quoterow& rowstate(int index) { return realtime::quoterows[index + 1]; }

    StoreBuilder store{temp};

    /// Lines below the header of the row's tick file: one per update the writers took.
    int ticklines(const std::string& code) const
    {
        const std::filesystem::path path = realtime::tickfilepath("tick", code);
        if (!std::filesystem::exists(path)) {
            return 0;
        }
        const std::string text = readBytes(path);
        int lines = 0;
        for (char c : text) {
            lines += c == '\n';
        }
        return lines - 2;
    }
};

}  // namespace qarn::testing
