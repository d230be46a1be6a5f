// The formula-line pages of both settings dialogs without a window: the keys every control
// edits, the scale-mode rules, the previous-close flags and the ranking sort.

#include <gtest/gtest.h>

#include <set>

#include "settings/formula_line_fields.h"
#include "settings/ini_sections.h"
#include "settings/settings.h"
#include "settings/settings2_pages.h"
#include "settings/settings_pages.h"
#include "support/plain_controls.h"
#include "support/settings_folder.h"

namespace qarn::settings {
namespace {

// Chooses which dialog's pages a table row is looked up in. The choice matters because control
// names repeat: kabudata1_txt(0) edits daykoumoku1 in the first dialog and timekoumoku1 in the
// second.
enum class Dialog { first, second };

std::span<const Page> pagesof(Dialog dialog) { return dialog == Dialog::first ? inidialogpages() : ini2dialogpages(); }

// One expected pairing of a control with a settings key. The kind is part of the lookup, since one
// control can carry two fields: complexdata1_txt(2) edits complex3_koumoku as text and
// complex3_color as colour.
struct ControlKey {
    Dialog dialog;
    const char* control;
    FieldKind kind;
    const char* key;
};

// Written from the pages' descriptions: line n of a set is row n - 1; the title keys put the
// set's digit (none for the daily set) before the line number.
constexpr ControlKey controlkeys[] = {
    {Dialog::first, "complex_check(0)", FieldKind::check, "complex1_check"},
    {Dialog::first, "complexdata1_txt(2)", FieldKind::text, "complex3_koumoku"},
    {Dialog::first, "complexdata1_txt(2)", FieldKind::colour, "complex3_color"},
    {Dialog::first, "complexdata2_txt(5)", FieldKind::text, "complex6_analysis"},
    {Dialog::first, "complextitle_txt(2)", FieldKind::text, "complex_title3"},
    {Dialog::first, "complexmaxminid_txt(3)", FieldKind::number, "complex4_maxminid"},
    {Dialog::first, "complex_daychart_check", FieldKind::check, "complex_daychart_check"},
    {Dialog::first, "complex2_check(2)", FieldKind::check, "complex23_check"},
    {Dialog::first, "complex2title_txt(2)", FieldKind::text, "complex_title23"},
    {Dialog::first, "complex2data1_txt(5)", FieldKind::colour, "complex26_color"},
    {Dialog::first, "complex_weekchart_check", FieldKind::check, "complex_weekchart_check"},
    {Dialog::first, "complex3data2_txt(5)", FieldKind::text, "complex36_analysis"},
    {Dialog::first, "complex3maxminid_txt(0)", FieldKind::number, "complex31_maxminid"},
    {Dialog::first, "complex_monthchart_check", FieldKind::check, "complex_monthchart_check"},
    {Dialog::first, "complex4title_txt(0)", FieldKind::text, "complex_title41"},
    {Dialog::first, "complex4data1_txt(3)", FieldKind::text, "complex44_koumoku"},
    {Dialog::first, "complex_dailychart_check", FieldKind::check, "complex_dailychart_check"},
    {Dialog::first, "yesterdaylineerase", FieldKind::flag, "complex_dailychart_yesterdayline_erase"},
    {Dialog::first, "original_check(6)", FieldKind::check, "original7_check"},
    {Dialog::first, "originaldata1_txt(1)", FieldKind::text, "original2_koumoku"},
    {Dialog::first, "originaldata1_txt(1)", FieldKind::colour, "original2_color"},
    {Dialog::first, "originaldata2_txt(4)", FieldKind::text, "original5_analysis"},
    {Dialog::first, "originaltitle_txt(0)", FieldKind::text, "original_title"},
    {Dialog::first, "originaltitle_txt(2)", FieldKind::text, "original_title3"},
    {Dialog::first, "originalmaxminid2", FieldKind::number, "originalmaxminid2"},
    {Dialog::first, "original_daychart_check3", FieldKind::check, "original_daychart_check3"},
    {Dialog::first, "kabudata1_txt(0)", FieldKind::text, "daykoumoku1"},
    {Dialog::first, "kabudata1_txt(4)", FieldKind::text, "weekkoumoku2"},
    {Dialog::first, "kabudata2_txt(8)", FieldKind::text, "monthanalysis3"},
    {Dialog::first, "kabusaya1_txt(3)", FieldKind::text, "marginkoumoku4"},
    {Dialog::first, "kabusaya2_txt(0)", FieldKind::text, "marginanalysis1"},
    {Dialog::first, "rankdata1_txt(0)", FieldKind::text, "rankkoumoku1"},
    {Dialog::first, "rankdata2_txt(6)", FieldKind::text, "rankanalysis7"},
    {Dialog::first, "ranktitle_Label(3)", FieldKind::caption, "ranktitle4"},
    {Dialog::first, "rankselect_Combo", FieldKind::combo, "ranksortkey"},
    {Dialog::first, "ranksearch_Option", FieldKind::option, "ranksortarray"},
    {Dialog::second, "complex5_check(0)", FieldKind::check, "complex51_check"},
    {Dialog::second, "complex5title_txt(5)", FieldKind::text, "complex_title56"},
    {Dialog::second, "complex_dailychart2_check", FieldKind::check, "complex_dailychart2_check"},
    {Dialog::second, "yesterdaylineerase2", FieldKind::flag, "complex_dailychart2_yesterdayline_erase"},
    {Dialog::second, "complex6data2_txt(1)", FieldKind::text, "complex62_analysis"},
    {Dialog::second, "yesterdaylineerase3", FieldKind::flag, "complex_dailychart3_yesterdayline_erase"},
    {Dialog::second, "complex7_check(2)", FieldKind::check, "complex73_check"},
    {Dialog::second, "complex7title_txt(2)", FieldKind::text, "complex_title73"},
    {Dialog::second, "complex_dailychart4_check", FieldKind::check, "complex_dailychart4_check"},
    {Dialog::second, "complex8maxminid_txt(4)", FieldKind::number, "complex85_maxminid"},
    {Dialog::second, "yesterdaylineerase5", FieldKind::flag, "complex_dailychart5_yesterdayline_erase"},
    {Dialog::second, "complex9data1_txt(0)", FieldKind::text, "complex91_koumoku"},
    {Dialog::second, "complex9data1_txt(0)", FieldKind::colour, "complex91_color"},
    {Dialog::second, "complex9title_txt(5)", FieldKind::text, "complex_title96"},
    {Dialog::second, "complex9maxminid_txt(5)", FieldKind::number, "complex96_maxminid"},
    {Dialog::second, "complex_dailychart52_check", FieldKind::check, "complex_dailychart52_check"},
    {Dialog::second, "yesterdaylineerase52", FieldKind::flag, "complex_dailychart52_yesterdayline_erase"},
    {Dialog::second, "kabudata1_txt(0)", FieldKind::text, "timekoumoku1"},
    {Dialog::second, "kabudata1_txt(3)", FieldKind::text, "timekoumoku4"},
    {Dialog::second, "kabudata2_txt(11)", FieldKind::text, "timeanalysis12"},
};

TEST(FormulaLines, EveryControlEditsTheKeyItsPageNames)
{
    // The row arithmetic differs between the dialogs. In the first, kabudata rows run three to a
    // period, so row 4 is weekkoumoku2 and row 8 is monthanalysis3; in the second they run
    // straight on, so row 3 is timekoumoku4.
    for (const ControlKey& row : controlkeys) {
        SCOPED_TRACE(row.control);
        const Field* field = findfield(pagesof(row.dialog), row.control, row.kind);
        // A fatal check, because the next line dereferences the pointer. It ends the whole test at
        // the first control not found, so later rows go unchecked until that one is mended.
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->key, row.key);
    }
}

TEST(FormulaLines, TheSecondDialogEditsTheMinuteGroupAndNothingElse)
{
    // Gathers the keys met across all pages of the second dialog, both to catch a key edited twice
    // and to count the distinct ones at the end.
    std::set<std::string_view> keys;
    for (const Page& page : ini2dialogpages()) {
        for (const Frame& frame : page.frames) {
            for (const Field& field : frame.fields) {
                SCOPED_TRACE(field.key);
                // minutecompositesetting is the lookup that the form passes use to reach a setting
                // by key; here its result only tells whether the key belongs to the group.
                EXPECT_TRUE(minutecompositesetting(field.key)) << "a key of the minute group";
                // insert reports false in second when the key is already in the set, so a key
                // shared by two fields fails here, under the trace that names it.
                EXPECT_TRUE(keys.insert(field.key).second) << "edited by one field only";
            }
        }
    }
    // Five sets of 38 and the twelve columns' titles and formulas; complexchart5_idou is
    // the group's 215th key, which no pass touches.
    EXPECT_EQ(keys.size(), 214U);
    EXPECT_FALSE(keys.contains("complexchart5_idou"));
    // The other direction: no field of the first dialog may reach the minute group. Together with
    // the loop above, this proves that the two dialogs have no key in common, so storing one
    // cannot overwrite what the other edits.
    for (const Page& page : inidialogpages()) {
        for (const Frame& frame : page.frames) {
            for (const Field& field : frame.fields) {
                EXPECT_FALSE(minutecompositesetting(field.key)) << field.key;
            }
        }
    }
}

TEST(FormulaLines, EveryEditorButtonHandsOverItsRowInItsUse)
{
    // What an editor button is expected to hand over: the mode and slot for the formula editor,
    // and the names of the controls that hold the row's name, formula and title.
    struct Opener {
        Dialog dialog;
        const char* button;
        std::int16_t exprmode;
        std::int16_t slot;
        const char* name;
        const char* formula;
        const char* title;
    };
    // Slot is usually the button's own row, but the second dialog's kabudata buttons hand over 9
    // for row 0 and row 11 alike, so the slot does not identify the row there. The title control
    // need not share the row's number either: originaldata rows 5 and 6 both name
    // originaltitle_txt(2). Mode 9 likewise serves complex4data in the first dialog and
    // complex9data in the second.
    constexpr Opener openers[] = {
        {Dialog::first, "kabudata_cmd(4)", 1, 4, "kabudata1_txt(4)", "kabudata2_txt(4)", ""},
        {Dialog::first, "kabusaya_cmd(2)", 4, 2, "kabusaya1_txt(2)", "kabusaya2_txt(2)", ""},
        {Dialog::first, "rankdata_cmd(5)", 2, 5, "rankdata1_txt(5)", "rankdata2_txt(5)", "ranktitle_Label(5)"},
        {Dialog::first, "originaldata_cmd(1)", 3, 1, "originaldata1_txt(1)", "originaldata2_txt(1)", "originaltitle_txt(0)"},
        {Dialog::first, "originaldata_cmd(5)", 3, 5, "originaldata1_txt(5)", "originaldata2_txt(5)", "originaltitle_txt(2)"},
        {Dialog::first, "originaldata_cmd(6)", 3, 6, "originaldata1_txt(6)", "originaldata2_txt(6)", "originaltitle_txt(2)"},
        {Dialog::first, "complexdata_cmd(0)", 6, 0, "complexdata1_txt(0)", "complexdata2_txt(0)", "complextitle_txt(0)"},
        {Dialog::first, "complex2data_cmd(2)", 7, 2, "complex2data1_txt(2)", "complex2data2_txt(2)", "complex2title_txt(2)"},
        {Dialog::first, "complex3data_cmd(5)", 8, 5, "complex3data1_txt(5)", "complex3data2_txt(5)", "complex3title_txt(5)"},
        {Dialog::first, "complex4data_cmd(1)", 9, 1, "complex4data1_txt(1)", "complex4data2_txt(1)", "complex4title_txt(1)"},
        {Dialog::second, "complex9data_cmd(0)", 9, 0, "complex9data1_txt(0)", "complex9data2_txt(0)", "complex9title_txt(0)"},
        {Dialog::second, "kabudata_cmd(0)", 1, 9, "kabudata1_txt(0)", "kabudata2_txt(0)", ""},
        {Dialog::second, "kabudata_cmd(11)", 1, 9, "kabudata1_txt(11)", "kabudata2_txt(11)", ""},
    };
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.button);
        const EditorRow* row = findeditorrow(pagesof(opener.dialog), opener.button);
        // Stops the test before a missing row is dereferenced; the comparisons below are
        // non-fatal, so one run shows every field of a row that differs.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->exprmode, opener.exprmode);
        EXPECT_EQ(row->slot, opener.slot);
        EXPECT_EQ(row->name, opener.name);
        EXPECT_EQ(row->formula, opener.formula);
        EXPECT_EQ(row->title, opener.title);
    }
}

