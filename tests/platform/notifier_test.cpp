#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/notifier.h"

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

    ASSERT_EQ(scripted.shown().size(), 2u);
    EXPECT_EQ(scripted.shown()[0].text, "終了しました。");
    EXPECT_FALSE(scripted.shown()[0].question);
    EXPECT_TRUE(scripted.shown()[1].question);
    EXPECT_EQ(scripted.shown()[1].buttons, QuestionButtons::YesNoCancel);
    EXPECT_EQ(scripted.shown()[1].defaultAnswer, Answer::No);
    EXPECT_EQ(scripted.beeps(), 1);
    EXPECT_EQ(scripted.yields(), 1);
    EXPECT_THROW(notifier().ask("t", "unexpected", MessageIcon::Question, QuestionButtons::YesNo,
                                Answer::Yes),
                 std::logic_error);
}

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
