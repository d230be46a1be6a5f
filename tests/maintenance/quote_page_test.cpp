#include <gtest/gtest.h>

#include <string>

#include "maintenance/quote_page.h"

namespace qarn::maintenance {
namespace {

std::string newlines(int count) { return std::string(static_cast<std::size_t>(count), '\n'); }

/// A quote page of two table rows: the time and close on row 1's third line, the volume on
/// its tenth, the open, high and low on row 2's third, sixth and ninth.
std::string quotepage(const std::string& time, const std::string& volume = "1,234,000")
{
    return "<html>\n<tr align=center valign=center>\n" + newlines(2) + time + " </b>1,234<br>\n" + newlines(6) +
           volume + "<td>\n<tr   align=center valign=center>junk\n" + newlines(2) + "1,200<td>\n" + newlines(2) +
           "1,250\n" + newlines(2) + "1,190 \n<tr align=center valign=center>\n9:99<x>5\n";
}

TEST(QuotePage, TheTimeAndTheDaysPricesMakeTheTwoLines)
{
    EXPECT_EQ(quotepagetext(quotepage("15:05")), "#15:05:00#\r\n6501,1,\"日立\",1200,1250,1190,1234,1234\r\n");
    EXPECT_EQ(quotepagetext(quotepage("9:5")), "#9:05:00#\r\n6501,1,\"日立\",1200,1250,1190,1234,1234\r\n");
}

// The pages no reader takes anything from are in hostile_pages_test.cpp.
TEST(QuotePage, APageWithoutATimeOrAVolumeOrAGoodPageGivesNothing)
{
    const std::string good = quotepage("15:05");
    const std::string hostile[] = {
        quotepage("1505"),                                     // no colon
        quotepage("15:75"),                                    // no minute of an hour
        quotepage("15:05", "--"),                              // no volume number
        "\r" + good,                                      // saved with carriage returns: one empty line
        good.substr(0, 20),                               // cut inside the first row's tag
        "<tr align=center valign=center>\n" + std::string(100000, ' ') + ">\n",
        std::string("\x82\xff\x80<tr align=center valign=center\n\xfe\xfe"),  // not code page 932
        std::string(20 << 20, '\n'),                      // 20 MB of empty lines
    };
    for (const std::string& text : hostile) {
        EXPECT_EQ(quotepagetext(text), "") << text.substr(0, 60);
    }
}

}  // namespace
}  // namespace qarn::maintenance