TEST(FormulaLines, TheHelpOfTheFormulaTabs)
{
    EXPECT_EQ(inidialoghelpcontext(11), 400110);
    EXPECT_EQ(inidialoghelpcontext(14), 400096);
    EXPECT_EQ(inidialoghelpcontext(15), 400097);
    // Tab 4 is left out of this list because it has a help context of its own, checked after the
    // loop.
    for (int tab : {0, 1, 2, 3, 5}) {
        EXPECT_EQ(ini2dialoghelpcontext(tab), 400097) << tab;
    }
    EXPECT_EQ(ini2dialoghelpcontext(4), 400035);
    for (int tab : {6, 7, 15, 16}) {
        EXPECT_EQ(ini2dialoghelpcontext(tab), 0) << "the button does nothing on tab " << tab;
    }
}

TEST(FormulaLines, ScaleModesAcceptZeroToTheSetsBoundTenAndTwenty)
{
    // One typed value checked against a set's upper bound, with the text expected to remain in the
    // box.
    struct Case {
        double bound;
        const char* typed;
        const char* left;  // what the box holds after its check
    };
    // Fractions pass up to the bound itself: 2.5 stays under bound 3, while 3.0001 becomes 0.
    // Between the bound and 10 nothing tried here passes, as 7 shows, yet 20 is accepted under
    // bound 3. An accepted value keeps the text as typed, so "02" and "10.0" are not tidied.
    constexpr Case cases[] = {
        {3, "2.5", "2.5"}, {3, "3.5", "0"},   {3, "3.0001", "0"}, {3, "4", "0"},   {3, "10.0", "10.0"},
        {3, "20", "20"},   {3, "-1", "0"},    {3, "", "0"},       {3, "ab", "0"},  {3, "02", "02"},
        {3, "7", "0"},     {4, "3.5", "3.5"}, {4, "4", "4"},      {4, "5", "0"},   {4, "4.5", "0"},
    };
    for (const Case& at : cases) {
        SCOPED_TRACE(std::string(at.typed) + " below " + std::to_string(at.bound));
        // Only the kind, the check and the bound are set; the field's other members keep their
        // defaults. No case expects "1", the third argument passed below, so a refused value
        // becomes 0 and does not fall back to that text.
        const Field field{.kind = FieldKind::number, .check = LeaveCheck::scalemode, .high = at.bound};
        EXPECT_EQ(leavechecked(field, at.typed, "1", nullptr), at.left);
    }
    // The prompt: an empty answer or キャンセル leaves the box; anything not accepted is "0".
    EXPECT_EQ(scaleanswer(std::nullopt, 3), std::nullopt);
    EXPECT_EQ(scaleanswer("", 3), std::nullopt);
    EXPECT_EQ(scaleanswer("20", 3), "20");
    EXPECT_EQ(scaleanswer("4", 3), "0");
    EXPECT_EQ(scaleanswer("4", 4), "4");
    EXPECT_EQ(scaleanswer("5", 4), "0");
    EXPECT_EQ(scaleanswer("-1", 4), "0");
    EXPECT_EQ(scaleprompt(3).find("　４："), std::string::npos);
    EXPECT_EQ(scaleprompt(4),
              "最大値、最小値をどのように変更するかを数字で選択してください。\r\n"
              "　０：変更しない\r\n"
              "　１：チャートの最大値、最小値に合わせて変更\r\n"
              "　２：０～１００に変更\r\n"
              "　３：－１００～１００に変更\r\n"
              "　４：チャートの最大値、最小値に合わせて変更（チャートの最後まで最新値を表示）\r\n"
              "１０：１０を指定した他の最大値、最小値に合わせて変更");
}

