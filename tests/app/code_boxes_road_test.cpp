// The stock code boxes of the windows opened from the main window, typed with the desktop's
// input method on: each box keeps the input method off, and a code the input method
// composes and commits full-width all the same (１３０５) is read as the stock 1305.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/ini_form.h"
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

}  // namespace
}  // namespace qarn::testing
