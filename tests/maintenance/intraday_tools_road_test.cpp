/*
 * Drives the intraday tool buttons of the system maintenance window from the running main window
 * and checks the files, input prompts and messages they leave behind. The store is shaped before
 * start(), and the app folder is used only after it. Input files are then written, the window is
 * opened through its menu item with a queue of answers, and the clicks run inside a callback while
 * the modal window is up. Prompts and notifier messages pile up over a whole test, so a count is a
 * running total, and an unchanged count proves that a click stayed silent.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <deque>
#include <filesystem>
#include <fstream>

#include "maintenance/maintenance2_form.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/main_window_road.h"
#include "tool_files.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;

using toolfiles::writefile;

// Replaces the window's input box with a scripted one, so a test can both feed answers and see
// what was asked.
class IntradayToolsRoad : public testing::MainWindowRoad {
protected:
    // One request of an input box: the text shown and the value already filled in when it
    // appeared.
    struct asked {
        std::string prompt;
        std::string fill;
    };
    /// Opens the system maintenance window with the input boxes answered in turn.
    void openwindow(std::deque<std::string> answers, const std::function<void(maintenance2_Form&)>& check)
    {
        // Proves that the callback ran. Without it a menu item that opened nothing would skip
        // every check and the test would still pass.
        bool seen = false;
        // The handler has to be registered before choose(), because the window opens and closes
        // within that call.
        onnextmodal([&](QWidget& modal) {
            auto* form = qobject_cast<maintenance2_Form*>(&modal);
            ASSERT_NE(form, nullptr);
            seen = true;
            // Set before check runs, so that the first click already meets the scripted box. The
            // closure refers to the answers parameter and is therefore good only until openwindow
            // returns.
            form->state().inputbox = [&](const std::string&, const std::string& prompt, const std::string& fill) {
                prompts.push_back({prompt, fill});
                // Once the queue has run out the reply is an empty string. The request is still
                // recorded, so an unexpected prompt shows up in the count.
                std::string answer = answers.empty() ? "" : answers.front();
                if (!answers.empty()) {
                    answers.pop_front();
                }
                return answer;
            };
            check(*form);
        });
        choose("system_maintenance(2)");
        EXPECT_TRUE(seen);
    }
    static QPushButton* button(QWidget& form, const char* name)
    {
        auto* found = form.findChild<QPushButton*>(QLatin1String(name));
        // EXPECT and not ASSERT, since the fatal form can't be used in a function that returns a
        // value.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    std::string app() const { return settings::appfolder; }
    // Requests in the order they were made, over every click of the test.
    std::vector<asked> prompts;
};

// Three clicks on the same button take the answers 10, abc and 0 in turn.
TEST_F(IntradayToolsRoad, TheBarButtonWritesTheFileOfTheAnsweredLengthBesideTheBoxsFile)
{
    start();
    // Each line is date, time, price and volume. With 10-minute bars the first tick at 09:03:10
    // falls into the 09:00 bar and the second, exactly on 09:10:00, opens the next one.
    writefile(app() + "data/tick1001.csv", "2008/01/31,09:03:10,100,1\r\n2008/01/31,09:10:00,101,2\r\n");
    openwindow({"10", "abc", "0"}, [&](maintenance2_Form& form) {
        form.SSTab1->setCurrentIndex(5);
        look("maintenance_tools2", &form);
        form.sysfiletext2->setText(QString::fromStdString(app() + "data/tick1001.csv"));
        button(form, "HalfdayCandle")->click();
        ASSERT_EQ(prompts.size(), 1U);
        EXPECT_EQ(prompts[0].fill, "5");
        // Only the first line of the prompt is compared. If there were no line break, find would
        // give npos and the whole text would be compared.
        EXPECT_EQ(prompts[0].prompt.substr(0, prompts[0].prompt.find("\r\n")),
                  "分足を作成する分数を数字で指定してください。");
        EXPECT_EQ(testing::readBytes(app() + "data/10分足(1001).csv"),
                  "2008/01/31,09:00:00,100,100,100,100,1\r\n2008/01/31,09:10:00,101,101,101,101,2\r\n");
        // The tool must hand the window back ready for the next click: button enabled, progress
        // bar gone.
        EXPECT_TRUE(button(form, "HalfdayCandle")->isEnabled());
        EXPECT_FALSE(form.ProgressBar2->isVisible());
        // A non-numeric answer ends the tool; a length of 0 is refused with a message.
        button(form, "HalfdayCandle")->click();
        EXPECT_TRUE(notifier.shown().empty());
        button(form, "HalfdayCandle")->click();
        ASSERT_EQ(notifier.shown().size(), 1U);
        EXPECT_EQ(notifier.shown().back().text, "分足の分数に0は指定できません。");
        // The refused length must not leave an empty file under its name.
        EXPECT_FALSE(fs::exists(app() + "data/0分足(1001).csv"));
    });
}

// A valid length is queued, so the one message can only come from the empty box.
TEST_F(IntradayToolsRoad, TheBarButtonWithAnEmptyFileBoxNamesTheBox)
{
    start();
    openwindow({"10"}, [&](maintenance2_Form& form) {
        form.SSTab1->setCurrentIndex(5);
        form.sysfiletext2->clear();
        button(form, "HalfdayCandle")->click();
        EXPECT_EQ(messagetexts(), std::vector<std::string>{"システム作成用ファイルが指定されていません。"});
    });
}

// Follows one date through its life: missing, not set by the wrong keys, set by the right ones,
// then used for a division whose result is joined.
TEST_F(IntradayToolsRoad, TheDivisionDateIsSetWithShiftCtrlAndARightClickThenTheListIsDividedAndJoined)
{
    start();
    writefile(app() + "tick/tick1001.csv", "2008/01/31,09:00:00,100,1\r\n2008/02/01,09:00:00,101,1\r\n");
    writefile(app() + "list.txt", "1001\r\n");
    openwindow({"2008/01/31"}, [&](maintenance2_Form& form) {
        form.SSTab1->setCurrentIndex(5);
        form.sysfiletext2->setText(QString::fromStdString(app() + "list.txt"));
        QPushButton* divide = button(form, "TickDivision_Command");
        // Without a date the division looks for the month folder of 1899/12.
        divide->click();
        ASSERT_EQ(notifier.shown().size(), 1U);
        EXPECT_EQ(notifier.shown().back().text, app() + "189912のディレクトリが作成されていません。");
        // Shift without Ctrl must ask nothing, which the empty prompt list shows.
        QTest::mouseClick(divide, Qt::RightButton, Qt::ShiftModifier);
        EXPECT_TRUE(prompts.empty());
        QTest::mouseClick(divide, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        ASSERT_EQ(prompts.size(), 1U);
        // The box offers today, and the answer replaces it in the window's state.
        EXPECT_EQ(prompts[0].fill, platform::formatDate(platform::today()));
        EXPECT_EQ(form.state().tickdivisiondate, platform::dateSerial(2008, 1, 31));
        // The division does not create the month folder, as the refusal above shows, so it is made
        // here before the second try.
        fs::create_directories(app() + "200801");
        divide->click();
        // Still the one message from the first click, so this division ended without complaint.
        EXPECT_EQ(notifier.shown().size(), 1U);
        // The line of the division date itself moves to the month folder, and the line one day
        // later stays in the tick folder.
        EXPECT_EQ(testing::readBytes(app() + "200801/tick1001.csv"), "2008/01/31,09:00:00,100,1\r\n");
        EXPECT_EQ(testing::readBytes(app() + "tick/tick1001.csv"), "2008/02/01,09:00:00,101,1\r\n");

        // The join takes the month folders beside the box's file.
        button(form, "tickjoin_Command")->click();
        EXPECT_EQ(notifier.shown().size(), 1U);
        // The month file carries the month in front of its name. The line of 1 February is absent
        // from the joined file because it lies in the tick folder, which is no month folder.
        EXPECT_EQ(testing::readBytes(app() + "200801/200801tick1001.csv"), "2008/01/31,09:00:00,100,1\r\n");
        EXPECT_EQ(testing::readBytes(app() + "tick1001.csv"), "2008/01/31,09:00:00,100,1\r\n");
    });
}

// The two tools read their code lists from different boxes: the selection from sysfiletext3, the
// filter from sysfiletext2.
TEST_F(IntradayToolsRoad, TheSelectionAsksForTheArchiveAndTheFilterKeepsMarch)
{
    start();
    writefile(app() + "archive/200703/tick1001.csv", "x\r\n");
    writefile(app() + "200703/kehaitick1001.csv", "2007/03/01,08:00:00\r\n2007/04/01,08:00:00\r\n");
    writefile(app() + "list.txt", "1001\r\n");
    openwindow({app() + "archive"}, [&](maintenance2_Form& form) {
        form.SSTab1->setCurrentIndex(6);
        look("maintenance_tools3", &form);
        button(form, "TickSelect_Command")->click();
        ASSERT_EQ(notifier.shown().size(), 1U);
        EXPECT_EQ(notifier.shown().back().text, "tick選択するための銘柄ファイルが指定されていません。");
        // The empty box is refused before the archive is asked for, so no answer is used up.
        EXPECT_TRUE(prompts.empty());
        form.sysfiletext3->setText(QString::fromStdString(app() + "list.txt"));
        button(form, "TickSelect_Command")->click();
        ASSERT_EQ(prompts.size(), 1U);
        EXPECT_EQ(prompts[0].fill, app());
        // The copy is sorted by code first and month second, under the app folder.
        EXPECT_EQ(testing::readBytes(app() + "1001/200703/tick1001.csv"), "x\r\n");

        form.sysfiletext2->setText(QString::fromStdString(app() + "list.txt"));
        button(form, "Command15")->click();
        EXPECT_EQ(testing::readBytes(app() + "200703/kehaitick1001.csv"), "2007/03/01,08:00:00\r\n");
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ"));
        EXPECT_EQ(notifier.shown().size(), 1U);
    });
}

// Five answers serve six buttons, because Cme_Command asks a yes or no question instead of opening
// an input box.
TEST_F(IntradayToolsRoad, TheAnalysisButtonsAskTheirNumbersAndWriteBesideTheBoxsFile)
{
    start();
    writefile(app() + "data/tick1001.csv", "2008/01/31,09:00:10,500,150,501,499\r\n");
    writefile(app() + "data/ranges.csv", "2008/01/05,60\r\n");
    writefile(app() + "results/k20080105_0060.txt", "");
    // The third answer, 3, goes to Command49. The third and fifth answers differ from the offered
    // values 1 and 50,8, so the list of fills below shows what was offered and not what was typed.
    openwindow({"1", "100", "3", "50", "50,2"}, [&](maintenance2_Form& form) {
        form.SSTab1->setCurrentIndex(6);
        form.sysfiletext2->setText(QString::fromStdString(app() + "data/tick1001.csv"));
        button(form, "Ayumi_Command")->click();
        EXPECT_TRUE(fs::exists(app() + "data/Ayumitick1001.csv"));
        // Queued before the click, since the question is asked and answered inside it.
        notifier.queueAnswer(platform::Answer::No);
        button(form, "Cme_Command")->click();
        EXPECT_EQ(testing::readBytes(app() + "data/N1CMEnikkei.csv"), "");
        EXPECT_EQ(notifier.shown().back().text, "ＣＭＥ日経先物はドル建てですか？\r\nはい　：ドル建て\r\nいいえ：円建て");

        form.sysfiletext3->setText(QString::fromStdString(app() + "data/tick1001.csv"));
        button(form, "Command45")->click();
        EXPECT_NE(testing::readBytes(app() + "data/tick1001大口分析.csv").find("09:00"), std::string::npos);
        // A number other than 1 and 2 does nothing.
        button(form, "Command49")->click();
        EXPECT_FALSE(fs::exists(app() + "data/210分足(1001).csv"));
        form.sysfiletext3->setText(QString::fromStdString(app() + "results/k20080105_0060.txt"));
        button(form, "Command50")->click();
        // This result goes to the simulation folder of the app folder and not beside the file in
        // the box.
        EXPECT_TRUE(fs::exists(app() + "simulation/新規売買シミュレーション対象日.txt"));
        form.sysfiletext3->setText(QString::fromStdString(app() + "data/ranges.csv"));
        button(form, "Command51")->click();
        EXPECT_TRUE(fs::exists(app() + "data/ranges値幅.txt"));
        std::vector<std::string> fills;
        for (const asked& a : prompts) {
            fills.push_back(a.fill);
        }
        EXPECT_EQ(fills, (std::vector<std::string>{"1", "100", "1", "50", "50,8"}));
        EXPECT_TRUE(button(form, "Command51")->isEnabled());
        // The notifier records questions too, and the one entry is the question of Cme_Command.
        EXPECT_EQ(notifier.shown().size(), 1U);
    });
}

// The report changes the current stock while it works and has to restore it, or the chart would go
// on with another stock.
TEST_F(IntradayToolsRoad, TheTradeRangeReportMeasuresTheFuturesDaysAndPutsTheChartStockBack)
{
    store.stocks(3).days(30).stockcode(2, 1006);
    start();
    const std::int32_t chartcode = store::currentstockcode;
    // A trading day the store holds, so that the trade in the file can be matched with prices.
    const std::string day = platform::formatDate(store.date(10));
    writefile(app() + "data/trades12.csv", platform::cp932FromUtf8("no,日付,a,b,c,d,e,損益\r\n1," + day + ",0,0,0,0,0,500\r\n"));
    openwindow({"1", "1"}, [&](maintenance2_Form& form) {
        form.sysfiletext3->setText(QString::fromStdString(app() + "data/trades12.csv"));
        button(form, "Command49")->click();
        // The result's name is the input's name without its last four characters: trades12 gives
        // trad.
        EXPECT_NE(testing::readBytes(app() + "data/trad値幅確率.csv").find("   0"), std::string::npos);
        EXPECT_EQ(store::currentstockcode, chartcode);
        EXPECT_TRUE(notifier.shown().empty());
        // No such file is written. The name t is already refused for its length, which the cut of
        // four characters would not survive.
        form.sysfiletext3->setText(QString::fromStdString(app() + "data/t.csv"));
        button(form, "Command49")->click();
        ASSERT_EQ(notifier.shown().size(), 1U);
        EXPECT_EQ(notifier.shown().back().text, "ファイル名t.csvが短すぎます。");
    });
}

// The survey works with the bar settings the whole program shares, so both are noted first and
// compared afterwards.
TEST_F(IntradayToolsRoad, TheSurveyButtonAsksForTheRangeAndPutsTheBarLengthBack)
{
    store.stocks(6).stockcode(2, 1005).stockcode(3, 1006).stockcode(4, 1061).stockcode(5, 1073);
    start();
    const std::int16_t minutes = settings::minutesperbar;
    const std::int32_t perday = settings::barsperday;
    // Unlike the bar button, the survey goes on after an answer that is no number: both result
    // files are expected below.
    openwindow({"abc"}, [&](maintenance2_Form& form) {
        form.SSTab1->setCurrentIndex(6);
        button(form, "Command55")->click();
        ASSERT_EQ(prompts.size(), 1U);
        EXPECT_EQ(prompts[0].prompt, "Ｍポイント情報調査範囲を数字で指定してください。");
        EXPECT_EQ(prompts[0].fill, "480");
        // Both results lie in the app folder and start with today's date in compact form.
        const std::string dated = app() + platform::formatDateCompact(platform::today());
        EXPECT_TRUE(fs::exists(dated + "_トレードするメインチャートの分足.txt"));
        EXPECT_TRUE(fs::exists(dated + "_分足終値情報.txt"));
        EXPECT_EQ(settings::minutesperbar, minutes);
        EXPECT_EQ(settings::barsperday, perday);
        EXPECT_EQ(store::currentstockcode, 1005);
        EXPECT_TRUE(notifier.shown().empty());
        EXPECT_TRUE(button(form, "Command55")->isEnabled());
    });
}

}  // namespace
}  // namespace qarn::maintenance
