/*
 * Holds the global tables and values of the four minute series and ties each series' set together.
 * Code that works on one series by its MinuteSeries value gets references to that series' globals
 * from minuteseriesrefs, so writes through them change the shared state directly. Whoever writes a
 * series then calls raiseminuteseriesgeneration, which is what lets caches keyed by the generation
 * notice the change; nothing here raises it on a plain write.
 */
#include "store/minute_tables.h"

#include <array>

namespace qarn::store {

MinuteBarTable minutebars;
MinuteBarTable minutebarsx;
MinuteBarTable minutebarsy;
MinuteBarTable minutebarssecond;

MinuteBarTable packedminutebars;
MinuteBarTable packedminutebarsx;
MinuteBarTable packedminutebarsy;
MinuteBarTable packedminutebarssecond;

BarIndexMap minutebarmap;
BarIndexMap minutebarmapx;
BarIndexMap minutebarmapy;
BarIndexMap minutebarmapsecond;

std::int32_t minutebarcount = 0;
std::int32_t minutebarcountx = 0;
std::int32_t minutebarcounty = 0;
std::int32_t minutebarcountsecond = 0;

std::int32_t minuteviewslots = 0, minuteviewslotsx = 0, minuteviewslotsy = 0;
std::int32_t minutedisplayend = 0, minutedisplayendx = 0, minutedisplayendy = 0;
std::int32_t barindexendshift = 0, barindexendshiftx = 0, barindexendshifty = 0;

float previousdayopen = 0, previousdayhigh = 0, previousdaylow = 0, previousdayclose = 0,
      previousdayvolume = 0;
float previousdayopensecond = 0, previousdayhighsecond = 0, previousdaylowsecond = 0,
      previousdayclosesecond = 0, previousdayvolumesecond = 0;

int minutedisplayday = 0;
int keepviewdate = 0;
int eveningdataoff = 0;
int minuteforcerebuild = 0;
int realtimeanalysisactive = 0;

namespace {

// One counter serves all four series. If base is raised, then x, then base again, they get 1, 2
// and 3, so a number is not shared between series either.
std::uint64_t lastgeneration = 0;
// Indexed by the MinuteSeries value, base 0 to second 3; a fifth series needs a larger array. 0
// means not raised yet.
std::array<std::uint64_t, 4> generations{};

}  // namespace

std::uint64_t minuteseriesgeneration(MinuteSeries series)
{
    return generations[static_cast<std::size_t>(series)];
}

void raiseminuteseriesgeneration(MinuteSeries series)
{
    generations[static_cast<std::size_t>(series)] = ++lastgeneration;
}

MinuteSeriesRefs minuteseriesrefs(MinuteSeries series)
{
    // The last three members are pointers of one type, so a swapped order would still compile: end
    // shift, view slots, display end.
    switch (series) {
    case MinuteSeries::x:
        return {minutebarsx, packedminutebarsx, minutebarmapx, minutebarcountx,
                &barindexendshiftx, &minuteviewslotsx, &minutedisplayendx};
    case MinuteSeries::y:
        return {minutebarsy, packedminutebarsy, minutebarmapy, minutebarcounty,
                &barindexendshifty, &minuteviewslotsy, &minutedisplayendy};
    case MinuteSeries::second:
        // Callers must test these pointers before following them.
        return {minutebarssecond, packedminutebarssecond, minutebarmapsecond, minutebarcountsecond,
                nullptr, nullptr, nullptr};
    default:
        return {minutebars, packedminutebars, minutebarmap, minutebarcount,
                &barindexendshift, &minuteviewslots, &minutedisplayend};
    }
}

void resetminutetables()
{
    for (MinuteBarTable* table : {&minutebars, &minutebarsx, &minutebarsy, &minutebarssecond,
                                  &packedminutebars, &packedminutebarsx, &packedminutebarsy,
                                  &packedminutebarssecond}) {
        table->clear();
    }
    for (BarIndexMap* map : {&minutebarmap, &minutebarmapx, &minutebarmapy, &minutebarmapsecond}) {
        map->clear();
    }
    minutebarcount = minutebarcountx = minutebarcounty = minutebarcountsecond = 0;
    minuteviewslots = minuteviewslotsx = minuteviewslotsy = 0;
    minutedisplayend = minutedisplayendx = minutedisplayendy = 0;
    barindexendshift = barindexendshiftx = barindexendshifty = 0;
    previousdayopen = previousdayhigh = previousdaylow = previousdayclose = previousdayvolume = 0;
    previousdayopensecond = previousdayhighsecond = previousdaylowsecond = 0;
    previousdayclosesecond = previousdayvolumesecond = 0;
    minutedisplayday = keepviewdate = eveningdataoff = minuteforcerebuild = 0;
    realtimeanalysisactive = 0;
    // Generations are raised, not set back to 0: a restarted count would repeat old numbers, and a
    // cache entry from before the reset could match again.
    for (MinuteSeries series :
         {MinuteSeries::base, MinuteSeries::x, MinuteSeries::y, MinuteSeries::second}) {
        raiseminuteseriesgeneration(series);
    }
}

}  // namespace qarn::store
