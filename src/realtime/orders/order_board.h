#pragma once
// The order window's live board without its window: the day prices, eight quote levels on
// each side with their quantities and totals, the last four trades, the margin figures and
// the trading unit, each a cell linked to the quote feed through the quote board's link.
// Every change of a cell tidies its number, keeps the totals, the change from the previous
// close and the run of rising or falling prices, and makes the cell blink.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "realtime/feed/cell_blink.h"
#include "realtime/feed/quote_cell.h"

namespace qarn::realtime {

/// The stock and kind of order the order window opens with, set by its openers: both
/// flags 0 a new order, orderexitflag 1 an exit order, ordercancelflag 1 a cancel order.
extern std::int32_t orderstockcode;
extern std::int16_t orderexitflag;
extern std::int16_t ordercancelflag;

/// The day-price cells.
enum dayprice { priceopen, pricehigh, pricelow, pricelast, pricechange, pricevolume, daypricecount };

inline constexpr int boardrowcount = 17;  // rows 0-7 asks (eighth best first), 8-15 bids, 16 totals
inline constexpr int totalrow = 16;
inline constexpr int traderowcount = 4;

struct orderboardmodel {
    std::array<quotecell, daypricecount> kakaku_Text;
    std::array<quotecell, boardrowcount> kehaine_Text;
    std::array<quotecell, boardrowcount> uri_Text;
    std::array<quotecell, boardrowcount> kai_Text;
    std::array<quotecell, traderowcount> ayumi_Text;
    std::array<quotecell, traderowcount> ayumitime_Text;
    std::array<quotecell, traderowcount> sinyou_Text;
    quotecell Tick_Label;
    quotecell tangen_Label;

    /// The caption of the trades box, which shows the run of rising or falling prices.
    std::string ayumicaption;
    std::function<void(const std::string&)> onayumicaption;

    std::array<std::int16_t, daypricecount> kakakublink{};
    std::array<std::int16_t, boardrowcount - 1> kehaineblink{};
    std::array<std::int16_t, boardrowcount - 1> uriblink{};
    std::array<std::int16_t, boardrowcount - 1> kaiblink{};

    std::int16_t blinkstart = 0;
    std::int16_t tickstreak = 0;
    float streakprice = 0;
    float previousclose = 0;
    std::string boardsymbol;
    bool boardlinked = false;
    /// Set while a total or the change is being written, so that the write's own change
    /// handling does not compute them again.
    bool totalswriting = false;
    bool changewriting = false;
};

/// The order window's board.
extern orderboardmodel orderboard;

/// Texts, colours, counters and the caption as when the window loads, every link dropped,
/// and the change handling of every cell installed.
void orderboardreset();
/// Links the board to orderstockcode's symbol, after finding the market suffix under which
/// the feed serves it; tidies what has arrived. A failure other than a refusal is told and
/// leaves boardlinked false.
void boardlinkconnect();
/// Drops every link of the board; the texts stay.
void boardclear();
/// The second's colour and blink pass.
void boardblink();

/// The caption of the trades box for a run of rising (positive) or falling prices.
std::string ayumicaptionfor(std::int16_t streak);
/// The message of a board that cannot be linked.
std::string boardlinkfailuremessage(const std::string& name, std::int32_t code, int number,
                                    const std::string& description);

/// Plain colours of the window.
inline constexpr std::int32_t windowtextcolour = 0x000000;
inline constexpr std::int32_t windowcolour = 0xFFFFFF;
inline constexpr std::int32_t lightyellow = 0xC0FFFF;
inline constexpr std::int32_t redcolour = 0x0000FF;
inline constexpr std::int32_t bluecolour = 0xFF0000;

}  // namespace qarn::realtime
