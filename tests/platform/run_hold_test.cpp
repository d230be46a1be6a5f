// One run at a time: a run started from the events a yield passes while another works is
// refused with a message naming both, a run the working run starts itself holds inside it,
// and what waits for the runs' end (a close asked by a signal) comes once the last ends. A
// yield while no run holds stops a test program at once, naming its place.

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

#include "platform/notifier.h"
#include "platform/run_hold.h"
#include "support/test_application.h"

namespace qarn::platform {
namespace {

TEST(RunHold, ARunStartedFromAYieldIsRefusedOneStartedByTheRunHoldsInsideIt)
{
    ::qarn::testing::testApplication();
    ScriptedNotifier notify;
    const QWidget window;
    const QWidget other;
    std::vector<const char*> happened;
    whenrunsend([&] { happened.push_back("at once"); });
    {
        const RunHold run(&window, "株価取得", &notify);
        ASSERT_FALSE(run.refused());
        whenrunsend([&] { happened.push_back("after"); });
        {
            const PassingEvents yield;
            const RunHold clicked(&other, "株価分析", &notify);
            EXPECT_TRUE(clicked.refused());
        }
        {
            const RunHold timed(&other, "日中足データ取得", nullptr);  // a timer's run: refused silently
            EXPECT_TRUE(timed.refused());
        }
        EXPECT_FALSE(runworkingin(&other));
        {
            const RunHold import(&other, "株価更新", &notify);  // the download's own last step
            EXPECT_FALSE(import.refused());
            EXPECT_TRUE(runworkingin(&other));
            EXPECT_EQ(runworking(), "株価取得");
        }
        EXPECT_TRUE(runworkingin(&window));
        EXPECT_FALSE(runworkingin(&other));
        EXPECT_EQ(happened, std::vector<const char*>{"at once"});
    }
    EXPECT_FALSE(runworking());
    EXPECT_EQ(happened, (std::vector<const char*>{"at once", "after"}));
    ASSERT_EQ(notify.shown().size(), 1u);
    EXPECT_EQ(notify.shown()[0].text, "「株価取得」の実行中は「株価分析」を始められません。\r\n終わってから、もう一度行ってください。");
}

// A loop planted as a careless window would write it: it lets events through with its window
// open and no hold.
void unheldloop(const QWidget& window)
{
    for (int step = 0; step < 3 && window.isEnabled(); ++step) {
        notifier().yieldToEvents();
    }
}

TEST(RunHoldDeathTest, AYieldWithoutAHoldStopsTheTestProgramNamingItsPlace)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::qarn::testing::testApplication();
    ScriptedNotifier notify;
    const NotifierScope scope(notify);
    const QWidget window;
    {
        const RunHold run(&window, "株価分析", &notify);
        unheldloop(window);  // held: the events pass
        heldpass(&window, "表示");
    }
    heldpass(&window, "表示");  // a single pass takes its own hold
    EXPECT_EQ(notify.yields(), 5);
    EXPECT_DEATH(unheldloop(window), "outside every run's hold at .*run_hold_test\\.cpp:[0-9]+ in .*unheldloop");
}

}  // namespace
}  // namespace qarn::platform
