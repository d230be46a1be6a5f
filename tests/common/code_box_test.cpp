// Code boxes with the desktop's input method on: the box keeps the input method off, and a
// code that arrives full-width all the same (committed, pasted) reads as its digits.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPushButton>

#include "common/input_brand_form.h"
#include "common/qt_code_box.h"
#include "support/input_method_typing.h"
#include "support/test_application.h"

namespace qarn::testing {
namespace {

Qt::InputMethodHints askedhints(QLineEdit& box)
{
    QInputMethodQueryEvent query(Qt::ImHints);
    QApplication::sendEvent(&box, &query);
    return static_cast<Qt::InputMethodHints>(query.value(Qt::ImHints).toInt());
}

class CodeBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        box.show();
        box.setFocus();
    }

    QApplication& application = testApplication();
    QLineEdit box;
};

TEST_F(CodeBoxTest, KeepsTheInputMethodOffAndReadsFullWidthDigitsAsTheCode)
{
    ASSERT_TRUE(inputmethodenabled(box)) << "a plain line edit composes whatever its attribute says";
    common::codeboxset(box);
    EXPECT_FALSE(inputmethodenabled(box));
    EXPECT_EQ(askedhints(box), Qt::ImhDigitsOnly | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);

    inputmethodtype(box, QStringLiteral("２２０１"));
    EXPECT_EQ(box.text(), QStringLiteral("2201"));
    EXPECT_EQ(box.cursorPosition(), 4);

    box.clear();
    QApplication::clipboard()->setText(QStringLiteral("１３０５"));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("1305"));
    box.setText(QStringLiteral("ｘ１"));  // what is not a digit is the reader's to refuse
    EXPECT_EQ(box.text(), QStringLiteral("ｘ1"));
}

TEST_F(CodeBoxTest, ABoxGivenBackToTheInputMethodComposesAndKeepsWhatItIsGiven)
{
    common::codeboxset(box);
    common::codeboxset(box, false);
    EXPECT_TRUE(inputmethodenabled(box));
    EXPECT_EQ(askedhints(box), Qt::ImhNone);
    inputmethodtype(box, QStringLiteral("みほん２"));
    EXPECT_EQ(box.text(), QStringLiteral("みほん２"));

    box.clear();
    common::codeboxset(box);
    common::codeboxset(box);
    EXPECT_FALSE(inputmethodenabled(box));
    inputmethodtype(box, QStringLiteral("２"));
    EXPECT_EQ(box.text(), QStringLiteral("2"));
}

TEST(InputBrandForm, ACodeCommittedFullWidthIsHandedBackAsItsDigits)
{
    testApplication();
    common::codeentrytext = "2";
    common::input_brand_Form entry;
    entry.show();
    entry.input_Text()->setFocus();
    EXPECT_FALSE(inputmethodenabled(*entry.input_Text()));
    inputmethodtype(*entry.input_Text(), QStringLiteral("２０１"));
    entry.Command1()->click();
    EXPECT_EQ(common::codeentrytext, "2201");
}

}  // namespace
}  // namespace qarn::testing
