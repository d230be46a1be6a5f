/*
 * Gives access to what a run left behind: it picks the record of a series and turns an item number
 * or a point into a value. Items up to 5 come from the run's results and the later ones from the
 * three pattern points, with an empty optional where there is no value. The lookups by item and by
 * point leave the record unchanged.
 */
#include "formula/mpoint_records.h"

namespace qarn::formula {

mpointrecord& MpointRecords::of(store::MinuteSeries series)
{
    switch (series) {
    case store::MinuteSeries::x:
        return minutex;
    case store::MinuteSeries::y:
        return minutey;
    case store::MinuteSeries::second:
        return minute2;
    // The base series lands here, as does any value without a case of its own.
    default:
        return minute;
    }
}

namespace {

std::optional<double> resultitem(const mpointrecord& record, int item)
{
    if (record.breakcount < 1) {
        return std::nullopt;
    }
    switch (item) {
    case 0:
        return record.breakatoffset;
    case 1:
        return record.breakprice;
    case 2:
        return record.breaktime;
    case 3:
        return record.losscutprice;
    case 4:
        return record.breakcount;
    // Reached for item 5 alone, since mpointitem passes on 0 to 5.
    default:
        return record.breakstreak;
    }
}

std::optional<double> pointitem(const mpointpoint& point, int field, bool needstime)
{
    if (needstime && point.time == 0) {
        return std::nullopt;
    }
    const double fields[] = {point.high, point.low, point.time};
    return fields[field];
}

}  // namespace

std::optional<double> mpointitem(const mpointrecord& record, int item, MpointItemRule rule)
{
    if (item < 0 || item > 14) {
        return std::nullopt;
    }
    if (item <= 5) {
        return resultitem(record, item);
    }
    // Minute points stay readable before any break, so this test applies to the daily rule alone.
    if (rule == MpointItemRule::daily && record.breakcount < 1) {
        return std::nullopt;
    }
    const mpointpoint* points[] = {&record.m1, &record.m2, &record.m3};
    const int index = item - 6;
    // Item 10 gives index 4: 4 / 3 picks points[1], which is M2, and 4 % 3 picks field 1, its low.
    return pointitem(*points[index / 3], index % 3, rule == MpointItemRule::minute);
}

double mpointtime(const mpointrecord& record, MpointPoint point)
{
    switch (point) {
    case MpointPoint::m1:
        return record.m1.time;
    case MpointPoint::m2:
        return record.m2.time;
    case MpointPoint::m3:
        return record.m3.time;
    default:
        return record.breaktime;
    }
}

}  // namespace qarn::formula
