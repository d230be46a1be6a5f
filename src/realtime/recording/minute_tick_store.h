#pragma once
// One tick of a stock folded into its minute of a day's minute-bar files (.dat prices and
// volume, .da1 order-book quantities, .da2 average, tick shares and quotes) and its run of
// up or down ticks into qarn.rtw. The live recording, the replay of a recorded day and
// the run over recorded ticks share one arithmetic: they differ in the earliest minute
// summed, in the opening minute's range and in the rules around the afternoon close and
// the evening opening. Every record is read, changed and written back under the files'
// exclusive locks, so the chart and screening windows reading them see each tick whole.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/numbers.h"
#include "realtime/feed/lan_messages.h"
#include "realtime/recording/replay_ticks.h"
#include "realtime/recording/tick_files.h"
#include "realtime/recording/today_bar.h"

namespace qarn::realtime {

// Minute slots of the session times (slot 1 is 09:00).
inline constexpr int slot1515 = 376;
inline constexpr int slot1625 = 446;
inline constexpr int slot1629 = 450;
inline constexpr int slot1630 = 451;
inline constexpr int slot2700 = 1081;
inline constexpr int slot2900 = 1201;
inline constexpr int slot3000 = 1261;
inline constexpr int slot3100 = 1321;
inline constexpr int slot3200 = 1381;
inline constexpr int slot3245 = 1426;
inline constexpr int slot3259 = 1440;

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

/// What a live update stored and hands to the tick line.
struct liveminutestored {
    bool stored = false;              // false: an early-morning tick thinned away, nothing written
    platform::Money tickquantity = 0; // the volume of this tick in thousands
    platform::Money earliervolume = 0;// the volume of the day's earlier minutes
    float minutevolume = 0;           // the minute's volume as stored, -1 for a minute without trades
};

/// The tick line that goes with what a live update stores; nothing for none.
using ticklinefor = std::function<std::optional<tickfileline>(const liveminutestored&)>;

/// The live update of a traded row of the stock `code` (newest minute file, or the day
/// before for the early-morning minutes of the night codes), with the tick line of what it
/// stores and today's bar of the stock when given, all one update: a kill or a failure
/// leaves the tick line, the minute, the tick run and the bar as before the update or, once
/// the next start makes its intent, as after it. Nothing of it is written, the bar neither,
/// when the early-morning thinning drops the tick (stored false). Sets the chart hints of
/// tickstate. Throws std::out_of_range for a slot outside 1 .. 1440 or a data slot outside
/// the stock table, before anything is written; platform::FileError for a file.
liveminutestored liveminuteupdate(std::int32_t code, int dataslot, const minutetick& tick,
                                  const ticklinefor& tickline = {},
                                  const std::optional<todaybarentry>& todaybar = {});
/// Before the first trade: the quotes into the 09:00 minute of the newest file as a minute
/// without trades (the best bid as its prices), with today's bar when given in the same
/// update. Throws as liveminuteupdate.
void preopenquotestore(int dataslot, const minutetick& quotes, const std::optional<todaybarentry>& todaybar = {});
/// Today's bar alone, where an update stores no minute: written into the last daily block
/// file when it holds the stock's entry as today's (todayentrystore), after the pending
/// batch of live updates. Throws platform::FileError; the entry is then as before.
void todaybarwrite(const todaybarentry& bar);

/// The texts of one recorded tick as the replay hands them over.
struct recordedtick {
    std::string price;
    std::string volume;  // cumulative, in the feed's units
    std::string askprice;
    std::string bidprice;
    std::string askquantity;
    std::string bidquantity;
    std::string asktotal;
    std::string bidtotal;
    std::string ticknumber;  // 1 for the stock's first tick of the day
    std::string slot;
};

/// The minutes the replay's session rules turn on: the afternoon close, the minute that
/// collects the quotes before the evening opening, and the evening opening.
struct replaysessionslots {
    int close = slot1515;
    int preevening = slot1629;
    int evening = slot1630;
};

/// A recorded tick into day file `filenumber` with the session rules: the untraded 09:00
/// minute dropped once a later one is stored, the minutes between the close and the
/// pre-evening minute without volume, the pre-evening minute dropped once the evening
/// trades. A text that is no number or a price of 0 stores nothing. Throws as
/// liveminuteupdate.
void minutetickstore(int filenumber, int dataslot, const recordedtick& tick);
/// The same for the rates quoted around the clock (1061, 1062, 1073): no session rules.
void minutetickstorefx(int filenumber, int dataslot, const recordedtick& tick);
/// minutetickstore with the session minutes of a run over recorded ticks.
void minutetickstoresim(int filenumber, int dataslot, const recordedtick& tick, const replaysessionslots& slots);
/// The three stores of a replayed tick of the table, whose numbers are stored as the texts
/// a recorded tick carries read back (platform::singleTextValue), without writing them.
void minuterowstore(const replaytick& row);
void minuterowstorefx(const replaytick& row);
void minuterowstoresim(const replaytick& row, const replaysessionslots& slots);

/// Runs the replay's stores (minutetickstore, minutetickstorefx, minutetickstoresim) with
/// the stock in hand kept in memory between its ticks: its three records of the day are
/// read as far as its ticks go and written back with its tick run when a tick of another
/// stock or day comes, when minutestorewriteback is called (before anything else reads the
/// files) and when the run ends, also by an exception; every other store here writes them
/// back first. The files come out byte for byte as storing tick by tick leaves them. A
/// write-back that fails leaves the stock's files as before its ticks held and throws
/// platform::FileError.
void minutestorebatched(const std::function<void()>& run);
/// Writes back the stock minutestorebatched holds; nothing when it holds none.
void minutestorewriteback();
/// Writes back the stock minutestorebatched holds as minutestorewriteback does, but keeps
/// holding it with its files and qarn.rtw locked, so that its next ticks need not lock and
/// read them again: for a run that reads the files next (a screening pass) and lets no
/// events through before its next minutestorewriteback. Every store here writes the held
/// stock back, letting its locks go, before it locks a file.
void minutestoreflush();

/// Runs the delivery of values the quote link received together (`run`) with the live
/// updates it makes recorded as one batch: each traded update is folded at once into its
/// stock's records held in memory, which stay locked, and the whole batch is written under
/// one intent when `run` ends (a stock's lines in one append, each stock's minute in one
/// write per file, qarn.rtw in one write), so that a kill or a failure leaves every file of
/// it as before or as after the batch. Every other store, a chart reload, the tick files'
/// sync and a line appended on its own write the batch first; so does a live update whose
/// minute lies beyond what its stock's records held were read for. A batch that cannot be
/// written is noted in the retry trace and leaves its stocks as before it.
void liveupdatesbatched(const std::function<void()>& run);
/// Writes the pending batch of live updates, if any; a failure is noted, never thrown.
void liveupdateswrite();

/// A quote relayed from another computer into today's minute files, the stock's tick run
/// left alone: from 09:00 on (the night to 06:59 included) into its minute with the
/// session rules of the replay, nothing for a last price of 0; earlier, whatever its
/// minute, as the quotes alone of an untraded 09:00 minute. Today's bar, when given, is
/// written with the minute in one update. False when nothing was stored (the bar neither).
/// Throws as liveminuteupdate.
bool relayquotestore(const lanquotemessage& quote, const std::optional<todaybarentry>& todaybar = {});

}  // namespace qarn::realtime
