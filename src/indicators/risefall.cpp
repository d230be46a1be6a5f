/*
 * Adds up volume, price moves or bar counts for the bars of a window that move in one chosen
 * direction. The exported functions fix the series, the direction and the treatment of bars
 * without volume, then call one of three shared loops. Each loop first asks for the window's
 * bounds and answers dflt when there are none. Volume sums and counts carry unchanged bars forward
 * to the next moving bar, while the sums of price moves have nothing to carry.
 */
#include "indicators/risefall.h"

#include "indicators/series.h"

#include <optional>

namespace qarn::indicators {

namespace {

enum class Direction { up, down };
// The one mode value that compares with the previous close; the code tests for it alone, so any
// other number selects the bar's own open.
constexpr int closemode = 0;

bool novolume(const store::dailybar& bar) { return bar.volume == -1 || bar.volume == 0; }

/// +1 when bar i moves in the measured direction, -1 when it moves the other way, 0 when
/// its close equals the compared price.
int movement(const Series& series, long long i, int mode, Direction direction)
{
    // Close mode reads bar i - 1, which is why a window may not start at the first bar of the
    // series.
    float compared = mode == closemode ? series.close(i - 1) : series[i].open;
    float close = series.close(i);
    int rise = close > compared ? 1 : (close < compared ? -1 : 0);
    // The sign flip leaves 0 as it is, so an unchanged bar is unchanged in both directions. A
    // close of 102 after 100 gives 1 for up and -1 for down.
    return direction == Direction::up ? rise : -rise;
}

/// The bars s .. e of the window, which needs bar s - 1; nothing when there is no value
/// to compute (the caller then answers dflt, or 0 for n below 1).
struct Bars {
    // The default bounds 0 and -1 describe an empty window: a loop from first to end makes no pass
    // and its total stays 0.
    long long first = 0;
    long long end = -1;
};

std::optional<Bars> windowbars(const Series& series, int n, int offset)
{
    // The same as asking that first - 1 be at least 1. With the newest bar at 10 and offset 0, n
    // of 9 gives bars 2 to 10, while n of 10 is refused. This test precedes the one for n, so a
    // positive offset gives dflt even when n is 0.
    if (series.last() < static_cast<long long>(n) - offset + 1 || offset > 0) {
        return std::nullopt;
    }
    long long end = static_cast<long long>(series.last()) + offset;
    if (n <= 0) {
        return Bars{};
    }
    return Bars{end - n + 1, end};
}

// Volumes 100, 50 and 70 on a rising, an unchanged and a rising bar give 220 for up: 100 at once,
// 50 carried, then 70 and the carry together. If the last bar falls instead, the 50 is dropped and
// the result is 100.
float directionvolumesum(const Series& series, int n, int offset, int dflt, Direction direction)
{
    auto bars = windowbars(series, n, offset);
    if (!bars) {
        return static_cast<float>(dflt);
    }
    float total = 0;
    float carried = 0;
    for (long long i = bars->first; i <= bars->end; ++i) {
        // Passing over a bar leaves the carry untouched, but the next bar is still compared with
        // the passed-over bar's close, not with an earlier one.
        if (novolume(series[i])) {
            continue;
        }
        float volume = series[i].volume;
        int moved = movement(series, i, closemode, direction);
        if (moved > 0) {
            total = total + volume + carried;
            carried = 0;
        } else if (moved < 0) {
            // A move the other way ends the run of unchanged bars, so their volume must not reach
            // a later bar in the measured direction.
            carried = 0;
        } else {
            carried += volume;
        }
    }
    return total;
}

float movesum(const Series& series, int n, int offset, int mode, int dflt, Direction direction, bool skipnovolume)
{
    auto bars = windowbars(series, n, offset);
    if (!bars) {
        return static_cast<float>(dflt);
    }
    float total = 0;
    for (long long i = bars->first; i <= bars->end; ++i) {
        if (skipnovolume && novolume(series[i])) {
            continue;
        }
        // The difference is taken in double and rounded to float only when stored in total;
        // subtracting in float could change the last digits of the sum.
        double compared = mode == closemode ? series.close(i - 1) : series[i].open;
        double change = static_cast<double>(series.close(i)) - compared;
        double measured = direction == Direction::up ? change : -change;
        // Falls are added as positive amounts: a close of 98 after 100 adds 2 for down and nothing
        // for up.
        if (measured > 0) {
            total = static_cast<float>(total + measured);
        }
    }
    return total;
}

// The moves up, unchanged, unchanged, up, down count 4 for up, as the second rise brings the two
// carried bars with it, and 1 for down.
float count(const Series& series, int n, int offset, int mode, int dflt, Direction direction, bool novolumeunchanged)
{
    auto bars = windowbars(series, n, offset);
    if (!bars) {
        return static_cast<float>(dflt);
    }
    int counted = 0;
    int carried = 0;
    for (long long i = bars->first; i <= bars->end; ++i) {
        // With novolumeunchanged set, a bar without volume joins the carry whatever its price did,
        // so it can still be counted later; in movesum such a bar is left out for good.
        int moved = novolumeunchanged && novolume(series[i]) ? 0 : movement(series, i, mode, direction);
        if (moved > 0) {
            counted += 1 + carried;
            carried = 0;
        } else if (moved < 0) {
            carried = 0;
        } else {
            ++carried;
        }
    }
    return static_cast<float>(counted);
}

}  // namespace

float upbarvolumesumdaily(int n, int offset, int dflt)
{
    return directionvolumesum(dailyseries(), n, offset, dflt, Direction::up);
}
float upbarvolumesumsecond(int n, int offset, int dflt)
{
    return directionvolumesum(secondseries(), n, offset, dflt, Direction::up);
}
float upbarvolumesummonthly(int n, int offset, int dflt)
{
    return directionvolumesum(monthlyseries(), n, offset, dflt, Direction::up);
}
// Over the same window a bar's volume enters at most one of the up and down sums, since the next
// moving bar decides where a carry goes. Unchanged bars at the window's end enter neither.
float downbarvolumesumdaily(int n, int offset, int dflt)
{
    return directionvolumesum(dailyseries(), n, offset, dflt, Direction::down);
}
float downbarvolumesumsecond(int n, int offset, int dflt)
{
    return directionvolumesum(secondseries(), n, offset, dflt, Direction::down);
}
float downbarvolumesummonthly(int n, int offset, int dflt)
{
    return directionvolumesum(monthlyseries(), n, offset, dflt, Direction::down);
}

float upbarvolumesumweekly(int n, int offset, int dflt)
{
    return directionvolumesum(weeklyseries(), n, offset, dflt, Direction::up);
}
float downbarvolumesumweekly(int n, int offset, int dflt)
{
    return directionvolumesum(weeklyseries(), n, offset, dflt, Direction::down);
}

// The false lets a daily bar without volume add its price move like any other bar.
float upbarrisesumdaily(int n, int offset, int mode, int dflt)
{
    return movesum(dailyseries(), n, offset, mode, dflt, Direction::up, false);
}
float upbarrisesumsecond(int n, int offset, int dflt)
{
    return movesum(secondseries(), n, offset, closemode, dflt, Direction::up, false);
}
float upbarrisesummonthly(int n, int offset, int mode, int dflt)
{
    return movesum(monthlyseries(), n, offset, mode, dflt, Direction::up, true);
}
float downbarfallsumdaily(int n, int offset, int mode, int dflt)
{
    return movesum(dailyseries(), n, offset, mode, dflt, Direction::down, false);
}
float downbarfallsumsecond(int n, int offset, int dflt)
{
    return movesum(secondseries(), n, offset, closemode, dflt, Direction::down, false);
}
float downbarfallsummonthly(int n, int offset, int mode, int dflt)
{
    return movesum(monthlyseries(), n, offset, mode, dflt, Direction::down, true);
}

float upbarrisesumweekly(int n, int offset, int mode, int dflt)
{
    return movesum(weeklyseries(), n, offset, mode, dflt, Direction::up, true);
}
float downbarfallsumweekly(int n, int offset, int mode, int dflt)
{
    return movesum(weeklyseries(), n, offset, mode, dflt, Direction::down, true);
}

float upbarcountdaily(int n, int offset, int mode, int dflt)
{
    return count(dailyseries(), n, offset, mode, dflt, Direction::up, false);
}
float upbarcountsecond(int n, int offset, int mode, int dflt)
{
    return count(secondseries(), n, offset, mode, dflt, Direction::up, false);
}
float upbarcountmonthly(int n, int offset, int mode, int dflt)
{
    return count(monthlyseries(), n, offset, mode, dflt, Direction::up, true);
}
// For n of 1 or more, the up and down counts of one window add up to n less the unchanged bars at
// its end.
float downbarcountdaily(int n, int offset, int mode, int dflt)
{
    return count(dailyseries(), n, offset, mode, dflt, Direction::down, false);
}
float downbarcountsecond(int n, int offset, int mode, int dflt)
{
    return count(secondseries(), n, offset, mode, dflt, Direction::down, false);
}
float downbarcountmonthly(int n, int offset, int mode, int dflt)
{
    return count(monthlyseries(), n, offset, mode, dflt, Direction::down, true);
}
float upbarcountweekly(int n, int offset, int mode, int dflt)
{
    return count(weeklyseries(), n, offset, mode, dflt, Direction::up, true);
}
float downbarcountweekly(int n, int offset, int mode, int dflt)
{
    return count(weeklyseries(), n, offset, mode, dflt, Direction::down, true);
}

}  // namespace qarn::indicators
