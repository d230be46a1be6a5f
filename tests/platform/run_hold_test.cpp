// One run at a time: a run started from the events a yield passes while another works is
// refused with a message naming both, a run the working run starts itself holds inside it,
// and what waits for the runs' end (a close asked by a signal) comes once the last ends.

#include <gtest/gtest.h>

#include <vector>

#include "platform/notifier.h"
#include "platform/run_hold.h"

namespace qarn::platform {
namespace {

TEST(RunHold, ARunStartedFromAYieldIsRefusedOneStartedByTheRunHoldsInsideIt)
{
    ScriptedNotifier notify;
    const int window = 0;
    const int other = 0;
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

}  // namespace
}  // namespace qarn::platform
