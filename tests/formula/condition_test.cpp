/*
 * Evaluates condition texts over fake term values and checks the verdict, the group that held, the
 * trade price and the report lines. A text is prepared once and can then be evaluated again and
 * again against a context. The context carries the report tables from one evaluation to the next,
 * so lines of an earlier evaluation can still be there after a later one. The last test runs the
 * same conditions in two contexts, one writing its lines at once and one holding them until
 * conditionreportmake, and requires equal tables.
 */
#include "formula/condition.h"

#include "fake_terms.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qarn::formula {
namespace {

using testing::FakeTerms;

class ConditionTest : public ::testing::Test {
protected:
    ConditionTest() : context(terms)
    {
        // 欠損(0) is a term without a value: a side that uses it fails its group instead of being
        // compared.
        terms.set("終値(0)", 12.5).set("買い値(0)", 512).set("売り値(0)", 530).fail("欠損(0)");
    }

    bool holds(std::string_view text)
    {
        // The prepared condition stays in the fixture, so a test can evaluate it again or look at
        // its texts.
        condition = preparecondition(text, context);
        return conditionevaluate(condition, context);
    }
    const std::string& reportLine(int group, int line)
    {
        return context.condition.conditionreportlines[group][line];
    }

    // Declared before the context, which is built from it; members are constructed in this order.
    FakeTerms terms;
    EvaluationContext context;
    PreparedCondition condition;
};

TEST_F(ConditionTest, OrGroupsOfAndItemsOfComparisonChains)
{
    struct Case {
        const char* name;
        const char* text;
        bool holds;
        int group;  // the group that held, or the last one tried
    };
    // A chain compares neighbours: 1<2<2 passes 1<2 and fails on 2<2. OR starts a new group, so in
    // andThenOr group 1 fails on 2>3 and group 2 holds, giving 2. An item without a comparison,
    // such as the bare 3, fails its group. A computed -999 is an ordinary number here and does not
    // mean a missing value.
    const Case cases[] = {
        {"simple", "1<2", true, 1},
        {"chainFailsOnSecond", "1<2<2", false, 1},
        {"chainHolds", "1<2<=2", true, 1},
        {"secondGroupHolds", "1>2 OR 2>1", true, 2},
        {"andFails", "1<2 AND 2>3", false, 1},
        {"andThenOr", "1<2 AND 2>3 OR 5=5 AND 6<>7", true, 2},
        {"bareExpressionFailsItsGroup", "1<2 AND 3", false, 1},
        {"empty", "", false, 1},
        {"braces", "{1+2}*3=9", true, 1},
        {"terms", "終値(0)>12 AND 終値(0)<13", true, 1},
        {"failingSideFailsGroup", "欠損(0)>0 OR 1=1", true, 2},
        {"minusNineNineNineIsCompared", "0-999=-999", true, 1},
        {"lowerCaseKeywords", "1>2 or 1<2 and 2<3", true, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holds(c.text), c.holds) << c.name;
        EXPECT_EQ(context.condition.conditiongroupnumber, c.group) << c.name;
    }
}

TEST_F(ConditionTest, ReportLinesShowSidesAsWrittenWithTheirValues)
{
    ASSERT_TRUE(holds("終値(0)>12 AND {1+2}*3=9"));
    // A line gives the left text and its value, the operator, then the right text and its value.
    EXPECT_EQ(context.condition.conditionholdlines[1], "終値(0) ： 12.5 > 12  ： 12");  // the blank before AND stays
    EXPECT_EQ(context.condition.conditionholdlines[3], "{1+2}*3 ： 9 = 9 ： 9");
    EXPECT_EQ(reportLine(1, 3), "{1+2}*3 ： 9 = 9 ： 9");
    // This is the number of the group's last line, not how many lines were written: only 1 and 3
    // were.
    EXPECT_EQ(context.condition.conditionreportcounts[1], 3);
    EXPECT_EQ(context.condition.conditionlinecount, 4);
    EXPECT_EQ(context.condition.conditiongroupcount, 1);
}

TEST_F(ConditionTest, BlanksAreCollapsedNotRemovedInTheReport)
{
    ASSERT_TRUE(holds("終値(0)   >  12"));
    // One of the three blanks before > stays with the left text and the separator adds its own,
    // hence two; the blanks after > do not show.
    EXPECT_EQ(context.condition.conditionholdlines[1], "終値(0)  ： 12.5 > 12 ： 12");
}

TEST_F(ConditionTest, AChainTakesConsecutiveLineNumbers)
{
    ASSERT_TRUE(holds("1<2<3 AND 4<5"));
    EXPECT_EQ(context.condition.conditionholdlines[1], "1 ： 1 < 2 ： 2");
    EXPECT_EQ(context.condition.conditionholdlines[2], "2 ： 2 < 3  ： 3");
    EXPECT_EQ(context.condition.conditionholdlines[4], "4 ： 4 < 5 ： 5");
}

TEST_F(ConditionTest, AFailingComparisonIsReportedAsNg)
{
    ASSERT_TRUE(holds("1<2 AND 5<4 OR 7<8"));
    EXPECT_EQ(context.condition.conditiongroupnumber, 2);
    EXPECT_EQ(reportLine(1, 1), "1 ： 1 < 2  ： 2");
    // The failing comparison still gets a line, marked as ＮＧ, and ends the group there.
    EXPECT_EQ(reportLine(1, 3), "ＮＧ項目：5 ： 5 < 4  ： 4");
    EXPECT_EQ(context.condition.conditionreportcounts[1], 3);
    EXPECT_EQ(reportLine(2, 1), "7 ： 7 < 8 ： 8");
    // The hold lines are shared by the groups: the holding group wrote over line 1.
    EXPECT_EQ(context.condition.conditionholdlines[1], "7 ： 7 < 8 ： 8");
    // A failed evaluation leaves the hold lines of the last success in place, so they mean
    // something only after the verdict is known to be true.
    EXPECT_FALSE(holds("9<8"));
    EXPECT_EQ(context.condition.conditionholdlines[1], "7 ： 7 < 8 ： 8");
}

TEST_F(ConditionTest, ASideWithoutValueWritesNoLine)
{
    EXPECT_FALSE(holds("1<2 AND 欠損(0)>0 AND 3<4"));
    EXPECT_EQ(context.condition.conditionreportcounts[1], 1);
    EXPECT_FALSE(holds("欠損(0)>0"));
    // The count starts afresh with each evaluation; the 1 from before is gone.
    EXPECT_EQ(context.condition.conditionreportcounts[1], 0);
}

TEST_F(ConditionTest, TradePriceComesFromTheHoldingGroup)
{
    ASSERT_TRUE(holds("買い値(0)>0"));
    EXPECT_EQ(context.condition.conditiontradeprice, 512);
    ASSERT_TRUE(holds("終値(0)<売り値(0)"));
    // The price term counts on the right side of a comparison too.
    EXPECT_EQ(context.condition.conditiontradeprice, 530);
    // Group 1 meets 売り値(0) but fails on 1>2. Group 2 holds and names no price, so the 530 must not
    // leak through.
    ASSERT_TRUE(holds("売り値(0)>0 AND 1>2 OR 1<2"));
    EXPECT_EQ(context.condition.conditiontradeprice, 0);
}

TEST_F(ConditionTest, ValuesAreWrittenToFourDecimals)
{
    terms.set("a(0)", 0.123456).set("b(0)", -0.00004).set("c(0)", -12.34565);
    ASSERT_TRUE(holds("a(0)>b(0)>c(0)"));
    // -0.00004 rounds to zero and is shown without a minus sign.
    EXPECT_EQ(context.condition.conditionholdlines[1], "a(0) ： 0.1235 > b(0) ： 0");
    EXPECT_EQ(context.condition.conditionholdlines[2], "b(0) ： 0 > c(0) ： -12.3456");
}

TEST_F(ConditionTest, MomentWordsShowTheirValueAsATimeOrDate)
{
    struct Case {
        const char* side;
        double value;
        const char* shown;  // the value and its suffix as the line shows them
    };
    // The whole part of a value is the day and the fraction the time: 45000 is 2023/03/15 and .75
    // is 18:00:00. The suffix depends on the wording and its arguments: (0,1) shows a date, (0,2)
    // date and time, and the ＭＰＯＩＮＴ words with three arguments show none.
    const Case cases[] = {
        {"分足現在時刻", 0.5, "0.5（12:00:00）"},
        {"分足現在時刻秒", 0.5, "0.5"},
        {"分足取得日", 45000.75, "45000.75（2023/03/15 18:00:00）"},
        {"分足分析結果１(0,1)", 45000, "45000（2023/03/15）"},
        {"分足分析結果１(0,2)", 45000.25, "45000.25（2023/03/15 06:00:00）"},
        {"分足分析結果１(0)", 0.25, "0.25（06:00:00）"},
        {"分足分析結果１０(0)", 0.25, "0.25"},
        {"分足分析結果Ｘ１(0,1)", 45000, "45000（2023/03/15）"},
        {"分足ＭＰＯＩＮＴ値(0,0,8,0)", 45000.5, "45000.5（2023/03/15 12:00:00）"},
        {"分足ＭＰＯＩＮＴ値(0,0,8)", 45000.5, "45000.5"},
        {"分足ＭＰＯＩＮＴ値Ｙ(0,0,14,0)", 45000.5, "45000.5（2023/03/15 12:00:00）"},
    };
    for (const Case& c : cases) {
        terms.set(c.side, c.value);
        // Each value differs from -1, so the comparison holds and its line reaches the hold lines.
        ASSERT_TRUE(holds(std::string(c.side) + "<>-1")) << c.side;
        EXPECT_EQ(context.condition.conditionholdlines[1],
                  std::string(c.side) + " ： " + c.shown + " <> -1 ： -1");
    }
}

TEST_F(ConditionTest, RealtimeItemsAreShownUnderTheirOwnText)
{
    platform::Table<std::string> itemTexts(1000);
    // Item 6 gets no text and is therefore shown as written in the condition.
    itemTexts[5] = "寄付からの上昇率";
    // The context keeps only a pointer, so the table must outlive the evaluations.
    context.realtimeitemtexts = &itemTexts;
    terms.set("リアルタイム分析項目値(5)", 3).set("リアルタイム分析項目値(6)", 1);
    ASSERT_TRUE(holds("リアルタイム分析項目値(5)>リアルタイム分析項目値(6)"));
    EXPECT_EQ(context.condition.conditionholdlines[1],
              "寄付からの上昇率 ： 3 > リアルタイム分析項目値(6) ： 1");
    // The first evaluation replaced the text inside the prepared condition; evaluating again must
    // still find the item's value.
    ASSERT_TRUE(conditionevaluate(condition, context));  // stays replaced
    EXPECT_EQ(condition.texts[1][1][1], "寄付からの上昇率");
}

TEST_F(ConditionTest, AValueTooLargeToShowIsAnError)
{
    for (const bool deferred : {false, true}) {  // the check stays where the lines wait
        context.condition.reportdeferred = deferred;
        // Values are shown to four decimals. In ten-thousandths 9.23e14 is 9.23e18, just above the
        // largest signed 64-bit integer of about 9.223e18, while the 1e14 below gives 1e18 and is
        // shown.
        for (double huge : {1e16, 9.23e14, -9.23e14, std::nan("")}) {
            terms.set("巨大(0)", huge);
            condition = preparecondition("巨大(0)<>0", context);
            EXPECT_THROW(conditionevaluate(condition, context), FormulaError) << huge << (deferred ? " kept" : "");
        }
    }
    context.condition.reportdeferred = false;
    terms.set("巨大(0)", 1e14);
    EXPECT_TRUE(holds("巨大(0)<>0"));
    EXPECT_EQ(context.condition.conditionholdlines[1], "巨大(0) ： 100000000000000 <> 0 ： 0");
}

TEST_F(ConditionTest, APreparedConditionServesManyStocks)
{
    condition = preparecondition("終値(0)>12", context);
    EXPECT_TRUE(conditionevaluate(condition, context));
    terms.set("終値(0)", 11);
    EXPECT_FALSE(conditionevaluate(condition, context));
    EXPECT_EQ(reportLine(1, 1), "ＮＧ項目：終値(0) ： 11 > 12 ： 12");
}

// The report as the readers see it: every line of every group, the holding lines, the counts.
struct ReportTables {
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> holds;
    std::vector<int> counts;
    bool operator==(const ReportTables&) const = default;
};

ReportTables reportof(const ConditionState& state)
{
    // The tables are copied, so later evaluations cannot change a report already taken.
    ReportTables tables{{}, state.conditionholdlines.rows(), state.conditionreportcounts.rows()};
    for (const auto& group : state.conditionreportlines.rows()) {
        tables.lines.push_back(group.rows());
    }
    return tables;
}

TEST(ConditionReportDeferred, LinesMadeWhereTheyAreReadEqualLinesWrittenAtOnce)
{
    // Two contexts evaluate the same conditions over the same stocks, one writing its
    // lines at once, one keeping them and making them at a hit and at the end: the lines
    // of evaluations that were never read (and older lines that a later evaluation does
    // not overwrite) must come out the same.
    FakeTerms terms;
    EvaluationContext eager(terms);
    EvaluationContext deferred(terms);
    deferred.condition.reportdeferred = true;
    platform::Table<std::string> itemTexts(1000);
    itemTexts[5] = "寄付からの上昇率";
    eager.realtimeitemtexts = deferred.realtimeitemtexts = &itemTexts;
    const std::vector<std::string> texts = {
        "終値(0)>12 AND {1+2}*3=9",
        "a(0)>b(0)>c(0) OR 終値(0)<13 AND 買い値(0)>500",
        "分足現在時刻<>-1 AND 終値(0)>20 OR 分足分析結果１(0,1)>1",
        "1>2 OR 終値(0)>0",  // a holding line of group 2 that the next stock's group 1 overwrites
        "リアルタイム分析項目値(5)>リアルタイム分析項目値(6) OR 1<2<2 OR 5=5 AND 欠損(0)>0",
    };
    // Each context needs its own prepared conditions, because evaluating replaces realtime item
    // texts inside them and one mode would otherwise see the other's changes.
    std::vector<PreparedCondition> now;
    std::vector<PreparedCondition> kept;
    for (const std::string& text : texts) {
        now.push_back(preparecondition(text, eager));
        kept.push_back(preparecondition(text, deferred));
    }
    terms.set("買い値(0)", 512).fail("欠損(0)").set("分足現在時刻", 0.5).set("分足分析結果１(0,1)", 45000);
    terms.set("リアルタイム分析項目値(5)", 3).set("リアルタイム分析項目値(6)", 1);
    const double closes[] = {11, 12.5, 30, 8, 21.25, 12};
    int hits = 0;
    for (const double close : closes) {
        // These values turn the chain a(0)>b(0)>c(0) both ways: a close of 12 gives 4>3>2, which
        // holds, while 30 gives 10>7.5>20, which fails.
        terms.set("終値(0)", close).set("a(0)", close / 3).set("b(0)", close / 4).set("c(0)", close - 10);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const bool held = conditionevaluate(now[i], eager);
            ASSERT_EQ(conditionevaluate(kept[i], deferred), held) << texts[i] << " at " << close;
            // Compared before any lines are made, so the counts, group and price must be right
            // while the lines still wait.
            EXPECT_EQ(deferred.condition.conditionreportcounts.rows(), eager.condition.conditionreportcounts.rows());
            EXPECT_EQ(deferred.condition.conditiongroupnumber, eager.condition.conditiongroupnumber);
            EXPECT_EQ(deferred.condition.conditiontradeprice, eager.condition.conditiontradeprice);
            // Hits of the second and fourth text are left unread, so their lines wait through
            // later evaluations.
            if (held && i % 2 == 0) {
                ++hits;
                conditionreportmake(deferred);
                EXPECT_EQ(reportof(deferred.condition), reportof(eager.condition)) << texts[i] << " at " << close;
            }
        }
    }
    // Shows that the comparison above really ran. These closes give 15 hits: 3 from the first text
    // and 6 each from the third and fifth.
    EXPECT_GT(hits, 2);
    // The last evaluation was a hit and has made its lines already, so making them again must
    // change nothing.
    conditionreportmake(deferred);
    EXPECT_EQ(reportof(deferred.condition), reportof(eager.condition));
    EXPECT_EQ(kept[4].texts[1][1][1], "寄付からの上昇率");

    // A value the report cannot show fails the evaluation the same way, lines kept or not.
    terms.set("巨大(0)", 1e16);
    // 1<2 passes before the large value fails, so a line of this unfinished evaluation has to
    // match as well.
    PreparedCondition hugeNow = preparecondition("1<2 AND 巨大(0)<>0", eager);
    PreparedCondition hugeKept = preparecondition("1<2 AND 巨大(0)<>0", deferred);
    std::string thrownNow;
    std::string thrownKept;
    try {
        conditionevaluate(hugeNow, eager);
    } catch (const FormulaError& error) {
        thrownNow = error.what();
    }
    try {
        conditionevaluate(hugeKept, deferred);
    } catch (const FormulaError& error) {
        thrownKept = error.what();
    }
    // Without this check, two evaluations that both failed to throw would compare as equal.
    EXPECT_FALSE(thrownNow.empty());
    EXPECT_EQ(thrownKept, thrownNow);
    conditionreportmake(deferred);
    EXPECT_EQ(reportof(deferred.condition), reportof(eager.condition));
}

}  // namespace
}  // namespace qarn::formula
