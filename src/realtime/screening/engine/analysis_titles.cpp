/*
 * Moves the ten analysis titles between the settings, the window's title state and the view's
 * captions. Loading fills screeningwindow.titles and screeningview from
 * settings::realtimesettings, and collecting writes the editable parts back. The whole condition
 * text lives only in the settings, because the window keeps a shortened form. The editor round
 * trip passes one title through the analysis:: globals, then applies, collects and saves it.
 * Indexes run from 0, so index 9 is title 10, which carries the common-analysis flag instead of a
 * hold.
 */
#include "realtime/screening/engine/analysis_titles.h"

#include "analysis/editor/expression_transfer.h"
#include "common/text_split.h"
#include "realtime/screening/engine/screening_view.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

constexpr int rightbutton = 2;
constexpr int shiftandctrl = 3;
constexpr int commontitle = analysistitlecount - 1;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

void windowcaptionbuild()
{
    screeningview.windowcaption = "株ぽるてむ（リアル株価スクリーニング：" + screeningview.tabcaptions[0] + "）";
}

void itemnameapply(int i, const std::string& name)
{
    screeningwindow.titles[at(i)].itemname = name;
    screeningview.tabcaptions[at(i)] = name;
    if (i == 0) {
        windowcaptionbuild();
    }
}

// The two full-width blanks are display padding; analysistitlescollect strips blanks again, so
// they do not pile up in the settings over repeated loads.
void titleapply(int i, const std::string& title)
{
    screeningwindow.titles[at(i)].caption = "　　" + title;
    screeningview.titleframecaptions[at(i)] = "　　" + title;
}

void checkcaptionshow(int i, bool flagged, const char* flaggedcaption)
{
    screeningview.checkhighlighted[at(i)] = flagged;
    screeningview.checkcaptions[at(i)] = flagged ? flaggedcaption : "分析実行";
}

bool yes(platform::Notifier& ask, const std::string& question)
{
    return ask.ask(platform::programtitle, question, platform::MessageIcon::Information,
                   platform::QuestionButtons::YesNo, platform::Answer::No) == platform::Answer::Yes;
}

}  // namespace

titleheadertexts titleheaders()
{
    titleheadertexts texts;
    for (int i = 0; i < analysistitlecount; ++i) {
        texts.items[at(i)] = screeningwindow.titles[at(i)].itemname;
        texts.titles[at(i)] = screeningwindow.titles[at(i)].caption;
    }
    return texts;
}

std::string conditiondisplay(const std::string& condition)
{
    // Parts count from 1, so odd ones lie outside the quotes: A"x"B splits into A, x, B and shows
    // AB. After an unclosed quote the rest is dropped.
    const common::TextParts parts = common::textsplit(condition, "\"");
    std::string shown;
    for (long long k = 1; k <= static_cast<long long>(parts.size()); k += 2) {
        shown += parts[k];
    }
    return shown;
}

void analysistitlesload()
{
    auto& options = settings::realtimesettings;
    for (int i = 0; i < analysistitlecount; ++i) {
        titleapply(i, options.RssAnalysisTitleSet[at(i)]);
    }
    for (int i = 0; i < analysistitlecount; ++i) {
        itemnameapply(i, options.RssAnalysisData1[at(i)]);
    }
    for (int i = 0; i < analysistitlecount; ++i) {
        analysistitle& title = screeningwindow.titles[at(i)];
        title.formula = conditiondisplay(options.RssAnalysisData2[at(i)]);
        screeningview.soundtexts[at(i)] = options.RssAnalysisWav_txt[at(i)];
        // Any nonzero setting becomes exactly 1, the value heldtitlescreened compares with.
        title.checkvalue = options.RssAnalysis_Check[at(i)] != 0 ? 1 : 0;
        title.enabled = true;
        checkcaptionshow(i, options.RssAnalysis_Hold[at(i)] != 0, "分析保持");
    }
    // Must follow the loop, which has just captioned this title from its hold setting; the
    // common-analysis flag replaces that.
    checkcaptionshow(commontitle, options.RssAnalysis_CommonAnalysis != 0, "銘柄共通分析");
    screeningview.lanenabled = options.RealComputerNumber == 1;
    if (!screeningview.lanenabled) {
        options.RssAnalysisLan_Check = 0;
    }
    screeningwindow.rssanalysisentry = options.RssAnalysisEntry_Check != 0 ? 1 : 0;
}

