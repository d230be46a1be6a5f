#pragma once
// One tick of a stock folded into its minute of a day's minute-bar files and its run of up
// or down ticks. The live recording, the replay of a recorded day, the run over recorded
// ticks and the relay's quotes share one arithmetic: they differ in the earliest minute
// summed and in the opening minute's range (foldrules), and in the rules around the
// afternoon close and the evening opening, of which each store applies its own here.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/numbers.h"
#include "realtime/recording/stock_minute_files.h"

namespace qarn::realtime {

/// One update of a stock's minute.
struct minutetick {
    int slot = 0;  // 1 .. 1440
    float open = 0;  // the day's open, high and low: the live opening minute starts from them
    float high = 0;
    float low = 0;
    float price = 0;
    std::optional<platform::Money> volume = 0;  // the day's cumulative volume in thousands;
                                                // none: a damaged figure, which adds nothing
    float pricecount = 0;        // the day's last-price changes (the replay: the tick number)
    float tickcount = 0;         // the day's trades (the replay: the tick number)
    float askquantity = 0;
    float asktotal = 0;
    float bidquantity = 0;
    float bidtotal = 0;
    float askprice = 0;
    float bidprice = 0;
};

/// The texts of a tick by field, as the feed's cells or a recorded line give them; a field
/// without a text keeps the tick's default.
struct minuteticktexts {
    const std::string* slot = nullptr;
    const std::string* open = nullptr;
    const std::string* high = nullptr;
    const std::string* low = nullptr;
    const std::string* price = nullptr;
    const std::string* volume = nullptr;  // the day's cumulative volume in shares
    const std::string* pricecount = nullptr;
    const std::string* tickcount = nullptr;
    const std::string* askquantity = nullptr;
    const std::string* asktotal = nullptr;
    const std::string* bidquantity = nullptr;
    const std::string* bidtotal = nullptr;
    const std::string* askprice = nullptr;
    const std::string* bidprice = nullptr;
};

/// The tick of the texts; nothing when a text given is no number. A volume beyond the
/// range of money amounts is a damaged field: it reads as none, so that the rest of the
/// tick is still stored and the minute keeps the volume it holds.
std::optional<minutetick> minutetickfromtexts(const minuteticktexts& texts);

/// The minutes the replay's session rules turn on: the afternoon close, the minute that
/// collects the quotes before the evening opening, and the evening opening.
struct replaysessionslots {
    int close = slot1515;
    int preevening = slot1629;
    int evening = slot1630;
};

/// The differences between the stores.
struct foldrules {
    int firstsumslot = 1;             // the earliest minute whose volume counts as earlier
    bool dayrangeopening = false;     // an untraded 09:00 minute takes the tick's day range
    platform::Money* latevolume = nullptr;  // an index future's volume of the previous day's early minutes
};

/// What a tick made of its minute, before the session rules.
struct foldedminute {
    slotcells dat{};
    slotcells da1{};
    slotcells da2{};
    bool newminute = false;   // the minute held no trade before
    float previous = 0;       // the price before this tick, 0 when the day has none
    platform::Money tickquantity = 0;
    platform::Money earliervolume = 0;
};

/// The tick folded into its minute as the files hold it, and the stock's tick run moved on.
foldedminute foldtick(const stockminutefiles& files, const minutetick& tick, const foldrules& rules, float& tickrun);
/// The minute put into its slot of the three files.
void putminute(stockminutefiles& files, int slot, const foldedminute& minute);
/// The untraded 09:00 minute (quotes only) is dropped once a later minute is stored.
void dropuntradedopening(stockminutefiles& files, int slot);
/// The live rules of the afternoon close and the evening opening: the minutes after the
/// close keep their prices without volume (the rates with volume 0); the quotes of the
/// minutes before the evening opening go into the 16:30 minute as its prices (slot is
/// moved there).
void liveafternoon(stockminutefiles& files, std::int32_t code, int& slot, foldedminute& minute);
/// The replay's rules around the close and the evening opening.
void replayafternoon(stockminutefiles& files, int slot, foldedminute& minute, const replaysessionslots& bounds);
/// The quotes alone put into the 09:00 minute, a minute without trades at the price.
void openingquotesput(stockminutefiles& files, const minutetick& quotes, float price);

}  // namespace qarn::realtime
