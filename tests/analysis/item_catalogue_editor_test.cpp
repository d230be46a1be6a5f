/*
 * Drives the formula editor form with the full item catalogue installed, from choosing an item to
 * the text inserted in the formula. The form takes its use from the globals exprmode and
 * dataitemslot, so each test sets them before building it. An item is then chosen in bunsekicombo,
 * its fields are typed, each being checked as it is left, and Command1_Click appends the finished
 * item. The helpers that choose, type and read the formula box come from the editor fixture.
 */
#include <QLabel>

#include "analysis/editor/item_catalogue.h"
#include "editor_fixture.h"

namespace qarn::analysis {
namespace {

class CatalogueEditorTest : public EditorTest {
protected:
    // Installed as a member, so the catalogue is in place before a test body builds its form and
    // is taken out again when the test ends.
    ItemTableScope catalogue{catalogueitems()};
};

TEST_F(CatalogueEditorTest, TheListFollowsTheUse)
{
    // In mode 1 the slot narrows the list: slot 4 offers 65 items and slot 9 offers 152, while 12
    // and -1 both give 532. The slot is varied for mode 1 alone.
    const struct {
        int mode;
        std::int16_t slot;
        int count;
    } cases[] = {{0, 0, 369}, {1, 4, 65}, {1, 9, 152}, {1, 12, 532}, {1, -1, 532}, {4, 0, 236}, {5, 0, 380}, {9, 0, 527}};
    for (const auto& c : cases) {
        exprmode = static_cast<std::int16_t>(c.mode);
        dataitemslot = c.slot;
        checktextmake_Form form;
        EXPECT_EQ(form.bunsekicombo->count(), c.count) << c.mode << " " << c.slot;
    }
}

// Items of every family chosen, their fields filled and left, and inserted one after the
// other at the end of the formula.
TEST_F(CatalogueEditorTest, ItemsOfEachFamilyAreBuiltIntoTheFormula)
{
    exprmode = 9;
    checktextmake_Form form;
    const struct {
        const char* name;
        std::vector<QString> typed;  // the fields in order; the others are disabled
        const char* inserted;
    } steps[] = {
        {"移動平均", {"25.4", "0"}, "移動平均(25,0) "},
        {"週間先行スパン２（一目均衡表）", {"26", "13", "13"}, "週間先行スパン２(26,13,13) "},
        {"月間終値最高値出来高", {"12", "0"}, "月間終値最高値出来高(12,0) "},
        {"分足γ値", {"0", "200", "dailyanalysisinterval9"}, "分足γ値(0,200,dailyanalysisinterval9) "},
        {"分足時刻高値", {"9:30", "10:00", "0"}, "分足時刻高値(9:30,10:00,0) "},
        {"第二銘柄ＲＣＩ（順位相関指数）", {"9", "-1"}, "第二銘柄ＲＣＩ(9,-1) "},
        {"株価収益率（ＰＥＲ）", {}, "株価収益率 "},
        {"予想売上高", {"3"}, "予想売上高(3) "},
        {"ランキング順位", {"3", "1", "0", "analysisdate2"}, "ランキング順位(3,1,0,analysisdate2) "},
    };
    // The same form serves all steps, so the expected text grows with each one. This also shows
    // that an item with fewer fields disables those its predecessor used: 株価収益率 has none and
    // follows an item with two.
    std::string expected;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        choose(form, form.bunsekicombo, step.name);
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(form.parmtext[k]->isEnabled(), k < step.typed.size());
            if (k >= step.typed.size()) {
                EXPECT_EQ(form.parmlabel[k]->text(), "指定しない");
            }
        }
        for (std::size_t k = 0; k < step.typed.size(); ++k) {
            // typeparameter counts fields from 1, parmtext and parmlabel from 0. Leaving the field
            // converts its entry, so "25.4" is inserted as 25.
            typeparameter(form, static_cast<int>(k + 1), step.typed[k]);
        }
        form.Command1_Click();
        expected += step.inserted;
        EXPECT_EQ(box(form), expected);
    }
}

TEST_F(CatalogueEditorTest, TheLeadChangedLaterLeavesTheOffset)
{
    exprmode = 0;
    checktextmake_Form form;
    choose(form, form.bunsekicombo, "第二銘柄先行スパン１（一目均衡表）");
    EXPECT_EQ(form.parmlabel[2]->text(), "先行日数");
    typeparameter(form, 3, "26");
    // The fourth field may not exceed the third, so 27 is cleared against 26 and 26 is kept. The
    // bound is tested only when the fourth field itself is left: lowering the third to 9 does not
    // touch the 26 already entered.
    typeparameter(form, 4, "27");
    EXPECT_TRUE(form.parmtext[3]->text().isEmpty());
    typeparameter(form, 4, "26");
    typeparameter(form, 3, "9");
    EXPECT_EQ(form.parmtext[3]->text(), "26");
    EXPECT_EQ(form.parmtext[2]->text(), "9");
}

// The two four-field time items take minutes after 09:00: a time typed there is cleared,
// so 項目確定 never loses the entries on a time it cannot convert.
TEST_F(CatalogueEditorTest, TheFourFieldTimeItemsTakeMinutesOnly)
{
    exprmode = 10;
    checktextmake_Form form;
    choose(form, form.bunsekicombo, "分足時刻出来高比率合計最小値");
    typeparameter(form, 1, "9:30");
    typeparameter(form, 2, "10:00");
    EXPECT_TRUE(form.parmtext[0]->text().isEmpty());
    EXPECT_TRUE(form.parmtext[1]->text().isEmpty());
    // The same span in minutes: 9:30 is 30 and 10:00 is 60 after 09:00.
    typeparameter(form, 1, "30");
    typeparameter(form, 2, "60");
    typeparameter(form, 3, "5");
    typeparameter(form, 4, "10");
    form.Command1_Click();
    EXPECT_EQ(box(form), " 分足時刻出来高比率合計最小値(30,60,5,10) ");  // after the set-up's blank
}

}  // namespace
}  // namespace qarn::analysis
