#include <gtest/gtest.h>

#include "download/web_pages.h"

namespace qarn::download {
namespace {

std::string lines(std::size_t count, const char* end)
{
    std::string text;
    for (std::size_t n = 1; n <= count; ++n) {
        text += "r" + std::to_string(n) + end;
    }
    return text;
}

// A list page comes either as one CR line holding LF lines or as CR LF lines; the reading
// is the first when its first line gives more than ten pieces.
TEST(ListPageLines, FirstLineCutAtLineFeedsElseItsLinesUpToTheLimit)
{
    struct Case {
        const char* name;
        std::string page;
        std::size_t limit;
        std::vector<std::string> expected;
    };
    std::vector<std::string> eleven;
    for (int n = 1; n <= 11; ++n) {
        eleven.push_back("r" + std::to_string(n));
    }
    eleven.push_back("");
    const Case cases[] = {
        {"eleven LF pieces, the limit not applied", lines(11, "\n") + "\rlast\r", 3, eleven},
        {"ten LF pieces read as CR LF lines", lines(10, "\r\n"), 4, {"r1", "r2", "r3", "r4"}},
        {"fewer lines than the limit", lines(2, "\r\n"), 100, {"r1", "r2"}},
        {"an empty page", "", 5, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(listpagelines(c.page, c.limit), c.expected) << c.name;
    }
}

TEST(ListPageLines, ALineThatIsNotCodePage932ReadsEmpty)
{
    EXPECT_EQ(listpagelines("a\r\n\x81\r\n\x8a\x94\r\n", 10), (std::vector<std::string>{"a", "", "株"}));
}

}  // namespace
}  // namespace qarn::download
