#pragma once
// The screening passes of the real-time screening window: each active analysis title is
// evaluated stock by stock over the day's minute series; a hit becomes a row of the day's
// hit table, a record of the day's result file, raised counters and its display items.
//
// screeningpass holds the steps of one pass, so that the passes of the automatic trading
// and over recorded data compose the same steps in their own order. A pass reports what
// went wrong (a result file that cannot be written, a stock row without its master row, a
// second stock the master does not hold) once, when it ends, and goes on with the next
// stock.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/dates.h"
#include "platform/table.h"
#include "realtime/screening/engine/minute_results.h"
#include "realtime/screening/screening_state.h"
#include "store/market_pass.h"
#include "store/minute_loader.h"
#include "store/screening_files.h"

namespace qarn::realtime {

/// Where a pass's stocks come from: the live day, or a run over recorded data, which has
/// loaded the stock's daily series and second stock itself and takes its hits' items from
/// the chosen day file.
enum class passsource { live, recorded };

/// One pass over the minute series at a moment.
class screeningpass {
public:
    explicit screeningpass(platform::DateTime moment, passsource source = passsource::live);
    /// Shows what went wrong during the pass, once, and leaves the lookups' real-time
    /// mode off.
    ~screeningpass();
    screeningpass(const screeningpass&) = delete;
    screeningpass& operator=(const screeningpass&) = delete;

    /// True when some active title calls a word without 分足 before a "(": the daily
    /// series of every stock are then loaded.
    bool dailyneeded() const { return dailyneeded_; }
    /// True when some title is active with a condition text.
    static bool anytitleactive();
    /// The lookups count bars from the newest, the SQ-day value for the moment, the second
    /// stock loaded (live passes only), the tick runs read.
    void setup();
    /// Records 1 to 10 of the day's result file: the titles' item names and captions.
    void headerswrite();
    /// The common precondition of title 10 when the setting asks for it, into commongate;
    /// true when the stocks are to be visited.
    bool commongatecheck();
    /// From now on the stocks' minute series hold only the bars the active titles look
    /// back over (every shown day while some title cannot say, or holds a script block);
    /// a series no title reads is not loaded.
    void minutereachlimit();
    /// The last stock loaded gets its whole minute series again, as the readers after a
    /// pass expect them.
    void minutereachend();
    /// Loads a stock for its titles: its results of the day, minute series, tick run and
    /// rank value. False when its master row is missing (reported at the end). In a pass
    /// over recorded data, which prepares its one stock for each kind of title, the stock
    /// loaded last keeps its minute series as loaded while none of them changed since and
    /// no events ran (eventsletthrough): they would be read alike from the same files.
    bool stockprepare(const screenstockrecord& stock, float rankvalue, bool loadminutes = true);
    /// Events ran during the pass (an order's wait): the day files may have changed, so the
    /// next stockprepare loads the minute series again.
    void eventsletthrough() { minutesloaded_.reset(); }
    /// Whether title t's condition holds for the loaded stock.
    bool titleholds(int t);
    /// The hit of title t at the pass's moment on the stock under the code (the stock's
    /// own, or negated when withdrawn): the result file's record, the table row, the counters and the display
    /// items. False when the record could not be written: nothing is counted then.
    bool hitrecord(int t, const screenstockrecord& stock, std::int32_t code);
    /// The scroll maxima.
    static void finish();

    /// A fault to report at the end of the pass (each text once).
    void fault(const std::string& text);

private:
    void secondstockload();
    int secondstockcode() const;
    void minuteseriesload(int slot);
    bool minutesasloaded(int slot) const;
    platform::DateTime moment_;
    passsource source_;
    store::MinutePass minutes_;
    minuteresultspass results_;
    std::unique_ptr<store::MarketPass> daily_;  // the daily series, when a title reads them
    bool dailyneeded_ = false;
    std::optional<store::Lookback> minutereach_;  // set while the loads are limited
    int minuteslot_ = 0;                          // the data slot loaded last
    /// The stock whose minute series the last load left, and their generations then.
    struct minutesload {
        int slot = 0;
        int stockindex = 0;
        std::array<std::uint64_t, 3> generations{};  // base, Ｘ, Ｙ
    };
    std::optional<minutesload> minutesloaded_;
    std::set<std::string> faults_;
    std::string faulttext_;
};

/// Title t (0 .. 9) is screened: its box holds 1 and is enabled; false for any other t.
bool titleactive(int t);
/// Title t is screened and has a condition text.
bool titleactivewithtext(int t);

/// The day's result file's record of a hit row.
store::screeningresultrecord resultrecordof(const screeningresultrow& row);

/// True when the condition calls a word without 分足 just before one of its "(".
bool conditionneedsdaily(const std::string& condition);

/// The pass over all received stocks.
void screeningpassall();
/// The pass over the registered stocks within the rank limit.
void screeningpasslist();

/// True while a pass runs (its waits included): no other pass may start then.
bool screeningpassbusy();
/// Holds the busy flag for a pass's lifetime; acquired() is false when another pass runs.
class screeningpassguard {
public:
    screeningpassguard();
    ~screeningpassguard();
    screeningpassguard(const screeningpassguard&) = delete;
    screeningpassguard& operator=(const screeningpassguard&) = delete;
    bool acquired() const { return acquired_; }

private:
    bool acquired_;
};

/// The automatic choice between the two second-stock codes (their setting texts, both
/// negative) by the correlation of the base series' closes with each over 50 bars: the
/// larger wins, the second on a tie, the first when its own has no value. The choice goes
/// into secondcodechosen and, with both values, onto the label with its colour. A code the
/// master lacks has no value and is told to `missing` when given. While the first has no
/// value the second is not worked out: the label shows 0 for it, or, given `lastsecond`,
/// the value it last showed there, which it then keeps.
void secondstockchoose(const std::string& first, const std::string& second,
                       const std::function<void(std::int32_t code)>& missing = {}, double* lastsecond = nullptr);
/// The code of the second stock chosen by correlation (0 before a choice).
std::int32_t chosensecondcode();

/// The rank limit typed in the window (0 no limit; text that is no number reads as 0).
std::int32_t ranklimit();

}  // namespace qarn::realtime
