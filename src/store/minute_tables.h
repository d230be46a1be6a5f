#pragma once
// The four loaded minute series of the chart stock (base, X and Y bar lengths) and of the
// second stock: the bars of every time slot of the loaded days, the packed series of the
// bars that count, the slot-to-packed-bar maps, and the state the minute loaders and the
// bar-index lookups share with the chart window and the real-time side.

#include <cstdint>

#include "platform/dates.h"
#include "platform/table.h"

namespace qarn::store {

/// One bar of a minute series. volume -1 = no trade in the bar.
struct minutebar {
    platform::DateTime datetime = 0;  // start of the bar
    float open = 0;
    float high = 0;
    float low = 0;
    float close = 0;
    float volume = 0;
    float pricetickcount = 0;
    float volumetickcount = 0;
    float askquantity = 0;
    float asktotalquantity = 0;
    float bidquantity = 0;
    float bidtotalquantity = 0;
    float askprice = 0;
    float bidprice = 0;
    float averageprice = 0;  // volume-weighted; 0 without volume
    friend bool operator==(const minutebar&, const minutebar&) = default;
};

using MinuteBarTable = platform::Table<minutebar>;
using BarIndexMap = platform::Table<std::int32_t>;

/// Which of the four minute series.
enum class MinuteSeries { base, x, y, second };

// Time-slot arrays: positions 1 .. minutefilecount x bars per day; position
// (n - 1) x B + k holds bar k of day file n. Positions of days not loaded are all zero.
extern MinuteBarTable minutebars;
extern MinuteBarTable minutebarsx;
extern MinuteBarTable minutebarsy;
extern MinuteBarTable minutebarssecond;

// Packed series: bars 1 .. count are the kept slots, oldest first.
extern MinuteBarTable packedminutebars;
extern MinuteBarTable packedminutebarsx;
extern MinuteBarTable packedminutebarsy;
extern MinuteBarTable packedminutebarssecond;

// Slot-to-packed-bar maps: the latest packed bar at or before each slot (0 = none).
extern BarIndexMap minutebarmap;
extern BarIndexMap minutebarmapx;
extern BarIndexMap minutebarmapy;
extern BarIndexMap minutebarmapsecond;

// Packed bar counts after the last build.
extern std::int32_t minutebarcount;
extern std::int32_t minutebarcountx;
extern std::int32_t minutebarcounty;
extern std::int32_t minutebarcountsecond;

/// Slots of the shown days (slots per day x DaytimeFileViewcount), set by each build.
extern std::int32_t minuteviewslots, minuteviewslotsx, minuteviewslotsy;
/// Display end (a slot position) of the minute views, where the minute tables open; a build
/// sets it to the newest traded slot of the shown days while it is 0 or where the build
/// before set it, and leaves a position a scroll set.
extern std::int32_t minutedisplayend, minutedisplayendx, minutedisplayendy;
/// Slots (0 or negative) by which packing stops before the end slot during a replay of
/// the day; a positive value is reset to 0 by the next build.
extern std::int32_t barindexendshift, barindexendshiftx, barindexendshifty;

// Daily bar of the trading day before the shown minute day (chart stock, second stock).
extern float previousdayopen, previousdayhigh, previousdaylow, previousdayclose, previousdayvolume;
extern float previousdayopensecond, previousdayhighsecond, previousdaylowsecond,
    previousdayclosesecond, previousdayvolumesecond;

// State that the chart window and the real-time windows set for the minute loaders.
/// Number (1 .. minutefilecount) of the minute day file the minute charts show.
extern int minutedisplayday;
/// -1: a newly opened stock keeps the previous stock's date.
extern int keepviewdate;
/// -1: bars from 16:00 to 08:59 are stored without trade (day session only).
extern int eveningdataoff;
/// -1: the next minute load repacks even when its newest bar is unchanged.
extern int minuteforcerebuild;
/// -1 while the real-time analysis goes through today's minute data.
extern int realtimeanalysisactive;

/// The tables and values that belong to one series (the pointers are null where the
/// series has no such value: series 2 has no end shift and no view values).
struct MinuteSeriesRefs {
    MinuteBarTable& bars;
    MinuteBarTable& packed;
    BarIndexMap& map;
    std::int32_t& count;
    std::int32_t* endshift;
    std::int32_t* viewslots;
    std::int32_t* displayend;
};
MinuteSeriesRefs minuteseriesrefs(MinuteSeries series);

/// The generation of a series: a number that every load, refresh and rebuild of the series
/// (and every reset of the tables) raises, never given twice in one run. A cache of values
/// computed over a series keeps it with its entries: an entry whose number differs from
/// the series' is stale.
std::uint64_t minuteseriesgeneration(MinuteSeries series);
/// Marks the series as changed (its slots, packed bars or map were written).
void raiseminuteseriesgeneration(MinuteSeries series);

/// Empties every series and resets every value above (tests).
void resetminutetables();

}  // namespace qarn::store
