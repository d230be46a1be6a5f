/*
 * Checks the rules behind the editor's uses without building a form. expressionuse, itemfiltercode
 * and logiccombofilter answer from the use number, and the filter code from the slot as well.
 * expressionsetup reads the transfer globals of a use into fields, and expressionhandback writes
 * the edited fields back to them. Because these globals are shared by the whole program, each test
 * starts and ends with a reset.
 */
#include <gtest/gtest.h>

#include <string>

#include "analysis/editor/expression_transfer.h"
#include "analysis/editor/expression_uses.h"

namespace qarn::analysis {
namespace {

class ExpressionUsesTest : public ::testing::Test {
protected:
    void SetUp() override { resetexpressiontransfer(); }
    void TearDown() override { resetexpressiontransfer(); }
};

TEST_F(ExpressionUsesTest, EachUseHasItsCaptionFilterLogicAndHelp)
{
    // filter is empty where the items are not filtered at all, which differs from code 0. In use 1
    // the slot decides: 0 gives 1, 5 gives 2, 8 gives 3, 9 gives 11 and 10 gives none.
    struct Case {
        int mode;
        int slot;
        const char* caption;
        std::optional<int> filter;
        std::size_t logic;
        bool logicshown;
        int help;
    } cases[] = {
        {0, 0, "株ぽるてむ（分析用ファイル作成）", 0, 2, true, 300020},
        {1, 0, "株ぽるてむ（データ表示項目作成）", 1, 2, false, 400100},
        {1, 5, "株ぽるてむ（データ表示項目作成）", 2, 2, false, 400100},
        {1, 8, "株ぽるてむ（データ表示項目作成）", 3, 2, false, 400100},
        {1, 9, "株ぽるてむ（データ表示項目作成）", 11, 2, false, 400100},
        {1, 10, "株ぽるてむ（データ表示項目作成）", std::nullopt, 2, false, 400100},
        {2, 0, "株ぽるてむ（ランキング項目作成）", 1, 2, false, 300050},
        {3, 0, "株ぽるてむ（オリジナルチャート項目作成）", 1, 2, false, 400095},
        {4, 0, "株ぽるてむ（さやデータ表示項目作成）", 4, 2, false, 400100},
        {5, 0, "株ぽるてむ（シミュレーション項目作成）", 5, 3, true, 300070},
        {6, 0, "株ぽるてむ（複合チャート項目作成）", 1, 2, false, 400095},
        {7, 0, "株ぽるてむ（複合チャート項目作成）", 2, 2, false, 400095},
        {8, 0, "株ぽるてむ（複合チャート項目作成）", 3, 2, false, 400095},
        {9, 0, "株ぽるてむ（複合チャート項目作成）", 9, 2, false, 400095},
        {10, 0, "株ぽるてむ（リアルタイム分析項目作成）", 10, 2, true, 400095},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto use = expressionuse(c.mode);
        // Asserted, not just expected, because the lines below dereference the optional.
        ASSERT_TRUE(use);
        EXPECT_EQ(use->caption, c.caption);
        EXPECT_EQ(itemfiltercode(c.mode, c.slot), c.filter);
        EXPECT_EQ(logiccombofilter(c.mode, logicentries()).size(), c.logic);
        EXPECT_EQ(use->logicshown, c.logicshown);
        EXPECT_EQ(use->helpcontext, c.help);
    }
    EXPECT_FALSE(expressionuse(11));
    EXPECT_FALSE(itemfiltercode(-1, 0));
    // An unknown use gets no logic words at all, whereas a known use gets two or three.
    EXPECT_TRUE(logiccombofilter(11, logicentries()).empty());
    EXPECT_EQ(logiccombofilter(4, logicentries()), (std::vector<std::string>{"And（かつ）", "Or （または）"}));
}

TEST_F(ExpressionUsesTest, NameRowAndTitleLabelFollowTheUse)
{
    EXPECT_EQ(expressionuse(0)->namerow, NameRow::Hidden);
    EXPECT_EQ(expressionuse(5)->namerow, NameRow::Hidden);
    for (int mode : {1, 4}) {
        EXPECT_EQ(expressionuse(mode)->namerow, NameRow::TitlePlace);
        EXPECT_FALSE(expressionuse(mode)->titleshown);
    }
    for (int mode : {2, 3, 6, 7, 8, 9, 10}) {
        EXPECT_EQ(expressionuse(mode)->namerow, NameRow::LocationPlace);
    }
    for (int mode : {3, 6, 9}) {
        EXPECT_EQ(expressionuse(mode)->titlelabel, "チャート名：");
    }
    EXPECT_EQ(expressionuse(10)->titlelabel, "タイトル：");
}

TEST_F(ExpressionUsesTest, SetupLaysTheStoredFormulaOut)
{
    rankitemname = "上昇率";
    // In use 2 a break follows the closing quote and another follows "EndIf ", and nothing is
    // added at the end. Use 5 below also breaks after Not and ends the text with a space.
    rankitemformula = "終値(0)\"前日比\"EndIf 出来高(0)";
    rankitemtitle = "ランキング";
    const ExpressionFields fields = expressionsetup(2);
    EXPECT_EQ(fields.name, "上昇率");
    EXPECT_EQ(fields.formula, "終値(0)\"前日比\"\r\nEndIf \r\n出来高(0)");
    EXPECT_EQ(fields.title, "ランキング");

    simconditiontitle = "ゴールデンクロス";
    simconditionformula = "a not b";
    EXPECT_EQ(expressionsetup(5).formula, "a Not \r\nb ");
    EXPECT_EQ(expressionsetup(5).title, "ゴールデンクロス");
    // Use 0 gets no formula here even though the globals of two other uses are filled.
    EXPECT_EQ(expressionsetup(0).formula, "");
}

// box is the text as it stands in the formula box, line breaks included, while formula_out is the
// flattened text. An empty box is what triggers the defaults.
struct HandbackCase {
    const char* name;
    int mode;
    int slot;
    std::string box;
    std::string name_out;
    std::string formula_out;
    std::string title_out;  // "-" where the use has no title
};

class HandbackTest : public ExpressionUsesTest, public ::testing::WithParamInterface<HandbackCase> {};

// Reads the use's name, formula and title globals after a hand-back.
std::array<std::string, 3> handedback(int mode)
{
    // Uses 1 and 4 share the data item globals, and the uses under default share the composite
    // ones. Use 5 has no name, which "-" stands for.
    switch (mode) {
    case 1:
    case 4: return {dataitemname, dataitemformula, "-"};
    case 2: return {rankitemname, rankitemformula, rankitemtitle};
    case 3: return {originalitemname, originalitemformula, originalcharttitle};
    case 5: return {"-", simconditionformula, simconditiontitle};
    case 10: return {realanalysisname, realanalysisformula, realanalysistitle};
    default: return {compositeitemname, compositeitemformula, compositecharttitle};
    }
}

TEST_P(HandbackTest, WritesTheGlobalsOfTheUse)
{
    const HandbackCase& c = GetParam();
    // Every slot gets the same number, so a hand-back that read another use's slot would go
    // unnoticed here; the use alone decides which globals are compared.
    dataitemslot = rankitemslot = originalitemslot = compositeitemslot = realanalysisslot =
        static_cast<std::int16_t>(c.slot);
    // What the opener set: kept where the hand-back leaves a text unchanged.
    dataitemname = rankitemname = originalitemname = compositeitemname = realanalysisname = "元の名前";
    rankitemtitle = originalcharttitle = compositecharttitle = realanalysistitle = "元のタイトル";
    // The new texts differ from the old ones set above, so each result shows whether a text was
    // written, kept or replaced by a default.
    expressionhandback(c.mode, {"新しい名前", c.box, "新しいタイトル"});
    const auto out = handedback(c.mode);
    EXPECT_EQ(out[0], c.name_out);
    EXPECT_EQ(out[1], c.formula_out);
    EXPECT_EQ(out[2], c.title_out);
}

// Default numbers do not simply follow the slot: in use 1 slot 6 gives 予備１ and slot 4 gives 予備２,
// and in use 3 slot 3 gives オリジナルチャート２ but slot 6 gives ３. Slots past the last default keep the
// old text, as slot 7 does in use 2 and slot 10 in use 10. A box with only a line break does not
// count as empty: it flattens to an empty formula, yet the new name and title are written.
INSTANTIATE_TEST_SUITE_P(
    Uses, HandbackTest,
    ::testing::Values(
        HandbackCase{"dataFlattened", 1, 0, "a And\r\nb ", "新しい名前", "a Andb ", "-"},
        HandbackCase{"dataEmptySlot6", 1, 6, "", "予備１", "", "-"},
        HandbackCase{"dataEmptySlot4", 1, 4, "", "予備２", "", "-"},
        HandbackCase{"dataEmptyMinuteSlot", 1, 9, "", "元の名前", "", "-"},
        HandbackCase{"spreadEmptySlot3", 4, 3, "", "予備４", "", "-"},
        HandbackCase{"spreadEmptySlot4", 4, 4, "", "元の名前", "", "-"},
        HandbackCase{"rankingEmptySlot6", 2, 6, "", "予備７", "", ""},
        HandbackCase{"rankingEmptySlot7", 2, 7, "", "元の名前", "", ""},
        HandbackCase{"originalEmptySlot3", 3, 3, "", "", "", "オリジナルチャート２"},
        HandbackCase{"originalEmptySlot6", 3, 6, "", "", "", "オリジナルチャート３"},
        HandbackCase{"originalEmptySlot7", 3, 7, "", "", "", "元のタイトル"},
        HandbackCase{"compositeEmpty", 6, 0, "", "", "", "複合チャート１"},
        HandbackCase{"monthlyEmptySlot2", 8, 2, "", "", "", "月足複合チャート３"},
        HandbackCase{"minuteEmptySlot7", 9, 7, "", "", "", "元のタイトル"},
        HandbackCase{"weeklyText", 7, 1, "x", "新しい名前", "x", "新しいタイトル"},
        HandbackCase{"simulationEmpty", 5, 0, "", "-", "", "新しいタイトル"},
        HandbackCase{"realtimeEmptySlot9", 10, 9, "", "分析項目１０", "", "分析タイトル１０"},
        HandbackCase{"realtimeEmptySlot10", 10, 10, "", "元の名前", "", "元のタイトル"},
        HandbackCase{"onlyALineBreak", 2, 0, "\r\n", "新しい名前", "", "新しいタイトル"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qarn::analysis
