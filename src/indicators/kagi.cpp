/*
 * Builds a kagi line from a window of closes and reports how many turns it has or the value of one
 * of them. The daily, monthly and second-stock functions go through turncount and turningvalue to
 * build, which feeds the closes to buildkagi; the weekly ones go through buildweekly, which adds a
 * range check that throws. The turns sit in one list per thread that the next build overwrites, so
 * a returned reference must be read before building again.
 */
#include "indicators/kagi.h"

#include "indicators/series.h"

#include <stdexcept>
#include <vector>

namespace qarn::indicators {

namespace {

/// Builds the line into rows 1 .. n and returns the turning values in order.
const std::vector<float>& build(const Series& series, long long anchor, int n, int r, int offset,
                                platform::Table<float>& line, int dflt)
{
    // Reused between calls so that a screening run does not allocate per value.
    thread_local std::vector<float> turns;
    // Cleared before the early return, so that n below 1 gives no turns instead of those of the
    // previous call. In that case line is left untouched.
    turns.clear();
    // With anchor 100, offset -10 and n 20, begin is 71, and rows 1 to 20 are bars 71 to 90.
    const long long begin = anchor + offset - n + 1;
    if (n < 1) {
        return turns;
    }
    const auto closeat = [&](long long p) -> std::optional<float> {
        const long long i = begin + p - 1;
        // A window that begins before bar 1 yields no close for any row, even for rows whose bars
        // exist.
        if (begin < 1 || !series.contains(i) || !series.hasdata(i)) {
            return std::nullopt;
        }
        return series.close(i);
    };
    buildkagi(closeat, n, r, KagiRules{}, line, dflt, turns);
    return turns;
}

int turncount(const Series& series, long long anchor, int n, int r, int offset, platform::Table<float>& line,
              int dflt)
{
    return static_cast<int>(build(series, anchor, n, r, offset, line, dflt).size());
}

float turningvalue(const Series& series, long long anchor, int n, int r, int k, int offset,
                   platform::Table<float>& line, int dflt)
{
    const std::vector<float>& turns = build(series, anchor, n, r, offset, line, dflt);
    // k counts back from the newest turn: with 5 turns, k 0 is the fifth and k -1 the fourth,
    // stored at index 3.
    long long number = static_cast<long long>(turns.size()) + k;
    if (number < 1 || number > static_cast<long long>(turns.size())) {
        return static_cast<float>(dflt);
    }
    return turns[static_cast<std::size_t>(number - 1)];
}

/// The weekly window ends at the weekly chart's display end plus the offset; once it
/// begins at week 1 or later it must not reach past the newest week.
const std::vector<float>& buildweekly(int n, int r, int offset, platform::Table<float>& line, int dflt)
{
    const Series weeks = weeklyseries();
    const long long end = static_cast<long long>(store::weeklydisplayendindex) + offset;
    // A window that begins before week 1 is let through, because build then finds no close in it.
    // The throw comes before build, so line is unchanged.
    if (n >= 1 && end - n + 1 >= 1 && end > weeks.last()) {
        throw std::out_of_range("a kagi window past the newest week");
    }
    return build(weeks, store::weeklydisplayendindex, n, r, offset, line, dflt);
}

}  // namespace

int kagiturncountdaily(int n, int r, int offset, platform::Table<float>& line, int dflt)
{
    return turncount(dailyseries(), store::displayendindex, n, r, offset, line, dflt);
}

int kagiturncountmonthly(int n, int r, int offset, platform::Table<float>& line, int dflt)
{
    return turncount(monthlyseries(), store::monthlydisplayendindex, n, r, offset, line, dflt);
}

int kagiturncountsecond(int n, int r, int offset, platform::Table<float>& line, int dflt)
{
    // The second stock's window ends at the same display index as the chart stock's daily window.
    return turncount(secondseries(), store::displayendindex, n, r, offset, line, dflt);
}

int kagiturncountweekly(int n, int r, int offset, platform::Table<float>& line, int dflt)
{
    return static_cast<int>(buildweekly(n, r, offset, line, dflt).size());
}

float kagivalueweekly(int n, int r, int k, int offset, platform::Table<float>& line, int dflt)
{
    const std::vector<float>& turns = buildweekly(n, r, offset, line, dflt);
    const long long number = static_cast<long long>(turns.size()) + k;
    if (number < 1) {
        return static_cast<float>(dflt);
    }
    // With n 10 and 3 turns, k 2 asks for number 5 and gets 0, while k 8 asks for 11 and throws.
    // The other series return dflt in both cases.
    if (number > n) {
        throw std::out_of_range("a turning point beyond the window");
    }
    // A number past the last turn but within the window has no turn yet: 0.
    return number <= static_cast<long long>(turns.size()) ? turns[static_cast<std::size_t>(number - 1)] : 0.0f;
}

float kagivaluedaily(int n, int r, int k, int offset, platform::Table<float>& line, int dflt)
{
    return turningvalue(dailyseries(), store::displayendindex, n, r, k, offset, line, dflt);
}

float kagivaluemonthly(int n, int r, int k, int offset, platform::Table<float>& line, int dflt)
{
    return turningvalue(monthlyseries(), store::monthlydisplayendindex, n, r, k, offset, line, dflt);
}

float kagivaluesecond(int n, int r, int k, int offset, platform::Table<float>& line, int dflt)
{
    return turningvalue(secondseries(), store::displayendindex, n, r, k, offset, line, dflt);
}

}  // namespace qarn::indicators
