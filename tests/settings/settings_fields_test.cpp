// The settings dialog's fields without a window: every number box of the chart pages
// against the ranges its page lists, the timer and stock-code checks, the three passes
// with halves to even, unknown option values, colours, and the dialog's text rules.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "settings/ini_sections.h"
#include "settings/settings.h"
#include "settings/settings_dialog.h"
#include "settings/settings_fields.h"
#include "settings/settings_pages.h"
#include "support/plain_controls.h"
#include "support/settings_folder.h"

namespace qarn::settings {
namespace {

using Controls = testing::PlainControls;

// Loads the ini sections and fills a set of plain controls from them, so that a test can edit one
// side, control or setting, and watch the other. The settings are global variables reached by key
// through inisetting, and assigning one directly does not move the controls until settingstoform
// runs again.
class SettingsFields : public testing::SettingsFolderTest {
protected:
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        // The sections have to be loaded before the form is filled, since settingstoform reads the
        // settings as they stand at that moment.
        inisectionsload();
        settingstoform(inidialogpages(), controls, inisetting);
    }

    /// The text the box keeps when the focus leaves it with this text.
    std::string leave(std::string_view control, std::string_view typed)
    {
        // Looks among number fields only, so a test of a text field has to call leavechecked
        // itself.
        const Field* field = findfield(inidialogpages(), control, FieldKind::number);
        EXPECT_NE(field, nullptr) << control;
        if (field == nullptr) {
            return {};
        }
        // The fallback comes from the setting at the time of the call, not from what the box
        // showed before. The result is only returned; a test that wants it in the box has to set
        // it there.
        return leavechecked(*field, typed, settingtotext(*inisetting(field->key)), held);
    }

    bool changed() { return settingschanged(inidialogpages(), controls, inisetting); }
    void store() { formtosettings(inidialogpages(), controls, inisetting); }

    Controls controls{inidialogpages()};
    // For the stock-code check only 1301 and 1305 exist; any other number is an unknown stock.
    StockHeld held = [](std::int32_t code) { return code == 1301 || code == 1305; };
};

// The number boxes of the chart pages as their pages list them: box, key, bounds, the most
// characters typed.
struct NumberBox {
    const char* control;
    const char* key;
    int low;
    int high;
    int maxlength;
};
// Each low + 1 has to lie inside its own bounds, because the test below stores it as the fallback:
// 2 for the range 1 to 10, 6 for 5 to 500.
constexpr NumberBox numberboxes[] = {
    {"dayidou_text(0)", "dayidou1_number", 5, 500, 3},
    {"dayidou_text(1)", "dayidou2_number", 5, 500, 3},
    {"dayidou_text(2)", "dayidou3_number", 5, 500, 3},
    {"daykairi_text", "daykairi_ritu", 1, 100, 3},
    {"weekidou_text(0)", "weekidou1_number", 2, 100, 3},
    {"weekidou_text(1)", "weekidou2_number", 2, 100, 3},
    {"weekidou_text(2)", "weekidou3_number", 2, 100, 3},
    {"weekkairi_text", "weekkairi_ritu", 1, 100, 3},
    {"monthidou_text(0)", "monthidou1_number", 2, 50, 3},
    {"monthidou_text(1)", "monthidou2_number", 2, 50, 3},
    {"monthidou_text(2)", "monthidou3_number", 2, 50, 3},
    {"monthkairi_text", "monthkairi_ritu", 1, 100, 3},
    {"kairi_text(0)", "kairi1_number", 5, 500, 3},
    {"kairi_text(1)", "kairi2_number", 5, 500, 3},
    {"dekidakaidou_text(0)", "dekidakaidou1_number", 5, 500, 3},
    {"dekidakaidou_text(1)", "dekidakaidou2_number", 5, 500, 3},
    {"timeidou_text(0)", "timeidou1_number", 2, 100, 3},
    {"timeidou_text(1)", "timeidou2_number", 2, 100, 3},
    {"rsi_text(0)", "rsi1_number", 5, 100, 3},
    {"rsi_text(1)", "rsi2_number", 5, 100, 3},
    {"rci_text(0)", "rci1_number", 5, 100, 3},
    {"rci_text(1)", "rci2_number", 5, 100, 3},
    {"vr_text(0)", "dekidakavr1_number", 5, 100, 3},
    {"vr_text(1)", "dekidakavr2_number", 5, 100, 3},
    {"stochastics_text(0)", "stochasticsk_number", 3, 100, 3},
    {"stochastics_text(1)", "stochasticsd_number", 3, 100, 3},
    {"ichimoku_text(0)", "ichimokukijyun_number", 5, 100, 3},
    {"ichimoku_text(1)", "ichimokutenkan_number", 5, 100, 3},
    {"ichimoku_text(2)", "ichimokusenkou1_number", 5, 100, 3},
    {"ichimoku_text(3)", "ichimokusenkou2_number", 5, 100, 3},
    {"ichimoku_text(4)", "ichimokuchikou_number", 5, 100, 3},
    {"key_text", "key_teiritu", 1, 100, 3},
    {"reverse_Text", "reverse_number", 5, 500, 3},
    {"pointandfigure_Text", "pointandfigure_teiritu", 1, 10, 2},
    {"bollinger_Text(0)", "bollinger_number", 5, 500, 3},
};

TEST_F(SettingsFields, EveryNumberBoxKeepsItsBoundsAndFallsBackToItsOwnStoredSetting)
{
    for (const NumberBox& box : numberboxes) {
        SCOPED_TRACE(box.control);
        // Every box holds a value of its own, so a neighbour's fallback would show.
        std::optional<Setting> setting = inisetting(box.key);
        // Fatal on failure, because the optional is dereferenced below.
        ASSERT_TRUE(setting);
        const std::string own = std::to_string(box.low + 1);
        // Writes to the variable behind the key, where leave picks it up again as the fallback.
        ASSERT_TRUE(settingfromtext(*setting, own));
        const Field* field = findfield(inidialogpages(), box.control, FieldKind::number);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->key, box.key);
        EXPECT_EQ(field->maxlength, box.maxlength);
        EXPECT_EQ(leave(box.control, std::to_string(box.low)), std::to_string(box.low));
        EXPECT_EQ(leave(box.control, std::to_string(box.high)), std::to_string(box.high));
        // One step outside each bound: with bounds 1 to 100 the box takes 1 and 100, while 0 and
        // 101 both give way to the stored 2.
        EXPECT_EQ(leave(box.control, std::to_string(box.low - 1)), own);
        EXPECT_EQ(leave(box.control, std::to_string(box.high + 1)), own);
        // A negative number is refused here, unlike in the timer boxes, and 1e lacks its exponent.
        for (const char* bad : {"", "abc", "-7", "1e"}) {
            EXPECT_EQ(leave(box.control, bad), own) << bad;
        }
    }
    // A number inside the bounds stays as typed, fraction and all.
    EXPECT_EQ(leave("key_text", "2.5"), "2.5");
    // 5.0 equals the lower bound 5, so the bounds compare the number while the text is left alone.
    EXPECT_EQ(leave("dayidou_text(0)", "5.0"), "5.0");
}

