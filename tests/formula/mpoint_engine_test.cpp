/*
 * Checks the two steps of the pattern engine on small hand-made bar lists. mpointsearch fills a
 * state with M1, M2 and M3 from a range of bars, and mpointbreak walks that same state over the
 * following bars until an outcome is reached or the range ends. A walk therefore needs a completed
 * search before it. Ranges count bars from 1 and include both ends, and two tables of cases drive
 * most of the checks.
 */
#include "formula/mpoint_engine.h"

#include "mpoint_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qarn::formula {
namespace {

using testing::bartime;
using testing::HighLow;
using testing::minutebars;
using testing::view;

/// A point as expected: its prices and the position of its bar (0: not set).
struct Point {
    double high = 0;
    // An unset point has this low and not 0, so `{}` in the case tables describes an empty point.
    double low = mpointemptylow;
    int position = 0;
};

void expectpoint(const mpointpoint& actual, const Point& expected, const char* name)
{
    SCOPED_TRACE(name);
    EXPECT_EQ(actual.high, expected.high);
    EXPECT_EQ(actual.low, expected.low);
    // Position 0 needs its own branch, since bartime(0) would give 08:59 and not the zero time of
    // an unset point.
    EXPECT_EQ(actual.time, expected.position == 0 ? 0 : bartime(expected.position));
}

void expectstate(const mpointstate& state, const Point& m1, const Point& m2, const Point& m3,
                 std::int32_t legbars)
{
    expectpoint(state.m1, m1, "M1");
    expectpoint(state.m2, m2, "M2");
    expectpoint(state.m3, m3, "M3");
    EXPECT_EQ(state.legbars, legbars);
}

struct SearchCase {
    const char* name;
    std::int16_t direction;
    std::int16_t mode;
    std::vector<HighLow> bars;
    Point m1, m2, m3;
    // In the cases this is the number of bars from M1 to M3, both included: M1 at bar 1 and M3 at
    // bar 4 give 4. It is 0 where no M3 was found.
    std::int32_t legbars;
};

// A point can carry the prices of one bar and the time of another. In the first case bar 3 has
// M1's low of 94 again, so M1 takes its high of 102 but keeps the time of bar 1, and the same bar
// also becomes M3.
const SearchCase searchCases[] = {
    {"upwardM3AtM1Low", 0, 0, {{100, 94}, {103, 96}, {102, 94}},
     {102, 94, 1}, {103, 96, 2}, {102, 94, 3}, 3},
    {"upwardRestartMode0", 0, 0, {{105, 95}, {104, 94}, {103, 96}}, {104, 94, 2}, {}, {}, 0},
    {"upwardRestartIsM2InMode2", 0, 2, {{105, 95}, {104, 94}, {103, 96}},
     {104, 94, 2}, {104, 94, 2}, {}, 0},
    {"equalLowAtM2HighRestartsMode0", 0, 0, {{100, 94}, {103, 96}, {103, 94}, {102, 95}},
     {103, 94, 3}, {}, {}, 0},
    // Mode 2 restarts only above M2's high: the equal low widens M1 and M2 instead.
    {"equalLowAtM2HighWidensMode2", 0, 2, {{100, 94}, {103, 96}, {103, 94}, {102, 95}},
     {103, 94, 1}, {103, 94, 2}, {}, 0},
    {"downwardThreeBars", 1, 0, {{100, 94}, {97, 92}, {98, 93}},
     {100, 94, 1}, {97, 92, 2}, {98, 93, 3}, 3},
    {"downwardAnyOtherDirection", 7, 0, {{100, 94}, {97, 92}, {98, 93}},
     {100, 94, 1}, {97, 92, 2}, {98, 93, 3}, 3},
    {"otherModeNeverTakesM2", 0, 1, {{100, 94}, {103, 96}, {102, 95}, {101, 93}, {104, 97}},
     {101, 93, 4}, {}, {}, 0},
    // The daily worked example and its falling mirror.
    {"risingWorkedExample", 0, 0, {{10, 8}, {12, 9}, {11, 8.5f}, {13, 10}},
     {10, 8, 1}, {12, 9, 2}, {11, 8.5, 3}, 3},
    {"m3AfterM2MovesMode2", 0, 2, {{10, 8}, {9.5f, 8.2f}, {12, 9}, {11, 8.5f}},
     {10, 8, 1}, {12, 9, 3}, {11, 8.5, 4}, 4},
};

class MpointSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(MpointSearch, FindsTheFirstCompletePattern)
{
    const SearchCase& c = GetParam();
    const auto bars = minutebars(c.bars);
    mpointstate state;
    // A leftover value, so the cases that expect 0 prove that the search resets the count.
    state.legbars = 99;
    mpointsearch(view(bars), 1, static_cast<std::int32_t>(bars.size()), c.direction, c.mode, state);
    expectstate(state, c.m1, c.m2, c.m3, c.legbars);
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores. The prefix makes this suite Cases/MpointSearch, separate from the plain tests that
// also use the name MpointSearch.
INSTANTIATE_TEST_SUITE_P(Cases, MpointSearch, ::testing::ValuesIn(searchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MpointSearch, EmptyRangeEmptiesTheState)
{
    const auto bars = minutebars({{100, 94}});
    mpointstate state;
    state.m1 = {1, 2, 3};
    state.legbars = 5;
    // A range from 2 to 1 is empty and accepted, not refused, although there is only one bar. The
    // search clears the state in that case, whereas an empty break walk keeps its points.
    mpointsearch(view(bars), 2, 1, 0, 0, state);
    expectstate(state, {}, {}, {}, 0);
}

TEST(MpointSearch, RefusesARangeOutsideTheBars)
{
    const auto bars = minutebars({{100, 94}, {103, 96}});
    mpointstate state;
    // Positions start at 1, so 0 is refused just as 3 is with two bars; the break walk applies the
    // upper limit too.
    EXPECT_THROW(mpointsearch(view(bars), 0, 2, 0, 0, state), std::out_of_range);
    EXPECT_THROW(mpointsearch(view(bars), 1, 3, 0, 0, state), std::out_of_range);
    EXPECT_THROW(mpointbreak(view(bars), 2, 3, 0, 0, state), std::out_of_range);
}

// The walks start from the pattern 100/94, 103/96, 102/95 (bars 1 to 3) and walk on from
// bar 4.
struct WalkCase {
    const char* name;
    std::vector<HighLow> walked;
    MpointOutcome outcome;
    Point m1, m2, m3;
    // For a breakout or failure this counts the walked bars up to the deciding one, so a break on
    // the third walked bar gives 3. It is 0 when the walk ends without an outcome, and 3 for the
    // newer pattern of bars 4 to 6.
    std::int32_t legbars;
};

const Point patternM1{100, 94, 1};
const Point patternM2{103, 96, 2};
const Point patternM3{102, 95, 3};

// In m3LostAndTakenAgain bar 4 equals M2's high of 103 with a low of 95, so M2 takes that low but
// keeps the time of bar 2, and M3 is dropped. Bar 5 becomes the new M3, which lets bar 6 break
// above 103.
const WalkCase walkCases[] = {
    {"breakAboveM2", {{104, 97}}, MpointOutcome::breakout, patternM1, patternM2, patternM3, 1},
    {"failureUnderM1", {{99, 93}}, MpointOutcome::failure, patternM1, patternM2, patternM3, 1},
    // A high above M2 with a low under M1 fails rather than breaks.
    {"beyondBothFails", {{104, 93}}, MpointOutcome::failure, patternM1, patternM2, patternM3, 1},
    {"equalLowMovesM3", {{101, 95}, {102, 96}}, MpointOutcome::none,
     patternM1, patternM2, {101, 95, 4}, 0},
    {"m3LostAndTakenAgain", {{103, 95}, {102, 94.5f}, {104, 97}}, MpointOutcome::breakout,
     patternM1, {103, 95, 2}, {102, 94.5, 5}, 3},
    // Without M3 a bar above M2 rebuilds M2 instead of breaking it.
    {"m3LostRebuildsM2", {{103, 95}, {104, 97}}, MpointOutcome::none,
     patternM1, {104, 97, 5}, {}, 0},
    {"newerPatternFirst", {{101, 95}, {102.5f, 96}, {102, 95.5f}, {104, 97}},
     MpointOutcome::newer, {101, 95, 4}, {102.5, 96, 5}, {102, 95.5, 6}, 3},
    // A newer pattern with M1 and M2 but no M3 by the break does not take over.
    {"breakBeforeANewerPatternCompletes", {{101, 95}, {102.5f, 96}, {104, 95.5f}},
     MpointOutcome::breakout, patternM1, patternM2, {101, 95, 4}, 3},
};

class MpointBreakWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(MpointBreakWalk, FollowsThePatternToItsOutcome)
{
    const WalkCase& c = GetParam();
    std::vector<HighLow> prices{{100, 94}, {103, 96}, {102, 95}};
    prices.insert(prices.end(), c.walked.begin(), c.walked.end());
    const auto bars = minutebars(prices);
    mpointstate state;
    mpointsearch(view(bars), 1, 3, 0, 0, state);
    // Stops the case if the three leading bars did not form the pattern, as the walk's result
    // would then mean nothing.
    ASSERT_EQ(state.legbars, 3);
    const auto last = static_cast<std::int32_t>(bars.size());
    EXPECT_EQ(mpointbreak(view(bars), 4, last, 0, 0, state), c.outcome);
    expectstate(state, c.m1, c.m2, c.m3, c.legbars);
}

INSTANTIATE_TEST_SUITE_P(Cases, MpointBreakWalk, ::testing::ValuesIn(walkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MpointBreakWalk, EmptyRangeKeepsThePattern)
{
    const auto bars = minutebars({{100, 94}, {103, 96}, {102, 95}});
    mpointstate state;
    mpointsearch(view(bars), 1, 3, 0, 0, state);
    EXPECT_EQ(mpointbreak(view(bars), 4, 3, 0, 0, state), MpointOutcome::none);
    // The points survive, but the leg count of 3 left by the search is reset to 0 even though no
    // bar was walked.
    expectstate(state, patternM1, patternM2, patternM3, 0);
}

TEST(MpointBreakWalk, DownwardMirror)
{
    // M1 100/94, M2 97/92, M3 98/93; 96/91 breaks under M2, 101/95 fails over M1.
    const auto breaks = minutebars({{100, 94}, {97, 92}, {98, 93}, {96, 91}});
    const auto failing = minutebars({{100, 94}, {97, 92}, {98, 93}, {101, 95}});
    mpointstate state;
    mpointsearch(view(breaks), 1, 3, 1, 0, state);
    EXPECT_EQ(mpointbreak(view(breaks), 4, 4, 1, 0, state), MpointOutcome::breakout);
    // The first walk has already used this state, so the search must fill it again before the
    // failing bars are walked.
    mpointsearch(view(failing), 1, 3, 1, 0, state);
    EXPECT_EQ(mpointbreak(view(failing), 4, 4, 1, 0, state), MpointOutcome::failure);
}

}  // namespace
}  // namespace qarn::formula
