/*
 * Drives one expression editor form through its handlers and checks the text that lands in its
 * formula box. Choosing a list entry or leaving the number field sets a pending text, which
 * checkkoumoku reports; Command1_Click then puts it at the cursor or over the selection and clears
 * the choice. The tests call the handlers themselves after setting a text or an index. Each form
 * is built after SetUp has set exprmode, because the use decides which lists it offers.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>

#include "editor_fixture.h"

namespace qarn::analysis {
namespace {

class BuildersTest : public EditorTest {
protected:
    void SetUp() override
    {
        // The base set-up runs the resets, so the use is chosen after it.
        EditorTest::SetUp();
        exprmode = 5;  // every list shown, Not offered
    }
};

TEST_F(BuildersTest, EveryListEntryBecomesThePendingTextAndOnlyThatListKeepsItsChoice)
{
    checktextmake_Form form;
    for (QComboBox* list : {form.sanjyutucombo, form.ronricombo, form.kankeicombo, form.kakkocombo, form.numfnccombo}) {
        const OperatorList kind = kindof(form, list);
        for (int i = 0; i < list->count(); ++i) {
            choose(form, list, list->itemText(i));
            EXPECT_EQ(form.checkkoumoku(), operatorpending(kind, list->itemText(i).toStdString()));
            // bunsekicombo is checked too, although the outer loop never chooses from it: an
            // operator must leave the item list at -1 as well.
            for (QComboBox* other : {form.bunsekicombo, form.sanjyutucombo, form.ronricombo, form.kankeicombo,
                                     form.kakkocombo, form.numfnccombo}) {
                EXPECT_EQ(other->currentIndex(), other == list ? i : -1);
            }
        }
    }
}

TEST_F(BuildersTest, ABracketThenARelationLeavesTheRelationPending)
{
    checktextmake_Form form;
    choose(form, form.kakkocombo, "{（左カッコ）");
    // Set without suuchitext_LostFocus, so this is text left over in the field. Choosing the
    // relation has to empty it along with the bracket.
    form.suuchitext->setText("25");
    choose(form, form.kankeicombo, "= （等しい）");
    EXPECT_EQ(form.checkkoumoku(), "= ");
    EXPECT_EQ(form.kakkocombo->currentIndex(), -1);
    EXPECT_TRUE(form.suuchitext->text().isEmpty());
}

TEST_F(BuildersTest, NumbersMaxAndMinAndTheLogicWords)
{
    checktextmake_Form form;
    form.CheckRichTextBox->clear();
    form.suuchitext->setText("1.5");
    form.suuchitext_LostFocus();
    EXPECT_EQ(form.checkkoumoku(), "1.5 ");
    form.Command1_Click();
    // This number leaves nothing pending, whereas 1.5 gave its own text and a trailing space.
    form.suuchitext->setText("3000000000");
    form.suuchitext_LostFocus();
    EXPECT_EQ(form.checkkoumoku(), "");

    choose(form, form.numfnccombo, "Max（最大値）");
    EXPECT_FALSE(form.suuchitext2->isHidden());
    form.suuchitext2->setText("abc");
    form.suuchitext2_LostFocus();
    EXPECT_TRUE(form.suuchitext2->text().isEmpty());
    // No lost-focus call follows, so Command1_Click has to take the bound from the field itself.
    form.suuchitext2->setText("100");
    form.Command1_Click();
    EXPECT_TRUE(form.suuchitext2->isHidden());
    EXPECT_EQ(form.numfnccombo->currentIndex(), -1);

    choose(form, form.ronricombo, "Or （または）");
    form.Command1_Click();
    choose(form, form.numfnccombo, "Min（最小値）");
    form.Command1_Click();  // no bound: nothing
    // The pieces are 1.5 with a space, Ｍａｘ(100)? with a space, and Or with a line break. Min adds
    // no piece because its bound is empty.
    EXPECT_EQ(box(form), "1.5 Ｍａｘ(100)? Or\n");
    EXPECT_EQ(form.checkkoumoku(), "");
}

TEST_F(BuildersTest, ConfirmWithNothingPendingRemovesTheSelection)
{
    checktextmake_Form form;
    form.CheckRichTextBox->setPlainText("abcdef");
    QTextCursor cursor = form.CheckRichTextBox->textCursor();
    // Positions 1 to 3 hold bc, so adef remains. The cursor ends at 4, the end of the text, and
    // not at 1 where the selection began.
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    form.CheckRichTextBox->setTextCursor(cursor);
    form.Command1_Click();
    EXPECT_EQ(box(form), "adef");
    EXPECT_EQ(form.CheckRichTextBox->textCursor().position(), 4);
}

TEST_F(BuildersTest, AnItemSetsUpItsFieldsAndItsTextReplacesTheSelection)
{
    checktextmake_Form form;
    form.CheckRichTextBox->setPlainText("終値(0) > X");
    QTextCursor cursor = form.CheckRichTextBox->textCursor();
    // Position 8 to 9 is the X: 終値(0) fills 0 to 4, followed by a space, the > and another space.
    cursor.setPosition(8);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    form.CheckRichTextBox->setTextCursor(cursor);

    // The bracket is chosen first to show that an item takes over the pending text even while
    // kakkocombo still holds index 0.
    choose(form, form.kakkocombo, "{（左カッコ）");
    choose(form, form.bunsekicombo, "移動平均");
    EXPECT_EQ(form.checkkoumoku(), "株価分析項目");
    EXPECT_EQ(form.parmcount(), 2);
    EXPECT_EQ(form.kakkocombo->currentIndex(), 0);  // brackets and functions keep theirs
    EXPECT_EQ(form.parmlabel[0]->text(), "移動平均日数");
    EXPECT_EQ(form.parmlabel[1]->text(), "何日前(前日のとき－１を指定）");
    EXPECT_EQ(form.parmlabel[2]->text(), "指定しない");
    EXPECT_FALSE(form.parmtext[3]->isEnabled());
    EXPECT_EQ(form.parmtext[3]->palette().color(QPalette::Base), QColor(192, 192, 192));

    // This field accepts 5 to 500, so 4 is emptied, while 25.5 is in range and is rounded to 26.
    typeparameter(form, 1, "4");
    EXPECT_TRUE(form.parmtext[0]->text().isEmpty());
    typeparameter(form, 1, "25.5");
    EXPECT_EQ(form.parmtext[0]->text(), "26");
    // The limit here is at most 0, yet a date name is no number and stays as typed.
    typeparameter(form, 2, "analysisdate1");
    EXPECT_EQ(form.parmtext[1]->text(), "analysisdate1");
    form.Command1_Click();
    EXPECT_EQ(box(form), "終値(0) > 移動平均(26,analysisdate1) ");
    // The reset: no item, every field enabled and empty, the design-time captions.
    EXPECT_EQ(form.checkkoumoku(), "");
    EXPECT_EQ(form.bunsekicombo->currentIndex(), -1);
    EXPECT_EQ(form.kakkocombo->currentIndex(), -1);
    EXPECT_TRUE(form.parmtext[3]->isEnabled());
    EXPECT_EQ(form.parmlabel[2]->text(), "第３パラメタ");
}

TEST_F(BuildersTest, AFieldThatDoesNotConvertInsertsNothingAndIsNamed)
{
    // While this scope lasts the messages go to the local notifier, so the counts below start from
    // zero.
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope(notifier);
    checktextmake_Form form;
    form.CheckRichTextBox->setPlainText("a");
    // setPlainText leaves the cursor at the start, and the item's text goes in at the cursor.
    form.CheckRichTextBox->moveCursor(QTextCursor::End);
    choose(form, form.bunsekicombo, "終値");
    const std::string field = form.parmlabel[0]->text().toStdString();
    form.Command1_Click();  // empty field
    EXPECT_EQ(box(form), "a");
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, field + "は数字で指定してください。");
    EXPECT_EQ(form.bunsekicombo->currentText(), "終値") << "the item stays to be mended";
    typeparameter(form, 1, "abc");
    EXPECT_EQ(notifier.shown().size(), 2U) << "a field left with letters is named too";
    EXPECT_EQ(notifier.shown()[1].text, field + "は数字で指定してください。");
    choose(form, form.bunsekicombo, "日付");
    EXPECT_EQ(form.parmlabel[0]->text(), "指定しない");
    // 日付 has no parameters, so no field is checked and the name goes in without parentheses.
    form.Command1_Click();
    EXPECT_EQ(box(form), "a日付 ");
    choose(form, form.bunsekicombo, "分足時刻出来高");
    // The two time fields take any value, so 09:00 passes without being a number.
    typeparameter(form, 1, "09:00");
    typeparameter(form, 2, "10:30");
    typeparameter(form, 3, "-1");
    form.Command1_Click();
    EXPECT_EQ(box(form), "a日付 分足時刻出来高(09:00,10:30,-1) ");
}

TEST_F(BuildersTest, ChoosingAnOperatorAfterAnItemEnablesEveryField)
{
    checktextmake_Form form;
    // An item without parameters needs no field, so the operator chosen next has to bring back all
    // four fields and their design-time captions.
    choose(form, form.bunsekicombo, "日付");
    choose(form, form.sanjyutucombo, "+  （加算）");
    EXPECT_EQ(form.checkkoumoku(), "+ ");
    EXPECT_EQ(form.bunsekicombo->currentIndex(), -1);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(form.parmtext[static_cast<std::size_t>(k)]->isEnabled());
    }
    EXPECT_EQ(form.parmlabel[3]->text(), "第４パラメタ");
    form.suuchitext_Click();
    EXPECT_EQ(form.sanjyutucombo->currentIndex(), -1);
    EXPECT_EQ(form.checkkoumoku(), "");
}

TEST_F(BuildersTest, CutActsOnTheFocusedControl)
{
    checktextmake_Form form;
    form.show();
    form.activateWindow();
    // focusWidget reports a widget only in the active window, and cut and paste act on that
    // widget.
    QApplication::setActiveWindow(&form);
    form.CheckRichTextBox->setPlainText("終値(0) 出来高(0)");
    form.CheckRichTextBox->setFocus();
    QTextCursor cursor = form.CheckRichTextBox->textCursor();
    // Positions 0 to 6 take 終値(0) together with its trailing space, which is why the paste below
    // ends in a space.
    cursor.setPosition(0);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    form.CheckRichTextBox->setTextCursor(cursor);
    ASSERT_EQ(QApplication::focusWidget(), form.CheckRichTextBox);
    form.cut_Click();
    EXPECT_EQ(box(form), "出来高(0)");
    form.Command1->setFocus();
    form.paste_Click();  // a button: nothing
    EXPECT_EQ(box(form), "出来高(0)");
    form.suuchitext->setFocus();
    form.paste_Click();
    EXPECT_EQ(form.suuchitext->text(), "終値(0) ");
}

}  // namespace
}  // namespace qarn::analysis