TEST_F(SettingsFields, AValidTextNotYetStoredIsNoFallback)
{
    // The setting stays 25 throughout, as putting 30 in the box stores nothing.
    dayidou1_number = 25;
    controls.settext("dayidou_text(0)", leave("dayidou_text(0)", "30"));
    EXPECT_EQ(controls.text("dayidou_text(0)"), "30");
    EXPECT_EQ(leave("dayidou_text(0)", "xx"), "25");
}

TEST_F(SettingsFields, TimerAndMarginBoxesMakeANegativeNumberPositive)
{
    daymovetimer = 9;
    // The range applies to the number without its sign: -100 becomes 100 and is kept, while 150 is
    // too high and yields the stored 9. 05.0 is rewritten as 5, yet 2.5 stays as typed.
    const std::pair<const char*, const char*> cases[] = {
        {"-7", "7"}, {"150", "9"}, {"abc", "9"}, {"100", "100"}, {"2.5", "2.5"}, {"05.0", "5"}, {"-100", "100"}, {"0", "0"},
    };
    const Field* field = findfield(inidialogpages(), "daymovetimer_text", FieldKind::number);
    ASSERT_NE(field, nullptr);
    for (const auto& [typed, kept] : cases) {
        EXPECT_EQ(leavechecked(*field, typed, "9", held), kept) << typed;
    }
    for (const char* box : {"daymovetimer_text", "daymargin_text", "adminimovetimer_text"}) {
        const Field* timer = findfield(inidialogpages(), box, FieldKind::number);
        ASSERT_NE(timer, nullptr) << box;
        EXPECT_EQ(timer->maxlength, 0) << box << " takes any length";
    }
}

