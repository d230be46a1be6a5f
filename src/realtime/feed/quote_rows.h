#pragma once
// The quote window's working state without its window: the row table behind the quote
// board, the kinds of row by feed symbol, the day ranges tracked for the futures, currency
// and terminal rows and the futures rows' volume offsets, the day summary rows that give
// each row its previous close, and the link flags that the link routines, the watchdog and
// the cell handlers share.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/dates.h"
#include "platform/table.h"
#include "realtime/feed/lan_messages.h"

namespace qarn::store {
struct minutesummaryheader;
}

namespace qarn::realtime {

inline constexpr int quoterowlimit = 300;
/// The share of the list that each computer of the LAN relay counts.
inline constexpr int rowspercomputer = 300;

/// The blink counters of a row, one per price cell.
enum rowblinkcell { blinkopen, blinkhigh, blinklow, blinklast, blinkvolume, blinkchange, blinkcellcount };

/// One row of the quote board: row k is shown in the board controls of index k - 1.
struct quoterow {
    std::string rowcode;         // the four characters of the list file
    std::string rowsymbol;       // the feed symbol
    std::string rowname;         // the shown name, in double quotes
    std::string rowlisting;      // listing code in decimal
    std::string rowlistingtype;  // listing-type code in decimal
    std::int16_t rowslot = 0;    // data slot
    std::int16_t rowunit = 0;    // shares per trading unit
    std::array<std::int16_t, blinkcellcount> rowblink{};
    std::array<float, 3> rowwork{};  // the quote window's working values
    platform::DateTime lastupdatetime = 0;    // last change of the last price or the bid quantities
    platform::DateTime volumechangetime = 0;  // last change of the volume
    platform::DateTime lastpricetime = 0;     // last change of the last price
    std::int16_t closeonlycount = 0;          // watchdog passes with the close changing alone
    float tickcount = 0;       // volume changes recorded today
    float pricecount = 0;      // last-price changes recorded today
    float eveningvolume = 0;   // the volume cell at the row's last evening-session tick
};

/// Rows 1 .. quoterowlimit; rows 1 .. quoterowcount are in use.
extern platform::Table<quoterow> quoterows;
extern int quoterowcount;

/// What a row is, by its feed symbol.
enum class rowkind {
    index,                // "N225", "TOPX", "JSD"
    nikkeifutures,        // "N225.FUT01.OS" and the Nikkei 225 mini
    otherfutures,         // "TOPX.FUT01.OS", "TOPXM.FUT01.OS", "MOT.FUT01.OS"
    spreadsheetcurrency,  // "USD/JPY.R", "EUR/JPY.R"
    terminal,             // the three trading-terminal symbols of the settings
    stock,                // every other symbol
};
rowkind quoterowkind(std::string_view symbol);

/// The Nikkei 225 mini's current symbol, and the copy the 06:00 check keeps; both set at
/// every build of code 1005.
extern std::string minifuturessymbol;
extern std::string minifuturessymbolnoted;

/// The day's open, high, low and last of one futures, currency or Dow row; 0 = none yet.
struct dayregister {
    float open = 0;
    float high = 0;
    float low = 0;
    float last = 0;  // kept for the futures only
};
/// Which values of a day register a price moved.
struct dayrangemoves {
    bool open = false;
    bool high = false;
    bool low = false;
};
/// Takes the price into the register: the open when none yet, the high and the low when
/// none yet or the price lies beyond them.
dayrangemoves dayrangewiden(dayregister& range, float price);
/// The codes whose rows have a tracked day range, in table order.
inline constexpr std::array<std::int32_t, 8> trackedcodes = {1005, 1006, 1007, 1008, 1009, 1061, 1062, 1073};
/// The index futures among the tracked codes (1005 to 1009).
inline bool isfuturescode(std::int32_t code) { return code >= 1005 && code <= 1009; }
/// One register per tracked code, at the code's place in trackedcodes.
extern std::array<dayregister, trackedcodes.size()> trackeddayrange;
/// The register of a tracked code; throws std::out_of_range for any other code.
dayregister& trackedrange(std::int32_t code);
/// The tracked code whose register a row of this feed symbol keeps, or nothing.
std::optional<std::int32_t> trackedsymbolcode(std::string_view symbol);

/// An index futures row's volume offset (futures_offsets.h) in shares and the calendar
/// date it was worked out on.
struct futuresoffset {
    platform::DateTime date = 0;
    double shares = 0;
};
/// The volume offsets worked out so far, by futures code and session (true: the evening's).
extern std::map<std::pair<std::int32_t, bool>, futuresoffset> futuresoffsets;

/// The day summary rows of the board rows (the stock's newest stored day), row k for board
/// row k; a row without one has a previous close of 0.
extern platform::Table<lanminuterow> summaryrows;
/// Record 1 of today's summary file as the last summary pass read it.
extern store::minutesummaryheader summarycounts;
/// The one copy of each relay message: built in place and written from it, and a
/// received message is copied into it before it is used.
extern lanquotemessage quotemessage;
extern lanminutemessage minutemessage;
/// The previous close of board row k.
float previousclose(int row);
/// The previous close the board uses for the stock: that of its first board row with a
/// summary row; nothing when no such row shows it.
std::optional<float> boardpreviousclose(std::int32_t code);

// The link state shared by the link routines, the watchdog and the cell handlers.
extern bool linkinprogress;             // cells are being linked: the change handlers skip
extern bool autotimerswitch;            // an automatic restart of the feed is running
extern bool allmeigaraddeconnectswitch; // that restart relinks every row
extern bool watchdogrelink;             // the watchdog relinks: captions and messages stay
extern std::string linkingsymbol;       // the row symbol being linked, before a suffix retry
extern bool closeonlyrelinkpending;     // some row's close-only count reached 10
extern std::int16_t futuresrelinkcount; // futures relinks since the last order-program notice
extern bool retrytraceswitch;           // the per-row watchdog trace is wanted
extern bool feedclosing;                // the user chose to end the program after a lost link
extern int linktimeouttenths;           // how long a link request waits for its answer: 300 (30 s)

/// Every table and flag above as when the quote window loads.
void feedstatereset();

}  // namespace qarn::realtime
