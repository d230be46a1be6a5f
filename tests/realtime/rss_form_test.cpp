// The quote window as a user meets it: opened from the chart window's リアル株価 menu and
// its key on a store of fifty stocks, its board showing the stock list, its timer running
// the scheduler's tick, and closed again.

// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "store/price_tables.h"
#include "store/system_tables.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/mdiform1_form.h"
#include "chart/chart_form.h"
#include "common/instance_marker.h"
#include "realtime/quote_board.h"
#include "realtime/quote_rows.h"
#include "realtime/quote_window.h"
#include "realtime/rss_form.h"
#include "realtime/tick_state.h"
#include "support/main_window_road.h"

namespace qarn::realtime {
namespace {

class QuoteWindowRoad : public testing::MainWindowRoad {
protected:
    QuoteWindowRoad() { realtimereset(); }
    ~QuoteWindowRoad() override
    {
        if (rss_Form* open = rss_Form::current()) {
            open->close();
        }
        realtimereset();
    }
    static void realtimereset()
    {
        quoteboard.reset();
        feedstatereset();
        tickstatereset();
        quotewindowreset();
        quotewindowcommands() = {};
    }
    /// Starts on 1305 with the stock list of the codes in the application folder.
    void startwithlist(const std::string& lines)
    {
        std::filesystem::create_directories(home / "patrol");
        testing::writeBytes(home / "patrol" / "serial.txt", lines);
        start("/1305/");
        ASSERT_NE(chart(), nullptr);
    }
    QAction* item(const char* name) const { return chart()->findChild<QAction*>(name); }
};

TEST_F(QuoteWindowRoad, OpensFromItsItemWithTheListAndGivesTheItemsBackWhenClosed)
{
    startwithlist("1001,\r\n1302,\r\n1303,\r\n");
    ASSERT_TRUE(item("mnu_rss_select")->isEnabled());
    int ticks = 0;
    quotewindowcommands().Timer1_Timer = [&ticks] { ++ticks; };
    item("mnu_rss_select")->trigger();
    settle();
    rss_Form* window = rss_Form::current();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(captionnotconnected));
    EXPECT_EQ(quoterowcount, 3);
    EXPECT_EQ(window->boardlabel(cellcode, 0)->text(), QStringLiteral("1001"));
    EXPECT_EQ(window->boardlabel(cellcode, 2)->text(), QStringLiteral("1303"));
    EXPECT_EQ(window->boardlabel(cellcode, 3)->text(), QStringLiteral("コード"));  // an unused row
    EXPECT_EQ(window->titlelabel(titlelast, 42)->text(), QStringLiteral("現在値"));
    for (const char* name : {"mnu_daily_select", "mnu_rss_select", "mnu_real_select"}) {
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    }
    // the tools of the other windows' work stay disabled until their calls are installed
    for (QPushButton* tool : {window->rss_update_Command, window->rss_reshow_Command, window->Mpoint_Command,
                              window->hold_kabu_Command, window->tick_Command}) {
        EXPECT_FALSE(tool->isEnabled()) << tool->objectName().toStdString();
    }
    EXPECT_TRUE(window->Timer1->isActive());
    EXPECT_EQ(window->Timer1->interval(), 1000);
    window->Timer1_Timer();
    EXPECT_EQ(ticks, 1);
    look("rss_form", window);

    QTest::mouseClick(window->end_cmd, Qt::LeftButton);
    settle();
    EXPECT_EQ(rss_Form::current(), nullptr);
    for (const char* name : {"mnu_daily_select", "mnu_rss_select", "mnu_real_select"}) {
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    }
}

TEST_F(QuoteWindowRoad, TheKeyOpensOneWindowOnly)
{
    startwithlist("1302,\r\n");
    bindkey(5, 9055);
    QTest::keyClick(chart(), Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    ASSERT_NE(rss_Form::current(), nullptr);
    QTest::keyClick(chart(), Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);  // already open
    settle();
    EXPECT_EQ(chart()->findChildren<QWidget*>("rss_Form").size(), 1);
}

TEST_F(QuoteWindowRoad, ACopyThatDoesNotHoldTheApplicationFolderCannotOpenIt)
{
    startwithlist("1302,\r\n");
    common::ownsappfolder = false;
    item("mnu_rss_select")->trigger();
    settle();
    EXPECT_EQ(rss_Form::current(), nullptr);
}

}  // namespace
}  // namespace qarn::realtime