TEST_F(SettingsFields, StockCodeBoxesKeepOnlyACodeOfTheMaster)
{
    correlation_meigaracode = 1305;
    // 1301.0 passes because its number is held, and keeps its text. 1302 and 1 are numbers without
    // a stock. 1e10 does not fit the 32-bit code that the check takes, so it has to end in the
    // fallback and not in an overflow.
    const std::pair<const char*, const char*> cases[] = {
        {"1301", "1301"}, {"1301.0", "1301.0"}, {"1302", "1305"}, {"1", "1305"},
        {"abc", "1305"},  {"", "1305"},         {"1e10", "1305"},
    };
    for (const auto& [typed, kept] : cases) {
        EXPECT_EQ(leave("correlation_meigaracode", typed), kept) << typed;
    }
    // The chart window's second-stock box keeps its stored text as it stands.
    key_second_Text = "1305";
    // This field is of the text kind, so the stored string itself serves as the fallback, with no
    // conversion from a number.
    const Field* second = findfield(inidialogpages(), "key_second_Text", FieldKind::text);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->maxlength, 4);
    EXPECT_EQ(leavechecked(*second, "1e10", key_second_Text, held), "1305");
    EXPECT_EQ(leavechecked(*second, "1301", key_second_Text, held), "1301");
}

TEST_F(SettingsFields, StoringRoundsHalvesToEvenAndTheChangeCheckReadsTheNumber)
{
    EXPECT_FALSE(changed()) << "the form filled from the settings shows no change";
    controls.settext("key_text", "7.0");
    EXPECT_FALSE(changed()) << "7.0 equals a stored 7";
    // Two halves on either side of an even number tell the rounding apart: 2.5 goes down to 2 and
    // 3.5 up to 4, where rounding halves up would give 3 and 4.
    controls.settext("key_text", "2.5");
    controls.settext("timeidou_text(0)", "3.5");
    EXPECT_TRUE(changed());
    store();
    EXPECT_EQ(key_teiritu, 2);
    EXPECT_EQ(timeidou1_number, 4);
    // The check compares the unrounded number, and storing does not write the rounded one back
    // into the box.
    EXPECT_TRUE(changed()) << "2.5 in the box still differs from the stored 2";
}

TEST_F(SettingsFields, OptionGroupsAndListsMapTheirIndexesAndDeriveTheDays)
{
    EXPECT_EQ(controls.options["chart2_defalt"], 40);
    EXPECT_EQ(controls.lists["meigaralistshow_numberCombo"], 17) << "32 is entry 17";
    EXPECT_EQ(controls.lists["chartgappercentCombo"], 0);
    controls.options["chart2_defalt"] = 810;
    controls.options["veaw_number"] = 2;
    controls.options["move_number"] = 1;
    // The setting lies 15 above the entry's index: entry 17 stands for 32 and entry 30 for 45. The
    // gap list below has no such offset.
    controls.lists["meigaralistshow_numberCombo"] = 30;
    controls.lists["chartgappercentCombo"] = 30;
    EXPECT_TRUE(changed());
    store();
    EXPECT_EQ(chart2_defalt, 810);
    EXPECT_EQ(veaw_number, 2);
    // No control is set for barsshown or moveday; storing derives them from the chosen options,
    // 180 from veaw_number 2 and 180 from move_number 1.
    EXPECT_EQ(barsshown, 180);
    EXPECT_EQ(move_number, 1);
    EXPECT_EQ(moveday, 180);
    EXPECT_EQ(meigaralistshow_number, 45);
    EXPECT_EQ(chartgappercent, 30);
    controls.options["move_number"] = 0;
    // moveday follows only when the form is stored, so the new option needs a second pass.
    store();
    EXPECT_EQ(moveday, 90);
    EXPECT_FALSE(changed());
}

TEST_F(SettingsFields, AValueNamingNoOptionOrEntryShowsNoneAndIsKept)
{
    chart2_defalt = 35;
    chartsub_select = 0;
    meigaralistshow_number = 50;
    chartgappercent = 31;
    // The form still shows the values from SetUp, so it has to be filled again to meet the unknown
    // ones.
    settingstoform(inidialogpages(), controls, inisetting);
    EXPECT_EQ(controls.options["chart2_defalt"], -1);
    EXPECT_EQ(controls.options["chartsub_select"], -1);
    EXPECT_EQ(controls.lists["meigaralistshow_numberCombo"], -1);
    EXPECT_EQ(controls.lists["chartgappercentCombo"], -1);
    // An index of -1 means no choice was made. Were it read as a change or stored, opening and
    // closing the dialog would overwrite a value it cannot show.
    EXPECT_FALSE(changed());
    store();
    EXPECT_EQ(chart2_defalt, 35);
    EXPECT_EQ(chartsub_select, 0);
    EXPECT_EQ(meigaralistshow_number, 50);
    EXPECT_EQ(chartgappercent, 31);
    // Picking a real option counts as a change again, even though the stored value names none.
    controls.options["chart2_defalt"] = 150;
    EXPECT_TRUE(changed());
}

