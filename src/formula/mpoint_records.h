#pragma once
// What the M-point searches leave for the formula words, the minute charts and the M-point
// report: one record per series (daily, and the minute series base, ２, Ｘ and Ｙ) with the
// points of the pattern last followed and the results of the last run, the breaks of the
// last base run, and the working list the runs reuse. The records outlive a call: a word
// with a search mode other than 0 and 2 reads what the previous run of its series left.

#include "store/minute_tables.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qarn::formula {

/// The low of a point that is not set.
constexpr double mpointemptylow = 999999999;

/// One point of a pattern: the prices of the bar it was taken from (one of them perhaps
/// widened since) and that bar's date-time. A time of 0 means the point is not set.
struct mpointpoint {
    double high = 0;
    double low = mpointemptylow;
    double time = 0;
};

/// The search state: M1 (the base extreme), M2 (the counter extreme after it), M3 (the
/// retracement after M2), and the number of bars the last search or break walk consumed
/// (0 when it found nothing).
struct mpointstate {
    mpointpoint m1;
    mpointpoint m2;
    mpointpoint m3;
    std::int32_t legbars = 0;
};

/// What the last run found in its window, for the requested orientation.
struct mpointresult {
    std::int32_t breakatoffset = 0;  // 1: the latest break lies on the window's last bar
    std::int32_t breakcount = 0;     // breaks in the window
    std::int32_t breakstreak = 0;    // latest breaks after the last opposite break
    double breakprice = 0;           // the M2 level the latest break went beyond
    double losscutprice = 0;         // the M3 extreme of the latest break's pattern
    double breaktime = 0;            // date-time of the latest break's bar
};

/// The record of one series.
struct mpointrecord : mpointstate, mpointresult {};

/// The daily record also counts the breaks of each orientation of the last run.
struct mpointdaily : mpointrecord {
    std::int32_t risingbreaks = 0;
    std::int32_t fallingbreaks = 0;
};

/// One break of the last base run, in time order.
struct mpointbreakentry {
    double breakprice = 0;    // M2 value
    double losscutprice = 0;  // M3 value
    double m1price = 0;       // M1 value (buy: its low; sell: its high)
    double m1time = 0;
    double m2time = 0;
    double m3time = 0;
    double breaktime = 0;
};

struct MpointRecords {
    mpointdaily daily;
    mpointrecord minute;
    mpointrecord minute2;
    mpointrecord minutex;
    mpointrecord minutey;
    /// The breaks of the last base minute run (as many as its breakcount).
    std::vector<mpointbreakentry> mpointbreaklist;
    /// Break times of a run's requested orientation, kept to spare an allocation per call.
    std::vector<double> breaktimes;

    mpointrecord& of(store::MinuteSeries series);
};

/// Which rule decides that an item has no value: the daily word fails every item while
/// its record holds no break; the minute words fail items 0 to 5 so, and the point items
/// 6 to 14 while that point's time is 0.
enum class MpointItemRule { daily, minute };

/// Item 0 to 14 of a record: 0 breakatoffset, 1 breakprice, 2 breaktime, 3 losscutprice,
/// 4 breakcount, 5 breakstreak, 6 to 8 M1 high, low and time, 9 to 11 M2's, 12 to 14 M3's.
/// Nothing for an item without a value and for any other item number.
std::optional<double> mpointitem(const mpointrecord& record, int item, MpointItemRule rule);

/// The points whose date-times the "dailypmpoint…" argument words hand over.
enum class MpointPoint { breakbar, m1, m2, m3 };

/// The date-time of a point of a record (0 while it is not set).
double mpointtime(const mpointrecord& record, MpointPoint point);

}  // namespace qarn::formula
