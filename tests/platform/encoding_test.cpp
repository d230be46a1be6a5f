#include <gtest/gtest.h>

#include "platform/encoding.h"

#include "common/eucjp_convert.h"

namespace qarn::platform {
namespace {

TEST(Encoding, Cp932RoundTripsJapaneseText)
{
    const std::string utf8 = "株ぽるてむ ｶﾌﾞ①";
    const std::string cp932 = cp932FromUtf8(utf8);
    EXPECT_EQ(cp932.substr(0, 2), "\x8a\x94");  // 株
    EXPECT_EQ(cp932.size(), 2 * 5 + 1 + 3 + 2);   // half-width kana are one byte each
    EXPECT_EQ(utf8FromCp932(cp932), utf8);
    EXPECT_EQ(cp932Length(utf8), cp932.size());
}

TEST(Encoding, EucJpRoundTrips)
{
    const std::string utf8 = "日経平均";
    const std::string euc = eucJpFromUtf8(utf8);
    EXPECT_EQ(euc.substr(0, 2), "\xc6\xfc");  // 日
    EXPECT_EQ(utf8FromEucJp(euc), utf8);
}

TEST(Encoding, ACharacterCodePage932CannotHoldBecomesAQuestionMarkWhereAsked)
{
    EXPECT_THROW(cp932FromUtf8("/home/é/한/株.txt"), EncodingError);
    EXPECT_EQ(cp932FromUtf8Replacing("/home/é/한/株.txt"), "/home/?/?/" + cp932FromUtf8("株") + ".txt");
}

TEST(Encoding, UndecodableBytesNameTheirOffset)
{
    try {
        utf8FromCp932(std::string("ab\x81", 3));
        FAIL() << "a truncated double-byte character must not decode";
    } catch (const EncodingError& error) {
        EXPECT_NE(std::string(error.what()).find("（3バイト目）"), std::string::npos) << error.what();
    }
    EXPECT_THROW(cp932FromUtf8("\xF0\x9F\x98\x80"), EncodingError);  // an emoji has no cp932 form
}

TEST(Encoding, AsciiAroundJapaneseTextKeepsItsBytesAndFaultsTheirOffset)
{
    EXPECT_EQ(cp932FromUtf8("a\\~,株,7203\r\n"), "a\\~,\x8a\x94,7203\r\n");
    EXPECT_EQ(cp932FromUtf8("1301,-5.5"), "1301,-5.5");
    try {
        cp932FromUtf8("ab株\xF0\x9F\x98\x80" "cd");
        FAIL() << "an emoji has no cp932 form";
    } catch (const EncodingError& error) {
        EXPECT_NE(std::string(error.what()).find("（6バイト目）"), std::string::npos) << error.what();
    }
}

TEST(Encoding, LenientReadingGivesAMiddleDotForEachPairOrByteWithoutACharacter)
{
    struct Case {
        std::string cp932;
        std::string expected;
    };
    const Case cases[] = {
        {"\x8a\x94\x86\x81", "株・"},  // an unassigned pair is one dot
        {"a\x81", "a・"},               // a lead byte without its trail byte
        {"\x81 b", "・ b"},             // a lead byte before a byte that cannot trail
        {"\xfd\xfe\xff", "・・・"},    // bytes that start nothing
        {"\xb6\xcc\xde", "ｶﾌﾞ"},       // text that decodes stays as it is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8FromCp932Lenient(c.cp932), c.expected) << c.expected;
    }
}

// The Chinese-language quote pages are Big5; they pass through the EUC-JP converter and
// their labels are matched in what those bytes read as code page 932 text.
TEST(Encoding, Big5LabelsThroughTheEucJpConverterReadAsTheirMatchedForms)
{
    struct Case {
        const char* word;
        std::string big5;  // as `iconv -f UTF-8 -t BIG5` gives the word
        std::string reading;
    };
    const Case cases[] = {
        {"最後交易", "\xb3\xcc\xab\xe1\xa5\xe6\xa9\xf6", "殻・ユ・"},
        {"開盤", "\xb6\x7d\xbd\x4c", "ｶ}ｽL"},
        {"成交量", "\xa6\xa8\xa5\xe6\xb6\x71", "Θユｶq"},
        {"今日範圍", "\xa4\xb5\xa4\xe9\xbd\x64\xb3\xf2", "さらｽd樺"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8FromCp932Lenient(common::eucjptosjis(c.big5)), c.reading) << c.word;
    }
    EXPECT_THROW(utf8FromCp932(common::eucjptosjis(cases[0].big5)), EncodingError);
}

}  // namespace
}  // namespace qarn::platform
