#include "formula/mpoint_engine.h"

#include <stdexcept>
#include <string>

namespace qarn::formula {

namespace {

/// A kept price as the comparisons with a bar's 32-bit prices see it.
float kept(double price) { return static_cast<float>(price); }

double bartime(const store::dailybar& bar) { return bar.date; }
double bartime(const store::minutebar& bar) { return bar.datetime; }

template <typename Row>
void take(mpointpoint& point, const Row& bar)
{
    point = {bar.high, bar.low, bartime(bar)};
}

// The rules are written once, as the upward pattern reads them: M1's side is the low, M2's
// (the counter side) the high, "below" lies towards M1. The downward pattern swaps them.
template <bool upward>
struct Orientation {
    template <typename Row>
    static float barside(const Row& bar) { return upward ? bar.low : bar.high; }
    template <typename Row>
    static float barcounter(const Row& bar) { return upward ? bar.high : bar.low; }
    static double& side(mpointpoint& point) { return upward ? point.low : point.high; }
    static double& counter(mpointpoint& point) { return upward ? point.high : point.low; }
    static double side(const mpointpoint& point) { return upward ? point.low : point.high; }
    static double counter(const mpointpoint& point) { return upward ? point.high : point.low; }
    static bool below(float a, float b) { return upward ? a < b : a > b; }
    static bool above(float a, float b) { return upward ? a > b : a < b; }
    /// M2 is tested against its empty value without rounding.
    static bool m2set(const mpointpoint& m2)
    {
        return upward ? m2.high != 0 : m2.low != mpointemptylow;
    }
};

using Upward = Orientation<true>;
using Downward = Orientation<false>;

template <typename D>
bool atleast(float a, float b)
{
    return D::above(a, b) || a == b;
}

/// Whether a bar at M1's extreme reaches M2 far enough to restart M1 from it.
template <typename D>
bool reachesm2(float counter, const mpointstate& state, std::int16_t mode)
{
    const float m2counter = kept(D::counter(state.m2));
    if (mode == 0) {
        return atleast<D>(counter, m2counter);
    }
    return mode == 2 && D::above(counter, m2counter);
}

/// Whether a bar lies far enough beyond M1's bar to be M2: strictly in mode 0, at or
/// beyond it in mode 2; never in any other mode.
template <typename D>
bool clearsm1(float side, float counter, const mpointstate& state, std::int16_t mode)
{
    const float m1side = kept(D::side(state.m1));
    const float m1counter = kept(D::counter(state.m1));
    if (mode == 0) {
        return D::above(counter, m1counter) && D::above(side, m1side);
    }
    return mode == 2 && atleast<D>(counter, m1counter) && atleast<D>(side, m1side);
}

/// Restarts M1 from a bar beyond it, or from a bar at its extreme once a bar has reached
/// M2 again; a bar only at its extreme widens M1's counter price.
template <typename D, typename Row>
void placem1(const Row& bar, std::int16_t mode, mpointstate& state)
{
    const float side = D::barside(bar);
    const float counter = D::barcounter(bar);
    const float m1side = kept(D::side(state.m1));
    if (D::below(side, m1side) ||
        (side == m1side && state.m2.time != 0 && reachesm2<D>(counter, state, mode))) {
        take(state.m1, bar);
        state.m2 = {};
        state.m3 = {};
    } else if (side == m1side && atleast<D>(counter, kept(D::counter(state.m1)))) {
        D::counter(state.m1) = counter;
    }
}

/// Takes M2 from a bar beyond it that is clear of M1; a bar at M2's extreme widens M2's
/// other price.
template <typename D, typename Row>
void placem2(const Row& bar, std::int16_t mode, mpointstate& state)
{
    const float side = D::barside(bar);
    const float counter = D::barcounter(bar);
    if (!clearsm1<D>(side, counter, state, mode)) {
        return;
    }
    const float m2counter = kept(D::counter(state.m2));
    if (D::above(counter, m2counter)) {
        take(state.m2, bar);
    } else if (counter == m2counter && atleast<D>(kept(D::side(state.m2)), side)) {
        D::side(state.m2) = side;
    }
}

/// A bar that falls back inside M2's bar on both prices without going beyond M1.
template <typename D, typename Row>
bool retraces(const Row& bar, const mpointstate& state)
{
    const float side = D::barside(bar);
    return D::below(D::barcounter(bar), kept(D::counter(state.m2))) &&
           D::below(side, kept(D::side(state.m2))) && atleast<D>(side, kept(D::side(state.m1)));
}

template <typename D, typename Row>
void search(const MpointBars<Row>& bars, std::int32_t first, std::int32_t last,
            std::int16_t mode, mpointstate& state)
{
    state = {};
    for (std::int32_t position = first; position <= last; ++position) {
        const Row& bar = bars.rows[position - 1];
        placem1<D>(bar, mode, state);
        placem2<D>(bar, mode, state);
        if (D::m2set(state.m2) && retraces<D>(bar, state)) {
            take(state.m3, bar);
            state.legbars = position - first + 1;
            return;
        }
    }
}

template <typename D, typename Row>
MpointOutcome walk(const MpointBars<Row>& bars, std::int32_t first, std::int32_t last,
                   std::int16_t mode, mpointstate& state)
{
    bool m3lost = false;
    MpointOutcome outcome = MpointOutcome::none;
    std::int32_t walked = 0;
    for (std::int32_t position = first; position <= last; ++position) {
        const Row& bar = bars.rows[position - 1];
        const float side = D::barside(bar);
        const float counter = D::barcounter(bar);
        // A bar at M2's extreme that goes further on the other price widens M2; reaching M3
        // as well, it takes M3 away until a new retracement.
        if (counter == kept(D::counter(state.m2)) && D::below(side, kept(D::side(state.m2)))) {
            D::side(state.m2) = side;
            if (atleast<D>(kept(D::side(state.m3)), side)) {
                state.m3 = {};
                m3lost = true;
            }
        }
        // M3 moves to the deepest retracement; on an equal extreme to the later bar.
        if (retraces<D>(bar, state) && atleast<D>(kept(D::side(state.m3)), side)) {
            take(state.m3, bar);
            m3lost = false;
        }
        // Without M3 a bar beyond M2 rebuilds M2 instead of breaking it.
        if (m3lost) {
            placem2<D>(bar, mode, state);
        }
        const float m1side = kept(D::side(state.m1));
        if (!m3lost && atleast<D>(side, m1side) && D::above(counter, kept(D::counter(state.m2)))) {
            outcome = MpointOutcome::breakout;
        } else if (D::below(side, m1side)) {
            outcome = MpointOutcome::failure;
        }
        if (outcome != MpointOutcome::none) {
            walked = position - first + 1;
            break;
        }
    }
    // A newer pattern that completes before the deciding bar (or at all, when nothing was
    // decided) takes over. Searching past the deciding bar could not change the answer.
    if (!m3lost) {
        const std::int32_t searchlast = outcome == MpointOutcome::none ? last : first + walked - 2;
        mpointstate newer;
        search<D>(bars, first, searchlast, mode, newer);
        if (newer.legbars > 0) {
            state = newer;
            return MpointOutcome::newer;
        }
    }
    state.legbars = walked;
    return outcome;
}

/// One pass over bars first .. end: search, follow to the outcome, search again after it;
/// onbreak gets every break in time order.
template <typename D, typename Row, typename OnBreak>
void pass(const MpointBars<Row>& bars, std::int32_t first, std::int32_t end, std::int16_t mode,
          mpointstate& state, OnBreak onbreak)
{
    std::int32_t position = first;
    MpointOutcome outcome = MpointOutcome::none;
    while (position <= end) {
        if (outcome != MpointOutcome::newer) {
            search<D>(bars, position, end, mode, state);
            position += state.legbars;
        }
        if (state.legbars == 0 || position > end) {
            return;
        }
        outcome = walk<D>(bars, position, end, mode, state);
        if (outcome == MpointOutcome::none) {
            return;
        }
        position += state.legbars;
        if (outcome == MpointOutcome::breakout) {
            onbreak(mpointbreakentry{D::counter(state.m2), D::side(state.m3), D::side(state.m1),
                                     state.m1.time, state.m2.time, state.m3.time,
                                     bartime(bars.rows[position - 2])});
        }
    }
}

template <typename Row, typename OnBreak>
void passin(std::int16_t direction, const MpointBars<Row>& bars, std::int32_t first,
            std::int32_t end, std::int16_t mode, mpointstate& state, OnBreak onbreak)
{
    if (direction == 0) {
        pass<Upward>(bars, first, end, mode, state, onbreak);
    } else {
        pass<Downward>(bars, first, end, mode, state, onbreak);
    }
}

template <typename Row>
void checkrange(const MpointBars<Row>& bars, std::int32_t first, std::int32_t last)
{
    if (first <= last && (first < 1 || last > bars.count)) {
        throw std::out_of_range("M-point range " + std::to_string(first) + " .. " +
                                std::to_string(last) + " outside a series of " +
                                std::to_string(bars.count) + " bars");
    }
}

/// The latest breaks (times in time order) that came after the last opposite break.
std::int32_t streak(const std::vector<double>& breaktimes, std::int32_t oppositecount,
                    double lastopposite)
{
    std::int32_t count = 0;
    for (auto time = breaktimes.rbegin(); time != breaktimes.rend(); ++time) {
        if (oppositecount > 0 && !(*time > lastopposite)) {
            break;
        }
        ++count;
    }
    return count;
}

}  // namespace

template <typename Row>
void mpointsearch(const MpointBars<Row>& bars, std::int32_t first, std::int32_t last,
                  std::int16_t direction, std::int16_t mode, mpointstate& state)
{
    checkrange(bars, first, last);
    if (direction == 0) {
        search<Upward>(bars, first, last, mode, state);
    } else {
        search<Downward>(bars, first, last, mode, state);
    }
}

template <typename Row>
MpointOutcome mpointbreak(const MpointBars<Row>& bars, std::int32_t first, std::int32_t last,
                          std::int16_t direction, std::int16_t mode, mpointstate& state)
{
    checkrange(bars, first, last);
    return direction == 0 ? walk<Upward>(bars, first, last, mode, state)
                          : walk<Downward>(bars, first, last, mode, state);
}

template <typename Row>
std::int32_t mpointrun(const MpointBars<Row>& bars, std::int32_t first, std::int32_t end,
                       std::int16_t direction, std::int16_t mode, mpointrecord& record,
                       std::vector<double>& breaktimes,
                       std::vector<mpointbreakentry>* breaklist)
{
    checkrange(bars, first, end);
    breaktimes.clear();
    if (breaklist != nullptr) {
        breaklist->clear();
    }
    passin(direction, bars, first, end, mode, record, [&](const mpointbreakentry& found) {
        breaktimes.push_back(found.breaktime);
        record.breakcount = static_cast<std::int32_t>(breaktimes.size());
        record.breakprice = found.breakprice;
        record.losscutprice = found.losscutprice;
        record.breaktime = found.breaktime;
        if (breaklist != nullptr) {
            breaklist->push_back(found);
        }
    });

    // The opposite pass only counts; the points shown stay those of the requested one.
    const mpointstate requested = record;
    std::int32_t oppositecount = 0;
    double lastopposite = 0;
    const std::int16_t opposite = direction == 0 ? 1 : 0;
    passin(opposite, bars, first, end, mode, record, [&](const mpointbreakentry& found) {
        ++oppositecount;
        lastopposite = found.breaktime;
    });
    record.m1 = requested.m1;
    record.m2 = requested.m2;
    record.m3 = requested.m3;

    record.breakstreak = streak(breaktimes, oppositecount, lastopposite);
    record.breakatoffset =
        record.breakcount >= 1 && record.breaktime == bartime(bars.rows[end - 1]) ? 1 : 0;
    return oppositecount;
}

void mpointclearresult(mpointrecord& record)
{
    static_cast<mpointresult&>(record) = {};
}

template void mpointsearch(const MpointBars<store::dailybar>&, std::int32_t, std::int32_t,
                           std::int16_t, std::int16_t, mpointstate&);
template void mpointsearch(const MpointBars<store::minutebar>&, std::int32_t, std::int32_t,
                           std::int16_t, std::int16_t, mpointstate&);
template MpointOutcome mpointbreak(const MpointBars<store::dailybar>&, std::int32_t,
                                   std::int32_t, std::int16_t, std::int16_t, mpointstate&);
template MpointOutcome mpointbreak(const MpointBars<store::minutebar>&, std::int32_t,
                                   std::int32_t, std::int16_t, std::int16_t, mpointstate&);
template std::int32_t mpointrun(const MpointBars<store::dailybar>&, std::int32_t, std::int32_t,
                                std::int16_t, std::int16_t, mpointrecord&, std::vector<double>&,
                                std::vector<mpointbreakentry>*);
template std::int32_t mpointrun(const MpointBars<store::minutebar>&, std::int32_t,
                                std::int32_t, std::int16_t, std::int16_t, mpointrecord&,
                                std::vector<double>&, std::vector<mpointbreakentry>*);

}  // namespace qarn::formula
