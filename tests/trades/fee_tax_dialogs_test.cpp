// The fee and tax-rate dialogs over the in-memory tables and their files.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/encoding.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/user_files.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"
#include "support/test_application.h"
#include "trades/fee_form.h"
#include "trades/tax_form.h"
#include "trades_fixture.h"

namespace qarn::trades::testing {
namespace {

// Both dialog suites are aliases of this fixture; the alias gives each its suite name. Its members
// are built in order, the notifier before the scope that refers to it, and destroyed in reverse.
class DialogTest : public TradesTest {
protected:
    DialogTest()
    {
        // The folders end in a slash because file names are appended to them directly. The
        // temporary folder is a member, so it exists before this body runs, and a dialog built
        // later in a test finds its files there.
        settings::systemfolder = folder.path().string() + "/";
        settings::settingsfolder = settings::systemfolder;
    }

    std::string feefile() const { return ::qarn::testing::readBytes(folder / "qarn.fee"); }
    static std::string feeheader(std::int16_t count, std::int16_t choice)
    {
        // Two 16-bit numbers and 212 zero bytes make a header of 216 bytes, the offset at which
        // the table records begin.
        return ::qarn::testing::RecordBytes().i16(count).i16(choice).zeros(212).str();
    }
    static std::string feerecord(const store::feerecord& table)
    {
        // Expected records come from the store's own encoder, so these tests check which tables
        // are written and in what order, not the layout of a record.
        const platform::Bytes bytes = store::encodeFeeRecord(table);
        return {bytes.begin(), bytes.end()};
    }

    QApplication& application = ::qarn::testing::testApplication();
    ::qarn::testing::TempFolder folder;
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
};

using FeeDialogTest = DialogTest;

TEST_F(FeeDialogTest, RegisteringTheLastEntryAppendsAFreshTemplateAndKeepsTheBrokerShown)
{
    fee_Form form;
    ASSERT_EQ(form.Combo1->count(), 1);
    EXPECT_EQ(form.Combo1->currentText(), "ＸＸ証券");
    EXPECT_EQ(form.feeritu_text[1]->text(), "1.15");
    EXPECT_EQ(form.daikin_text[1]->text(), "1000000");

    form.Combo1->setEditText("ぽるて証券");
    form.feeritu_text[1]->setText("0.575");
    // A float near a million moves in steps of 0.0625, so this is held as 1000000.625. The record
    // keeps the fraction, while the box shows the number rounded to 1000001.
    form.daikin_text[1]->setText("1000000.6");
    form.Command1_Click();

    store::feerecord registered = store::defaultfeetable();
    registered.brokername = "ぽるて証券";
    registered.feeritu[1] = 0.575F;
    registered.daikin[1] = 1000000.6F;
    // The one entry was also the last, so the count goes from 1 to 2 and the fresh template is
    // written behind it. The file's choice is 2, although the box stays on the first entry.
    EXPECT_EQ(feefile(), feeheader(2, 2) + feerecord(registered) + feerecord(store::defaultfeetable()));
    ASSERT_EQ(form.Combo1->count(), 2);
    EXPECT_EQ(form.Combo1->currentIndex(), 0);
    EXPECT_EQ(form.Combo1->itemText(1), "ＸＸ証券");
    EXPECT_EQ(form.feeritu_text[1]->text(), "0.575");
    EXPECT_EQ(form.daikin_text[1]->text(), "1000001");

    // Registering any other entry rewrites the file and adds nothing.
    form.minmaxfee_text[1]->setText("3000");
    form.Command1_Click();
    registered.minmaxfee[1] = 3000;
    // Registering reads the boxes again, so the fraction dropped by the display is now gone from
    // the record too.
    registered.daikin[1] = 1000001;  // stored again as shown
    // Entry 1 is no longer the last of two: the count stays 2 and the choice written is 1.
    EXPECT_EQ(feefile(), feeheader(2, 1) + feerecord(registered) + feerecord(store::defaultfeetable()));
}

TEST_F(FeeDialogTest, LongNamesAreCutAndLettersInANumberBoxAreSaidAndUndone)
{
    // This notifier and its scope hide the fixture's own, so the message counts below begin at
    // zero.
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope(notifier);
    fee_Form form;
    const QString step = form.addryoukin2_text[1]->text();
    form.addryoukin2_text[1]->setText("abc");
    EXPECT_EQ(form.addryoukin2_text[1]->text(), step) << "the step's number comes back at once";
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, "追加料金の超える約定代金は数字で指定してください。");
    form.addryoukin2_text[1]->clear();
    EXPECT_EQ(form.addryoukin2_text[1]->text(), "0") << "an emptied step reads 0, unsaid";
    EXPECT_EQ(notifier.shown().size(), 1U);
    form.daikin_text[2]->setText("xyz");
    // Unlike the step box above, which answers as soon as its text changes, this box is checked by
    // an explicit call. It has no earlier number to return to and falls back to 0.
    form.numericbox(form.daikin_text[2]);
    EXPECT_EQ(form.daikin_text[2]->text(), "0") << "never entered with a number";
    EXPECT_EQ(notifier.shown().back().text, "売買委託手数料の約定代金（2段目）は数字で指定してください。");

