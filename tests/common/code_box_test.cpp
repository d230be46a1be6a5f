// Code boxes with the desktop's input method on: the box keeps the input method off, and a
// code that arrives full-width all the same (committed, pasted) reads as its digits.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>

#include "common/input_brand_form.h"
#include "common/qt_code_box.h"
#include "support/input_method_typing.h"
#include "support/test_application.h"

namespace qarn::testing {
namespace {

// Asks the box through the event Qt's input methods use. sendEvent is synchronous, so the answer
// is in the query when it returns.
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

    // Has to stay above the box: members are built in order of declaration, and a widget cannot be
    // made before the application exists.
    QApplication& application = testApplication();
    QLineEdit box;
};

TEST_F(CodeBoxTest, KeepsTheInputMethodOffAndReadsFullWidthDigitsAsTheCode)
{
    // Without this starting point the check after codeboxset would also pass on a desktop that has
    // no input method at all.
    ASSERT_TRUE(inputmethodenabled(box)) << "a plain line edit composes whatever its attribute says";
    common::codeboxset(box);
    EXPECT_FALSE(inputmethodenabled(box));
    EXPECT_EQ(askedhints(box), Qt::ImhDigitsOnly | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);

    inputmethodtype(box, QStringLiteral("２２０１"));
    EXPECT_EQ(box.text(), QStringLiteral("2201"));
    // Each full-width digit becomes one character, so the cursor stays behind the last one.
    EXPECT_EQ(box.cursorPosition(), 4);

    box.clear();
    QApplication::clipboard()->setText(QStringLiteral("１３０５"));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("1305"));
    box.setText(QStringLiteral("ｘ１"));  // what is not a digit is the reader's to refuse
    EXPECT_EQ(box.text(), QStringLiteral("ｘ1"));
}

/// A way the user gives a box full-width digits.
struct GivenWay {
    // Also ends the name of the generated test, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::function<void(QLineEdit&, const QString&)> give;
};

// gtest finds this by argument type when it reports a parameter; otherwise it would print the
// struct's raw bytes.
void PrintTo(const GivenWay& way, std::ostream* out) { *out << way.name; }

// Goes through the real key sequence, so the box's own paste shortcut is exercised and not just
// paste().
void pastedwith(QLineEdit& box, const QString& text, const QKeySequence& keys)
{
    QApplication::clipboard()->setText(text);
    QTest::keySequence(&box, keys);
}

const GivenWay givenways[] = {
    {"Committed", [](QLineEdit& box, const QString& text) { inputmethodtype(box, text); }},
    {"KeyText",
     [](QLineEdit& box, const QString& text) {
         // One key press can carry a whole string as its text; the key itself is unknown, so only
         // the text can have an effect.
         QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
         QApplication::sendEvent(&box, &key);
     }},
    {"PastedByCtrlV", [](QLineEdit& box, const QString& text) { pastedwith(box, text, QKeySequence(Qt::CTRL | Qt::Key_V)); }},
    {"PastedByShiftInsert",
     [](QLineEdit& box, const QString& text) { pastedwith(box, text, QKeySequence(Qt::SHIFT | Qt::Key_Insert)); }},
    {"PastedFromItsMenu",
     [](QLineEdit& box, const QString& text) {
         QApplication::clipboard()->setText(text);
         QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
         QApplication::sendEvent(&box, &menu);
         auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
         // A failed ASSERT returns from this lambda only; the test body goes on and fails at its
         // own checks.
         ASSERT_NE(shown, nullptr);
         const QList<QAction*> items = shown->actions();
         // Compared by its start because Qt appends the shortcut to the menu text, and through tr
         // so that a translated menu matches too.
         const auto paste = std::find_if(items.begin(), items.end(), [](const QAction* item) {
             return item->text().startsWith(QLineEdit::tr("&Paste"));
         });
         ASSERT_NE(paste, items.end());
         (*paste)->trigger();
         // Triggering an action from code does not close its menu, which would otherwise remain
         // the active popup.
         shown->close();
     }},
};

// CodeBoxTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CodeBoxGiven : public CodeBoxTest, public ::testing::WithParamInterface<GivenWay> {};

// A code typed wrong, taken whole and given again full-width: the box shows its digits, and
// one Ctrl+Z gives the code typed before back, the conversion and the edit taken back
// together; Ctrl+Y gives the digits again.
TEST_P(CodeBoxGiven, ConvertsWithinItsUndoHistory)
{
    common::codeboxset(box);
    QTest::keyClicks(&box, "2a0b1");
    // Selects the whole text, so what is given next replaces it in a single edit.
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    GetParam().give(box, QStringLiteral("２３０１"));
    EXPECT_EQ(box.text(), QStringLiteral("2301"));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("2a0b1"));
    QTest::keyClick(&box, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("2301"));
}

INSTANTIATE_TEST_SUITE_P(Ways, CodeBoxGiven, ::testing::ValuesIn(givenways),
                         [](const ::testing::TestParamInfo<GivenWay>& info) { return std::string(info.param.name); });

TEST_F(CodeBoxTest, ABoxGivenBackToTheInputMethodComposesAndKeepsWhatItIsGiven)
{
    common::codeboxset(box);
    common::codeboxset(box, false);
    EXPECT_TRUE(inputmethodenabled(box));
    EXPECT_EQ(askedhints(box), Qt::ImhNone);
    // Kana and the full-width 2 both stay: switching the box back must end the conversion as well
    // as the hints.
    inputmethodtype(box, QStringLiteral("みほん２"));
    EXPECT_EQ(box.text(), QStringLiteral("みほん２"));

    box.clear();
    // Set twice in a row after having been switched off: repeating the call must leave the box
    // working as after one.
    common::codeboxset(box);
    common::codeboxset(box);
    EXPECT_FALSE(inputmethodenabled(box));
    inputmethodtype(box, QStringLiteral("２"));
    EXPECT_EQ(box.text(), QStringLiteral("2"));
}

TEST(InputBrandForm, ACodeCommittedFullWidthIsHandedBackAsItsDigits)
{
    // There is no fixture here, so the application has to be created before the form.
    testApplication();
    // Shared with the form in both directions: it goes in as the text so far, and the button click
    // leaves the whole code in it, "2" + "201".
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
