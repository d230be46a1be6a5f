// The caption labels' presses and releases on the chart window's procedures, with a host
// that records what they ask of the window.

#include <string>
#include <vector>

#include "chart/captions/caption_press.h"
#include "chart/captions/ranking_lines.h"
#include "chart/composite_lines.h"
#include "chart_window_fixture.h"

namespace qarn::chart::testing {
namespace {

// Records the calls in arrival order and draws nothing. The records build up over a whole test, so
// a size that stays unchanged after a press proves that the press asked for nothing.
class RecordingCaptions : public captionhost {
public:
    struct Shown {
        int label;
        int x;
        int y;
        legendlines lines;
    };
    void legendshow(int label, int x, int y, const legendlines& lines) override { shown.push_back({label, x, y, lines}); }
    void legendunload() override { ++unloads; }
    void menupopup(captionmenu menu) override { menus.push_back(menu); }
    // The paging focus is read at the moment of the call, so the recorded text also proves that
    // the press set the focus before it opened the window.
    void notewindow() override { windows.push_back("note " + std::to_string(chartstate.pagingfocus)); }
    void accountwindow() override { windows.push_back("account " + std::to_string(chartstate.pagingfocus)); }
    std::string calendarpick() override { return picked; }
    void displaydays(int unit) override { units.push_back(unit); }
    // Both arguments are ignored: one caption serves every menu and index, and setmenucaption
    // overwrites it. A second retitling therefore starts from the text the first one left.
    std::string menucaption(chartmenu, int) override { return caption; }
    void setmenucaption(chartmenu menu, int index, const std::string& text) override
    {
        retitled.push_back({menu, index});
        caption = text;
    }

    std::vector<Shown> shown;
    int unloads = 0;
    std::vector<captionmenu> menus;
    std::vector<std::string> windows;
    std::string picked;
    std::vector<int> units;
    std::vector<menucheck> retitled;
    // The bracketed access key and the tab with the shortcut are part of the starting text because
    // a retitling is expected to replace only the words in front of them.
    std::string caption = "複合チャート１(&U)\tF5";
};

// Installs the recorder as the caption host for the length of one test. The base set-up runs first
// and the base tear-down last, so the chart window's fixture surrounds the whole exchange.
class CaptionPress : public ChartWindowTest {
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        previous = setcaptionhost(&captions);
    }
    void TearDown() override
    {
        // The recorder is a member of this fixture and dies with it, so the earlier host has to be
        // back in place before then.
        setcaptionhost(previous);
        // The ranking source outlives a test, and a test may install a lambda that captures its
        // own locals by reference. Emptying it keeps a later test from calling into a finished
        // one.
        rankingsource() = nullptr;
        ChartWindowTest::TearDown();
    }
    // Presses at one fixed point, which the legend test compares with the recorded position. The
    // last argument is an empty prompter, so a press that asks for bar lengths needs
    // Label7_MouseDown called directly with a real one.
    void press7(int button, int shift) { Label7_MouseDown(button, shift, 30, 45, {}); }