TEST_F(SettingsFields, ColoursCompareAndStoreTheBoxBackgroundOnly)
{
    EXPECT_EQ(controls.colours["mnu_text(7)"], -2147483633) << "a system colour stays its code";
    controls.colours["mnu_text(9)"] = 0x123456;
    EXPECT_TRUE(changed());
    // Taken before storing, to show that a new colour in one box leaves another colour setting
    // alone.
    const std::int32_t before = mnutousyou2_color;
    store();
    EXPECT_EQ(mnutentou_color, 0x123456);
    EXPECT_EQ(mnutousyou2_color, before);
    EXPECT_EQ(mnufixbase_color, -2147483633);
    controls.colours["dekidakachart_text"] = 0x00FF00;
    EXPECT_TRUE(changed()) << "the volume-bar colour takes part";
    store();
    EXPECT_EQ(dekidakachart_color, 0x00FF00);
    // Colour-only boxes and the check boxes carry no text setting.
    EXPECT_EQ(controls.texts.count("dekidakachart_text"), 0U);
    EXPECT_EQ(controls.texts.count("bollinger_Text(1)"), 0U);
}

TEST_F(SettingsFields, HiddenCheckBoxAndTheEveryFieldFillRoundTrip)
{
    entrydayplus_check = 1;
    settingstoform(inidialogpages(), controls, inisetting);
    EXPECT_TRUE(controls.checks["entrydayplus_check"]);
    store();
    // A ticked box is stored as 1, the same number it was filled from.
    EXPECT_EQ(entrydayplus_check, 1);
    // Every field of the pages names a key of the six sections, none twice.
    std::set<std::string> keys;
    for (const Page& page : inidialogpages()) {
        for (const Frame& frame : page.frames) {
            for (const Field& field : frame.fields) {
                EXPECT_TRUE(inisetting(field.key)) << field.key;
                // insert reports false for a key already seen. Two fields with one key would both
                // write the same setting, and the later one would win.
                EXPECT_TRUE(keys.insert(std::string(field.key)).second) << field.key;
            }
        }
    }
}

// The code replaces the word targetcode, or goes at the end when the word is absent, which leaves
// the bare code for an empty address. A second targetcode cuts the address off there, so the final
// y is lost.
TEST(SettingsDialogRules, TheAddressTestPutsTheCodeInPlace)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://a.example/q?c=", "https://a.example/q?c=6501"},
        {"https://a.example/targetcode/x", "https://a.example/6501/x"},
        {"https://a.example/targetcode/targetcode/y", "https://a.example/6501/"},
        {"", "6501"},
    };
    for (const auto& [address, tested] : cases) {
        EXPECT_EQ(addresstestaddress(address), tested) << address;
    }
}

// The accepted edges are 4 for the first number, 5 for the second and 200 for the third. A fourth
// number is ignored, and 1.5 is rounded to 2.
TEST(SettingsDialogRules, ThePlotSettingsAnswerIsReadOrRefused)
{
    EXPECT_EQ(plotsettingsparse("2,200,5"), (std::array<std::int16_t, 3>{2, 200, 5}));
    EXPECT_EQ(plotsettingsparse("4,5,200,9"), (std::array<std::int16_t, 3>{4, 5, 200}));
    EXPECT_EQ(plotsettingsparse("1.5,100,25"), (std::array<std::int16_t, 3>{2, 100, 25}));
    // Mostly one step past an edge, a missing number or a word. 99999 does not fit the 16-bit
    // result and has to be refused, not wrapped.
    for (const char* refused : {"", "5,100,25", "0,100,25", "1,4,25", "1,100,201", "1,100", "1,x,25", "1,99999,25"}) {
        EXPECT_FALSE(plotsettingsparse(refused)) << refused;
    }
}

TEST(SettingsDialogRules, EveryTabHasItsHelpContext)
{
    // The contexts do not rise evenly with the tab: tab 11 has 400110 between 400092 and 400093,
    // so they cannot be computed from the index. An index outside 0 to 15 gets 400000.
    const int contexts[] = {400010, 400020, 400030, 400040, 400050, 400060, 400070, 400080,
                            400090, 400091, 400092, 400110, 400093, 400094, 400096, 400097};
    for (int tab = 0; tab < 16; ++tab) {
        EXPECT_EQ(inidialoghelpcontext(tab), contexts[tab]) << tab;
    }
    EXPECT_EQ(inidialoghelpcontext(16), 400000);
    EXPECT_EQ(inidialoghelpcontext(-1), 400000);
}

}  // namespace
}  // namespace qarn::settings