// Runs the form passes on plain controls in place of widgets. Settings are globals reached by key
// through inisetting and minutecompositesetting, and each control set must be paired with its own
// pages and lookup.
class FormulaPages : public testing::SettingsFolderTest {
protected:
    void SetUp() override
    {
        // The order counts: the base fixture's set-up comes first, then both groups of settings
        // are loaded, and only then are the controls filled from them. A test that afterwards
        // assigns a setting directly has to call settingstoform again before the controls show it.
        SettingsFolderTest::SetUp();
        inisectionsload();
        minutecompositesettingsload();
        settingstoform(inidialogpages(), first, inisetting);
        settingstoform(ini2dialogpages(), second, minutecompositesetting);
    }

    bool firstchanged() { return settingschanged(inidialogpages(), first, inisetting); }
    void firststore()
    {
        // The leave checks run before the copy so that refused text has already been replaced in
        // the box when formtosettings reads it. The empty callback discards any message the checks
        // raise.
        leavecheckall(inidialogpages(), first, inisetting, nullptr, [](const std::string&) {});
        formtosettings(inidialogpages(), first, inisetting);
    }

    // Built from the page lists when the fixture is constructed, before SetUp has loaded any
    // settings; the values arrive with settingstoform.
    testing::PlainControls first{inidialogpages()};
    testing::PlainControls second{ini2dialogpages()};
};

