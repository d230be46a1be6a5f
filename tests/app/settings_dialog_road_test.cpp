// The settings dialog as a user meets it: opened from the main window's menu on a store of
// fifty stocks, its fields changed, stored with 更新 or at closing, and what reaches
// qarn.ini and the registry checked byte for byte.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>
#include <vector>

#include "app/ini_form.h"
#include "app/mdiform1_form.h"
#include "chart/window/chart_form.h"
#include "download/dailyget_form.h"
#include "picking/folder_form.h"
#include "settings/ini_sections.h"
#include "settings/settings.h"
#include "store/ramdisk_copy.h"
#include "store/system_tables.h"
#include "support/decimal_comma_locale.h"
#include "support/settings_dialog_road.h"

namespace qarn::testing {
namespace {

namespace fs = std::filesystem;

// The fixture and tests here drive the settings dialog through its menu item and compare what it
// leaves in qarn.ini, in the settings globals and in the recorded messages. Control runs inside
// out: a handler is registered for the next modal window, the menu item opens the dialog, and the
// handler runs the test's body while the dialog is open, so statements after the call see the
// state after closing. Answers, colours and folders must be queued before the click that asks for
// them. The field table feeds two tests, one that stores each edit and one that throws them away.
class SettingsDialogRoad : public SettingsDialogRoadBase {
public:
    // The RAM-disk state belongs to the store namespace and not to the fixture, so it outlives a
    // test. Resetting it here keeps a test that filled a RAM disk from steering the folders of the
    // next one.
    ~SettingsDialogRoad() override { store::resetramdisk(); }

protected:

    /// Opens the dialog from its menu item and runs body in it; body closes it.
    void withdialog(const std::function<void(app::ini_Form&)>& body)
    {
        // The flag is set from inside the handler, which runs while choose() has the dialog open.
        // That nesting is why the lambda may capture it and body by reference. A failed ASSERT in
        // the lambda leaves just the lambda, so the flag stays false and the check at the end
        // fails as well.
        bool opened = false;
        onnextmodal([&](QWidget& modal) {
            auto* dialog = qobject_cast<app::ini_Form*>(&modal);
            ASSERT_NE(dialog, nullptr) << modal.metaObject()->className();
            opened = true;
            body(*dialog);
        });
        choose("qarn_ini");
        EXPECT_TRUE(opened);
    }

    /// Answers the next folder chooser with the folder (OK), or cancels it.
    void nextfolder(std::optional<std::string> folder)
    {
        // The folder is captured by value because the chooser opens after this function has
        // returned. The optional keeps two answers apart: nullopt presses cancel, while an empty
        // string is a real OK with no folder in the box.
        onnextmodal([folder](QWidget& modal) {
            auto* chooser = qobject_cast<picking::dirset_Form*>(&modal);
            ASSERT_NE(chooser, nullptr) << modal.metaObject()->className();
            if (folder) {
                chooser->Text1()->setText(QString::fromStdString(*folder));
                chooser->Command1_Click();
            } else {
                chooser->Command2_Click();
            }
        });
    }

