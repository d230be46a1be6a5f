/*
 * Follows the analysis titles between settings, window and editor: loading fills screeningwindow
 * and the captions of screeningview, the handlers change them, and collecting or returning from
 * the editor carries them back to the settings. The texts differ on the way: the window shows
 * formulas without quoted notes and title captions behind two wide blanks, while the settings keep
 * the notes and store titles without blanks. Indexes count from 0, so index 9 is title 10.
 */
#include <gtest/gtest.h>

#include "analysis/editor/expression_transfer.h"
#include "platform/registry.h"
#include "realtime/screening/engine/analysis_titles.h"
#include "screening_window_fixture.h"
#include "settings/registry_groups.h"

namespace qarn::realtime {
namespace {

class ScreeningTitlesTest : public testday::ScreeningWindowDay {
protected:
    void SetUp() override
    {
        ScreeningWindowDay::SetUp();
        // Settings are loaded from and saved to a folder of the test's own, so it must be in place
        // before the group is read.
        platform::setRegistryFolder(registry.path());
        settings::registrygroupload(23);
    }
    void TearDown() override
    {
        platform::setRegistryFolder({});
        analysis::resetexpressiontransfer();
        ScreeningWindowDay::TearDown();
    }
    testing::TempFolder registry;
};

TEST_F(ScreeningTitlesTest, TheConditionBoxLeavesOutTheQuotedParts)
{
    // Only the quoted part and its marks go; the blanks on both sides stay, which leaves two in a
    // row in the first case. An unclosed quote drops the rest of the text.
    const std::pair<const char*, const char*> cases[] = {
        {"分足終値(0) > 100 \"メモ\" and 分足出来高(0) > 5", "分足終値(0) > 100  and 分足出来高(0) > 5"},
        {"\"はじめのメモ\"分足終値(0) > 100", "分足終値(0) > 100"},
        {"分足終値(0) > 100 \"閉じない", "分足終値(0) > 100 "},
        {"分足終値(0) > 100", "分足終値(0) > 100"},
        {"", ""},
    };
    for (const auto& [condition, shown] : cases) {
        EXPECT_EQ(conditiondisplay(condition), shown) << condition;
    }
}

TEST_F(ScreeningTitlesTest, LoadingShowsTheTitlesAndTheCaptionFollowsTitleOneOnly)
{
    auto& options = settings::realtimesettings;
    options.RssAnalysisData1[0] = "出来高急増";
    options.RssAnalysisData2[1] = "a \"b\" c";
    options.RssAnalysis_Check[1] = -1;
    options.RssAnalysis_Hold[2] = -1;
    options.RssAnalysis_Hold[9] = -1;  // title 10 never shows its hold flag
    options.RssAnalysis_CommonAnalysis = 0;
    options.RssAnalysisLan_Check = -1;
    // On computer 2 the network box is disabled, and collecting later writes 0 over the -1 set
    // above.
    options.RealComputerNumber = 2;
    analysistitlesload();
    EXPECT_EQ(screeningview.windowcaption, "株ぽるてむ（リアル株価スクリーニング：出来高急増）");
    EXPECT_EQ(screeningwindow.titles[0].caption, "　　分析タイトル１");
    EXPECT_EQ(screeningview.tabcaptions[3], "分析項目４");
    EXPECT_EQ(screeningwindow.titles[1].formula, "a  c");
    EXPECT_TRUE(screeningwindow.titles[1].active());
    EXPECT_EQ(screeningview.checkcaptions[2], "分析保持");
    EXPECT_TRUE(screeningview.checkhighlighted[2]);
    EXPECT_EQ(screeningview.checkcaptions[9], "分析実行");
    EXPECT_FALSE(screeningview.lanenabled);

    rssanalysisdata1_txt_LostFocus(1, "二番目");
    EXPECT_EQ(screeningview.windowcaption, "株ぽるてむ（リアル株価スクリーニング：出来高急増）");
    rssanalysisdata1_txt_LostFocus(0, "");
    EXPECT_EQ(screeningview.windowcaption, "株ぽるてむ（リアル株価スクリーニング：）");
    analysistitlescollect();
    EXPECT_EQ(options.RssAnalysisData1[1], "二番目");
    EXPECT_EQ(options.RssAnalysisTitleSet[0], "分析タイトル１");
    EXPECT_EQ(options.RssAnalysisLan_Check, 0);  // not offered on computer 2
}

TEST_F(ScreeningTitlesTest, TheEditorsAnswerIsAppliedAndSavedEvenWhenCancelled)
{
    settings::realtimesettings.RssAnalysisData2[4] = "分足終値(0) > 1 \"注\"";
    analysistitlesload();
    std::string seen;
    // The lambda plays the editor. It runs inside the click, after the transfer values are filled
    // and before they are read back, so it has to note what was handed over before overwriting it.
    rssanalysisdata_cmd_Click(4, [&] {
        seen = std::to_string(analysis::exprmode) + "|" + std::to_string(analysis::realanalysisslot) + "|" +
               analysis::realanalysisname + "|" + analysis::realanalysisformula + "|" + analysis::realanalysistitle;
        analysis::realanalysisname = "押し目";
        analysis::realanalysisformula = "分足終値(0) > 2 \"注\"";
        analysis::realanalysistitle = "押し目 買い";
    });
    EXPECT_EQ(seen, "10|4|分析項目５|分足終値(0) > 1 \"注\"|分析タイトル５");
    EXPECT_EQ(screeningwindow.titles[4].formula, "分足終値(0) > 2 ");
    EXPECT_EQ(screeningview.titleframecaptions[4], "　　押し目 買い");
    EXPECT_EQ(screeningview.tabcaptions[4], "押し目");
    // Empties the settings in memory, so the values checked next can only come from the saved
    // group.
    settings::realtimesettings = {};
    settings::registrygroupload(23);
    EXPECT_EQ(settings::realtimesettings.RssAnalysisTitleSet[4], "押し目買い");  // saved without blanks
    EXPECT_EQ(settings::realtimesettings.RssAnalysisData2[4], "分足終値(0) > 2 \"注\"");

    // This editor leaves the transfer values alone, and the click applies them all the same, which
    // brings back what it had put in. The caption has lost its inner blank because the saved title
    // was reloaded above.
    rssanalysisdata_cmd_Click(4, [] {});  // キャンセル: the title again as it was
    EXPECT_EQ(screeningwindow.titles[4].caption, "　　押し目買い");
    EXPECT_EQ(settings::realtimesettings.RssAnalysisData1[4], "押し目");
}

TEST_F(ScreeningTitlesTest, TheGestureAsksForTheHoldOrTheCommonAnalysis)
{
    analysistitlesload();
    // Only button 2 with shift 3 asks. 7 contains the bits of 3 and still does nothing, so the
    // value has to match whole, not as a mask.
    for (const auto& [button, shift] : std::vector<std::pair<int, int>>{{2, 1}, {2, 2}, {2, 7}, {1, 3}}) {
        rssanalysis_Check_MouseUp(9, button, shift, notifier);
        rssanalysis_Check_MouseUp(0, button, shift, notifier);
    }
    EXPECT_TRUE(notifier.shown().empty());
    notifier.queueAnswer(platform::Answer::Yes);
    rssanalysis_Check_MouseUp(9, 2, 3, notifier);
    EXPECT_TRUE(notifier.shown().back().text.starts_with("この項目を銘柄共通の分析として利用しますか？"));
    EXPECT_EQ(screeningview.checkcaptions[9], "銘柄共通分析");
    EXPECT_EQ(settings::realtimesettings.RssAnalysis_CommonAnalysis, -1);
    notifier.queueAnswer(platform::Answer::Yes);
    rssanalysis_Check_MouseUp(3, 2, 3, notifier);
    EXPECT_TRUE(notifier.shown().back().text.starts_with("この項目は分析（日時）を保持しますか？"));
    EXPECT_EQ(settings::realtimesettings.RssAnalysis_Hold[3], -1);
    // No is an answer too, not a way out: it takes off the hold that the Yes before had set.
    notifier.queueAnswer(platform::Answer::No);
    rssanalysis_Check_MouseUp(3, 2, 3, notifier);
    EXPECT_EQ(screeningview.checkcaptions[3], "分析実行");
    EXPECT_FALSE(screeningview.checkhighlighted[3]);
}

}  // namespace
}  // namespace qarn::realtime
