#include <gtest/gtest.h>

#include "common/kana_width.h"

namespace qarn::common {
namespace {

TEST(HalfWidthKana, KanaMarksAndFullWidthFormsBecomeHalfWidthOthersStay)
{
    struct Case {
        const char* name;
        const char* text;
        const char* half;
    };
    const Case cases[] = {
        {"hiragana with sound marks", "がっぱゔ", "ｶﾞｯﾊﾟｳﾞ"},
        {"full-width katakana", "ヴァイオリン", "ｳﾞｧｲｵﾘﾝ"},
        {"small and old forms", "ヵヶヮヰヱ", "ｶｹﾜｲｴ"},
        {"punctuation and long vowel", "「ニュー・テック」、。゛゜", "｢ﾆｭｰ･ﾃｯｸ｣､｡ﾞﾟ"},
        {"letters digits signs and blank", "ＡＢｃ１２３（株）　＆", "ABc123(株) &"},
        {"already half-width", "ｶｲｼｬ abc", "ｶｲｼｬ abc"},
        {"kanji kept", "日本", "日本"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(halfwidthkana(c.text), c.half) << c.name;
    }
}

TEST(HalfWidthDigits, FullWidthDigitsBecomeAsciiEverythingElseStays)
{
    struct Case {
        const char* name;
        const char* text;
        const char* half;
    };
    const Case cases[] = {
        {"a code committed full-width", "２２０１", "2201"},
        {"every digit", "０１２３４５６７８９", "0123456789"},
        {"mixed widths", "2２0１", "2201"},
        {"letters, signs and kana kept", "Ａ１＊ｆｎ　かな", "Ａ1＊ｆｎ　かな"},
        {"a special word kept", "*fnallcode", "*fnallcode"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(halfwidthdigits(c.text), c.half) << c.name;
    }
}

}  // namespace
}  // namespace qarn::common