    bool told(const std::string& part) const
    {
        // The search covers the whole record and not just the last entry, and matches any part of
        // a text. A message from an earlier step of the same test therefore satisfies it too, so a
        // test that needs the latest message looks at shown().back() instead.
        for (const auto& shown : notifier.shown()) {
            if (shown.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

/// The file with the key's line in its section replaced (the file's own line ends kept).
std::string withvalue(std::string bytes, const std::string& section, const std::string& key, const std::string& value)
{
    // The section is looked up first so that the key search starts behind its heading. That search
    // doesn't stop at the next heading, so the key has to exist in the section named.
    const std::size_t start = bytes.find("[" + section + "]");
    EXPECT_NE(start, std::string::npos) << section;
    // The line feed in front and the equals sign behind make the key match whole. Without them
    // "random_dir " would also be found at the end of "daily_random_dir ", and "bollinger_check"
    // at the start of "bollinger_check1".
    const std::size_t line = bytes.find("\n" + key + "=", start);
    // EXPECT is used here because ASSERT returns without a value and can't stand in a function
    // that returns a string. The test below it hands the bytes back unchanged instead, and the
    // failure already recorded names the missing key.
    EXPECT_NE(line, std::string::npos) << key;
    if (start == std::string::npos || line == std::string::npos) {
        return bytes;
    }
    // The offset steps over the line feed, the key and the equals sign. With the line feed at 100
    // and the key "key_teiritu" of 11 characters, the value starts at 100 + 1 + 11 + 1 = 113.
    const std::size_t from = line + 1 + key.size() + 1;
    // Stopping at either line-end character leaves the carriage return in place. An empty value
    // gives to == from, so the new text is simply inserted; on a last line without an end, to is
    // npos and replace cuts the length down to what is there.
    const std::size_t to = bytes.find_first_of("\r\n", from);
    return bytes.replace(from, to - from, value);
}

// What each field of the pages becomes, and the key it reaches, as the pages list them.
enum class Edit { text, check, option, list, colour };
// One row is one edit and its expected trace in the file. A control may have two rows, one for its
// text and one for its colour, each reaching its own key. The numbers are held as text so that one
// type serves all kinds of edit and the stored form can be put into the file's bytes as it stands.
struct FieldEdit {
    const char* control;
    Edit edit;
    const char* value;  // the text typed, the option index, the list index, the colour, 1/0
    const char* section;
    const char* key;
    // This is the text expected behind the equals sign, which differs from value where the dialog
    // converts it: "-7" is stored as "7", and index 0 of the stock-list combo as "15", the item's
    // number and not its position.
    const char* stored;
};

// Each colour number occurs in one row only, so two keys exchanged by mistake show up in the
// comparison. The three fractions fix the rounding to whole numbers, where a half goes to the even
// neighbour: 12.5 is stored as 12, 2.5 as 2 and 3.5 as 4. Keys ending in a space, such as
// "ini_file ", must keep it, because the lookup joins the equals sign directly to the key.
constexpr FieldEdit everyfield[] = {
    {"update_file", Edit::text, "/u/StockHtm.html", "Bus", "update_file", "/u/StockHtm.html"},
    {"csvday_dir", Edit::text, "/u/brand/", "Bus", "csvday_dir", "/u/brand/"},
    {"csvweek_dir", Edit::text, "/u/brand_w/", "Bus", "csvweek_dir", "/u/brand_w/"},
    {"datasave_dir", Edit::text, "/u/data/", "Bus", "datasave_dir", "/u/data/"},
    {"systemsave_dir", Edit::text, "/u/old/", "Bus", "systemsave_dir", "/u/old/"},
    {"serial_file", Edit::text, "/u/serial.txt", "Bus", "serial_file", "/u/serial.txt"},
    {"comp_file", Edit::text, "/u/compare.txt", "Bus", "comp_file", "/u/compare.txt"},
    {"ini_file", Edit::text, "/u/qarn.ini", "Bus", "ini_file ", "/u/qarn.ini"},
    {"picture_file", Edit::text, "/u/logo.bmp", "Bus", "picture_file ", "/u/logo.bmp"},
    {"meisai_file", Edit::text, "/u/qarn.trn", "Bus", "meisai_file ", "/u/qarn.trn"},
    {"ir_http_addr", Edit::text, "https://ir.example/targetcode", "Bus", "ir_http_addr", "https://ir.example/targetcode"},
    {"mnu_text(0)", Edit::colour, "1", "MenuColor", "mnubase_color", "1"},
    {"mnu_text(1)", Edit::colour, "2", "MenuColor", "mnuchar_color", "2"},
    {"mnu_text(2)", Edit::colour, "3", "MenuColor", "mnuline_color", "3"},
    {"mnu_text(3)", Edit::colour, "4", "MenuColor", "mnutousyou1_color", "4"},
    {"mnu_text(4)", Edit::colour, "5", "MenuColor", "mnutousyou2_color", "5"},
    {"mnu_text(5)", Edit::colour, "6", "MenuColor", "mnutaisyaku_color", "6"},
    {"mnu_text(6)", Edit::colour, "7", "MenuColor", "mnunk225_color", "7"},
    {"mnu_text(7)", Edit::colour, "8", "MenuColor", "mnufixbase_color", "8"},
    {"mnu_text(8)", Edit::colour, "9", "MenuColor", "mnufixchar_color", "9"},
    {"mnu_text(9)", Edit::colour, "10", "MenuColor", "mnutentou_color", "10"},
    {"common_text(0)", Edit::colour, "11", "ChartCommonColor", "chartbase_color", "11"},
    {"common_text(1)", Edit::colour, "12", "ChartCommonColor", "chartchar_color", "12"},
    {"common_text(2)", Edit::colour, "13", "ChartCommonColor", "chartline_color", "13"},
    {"common_text(3)", Edit::colour, "14", "ChartCommonColor", "chartup_color", "14"},
    {"common_text(4)", Edit::colour, "15", "ChartCommonColor", "chartdown_color", "15"},
    {"common_text(5)", Edit::colour, "16", "ChartCommonColor", "chartfixbase_color", "16"},
    {"common_text(6)", Edit::colour, "17", "ChartCommonColor", "chartfixchar_color", "17"},
    {"common_text(7)", Edit::colour, "18", "ChartCommonColor", "chartmoveline_color", "18"},
    {"common_text(8)", Edit::colour, "19", "ChartCommonColor", "chartsinyouurizan_color", "19"},
    {"common_text(9)", Edit::colour, "20", "ChartCommonColor", "chartsinyoukaizan_color", "20"},
    {"common_text(10)", Edit::colour, "21", "ChartCommonColor", "chartsubchar_color", "21"},
    {"common_text(11)", Edit::colour, "22", "ChartCommonColor", "chartsubline_color", "22"},
    {"common_text(12)", Edit::colour, "23", "ChartCommonColor", "charttrendline_color", "23"},
    {"chart2_defalt", Edit::option, "810", "ChartAction", "chart2_defalt", "810"},
    {"key_second_check", Edit::check, "1", "ChartAction", "key_second_check", "1"},
    {"key_second_Text", Edit::text, "1305", "ChartAction", "key_second_Text", "1305"},
    {"key_adm_make_check", Edit::check, "1", "ChartAction", "key_adm_make_check", "1"},
    {"chartgappercentCombo", Edit::list, "30", "ChartAction", "chartgappercent", "30"},
    {"veaw_number", Edit::option, "2", "ChartAction", "veaw_number", "2"},
    {"move_number", Edit::option, "1", "ChartAction", "move_number", "1"},
    {"movetype_defalt", Edit::option, "0", "ChartAction", "movetype_defalt", "0"},
    {"chartsub_select", Edit::option, "2", "ChartAction", "chartsub_select", "2"},
    {"toolbar_check", Edit::check, "0", "ChartAction", "toolbar_check", "0"},
    {"statusbar_check", Edit::check, "0", "ChartAction", "statusbar_check", "0"},
    {"deleteshow_check", Edit::check, "0", "ChartAction", "deleteshow_check", "0"},
    {"current_check", Edit::check, "1", "ChartAction", "current_check", "1"},
    {"daily_hige_check", Edit::check, "0", "ChartAction", "daily_hige_check", "0"},
    {"bunkatsu_auto_check", Edit::check, "0", "ChartAction", "bunkatsu_auto_check", "0"},
    {"bunkatsu_line_chart", Edit::check, "1", "ChartAction", "bunkatsu_line_chart", "1"},
    {"boxfillstyle_check", Edit::check, "1", "ChartAction", "boxfillstyle_check", "1"},
    {"dekidaka_zero_base_check", Edit::check, "1", "ChartAction", "dekidaka_zero_base_check", "1"},
    {"daymovetimer_text", Edit::text, "-7", "ChartAction", "daymovetimer", "7"},
    {"daymargin_text", Edit::text, "12.5", "ChartAction", "daymargin", "12"},
    {"meigaralistshow_numberCombo", Edit::list, "0", "ChartAction", "meigaralistshow_number", "15"},
    {"shownow_check", Edit::check, "1", "ChartAction", "shownow_check", "1"},
    {"entryday_check", Edit::check, "0", "ChartAction", "entryday_check", "0"},
    {"entrydayplus_check", Edit::check, "1", "ChartAction", "entrydayplus_check", "1"},
    {"adminimovetimer_text", Edit::text, "100", "ChartAction", "adminimovetimer", "100"},
    {"dayidou_check(0)", Edit::check, "0", "ChartDisplay", "dayidou1_check", "0"},
    {"dayidou_text(0)", Edit::text, "5", "ChartDisplay", "dayidou1_number", "5"},
    {"dayidou_text(0)", Edit::colour, "101", "ChartDisplay", "dayidou1_color", "101"},
    {"dayidou_check(1)", Edit::check, "0", "ChartDisplay", "dayidou2_check", "0"},
    {"dayidou_text(1)", Edit::text, "500", "ChartDisplay", "dayidou2_number", "500"},
    {"dayidou_text(1)", Edit::colour, "102", "ChartDisplay", "dayidou2_color", "102"},
    {"dayidou_check(2)", Edit::check, "1", "ChartDisplay", "dayidou3_check", "1"},
    {"dayidou_text(2)", Edit::text, "201", "ChartDisplay", "dayidou3_number", "201"},
    {"dayidou_text(2)", Edit::colour, "103", "ChartDisplay", "dayidou3_color", "103"},
    {"daykairi_check", Edit::check, "1", "ChartDisplay", "daykairi_check", "1"},
    {"daykairi_text", Edit::text, "100", "ChartDisplay", "daykairi_ritu", "100"},
    {"daykairi_text", Edit::colour, "104", "ChartDisplay", "daykairi_color", "104"},
    {"weekidou_check(0)", Edit::check, "0", "ChartDisplay", "weekidou1_check", "0"},
    {"weekidou_text(0)", Edit::text, "2", "ChartDisplay", "weekidou1_number", "2"},
    {"weekidou_text(0)", Edit::colour, "105", "ChartDisplay", "weekidou1_color", "105"},
    {"weekidou_check(1)", Edit::check, "0", "ChartDisplay", "weekidou2_check", "0"},
    {"weekidou_text(1)", Edit::text, "100", "ChartDisplay", "weekidou2_number", "100"},
    {"weekidou_text(1)", Edit::colour, "106", "ChartDisplay", "weekidou2_color", "106"},
    {"weekidou_check(2)", Edit::check, "1", "ChartDisplay", "weekidou3_check", "1"},
    {"weekidou_text(2)", Edit::text, "53", "ChartDisplay", "weekidou3_number", "53"},
    {"weekidou_text(2)", Edit::colour, "107", "ChartDisplay", "weekidou3_color", "107"},
    {"weekkairi_check", Edit::check, "1", "ChartDisplay", "weekkairi_check", "1"},
    {"weekkairi_text", Edit::text, "1", "ChartDisplay", "weekkairi_ritu", "1"},
    {"weekkairi_text", Edit::colour, "108", "ChartDisplay", "weekkairi_color", "108"},
    {"monthidou_check(0)", Edit::check, "0", "ChartDisplay", "monthidou1_check", "0"},
    {"monthidou_text(0)", Edit::text, "50", "ChartDisplay", "monthidou1_number", "50"},
    {"monthidou_text(0)", Edit::colour, "109", "ChartDisplay", "monthidou1_color", "109"},
    {"monthidou_check(1)", Edit::check, "0", "ChartDisplay", "monthidou2_check", "0"},
    {"monthidou_text(1)", Edit::text, "14", "ChartDisplay", "monthidou2_number", "14"},
    {"monthidou_text(1)", Edit::colour, "110", "ChartDisplay", "monthidou2_color", "110"},
    {"monthidou_check(2)", Edit::check, "1", "ChartDisplay", "monthidou3_check", "1"},
    {"monthidou_text(2)", Edit::text, "27", "ChartDisplay", "monthidou3_number", "27"},
    {"monthidou_text(2)", Edit::colour, "111", "ChartDisplay", "monthidou3_color", "111"},
    {"monthkairi_check", Edit::check, "1", "ChartDisplay", "monthkairi_check", "1"},
    {"monthkairi_text", Edit::text, "11", "ChartDisplay", "monthkairi_ritu", "11"},
    {"monthkairi_text", Edit::colour, "112", "ChartDisplay", "monthkairi_color", "112"},
    {"kairi_check(0)", Edit::check, "0", "ChartDisplay", "kairi1_check", "0"},
    {"kairi_text(0)", Edit::text, "26", "ChartDisplay", "kairi1_number", "26"},
    {"kairi_text(0)", Edit::colour, "113", "ChartDisplay", "kairi1_color", "113"},
    {"kairi_check(1)", Edit::check, "0", "ChartDisplay", "kairi2_check", "0"},
    {"kairi_text(1)", Edit::text, "76", "ChartDisplay", "kairi2_number", "76"},
    {"kairi_text(1)", Edit::colour, "114", "ChartDisplay", "kairi2_color", "114"},
    {"dekidakaidou_check(0)", Edit::check, "0", "ChartDisplay", "dekidakaidou1_check", "0"},
    {"dekidakaidou_text(0)", Edit::text, "27", "ChartDisplay", "dekidakaidou1_number", "27"},
    {"dekidakaidou_text(0)", Edit::colour, "115", "ChartDisplay", "dekidakaidou1_color", "115"},
    {"dekidakaidou_check(1)", Edit::check, "0", "ChartDisplay", "dekidakaidou2_check", "0"},
    {"dekidakaidou_text(1)", Edit::text, "77", "ChartDisplay", "dekidakaidou2_number", "77"},
    {"dekidakaidou_text(1)", Edit::colour, "116", "ChartDisplay", "dekidakaidou2_color", "116"},
    {"dekidakachart_text", Edit::colour, "117", "ChartDisplay", "dekidakachart_color", "117"},
    {"timeidou_check(0)", Edit::check, "0", "ChartDisplay", "timeidou1_check", "0"},
    {"timeidou_text(0)", Edit::text, "2.5", "ChartDisplay", "timeidou1_number", "2"},
    {"timeidou_text(0)", Edit::colour, "118", "ChartDisplay", "timeidou1_color", "118"},
    {"timeidou_check(1)", Edit::check, "0", "ChartDisplay", "timeidou2_check", "0"},
    {"timeidou_text(1)", Edit::text, "3.5", "ChartDisplay", "timeidou2_number", "4"},
    {"timeidou_text(1)", Edit::colour, "119", "ChartDisplay", "timeidou2_color", "119"},
    {"rsi_check(0)", Edit::check, "0", "ChartDisplay", "rsi1_check", "0"},
    {"rsi_text(0)", Edit::text, "15", "ChartDisplay", "rsi1_number", "15"},
    {"rsi_text(0)", Edit::colour, "120", "ChartDisplay", "rsi1_color", "120"},
    {"rsi_check(1)", Edit::check, "0", "ChartDisplay", "rsi2_check", "0"},
    {"rsi_text(1)", Edit::text, "33", "ChartDisplay", "rsi2_number", "33"},
    {"rsi_text(1)", Edit::colour, "121", "ChartDisplay", "rsi2_color", "121"},
    {"rci_check(0)", Edit::check, "0", "ChartDisplay", "rci1_check", "0"},
    {"rci_text(0)", Edit::text, "16", "ChartDisplay", "rci1_number", "16"},
    {"rci_text(0)", Edit::colour, "122", "ChartDisplay", "rci1_color", "122"},
    {"rci_check(1)", Edit::check, "0", "ChartDisplay", "rci2_check", "0"},
    {"rci_text(1)", Edit::text, "34", "ChartDisplay", "rci2_number", "34"},
    {"rci_text(1)", Edit::colour, "123", "ChartDisplay", "rci2_color", "123"},
    {"ichimoku_check", Edit::check, "0", "ChartDisplay", "ichimoku_check", "0"},
    {"ichimoku_text(0)", Edit::text, "27", "ChartDisplay", "ichimokukijyun_number", "27"},
    {"ichimoku_text(0)", Edit::colour, "124", "ChartDisplay", "ichimokukijyun_color", "124"},
    {"ichimoku_text(1)", Edit::text, "10", "ChartDisplay", "ichimokutenkan_number", "10"},
    {"ichimoku_text(1)", Edit::colour, "125", "ChartDisplay", "ichimokutenkan_color", "125"},
    {"ichimoku_text(2)", Edit::text, "28", "ChartDisplay", "ichimokusenkou1_number", "28"},
    {"ichimoku_text(2)", Edit::colour, "126", "ChartDisplay", "ichimokusenkou1_color", "126"},
    {"ichimoku_text(3)", Edit::text, "53", "ChartDisplay", "ichimokusenkou2_number", "53"},
    {"ichimoku_text(3)", Edit::colour, "127", "ChartDisplay", "ichimokusenkou2_color", "127"},
    {"ichimoku_text(4)", Edit::text, "29", "ChartDisplay", "ichimokuchikou_number", "29"},
    {"ichimoku_text(4)", Edit::colour, "128", "ChartDisplay", "ichimokuchikou_color", "128"},
    {"key_check", Edit::check, "0", "ChartDisplay", "key_check", "0"},
    {"key_text", Edit::text, "8", "ChartDisplay", "key_teiritu", "8"},
    {"key_text", Edit::colour, "129", "ChartDisplay", "key_color", "129"},
    {"vr_check(0)", Edit::check, "0", "ChartDisplay", "dekidakavr1_check", "0"},
    {"vr_text(0)", Edit::text, "17", "ChartDisplay", "dekidakavr1_number", "17"},
    {"vr_text(0)", Edit::colour, "130", "ChartDisplay", "dekidakavr1_color", "130"},
    {"vr_check(1)", Edit::check, "0", "ChartDisplay", "dekidakavr2_check", "0"},
    {"vr_text(1)", Edit::text, "35", "ChartDisplay", "dekidakavr2_number", "35"},
    {"vr_text(1)", Edit::colour, "131", "ChartDisplay", "dekidakavr2_color", "131"},
    {"stochastics_check", Edit::check, "0", "ChartDisplay", "stochastics_check", "0"},
    {"stochastics_text(0)", Edit::text, "6", "ChartDisplay", "stochasticsk_number", "6"},
    {"stochastics_text(0)", Edit::colour, "132", "ChartDisplay", "stochasticsk_color", "132"},
    {"stochastics_text(1)", Edit::text, "4", "ChartDisplay", "stochasticsd_number", "4"},
    {"stochastics_text(1)", Edit::colour, "133", "ChartDisplay", "stochasticsd_color", "133"},
    {"bollinger_check(0)", Edit::check, "0", "ChartDisplay", "bollinger_check", "0"},
    {"bollinger_Text(0)", Edit::text, "26", "ChartDisplay", "bollinger_number", "26"},
    {"bollinger_Text(0)", Edit::colour, "134", "ChartDisplay", "bollinger_color", "134"},
    {"bollinger_check(1)", Edit::check, "0", "ChartDisplay", "bollinger_check1", "0"},
    {"bollinger_Text(1)", Edit::colour, "135", "ChartDisplay", "bollingerhensa1_color", "135"},
    {"bollinger_check(2)", Edit::check, "0", "ChartDisplay", "bollinger_check2", "0"},
    {"bollinger_Text(2)", Edit::colour, "136", "ChartDisplay", "bollingerhensa2_color", "136"},
    {"bollinger_check(3)", Edit::check, "0", "ChartDisplay", "bollinger_check3", "0"},
    {"bollinger_Text(3)", Edit::colour, "137", "ChartDisplay", "bollingerhensa3_color", "137"},
    {"reverse_check", Edit::check, "0", "ChartDisplay", "reverse_check", "0"},
    {"reverse_Text", Edit::text, "499", "ChartDisplay", "reverse_number", "499"},
    {"reverse_Text", Edit::colour, "138", "ChartDisplay", "reverse_color", "138"},
    {"pointandfigure_check", Edit::check, "0", "ChartDisplay", "pointandfigure_check", "0"},
    {"pointandfigure_Text", Edit::text, "10", "ChartDisplay", "pointandfigure_teiritu", "10"},
    {"correlation_Check", Edit::check, "0", "ChartDisplay", "correlation_check", "0"},
    {"correlation_Text(0)", Edit::colour, "139", "ChartDisplay", "correlation_color", "139"},
    {"correlation_Text(1)", Edit::colour, "140", "ChartDisplay", "correlationplot_color", "140"},
    {"correlation_meigaracode", Edit::text, "1305", "ChartDisplay", "correlation_meigaracode", "1305"},
};

// The edit goes in through the dialog's setters by control name, without mouse or keyboard.
// Option, list and colour rows must hold a decimal number, since std::stoi throws on other text.
// For an option the number is the one in the button's name: "chart2_defalt" with 810 means the
// button chart2_defalt(810).
void apply(app::ini_Form& dialog, const FieldEdit& edit)
{
    const std::string value = edit.value;
    switch (edit.edit) {
    case Edit::text: dialog.settext(edit.control, value); break;
    case Edit::check: dialog.setchecked(edit.control, value == "1"); break;
    case Edit::option: dialog.setoption(edit.control, std::stoi(value)); break;
    case Edit::list: dialog.setlistindex(edit.control, std::stoi(value)); break;
    case Edit::colour: dialog.setcolour(edit.control, std::stoi(value)); break;
    }
}

// The dialog wants 1241 x 773 pixels: on a 1366 x 768 screen it ran off the bottom with its
// button row. It fits the room, its pages scrolling above the buttons.
TEST_F(SettingsDialogRoad, TheDialogFitsTheScreenWithItsButtonRowInView)
{
    start();
    withdialog([&](app::ini_Form& dialog) {
        settle();
        // The frame geometry is measured because the title bar and borders take room on the screen
        // as well. Only sizes are compared with the room, not the position. A missing button ends
        // this lambda through ASSERT, but the rest of the test still runs and closes the dialog.
        const auto fits = [&](const QRect& room) {
            const QRect frame = dialog.frameGeometry();
            EXPECT_LE(frame.width(), room.width());
            EXPECT_LE(frame.height(), room.height());
            for (const char* name : {"ini_file_inichange(1)", "ini_file_change", "ini_file_nochange", "ini_file_help"}) {
                auto* button = dialog.findChild<QPushButton*>(QLatin1String(name));
                ASSERT_NE(button, nullptr) << name;
                // The button may sit inside nested widgets, so its corner is first mapped into the
                // dialog's own coordinates. Comparing button->geometry() directly would measure
                // against the button's parent.
                const QRect place(button->mapTo(&dialog, QPoint(0, 0)), button->size());
                EXPECT_TRUE(dialog.rect().contains(place)) << name << " stands whole in the dialog";
            }
        };
        fits(dialog.screen()->availableGeometry());
        look("settings_dialog");
        // The wanted height of 773 is 5 pixels more than this room even before the frame is
        // counted, so the vertical scroll bar must have a range. The wanted width of 1241 stays
        // below 1366, which is why no sideways scrolling is accepted.
        const QRect small(0, 0, 1366, 768);
        dialog.fitroom(small);
        settle();
        fits(small);
        // What does not fit scrolls into view: the pages' last row as well.
        auto* scroll = dialog.findChild<QScrollArea*>("pagesscroll");
        ASSERT_NE(scroll, nullptr);
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "the pages' width fits";
        dialog.ini_file_nochange_Click();
    });
}

TEST_F(SettingsDialogRoad, EveryFieldStoredWithUpdateReachesItsKeyAndNothingElse)
{
    // This test clears deleteshow_check, and a change there makes the dialog reload the stock
    // lists when it closes. The kana index has to be in the store for that reload, or the run
    // would bring up a message about qarn.ind.
    store.kanaindex();
    start("/1305/");
    // Both snapshots are taken after the start, so whatever the start itself writes isn't counted
    // against the dialog.
    const std::string before = readBytes(ini());
    const auto registry = registryfiles();
    ASSERT_FALSE(before.empty());
    // The added "./" changes the text of the setting but not the directory it names. The key must
    // therefore change in the file, while the master can still be read from the folder at closing.
    const std::string folder = settings::systemfolder + "./";  // the same folder, spelled anew

    withdialog([&](app::ini_Form& dialog) {
        for (const FieldEdit& edit : everyfield) {
            apply(dialog, edit);
        }
        // The two folders aren't in the table because their value is known only once the test's
        // store exists.
        dialog.settext("system_dir", folder);
        dialog.settext("random_dir", folder);
        // Leaving the boxes is a second pass, after all the values are in, and it is what turns
        // the typed -7 into 7 before the update. The address box is left out because leaving it
        // asks whether to open the address, which would break the count of zero questions below.
        for (const FieldEdit& edit : everyfield) {
            if (edit.edit == Edit::text && std::string_view(edit.control) != "ir_http_addr") {
                dialog.boxleave(edit.control);  // every check passes the values above (made positive)
            }
        }
        dialog.ini_file_change_Click();
        EXPECT_EQ(questions(), 0U);
        // The boxes holding 2.5, 3.5 and 12.5 still differ from the whole numbers stored.
        notifier.queueAnswer(platform::Answer::No);
        dialog.ini_file_nochange_Click();
    });

    // The expected file is the old one with single values replaced, not a text written out here.
    // Comparing whole files then also catches a key that was lost, added or moved, a changed line
    // end, or a value written under a key that no row names.
    std::string expected = before;
    for (const FieldEdit& edit : everyfield) {
        expected = withvalue(expected, edit.section, edit.key, edit.stored);
    }
    expected = withvalue(expected, "Bus", "system_dir", folder);
    expected = withvalue(expected, "Bus", "random_dir ", folder);
    expected = withvalue(expected, "Bus", "daily_random_dir ", folder);  // follows the price folder
    // No row of the table names these two keys, yet the same update has to leave 180 in both. They
    // are patched separately so that the byte comparison can hold.
    expected = withvalue(expected, "ChartAction", "veawday", "180");
    expected = withvalue(expected, "ChartAction", "moveday", "180");
    EXPECT_EQ(readBytes(ini()), expected);
    EXPECT_EQ(registryfiles(), registry) << "the dialog writes no registry group";
    EXPECT_EQ(questions(), 1U);
    EXPECT_FALSE(window().statusBar()->isVisible()) << "ステータスバー表示 cleared hides the status bar";
    EXPECT_EQ(settings::systemfolder, folder) << "the folders take effect when the dialog closes";
    EXPECT_EQ(settings::LogoPicture, "/u/logo.bmp");
    EXPECT_GT(store::stockcount, 0) << "the master was read again from the folder";
}

TEST_F(SettingsDialogRoad, AnEditAnsweredNoAtClosingLeavesTheFileAndSettingsAsTheyWere)
{
    start();
    const std::string before = readBytes(ini());
    const auto registry = registryfiles();
    withdialog([&](app::ini_Form& dialog) {
        for (const FieldEdit& edit : everyfield) {
            apply(dialog, edit);
        }
        // The answer must be queued first, because close() asks its question before it returns.
        notifier.queueAnswer(platform::Answer::No);
        dialog.close();  // the window's close box
    });
    EXPECT_EQ(questions(), 1U);
    EXPECT_TRUE(told("初期設定を更新して終了しますか?"));
    EXPECT_EQ(readBytes(ini()), before);
    EXPECT_EQ(registryfiles(), registry);
    // The table typed 5 into this box and colour 10 into the next one. Finding 25 and 16777215
    // here shows that the edits stayed in the dialog's controls and didn't reach the live
    // settings.
    EXPECT_EQ(settings::dayidou1_number, 25);
    EXPECT_EQ(settings::mnutentou_color, 16777215);
    // A second opening proves that the dialog fills its boxes from the settings and doesn't carry
    // over the rejected edits. It is closed without an edit, so the count of questions below must
    // remain 1.
    withdialog([&](app::ini_Form& dialog) {
        EXPECT_EQ(dialog.text("dayidou_text(0)"), "25") << "the next opening shows the old values";
        dialog.ini_file_nochange_Click();
    });
    EXPECT_EQ(questions(), 1U);
    EXPECT_TRUE(window().statusBar()->isVisible());
}

TEST_F(SettingsDialogRoad, YesAtClosingStoresWhatTheUserTypedAndClicked)
{
    start();
    withdialog([&](app::ini_Form& dialog) {
        // Real key and mouse events need a visible widget that can take the focus, so the page
        // holding the boxes is brought to the front first. The same is done before the option
        // button on page 2.
        dialog.SSTab1()->setCurrentIndex(4);
        auto* box = qobject_cast<QLineEdit*>(dialog.control("dayidou_text(0)"));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        // Selecting the old text makes the first key replace it. Without this the box would still
        // hold the old 25, and there would be room for just one more of the typed digits.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("12345"));
        EXPECT_EQ(box->text(), QStringLiteral("123")) << "a fourth character cannot be typed";
        auto* check = qobject_cast<QCheckBox*>(dialog.control("dayidou_check(2)"));
        ASSERT_NE(check, nullptr);
        QTest::mouseClick(check, Qt::LeftButton);
        dialog.SSTab1()->setCurrentIndex(2);
        auto* original = dialog.findChild<QRadioButton*>(QStringLiteral("chart2_defalt(810)"));
        ASSERT_NE(original, nullptr);
        original->click();
        // A colour chosen with 変更..., then a cancelled one on another box.
        nextcolour(QColor(1, 2, 3));
        // The second argument stands for the 変更... button and its absence for a double click. The
        // colour answer is prepared before each call that opens a chooser; the third call has none
        // prepared, because no chooser may open there.
        dialog.boxopen("common_text(3)", true);
        nextcolour(std::nullopt);
        dialog.boxopen("common_text(4)", true);
        dialog.boxopen("common_text(4)");  // a disabled box opens nothing on a double click
        notifier.queueAnswer(platform::Answer::Yes);
        // 更新 is not pressed in this test, so Yes at this question is the only way the edits can
        // reach the settings and the file.
        dialog.ini_file_nochange_Click();
    });
    EXPECT_EQ(settings::dayidou1_number, 123);
    EXPECT_EQ(settings::dayidou3_check, 1);
    EXPECT_EQ(settings::chart2_defalt, 810);
    // Red is the lowest byte and blue the highest: 1 + 2 × 256 + 3 × 65536 = 1 + 512 + 196608 =
    // 197121, the number looked for in the file below.
    EXPECT_EQ(settings::chartup_color, 1 + 2 * 256 + 3 * 65536);
    // The cancelled chooser leaves the old colour: 255 × 65536 + 255 × 256 = 16776960, which has
    // no red and full green and blue.
    EXPECT_EQ(settings::chartdown_color, 16776960);
    const std::string written = readBytes(ini());
    // The line ends on both sides make this a match of the whole line, so neither a longer key nor
    // a longer number such as 8100 could pass for it.
    EXPECT_NE(written.find("\r\nchart2_defalt=810\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\nchartup_color=197121\r\n"), std::string::npos);
}

TEST_F(SettingsDialogRoad, TheDefaultSetsAreWrittenAtOnceAndShownAgain)
{
    start();
    // The title and the formula are given values of their own and saved before the dialog opens.
    // They then stand both in memory and in the file, and a default set that reached too far would
    // overwrite them visibly.
    settings::ranktitle1 = "自分の順位";
    settings::original1_analysis = "終値(0)";
    ASSERT_TRUE(settings::inisectionssave(0).clean());
    withdialog([&](app::ini_Form& dialog) {
        // Set 2 is applied first and set 1 after it. The chart background goes from 16777215 to 0,
        // so the second check can't pass on what the first click left behind. Settings and boxes
        // are both checked while the dialog is open, since these buttons don't wait for 更新 or for
        // closing.
        dialog.ini_file_inichange_Click(2);
        EXPECT_EQ(settings::chartbase_color, 16777215) << "標準２: white chart background";
        EXPECT_EQ(dialog.colour("common_text(0)"), 16777215);
        EXPECT_EQ(settings::dayidou1_color, 8388736);
        dialog.ini_file_inichange_Click(1);
        EXPECT_EQ(settings::chartbase_color, 0);
        EXPECT_EQ(dialog.colour("mnu_text(0)"), 0);
        EXPECT_EQ(settings::update_file, settings::appfolder + "html/StockHtm.txt");
        EXPECT_EQ(settings::dekidakavr1_number, 25);
        dialog.ini_file_nochange_Click();
    });
    // Because the sets were written at once, the boxes, the settings and the file agree at closing
    // and there is nothing left to ask about.
    EXPECT_EQ(questions(), 0U) << "the default folders equal the ones in force";
    const std::string written = readBytes(ini());
    EXPECT_NE(written.find("\r\nchartbase_color=0\r\n"), std::string::npos);
    EXPECT_EQ(settings::ranktitle1, "自分の順位") << "the default sets leave [StockRanking]";
    EXPECT_EQ(settings::original1_analysis, "終値(0)") << "and the formulas";
}

TEST_F(SettingsDialogRoad, DeletedStocksSwitchedTwiceStillReloadsTheStockLists)
{
    store.kanaindex();
    start();
    withdialog([&](app::ini_Form& dialog) {
        auto* check = qobject_cast<QCheckBox*>(dialog.control("deleteshow_check"));
        ASSERT_NE(check, nullptr);
        // Two clicks bring the box back to its first state, so comparing old and new values would
        // find no change. The request to reload is set by the clicks themselves and must survive
        // the second one.
        check->click();
        check->click();
        EXPECT_TRUE(dialog.stocklistsreload());
        // The reload at closing is seen by the kana index that cannot be read any more.
        fs::remove(fs::path(settings::systemfolder) / "qarn.ind");
        dialog.ini_file_nochange_Click();
    });
    EXPECT_EQ(questions(), 0U);
    EXPECT_TRUE(told("初期設定ファイルで指定した場所にqarn.indがありません。"));
}

TEST_F(SettingsDialogRoad, AChangedSystemFolderWithoutAMasterIsToldNotAskedAgain)
{
    start();
    // The count is kept to show that a failed load doesn't empty the master in memory. The new
    // folder exists but holds no qarn.sys, and it still becomes the system folder once the dialog
    // closes.
    const std::int32_t stocks = store::stockcount;
    TempFolder empty;
    const std::string elsewhere = empty.path().string() + "/";
    withdialog([&](app::ini_Form& dialog) {
        dialog.settext("system_dir", elsewhere);
        dialog.ini_file_change_Click();
        dialog.ini_file_nochange_Click();
    });
    EXPECT_EQ(settings::systemfolder, elsewhere);
    EXPECT_TRUE(told("初期設定ファイルで指定した場所にqarn.sysがありません。"));
    EXPECT_EQ(questions(), 0U) << "no question that would open the dialog again";
    EXPECT_EQ(store::stockcount, stocks) << "the master in memory stays";
}

TEST_F(SettingsDialogRoad, AFailedWriteIsToldAndTheClosingAsksAgain)
{
    start();
    // A directory of the same name makes opening the file for writing fail for every user. Taking
    // away write permission wouldn't do so for a run as root.
    fs::remove(ini());
    fs::create_directory(ini());  // qarn.ini can no longer be written
    withdialog([&](app::ini_Form& dialog) {
        dialog.settext("key_text", "9");
        dialog.ini_file_change_Click();
        EXPECT_TRUE(told("次の設定を保存できませんでした。"));
        // The box still holds the 9 that couldn't be stored, so closing finds an unsaved edit.
        // Without an answer queued here the question would have none.
        notifier.queueAnswer(platform::Answer::No);
        dialog.ini_file_nochange_Click();
    });
    EXPECT_EQ(questions(), 1U) << "what could not be written is not taken as saved";
}

TEST_F(SettingsDialogRoad, AValueNamingNoOptionOpensWithoutASelectionAndIsKept)
{
    start();
    // The values are put into the live settings after the start, because the start reads the file
    // and would replace them. The dialog then opens on a 35 that none of the tested buttons
    // carries and on a list entry that doesn't exist.
    settings::chart2_defalt = 35;
    settings::meigaralistshow_number = 99;
    withdialog([&](app::ini_Form& dialog) {
        for (const char* member : {"chart2_defalt(10)", "chart2_defalt(40)", "chart2_defalt(810)"}) {
            auto* option = dialog.findChild<QRadioButton*>(QLatin1String(member));
            ASSERT_NE(option, nullptr) << member;
            EXPECT_FALSE(option->isChecked()) << member;
        }
        EXPECT_EQ(qobject_cast<QComboBox*>(dialog.control("meigaralistshow_numberCombo"))->currentIndex(), -1);
        // Storing with nothing selected must write the number back as it was. Taking the selection
        // at its word would put the combo's -1 or an empty choice in place of the user's value.
        dialog.ini_file_change_Click();
        dialog.ini_file_nochange_Click();
    });
    EXPECT_EQ(questions(), 0U);
    EXPECT_EQ(settings::chart2_defalt, 35);
    EXPECT_NE(readBytes(ini()).find("\r\nchart2_defalt=35\r\n"), std::string::npos);
}

TEST_F(SettingsDialogRoad, TheGesturesChooseTheMinuteFolderShowThePlusDaysAndWriteThePlotSettings)
{
    start();
    TempFolder minutes;
    const std::string chosen = minutes.path().string() + "/";
    const std::string before = readBytes(ini());
    withdialog([&](app::ini_Form& dialog) {
        // The arguments are the label, pressed or released, the mouse button and the modifier
        // keys. Button 2 with modifiers 3 is the gesture that works. Since 1 and 7 do nothing, the
        // modifiers have to match exactly; containing the right ones isn't enough.
        dialog.labelmouse("Label1(28)", true, 1, 3);  // the left button: nothing
        dialog.labelmouse("Label1(28)", true, 2, 1);  // Shift alone: nothing
        dialog.labelmouse("Label1(17)", true, 2, 7);  // with Alt too: nothing
        EXPECT_EQ(questions(), 0U);
        // This answer differs from the 1,100,25 offered by the next prompt in its middle number
        // alone, so that number is what gets it refused. The refusal is shown twice: the file
        // keeps its bytes, and the next prompt starts from the old values.
        notifier.queueInput("1,4,25");
        dialog.labelmouse("Label1(17)", true, 2, 3);
        EXPECT_EQ(readBytes(ini()), before) << "a refused answer writes nothing";
        notifier.queueInput("2,200,5");
        dialog.labelmouse("Label1(17)", true, 2, 3);
        EXPECT_EQ(notifier.shown().back().initial, "1,100,25");
        // The file is read while the dialog is still open and before any press of 更新, since this
        // prompt writes its three numbers directly. The answer 2,200,5 goes to the keys in that
        // order.
        const std::string written = readBytes(ini());
        EXPECT_NE(written.find("\r\ncorrelationplot_datatype=2\r\n"), std::string::npos);
        EXPECT_NE(written.find("\r\ncorrelationplot_number=200\r\n"), std::string::npos);
        EXPECT_NE(written.find("\r\ncorrelationplot_idouheikin=5\r\n"), std::string::npos);

        // The gesture asks its question first and opens the folder chooser only after Yes, so both
        // replies have to be ready before it. The chosen folder is then held among the dialog's
        // edited folders until closing.
        notifier.queueAnswer(platform::Answer::Yes);
        nextfolder(chosen);
        dialog.labelmouse("Label1(28)", true, 2, 3);
        EXPECT_TRUE(told("注２）いまここで指定した内容は、qarn.iniのdaily_random_dirに反映されます。"));
        EXPECT_EQ(dialog.editedfolders().minute, chosen);

        EXPECT_TRUE(dialog.control("entrydayplus_check")->isHidden());
        // The press and the release are sent separately to show which of them reveals the box. A
        // handler that acted on the press would fail the check between the two calls.
        dialog.labelmouse("Label26", true, 2, 3);
        EXPECT_TRUE(dialog.control("entrydayplus_check")->isHidden()) << "it shows when the button is released";
        dialog.labelmouse("Label26", false, 2, 3);
        EXPECT_FALSE(dialog.control("entrydayplus_check")->isHidden());

        notifier.queueAnswer(platform::Answer::No);  // the minute folder counts as a change
        dialog.ini_file_nochange_Click();
    });
    EXPECT_TRUE(told("初期設定を更新して終了しますか?"));
    // No at closing refuses the writing but not the folder: the minute folder comes into force
    // while qarn.ini keeps its old line. The two checks together hold that difference.
    EXPECT_EQ(settings::minutefolder, chosen) << "in force, though not written";
    EXPECT_EQ(readBytes(ini()).find(chosen), std::string::npos);
}

TEST_F(SettingsDialogRoad, TheAddressTestOpensOnlyWebAddresses)
{
    start();
    TempFolder bin;
    const fs::path opener = bin / "opener";
    const fs::path opened = bin / "opened";
    // In place of a browser, a small script writes its first argument into a file that the test
    // can read. It needs the execute permission set below, and echo adds the line feed that the
    // expected text ends with.
    writeBytes(opener, "#!/bin/sh\necho \"$1\" > '" + opened.string() + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
    window().addressopener = opener;
    const auto openedtext = [&] {
        // Not yet opened while the opener has not written the file, or not written it yet.
        for (int wait = 0; wait < 200 && (!fs::exists(opened) || readBytes(opened).empty()); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return readBytes(opened);
    };
    withdialog([&](app::ini_Form& dialog) {
        dialog.settext("ir_http_addr", "https://ir.example/c/targetcode/top");
        // The first Yes lets the address be opened, the second confirms that it was shown
        // correctly. The opener receives the stock code 6501 in place of "targetcode", while the
        // box keeps the placeholder for later use.
        notifier.queueAnswer(platform::Answer::Yes);
        notifier.queueAnswer(platform::Answer::Yes);
        dialog.boxleave("ir_http_addr");
        EXPECT_EQ(openedtext(), "https://ir.example/c/6501/top\n");
        EXPECT_EQ(dialog.text("ir_http_addr"), "https://ir.example/c/targetcode/top");

        // The old file is removed so that the next read can see only what the second opening
        // writes.
        fs::remove(opened);
        notifier.queueAnswer(platform::Answer::Yes);
        notifier.queueAnswer(platform::Answer::No);  // not shown correctly: the setting comes back
        dialog.boxleave("ir_http_addr");
        EXPECT_EQ(dialog.text("ir_http_addr"), settings::ir_http_addr);
        EXPECT_FALSE(openedtext().empty());

        fs::remove(opened);
        dialog.settext("ir_http_addr", "/usr/bin/xterm -e ");
        dialog.boxleave("ir_http_addr");
        EXPECT_TRUE(told("http:// または https:// で始まるアドレスを指定してください。"));
        EXPECT_EQ(dialog.text("ir_http_addr"), settings::ir_http_addr);
        dialog.ini_file_nochange_Click();
    });
    // A process started by mistake would write its file a little later. Without this pause the
    // check could run before it and pass for the wrong reason.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(opened)) << "a text that is no web address never reaches the opener";
}

TEST_F(SettingsDialogRoad, FileAndFolderBoxesTakeOnlyAConfirmedChoice)
{
    start();
    TempFolder pictures;
    writeBytes(pictures / "big.bmp", std::string(50001, 'x'));
    // The sizes sit exactly on the limits, which are exclusive. 50000 bytes is refused by the
    // double click, which wants more than 50,000, but accepted by the button, which wants more
    // than 30,000; the file of exactly 30000 bytes is refused there too.
    writeBytes(pictures / "mid.bmp", std::string(50000, 'x'));
    writeBytes(pictures / "small.bmp", std::string(30000, 'x'));
    withdialog([&](app::ini_Form& dialog) {
        const std::string picture = dialog.text("picture_file");
        notifier.queueFile((pictures / "mid.bmp").string());
        dialog.boxopen("picture_file");  // the double click wants more than 50,000 bytes
        EXPECT_EQ(dialog.text("picture_file"), picture);
        EXPECT_TRUE(told("画像ファイルが正しくありません。"));
        notifier.queueFile((pictures / "small.bmp").string());
        dialog.boxopen("picture_file", true);
        EXPECT_EQ(dialog.text("picture_file"), picture);
        notifier.queueFile((pictures / "mid.bmp").string());
        dialog.boxopen("picture_file", true);  // the button: more than 30,000 bytes
        EXPECT_EQ(dialog.text("picture_file"), (pictures / "mid.bmp").string());
        // Cancelling is enough here, since only the prompt matters: the notifier records the file
        // filter as its text. The double click offers *.txt and *.html, the button *.txt alone.
        notifier.queueFile(std::nullopt);
        dialog.boxopen("update_file");
        EXPECT_EQ(notifier.shown().back().text, "株価更新ファイル|*.txt;*.html|");
        notifier.queueFile(std::nullopt);
        dialog.boxopen("update_file", true);
        EXPECT_EQ(notifier.shown().back().text, "株価更新ファイル|*.txt|");

        const std::string csv = dialog.text("csvday_dir");
        nextfolder(std::nullopt);
        dialog.boxopen("csvday_dir");
        EXPECT_EQ(dialog.text("csvday_dir"), csv);
        // The folder is handed over without a final slash and the box must show it with one,
        // because the program puts file names directly behind its folder settings.
        nextfolder(pictures.path().string());
        dialog.boxopen("csvday_dir");
        EXPECT_EQ(dialog.text("csvday_dir"), pictures.path().string() + "/");

        // For this box a cancel and an empty OK have different meanings, so it starts from a text
        // of its own. Treating the two alike would either drop the RAM disk on a cancel or leave
        // no way to give it up.
        dialog.settext("ramdisk_dir", "/somewhere/");
        nextfolder(std::nullopt);
        dialog.boxopen("ramdisk_dir");
        EXPECT_EQ(dialog.text("ramdisk_dir"), "/somewhere/") << "キャンセル keeps the RAM-disk box";
        nextfolder("");
        dialog.boxopen("ramdisk_dir");
        EXPECT_EQ(dialog.text("ramdisk_dir"), "") << "OK with no folder stops using a RAM disk";
        notifier.queueAnswer(platform::Answer::No);
        dialog.ini_file_nochange_Click();
    });
}

TEST_F(SettingsDialogRoad, ARamDiskSetAndGivenUpMovesTheFoldersOnlyWhenTheDialogCloses)
{
    start();
    // This local string hides the fixture's member of the same name for the rest of the test. It
    // is taken before the dialog opens, because the live folder setting is about to change.
    const std::string home = settings::systemfolder;
    TempFolder ramdisk;
    const std::string ram = ramdisk.path().string() + "/";
    withdialog([&](app::ini_Form& dialog) {
        dialog.settext("ramdisk_dir", ram);
        dialog.ini_file_change_Click();
        EXPECT_EQ(settings::systemfolder, home) << "nothing moves while the dialog is open";
        dialog.ini_file_nochange_Click();
    });
    // Closing does two things together: it copies the system files to the RAM disk and then points
    // the live folders at it. The file must go on naming the home folder, so that the way back
    // isn't lost.
    EXPECT_EQ(settings::systemfolder, ram);
    EXPECT_EQ(settings::pricefolder, ram);
    EXPECT_TRUE(fs::exists(fs::path(ram) / "qarn.sys"));
    EXPECT_NE(readBytes(ini()).find("\r\nsystem_dir=" + home + "\r\n"), std::string::npos)
        << "the file keeps the home folders";

    withdialog([&](app::ini_Form& dialog) {
        EXPECT_EQ(dialog.text("system_dir"), home) << "the page shows the home folders";
        EXPECT_EQ(settings::systemfolder, ram) << "while the live ones stay on the RAM disk";
        dialog.settext("ramdisk_dir", "");
        // Storing the empty box gives up the RAM disk, and closing brings the live folders home.
        // This works because the page was filled with the home folders; had it shown the live
        // ones, this update would have written the RAM disk's path as system_dir.
        dialog.ini_file_change_Click();
        dialog.ini_file_nochange_Click();
    });
    EXPECT_EQ(settings::systemfolder, home);
    EXPECT_EQ(settings::ramdiskfolder, "");
    EXPECT_NE(readBytes(ini()).find("\r\nsystem_dir=" + home + "\r\n"), std::string::npos);
}

TEST_F(SettingsDialogRoad, TheWindowsPointTheFoldersAtTheRamDiskOnlyOnceItWasFilled)
{
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    // The function reads the globals anew at each call and returns copies, so the list kept as
    // home isn't changed when the settings move later.
    const auto folders = [] {
        return std::vector<std::string>{settings::systemfolder, settings::pricefolder, settings::minutefolder};
    };
    const std::vector<std::string> home = folders();
    // The folders while the polling window is open.
    const auto pollingopened = [&] {
        // The answer comes before the trigger, since the question is asked while the polling
        // window opens. The folders must be read before the window is ended, as the test is about
        // what it records into. If the window is missing, the failure is noted and the test goes
        // on.
        notifier.queueAnswer(platform::Answer::No);  // one stock per request
        chart()->findChild<QAction*>("mnu_daily_select")->trigger();
        settle();
        auto* polling = chart()->findChild<download::dailyget_Form*>("dailyget_Form");
        EXPECT_NE(polling, nullptr);
        const std::vector<std::string> seen = folders();
        if (polling != nullptr) {
            QTest::mouseClick(polling->end_cmd, Qt::LeftButton);
            settle();
        }
        return seen;
    };
    TempFolder longterm;
    // 分足ディレクトリの選択 answered: Yes takes the long-term files, No the standard ones
    // with the folders of the settings file.
    const auto minutefolderchosen = [&](platform::Answer answer) {
        // The long-term folder and its file count are set before the menu item is triggered, so
        // that Yes finds a folder to switch to. The item's question uses up one queued answer per
        // call.
        settings::fulldayminutefolder = longterm.path().string() + "/";
        settings::FullDaytimeFilecount = settings::minutefilecount;
        notifier.queueAnswer(answer);
        chart()->findChild<QAction*>("Long_Time_dir")->trigger();
        settle();
    };

    // A RAM disk that is not there yet: the dialog's closing fails to fill it and says so.
    TempFolder ramdisk;
    // The path names a subfolder that hasn't been created, so filling it fails at closing. The
    // setting still keeps the path, which means that a RAM-disk folder being set doesn't prove
    // that it holds files; the steps below check that the windows tell the two apart.
    const std::string ram = (ramdisk.path() / "ram").string() + "/";
    withdialog([&](app::ini_Form& dialog) {
        dialog.settext("ramdisk_dir", ram);
        dialog.ini_file_change_Click();
        dialog.ini_file_nochange_Click();
    });
    EXPECT_EQ(notifier.shown().back().icon, platform::MessageIcon::Error);
    EXPECT_EQ(settings::ramdiskfolder, ram);
    EXPECT_EQ(folders(), home);
    EXPECT_EQ(pollingopened(), home) << "nothing is recorded into a RAM disk never filled";
    minutefolderchosen(platform::Answer::No);
    EXPECT_EQ(folders(), home) << "the settings file names the RAM disk, which was never filled";

    // Once the RAM disk is there, the dialog's closing fills it, and the windows that point
    // the folders elsewhere point them back at it.
    fs::create_directories(ram);
    // The dialog is opened and closed without an edit, which shows that closing tries the filling
    // again by itself. Now that the directory exists it succeeds, and all three folders move
    // there.
    withdialog([&](app::ini_Form& dialog) { dialog.ini_file_nochange_Click(); });
    const std::vector<std::string> onramdisk(3, ram);
    EXPECT_EQ(folders(), onramdisk);
    // The minute folder is first sent to the long-term files, so that the polling window has
    // something to bring back. Without this step the folders would already be right and the next
    // check would prove nothing.
    minutefolderchosen(platform::Answer::Yes);
    EXPECT_EQ(settings::minutefolder, longterm.path().string() + "/");
    EXPECT_EQ(pollingopened(), onramdisk);
    minutefolderchosen(platform::Answer::No);
    EXPECT_EQ(folders(), onramdisk);
    // Five answers were queued, two for the polling window and three for the minute folder. None
    // left over means that each question was really asked, which the folder checks alone wouldn't
    // show.
    EXPECT_EQ(notifier.unusedAnswers(), 0U);
}

TEST_F(SettingsDialogRoad, UnderADecimalCommaLocaleFractionsStillReadWithAPoint)
{
    // The object keeps the locale for the whole test, so the start, the dialog and the writing of
    // the file all run under it. A machine without such a locale skips the test.
    DecimalCommaLocale comma;
    if (!comma.active()) {
        GTEST_SKIP() << "no decimal-comma locale on this machine";
    }
    start();
    withdialog([&](app::ini_Form& dialog) {
        dialog.settext("key_text", "2.5");
        dialog.boxleave("key_text");
        EXPECT_EQ(dialog.text("key_text"), "2.5");
        // Leaving the box drops the sign and the last zero, giving 3.5. This value is the telling
        // one: read whole it rounds to 4, but a reader that stopped at the point would store 3.
        // With 2.5 both ways end at 2.
        dialog.settext("daymargin_text", "-3.50");
        dialog.boxleave("daymargin_text");
        EXPECT_EQ(dialog.text("daymargin_text"), "3.5");
        dialog.ini_file_change_Click();
        notifier.queueAnswer(platform::Answer::No);  // 2.5 still differs from the stored 2
        dialog.ini_file_nochange_Click();
    });
    EXPECT_EQ(settings::key_teiritu, 2);
    EXPECT_EQ(settings::daymargin, 4);
    EXPECT_NE(readBytes(ini()).find("\r\nkey_teiritu=2\r\n"), std::string::npos);
}

TEST_F(SettingsDialogRoad, EveryPageOpensWholeAndTheHelpFollowsTheTab)
{
    start();
    withdialog([&](app::ini_Form& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("株ぽるてむ(初期設定)"));
        EXPECT_EQ(dialog.SSTab1()->count(), 16);
        EXPECT_EQ(dialog.SSTab1()->currentIndex(), 0) << "the dialog opens on パス";
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The larger of the screen and 1280 x 1024 is the limit, so a small test screen, say 800 x
        // 600, doesn't make the check stricter than 1280 x 1024.
        EXPECT_LE(dialog.width(), std::max(screen.width(), 1280));
        EXPECT_LE(dialog.height(), std::max(screen.height(), 1024));
        for (int tab = 0; tab < dialog.SSTab1()->count(); ++tab) {
            // A page gets its final size only when it is shown, so each is brought to the front
            // before it is measured. A page smaller than its minimum size hint would have its
            // contents squeezed or cut off.
            dialog.SSTab1()->setCurrentIndex(tab);
            QWidget* page = dialog.SSTab1()->currentWidget();
            const QSize wanted = page->minimumSizeHint();
            EXPECT_GE(page->width(), wanted.width()) << tab;
            EXPECT_GE(page->height(), wanted.height()) << tab;
            look(("settings_page_" + std::to_string(tab)).c_str(), &dialog);
        }
        dialog.ini_file_nochange_Click();
    });
}

TEST_F(SettingsDialogRoad, ALoaderThatCannotReadItsFileOpensTheDialog)
{
    // The settings name a system folder whose kana index cannot be read; the user points
    // the dialog at the real one.
    store.kanaindex();
    TempFolder wrong;
    // A directory under the index's name exists but can't be read as a file, so the loader fails
    // although something is there.
    fs::create_directory(wrong / "qarn.ind");
    const std::string real = home.path().string() + "/";
    // The file must be in place before the start, which is what reads it. It holds just the one
    // key, so the only thing that leads the start to the wrong folder is this line.
    writeBytes(home / "qarn.ini", "[Bus]\r\nsystem_dir=" + wrong.path().string() + "/\r\n");
    notifier.queueAnswer(platform::Answer::Yes);
    bool opened = false;
    // The dialog comes up during the start and not from the menu, so the usual helper can't be
    // used and the handler is registered by hand. The Yes queued above is the reply to the
    // loader's question that leads to the dialog.
    onnextmodal([&](QWidget& modal) {
        auto* dialog = qobject_cast<app::ini_Form*>(&modal);
        ASSERT_NE(dialog, nullptr) << modal.metaObject()->className();
        opened = true;
        dialog->settext("system_dir", real);
        dialog->ini_file_change_Click();
        dialog->ini_file_nochange_Click();
    });
    start();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(told("初期設定ファイルで指定した場所にqarn.indがありません。"));
    // The start ends on the folder entered in the dialog, and a count above zero shows that the
    // index was loaded again from there. Without that second load the program would run on with an
    // empty index.
    EXPECT_EQ(settings::systemfolder, real);
    EXPECT_GT(store::kanaindexcount, 0);
}

}  // namespace
}  // namespace qarn::testing
