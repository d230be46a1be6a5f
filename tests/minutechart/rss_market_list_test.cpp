// The quote feed's market preferences read from rsspri.txt in the system folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minutechart/rss_market_list.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "support/temp_folder.h"

namespace qarn::minutechart::testing {
namespace {

// Gives each test its own temporary folder as the system folder. The loader finds the file through
// the global settings::systemfolder, so the tests depend on that path and never pass one.
class RssMarketList : public ::testing::Test {
protected:
    // The folder member is built before this body runs, so its path is already valid here.
    RssMarketList() { settings::systemfolder = folder.path().string() + "/"; }
    ~RssMarketList() override
    {
        // Both the path and the loaded list are global; left alone, they would carry over into the
        // next test.
        settings::systemfolder.clear();
        resetrssmarketlist();
    }

    void write(const std::string& utf8) const
    {
        // The UTF-8 literals are stored as code page 932, the encoding in which the loader is to
        // meet the Japanese text.
        qarn::testing::writeBytes(folder / rssmarketfilename, platform::cp932FromUtf8(utf8));
    }

    qarn::testing::TempFolder folder;
};

TEST_F(RssMarketList, QualifyingLinesInFileOrder)
{
    write("コード,銘柄,市場\r\n"  // a heading
          "1234,大阪の銘柄,os\r\n"
          "2345,,OJ,more,fields\r\n"
          "3456,x,q\r\n"
          "4567,x,osaka\r\n"
          "5678,x, os\r\n"
          "6789,x,Os\r\n"
          "123,x,os\r\n"     // three characters
          "12345,x,os\r\n"   // five
          "7890,os\r\n"      // two fields only
          "abcd,x,os\r\n"
          "\r\n"
          "1234,repeated,T\r\n"
          "8901,x,1,2,3,4,5,6,7,8,9,10,11,12\r\n");
    rssmarketlistload();
    // An entry needs a four-digit code and at least three fields. The third field becomes exactly
    // two characters: "osaka" is cut to "os", " os" to " o", and "q" is padded to "q ". The
    // repeated 1234 stays as a second entry.
    const std::vector<rssmarketentry> expected{
        {1234, "os"}, {2345, "OJ"}, {3456, "q "}, {4567, "os"}, {5678, " o"},
        {6789, "Os"}, {1234, "T "}, {8901, "1 "},
    };
    EXPECT_EQ(rssmarketlist, expected);
}

TEST_F(RssMarketList, MissingFileEmptiesTheList)
{
    write("1234,x,os\r\n");
    rssmarketlistload();
    // The list must hold something first, or the emptiness checked below would prove nothing.
    ASSERT_EQ(rssmarketlist.size(), 1u);

    std::filesystem::remove(folder / rssmarketfilename);
    rssmarketlistload();
    EXPECT_TRUE(rssmarketlist.empty());

    std::filesystem::create_directory(folder / rssmarketfilename);  // unreadable as a file
    rssmarketlistload();
    EXPECT_TRUE(rssmarketlist.empty());
}

TEST_F(RssMarketList, KeepsMoreLinesThanTheStockMasterHoldsRecords)
{
    std::string lines;
    for (int code = 1000; code < 3000; ++code) {
        lines += std::to_string(code) + ",x,T\r\n";
    }
    write(lines);
    rssmarketlistload();
    ASSERT_EQ(rssmarketlist.size(), 2000u);
    EXPECT_EQ(rssmarketlist.back(), (rssmarketentry{2999, "T "}));
}

}  // namespace
}  // namespace qarn::minutechart::testing