TEST_F(FormulaPages, ScaleModesStoreRoundedHalvesToEvenAndCompareByValue)
{
    first.settext("complexmaxminid_txt(0)", "2.5");
    // 3.5 can be stored only because this set's bound is 4; under a bound of 3 the leave check
    // would make it 0.
    first.settext("complex4maxminid_txt(0)", "3.5");
    first.settext("originalmaxminid", "02");
    first.settext("originalmaxminid2", "夜");  // the original charts' boxes: not a scale mode gives 0
    first.settext("originalmaxminid3", "300");
    EXPECT_TRUE(firstchanged());
    firststore();
    // 2.5 and 3.5 lie halfway between integers and go to the even neighbour, 2 and 4. Rounding
    // halves up would store 3 for the first, and truncating would store 3 for the second.
    EXPECT_EQ(complex1_maxminid, 2);
    EXPECT_EQ(complex41_maxminid, 4);
    EXPECT_EQ(originalmaxminid, 2);
    EXPECT_EQ(originalmaxminid2, 0);
    EXPECT_EQ(originalmaxminid3, 0);
    // The box keeps "02" although the stored value is 2: storing does not write the rounded number
    // back to the control.
    EXPECT_EQ(first.text("originalmaxminid"), "02");
    EXPECT_TRUE(firstchanged()) << "2.5 still differs from the stored 2";
    first.settext("complexmaxminid_txt(0)", "2.0");
    first.settext("complex4maxminid_txt(0)", "4");
    // False needs every box to agree by value, not only the two just set: "2.0" matches 2, and the
    // "02" still standing in originalmaxminid matches its stored 2.
    EXPECT_FALSE(firstchanged());

    // A stored value outside the accepted ones is shown and stored back as it is.
    complex42_maxminid = 7;
    settingstoform(inidialogpages(), first, inisetting);
    EXPECT_EQ(first.text("complex4maxminid_txt(1)"), "7");
    // Calls formtosettings directly, without the leave checks that firststore runs first, so the 7
    // passes through as shown.
    formtosettings(inidialogpages(), first, inisetting);
    EXPECT_EQ(complex42_maxminid, 7);
}