    const std::string longname(120, 'A');
    form.Combo1->setEditText(QString::fromStdString(longname));
    form.Command1_Click();
    // Two limits apply to the 120 letters: the table keeps 104 and the list shows 50. The tables
    // count from 1 and the list from 0, so feetables[1] is item 0.
    EXPECT_EQ(store::feetables[1].brokername, std::string(104, 'A'));
    EXPECT_EQ(form.Combo1->itemText(0).toStdString(), std::string(50, 'A'));
}

TEST_F(FeeDialogTest, ClosingWithATypedNameStoresChoiceZeroAndReopeningShowsTableOne)
{
    // The fee tables are indexed from 1, so a size of 2 makes index 2 valid.
    store::feetables.resize(2);
    store::feetables[2] = store::defaultfeetable();
    store::feetables[2].brokername = "二番証券";
    store::feetables[2].feeritu[1] = 0.5F;
    store::feetableheader = {2, 1};
    store::feetablesave();  // the choice is not the last: nothing appended
    ASSERT_EQ(store::feetableheader.feetablecount, 2);
    // Changed in memory only: the file still says choice 1, while the form opens on table 2. The
    // later check for choice 0 therefore proves that closing wrote the header.
    store::feetableheader.feetablechoice = 2;
    // The records behind the header are kept to show that closing leaves them byte for byte as
    // they were.
    const std::string tables = feefile().substr(216);
    {
        fee_Form form;
        EXPECT_EQ(form.Combo1->currentText(), "二番証券");
        form.Combo1->setEditText("どこにもない証券");
        form.Command2_Click();
    }
    EXPECT_EQ(store::feetableheader.feetablechoice, 0);
    EXPECT_EQ(feefile(), feeheader(2, 0) + tables) << "the header alone is written";

    // Choice 0 names no table, so the new form falls back to the first entry and its rates.
    fee_Form again;
    EXPECT_EQ(again.Combo1->currentIndex(), 0);
    EXPECT_EQ(again.feeritu_text[1]->text(), "1.15");
}

TEST_F(FeeDialogTest, AFailedWriteIsReported)
{
    std::filesystem::create_directory(folder / "qarn.fee");  // no file can replace a folder
    fee_Form form;
    // The write fails at the folder standing in the file's place, and the message names the full
    // path.
    form.Command1_Click();
    ASSERT_FALSE(notifier.shown().empty());
    EXPECT_EQ(notifier.shown().back().text, "手数料ファイル（" + settings::systemfolder + "qarn.fee）に書き込めませんでした。");
    form.Command2_Click();
    EXPECT_NE(form.result(), QDialog::Accepted) << "stays open to try again";
}

using TaxDialogTest = DialogTest;

TEST_F(TaxDialogTest, EditsTakeEffectWhenLeftAndOnlyOkWritesThem)
{
    // Set before the form is built, since the form takes its checked option from this setting.
    settings::taxsettings.capitalgain_tax = 1;
    {
        tax_Form form;
        EXPECT_EQ(form.zei_Text[1]->text(), "1.05");
        EXPECT_TRUE(form.cap_opt[1]->isChecked());
        form.zei_Text[4]->setText("15");
        // Setting the text does not store it; the handler for leaving the box does, so the test
        // calls it directly.
        form.zei_Text_LostFocus(4);
        form.cap_opt_Click(0);
        EXPECT_EQ(settings::taxsettings.capitalgain_tax, 0) << "before any button";
        form.Command2_Click();
    }
    EXPECT_EQ(settings::taxsettings.syotoku_zeiritu, 15) << "キャンセル keeps what was taken";
    EXPECT_FALSE(std::filesystem::exists(folder / "qarn.ini"));

    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope(notifier);
    tax_Form form;
    // Text that is no number must leave the setting alone: the box goes back to the stored rate
    // and one message is shown.
    form.zei_Text[0]->setText("たくさん");
    form.zei_Text_LostFocus(0);
    EXPECT_EQ(form.zei_Text[0]->text(), "0.1") << "the rate shows again";
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, "株式税率の有価証券取引税率は数字で指定してください。");
    EXPECT_EQ(settings::taxsettings.torihiki_zeiritu, 0.1F);
    form.Command1_Click();
    // The file is in code page 932 and is converted to UTF-8 before the search. The values 15 and
    // 0 come from the first form, which was cancelled: they stayed in the settings and are written
    // by this OK.
    const std::string ini = platform::utf8FromCp932(::qarn::testing::readBytes(folder / "qarn.ini"));
    EXPECT_NE(ini.find("torihiki_zeiritu=0.1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("syotoku_zeiritu=15"), std::string::npos);
    EXPECT_NE(ini.find("capitalgain_tax=0"), std::string::npos);
}

TEST_F(TaxDialogTest, AMethodOfNeitherValueShowsNoOption)
{
    // The two options stand for 0 and 1. With 7 neither is checked, so the form does not pass off
    // an unknown value as one of them.
    settings::taxsettings.capitalgain_tax = 7;
    tax_Form form;
    EXPECT_FALSE(form.cap_opt[0]->isChecked());
    EXPECT_FALSE(form.cap_opt[1]->isChecked());
}

}  // namespace
}  // namespace qarn::trades::testing
