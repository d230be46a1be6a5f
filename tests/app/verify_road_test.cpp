// The verification window as a user meets it: opened from 株価チェック > 株価検証, a result
// list chosen in the file dialog, a rate typed wrong and refused, then verified.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <vector>

#include "analysis/verification/verify_form.h"
#include "app/mdiform1_form.h"
#include "common/number_helpers.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/system_tables.h"
#include "support/main_window_road.h"
#include "support/yielding_notifier.h"

namespace qarn::testing {
namespace {

class VerifyRoad : public MainWindowRoad {
protected:
    /// Starts on a store with the calendar stock 6501 and writes the result list of day 50
    /// with stocks 1302 and 1303; its path.
    std::string startwithlist()
    {
        store.stocks(6).days(60).stockcode(6, 6501);
        start();
        const std::string list = settings::appfolder + "k" + platform::formatDateCompact(store.date(50)) + ".txt";
        writeBytes(list, platform::cp932FromUtf8("T:題\r\nD:" + platform::formatDate(store.date(50)) +
                                                 "\r\n1302,銘柄2\r\n1303,銘柄3\r\n"));
        return list;
    }
};

TEST_F(VerifyRoad, AResultListChosenInTheDialogIsVerifiedBesideIt)
{
    const std::string list = startwithlist();
    EXPECT_TRUE(window().menuitem(QStringLiteral("kabuka_checkselect(2)"))->isEnabled());
    bool opened = false;
    onnextmodal([&](QWidget& shown) {
        auto* form = dynamic_cast<analysis::verify_Form*>(&shown);
        ASSERT_NE(form, nullptr);
        opened = true;
        EXPECT_EQ(form->windowTitle(), QStringLiteral("株ぽるてむ（検証）"));
        EXPECT_EQ(form->verifytxt(0)->text(), QStringLiteral("10"));
        EXPECT_EQ(form->verifytxt(1)->text(), QStringLiteral("-10"));
        notifier.queueFile(list);
        form->searchcmd_Click();
        EXPECT_EQ(form->verifyfiletxt()->text().toStdString(), list);
        EXPECT_EQ(notifier.shown().back().initial, settings::systemfolder) << "an empty box opens the system folder";

        form->verifytxt(1)->setText(QStringLiteral("99999"));
        form->verifytxt_LostFocus(1);
        EXPECT_EQ(notifier.shown().back().text, "指定値が正しくありません。");
        EXPECT_TRUE(form->verifytxt(1)->text().isEmpty());
        form->verifytxt(1)->setText(QStringLiteral("-10"));

        form->Command1_Click();
        EXPECT_EQ(notifier.shown().back().text, "株価検証が完了しました。");
        EXPECT_EQ(notifier.beeps(), 1);
        EXPECT_EQ(notifier.busyDepth(), 0);
        EXPECT_TRUE(form->Command1()->isEnabled());
        EXPECT_EQ(form->Label7()->text(), QStringLiteral("1303"));
        look("verify", form);
        form->Command2_Click();
    });
    choose("kabuka_checkselect(2)");
    EXPECT_TRUE(opened);
    const std::string report = settings::appfolder + "k" + platform::formatDateCompact(store.date(50)) + ".ver";
    const std::vector<std::string> lines = common::textfilelines(report);
    ASSERT_GT(lines.size(), 10U);
    EXPECT_EQ(platform::utf8FromCp932(lines[6]), "銘柄コード      銘柄名");
    EXPECT_EQ(platform::utf8FromCp932(lines[lines.size() - 3]),
              "**********************  　　　　ＴＯＴＡＬ　　　　　  ***********************");
    EXPECT_EQ(store::currentstockcode, 1303);
}

// While a run lets events through, 株価検証 is off, the hourglass shows, and neither 終了,
// the close box nor Esc closes the window; afterwards all is back.
TEST_F(VerifyRoad, TheWindowStaysWhileItVerifies)
{
    const std::string list = startwithlist();
    onnextmodal([&](QWidget& shown) {
        auto& form = dynamic_cast<analysis::verify_Form&>(shown);
        form.verifyfiletxt()->setText(QString::fromStdString(list));
        YieldingNotifier waiting;
        std::vector<QString> labels;
        waiting.onyield = [&] {
            labels.push_back(form.Label7()->text());
            EXPECT_FALSE(form.Command1()->isEnabled());
            EXPECT_EQ(waiting.busyDepth(), 1);
            form.Command2_Click();
            form.close();
            QTest::keyClick(&form, Qt::Key_Escape);
            EXPECT_TRUE(form.isVisible());
        };
        {
            const platform::NotifierScope scope(waiting);
            form.Command1_Click();
        }
        EXPECT_EQ(labels, (std::vector<QString>{QStringLiteral("1302"), QStringLiteral("1303")}));
        EXPECT_TRUE(form.Command1()->isEnabled());
        EXPECT_EQ(waiting.busyDepth(), 0);
        EXPECT_EQ(waiting.shown().back().text, "株価検証が完了しました。");
        form.Command2_Click();
        EXPECT_FALSE(form.isVisible());
    });
    choose("kabuka_checkselect(2)");
}

// A block file cut in place by another program while the run reads it (a copy of a backup
// over it, stopped after its first 4 KiB or before its first byte) stops the run with a
// message naming the file, where the program ended by SIGBUS; copied back whole, the next
// run verifies as before.
TEST_F(VerifyRoad, ABlockFileCutInPlaceDuringTheRunStopsItWithAMessage)
{
    const std::string list = startwithlist();
    const std::string block = store::dailyblockpath(store::masterheader.lastblockfile);
    const std::string bytes = readBytes(block);
    const std::string report = settings::appfolder + "k" + platform::formatDateCompact(store.date(50)) + ".ver";
    onnextmodal([&](QWidget& shown) {
        auto& form = dynamic_cast<analysis::verify_Form&>(shown);
        form.verifyfiletxt()->setText(QString::fromStdString(list));
        form.Command1_Click();
        const std::string verified = readBytes(report);
        for (const std::size_t left : {std::size_t{4096}, std::size_t{0}}) {
            SCOPED_TRACE(left);
            YieldingNotifier cutting;
            int yields = 0;
            cutting.onyield = [&] {
                if (++yields == 2) {  // between 1302 and 1303, whose records lie past 4 KiB
                    writeBytes(block, bytes.substr(0, left));
                }
            };
            {
                const platform::NotifierScope scope(cutting);
                form.Command1_Click();
            }
            ASSERT_FALSE(cutting.shown().empty());
            EXPECT_EQ(cutting.shown().back().text,
                      "株価検証を中断しました。\r\nファイル（" + block + "）が読み込み中に変更されました。");
            EXPECT_TRUE(form.Command1()->isEnabled());
            EXPECT_EQ(cutting.busyDepth(), 0);

            writeBytes(block, bytes);
            form.Command1_Click();
            EXPECT_EQ(notifier.shown().back().text, "株価検証が完了しました。");
            EXPECT_EQ(readBytes(report), verified);
        }
        form.Command2_Click();
    });
    choose("kabuka_checkselect(2)");
}

}  // namespace
}  // namespace qarn::testing
