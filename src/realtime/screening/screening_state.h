#pragma once
// The state of the real-time screening window without its widgets: the ten analysis
// titles, the stock tables, the day's hits with their counters, the item choices, the
// quotes read for an order and the state of a run over recorded data. The screening
// engine reads and writes it directly; the window binds its controls to it.
//
// The order options of the window are the group-24 values of settings::realtimesettings,
// bound by the window and read from there (AutoDealTradeType_Option, AutoDealExecCondCd_Combo,
// AutoDealWLimitOption …); the ranking item is realtimesettings.RealScreening[0]. The manual
// requests waiting for their hand-off are the evaluation inputs' manual…request values.

#include <array>
#include <map>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "formula/context.h"
#include "platform/canvas.h"
#include "platform/dates.h"
#include "platform/table.h"
#include "store/minute_loader.h"

namespace qarn::realtime {

constexpr int analysistitlecount = 10;
constexpr int displayitemcount = 7;

/// One analysis title: its 分析実行 box, item name, condition and frame caption.
struct analysistitle {
    std::int16_t checkvalue = 0;  // 0 off, 1 on, 2 grey
    bool enabled = true;
    std::string itemname;
    std::string formula;
    std::string caption;
    /// Screened: the box holds 1 and is enabled.
    bool active() const { return checkvalue == 1 && enabled; }
};

/// A stock's daily bar of the trading day before the screened one.
struct previousdayvalues {
    float open = 0;
    float high = 0;
    float low = 0;
    float close = 0;
    float volume = 0;
};

/// The values kept with a row: [1 .. 7] display items 1 to 7 (the ranking item values),
/// [0] the row's further value.
using rowitemvalues = std::array<float, 8>;

/// A row of the received and registered stock tables.
struct screenstockrecord {
    std::int32_t code = 0;
    std::string name;
    std::int16_t stockindex = 0;  // row of store::stockmaster
    previousdayvalues previousday;
    rowitemvalues itemvalues{};
};

/// A hit of the day, in the order the hits were found.
struct screeningresultrow {
    std::int32_t code = 0;  // negated for a withdrawn hit
    std::string name;       // the first 8 characters of the name, blanks removed
    std::int16_t stockindex = 0;
    std::int16_t titleindex = 0;  // 0 .. 9
    platform::DateTime hittime = 0;
    previousdayvalues previousday;
    rowitemvalues itemvalues{};  // [0] reserved
    bool itemvaluesread = false;  // values of all 0, once read, are not read again
};

/// Per analysis title 1 to 10, at [n - 1]: -1 once the title was reported in the bar.
using titlemarks = std::array<std::int16_t, analysistitlecount>;

/// The automatic-trading state of a registered stock, or of a listed position's stock
/// that is not registered. Its new-order marks are the stock's listhitmarks.
struct autotradestate {
    titlemarks exithitflags{};
    std::int16_t entrytitleoffset = 0;  // added to the new-order title: C - E - 1 while an order waits
    std::int16_t exitstage = 1;         // the exit title is the first exit title + exitstage - 1
    std::int16_t entrycancelled = 0;    // -1 after its waiting new order was cancelled
    std::int16_t closeorderset = 0;     // -1 after an exit at the close was handed on
    float heldquantity = 0;
};

/// A position the automatic-order program lists: its stock's received row, the entry price,
/// the entry minute slot, time ("hh:nn:ss"), date ("yyyy/mm/dd") and kind.
struct positionrecord {
    screenstockrecord stock;
    float entryprice = 0;
    std::int16_t entryslot = 1;
    std::string entrytime = "09:00:00";
    std::string entrydate;
    std::string kind = "0";
};

/// The close-entry time of a run over recorded data and its request to skip the rest of
/// the session.
struct closeentryrecord {
    std::string closeentrytime = "00:00:00";
    std::int16_t skiprequest = 0;  // -1: a pass asks to skip the rest of the session
    std::int16_t skipped = 0;      // -1: the run has just skipped
};

/// The context of the passes as the window opens it: entry magnification 1.
std::unique_ptr<formula::EvaluationContext> screeningcontextmake();

struct screeningwindowrecord {
    // The titles and what is screened.
    std::array<analysistitle, analysistitlecount> titles;
    /// Titles 1 to 9 marked 分析保持 (-1); title 10 has no mark.
    std::array<std::int16_t, analysistitlecount - 1> keptanalysisflags{};
    std::int16_t rssanalysisentry = 0;  // 登録銘柄: 1 screens the registered stocks
    std::string ranklimittext = "0";    // 実行ランキング順位, 0 no limit

    // The day's hits and the per-title counters.
    platform::Table<screeningresultrow> screeningresulttable;
    std::array<std::int32_t, analysistitlecount> titlehitcounts{};
    std::array<std::int16_t, analysistitlecount> titleblinkcounts{};
    std::array<std::int32_t, analysistitlecount> titlematchnumbers{};
    /// The code of the stock whose hit last started the title's blinking.
    std::array<std::int32_t, analysistitlecount> titlehitcodes{};

    // The stock tables. hitmarks runs beside receivedstocks; listhitmarks and rankposition
    // beside registeredstocks; registeredcopy is the copy the ranking sorts (one spare row).
    platform::Table<screenstockrecord> receivedstocks;
    platform::Table<titlemarks> hitmarks;
    platform::Table<screenstockrecord> registeredstocks;
    platform::Table<screenstockrecord> registeredcopy;
    platform::Table<titlemarks> listhitmarks;
    platform::Table<std::int32_t> rankposition;  // 1 the first
    platform::Table<std::string> lasttradetimes;

