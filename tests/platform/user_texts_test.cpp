// What a user reads of a failure: the file layer's reasons and the texts of caught
// exceptions are the program's own Japanese, and the watch every test program runs over
// its boxes tells English from them.

#include "platform/file_texts.h"
#include "platform/notifier.h"
#include "support/user_texts.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <system_error>

namespace qarn::platform {
namespace {

using qarn::testing::englishin;

TEST(UserTexts, EnglishIsFoundAndTheProgramsWordsWithPathsAndTheSystemsAccountPass)
{
    const std::error_code io = std::make_error_code(std::errc::io_error);
    const struct {
        const char* name;
        std::string text;
        // Tells whether englishin must find something. English after Japanese words still counts,
        // while paths, file names and the system's own error message inside the program's sentence
        // do not.
        bool english;
    } cases[] = {
        {"a writer's old reason", "cannot write /home/u/qarn/qarnana.day: Input/output error", true},
        {"after the program's words", "株価分析を中断しました。\r\nwork list not written: /a/wl.txt", true},
        {"an internal fault", "bar 0 outside a series of 3 bars", true},
        {"one word alone", "overflow", true},
        {"an internal fault told in the program's words", usertext(std::out_of_range("bar 0 outside")), true},
        {"unwritten", "株価分析を中断しました。\r\n" + unwrittentext("/a b/qarnana.day", io), false},
        {"unread", unreadtext("/tmp/x/qarn.ini", std::make_error_code(std::errc::no_such_file_or_directory)), false},
        {"a folder", unwrittenfoldertext("/tmp/minute", std::make_error_code(std::errc::no_space_on_device)), false},
        {"read-only", readonlytext("C:/qarn/qarn.fee"), false},
        {"file names and short words", "tick1301.csvをtick結合します。DDEのリンク（QARN）", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(englishin(c.text).has_value(), c.english) << c.name << ": " << c.text;
    }
}

TEST(UserTexts, ACaughtExceptionIsToldInTheProgramsWords)
{
    // A text already in the program's own words comes through unchanged, with nothing put around
    // it.
    EXPECT_EQ(usertext(std::runtime_error(unwrittentext("/a/k.txt", {}))), unwrittentext("/a/k.txt", {}));
    EXPECT_EQ(usertext(std::bad_alloc()), "メモリが足りないため中断しました。ほかのプログラムを終えてから、やり直してください。");
    // An internal fault gets a Japanese opening and keeps its own wording in brackets at the end.
    // That remaining English is why the table above expects such a text to be found.
    const std::string internal = usertext(std::logic_error("minute slot 3 was not read"));
    EXPECT_TRUE(internal.starts_with("予期しないエラーのため中断しました。")) << internal;
    EXPECT_TRUE(internal.ends_with("（minute slot 3 was not read）")) << internal;
}

TEST(UserTexts, ABoxShowingEnglishFailsTheTestThatShowsIt)
{
    ScriptedNotifier notifier;
    // The macro catches the failure the box raises and passes only if there is exactly one and it
    // contains this text. The reported part stops before the path.
    EXPECT_NONFATAL_FAILURE(notifier.message(programtitle, "result list not written: /a/k.txt", MessageIcon::Error),
                            "a box shows English (result list not written)");
    // The answer has to be queued before the question is asked, as no user is there to give it.
    notifier.queueAnswer(Answer::Yes);
    EXPECT_NONFATAL_FAILURE((void)notifier.ask(programtitle, "replace it?", MessageIcon::Question, QuestionButtons::YesNo,
                                               Answer::Yes),
                            "a box shows English");
    // This call stands outside the macro, so a failure raised for the program's own words would
    // fail this test.
    notifier.message(programtitle, unwrittentext("/a/k.txt", {}), MessageIcon::Error);
}

}  // namespace
}  // namespace qarn::platform
