/*
 * Turns small fixed-width captures into the day's credit file and compares that file byte for byte
 * with what is expected. The fixture writes a code list, input() writes a capture beside it, and
 * the conversion looks up each company name in the list to give its lines a code. The fixed clock
 * decides both the output's name and its first line. Failures are checked through the message
 * shown and through the earlier output, which has to survive them.
 */
#include <gtest/gtest.h>

#include "common/text_units.h"
#include "download/credit_convert.h"
#include "import_fixture.h"

namespace qarn::testing {
namespace {

/// A line of the capture: each column padded with blanks to six characters.
std::string columns(const std::vector<std::string>& cells)
{
    std::string line;
    for (const std::string& cell : cells) {
        // A cell may hold six characters at most: a longer one makes the count negative, which
        // wraps to a huge size and makes std::string throw. Characters count here, not bytes, so
        // ビックリ価 gets one blank.
        line += cell + std::string(6 - common::textlength(cell), ' ');
    }
    return line;
}

class CreditConvert : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        settings::appfolder = folder.path().string() + "/";
        std::filesystem::create_directories(folder / "credit/data");
        // C社 stands twice with different codes, and the expected output has 3333, so the first
        // entry in the list wins, not the last or the lowest.
        writeBytes(folder / "credit/kabucode.csv", sjis("コード,名前\r\n1234,A社\r\n3333,C社\r\n2222,C社\r\n"));
    }

    static std::string sjis(const std::string& text) { return platform::cp932FromUtf8(text); }
    std::string input(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        writeBytes(folder / "capture.txt", sjis(text));
        return (folder / "capture.txt").string();
    }
    std::string output() const { return readBytes(folder / "credit/data/S20240620.txt"); }

    // The date comes from this clock, not from the heading of the capture, so S20240620.txt in
    // output() has to match it.
    platform::FixedClock today{platform::dateSerial(2024, 6, 20)};
};

// The section opens at the 銘柄 heading and ends at 銘柄別信, here split over two columns, so D社 after
// it appears in neither output. The advertisement and slogan lines between the blocks yield
// nothing either.
const std::vector<std::string> capture = {
    "信用残　２０２４年６月",
    "ビックリ価格",  // before the section
    columns({"銘柄", "A社", "B社", "Ｙ"}),
    columns({"100", "Ａ123", "00456", "7"}),
    columns({"12.5", "13.5", "x", "8"}),
    "",
    columns({"【広告】"}),
    columns({"ビックリ価", "格"}),
    columns({"コンパ", "クトな"}),
    columns({"コンパ", "ほか", "C社"}),
    columns({"1", "2", "3"}),
    columns({"4", "-5", ""}),
    columns({"銘", "柄別信"}),
    columns({"D社"}),
    columns({"1"}),
    columns({"2"}),
};

TEST_F(CreditConvert, BlocksOfTheSectionBecomeLinesOfTheDaysFile)
{
    std::string path = input(capture);
    ASSERT_TRUE(download::creditdataconvert(path));
    // For A社 the Ａ before 123 is dropped and 13.5 becomes 14. C社 has an empty second value, which
    // leaves its line ending in a comma. Names without a code are left out.
    EXPECT_EQ(output(), sjis("20240620\r\n1234,A社,123,14\r\n3333,C社,3,\r\n"));
    EXPECT_TRUE(std::filesystem::exists(path));  // the capture is kept
    EXPECT_TRUE(notes.shown().empty());

    ASSERT_TRUE(download::creditdataconvertzero(path));
    // This variant keeps names missing from the code list under 0000: 00456 loses its zeros, while
    // the x below it passes through as text. The earlier file is replaced, not appended to.
    EXPECT_EQ(output(), sjis("20240620\r\n1234,A社,123,14\r\n0000,B社,456,x\r\n0000,コンパ,1,4\r\n"
                             "0000,ほか,2,-5\r\n3333,C社,3,\r\n"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "credit/data"),
                            std::filesystem::directory_iterator()),
              1);  // no work file left behind
}

TEST_F(CreditConvert, ACaptureWithoutItsSectionOrOfOneLineGivesTheDateLineOnly)
{
    // A社 has a code, yet without a 銘柄 heading its block is not read.
    for (const std::vector<std::string>& lines :
         {std::vector<std::string>{"見出し"}, std::vector<std::string>{"見出し", columns({"A社", "B社"}), "1", "2"}}) {
        ASSERT_TRUE(download::creditdataconvert(input(lines)));
        EXPECT_EQ(output(), "20240620\r\n");
    }
}

TEST_F(CreditConvert, AFailureNamesItsFileOrLineAndKeepsTheEarlierOutput)
{
    ASSERT_TRUE(download::creditdataconvert(input(capture)));
    const std::string earlier = output();
    struct failing {
        const char* name;
        // Run just before its own conversion, since the cases share capture.txt and one of them
        // deletes the code list.
        std::function<std::string()> prepare;  // returns the capture's path
        std::string named;
    };
    // Line numbers in the messages count from 1 and include the heading, so Ａx in the third string
    // is 3行目. 9e12 is a valid number but exceeds any 32-bit integer. The case without a code list
    // has to stay last, because nothing in the loop writes the list again.
    const std::vector<failing> cases = {
        {"a value after Ａ that is no number",
         [&] { return input({"x", columns({"銘柄", "A社"}), columns({"1", "Ａx"}), columns({"2", "3"})}); },
         "capture.txt 3行目"},
        {"a value beyond 32 bits",
         [&] { return input({"x", columns({"銘柄", "A社"}), columns({"1", "2"}), columns({"2", "9e12"})}); },
         "capture.txt 4行目"},
        {"an empty capture", [&] { return input({}); }, "capture.txt"},
        {"a missing capture", [&] { return (folder / "none.txt").string(); }, "none.txt"},
        {"a missing code list",
         [&] {
             std::filesystem::remove(folder / "credit/kabucode.csv");
             return input(capture);
         },
         "kabucode.csv"},
    };
    for (const failing& c : cases) {
        std::size_t before = notes.shown().size();
        EXPECT_FALSE(download::creditdataconvert(c.prepare())) << c.name;
        EXPECT_EQ(output(), earlier) << c.name;
        ASSERT_EQ(notes.shown().size(), before + 1) << c.name;
        const std::string& text = notes.shown().back().text;
        // rfind from position 0 tests for a prefix: each failure opens with the same sentence, and
        // what differs is the file or line named after it.
        EXPECT_EQ(text.rfind("信用データファイルが見つかりません。", 0), 0U) << c.name;
        EXPECT_EQ(notes.shown().back().icon, platform::MessageIcon::Error);
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
    }

    // An output folder that is missing.
    writeBytes(folder / "credit/kabucode.csv", sjis("1234,A社\r\n"));
    // The code list had to be written again first, or the conversion would fail on that instead of
    // on the output file.
    std::filesystem::remove_all(folder / "credit/data");
    EXPECT_FALSE(download::creditdataconvert(input(capture)));
    EXPECT_NE(notes.shown().back().text.find("S20240620.txt"), std::string::npos);
}

}  // namespace
}  // namespace qarn::testing
