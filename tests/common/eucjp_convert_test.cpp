/*
 * Checks the conversion of EUC-JP bytes to Shift_JIS on single characters, on a page compared with
 * the platform's encodings, and on a long text. Bytes that do not form a convertible pair have to
 * come through unchanged.
 */
#include <gtest/gtest.h>

#include "common/eucjp_convert.h"
#include "platform/encoding.h"

namespace qarn::common {
namespace {

TEST(EucJpToSjis, ConvertsKanaAndKanjiAndPassesOtherBytes)
{
    struct Case { std::string euc; std::string sjis; };
    // The last case needs explicit lengths, since a plain literal would end at its zero byte. A
    // lead byte followed by 0x41 is no pair, so both bytes pass.
    for (const Case& c : {Case{"", ""},
                          {"\x41\xA4\xA2\x42", "\x41\x82\xA0\x42"},  // あ between A and B
                          {"\x8E\xB1", "\xB1"},                      // half-width ア
                          {"\xB0\xA1", "\x88\x9F"},                  // 亜
                          {"\xF4\xA6", "\xEA\xA4"},                  // row 84
                          {"\xA5\xA2", "\x83\x41"},                  // ア: odd row
                          {"\xA5\xE0", "\x83\x80"},                  // ム: odd row, trail skips 0x7F
                          {"ab\xA4", "ab\xA4"},                      // lone lead byte at the end
                          {"\x8F\xB0\xA1", "\x8F\x88\x9F"},          // JIS X 0212 marker passes
                          {"\xA4\x41", "\xA4\x41"},
                          {std::string("a\0\xFF\xA4", 4), std::string("a\0\xFF\xA4", 4)}}) {
        EXPECT_EQ(eucjptosjis(c.euc), c.sjis) << ::testing::PrintToString(c.euc);
        EXPECT_EQ(eucjptosjis16(c.euc), c.sjis);
    }
}

TEST(EucJpToSjis, AgreesWithTheTextEncodingsOnAPage)
{
    const std::string page = "<title>株価 ｶﾌﾞ 日経平均 ①</title>\r\n終値：12,345円";
    const std::string converted = eucjptosjis(platform::eucJpFromUtf8(page));
    EXPECT_EQ(platform::utf8FromCp932(converted), page);
}

TEST(EucJpToSjis, HandlesLongPages)
{
    std::string euc;
    for (int i = 0; i < 40000; ++i) {
        euc += "\xA4\xA2";
    }
    const std::string sjis = eucjptosjis(euc);
    // Stops the test before substr, where a result shorter than two bytes would make size() - 2
    // wrap around. The text is 80000 bytes, more than 16 bits can count.
    ASSERT_EQ(sjis.size(), euc.size());
    EXPECT_EQ(sjis.substr(sjis.size() - 2), "\x82\xA0");
}

}  // namespace
}  // namespace qarn::common