    RecordingCaptions captions;
    captionhost* previous = nullptr;
};

TEST_F(CaptionPress, LowerCaptionShowsTheLegendOfTheKindAtThePressedPoint)
{
    settings::charttype = 70;
    settings::rsi1_check = 1;
    settings::rsi1_number = 14;
    settings::rsi2_check = 0;
    press7(leftbutton, altkey);
    ASSERT_EQ(captions.shown.size(), 1u) << "any modifier gives the indicator legend";
    EXPECT_EQ(captions.shown[0].label, 7);
    EXPECT_EQ(captions.shown[0].x, 30);
    EXPECT_EQ(captions.shown[0].y, 45);
    // There is one flag per legend line: the first RSI is switched on and the second is off, so
    // the flags read 1 and 0.
    EXPECT_EQ(chartstate.captionpress.legendlineflag[0], 1);
    EXPECT_EQ(chartstate.captionpress.legendlineflag[1], 0);

    struct Case {
        const char* name;
        int kind;
        int subkind;
        int table;
        int button;
        int shift;
    };
    // With this switch off too, kind 70 has no line left to explain, which the first silent case
    // relies on.
    settings::rsi1_check = 0;
    const std::vector<Case> silent{
        {"no line switched on", 70, 0, 0, leftbutton, 0},
        {"the daily price table", 10, 0, 1, leftbutton, 0},
        {"the spread price table", 940, 0, 0, leftbutton, shiftkey},
        {"the middle button", 40, 0, 0, middlebutton, 0},
        {"a kind without a legend", 15, 0, 0, leftbutton, 0},
    };
    // Kind, sub-kind and table choice are all set anew for each case, so no case inherits them
    // from the one before. The count stays at the 1 left by the earlier legend press.
    for (const Case& c : silent) {
        settings::charttype = static_cast<std::int16_t>(c.kind);
        settings::chartsubtype = static_cast<std::int16_t>(c.subkind);
        settings::pricetablechoice = static_cast<std::int16_t>(c.table);
        press7(c.button, c.shift);
        EXPECT_EQ(captions.shown.size(), 1u) << c.name;
    }
    EXPECT_TRUE(captions.menus.empty());
    press7(rightbutton, shiftkey + ctrlkey + altkey);
    EXPECT_EQ(captions.menus, std::vector<captionmenu>{captionmenu::chartselect});
    EXPECT_EQ(captions.shown.size(), 1u) << "the right button only opens the chart-kind menu";
    Label7_MouseUp();
    // A total of 1 after this single release also shows that none of the presses above unloaded
    // the legend themselves.
    EXPECT_EQ(captions.unloads, 1);
}

TEST_F(CaptionPress, CompositeShiftStepsAndTheReleaseRedrawsAndRetitles)
{
    data.stocks(2).days(300).open();
    openstock(1, 840);
    settings::complex1_check = settings::complex3_check = 1;
    settings::complex2_check = settings::complex4_check = settings::complex5_check = settings::complex6_check = 0;
    settings::complex1_analysis = settings::complex3_analysis = "A";
    // The title has a space in it because the menu takes only the part before the space: the
    // caption ends up as the first word followed by the old access key and shortcut.
    settings::complex_title3 = "三本目 チャート";
    settings::ComplexchartDefault = 1;
    press7(leftbutton, shiftkey);
    EXPECT_TRUE(captions.shown.empty());
    EXPECT_EQ(settings::ComplexchartDefault, 3);
    EXPECT_TRUE(chartstate.captionpress.compositeretitlepending);
    Label7_MouseUp();
    Label7_MouseUp();  // once called by the press, once by the platform: harmless
    // Both releases draw, so a release does not clear the pending mark. The next press does, as
    // the legend press below shows by leaving the drawing list empty.
    EXPECT_EQ(drawn, (std::vector<kindcall>{{840, 0, 300}, {840, 0, 300}}));
    EXPECT_EQ(captions.caption, "三本目(&U)\tF5");
    EXPECT_EQ(captions.retitled.size(), 2u);

    drawn.clear();
    press7(leftbutton, 0);
    Label7_MouseUp();
    EXPECT_TRUE(drawn.empty()) << "a legend press leaves nothing pending";
    ASSERT_EQ(captions.shown.size(), 1u);
    EXPECT_EQ(captions.shown[0].lines[2].text.substr(0, 1), " ");
}

TEST_F(CaptionPress, HidingQuestionAnswersOnTheComposites)
{
    data.stocks(2).days(300).open();
    struct Case {
        const char* name;
        platform::Answer answer;
        std::uint8_t line2check;  // after the answer
        std::uint8_t line4check;
        int selected;
        bool redrawn;
    };
    const std::vector<Case> cases{
        {"yes hides the selected line", platform::Answer::Yes, 0, 0, 5, true},
        {"no shows every line", platform::Answer::No, 1, 1, 4, true},
        {"cancel keeps the validation only", platform::Answer::Cancel, 1, 0, 2, false},
    };
    for (const Case& c : cases) {
        for (const int kind : {20, 30}) {
            SCOPED_TRACE(std::string(c.name) + (kind == 20 ? " weekly" : " monthly"));
            openstock(1, kind, 3);
            const int chart = kind == 20 ? 2 : 3;
            const compositechart& composite = compositechartof(chart);
            // Every line is rewritten on each pass because the answer of the previous pass changed
            // the checks and the selection.
            for (std::size_t k = 0; k < 6; ++k) {
                *composite.lines[k].check = k == 3 ? 0 : 1;
                // The composite gives access to formula and name through pointers to const, so the
                // cast is needed to fill them in for the test.
                const_cast<std::string&>(*composite.lines[k].formula) = k == 2 ? "" : "F";
                const_cast<std::string&>(*composite.lines[k].name) = "線" + std::to_string(k + 1);
            }
            *composite.selected = 2;
            // The question is answered inside the press, so the answer has to be queued before it.
            notifier.queueAnswer(c.answer);
            press7(leftbutton, shiftkey + altkey);
            const auto& asked = notifier.shown().back();
            EXPECT_EQ(asked.text,
                      "複合チャート線（線2）を非表示にしますか？\r\nはい　　　　：非表示にする。\r\n"
                      "いいえ　　　：全てを表示する。\r\nキャンセル　：なにもしない。");
            EXPECT_EQ(asked.icon, platform::MessageIcon::Information);
            EXPECT_EQ(asked.defaultAnswer, platform::Answer::Cancel);
            EXPECT_EQ(*composite.lines[1].check, c.line2check);
            EXPECT_EQ(*composite.lines[3].check, c.line4check);
            EXPECT_EQ(*composite.selected, c.selected) << "stepped on past the line without a formula";
            // No release is called in this test, so a drawing found here was made during the press
            // itself.
            EXPECT_EQ(!drawn.empty(), c.redrawn) << "the release runs at once";
            EXPECT_TRUE(captions.shown.empty());
            drawn.clear();
        }
    }
}

TEST_F(CaptionPress, ShiftDrawsASidePanelThatTheReleaseTakesBack)
{
    data.stocks(2).days(300).open();
    openstock(1, 20, 1);
    press7(leftbutton, shiftkey);
    EXPECT_TRUE(chartstate.lowerbandpanelshown) << "the weekly panel";
    Label7_MouseUp();
    openstock(1, 30, 1);
    window.lowerband.forget();
    press7(leftbutton, shiftkey);
    EXPECT_TRUE(chartstate.lowerbandpanelshown);
    EXPECT_FALSE(window.lowerband.calls().empty());
    // Set by hand so that two things are pending at one release: the side panel from the press and
    // the minute redraw. The release must take back the panel and leave the redraw undone.
    chartstate.captionpress.minuteredrawpending = true;
    Label7_MouseUp();
    EXPECT_FALSE(chartstate.lowerbandpanelshown);
    EXPECT_EQ(chartstate.lowerbandpanelshare, 1);
    EXPECT_TRUE(drawn.empty()) << "the panel's restore wins over the minute redraw";

    openstock(1, 910);
    // Kind 910 shows a second stock beside the current one, so it needs a code of its own before
    // the presses.
    store::secondstockcode = data.code(2);
    window.lowerband.forget();
    press7(leftbutton, shiftkey + ctrlkey);
    // An empty call list proves that no panel was drawn. The next press, with Shift alone, must
    // leave the panel pending.
    EXPECT_TRUE(window.lowerband.calls().empty()) << "Shift with Ctrl gives the legend";
    press7(leftbutton, shiftkey);
    EXPECT_TRUE(chartstate.captionpress.sidepanelpending);
}

TEST_F(CaptionPress, DailyCaptionOptions)
{
    data.stocks(2).days(300).open();
    openstock(1, 40);
    // The answer itself decides the setting: Yes stores 1 and No stores 0, whatever was there
    // before.
    notifier.queueAnswer(platform::Answer::Yes);
    Label2_MouseDown(leftbutton, ctrlkey, 0, 0);
    EXPECT_EQ(settings::boxfillstyle_check, 1);
    EXPECT_EQ(notifier.shown().back().icon, platform::MessageIcon::Warning);
    notifier.queueAnswer(platform::Answer::No);
    Label2_MouseDown(leftbutton, ctrlkey, 0, 0);
    EXPECT_EQ(settings::boxfillstyle_check, 0);

    // With the left button the panel lasts only while it is held. The right button switches a
    // lasting state instead, so the release after it keeps the panel, and a second right press
    // switches the state off again.
    Label2_MouseDown(leftbutton, shiftkey, 0, 0);
    EXPECT_TRUE(chartstate.pricebandpanelshown);
    Label2_MouseUp();
    EXPECT_FALSE(chartstate.pricebandpanelshown);
    Label2_MouseDown(rightbutton, shiftkey, 0, 0);
    EXPECT_TRUE(chartstate.pricebandshown);
    Label2_MouseUp();
    EXPECT_TRUE(chartstate.pricebandpanelshown) << "a panel switched on stays";
    Label2_MouseDown(rightbutton, shiftkey, 0, 0);
    EXPECT_FALSE(chartstate.pricebandshown);

    // A unit of 0 means that displaydays must not be called. Accepted numbers include 100, while 1
    // and 101 are refused, as are text and a cancelled input. Halves go to the even neighbour: 2.5
    // gives 2 and 3.5 gives 4.
    for (const auto& [answer, unit] : std::vector<std::pair<std::optional<std::string>, int>>{
             {"1", 0}, {"101", 0}, {"abc", 0}, {std::nullopt, 0}, {"", 0}, {"2.5", 2}, {"3.5", 4}, {"100", 100}}) {
        // Emptied for each answer, so a refused input cannot pass on the unit recorded by an
        // earlier one.
        captions.units.clear();
        notifier.queueInput(answer);
        Label2_MouseDown(rightbutton, shiftkey + ctrlkey, 0, 0);
        EXPECT_EQ(captions.units, unit == 0 ? std::vector<int>{} : std::vector<int>{unit}) << answer.value_or("cancel");
    }
    Label2_MouseDown(rightbutton, altkey, 0, 0);
    // The double click receives neither button nor modifier, so two calls in a row can only differ
    // through stored state: the first switches the mode on, the second off.
    Label2_DblClick();
    EXPECT_TRUE(chartstate.fibonaccimode);
    Label2_DblClick();
    EXPECT_FALSE(chartstate.fibonaccimode);

    // With the three moving averages off and the deviation line on, the first flag must be 0 and
    // the fourth 1. Each flag keeps its fixed place, and switched-off lines do not move the others
    // up.
    settings::dayidou1_check = settings::dayidou2_check = settings::dayidou3_check = 0;
    settings::daykairi_check = 1;
    Label2_MouseDown(leftbutton, altkey, 7, 8);
    ASSERT_EQ(captions.shown.size(), 1u);
    EXPECT_EQ(captions.shown[0].label, 2);
    EXPECT_EQ(chartstate.captionpress.legendlineflag[0], 0);
    EXPECT_EQ(chartstate.captionpress.legendlineflag[3], 1);
}

TEST_F(CaptionPress, CalendarJumpTargets)
{
    data.stocks(2).days(300).open();
    openstock(1, 910);
    settings::barsshown = 60;
    ASSERT_EQ(store::newestdayindex, 300);
    // A volume of -1 marks a day without data. The last case lands on this day and expects target
    // 0, which means no jump.
    store::dailybars[200].volume = -1;
    struct Case {
        const char* name;
        int button;
        int end;
        int target;
    };
    // With 60 bars shown, the right button adds 59 to the picked day: 150 becomes 209 and 60
    // becomes 119. Day 260 would give 319, which is held at the newest day, 300. The left button
    // uses the picked day itself as the end.
    const std::vector<Case> cases{
        {"left: the date becomes the last bar", leftbutton, 150, 150},
        {"right: the date becomes the first bar", rightbutton, 150, 209},
        {"right near the newest day", rightbutton, 260, 300},
        {"right from the raised end", rightbutton, 60, 119},
        {"a day without data", leftbutton, 200, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(calendarjumptarget(c.button, c.end), c.target) << c.name;
    }

    chartstate.secondchartstays = true;
    // The calendar hands back text, so the press has to find the day index again from the
    // formatted date.
    captions.picked = platform::formatDate(store::dailybars[150].date);
    Label5_MouseDown(leftbutton, 0);
    EXPECT_EQ(store::displayendindex, 150);
    EXPECT_TRUE(drawn.empty()) << "the second stock's chart keeps its place";
    // Had a date come back, the right button would have moved the end from 150 to another day, so
    // the unchanged 150 shows that the press stopped early.
    captions.picked.clear();
    Label5_MouseDown(rightbutton, 0);
    EXPECT_EQ(store::displayendindex, 150) << "no date picked";
}

TEST_F(CaptionPress, SecondStockCaptions)
{
    settings::charttype = 920;
    // Kind 920 asks nothing, so this answer stays queued. The left press on kind 910 further down
    // is the one that takes it, which is why no second answer is queued there.
    notifier.queueAnswer(platform::Answer::Yes);
    Label12_MouseDown(leftbutton, shiftkey);
    EXPECT_FALSE(chartstate.secondchartstays) << "only kind 910 asks";
    settings::charttype = 910;
    Label12_MouseDown(rightbutton, shiftkey);
    EXPECT_EQ(captions.menus, std::vector<captionmenu>{captionmenu::secondchartselect});
    Label12_MouseDown(leftbutton, shiftkey);
    EXPECT_TRUE(chartstate.secondchartstays);
    EXPECT_EQ(notifier.shown().back().icon, platform::MessageIcon::Information);

    // Of these four presses only two open a window, one with paging focus 0 and the other with 1.
    // The kind changes before the last press, so the order of the lines matters.
    Label6_MouseDown(leftbutton, shiftkey, 0, 0);
    Label1_MouseDown(leftbutton, ctrlkey, 0, 0);
    Label1_MouseDown(rightbutton, shiftkey, 0, 0);
    settings::charttype = 40;
    Label6_MouseDown(leftbutton, ctrlkey, 0, 0);
    EXPECT_EQ(captions.windows, (std::vector<std::string>{"note 0", "account 1"}));
}

TEST_F(CaptionPress, RankingPopUpShowsNothingWithoutALoadedRanking)
{
    store::currentstockcode = 1301;
    store::currentlistingcode = 2;
    Label1_MouseDown(leftbutton, 0, 5, 6);
    EXPECT_TRUE(captions.shown.empty()) << "no ranking loader";
    // Filled only by the first source. The final check on it proves that the ranking was asked for
    // once, with the stock code 1301 and not the listing code 2.
    std::vector<std::int32_t> asked;
    rankingsource() = [&asked](std::int32_t code) -> std::optional<rankingplace> {
        asked.push_back(code);
        return std::nullopt;
    };
    Label1_MouseDown(leftbutton, altkey, 5, 6);
    EXPECT_TRUE(captions.shown.empty()) << "a ranking that could not be loaded";
    rankingsource() = [](std::int32_t) {
        rankingplace place;
        // Only the second item is filled, and its text is expected on the second legend line, so
        // item and line share their index.
        place.items[1] = {true, "値上率", 1.5, 1, 1};
        return std::optional<rankingplace>(place);
    };
    Label1_MouseDown(leftbutton, 0, 5, 6);
    ASSERT_EQ(captions.shown.size(), 1u);
    EXPECT_EQ(captions.shown[0].label, 1);
    // The comparison counts bytes: one for the leading space and three for each of the three
    // characters in UTF-8, 10 in all.
    EXPECT_EQ(captions.shown[0].lines[1].text.substr(0, 10), " 値上率");
    EXPECT_EQ(asked, std::vector<std::int32_t>{1301});
}

TEST_F(CaptionPress, ListPopUpOfTheActiveList)
{
    chartstate.grouplists.serialtitle = "連続リスト";
    chartstate.grouplists.comparetitle = "比較";
    // Title and date of the comparison list are set from the start, yet the first press must show
    // the serial list, because the mode decides and not which texts exist.
    chartstate.grouplists.comparedate = "2024/01/10";
    Label0_MouseDown(leftbutton, shiftkey, 0, 0);
    ASSERT_EQ(captions.shown.size(), 1u);
    EXPECT_EQ(captions.shown[0].lines[0].text, " 連続リスト");
    EXPECT_EQ(captions.shown[0].lines[1].text, "");
    EXPECT_EQ(chartstate.captionpress.legendlineflag[1], 0) << "a title without a date is one line";
    chartstate.comparemode = true;
    Label0_MouseDown(leftbutton, 0, 0, 0);
    EXPECT_EQ(captions.shown.back().lines[1].text, " 2024/01/10");
    // Compare mode is still on here, so an unchanged count also proves that personal mode is
    // looked at first and does not fall back to the comparison list.
    chartstate.personalmode = true;
    Label0_MouseDown(leftbutton, 0, 0, 0);
    EXPECT_EQ(captions.shown.size(), 2u) << "the selected-stocks list has neither title nor date yet";
    Label0_MouseDown(rightbutton, 0, 0, 0);
    EXPECT_EQ(captions.menus, std::vector<captionmenu>{captionmenu::modefileselect});
    captionrelease();
    EXPECT_EQ(captions.unloads, 1);
}


/// The minute charts' caption with the minute folder's own drawers replaced by recorders.
class MinuteCaptionPress : public CaptionPress {
protected:
    void SetUp() override
    {
        CaptionPress::SetUp();
        // Saved after the base set-up and before the recorders go in. They capture this fixture,
        // so the tear-down must put the saved hooks back before the fixture goes.
        saved = minutecaptions();
        minutecaptions().pricebandpanel = [this](platform::Canvas&, int day) { done.push_back("panel " + std::to_string(day)); };
        // Only these three sub-kinds get a recorder for the multi-day view. Sub-kind 4 is left
        // out, and a later test uses it as the chart without one.
        for (const int subkind : {1, 3, 7}) {
            minutecaptions().multidayviews[subkind] = [this](platform::Canvas&, int& day) {
                done.push_back("days " + std::to_string(day));
            };
        }
        data.stocks(2).days(300).open();
        store::minutedisplayday = 2;
    }
    void TearDown() override
    {
        minutecaptions() = saved;
        CaptionPress::TearDown();
    }
    /// What the press did, by what it left behind.
    std::string pressed(int shift)
    {
        done.clear();
        captions.shown.clear();
        // The notifier keeps the questions of earlier presses, so the count before the press tells
        // which ones are new.
        const std::size_t asked = notifier.shown().size();
        bool prompted = false;
        // Notes that it was asked and returns an empty text, so the row can be recognised without
        // entering any bar lengths.
        minuteprompter ask{[&](const std::string&, const std::string&, const std::string&) {
                               prompted = true;
                               return std::string();
                           },
                           {}};
        Label7_MouseDown(leftbutton, shift, 30, 45, ask);
        std::string what = done.empty() ? "" : done.front();
        // The checks run in order of precedence: a legend, the prompt, a question and a pending
        // step each replace a recorded drawing. An empty result means that the press left none of
        // these traces.
        if (!captions.shown.empty()) {
            what = "legend";
        } else if (prompted) {
            what = "bar lengths";
        } else if (notifier.shown().size() > asked) {
            // Takes the first new question, not the last, since Shift with Alt can ask two in a
            // row on a composite chart.
            what = notifier.shown()[asked].text.substr(0, 9);  // three characters
        } else if (chartstate.captionpress.compositeretitlepending) {
            what = "next line";
        }
        return what;
    }

    minutecaptionhooks saved;
    std::vector<std::string> done;
};

TEST_F(MinuteCaptionPress, EachModifierSumHasItsOwnRow)
{
    // These three settings give sub-kind 3, the composite, one valid line, and the average below
    // gives sub-kind 1 a line. Without them a plain press would have no legend to show.
    settings::complex41_check = 1;
    settings::complex41_analysis = "F";
    settings::complex41_koumoku = "線";
    settings::timeidou1_check = 1;
    struct Case {
        int shift;
        const char* composite;  // minute composite chart 1
        const char* minute;     // the minute chart
    };
    const std::vector<Case> cases{
        {0, "legend", "legend"},
        {shiftkey, "next line", "panel 2"},
        {shiftkey + altkey, "複合チ", "legend"},
        {shiftkey + ctrlkey, "days 2", "days 2"},
        {ctrlkey, "前場、", "前場、"},
        {altkey, "bar lengths", "bar lengths"},
        {ctrlkey + altkey, "legend", "legend"},
        {shiftkey + ctrlkey + altkey, "legend", "legend"},
    };
    for (const Case& c : cases) {
        for (const int subkind : {3, 1}) {
            openstock(1, 35, subkind);
            // The expected "panel 2" and "days 2" contain this day, so it is set again after each
            // opening.
            store::minutedisplayday = 2;
            // Only the composite asks here: first about hiding the line, then, after Cancel, about
            // the previous day, hence two answers. Sub-kind 1 shows a legend, and answers queued
            // for it would be taken by a later question.
            if (c.shift == shiftkey + altkey && subkind == 3) {
                notifier.queueAnswer(platform::Answer::Cancel);
                notifier.queueAnswer(platform::Answer::Cancel);
            } else if (c.shift == ctrlkey) {
                notifier.queueAnswer(platform::Answer::No);
            }
            EXPECT_EQ(pressed(c.shift), subkind == 3 ? c.composite : c.minute) << "shift " << c.shift << " sub-kind " << subkind;
            Label7_MouseUp();
        }
    }
}

TEST_F(MinuteCaptionPress, HidingQuestionThenThePreviousDayOnEveryMinuteCompositeChart)
{
    using platform::Answer;
    const std::string previousdayquestion =
        "前日線を表示しますか？\r\nはい　：前日線を表示。\r\nいいえ：前日線を非表示。\r\nキャンセル　：なにもしない。";
    // Ordered by sub-kind, so sub-kind 3 is at index 0 and sub-kind 7 at index 4.
    const std::vector<std::int16_t*> previousday{
        &settings::complex_dailychart_yesterdayline_erase, &settings::complex_dailychart2_yesterdayline_erase,
        &settings::complex_dailychart3_yesterdayline_erase, &settings::complex_dailychart4_yesterdayline_erase,
        &settings::complex_dailychart5_yesterdayline_erase};
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        std::uint8_t line2check;  // after the answers
        std::uint8_t line4check;
        int selected;
        std::int16_t previousday;  // 7 before
        bool redrawn;
    };
    // Only Cancel leads on to the second question. Yes leaves the previous-day setting alone,
    // while No shows that line as well without asking. The starting 7 is neither the 0 for shown
    // nor the -1 for hidden, so an untouched setting can be told apart.
    const std::vector<Case> cases{
        {"yes hides the selected line", {Answer::Yes}, 0, 0, 5, 7, true},
        {"no shows every line and the previous day", {Answer::No}, 1, 1, 4, 0, true},
        {"cancel, then yes shows the previous day", {Answer::Cancel, Answer::Yes}, 1, 0, 2, 0, true},
        {"cancel, then no hides it", {Answer::Cancel, Answer::No}, 1, 0, 2, -1, true},
        {"cancel twice does nothing", {Answer::Cancel, Answer::Cancel}, 1, 0, 2, 7, false},
    };
    for (const Case& c : cases) {
        for (int subkind = 3; subkind <= 7; ++subkind) {
            SCOPED_TRACE(std::string(c.name) + " on sub-kind " + std::to_string(subkind));
            openstock(1, 35, subkind);
            // Minute composites follow the earlier charts in the numbering: sub-kind 3 is chart 4
            // and sub-kind 7 is chart 8.
            const compositechart& composite = compositechartof(subkind + 1);
            for (std::size_t k = 0; k < composite.lines.size(); ++k) {
                *composite.lines[k].check = k == 3 ? 0 : 1;
                const_cast<std::string&>(*composite.lines[k].formula) = k == 2 ? "" : "F";
                const_cast<std::string&>(*composite.lines[k].name) = "線" + std::to_string(k + 1);
            }
            *composite.selected = 2;
            *previousday[static_cast<std::size_t>(subkind - 3)] = 7;
            for (const Answer answer : c.answers) {
                notifier.queueAnswer(answer);
            }
            const std::size_t asked = notifier.shown().size();
            press7(leftbutton, shiftkey + altkey);
            // The number of questions must equal the number of queued answers. That also means
            // nothing stays in the queue for the next pass.
            ASSERT_EQ(notifier.shown().size(), asked + c.answers.size());
            EXPECT_TRUE(notifier.shown()[asked].text.starts_with("複合チャート線（線2）を"));
            if (c.answers.size() == 2) {
                EXPECT_EQ(notifier.shown().back().text, previousdayquestion);
                EXPECT_EQ(notifier.shown().back().icon, platform::MessageIcon::Information);
                EXPECT_EQ(notifier.shown().back().defaultAnswer, Answer::Cancel);
            }
            EXPECT_EQ(*composite.lines[1].check, c.line2check);
            EXPECT_EQ(*composite.lines[3].check, c.line4check);
            EXPECT_EQ(*composite.selected, c.selected);
            EXPECT_EQ(*previousday[static_cast<std::size_t>(subkind - 3)], c.previousday);
            EXPECT_EQ(!drawn.empty(), c.redrawn) << "the release runs at once";
            // Retitling goes together with the redraw, even where only the previous-day setting
            // changed and the selection stayed at 2.
            EXPECT_EQ(captions.retitled.empty(), !c.redrawn);
            captions.retitled.clear();
            drawn.clear();
        }
    }

    // No line qualifies: the question names none and Yes clears line 1's check.
    openstock(1, 35, 3);
    for (const compositeline& line : compositechartof(4).lines) {
        *line.check = 2;
    }
    notifier.queueAnswer(Answer::Yes);
    press7(leftbutton, shiftkey + altkey);
    EXPECT_TRUE(notifier.shown().back().text.starts_with("複合チャート線（）を非表示にしますか？"));
    EXPECT_EQ(*compositechartof(4).lines[0].check, 0);
    EXPECT_EQ(*compositechartof(4).lines[1].check, 2);
}

TEST_F(MinuteCaptionPress, ShiftCtrlShowsTheDaysWhileHeldAndTheReleaseDrawsTheDay)
{
    // The multi-day setting must make no difference to the press or the release, so both values
    // run through the same expectations.
    for (const bool multiday : {false, true}) {
        SCOPED_TRACE(multiday ? "multi-day view on" : "multi-day view off");
        openstock(1, 35, 1);
        store::minutedisplayday = 2;
        chartstate.minutemultiday = multiday;
        EXPECT_EQ(pressed(shiftkey + ctrlkey), "days 2");
        EXPECT_TRUE(chartstate.captionpress.minuteredrawpending);
        EXPECT_TRUE(drawn.empty());
        Label7_MouseUp();
        // The third number is the displayed minute day, 2, not the newest daily index that the
        // daily-based kinds draw with.
        EXPECT_EQ(drawn, (std::vector<kindcall>{{35, 1, 2}})) << "the chart's own drawing, which keeps the view on";
    }
    openstock(1, 35, 4);  // minute composite chart 2 has no multi-day view yet
    // An empty result means that no view was drawn, no legend shown and no question asked, so the
    // release has nothing to put back.
    EXPECT_EQ(pressed(shiftkey + ctrlkey), "");
    EXPECT_FALSE(chartstate.captionpress.minuteredrawpending);
    Label7_MouseUp();
    EXPECT_TRUE(drawn.empty());
}

}  // namespace
}  // namespace qarn::chart::testing
