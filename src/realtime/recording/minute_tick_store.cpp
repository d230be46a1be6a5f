#include "realtime/recording/minute_tick_store.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "common/session_time.h"
#include "platform/clock.h"
#include "realtime/recording/live_batch.h"
#include "realtime/recording/recording_files.h"
#include "realtime/recording/stock_minute_files.h"
#include "realtime/recording/update_intent.h"
#include "realtime/recording/update_steps.h"
#include "settings/settings.h"
#include "store/realtime_work.h"

namespace qarn::realtime {

namespace {

/// The stock whose day records a batched replay keeps in memory between its ticks. Its
/// files, and qarn.rtw, stay open between its write-backs as the recording keeps them
/// (opened afresh once replaced or removed), until the batched run ends; they stay locked
/// (lockskept) until the stock is let go.
struct heldstock {
    /// The slots read beyond a tick's minute, so that the ticks of the next minutes find
    /// them read.
    static constexpr int readahead = 30;

    heldstock(int number, int slot, int minute)
        : folder(settings::minutefolder), filenumber(number), dataslot(slot),
          files(number, slot, minute, fileopening::held, readahead), runbefore(store::realtimeworktable[slot].tickrun)
    {
    }
    /// True when the tick's files are this stock's: its day file in the minute folder.
    bool holds(int number, int slot) const
    {
        return dataslot == slot && filenumber == number && folder == settings::minutefolder;
    }
    std::string folder;  // the minute folder the files lie in
    int filenumber;
    int dataslot;
    stockminutefiles files;
    float runbefore;  // the tick run as qarn.rtw holds it, once the files are made whole
};

bool batching = false;
std::unique_ptr<heldstock> held;

/// Writes the held stock back and lets it go, its files' locks too, whatever the write
/// comes to.
void heldwriteback()
{
    const std::unique_ptr<heldstock> stock = std::move(held);
    // released before the stock's own files, as an update lets qarn.rtw go before them
    const struct heldlocksrelease {
        ~heldlocksrelease() { lockskept(fileopening::held).clear(); }
    } release;
    if (stock) {
        // a failure leaves the stock's day as before the ticks since its last write-back
        writeback(stock->files, stock->dataslot, stock->runbefore);
    }
}

/// Writes the held stock back and keeps it in memory with its files locked; a failure lets
/// it go as heldwriteback does.
void heldflush()
{
    if (!held) {
        return;
    }
    try {
        writeback(held->files, held->dataslot, held->runbefore);
    } catch (...) {
        held.reset();
        lockskept(fileopening::held).clear();
        throw;
    }
    held->files.written();
    held->runbefore = store::realtimeworktable[held->dataslot].tickrun;
}

/// The files of the stock's day as held in memory, read as far as a tick of the minute
/// looks at them; another stock held is written back first.
stockminutefiles& heldfiles(int filenumber, int dataslot, int minute)
{
    if (!held || !held->holds(filenumber, dataslot)) {
        heldwriteback();
        held = std::make_unique<heldstock>(filenumber, dataslot, minute);
    } else {
        held->files.extend(minute);
    }
    return held->files;
}

}  // namespace

void pendingwriteback()
{
    liveupdateswrite();
    heldwriteback();
}

void todaybarwrite(const todaybarentry& bar)
{
    pendingwriteback();
    updateintentmakestanding();  // an update left standing by a failure first, before the lock
    updateintent update;
    todaybarwrites todaybar(std::span(&bar, 1), fileopening::fresh, update);
    todaybar.write();  // one write: no intent needed
}

namespace {

/// A tick with a price of 0 stores nothing.
std::optional<minutetick> traded(std::optional<minutetick> tick)
{
    return tick && tick->price != 0 ? tick : std::nullopt;
}

/// The recorded tick as numbers; nothing when a text is no number or the price is 0.
std::optional<minutetick> recordedvalues(const recordedtick& t)
{
    return traded(minutetickfromtexts(
        {.slot = &t.slot, .open = &t.price, .high = &t.price, .low = &t.price, .price = &t.price,
         .volume = &t.volume, .pricecount = &t.ticknumber, .tickcount = &t.ticknumber,
         .askquantity = &t.askquantity, .asktotal = &t.asktotal, .bidquantity = &t.bidquantity,
         .bidtotal = &t.bidtotal, .askprice = &t.askprice, .bidprice = &t.bidprice}));
}

/// The replayed tick as numbers, each float as its text reads back; the slot and the tick
/// number, whole numbers, as they are.
std::optional<minutetick> recordedvalues(const replaytick& row)
{
    minutetick tick;
    float shares = 0;
    const std::pair<float, float*> fields[] = {
        {row.price, &tick.price},           {row.cumulativevolume, &shares},  {row.bestask, &tick.askprice},
        {row.bestbid, &tick.bidprice},      {row.askquantity, &tick.askquantity}, {row.bidquantity, &tick.bidquantity},
        {row.asktotal, &tick.asktotal},     {row.bidtotal, &tick.bidtotal},
    };
    for (const auto& [value, field] : fields) {
        const std::optional<float> read = platform::singleTextValue(value);
        if (!read) {
            return std::nullopt;
        }
        *field = *read;
    }
    tick.open = tick.high = tick.low = tick.price;
    tick.pricecount = tick.tickcount = static_cast<float>(row.ticknumber);
    tick.slot = row.minuteslot;
    tick.volume = platform::moneyFromDouble(shares / 1000.0f);
    return traded(tick);
}

/// The tick folded into the stock's files with the replay's session rules, if any.
void recordedfold(stockminutefiles& files, const minutetick& tick, float& tickrun, const replaysessionslots* bounds)
{
    foldedminute minute = foldtick(files, tick, foldrules{}, tickrun);
    if (bounds) {
        dropuntradedopening(files, tick.slot);
        replayafternoon(files, tick.slot, minute, *bounds);
    }
    putminute(files, tick.slot, minute);
}

/// The replay's store; without bounds, no session rules.
void recordedstore(int filenumber, int dataslot, const std::optional<minutetick>& tick,
                   const replaysessionslots* bounds)
{
    if (!tick) {
        return;
    }
    liveupdateswrite();
    checkplace(dataslot, tick->slot);
    float& tickrun = store::realtimeworktable[dataslot].tickrun;
    if (batching) {
        recordedfold(heldfiles(filenumber, dataslot, tick->slot), *tick, tickrun, bounds);
        return;
    }
    stockminutefiles files(filenumber, dataslot, tick->slot, fileopening::fresh);
    const float runbefore = tickrun;
    recordedfold(files, *tick, tickrun, bounds);
    writeback(files, dataslot, runbefore);
}

}  // namespace

bool relayquotestore(const lanquotemessage& quote, const std::optional<todaybarentry>& todaybar)
{
    pendingwriteback();
    const std::array<float, 13>& v = quote.values;
    minutetick tick;
    tick.slot = quote.minuteslot;
    tick.open = v[0];
    tick.high = v[1];
    tick.low = v[2];
    tick.price = v[3];
    tick.volume = platform::moneyFromDouble(static_cast<double>(v[4]) / 1000);
    tick.pricecount = v[5];
    tick.tickcount = v[6];
    tick.askquantity = v[7];
    tick.asktotal = v[8];
    tick.bidquantity = v[9];
    tick.bidtotal = v[10];
    tick.askprice = v[11];
    tick.bidprice = v[12];
    const bool beforeopening = common::hourplus24upto6(platform::formatTime(platform::now()).substr(0, 2)) < "09";
    if (!beforeopening && tick.price == 0) {
        return false;
    }
    const int slot = beforeopening ? 1 : tick.slot;
    checkplace(quote.dataslot, slot);
    stockminutefiles files(settings::minutefilecount, quote.dataslot, slot, fileopening::fresh);
    if (beforeopening) {
        openingquotesput(files, tick, 0);
        writewhole(files, {}, {}, todaybar);
        return true;
    }
    foldrules rules;
    rules.dayrangeopening = true;
    float tickrun = 0;  // the sender keeps the stock's run
    foldedminute minute = foldtick(files, tick, rules, tickrun);
    dropuntradedopening(files, tick.slot);
    replayafternoon(files, tick.slot, minute, replaysessionslots{});
    putminute(files, tick.slot, minute);
    writewhole(files, {}, {}, todaybar);
    return true;
}

void minutestorebatched(const std::function<void()>& run)
{
    if (batching) {
        run();
        return;
    }
    batching = true;
    // The record files kept open for the held stocks are closed however the run ends.
    struct filesclosing {
        ~filesclosing() { recordingfilessecondend(); }
    } const closing;
    try {
        run();
    } catch (...) {
        batching = false;
        try {
            heldwriteback();
        } catch (...) {  // the run's own failure is the one to report
        }
        throw;
    }
    batching = false;
    heldwriteback();
}

void minutestorewriteback() { heldwriteback(); }

void minutestoreflush() { heldflush(); }

void minutetickstore(int filenumber, int dataslot, const recordedtick& tick)
{
    const replaysessionslots session;
    recordedstore(filenumber, dataslot, recordedvalues(tick), &session);
}

void minutetickstorefx(int filenumber, int dataslot, const recordedtick& tick)
{
    recordedstore(filenumber, dataslot, recordedvalues(tick), nullptr);
}

void minutetickstoresim(int filenumber, int dataslot, const recordedtick& tick, const replaysessionslots& slots)
{
    recordedstore(filenumber, dataslot, recordedvalues(tick), &slots);
}

void minuterowstore(const replaytick& row)
{
    const replaysessionslots session;
    recordedstore(row.minutefile, row.dataslot, recordedvalues(row), &session);
}

void minuterowstorefx(const replaytick& row)
{
    recordedstore(row.minutefile, row.dataslot, recordedvalues(row), nullptr);
}

void minuterowstoresim(const replaytick& row, const replaysessionslots& slots)
{
    recordedstore(row.minutefile, row.dataslot, recordedvalues(row), &slots);
}

}  // namespace qarn::realtime
