#include "indicators/kagi.h"

#include "indicators/series.h"

#include <vector>

namespace qarn::indicators {

namespace {

enum class Direction { none, falling, rising };

constexpr float notrough = 1e9f;

/// (reference / close - 1) * 100 in extended precision, stored as a float.
float change(float reference, float close)
{
    return static_cast<float>((static_cast<long double>(reference) / close - 1) * 100);
}

/// Builds the line into rows 1 .. n and returns the turning values in order.
const std::vector<float>& build(const Series& series, long long anchor, int n, int r, int offset,
                                platform::Table<float>& line, int dflt)
{
    // Reused between calls so that a screening run does not allocate per value.
    thread_local std::vector<float> turns;
    turns.clear();
    long long end = anchor + offset;
    long long begin = end - n + 1;
    if (begin > end) {
        return turns;
    }
    if (line.size() < static_cast<std::size_t>(n)) {
        line.resize(static_cast<std::size_t>(n));
    }
    const auto missing = static_cast<float>(dflt);
    const auto threshold = static_cast<float>(r);
    Direction direction = Direction::none;
    float peak = 0;
    float trough = notrough;
    long long mark = 0;
    for (long long p = 1; p <= n; ++p) {
        long long i = begin + p - 1;
        line[p] = missing;
        if (begin < 1 || !series.contains(i) || !series.hasdata(i)) {
            continue;
        }
        float close = series.close(i);
        line[p] = close;
        if (p == 1 || line[p - 1] == missing) {
            continue;
        }
        float held = line[p - 1];
        auto turnat = [&](float value, Direction next) {
            for (long long cell = mark < 1 ? 1 : mark; cell <= p; ++cell) {
                line[cell] = value;
            }
            mark = p + 1;
            direction = next;
            turns.push_back(value);
        };
        if (direction == Direction::none && change(held, close) >= threshold) {
            line[p] = held;
            direction = Direction::falling;
        } else if (direction == Direction::none && change(held, close) <= -threshold) {
            line[p] = held;
            direction = Direction::rising;
        } else if (direction == Direction::falling && change(trough, close) <= -threshold) {
            turnat(trough, Direction::rising);
        } else if (direction == Direction::rising && change(peak, close) >= threshold) {
            turnat(peak, Direction::falling);
        } else {
            line[p] = held;
        }
        if (direction == Direction::rising && peak <= close) {
            peak = close;
            trough = notrough;
            mark = p;
        } else if (direction == Direction::falling && trough >= close) {
            trough = close;
            peak = 0;
            mark = p;
        }
    }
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
