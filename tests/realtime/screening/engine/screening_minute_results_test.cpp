/*
 * Checks how the rows of the screening result table become per-title result lists for one stock's
 * formulas. The tests fill the global screeningwindow with hits and title formulas, call
 * minuteresultsbuild or its x and y forms, and read the lists left in FormulaInputs. Each build
 * collects the stock's hits and then clears the newest time of results that a title's formula
 * names, unless they are later than that title's own newest hit. The last test checks that
 * building while a minuteresultspass lives gives the same lists as building without one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formula/inputs.h"
#include "platform/dates.h"
#include "realtime/screening/engine/minute_results.h"
#include "realtime/screening/screening_state.h"

namespace qarn::realtime {
namespace {

const platform::DateTime resultsday = platform::dateSerial(2026, 12, 18);

// Expected times come from this same function, so they can be compared as exact doubles.
platform::DateTime resultsat(int hour, int minute) { return resultsday + platform::timeSerial(hour, minute, 0); }

// The table and titles are global, so they are reset on both sides of each test to keep rows from
// leaking into the next one.
class ScreeningMinuteResults : public ::testing::Test {
protected:
    void SetUp() override { screeningwindowreset(); }
    void TearDown() override { screeningwindowreset(); }

    /// A hit (or, with a negated code, a withdrawn hit) of title n (1 .. 10).
    void hit(std::int32_t code, int title, platform::DateTime time, float firstitem = 0)
    {
        screeningresultrow row;
        row.code = code;
        // Titles are numbered from 1 in the tests but stored from 0; title 11 becomes index 10,
        // just past the ten titles.
        row.titleindex = static_cast<std::int16_t>(title - 1);
        row.hittime = time;
        // The build copies this to latestresult[1], since latestresult[0] holds the hit time.
        row.itemvalues[1] = firstitem;
        screeningwindow.screeningresulttable.push_back(row);
    }
    void title(int n, const std::string& formula, std::int16_t check = 1, bool enabled = true)
    {
        auto& t = screeningwindow.titles[static_cast<std::size_t>(n - 1)];
        t.formula = formula;
        t.checkvalue = check;
        t.enabled = enabled;
    }
    const formula::AnalysisResultList& result(int n) const { return inputs.analysisresultlists[static_cast<std::size_t>(n - 1)]; }

    // Kept across the builds within a test, so a later build has to overwrite what an earlier one
    // left.
    formula::FormulaInputs inputs;
};

TEST_F(ScreeningMinuteResults, HitsNewestFirstWithTheWithdrawnBeforeEach)
{
    hit(1234, 2, resultsat(9, 10), 11);
    hit(-1234, 2, resultsat(9, 15));
    hit(-1234, 3, resultsat(9, 16));  // another title's withdrawal does not count for title 2
    hit(-1234, 2, resultsat(9, 20));
    hit(1235, 2, resultsat(9, 25));   // another stock
    hit(1234, 2, resultsat(9, 30), 12);
    hit(-1234, 2, resultsat(9, 40));  // after the last hit: no trace
    hit(1234, 11, resultsat(9, 50));  // no such title
    // Withdrawals are counted for the hit that follows them in the table. The 09:30 hit has those
    // of 09:15 and 09:20 before it, giving 2; the 09:10 hit has none.
    minuteresultsbuild(1234, inputs);
    EXPECT_EQ(result(2).resultcount, 2);
    EXPECT_EQ(result(2).resulttimes, (std::vector<double>{resultsat(9, 30), resultsat(9, 10)}));
    EXPECT_EQ(result(2).resultinvalidated, (std::vector<std::int32_t>{2, 0}));
    EXPECT_EQ(result(2).latestresult[0], resultsat(9, 30));
    EXPECT_EQ(result(2).latestresult[1], 12);
    // A title without hits, and the empty table: one 0 in each list.
    for (int n : {1, 3}) {
        // The lists are never empty: even without hits they hold a single 0, while resultcount
        // tells that there is no result.
        EXPECT_EQ(result(n).resultcount, 0);
        EXPECT_EQ(result(n).resulttimes, std::vector<double>{0});
        EXPECT_EQ(result(n).resultinvalidated, std::vector<std::int32_t>{0});
    }
    screeningwindow.screeningresulttable.clear();
    // Reusing the same inputs shows that the earlier time and the item value 12 are wiped, not
    // left standing.
    minuteresultsbuild(1234, inputs);
    EXPECT_EQ(result(2).resultcount, 0);
    EXPECT_EQ(result(2).latestresult, (std::array<double, 8>{}));
}

TEST_F(ScreeningMinuteResults, ATitleSeesANamedResultOnlyWhenItIsLater)
{
    struct ordercase {
        const char* name;
        int ownminute;  // title 3's newest hit at 10:mm; -1 none
        int namedminute;
        bool kept;
    };
    for (const ordercase& c : std::vector<ordercase>{{"earlier", 5, 0, false},
                                                     {"later", 5, 6, true},
                                                     {"same", 5, 5, false},
                                                     {"no own hit", -1, 0, true}}) {
        // Called by hand to empty the table and titles between cases, because the fixture runs it
        // just once per test.
        SetUp();
        title(3, "分足分析結果１(0) > 0");
        // The title without an own hit compares with 0, so the named hit at 10:00 is later and
        // stays. Equal times do not count as later.
        hit(1234, 1, resultsat(10, c.namedminute), 42);
        if (c.ownminute >= 0) {
            hit(1234, 3, resultsat(10, c.ownminute));
        }
        minuteresultsbuild(1234, inputs);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(result(1).latestresult[0] != 0, c.kept);
        // Clearing touches the time alone, so a formula has to look at latestresult[0] to know
        // whether the result is visible.
        EXPECT_EQ(result(1).latestresult[1], 42);  // the item values stay
        EXPECT_EQ(result(1).resultcount, 1);
    }
}

TEST_F(ScreeningMinuteResults, WhichWordsMarkAResult)
{
    struct wordcase {
        const char* formula;
        std::int16_t check;
        bool enabled;
        bool cleared;
    };
    for (const wordcase& c : std::vector<wordcase>{
             {"分足分析結果１０(0) > 0", 1, true, true},   // result 10 names result 1 too
             {"dailyanalysistime10 > 0", 1, true, true},
             {"分足分析結果(dailyanalysisinterval1) > 0", 1, true, true},
             {"分足分析結果数１ > 0", 1, true, false},
             {"Dailyanalysistime1 > 0", 1, true, false},   // case counts
             {"分足分析結果1 > 0", 1, true, false},         // the result words take full-width digits
             {"分足分析結果１(0) > 0", 0, true, false},     // box off
             {"分足分析結果１(0) > 0", 1, false, false},    // disabled
             {"分足分析結果１(0) > 0", 2, true, false},     // grey
         }) {
        SetUp();
        title(3, c.formula, c.check, c.enabled);
        // The named hit is older than title 3's own, so it is cleared exactly when the formula's
        // words are recognised and the title counts. A time still standing means that no mark was
        // made.
        hit(1234, 1, resultsat(10, 0));
        hit(1234, 3, resultsat(10, 5));
        minuteresultsbuild(1234, inputs);
        EXPECT_EQ(result(1).latestresult[0] == 0, c.cleared) << c.formula;
    }
}

// Titles are handled in order and change the times in place. Title 1 clears result 2 first, so
// title 2 compares 09:00 with 0 and keeps result 3. With times saved beforehand, 09:00 would be
// set against 10:00 and cleared.
TEST_F(ScreeningMinuteResults, TitlesInOrderWithTheTimesAsTheyStand)
{
    title(1, "分足分析結果２(0) > 0");
    title(2, "分足分析結果３(0) > 0");
    hit(1234, 2, resultsat(10, 0));
    hit(1234, 1, resultsat(10, 5));
    hit(1234, 3, resultsat(9, 0));
    minuteresultsbuild(1234, inputs);
    EXPECT_EQ(result(2).latestresult[0], 0);         // cleared by title 1
    EXPECT_EQ(result(3).latestresult[0], resultsat(9, 0));  // title 2 now compares with 0
}

TEST_F(ScreeningMinuteResults, EachSeriesMarksWithItsOwnWords)
{
    title(3, "分足分析結果Ｘ１(0) > 0");
    hit(1234, 1, resultsat(10, 0));
    hit(1234, 3, resultsat(10, 5));
    // The three builds start from the same hits and differ in the words they look for and the
    // lists they fill. The Ｘ word therefore clears the time in the x lists and leaves the other
    // two alone.
    minuteresultsbuild(1234, inputs);
    minuteresultsbuildx(1234, inputs);
    minuteresultsbuildy(1234, inputs);
    EXPECT_EQ(inputs.analysisresultlists[0].latestresult[0], resultsat(10, 0));
    EXPECT_EQ(inputs.analysisresultlistsx[0].latestresult[0], 0);
    EXPECT_EQ(inputs.analysisresultlistsy[0].latestresult[0], resultsat(10, 0));
    title(3, "dailyanalysistimey1 > 0");
    // The rebuild starts again from the table, so the new formula is judged against the 10:00 hit.
    minuteresultsbuildy(1234, inputs);
    EXPECT_EQ(inputs.analysisresultlistsy[0].latestresult[0], 0);
}

TEST_F(ScreeningMinuteResults, CountsBeyondSixteenBits)
{
    // 40000 is above 32767, the largest signed 16-bit value, so a narrower counter would not hold
    // it.
    for (int i = 0; i < 40000; ++i) {
        hit(-1234, 1, resultsat(9, 0));
    }
    hit(1234, 1, resultsat(9, 1));
    minuteresultsbuild(1234, inputs);
    EXPECT_EQ(result(1).resultinvalidated, std::vector<std::int32_t>{40000});
}

TEST_F(ScreeningMinuteResults, APassFindsTheStocksRowsByCodeAsTheWholeTableGives)
{
    // The formulas name results in all three series, so the comparison covers the clearing as well
    // as the collecting of rows.
    title(1, "分足分析結果２(0)>0 and dailyanalysistimex3>0");
    title(2, "分足分析結果１(0)>0 and 分足分析結果Ｙ３(0)>0");
    title(3, "分足分析結果Ｘ１(0)>0");
    hit(1234, 1, resultsat(9, 10), 11);
    hit(1235, 2, resultsat(9, 12));
    hit(-1234, 2, resultsat(9, 15));
    hit(1234, 2, resultsat(9, 20), 12);
    hit(1234, 3, resultsat(9, 25));
    // 1236 has no rows at first, which covers a code that a lookup by code does not find.
    const std::vector<std::int32_t> codes = {1234, 1235, 1236};
    using lists = std::vector<std::vector<formula::AnalysisResultList>>;
    // Returns nine entries, three series for each of three codes. They are copies, because the
    // next code's build overwrites the lists in place.
    const auto everylist = [&codes](formula::FormulaInputs& into) {
        lists all;
        for (const std::int32_t code : codes) {
            minuteresultsbuild(code, into);
            minuteresultsbuildx(code, into);
            minuteresultsbuildy(code, into);
            for (const auto* series : {&into.analysisresultlists, &into.analysisresultlistsx, &into.analysisresultlistsy}) {
                all.emplace_back(series->begin(), series->end());
            }
        }
        return all;
    };
    // Compares the four fields one by one. Both arguments come from everylist, so they have the
    // same shape.
    const auto same = [](const lists& a, const lists& b) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (std::size_t t = 0; t < a[i].size(); ++t) {
                const formula::AnalysisResultList& x = a[i][t];
                const formula::AnalysisResultList& y = b[i][t];
                if (x.latestresult != y.latestresult || x.resultcount != y.resultcount ||
                    x.resulttimes != y.resulttimes || x.resultinvalidated != y.resultinvalidated) {
                    return false;
                }
            }
        }
        return a.size() == b.size();
    };
    formula::FormulaInputs inputs;
    // The builders take no pass argument; a pass works by being alive. The optional lets compare
    // begin and end one at chosen points.
    std::optional<minuteresultspass> pass;
    // Built through the pass after a change made while it lives, and without it.
    const auto compare = [&](const std::function<void()>& change) {
        pass.emplace();
        // The result is dropped on purpose. This build makes the pass meet the table and titles as
        // they are before the change, so whatever it keeps from them can go stale.
        everylist(inputs);
        change();
        const lists indexed = everylist(inputs);
        // Ends the pass, so that the next build reads the whole table and gives the expected
        // lists.
        pass.reset();
        EXPECT_TRUE(same(indexed, everylist(inputs)));
    };
    compare([] {});
    compare([this] {  // rows added and withdrawn, and a title changed in a wait
        hit(1235, 1, resultsat(9, 30));
        // Turns a hit into a withdrawal without changing the number of rows, so the table's size
        // alone cannot reveal it.
        screeningwindow.screeningresulttable[1].code = -1234;
        hit(1236, 3, resultsat(9, 35));
        title(3, "分足分析結果Ｘ２(0)>0");
    });
    // Shrinks the table while the pass lives, so row positions it noted before can now lie past
    // the end.
    compare([] { screeningwindow.screeningresulttable.resize(2); });  // the table read anew
    compare([this] {  // the table read anew with more rows than before, others' first
        // The table ends up longer than the one the pass first met, as if rows had been appended,
        // yet its early rows now belong to other stocks. Taking in just the added rows would give
        // wrong lists.
        screeningwindow.screeningresulttable.clear();
        hit(1236, 1, resultsat(9, 40));
        hit(1235, 2, resultsat(9, 41));
        hit(1236, 2, resultsat(9, 42));
        hit(1234, 3, resultsat(9, 43));
        hit(1235, 1, resultsat(9, 44));
        hit(1234, 1, resultsat(9, 45));
    });
}

}  // namespace
}  // namespace qarn::realtime