TEST_F(FormulaPages, PreviousCloseFlagsReadAnyNumberAndStoreMinusOne)
{
    EXPECT_FALSE(second.checked("yesterdaylineerase52"));
    // 5 and -1 both count as set, so a flag is read as any nonzero number. The controls were
    // filled in SetUp, hence the two refills below.
    complex_dailychart52_yesterdayline_erase = 5;
    complex_dailychart_yesterdayline_erase = -1;
    settingstoform(inidialogpages(), first, inisetting);
    settingstoform(ini2dialogpages(), second, minutecompositesetting);
    EXPECT_TRUE(first.checked("yesterdaylineerase"));
    EXPECT_TRUE(second.checked("yesterdaylineerase52"));
    // The comparison goes by the ticked state and not by the number: a stored 5 shown as a ticked
    // box is no change, even though ticking a box stores -1.
    EXPECT_FALSE(settingschanged(ini2dialogpages(), second, minutecompositesetting));
    second.setchecked("yesterdaylineerase3", true);
    EXPECT_TRUE(settingschanged(ini2dialogpages(), second, minutecompositesetting));
    formtosettings(ini2dialogpages(), second, minutecompositesetting);
    EXPECT_EQ(complex_dailychart3_yesterdayline_erase, -1);
    EXPECT_EQ(previousclosecaption("分足チャート表示", true), "分足チャート表示（前日線抑止）");
    EXPECT_EQ(previousclosecaption("分足チャート表示", false), "分足チャート表示");
}

