/*
 * Reads and writes stock lists kept as text, one entry per line. A line is first sorted into a
 * kind by its beginning, and its comma-separated fields can then be asked for as text, code or
 * date. Whole files are stored in code page 932 and handed back as UTF-8 lines without their line
 * ends.
 */
#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/files.h"
#include "store/stock_list_text.h"
#include "support/temp_folder.h"

namespace qarn::store {
namespace {

TEST(StockListText, EachLineIsReadByTheSharedRule)
{
    struct Case {
        const char* line;
        stocklistlinekind kind;
        const char* text;
        std::int32_t code;
    };
    // A title ends at its first comma, and the prefix letter may be small. Date text is passed on
    // unchecked, so いつか is still a date line. A stock line needs exactly four digits in its first
    // field; three, five or letters make it other, and code stays 0.
    const Case cases[] = {
        {"T:出来高急増,後ろは題でない", stocklistlinekind::title, "出来高急増", 0},
        {"t:小文字", stocklistlinekind::title, "小文字", 0},
        {"D:2024/05/10", stocklistlinekind::date, "2024/05/10", 0},
        {"d:いつか", stocklistlinekind::date, "いつか", 0},
        {"#1301,コメント", stocklistlinekind::comment, "", 0},
        {"1301,極洋,3150,2024/05/10", stocklistlinekind::stock, "", 1301},
        {"1301", stocklistlinekind::stock, "", 1301},
        {"13011,五桁", stocklistlinekind::other, "", 0},
        {"130,三桁", stocklistlinekind::other, "", 0},
        {"ABCD,文字", stocklistlinekind::other, "", 0},
        {"", stocklistlinekind::other, "", 0},
        {"銘柄コード,銘柄名,終値,日付", stocklistlinekind::other, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const stocklistline line = stocklistlineread(c.line);
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.code, c.code);
    }
}

TEST(StockListText, FieldsGiveDatesAndPartnerCodes)
{
    // Fields count from 1 and empty ones are counted too, hence seven here. Field 6 is empty and
    // field 8 lies past the end; both give no date rather than an error.
    const stocklistline pair = stocklistlineread("1301,極洋,1332,日水,2024/05/10,,x");
    EXPECT_EQ(pair.fieldcount, 7);
    EXPECT_TRUE(pair.hascode(3));
    EXPECT_EQ(pair.codeat(3), 1332);
    EXPECT_FALSE(pair.hascode(4));
    EXPECT_EQ(pair.dateat(5), platform::dateSerial(2024, 5, 10));
    EXPECT_FALSE(pair.dateat(6));
    EXPECT_FALSE(pair.dateat(8));
    EXPECT_EQ(pair.field(8), "");
    EXPECT_FALSE(stocklistlineread("1301,極洋,3150").dateat(4));
}

TEST(StockListText, TheWriterPutsTitleAndDateFirstInCodePage932WithCrLf)
{
    testing::TempFolder folder;
    const auto path = folder / "k20240510.txt";
    ASSERT_TRUE(stocklistfilewrite(path, "急増", "2024/05/10", {"1301,極洋,3150,2024/05/10"}));
    EXPECT_EQ(*platform::readFileBytes(path),
              platform::cp932FromUtf8("T:急増\r\nD:2024/05/10\r\n1301,極洋,3150,2024/05/10\r\n"));
    const auto lines = stocklistfilelines(path);
    // The file ends with a line end, yet no empty fourth line is returned.
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"T:急増", "D:2024/05/10", "1301,極洋,3150,2024/05/10"}));
    // A file that cannot be read gives no value, which callers can tell from a list of lines.
    EXPECT_FALSE(stocklistfilelines(folder / "missing.txt"));
    EXPECT_FALSE(stocklistfilelines(""));
    // A list made on Linux reads as the same lines.
    testing::writeBytes(folder / "linux.txt", platform::cp932FromUtf8("T:急増\nD:2024/05/10\n1301,極洋,3150,2024/05/10\n"));
    EXPECT_EQ(stocklistfilelines(folder / "linux.txt"), lines);
}

}  // namespace
}  // namespace qarn::store
