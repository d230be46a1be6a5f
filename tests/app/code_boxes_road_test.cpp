// The stock code boxes of the windows opened from the main window, typed with the desktop's
// input method on: each box keeps the input method off, and a code the input method
// composes and commits full-width all the same (１３０５) is read as the stock 1305.

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "app/ini_form.h"
#include "common/input_brand_form.h"
#include "maintenance/maintenance2_form.h"
#include "maintenance/maintenance_form.h"
#include "support/input_method_typing.h"
#include "support/main_window_road.h"
#include "support/maintenance_tabs.h"
#include "trades/torihiki_form.h"

namespace qarn::testing {
namespace {

class CodeBoxesRoad : public MainWindowRoad {
protected:
    /// Composes the code into the box, commits it full-width and leaves the box; the box
    /// holds the code in digits and nothing is said against it.
    void typecode(QWidget& window, QLineEdit* box)
    {
        ASSERT_NE(box, nullptr);
        const std::size_t said = messagetexts().size();
        QApplication::setActiveWindow(&window);
        box->setFocus();
        box->clear();
        EXPECT_FALSE(inputmethodenabled(*box)) << box->objectName().toStdString();
        inputmethodtype(*box, QStringLiteral("１３０５"));
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
        EXPECT_EQ(box->text(), QStringLiteral("1305")) << box->objectName().toStdString();
        EXPECT_EQ(messagetexts().size(), said) << box->objectName().toStdString();
    }

    /// A wrong code typed and taken whole, then the box's own menu opened by the Menu key
    /// (which the window system hands the window as a context-menu event from the keyboard):
    /// the menu shows over the box with the code still there and nothing said, and so after
    /// the menu closes and while another window has the keyboard. Only a move on to another
    /// control checks the code.
    void menuoverwrongcode(QWidget& shown, QLineEdit* box)
    {
        ASSERT_NE(box, nullptr);
        const std::string name = box->objectName().toStdString();
        const std::size_t said = messagetexts().size();
        QApplication::setActiveWindow(&shown);
        if (auto* maintenance = dynamic_cast<maintenance::maintenancewindow*>(&shown)) {
            tabshow(*maintenance, *box);
        }
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, "2a0b1");
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        const QPoint at = box->rect().center();
        QContextMenuEvent menukey(QContextMenuEvent::Keyboard, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &menukey);
        settle();
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(qobject_cast<QMenu*>(menu), nullptr) << name << ": the box's menu did not open";
        EXPECT_EQ(box->text().toStdString(), "2a0b1") << name;
        EXPECT_EQ(messagetexts().size(), said) << name << ": " << messagetexts().back();
        QTest::keyClick(menu, Qt::Key_Escape);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), box) << name;
        QApplication::setActiveWindow(nullptr);
        settle();
        QApplication::setActiveWindow(&shown);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), box) << name;
        EXPECT_EQ(box->text().toStdString(), "2a0b1") << name;
        EXPECT_EQ(messagetexts().size(), said) << name;
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
        EXPECT_GT(messagetexts().size(), said) << name << ": the code was not checked on leaving the box";
    }

    /// Opens the window from the menu item and runs body in it.
    template <typename Window>
    void inwindow(const char* item, const std::function<void(Window&)>& body)
    {
        bool reached = false;
        onnextmodal([&](QWidget& modal) {
            auto* window = dynamic_cast<Window*>(&modal);
            ASSERT_NE(window, nullptr) << modal.metaObject()->className();
            body(*window);
            reached = true;
        });
        choose(item);
        EXPECT_TRUE(reached) << item;
    }
};

TEST_F(CodeBoxesRoad, TheMaintenanceWindowsReadACodeCommittedFullWidth)
{
    start();
    inwindow<maintenance::maintenance_Form>("user_maintenance(1)", [&](maintenance::maintenance_Form& form) {
        for (QLineEdit* box : {form.Text1, form.Text3, form.Text6}) {
            typecode(form, box);
        }
        EXPECT_FALSE(form.findChild<QLabel*>("Label3(0)")->text().isEmpty()) << "the stock's name";
    });
    inwindow<maintenance::maintenance2_Form>("system_maintenance(2)", [&](maintenance::maintenance2_Form& form) {
        typecode(form, form.Text1);
        typecode(form, form.findChild<QLineEdit*>("Text3"));
    });
}

TEST_F(CodeBoxesRoad, TheNewTradeAndTheSettingsReadACodeCommittedFullWidth)
{
    start();
    inwindow<trades::torihiki_Form>("qarn_trans", [&](trades::torihiki_Form& journal) {
        typecode(journal, journal.torihikitxt[1]);
        EXPECT_FALSE(journal.meigaralbl->text().isEmpty()) << "the stock's name";
        journal.reject();
    });
    inwindow<app::ini_Form>("qarn_ini", [&](app::ini_Form& dialog) {
        for (const char* name : {"key_second_Text", "correlation_meigaracode"}) {
            typecode(dialog, dialog.findChild<QLineEdit*>(name));
        }
        notifier.queueAnswer(platform::Answer::No);  // 終了 without saving
        dialog.ini_file_nochange_Click();
    });
}

// The 株価修正 boxes of ユーザ保守 and システム保守 and 取引明細's 新規取引 code: the box's own
// menu opened over a wrong code, to paste a right one over it, leaves the code as it stands.
TEST_F(CodeBoxesRoad, TheMenuKeyOpensABoxsMenuOverAWrongCodeAndAsksNothing)
{
    start();
    inwindow<maintenance::maintenance_Form>("user_maintenance(1)", [&](maintenance::maintenance_Form& form) {
        menuoverwrongcode(form, form.Text1);
    });
    inwindow<maintenance::maintenance2_Form>("system_maintenance(2)", [&](maintenance::maintenance2_Form& form) {
        menuoverwrongcode(form, form.Text1);
    });
    inwindow<trades::torihiki_Form>("qarn_trans", [&](trades::torihiki_Form& journal) {
        menuoverwrongcode(journal, journal.torihikitxt[1]);
        journal.reject();
    });
}

// 銘柄コード入力, opened by a digit typed in the chart window: a code typed wrong, taken whole
// and composed again full-width, reads as its digits, and Ctrl+Z gives the code typed before
// back, the conversion and the composition taken back together.
TEST_F(CodeBoxesRoad, TheCodeEntryTakesBackAFullWidthCodeWithOneUndo)
{
    start("/1305/");
    QString converted;
    QString undone;
    onnextmodal([&](QWidget& modal) {
        auto* entry = dynamic_cast<common::input_brand_Form*>(&modal);
        ASSERT_NE(entry, nullptr) << modal.metaObject()->className();
        QLineEdit& box = *entry->input_Text();
        QApplication::setActiveWindow(entry);
        box.setFocus();
        QTest::keyClicks(&box, "a0b1");
        ASSERT_EQ(box.text(), QStringLiteral("2a0b1"));
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        inputmethodtype(box, QStringLiteral("２３０１"));
        converted = box.text();
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        undone = box.text();
        entry->reject();
    });
    type(Qt::Key_2);
    EXPECT_EQ(converted, QStringLiteral("2301"));
    EXPECT_EQ(undone, QStringLiteral("2a0b1"));
}

}  // namespace
}  // namespace qarn::testing
