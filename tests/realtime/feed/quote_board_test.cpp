#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "board_fixture.h"
#include "realtime/feed/quote_cell.h"

namespace qarn::realtime {
namespace {

TEST(QuoteCellTest, ADifferentTextRunsTheHandlerInsideTheAssignmentAndTheSameTextNothing)
{
    quotecell last;
    quotecell change;
    std::vector<std::string> seen;
    last.onshow = [&](const quotecell& cell) { seen.push_back("shown " + cell.text()); };
    last.onchange = [&] {
        seen.push_back("last " + last.text());
        // A handler that trims the text assigns its own cell again: the nested call runs
        // to completion before the outer handler goes on.
        if (last.text() == "2500.0") {
            last.settext("2500");
        }
        change.settext(last.text() == "2500" ? "+10" : "");
        seen.push_back("last done " + last.text());
    };
    change.onchange = [&] { seen.push_back("change " + change.text()); };

    last.settext("2500.0");
    EXPECT_EQ(seen, (std::vector<std::string>{"shown 2500.0", "last 2500.0", "shown 2500", "last 2500",
                                              "change +10", "last done 2500", "last done 2500"}));
    seen.clear();
    last.settext("2500");  // the same text: no handler
    change.settext("+10");
    EXPECT_TRUE(seen.empty());
    last.setcolours(1, 2);
    last.setcolours(1, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"shown 2500"}));  // colours are shown once, no handler
}

class QuoteBoardTest : public testing::BoardFixture {};

TEST_F(QuoteBoardTest, LinkedValuesArriveThroughTheSameAssignment)
{
    server.answer("RSS|7203.T", "現在値", "2500");
    quotecell& last = board(0)[celllast];
    quotecell& change = board(0)[cellchange];
    std::vector<std::string> seen;
    last.onchange = [&] {
        seen.push_back(last.text());
        change.settext(last.text() == "2510" ? "+10" : "0");
    };
    last.link.topic = "RSS|7203.T";
    last.link.item = "現在値";
    ASSERT_TRUE(quoteboard.setmode(last, 1).ok());
    EXPECT_EQ(seen, (std::vector<std::string>{"2500"}));  // the current value on linking
    EXPECT_TRUE(quoteboard.setmode(last, 1).ok());        // already linked: nothing new
    EXPECT_EQ(seen.size(), 1u);

    ASSERT_EQ(server.push("RSS|7203.T", "現在値", "2510"), 1);
    ASSERT_EQ(server.push("RSS|7203.T", "現在値", "2510"), 1);  // the same text again
    ASSERT_EQ(server.push("RSS|7203.T", "現在値", "2505"), 1);
    for (int i = 0; i < 200 && seen.size() < 3; ++i) {
        quoteboard.pollpushes();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2500", "2510", "2505"}));
    EXPECT_EQ(change.text(), "0");

    quoteboard.setmode(last, 0);
    EXPECT_EQ(last.text(), "2505");  // a dropped link keeps its text
    EXPECT_EQ(quoteboard.linkedcells(), 0u);
}

}  // namespace
}  // namespace qarn::realtime
