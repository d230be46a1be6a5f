/*
 * Checks the notifier that stands in for windows in tests, the pacing of repaints and the
 * hourglass. A NotifierScope installs a notifier, code reaches it through notifier(), and the
 * scripted one answers from queues filled beforehand while recording what it was shown. Pacing
 * runs on a clock the test moves by hand, so nothing sleeps. Answers must be queued before the
 * question is asked, since an empty queue throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/notifier.h"
#include "platform/repaint_pace.h"

namespace qarn::platform {
namespace {

TEST(ScriptedNotifier, AnswersFromItsQueueAndRecordsWhatWasShown)
{
    ScriptedNotifier scripted;
    NotifierScope scope(scripted);
    scripted.queueAnswer(Answer::No);
    notifier().message("株ぽるてむ", "終了しました。", MessageIcon::Information);
    EXPECT_EQ(notifier().ask("株ぽるてむ", "続けますか？", MessageIcon::Question,
                             QuestionButtons::YesNoCancel, Answer::No),
              Answer::No);
    notifier().beep();
    notifier().yieldToEvents();

    // Two entries for the message and the question; beeps and yields have counters of their own
    // and add none.
    ASSERT_EQ(scripted.shown().size(), 2u);
    EXPECT_EQ(scripted.shown()[0].text, "終了しました。");
    EXPECT_FALSE(scripted.shown()[0].question);
    EXPECT_TRUE(scripted.shown()[1].question);
    EXPECT_EQ(scripted.shown()[1].buttons, QuestionButtons::YesNoCancel);
    EXPECT_EQ(scripted.shown()[1].defaultAnswer, Answer::No);
    EXPECT_EQ(scripted.beeps(), 1);
    EXPECT_EQ(scripted.yields(), 1);
    // The one queued answer is spent. An unplanned question throws instead of falling back to its
    // default, Yes, so a test cannot run past it unnoticed.
    EXPECT_THROW(notifier().ask("t", "予定にない質問", MessageIcon::Question, QuestionButtons::YesNo,
                                Answer::Yes),
                 std::logic_error);
}

TEST(RepaintPace, IsDueAtTheFirstStepAndThenOnceEvery50Milliseconds)
{
    using namespace std::chrono_literals;
    RepaintPace::Clock::time_point now{};
    // The pace reads the clock through a reference to now, which therefore has to be declared
    // first and outlive it.
    RepaintPace pace([&now] { return now; });
    // The steps fall at 0, 0, 49, 50, 80, 110 and 610 ms. At 80 only 30 ms have passed since the
    // last due step; that refusal must not restart the interval, or 110 would be refused too.
    const struct {
        std::chrono::milliseconds after;
        bool due;
    } steps[] = {{0ms, true}, {0ms, false}, {49ms, false}, {1ms, true}, {30ms, false}, {30ms, true}, {500ms, true}};
    for (const auto& step : steps) {
        now += step.after;
        EXPECT_EQ(pace.due(), step.due) << (now.time_since_epoch() / 1ms);
    }
}

// Starting from now counts the interval from construction, so work shorter than 50 ms causes no
// repaint at all. The steps here fall at 0, 49, 50, 50 and 100 ms.
TEST(RepaintPace, FromNowIsFirstDueOneIntervalLater)
{
    using namespace std::chrono_literals;
    RepaintPace::Clock::time_point now{};
    RepaintPace pace = RepaintPace::fromnow([&now] { return now; });
    const struct {
        std::chrono::milliseconds after;
        bool due;
    } steps[] = {{0ms, false}, {49ms, false}, {1ms, true}, {0ms, false}, {50ms, true}};
    for (const auto& step : steps) {
        now += step.after;
        EXPECT_EQ(pace.due(), step.due) << (now.time_since_epoch() / 1ms);
    }
}

TEST(PacedNotifier, PassesEverythingOnButYieldsOnlyWhenARepaintIsDue)
{
    using namespace std::chrono_literals;
    ScriptedNotifier scripted;
    RepaintPace::Clock::time_point now{};
    PacedNotifier paced(scripted, RepaintPace([&now] { return now; }));
    NotifierScope scope(paced);
    // Calls come at 0, 20, 40 and so on to 180 ms. At 40 the interval is not over, so the next due
    // call is at 60, and the interval then runs from 60 and not from 50.
    for (int step = 0; step < 10; ++step) {
        notifier().yieldToEvents();
        now += 20ms;
    }
    EXPECT_EQ(scripted.yields(), 4);  // at 0, 60, 120 and 180 ms
    scripted.queueAnswer(Answer::No);
    // The queued No differs from the default Yes, so the answer can only have come through from
    // the wrapped notifier.
    EXPECT_EQ(notifier().ask("t", "q", MessageIcon::Question, QuestionButtons::YesNo, Answer::Yes), Answer::No);
    notifier().message("t", "m", MessageIcon::Information);
    notifier().beep();
    {
        const Hourglass hourglass;
        EXPECT_EQ(scripted.busyDepth(), 1);
    }
    EXPECT_EQ(scripted.shown().size(), 2U);
    EXPECT_EQ(scripted.beeps(), 1);
}

TEST(ScriptedNotifier, FileDialogsAndInputBoxesAnswerFromTheirQueues)
{
    ScriptedNotifier scripted;
    NotifierScope scope(scripted);
    scripted.queueFile("/data/a.txt");
    // An empty optional in the queue is an answer in itself, the dialog closed without a choice;
    // it is not the same as an empty queue, which throws.
    scripted.queueFile(std::nullopt);
    scripted.queueInput("25");
    // Files and inputs wait in separate queues but are counted together: 2 + 1. A test can so
    // check that its script was used up.
    EXPECT_EQ(scripted.unusedAnswers(), 3u);
    EXPECT_EQ(notifier().chooseFile("株価分析ファイルを指定する", "株価分析ファイル|*.txt|", "/data/"), "/data/a.txt");
    EXPECT_EQ(notifier().chooseFile("t", "f|*.txt|", ""), std::nullopt);
    EXPECT_EQ(notifier().inputBox("株ぽるてむ（表示日数）", "日数", "10"), "25");
    EXPECT_EQ(scripted.unusedAnswers(), 0u);

    ASSERT_EQ(scripted.shown().size(), 3u);
    EXPECT_EQ(scripted.shown()[0].kind, ScriptedNotifier::Kind::FileChoice);
    EXPECT_EQ(scripted.shown()[0].text, "株価分析ファイル|*.txt|");
    EXPECT_EQ(scripted.shown()[0].initial, "/data/");
    EXPECT_EQ(scripted.shown()[2].kind, ScriptedNotifier::Kind::InputBox);
    EXPECT_EQ(scripted.shown()[2].initial, "10");
    EXPECT_THROW(notifier().chooseFile("t", "", ""), std::logic_error);
    EXPECT_THROW(notifier().inputBox("t", "", ""), std::logic_error);
}

// Scopes work as a stack: the end of the inner one brings back the notifier installed before it.
// Each scope is declared after its notifier and so destroyed before it, and notifier() is not left
// pointing at a dead object.
TEST(ScriptedNotifier, ScopesNestAndRestore)
{
    ScriptedNotifier outer;
    NotifierScope outerScope(outer);
    {
        ScriptedNotifier inner;
        NotifierScope innerScope(inner);
        EXPECT_EQ(&notifier(), &inner);
    }
    EXPECT_EQ(&notifier(), &outer);
}

TEST(Hourglass, IsTakenBackOnEveryWayOut)
{
    ScriptedNotifier scripted;
    NotifierScope scope(scripted);
    try {
        // Both hourglasses are undone by their destructors as the exception unwinds the block, so
        // the depth is back at 0 by the time the handler runs.
        Hourglass busy;
        Hourglass nested;
        EXPECT_EQ(scripted.busyDepth(), 2);
        throw std::runtime_error("the run failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(scripted.busyDepth(), 0);
}

}  // namespace
}  // namespace qarn::platform
