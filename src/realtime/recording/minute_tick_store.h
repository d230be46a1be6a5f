#pragma once
// The stores of ticks that do not come live from the feed into the day's minute-bar files
// and qarn.rtw: the replay of a recorded day and the run over recorded ticks (with the
// stock in hand kept in memory between its ticks), the quotes relayed from another
// computer, and today's bar alone; and what each of them writes first, the live batch and
// the stock held in memory. The tick's arithmetic is the live recording's (minute_fold.h).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "realtime/feed/lan_messages.h"
#include "realtime/recording/minute_fold.h"
#include "realtime/recording/replay_ticks.h"
#include "realtime/recording/today_bar.h"

namespace qarn::realtime {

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

/// A recorded tick into day file `filenumber` with the session rules: the untraded 09:00
/// minute dropped once a later one is stored, the minutes between the close and the
/// pre-evening minute without volume, the pre-evening minute dropped once the evening
/// trades. A text that is no number or a price of 0 stores nothing. Throws
/// std::out_of_range for a slot outside 1 .. 1440 or a data slot outside the stock table,
/// before anything is written; platform::FileError for a file.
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

/// What every store but a batched live update writes first: the pending batch of live
/// updates and the stock a batched replay holds in memory.
void pendingwriteback();

/// A quote relayed from another computer into today's minute files, the stock's tick run
/// left alone: from 09:00 on (the night to 06:59 included) into its minute with the
/// session rules of the replay, nothing for a last price of 0; earlier, whatever its
/// minute, as the quotes alone of an untraded 09:00 minute. Today's bar, when given, is
/// written with the minute in one update. False when nothing was stored (the bar neither).
/// Throws as minutetickstore.
bool relayquotestore(const lanquotemessage& quote, const std::optional<todaybarentry>& todaybar = {});

}  // namespace qarn::realtime
