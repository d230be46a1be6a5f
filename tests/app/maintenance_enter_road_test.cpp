// The code boxes of the maintenance windows, opened from the main window's maintenance menu:
// Enter keeps the text and the window open (終了 is no default button); letters are said.

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "maintenance/maintenance2_form.h"
#include "maintenance/maintenance_form.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

using MaintenanceEnterRoad = MainWindowRoad;

/// Types the code and Enter into the box, then expects the window still open.
void enterstaysopen(QDialog& window, QLineEdit* box)
{
    ASSERT_NE(box, nullptr);
    window.activateWindow();
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("1305"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    MainWindowRoad::settle();
    EXPECT_TRUE(window.isVisible()) << box->objectName().toStdString();
    EXPECT_EQ(box->text(), QStringLiteral("1305"));
}

/// Types letters into the code box and leaves it: the box empties and says so.
void lettersrefused(MainWindowRoad& road, QDialog& window, QLineEdit* box)
{
    QApplication::setActiveWindow(&window);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("x1"));
    QTest::keyClick(box, Qt::Key_Tab);
    MainWindowRoad::settle();
    EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_EQ(road.messagetexts().back(), "銘柄コードは数字で指定してください。") << box->objectName().toStdString();
}

TEST_F(MaintenanceEnterRoad, EnterInACodeBoxNeverClosesTheWindowAndLettersAreSaid)
{
    start();
    bool reached = false;
    onnextmodal([&](QWidget& modal) {
        auto* form = dynamic_cast<maintenance::maintenance_Form*>(&modal);
        ASSERT_NE(form, nullptr);
        for (QLineEdit* box : {form->Text1, form->Text3, form->Text6}) {
            enterstaysopen(*form, box);
            lettersrefused(*this, *form, box);
        }
        reached = true;
    });
    choose("user_maintenance(1)");
    EXPECT_TRUE(reached);

    reached = false;
    onnextmodal([&](QWidget& modal) {
        auto* form = dynamic_cast<maintenance::maintenance2_Form*>(&modal);
        ASSERT_NE(form, nullptr);
        enterstaysopen(*form, form->Text1);
        lettersrefused(*this, *form, form->Text1);
        reached = true;
    });
    choose("system_maintenance(2)");
    EXPECT_TRUE(reached);
}

}  // namespace
}  // namespace qarn::testing
