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

// A row stands for the base word plus one word per listed ending, all in the same stage and
// sharing one list of counts. For example, 分足移動平均 with "２ＸＹ" and {2, 3} stands for four words,
// each taking two or three arguments. One that also needs different counts for one ending cannot
// be written as a single row.
struct WordRow {
    // The stage that must answer for the listed words, and the one that must not answer for an
    // unlisted ending.
    TermStage stage;
    // The base word is checked for each row and so has no entry in endings. A digit can belong to
    // the word itself: 分足先行スパン２ is a base word with the endings Ｘ and Ｙ, and the test also expects
    // 分足先行スパン２２ not to be a word of that stage. Within one stage, no word may equal another row's
    // word plus an ending which that row leaves out, or the two rows would contradict each other.
    std::string word;
    // The order inside the string has no effect, as it is only searched for one ending at a time.
    // The characters are full-width; an ASCII 2, X or Y here would not match the endings the test
    // tries.
    std::string endings;  // besides the base word: any of "２", "Ｘ", "Ｙ"
    // An exact set, not a range: {4, 6} means that 5 must be refused. A count above
    // maxtermarguments would go unchecked, because the test stops there.
    std::vector<int> counts;
};

// The order of the rows carries no meaning, since each one is looked up on its own; they are
// grouped by stage for reading. A word added to a stage, or given a new ending or count, needs its
// row changed here by hand, as nothing is derived from the chain.
const std::vector<WordRow>& wordrows()
{
    using enum TermStage;
    // Static, so the table is built once on the first call and the returned reference stays valid
    // afterwards.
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
        {formulatermstage5, "分足出来高比率", "", {2}},
        {formulatermstage5, "分足出来高比率合計", "", {3}},
        {formulatermstage5, "分足株価上昇分足出来高合計", "", {2}},
        {formulatermstage5, "分足株価下降分足出来高合計", "", {2}},
        {formulatermstage5, "分足株価上昇分足上昇幅合計", "", {2, 3}},
        {formulatermstage5, "分足株価下降分足下降幅合計", "", {2, 3}},
        {formulatermstage5, "分足株価上昇分足数", "", {2, 3}},
        {formulatermstage5, "分足株価下降分足数", "", {2, 3}},
        {formulatermstage5, "分足ボリンジャーバンド", "２ＸＹ", {3}},
        {formulatermstage5, "分足ボリンジャーバンドＵＰ率", "２ＸＹ", {4}},
        {formulatermstage5, "分足ボリンジャーバンド陽陰線数", "２", {4}},
        {formulatermstage5, "分足最高値経過分足数", "", {2}},
        {formulatermstage5, "分足最安値経過分足数", "", {2}},
        {formulatermstage5, "分足ＭＡＣＤ", "２ＸＹ", {3, 4}},
        {formulatermstage5, "分足ＭＡＣＤＲ", "２", {4, 5}},
        {formulatermstage5, "分足シグナル", "２ＸＹ", {4, 5}},
        {formulatermstage5, "分足シグナルクロス連続足数", "２", {4, 5}},
        {formulatermstage5, "分足シグナルクロス株価", "２", {4, 5}},
        {formulatermstage5, "分足シグナルクロス値", "２", {4, 5}},
        {formulatermstage5, "分足シグナルギャップ", "２", {4, 6}},
        {formulatermstage5, "分足シグナルクロス陽陰線数", "２", {5}},
        {formulatermstage5, "分足シグナルクロス反転数", "２", {5}},
        {formulatermstage5, "分足シグナルモード", "２", {4, 5}},
        {formulatermstage5, "分足ＭＡＣＤモード", "２", {4, 5}},
        {formulatermstage5, "分足ＡＴＲ", "", {2}},
        {formulatermstage5, "分足ＰＤＩ", "", {2}},
        {formulatermstage5, "分足ＭＤＩ", "", {2}},
        {formulatermstage5, "分足ＡＤＸ", "", {3}},
        {formulatermstage5, "分足ＳＡＲ", "", {1}},
        {formulatermstage5, "分足α値", "", {3, 4}},
        {formulatermstage5, "分足β値", "", {3, 4}},
        {formulatermstage5, "分足γ値", "", {3, 4}},
        {formulatermstage5, "分足強エネルギー", "", {2}},
        {formulatermstage5, "分足弱エネルギー", "", {2}},
        {formulatermstage5, "分足強人気", "", {2}},
        {formulatermstage5, "分足弱人気", "", {2}},
        {formulatermstage5, "分足プラスエネルギー", "", {2}},
        {formulatermstage5, "分足マイナスエネルギー", "", {2}},
        {formulatermstage5, "分足チャネルモード", "２ＸＹ", {2, 3}},
        {formulatermstage5, "分足チャネルモード連続足数", "２", {2, 3}},
        {formulatermstage5, "分足チャネルモード株価", "２", {3, 4}},
        {formulatermstage5, "分足チャネルモードポイント", "２", {3}},
        {formulatermstage5, "分足価格ティック", "", {1}},
        {formulatermstage5, "分足出来高ティック", "", {1}},
        {formulatermstage5, "分足最良売り気配数", "", {1}},
        {formulatermstage5, "分足最良売り気配合計数", "", {1}},
        {formulatermstage5, "分足最良買い気配数", "", {1}},
        {formulatermstage5, "分足最良買い気配合計数", "", {1}},
        {formulatermstage5, "分足最良売り気配値", "２", {1}},
        {formulatermstage5, "分足最良買い気配値", "２", {1}},
        {formulatermstage5, "分足出来高急増モード", "", {4}},
        {formulatermstage5, "分足Ｅ出来高急増モード", "", {4}},
        {formulatermstage5, "分足前日始値", "", {1}},
        {formulatermstage5, "分足前日高値", "", {1}},
        {formulatermstage5, "分足前日安値", "", {1}},
        {formulatermstage5, "分足前日終値", "", {1}},
        {formulatermstage5, "分足前日出来高", "", {1}},
        {formulatermstage5, "分足ＰＩＶＯＴ", "", {1}},
        {formulatermstage5, "分足ＨＢＯＰ", "", {1}},
        {formulatermstage5, "分足ＬＢＯＰ", "", {1}},
        {formulatermstage5, "分足取得価格", "", {1}},
        {formulatermstage5, "分足取得時刻", "", {1}},
        {formulatermstage5, "分足取得日付", "", {1}},
        {formulatermstage5, "分足取得日時", "", {1}},
        {formulatermstage5, "分足取得確認", "", {1}},
        {formulatermstage5, "分足売買後最高値", "", {1}},
        {formulatermstage5, "分足売買前最高値", "", {1}},
        {formulatermstage5, "分足売買後最高値時安値", "", {1}},
        {formulatermstage5, "分足売買前最高値時安値", "", {1}},
        {formulatermstage5, "分足売買後最安値", "", {1}},
        {formulatermstage5, "分足売買前最安値", "", {1}},
        {formulatermstage5, "分足売買後最安値時高値", "", {1}},
        {formulatermstage5, "分足売買前最安値時高値", "", {1}},
        {formulatermstage6, "分足現在日付", "", {1}},
        {formulatermstage6, "分足現在日時", "", {1}},
        {formulatermstage6, "分足現在時刻", "", {1}},
        {formulatermstage6, "分足現在時刻秒", "", {1}},
        {formulatermstage6, "分足最新更新時刻", "", {1}},
        {formulatermstage6, "分足最新更新時刻秒", "２", {1}},
        {formulatermstage6, "分足手動取引時刻", "", {1}},
        {formulatermstage6, "分足手動取引時刻秒", "", {1}},
        {formulatermstage6, "分足時刻", "", {1}},
        {formulatermstage6, "分足有効時刻", "", {1}},
        {formulatermstage6, "分足有効時間", "", {1}},
        {formulatermstage6, "分足無効時間", "", {1}},
        {formulatermstage6, "分足日付", "", {1}},
        {formulatermstage6, "分足日時", "", {1}},
        {formulatermstage6, "分足レンジ高値", "", {2}},
        {formulatermstage6, "分足レンジ安値", "", {2}},
        {formulatermstage6, "分足時刻始値", "２", {3}},
        {formulatermstage6, "分足時刻終値", "２", {3, 4}},
        {formulatermstage6, "分足時刻高値", "２", {3, 4}},
        {formulatermstage6, "分足時刻安値", "２", {3, 4}},
        {formulatermstage6, "分足時刻高値時安値", "", {3, 4}},
        {formulatermstage6, "分足時刻安値時高値", "", {3, 4}},
        {formulatermstage6, "分足時刻出来高最大値", "", {3}},
        {formulatermstage6, "分足時刻出来高最小値", "", {3}},
        {formulatermstage6, "分足時刻出来高最大時始値", "", {3}},
        {formulatermstage6, "分足時刻出来高最大時高値", "", {3}},
        {formulatermstage6, "分足時刻出来高最大時安値", "", {3}},
        {formulatermstage6, "分足時刻出来高最大時終値", "", {3}},
        {formulatermstage6, "分足時刻出来高比率合計最大値", "", {4, 5}},
        {formulatermstage6, "分足時刻出来高比率合計最小値", "", {4, 5}},
        {formulatermstage6, "分足ＶＷＡＰ値", "", {1, 2}},
        {formulatermstage6, "分足ＥＶＷＡＰ値", "", {1, 2}},
        {formulatermstage6, "分足ＡＶＷＡＰ値", "", {1, 2}},
        {formulatermstage6, "分足ＶＷＡＰＵＰ率", "", {2, 3}},
        {formulatermstage6, "分足ＥＶＷＡＰＵＰ率", "", {2, 3}},
        {formulatermstage6, "分足ＡＶＷＡＰＵＰ率", "", {2, 3}},
        {formulatermstage6, "分足ＶＷＡＰ乖離率", "", {1}},
        {formulatermstage6, "分足ＥＶＷＡＰ乖離率", "", {1}},
        {formulatermstage6, "分足ＡＶＷＡＰ乖離率", "", {1}},
        {formulatermstage6, "ターゲット価格", "２", {1}},
    };
    return rows;
}

