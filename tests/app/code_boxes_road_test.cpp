// The stock code boxes of the windows opened from the main window, typed with the desktop's
// input method on: each box keeps the input method off, and a code the input method
// composes and commits full-width all the same (１３０５) is read as the stock 1305.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/ini_form.h"
#include "common/input_brand_form.h"
#include "maintenance/maintenance2_form.h"
#include "maintenance/maintenance_form.h"
#include "support/input_method_typing.h"
#include "support/main_window_road.h"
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
