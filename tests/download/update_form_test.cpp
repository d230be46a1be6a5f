#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "download/update_form.h"
#include "import_fixture.h"
#include "support/test_application.h"

namespace qarn::testing {
namespace {

class UpdateForm : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        testApplication();
        builder.stocks(3).days(120).marginweeks(10);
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
    EXPECT_EQ(store::masterheader.daysinlastblock, 21);
    EXPECT_EQ(newest, platform::today());
    ASSERT_EQ(notes.shown().size(), 1U);
    EXPECT_EQ(notes.shown()[0].title, "株ぽるてむ（株価更新終了）");
    EXPECT_EQ(notes.shown()[0].text, "株価更新が終了しました。");
    EXPECT_TRUE(form.Command1->isEnabled());
}

TEST_F(UpdateForm, AKeptCopyWithASixDigitDateUnticksTheKeepOption)
{
    open();
    download::update_Form form(newest);
    form.stockchange->setChecked(true);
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
    EXPECT_TRUE(form.different_file_Check->isHidden());
    form.gesture(form.Label2);
    EXPECT_FALSE(form.different_file_Check->isHidden());
    ASSERT_EQ(notes.shown().size(), 1U);
    EXPECT_EQ(notes.shown()[0].text, "株価更新用別ファイル（updatefile.txt）を指定して下さい。");
    form.gesture(form.Command5);  // the date box stays hidden once the list option is shown
    EXPECT_TRUE(form.analysis_day_Text->isHidden());
}

}  // namespace
}  // namespace qarn::testing
