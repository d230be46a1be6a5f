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

}  // namespace
}  // namespace qarn::common