TEST_F(FormulaPages, StoringTheRankingSortAlsoSetsTheViewersSort)
{
    // The starting state matters to the test: it begins at entry 0 and option 1, so the values set
    // below are real changes for both controls.
    EXPECT_EQ(first.listindex("rankselect_Combo"), 0);
    EXPECT_TRUE(first.optionselected("ranksearch_Option", 1));
    first.setlistindex("rankselect_Combo", 2);
    first.setoption("ranksearch_Option", 0);
    EXPECT_TRUE(firstchanged());
    firststore();
    // The combo's index counts from 0 and the key from 1, so entry 2 is stored as 3. The option's
    // index is stored as it is.
    EXPECT_EQ(ranksortkey, 3);
    EXPECT_EQ(ranksortarray, 0);
    // No control was set for the viewer's pair; the same store carries the ranking's key and order
    // over to it.
    EXPECT_EQ(rankviewsortkey, 3);
    EXPECT_EQ(rankviewsortorder, 0);
}

TEST_F(FormulaPages, ARankingSortWithNoEntryOpensEmptyAndIsStoredBackUnchanged)
{
    // Neither value has an entry to select, so both controls show -1, the mark for no selection.
    ranksortkey = 9;
    ranksortarray = 5;
    settingstoform(inidialogpages(), first, inisetting);
    EXPECT_EQ(first.listindex("rankselect_Combo"), -1);
    EXPECT_EQ(first.options.at("ranksearch_Option"), -1);
    EXPECT_FALSE(firstchanged());
    firststore();
    // The store has to leave the settings alone when nothing is selected: turning index -1 into a
    // key by adding one would overwrite the 9 with 0.
    EXPECT_EQ(ranksortkey, 9);
    EXPECT_EQ(ranksortarray, 5);
}

TEST_F(FormulaPages, TitlesAreCaptionsThatAreStoredButNeverCompared)
{
    // ranktitle_Label is a field of the caption kind, unlike titles such as complextitle_txt,
    // which are text fields. Changing it alone does not make the dialog count as changed, but a
    // store made for any reason still writes it.
    first.settext("ranktitle_Label(0)", "自分の順位");
    EXPECT_FALSE(firstchanged());
    firststore();
    EXPECT_EQ(ranktitle1, "自分の順位");
    // Row 7 is the second of the month rows 6 to 8, hence monthanalysis2. The box already held
    // that formula, so the trailing blank is the only difference, and text is compared without
    // trimming.
    first.settext("kabudata2_txt(7)", monthanalysis2 + " ");
    EXPECT_TRUE(firstchanged()) << "a blank added counts";
}

}  // namespace
}  // namespace qarn::settings
