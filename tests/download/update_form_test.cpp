/*
 * Drives the update window without a user: the tests fill in its fields and click its buttons, or
 * run it modally in an automatic mode, and then look at the store, the settings and the messages
 * shown. Some of the window's state outlives a single window object, such as the date label's text
 * and a pending hidden option. That state and the registry folder are therefore reset around each
 * test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "download/update_form.h"
#include "download/download_tables.h"
#include "download/index_files.h"
#include "download/price_file.h"
#include "import_fixture.h"
#include "platform/registry.h"
#include "settings/registry_groups.h"
#include "support/test_application.h"

namespace qarn::testing {
namespace {

class UpdateForm : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        testApplication();
        // Settings are saved to and loaded from a folder of this test, so this comes before the
        // first window is made.
        platform::setRegistryFolder(folder / "registry");
        download::resetupdateform();
        builder.stocks(3).days(120).marginweeks(10);
    }
    void TearDown() override
    {
        // Clears what the windows left behind, so that the next test does not start with an old
        // date label.
        download::resetupdateform();
        platform::setRegistryFolder({});
        ImportTest::TearDown();
    }

    /// Shows the window modally as the web download run does; true when it closed itself.
    static bool execclosesitself(download::update_Form& form)
    {
        bool stuck = false;
        QTimer::singleShot(20000, &form, [&] {
            stuck = true;
            form.show();
            form.done(QDialog::Rejected);
        });
        form.exec();
        return !stuck && form.isHidden();
    }
};

TEST_F(UpdateForm, OnePressRunsTheImportOnceAndShowsTheEndMessage)
{
    open();
    download::update_Form form(newest);
    EXPECT_EQ(form.windowTitle().toStdString(), "株ぽるてむ（株価更新）");
    EXPECT_EQ(form.InputFormat_cmb->count(), 2);
    std::string path = pricefile("day.txt", {compact(platform::today()), "1001,9,\"銘柄1\",1,1,1,1,1"});
    form.Text1->setText(QString::fromStdString(path));
    form.Check2->setChecked(true);
    form.stockchange->setChecked(false);
    form.Command1->click();
    // The store had 20 days in its last block, so 21 means one day was added and not two.
    EXPECT_EQ(store::masterheader.daysinlastblock, 21);
    // The window was given this variable and the import moves it on to the new day.
    EXPECT_EQ(newest, platform::today());
    ASSERT_EQ(notes.shown().size(), 1U);
    EXPECT_EQ(notes.shown()[0].title, "株ぽるてむ（株価更新終了）");
    EXPECT_EQ(notes.shown()[0].text, "株価更新が終了しました。");
    EXPECT_TRUE(form.Command1->isEnabled());
}

TEST_F(UpdateForm, AnUnreadableMarkedCodeListOpensTheWindowAndSaysWhy)
{
    open();
    // In CP932 the byte 81 needs a second byte, and CR cannot be one. The good first line is not
    // kept either: the count stays 0.
    writeBytes(folder / "qarnopri.txt", "1302,x\r\n\x81\r\n");  // a lead byte without its second byte
    download::update_Form form(newest);
    ASSERT_EQ(notes.shown().size(), 1U);
    EXPECT_NE(notes.shown()[0].text.find("文字コードが違います。"), std::string::npos);
    EXPECT_EQ(download::opricodecount, 0);
}

TEST_F(UpdateForm, AKeptCopyWithASixDigitDateUnticksTheKeepOption)
{
    open();
    download::update_Form form(newest);
    form.stockchange->setChecked(true);
    // Setting the text is enough to trigger the check, with no button pressed. Eight digits keep
    // the tick and six remove it.
    form.Text1->setText("/data/K19990105.txt");
    EXPECT_TRUE(form.stockchange->isChecked());
    EXPECT_EQ(form.stockchange->text().toStdString(), "K19990105.txtを変更");
    form.Text1->setText("/data/K990105.txt");
    EXPECT_FALSE(form.stockchange->isChecked());
}

TEST_F(UpdateForm, TheGestureOnTheCaptionLabelRevealsTheUpdateListOption)
{
    open();
    download::update_Form form(newest);
    // The window is never shown, so isVisible() would be false for every child. isHidden() tells
    // whether this widget itself was hidden.
    EXPECT_TRUE(form.different_file_Check->isHidden());
    form.gesture(form.Label2);
    EXPECT_FALSE(form.different_file_Check->isHidden());
    ASSERT_EQ(notes.shown().size(), 1U);
    EXPECT_EQ(notes.shown()[0].text, "株価更新用別ファイル（updatefile.txt）を指定して下さい。");
    form.gesture(form.Command5);  // the date box stays hidden once the list option is shown
    EXPECT_TRUE(form.analysis_day_Text->isHidden());
}

TEST_F(UpdateForm, TheDateListBecomesRankdayTxtOrTheFailureIsSaid)
{
    open();
    download::update_Form form(newest);
    form.gesture(form.Command5);  // the date box
    const std::filesystem::path made = settings::appfolder + "analysis_day";
    // The list has to exist before the gesture on the label, which then makes rankday.txt from it.
    writeBytes(made, "2024/03/15\r\n");
    const std::string systemfolder = settings::systemfolder;
    const auto said = [this] { return notes.shown().back().text; };

    // This folder does not exist, so the file cannot be made. The list must survive the failure,
    // because the second gesture below uses it again.
    settings::systemfolder = (folder / "gone").string() + "/";
    form.gesture(form.Label2);
    EXPECT_EQ(said(), "ランキング分析日付ファイル（rankday.txt）を\r\nシステムディレクトリ（" + settings::systemfolder +
                          "）に作成できませんでした。");
    EXPECT_TRUE(std::filesystem::exists(made));
    EXPECT_TRUE(form.different_rankfile_Check->isHidden());

    settings::systemfolder = systemfolder;
    form.gesture(form.Label2);
    EXPECT_EQ(said(), "ランキング分析日付ファイル（rankday.txt）を\r\nシステムディレクトリ（" + systemfolder + "）に作成しました。");
    EXPECT_EQ(readBytes(systemfolder + "rankday.txt"), "2024/03/15\r\n");
    // After success the list is gone from its old place, so it is moved rather than copied.
    EXPECT_FALSE(std::filesystem::exists(made));
    EXPECT_FALSE(form.different_rankfile_Check->isHidden());
}

TEST_F(UpdateForm, TheUpdateDateLabelShowsTheDateOfTheLastImportedFile)
{
    open();
    const platform::DateTime storedday = newest;
    // The second file has the older date on purpose: the label must show the date of the file
    // imported last, not the latest date.
    std::string list = pricefile("updatefile.txt", {pricefile("a.txt", {compact(platform::today()), "1001,9,\"銘柄1\",1,1,1,1,1"}),
                                                    pricefile("b.txt", {compact(storedday), "1001,9,\"銘柄1\",2,2,2,2,2"})});
    {
        download::update_Form form(newest);
        // This gesture reveals the option for a list of files, which the test ticks next.
        form.gesture(form.Label2);
        EXPECT_EQ(form.update_day_Label->text().toStdString(), "");
        form.different_file_Check->setChecked(true);
        form.Text1->setText(QString::fromStdString(list));
        form.Check2->setChecked(true);
        form.stockchange->setChecked(false);
        form.Command1->click();
        EXPECT_EQ(form.update_day_Label->text().toStdString(), "株価更新日付：" + platform::formatDate(storedday));
    }
    // The first window has been destroyed by now, so the text must come from state kept outside
    // it.
    download::update_Form again(newest);  // the label keeps its date while the window is closed
    EXPECT_FALSE(again.update_day_Label->isHidden());
    EXPECT_EQ(again.update_day_Label->text().toStdString(), "株価更新日付：" + platform::formatDate(storedday));
}

TEST_F(UpdateForm, ModeTwoImportsTheDownloadedFileOnceAndClosesWithTheWindowAsItWas)
{
    open();
    settings::updatesettings.InputFormat = 1;  // 無尽蔵形式 chosen last time
    settings::updatesettings.StockChange = 0;
    settings::updatesettings.RondomUpdate = 1;
    // The choice is saved so that the end of the test can load it again and see that the automatic
    // run did not overwrite it.
    settings::registrygroupsave(2);
    std::filesystem::create_directories(folder / "app" / "yahoo");
    writeBytes(folder / "app" / "yahoo" / "YahooHtm.txt",
               platform::cp932FromUtf8(compact(platform::today()) + "\r\n1001,9,\"銘柄1\",1,1,1,1,1\r\n"));
    {
        download::update_Form earlier(newest);
        // The option is set in an earlier window and left pending. The automatic run that follows
        // must still import the day just once.
        for (int click = 0; click < 5; ++click) {
            earlier.Check1->click();  // the user's hidden option waits for a press of 株価更新
        }
    }
    download::updateautomode = 2;
    download::reservationactive = -1;
    download::update_Form form(newest);
    ASSERT_TRUE(execclosesitself(form));

    EXPECT_EQ(newest, platform::today());
    EXPECT_EQ(store::masterheader.daysinlastblock, 21);
    EXPECT_TRUE(notes.shown().empty());  // a reserved run ends without the end message
    EXPECT_EQ(form.InputFormat_cmb->currentIndex(), 1);
    EXPECT_EQ(form.Text1->text().toStdString(), settings::update_file);
    EXPECT_EQ(form.windowTitle().toStdString(), "株ぽるてむ（株価更新）");
    settings::registrygroupload(2);
    EXPECT_EQ(settings::updatesettings.InputFormat, 1);

    // Showing the window again must not start a second run: the block stays at 21 days and the
    // window stays open.
    form.show();  // a later activation runs nothing
    QApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(store::masterheader.daysinlastblock, 21);
    form.hide();
}

TEST_F(UpdateForm, ModeTenRunsTheUsIndexUpdateThroughThisWindowAndClosesAlsoWhenItFails)
{
    open();
    // The page functions are shared by the whole program. The destructor puts them back even when
    // an ASSERT leaves the test early.
    struct keptfetchers {
        download::indicatorpages kept = download::indicatorfetchers;
        ~keptfetchers() { download::indicatorfetchers = kept; }
    } keep;
    std::vector<int> pagemodes;
    download::indicatorfetchers = {};
    // Stands in for the real update and records the mode it is called with.
    download::indicatorfetchers.usindexupdate = [&pagemodes](int mode) { pagemodes.push_back(mode); };
    settings::StockWebSite = 2;
    download::updateautomode = 10;
    {
        download::update_Form form(newest);
        ASSERT_TRUE(execclosesitself(form));
        // One call with the site number 2 set above. Afterwards the setting reads 1.
        EXPECT_EQ(pagemodes, std::vector<int>{2});
        EXPECT_EQ(settings::StockWebSite, 1);
        EXPECT_TRUE(notes.shown().empty());
    }
    // The automatic mode is not set again, yet the next window runs the update too. The failure
    // must show its message once, close the window and leave the button usable.
    download::indicatorfetchers.usindexupdate = [](int) {
        throw download::importfailure(download::errfileaccess, "ファイルに書き込めません。（1051Data.txt）");
    };
    download::update_Form form(newest);
    ASSERT_TRUE(execclosesitself(form));
    ASSERT_EQ(notes.shown().size(), 1U);
    EXPECT_EQ(notes.shown()[0].text, "ファイルに書き込めません。（1051Data.txt）");
    EXPECT_EQ(form.Command1->text().toStdString(), "株価更新");
    EXPECT_TRUE(form.Command1->isEnabled());
    EXPECT_EQ(store::masterheader.daysinlastblock, 20);
}

TEST_F(UpdateForm, WithoutAnAutomaticModeTheWindowStaysOpen)
{
    open();
    download::update_Form form(newest);
    form.show();
    // Handles the events that showing the window has queued, so an automatic run would have had
    // its chance to start before the checks.
    QApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(store::masterheader.daysinlastblock, 20);
    form.hide();
}

}  // namespace
}  // namespace qarn::testing
