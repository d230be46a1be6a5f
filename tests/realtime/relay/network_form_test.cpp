/*
 * Drives the dialog that asks for a computer's name and leaves the answer in relaycomputername,
 * where an empty string means no relay. Command1_Click takes the answer from the text box, or from
 * the combo box once Command2_Click has searched the computer list and swapped the two. The tests
 * call these handlers directly on forms that are sometimes never shown. The fixture supplies a
 * list of two computers and catches notices in a scripted notifier.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/notifier.h"
#include "realtime/relay/computer_list.h"
#include "realtime/relay/lan_relay.h"
#include "realtime/relay/network_form.h"
#include "settings/settings.h"
#include "support/main_window_road.h"
#include "support/temp_folder.h"
#include "support/test_application.h"

namespace qarn::realtime {
namespace {

class NetworkFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Widgets need a running application object, so this comes before any form is made.
        qarn::testing::testApplication();
        settings::resetsettings();
        settings::settingsfolder = folder.path().string() + "/";
        qarn::testing::writeBytes(folder / computerlistfile, "TRADER-1 192.168.1.20\r\nbackoffice\r\n");
        // A leftover name, so that the first test can see the form's construction clear it.
        relaycomputername = "left from before";
    }
    void TearDown() override
    {
        lanrelayreset();
        settings::resetsettings();
    }

    qarn::testing::TempFolder folder;
    platform::ScriptedNotifier notifier;
    // Declared after the notifier it refers to: members are destroyed in reverse order, so the
    // scope ends while the notifier still exists.
    platform::NotifierScope scope{notifier};
};

TEST_F(NetworkFormTest, TypedNameOrEmptyBox)
{
    network_Form form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（コンピュータ名の入力）"));
    EXPECT_TRUE(relaycomputername.empty()) << "loading empties the answer";
    // isHidden also works on a form that was never shown, where isVisible would be false for every
    // child.
    EXPECT_TRUE(form.computer_Combo()->isHidden());
    form.Command1_Click();
    EXPECT_TRUE(relaycomputername.empty()) << "an empty box means no relay";

    network_Form typed;
    typed.show();
    typed.computer_Text()->setText(QStringLiteral("PC1"));
    qarn::testing::lookat("network_form_typing", typed);
    typed.Command1_Click();
    EXPECT_EQ(relaycomputername, "PC1");
    EXPECT_EQ(typed.result(), QDialog::Accepted);
}

TEST_F(NetworkFormTest, SearchListsTheComputersAfterTheNoNoticeEntry)
{
    network_Form form;
    form.show();
    form.Command2_Click();
    EXPECT_TRUE(form.computer_Text()->isHidden());
    EXPECT_FALSE(form.computer_Combo()->isHidden());
    EXPECT_EQ(form.Label1()->text(), QStringLiteral("コンピュータ名を選択して下さい。"));
    EXPECT_TRUE(form.Command1()->isEnabled());
    // Any busy state the search began must be ended again by the time it returns.
    EXPECT_EQ(notifier.busyDepth(), 0);
    QStringList entries;
    for (int i = 0; i < form.computer_Combo()->count(); ++i) {
        entries << form.computer_Combo()->itemText(i);
    }
    // The entry for no notice comes first, so the computers start at index 1 and index 2 is
    // backoffice.
    EXPECT_EQ(entries, (QStringList{"通知しない", "TRADER-1", "backoffice"}));
    qarn::testing::lookat("network_form_search", form);

    struct Case {
        const char* name;
        int index;          // -1: a typed name, nothing chosen
        const char* typed;
        const char* expected;
    } cases[] = {
        {"通知しない chosen", 0, nullptr, ""},
        {"a computer chosen", 2, nullptr, "backoffice"},
        {"a name typed over the list", -1, "PC7", "PC7"},
    };
    for (const Case& c : cases) {
        // The same form serves every case, so each one sets the index anew. Index 0 must give an
        // empty name and not the entry's own text, and -1 clears the choice before a name is
        // typed.
        form.computer_Combo()->setCurrentIndex(c.index);
        if (c.typed != nullptr) {
            form.computer_Combo()->setEditText(QString::fromUtf8(c.typed));
        }
        form.Command1_Click();
        EXPECT_EQ(relaycomputername, c.expected) << c.name;
    }

    form.Command2_Click();
    // Three entries from each search, the one for no notice included: 3 + 3 = 6.
    EXPECT_EQ(form.computer_Combo()->count(), 6) << "a second search adds to what the list holds";
}

TEST_F(NetworkFormTest, AnEmptyListLeavesOnlyNoNotice)
{
    std::filesystem::remove(folder / computerlistfile);
    network_Form form;
    form.Command2_Click();
    EXPECT_EQ(form.computer_Combo()->count(), 1);
    // Confirmed without choosing anything, which must also end with no relay.
    form.Command1_Click();
    EXPECT_TRUE(relaycomputername.empty());
}

}  // namespace
}  // namespace qarn::realtime
