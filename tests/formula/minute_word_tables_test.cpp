// The minute stages' words as the word tables list them, transcribed by hand: each word
// with each series ending its row lists is known to that stage and accepts exactly its
// argument counts; an ending the row does not list is no word of the stage and is handed
// on (a mistyped full-width word is the fault this catches).

#include "formula/terms/term_chain.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace qarn::formula {
namespace {

struct WordRow {
    TermStage stage;
    std::string word;
    std::string endings;  // besides the base word: any of "２", "Ｘ", "Ｙ"
    std::vector<int> counts;
};

using enum TermStage;

const std::vector<WordRow>& wordrows()
{
    static const std::vector<WordRow> rows = {
        {formulatermstage3, "分足始値", "２ＸＹ", {1}},
        {formulatermstage3, "分足高値", "２ＸＹ", {1}},
        {formulatermstage3, "分足安値", "２ＸＹ", {1}},
        {formulatermstage3, "分足終値", "２ＸＹ", {1}},
        {formulatermstage3, "分足前分足比", "２ＸＹ", {1}},
        {formulatermstage3, "分足出来高", "２ＸＹ", {1}},
        {formulatermstage3, "分足始値合計", "", {2}},
        {formulatermstage3, "分足高値合計", "２ＸＹ", {2}},
        {formulatermstage3, "分足安値合計", "２ＸＹ", {2}},
        {formulatermstage3, "分足終値合計", "", {2}},
        {formulatermstage3, "分足出来高合計", "２ＸＹ", {2}},
        {formulatermstage3, "分足移動平均", "２ＸＹ", {2, 3}},
        {formulatermstage3, "分足移動平均乖離率", "２ＸＹ", {2, 3}},
        {formulatermstage3, "分足移動平均接触率", "２ＸＹ", {3, 4}},
        {formulatermstage3, "分足移動平均ＵＰ率", "２ＸＹ", {3, 4}},
        {formulatermstage3, "分足移動平均陽陰線数", "２", {3, 4}},
        {formulatermstage4, "分足最高値", "２ＸＹ", {2, 3}},
        {formulatermstage4, "分足最高値出来高", "", {2, 3}},
        {formulatermstage4, "分足最高値時安値", "", {2, 3}},
        {formulatermstage4, "分足最安値", "２ＸＹ", {2, 3}},
        {formulatermstage4, "分足最安値出来高", "", {2, 3}},
        {formulatermstage4, "分足最安値時高値", "", {2, 3}},
        {formulatermstage4, "分足終値最高値", "", {2, 3}},
        {formulatermstage4, "分足終値最安値", "", {2, 3}},
        {formulatermstage4, "分足出来高最大値", "", {2}},
        {formulatermstage4, "分足出来高最小値", "", {2}},
        {formulatermstage4, "分足出来高合計最大値", "", {3}},
        {formulatermstage4, "分足出来高合計最小値", "", {3}},
        {formulatermstage4, "分足ＲＣＩ", "２ＸＹ", {2}},
        {formulatermstage4, "分足ＲＳＩ", "", {2}},
        {formulatermstage4, "分足ＶＲ", "", {2}},
        {formulatermstage4, "分足％Ｋ", "", {2}},
        {formulatermstage4, "分足％Ｄ", "", {3}},
        {formulatermstage4, "分足％Ｄ最大値", "", {4}},
        {formulatermstage4, "分足％Ｄ最小値", "", {4}},
        {formulatermstage4, "分足かぎ足値", "", {4}},
        {formulatermstage4, "分足かぎ足転換数", "", {3}},
        {formulatermstage4, "分足基準値", "ＸＹ", {2}},
        {formulatermstage4, "分足転換値", "ＸＹ", {2}},
        {formulatermstage4, "分足先行スパン１", "ＸＹ", {4}},
        {formulatermstage4, "分足先行スパン２", "ＸＹ", {3}},
        {formulatermstage4, "分足遅行スパン", "ＸＹ", {2}},
    };
    return rows;
}

TEST(MinuteWordTables, EachListedWordReachesItsRowWithItsCounts)
{
    const TermChain& chain = programtermchain();
    for (const WordRow& row : wordrows()) {
        for (const std::string ending : {"", "２", "Ｘ", "Ｙ"}) {
            const std::string word = row.word + ending;
            const bool listed = ending.empty() || row.endings.find(ending) != std::string::npos;
            const auto* found = chain.find(word);
            if (!listed) {
                EXPECT_TRUE(found == nullptr || found->first != row.stage) << word << " is handed on";
                continue;
            }
            ASSERT_NE(found, nullptr) << word;
            EXPECT_EQ(found->first, row.stage) << word;
            for (int count = 1; count <= maxtermarguments; ++count) {
                const bool accepted = std::find(row.counts.begin(), row.counts.end(), count) != row.counts.end();
                EXPECT_EQ(found->second->counts.accepts(count), accepted) << word << " with " << count;
            }
        }
    }
}

}  // namespace
}  // namespace qarn::formula