// The formula is left out on purpose: it lacks the quoted parts, and storing it would lose them
// from the saved condition.
void analysistitlescollect()
{
    auto& options = settings::realtimesettings;
    for (int i = 0; i < analysistitlecount; ++i) {
        const analysistitle& title = screeningwindow.titles[at(i)];
        options.RssAnalysisTitleSet[at(i)] = common::blankremove(title.caption);
        options.RssAnalysisData1[at(i)] = title.itemname;
        options.RssAnalysisWav_txt[at(i)] = screeningview.soundtexts[at(i)];
        // Settings hold a set check as -1, the window as 1; loading tests for nonzero, so both
        // forms read back as set.
        options.RssAnalysis_Check[at(i)] = title.checkvalue != 0 ? -1 : 0;
    }
    options.RssAnalysisLan_Check = screeningview.lanenabled && options.RssAnalysisLan_Check != 0 ? 1 : 0;
    options.RssAnalysisEntry_Check = screeningwindow.rssanalysisentry != 0 ? 1 : 0;
}

void rssanalysisdata1_txt_LostFocus(int i, const std::string& text) { itemnameapply(i, text); }

void rssanalysisdata_cmd_Click(int i, const std::function<void()>& editor)
{
    auto& options = settings::realtimesettings;
    analysis::exprmode = 10;
    analysis::realanalysisslot = static_cast<std::int16_t>(i);
    analysis::realanalysisname = screeningwindow.titles[at(i)].itemname;
    // The editor gets the whole condition from the settings, not the shortened one in the title.
    analysis::realanalysisformula = options.RssAnalysisData2[at(i)];
    analysis::realanalysistitle = common::blankremove(screeningwindow.titles[at(i)].caption);
    // Has to return only once editing is over, since the next lines read the globals back as the
    // result.
    editor();
    itemnameapply(i, analysis::realanalysisname);
    options.RssAnalysisData2[at(i)] = analysis::realanalysisformula;
    screeningwindow.titles[at(i)].formula = conditiondisplay(analysis::realanalysisformula);
    titleapply(i, analysis::realanalysistitle);
    // Collects all ten titles, so pending name and check changes of the others are saved along
    // with this one.
    analysistitlescollect();
    settings::registrygroupsave(23);
}

void rssanalysis_Check_MouseUp(int i, int button, int shift, platform::Notifier& ask)
{
    // The shift state must match exactly; a further modifier key makes the click do nothing.
    if (button != rightbutton || shift != shiftandctrl || i < 0 || i >= analysistitlecount) {
        return;
    }
    auto& options = settings::realtimesettings;
    if (i == commontitle) {
        const bool common = yes(ask,
                                "この項目を銘柄共通の分析として利用しますか？\r\n\r\n"
                                "注１）　銘柄共通の分析が正しいときのみ、各銘柄の分析を行います。\r\n"
                                "注２）　分析式に指定できるのは、時刻柄等の銘柄に関係ないもののみです。\r\n"
                                "注３）　第二銘柄の分析式は指定可能です。（銘柄が固定されているため）\r\n");
        // Changes the setting in memory and the caption; the registry is not written here.
        options.RssAnalysis_CommonAnalysis = common ? -1 : 0;
        checkcaptionshow(i, common, "銘柄共通分析");
        return;
    }
    const bool hold = yes(ask, "この項目は分析（日時）を保持しますか？\r\n\r\n注）　前日の情報を利用する場合に指定します。\r\n");
    options.RssAnalysis_Hold[at(i)] = hold ? -1 : 0;
    checkcaptionshow(i, hold, "分析保持");
}

void rssanalysis_Check_Click(int i, bool checked)
{
    if (i >= 0 && i < analysistitlecount) {
        // Reaches the settings only at the next analysistitlescollect.
        screeningwindow.titles[at(i)].checkvalue = checked ? 1 : 0;
    }
}

}  // namespace qarn::realtime