// Four lookups are made per row, the base word and three endings, so a row checks refusals as well
// as matches. 分足始値合計 lists no endings: the word itself must be found in its stage with two
// arguments, while the same word followed by ２, Ｘ or Ｙ must not be found there.
TEST(MinuteWordTables, EachListedWordReachesItsRowWithItsCounts)
{
    // Lookups go through the whole chain and not to a single stage, so a word answered by the
    // wrong stage shows up as a different `first`.
    const TermChain& chain = programtermchain();
    for (const WordRow& row : wordrows()) {
        for (const std::string ending : {"", "２", "Ｘ", "Ｙ"}) {
            const std::string word = row.word + ending;
            // An ending is listed when it occurs anywhere in the string, hence the comparison with
            // npos: in "２ＸＹ" the ２ is found at position 0, which is still a match. In "ＸＹ" the
            // same search gives npos, so the word with ２ must be handed on.
            const bool listed = ending.empty() || row.endings.find(ending) != std::string::npos;
            const auto* found = chain.find(word);
            if (!listed) {
                // Another stage may take an unlisted word, so only an answer from this row's stage
                // is an error. The null test has to come first, because found is dereferenced
                // after it.
                EXPECT_TRUE(found == nullptr || found->first != row.stage) << word << " is handed on";
                continue;
            }
            // A missing word ends the whole test here, leaving later rows unchecked, because the
            // lines below dereference found.
            ASSERT_NE(found, nullptr) << word;
            EXPECT_EQ(found->first, row.stage) << word;
            // Walking through all counts from 1 tests refusals too. For {2, 3} the expected
            // answers are false at 1, true at 2 and 3, and false for anything higher. Zero
            // arguments are not covered.
            for (int count = 1; count <= maxtermarguments; ++count) {
                const bool accepted = std::find(row.counts.begin(), row.counts.end(), count) != row.counts.end();
                EXPECT_EQ(found->second->counts.accepts(count), accepted) << word << " with " << count;
            }
        }
    }
}

// Every word here is close to one in the table but differs in a single respect: ASCII letters in
// place of full-width ones, a trailing space, full-width lower case, or an ASCII 2 or X where the
// row for 分足終値 lists ２ and Ｘ. A lookup that trimmed, folded case or normalised widths would accept
// some of them.
TEST(MinuteWordTables, WordsAreComparedExactly)
{
    const TermChain& chain = programtermchain();
    for (const char* word : {"分足MACD", "分足ＭＡＣＤ ", "分足ｍａｃｄ", "分足終値2", "分足終値X"}) {
        // Stricter than the check of unlisted endings above: no stage at all may answer, so the
        // result must be null and not merely another stage.
        EXPECT_EQ(chain.find(word), nullptr) << word;
    }
}

}  // namespace
}  // namespace qarn::formula
