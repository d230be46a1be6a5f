#include <gtest/gtest.h>

// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "polling_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <filesystem>
#include <utility>

#include "download/dailyget_form.h"
#include "support/scoped_env.h"
#include "support/test_application.h"
#include "support/yielding_notifier.h"

namespace qarn::testing {
namespace {

/// The polling window over the store of the polling fixture, polling one stock per request
/// with its timer stopped, so that the test drives the ticks.
class PollingWindow : public PollingFixture {
protected:
    void SetUp() override
    {
        testApplication();
        setup(6);
        clicks.queueAnswer(platform::Answer::No);  // one stock per request
        form = new download::dailyget_Form({}, [this] { ++redraws; }, [this] { ++closings; });
        form->show();
        form->Text1->setText(QString::fromStdString(ownlist({"1302", "1303"})));
        clicks.queueAnswer(platform::Answer::Yes);
        form->run_cmd_Click();
        form->Timer1->stop();
    }
    void TearDown() override { delete form.data(); }

    TempFolder config;
    ScopedEnv configenv{"XDG_CONFIG_HOME", config.path().c_str()};
    YieldingNotifier clicks;
    platform::NotifierScope clickscope{clicks};
    QPointer<download::dailyget_Form> form;
    int redraws = 0;
    int closings = 0;
};

TEST_F(PollingWindow, ATickNeverBeginsWhileAPageIsAwaitedAndClosingThenEndsOnce)
{
    ASSERT_FALSE(form->run_cmd->isEnabled());
    serve("1302", {{.code = "1302"}});
    at(9, 30, 0);
    clicks.onyield = [this, stepped = false]() mutable {
        if (!std::exchange(stepped, true)) {
            form->Timer1_Timer();  // the timer fires while the page is awaited
            form->close();         // and the user closes the window
        }
    };
    form->Timer1_Timer();
    EXPECT_EQ(server.requests(), std::vector<std::string>{"/q?s=1302&d=t"});
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(todaysminutes(2)[360].cells[store::datvolume], -1);  // nothing stored once closing
    EXPECT_FALSE(std::filesystem::exists(folder / "dailydata.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "dailyupdate.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder / "dailydatax.txt"));
    QTest::qWait(20);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(closings, 1);
}

TEST_F(PollingWindow, PollingRedrawsTheChartAndEndsAtFourWithItsMessage)
{
    serve("1302", {{.code = "1302"}});
    serve("1303", {{.code = "1303"}});
    at(9, 30, 0);
    form->Timer1_Timer();
    EXPECT_EQ(form->meigaracodelbl->text(), "1302");
    EXPECT_EQ(redraws, 1);  // 1302 is the chart stock
    form->Timer1_Timer();
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(todaysminutes(3)[360].cells[store::datclose], 1234);
    EXPECT_TRUE(form->Timer1->isActive());  // waiting for the next pass

    at(16, 0, 0);
    form->Timer1_Timer();
    EXPECT_EQ(clicks.shown().back().text, "証券市場の立会時間は終了しました。");
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(redraws, 2);  // today was counted in this run: the chart's daily bars again
}

}  // namespace
}  // namespace qarn::testing
