/*
 * Runs feedstartrefresh against a served board and checks which links the server holds afterwards.
 * The fixture prepares the masters, codes and served links for each test; a test then sets the
 * global switches, calls the refresh and reads the result back through linkedsymbols, which counts
 * symbols and not links.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "realtime/feed/board_fixture.h"
#include "realtime/feed/quote_links.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/feed_start_refresh.h"

namespace qarn::realtime {
namespace {

class FeedStartRefresh : public testing::BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        master(testing::everykindcodes);
        loadcodes(testing::everykindcodes);
        serveeverykind();
    }
    void TearDown() override
    {
        // The switches are globals that outlive the fixture, so they are cleared here even when an
        // ASSERT ends a test midway.
        autotimerswitch = false;
        allmeigaraddeconnectswitch = false;
        BoardFixture::TearDown();
    }

    /// The symbols of the links the server holds.
    std::set<std::string> linkedsymbols()
    {
        std::set<std::string> symbols;
        for (const std::string& link : serverlinks()) {
            // A link starts with its symbol and a space. Cutting there lets the set count a symbol
            // linked for several items once.
            symbols.insert(link.substr(0, link.find(' ')));
        }
        return symbols;
    }
};

TEST_F(FeedStartRefresh, AStartByTheUserOrAWholeRestartRelinksEveryRowElseTheFirst)
{
    struct Case {
        bool automatic;
        bool allrows;
        std::size_t symbols;
    } cases[] = {
        {false, false, 15},  // the rows' 13 spreadsheet topics and the terminal's two for the Dow
        {true, true, 15},
        {true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.automatic) + std::to_string(c.allrows));
        // The previous case's links must be gone first, or they would be counted with this case's.
        rsslinkdisconnect(static_cast<std::int16_t>(quoterowcount));
        ASSERT_TRUE(server.waitforlinks(0));
        autotimerswitch = c.automatic;
        allmeigaraddeconnectswitch = c.allrows;
        linkinprogress = true;
        feedstartrefresh();
        EXPECT_FALSE(linkinprogress);
        EXPECT_FALSE(autotimerswitch);
        EXPECT_EQ(linkedsymbols().size(), c.symbols);
    }
    // The last case's links still stand here: the first row's single symbol.
    EXPECT_EQ(linkedsymbols(), std::set<std::string>{"RSS|N225"});
}

TEST_F(FeedStartRefresh, AFileThatFailsIsNotedAndTheCellsAreLinkedAllTheSame)
{
    std::filesystem::remove_all(temp / "minute");  // the summary file cannot be written
    linkinprogress = true;
    feedstartrefresh();
    EXPECT_FALSE(linkinprogress);
    EXPECT_EQ(linkedsymbols().size(), 15u);
    bool noted = false;
    for (const auto& entry : std::filesystem::directory_iterator(temp / "app")) {
        // The notes are stored in CP932, so they are converted before the UTF-8 literal can match.
        noted = noted || platform::utf8FromCp932(testing::readBytes(entry.path())).find("取得開始時") != std::string::npos;
    }
    EXPECT_TRUE(noted);
}

}  // namespace
}  // namespace qarn::realtime
