#include "indicators/kagi.h"

#include "indicators/series.h"

#include <vector>

namespace qarn::indicators {

namespace {

/// Builds the line into rows 1 .. n and returns the turning values in order.
const std::vector<float>& build(const Series& series, long long anchor, int n, int r, int offset,
                                platform::Table<float>& line, int dflt)
{
    // Reused between calls so that a screening run does not allocate per value.
    thread_local std::vector<float> turns;
    turns.clear();
    const long long begin = anchor + offset - n + 1;
    if (n < 1) {
        return turns;
    }
    const auto closeat = [&](long long p) -> std::optional<float> {
        const long long i = begin + p - 1;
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
    long long number = static_cast<long long>(turns.size()) + k;
    if (number < 1 || number > static_cast<long long>(turns.size())) {
        return static_cast<float>(dflt);
    }
    return turns[static_cast<std::size_t>(number - 1)];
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
    return turncount(secondseries(), store::displayendindex, n, r, offset, line, dflt);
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