    // The item choices: the texts of 表示項目１ to 表示項目７ at [k - 1], the ranking order
    // (0 ascending, 1 descending) and the day file chosen ("qarnt0003.dat").
    std::array<std::string, displayitemcount> displayitemtexts;
    std::int16_t rankingorder = 0;
    std::string dailyfiletext;

    // The last price and best quotes of the stock an order is built for.
    float quotelastprice = 0;
    float quotebestask = 0;
    float quotebestbid = 0;

    // The passes.
    platform::DateTime passtime = 0;
    platform::DateTime minutefiledate = 0;  // date of today's minute-bar day file
    std::int16_t commongate = 0;
    /// The caption and text colour of the label 第二銘柄コード： that shows the second stock
    /// chosen by correlation (secondcodechosen).
    std::string secondstockcaption = "第二銘柄コード：";
    platform::Color secondstockcolour = 0;
    /// The maxima of the ten title grids' scroll bars and, at [10], the registered grid's.
    std::array<std::int32_t, analysistitlecount + 1> scrollmaxima{};
    /// The formula engine's context of the passes, kept from pass to pass.
    std::unique_ptr<formula::EvaluationContext> context = screeningcontextmake();
    /// What the passes keep of the minute-bar day files from pass to pass, let go when the
    /// window closes (by a pass still running, once it ends).
    std::shared_ptr<store::MinuteFilesKept> minutefiles = std::make_shared<store::MinuteFilesKept>();
    /// The position list file's date-time when it was last read; 0 reads it at the next pass.
    platform::DateTime positionlistfiletime = 0;
    // The rule that withdraws hits: titles A and B and the interval in minutes (0: off).
    std::int16_t invalidresulttitlea = 0;
    std::int16_t invalidresulttitleb = 0;
    std::int32_t invalidresultminutes = 0;

    // The automatic trading: one state beside each registered stock; the exit stages'
    // quantities in units at [1 ..]; the step code of the order trace and the last one of
    // a hit; the kind of the only listed position; -1 after an exit was handed on until
    // the position list is read again.
    platform::Table<autotradestate> autotradestates;
    platform::Table<positionrecord> positiontable;
    /// The states of listed positions whose stocks are not registered, by code.
    std::map<std::int32_t, autotradestate> positionstates;
    /// The position list file's name (its text in the window), its reload mark and the
    /// screening interval in seconds.
    std::string positionlistname;
    std::int16_t positionlistreload = 0;
    std::int32_t screeninginterval = 60;
    /// The exit split list: the units of exit parts 1 .. exitsplitcount.
    std::int16_t exitsplitcount = 0;
    platform::Table<std::int32_t> exitsplitlist;
    std::int16_t savedsimulationcheck = 0;
    std::int16_t analysisstepcode = 0;
    std::int16_t lasthitstate = 0;
    std::int16_t simpositionkind = 0;
    std::int16_t exitsent = 0;

    // Flags of the window's own handlers.
    std::int16_t temporarysimulation = 0;  // -1 while orders are simulated for a while
    std::int16_t mailslottraceon = -1;
    std::int16_t middleoutputoff = 0;
    std::int32_t middleoutputcounter = 0;
    std::int16_t quantitymultiplier = 1;  // 1 .. 10
    std::int16_t manualbulkexitflag = 0;  // 1: the manual exit asked for covers the whole holding
    std::int16_t exitpauseflag = 0;       // -1 while automatic exits are paused
    std::int32_t activitycountdown = 0; // seconds
    std::int32_t stopcounter = 0;

    // A run over recorded data (the tick-file run, the quick analysis, the replay).
    std::int16_t recordeddatamode = 0;  // -1 during the run
    std::int32_t currenttickrow = 0;    // row of replayticktable in hand
    closeentryrecord closeentry;
    platform::Table<std::int32_t> simstockcodes;
    platform::Table<std::int16_t> simstockslots;
    std::int32_t simstockindex = 0;
    /// The quick analysis's bar in hand within the simulated day: 0 the day's last bar,
    /// negative before it.
    std::int32_t currentbar = 0;
    float quickopenprice = 0;        // open of the bar in hand
    std::int16_t entryatopen = 0;    // -1: new orders trade at that open
    std::int16_t exitatopen = 0;     // -1: exits trade at that open
    /// -1 from the analysis-day record's automatic quick analysis on (its passes then take
    /// only the held titles 1 .. 9) until the next press of 簡易分析.
    std::int16_t keptanalysisrun = 0;
    /// The run's own hit marks of titles 1 to 10 (new-order and other titles, exit titles),
    /// its stock's trading state while no stock is registered, and -1 after an exit was
    /// handed on until the position list is read again.
    titlemarks simentryhitflags{};
    titlemarks simexithitflags{};
    autotradestate simtradestate;
    std::int16_t simexitsent = 0;
    /// -1: a step's new bar asks for the marks to be cleared at the next stock-day.
    std::int16_t simmarksreset = 0;
    /// The minute slot (a text, "" before 08:00) of the previous simulated step; a run
    /// empties it at its start.
    std::string simlastslotkey;

    std::int32_t screeningresultcount() const { return static_cast<std::int32_t>(screeningresulttable.size()); }
    int receivedcount() const { return static_cast<int>(receivedstocks.size()); }
    int registeredcount() const { return static_cast<int>(registeredstocks.size()); }
};

extern screeningwindowrecord screeningwindow;

/// Start values (tests).
void screeningwindowreset();

/// The day-file choice's text up to its first "." ("qarnt0003").
std::string dayfilechoicestem();
/// The number in characters 6 to 9 of the day-file choice's text, when they are numeric.
std::optional<int> dayfilechoicenumber();

}  // namespace qarn::realtime
