#pragma once
// The kagi line over the n closes ending at a series' display end plus the offset: it
// turns only when the close moves r percent or more against its direction. Measured as
// (X / close - 1) * 100: a fall counts from r up, a rise from -r down. The builder fills
// the caller's line array, rows 1 .. n (grown to n rows when it is shorter), with one line
// value per bar; bars without data leave dflt in their cell.

#include <optional>
#include <vector>

#include "platform/table.h"

namespace qarn::indicators {

/// How the closes of a series enter the line.
struct KagiRules {
    /// Ratios taken step by step in 32-bit floats (minute bars) rather than in extended
    /// precision, and a close of 0 that a ratio would divide by fails the line.
    bool floatratios = false;
};

/// Builds the line over the closes closeat(1) .. closeat(n) (nothing for a bar without
/// data, whose cell keeps dflt and which tests nothing) into line rows 1 .. n, and the
/// turning values in order into turns. False when the line failed.
template <typename CloseAt>
bool buildkagi(CloseAt closeat, int n, int r, KagiRules rules, platform::Table<float>& line,
               int dflt, std::vector<float>& turns);

/// Number of reversals of the line (0 when the window reaches before bar 1).
int kagiturncountdaily(int n, int r, int offset, platform::Table<float>& line, int dflt);
int kagiturncountmonthly(int n, int r, int offset, platform::Table<float>& line, int dflt);
int kagiturncountsecond(int n, int r, int offset, platform::Table<float>& line, int dflt);
/// The weekly line ends at weeklydisplayendindex + offset; a window that begins at week 1 or
/// later and ends past the newest week throws std::out_of_range.
int kagiturncountweekly(int n, int r, int offset, platform::Table<float>& line, int dflt);

/// The turning value k reversals back from the last (k = 0 the last), or dflt.
float kagivaluedaily(int n, int r, int k, int offset, platform::Table<float>& line, int dflt);
float kagivaluemonthly(int n, int r, int k, int offset, platform::Table<float>& line, int dflt);
float kagivaluesecond(int n, int r, int k, int offset, platform::Table<float>& line, int dflt);
/// The weekly value: a turning number past the last turn but within n gives 0, one past n
/// throws std::out_of_range (as does a window past the newest week).
float kagivalueweekly(int n, int r, int k, int offset, platform::Table<float>& line, int dflt);

namespace kagidetail {

enum class Direction { none, falling, rising };
constexpr float notrough = 1e9f;

/// (reference / close - 1) * 100, stored as a float.
inline float change(float reference, float close, KagiRules rules)
{
    if (rules.floatratios) {
        const float ratio = reference / close;
        const float less = ratio - 1.0f;
        return less * 100.0f;
    }
    return static_cast<float>((static_cast<long double>(reference) / close - 1) * 100);
}

}  // namespace kagidetail

template <typename CloseAt>
bool buildkagi(CloseAt closeat, int n, int r, KagiRules rules, platform::Table<float>& line,
               int dflt, std::vector<float>& turns)
{
    using kagidetail::Direction;
    turns.clear();
    if (line.size() < static_cast<std::size_t>(n)) {
        line.resize(static_cast<std::size_t>(n));
    }
    const auto missing = static_cast<float>(dflt);
    const auto threshold = static_cast<float>(r);
    Direction direction = Direction::none;
    float peak = 0;
    float trough = kagidetail::notrough;
    long long mark = 0;
    for (long long p = 1; p <= n; ++p) {
        line[p] = missing;
        const std::optional<float> bar = closeat(p);
        if (!bar) {
            continue;
        }
        const float close = *bar;
        line[p] = close;
        if (p == 1 || line[p - 1] == missing) {
            continue;
        }
        if (rules.floatratios && close == 0) {
            return false;  // every ratio divides by the close
        }
        const float held = line[p - 1];
        auto turnat = [&](float value, Direction next) {
            for (long long cell = mark < 1 ? 1 : mark; cell <= p; ++cell) {
                line[cell] = value;
            }
            mark = p + 1;
            direction = next;
            turns.push_back(value);
        };
        const auto change = [&](float reference) { return kagidetail::change(reference, close, rules); };
        if (direction == Direction::none && change(held) >= threshold) {
            line[p] = held;
            direction = Direction::falling;
        } else if (direction == Direction::none && change(held) <= -threshold) {
            line[p] = held;
            direction = Direction::rising;
        } else if (direction == Direction::falling && change(trough) <= -threshold) {
            turnat(trough, Direction::rising);
        } else if (direction == Direction::rising && change(peak) >= threshold) {
            turnat(peak, Direction::falling);
        } else {
            line[p] = held;
        }
        if (direction == Direction::rising && peak <= close) {
            peak = close;
            trough = kagidetail::notrough;
            mark = p;
        } else if (direction == Direction::falling && trough >= close) {
            trough = close;
            peak = 0;
            mark = p;
        }
    }
    return true;
}

}  // namespace qarn::indicators
