// One run at a time: a run started while another works is refused with a message naming
// both, and what waits for the runs' end (a close asked by a signal) comes once it ends.

#include <gtest/gtest.h>

#include <vector>

#include "platform/notifier.h"
#include "platform/run_hold.h"

namespace qarn::platform {
namespace {

TEST(RunHold, ASecondRunIsRefusedAndWhatWaitsComesWhenTheFirstEnds)
{
    ScriptedNotifier notify;
    const int window = 0;
    const int other = 0;
    std::vector<const char*> happened;
    whenrunsend([&] { happened.push_back("at once"); });
    {
        const RunHold run(&window, "株価分析", &notify);
        ASSERT_FALSE(run.refused());
        whenrunsend([&] { happened.push_back("after"); });
        EXPECT_EQ(runworking(), "株価分析");
        EXPECT_TRUE(runworkingin(&window));
        EXPECT_FALSE(runworkingin(&other));
        {
            const RunHold second(&other, "株価更新", &notify);
            EXPECT_TRUE(second.refused());
            const RunHold timed(&other, "自動取得", nullptr);  // a timer's run: refused silently
            EXPECT_TRUE(timed.refused());
        }
        EXPECT_TRUE(runworkingin(&window)) << "a refused run takes nothing of the one at work";
        EXPECT_EQ(happened, std::vector<const char*>{"at once"});
    }
    EXPECT_FALSE(runworking());
    EXPECT_EQ(happened, (std::vector<const char*>{"at once", "after"}));
    ASSERT_EQ(notify.shown().size(), 1u);
    EXPECT_EQ(notify.shown()[0].text, "「株価分析」の実行中は「株価更新」を始められません。\r\n終わってから、もう一度行ってください。");
    const RunHold next(&other, "株価更新", &notify);
    EXPECT_FALSE(next.refused());
}

}  // namespace
}  // namespace qarn::platform
