// The formula pages of both settings dialogs as a user meets them: opened from the main
// window's menu, rows handed to a scripted expression editor, scale modes typed and chosen
// in the prompt, the previous-close switch, and what reaches qarn.ini byte for byte.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <map>

#include "analysis/editor/expression_uses.h"
#include "app/ini2_form.h"
#include "app/ini_form.h"
#include "app/mdiform1_form.h"
#include "platform/encoding.h"
#include "settings/ini_sections.h"
#include "settings/settings.h"
#include "settings/settings_hooks.h"
#include "support/settings_dialog_road.h"

namespace qarn::testing {
namespace {

namespace fs = std::filesystem;

/// What the scripted editor does: ＯＫ with what the window's boxes hold, or キャンセル.
struct EditorScript {
    // Stays false until a test sets it, so an untouched script plays キャンセル and its window fields
    // are not read.
    bool ok = false;
    analysis::ExpressionFields window;
};

// The scripted editor and the test share two fields: the test fills script before a click, and the
// hook leaves in handed the row it was given. withdialog opens a dialog through the menu and runs
// the test's body while that dialog is modal, so each body has to close its dialog itself.
class FormulaPagesRoad : public SettingsDialogRoadBase {
protected:
    /// Starts the program with the scripted editor in place of the editor's window: the row
    /// goes into the use's transfer globals, ＯＫ writes them as the window would, and the
    /// globals come back into the row.
    void startwitheditor()
    {
        start();
        // The lambda captures the fixture, not a copy of the script, so script is read anew at
        // each call and a test can change the outcome between two clicks with the hook installed
        // once.
        settings::settingshooks().expressionedit = [this](settings::ExpressionRow& row) {
            // Copied before the globals are touched, so handed shows what the dialog passed in and
            // not what the editor gave back.
            handed = row;
            analysis::expressionrowput(row);
            // Without ＯＫ the row still makes the round trip through the globals, put and then
            // taken. The first click in exchange therefore also checks that this trip alone alters
            // nothing.
            if (script.ok) {
                analysis::expressionhandback(row.exprmode, script.window);
            }
            analysis::expressionrowtake(row);
        };
    }

    template <typename Form>
    void withdialog(const char* item, const std::function<void(Form&)>& body)
    {
        // Set inside the modal callback and read after choose returns. Without it, a menu item
        // that opened nothing would skip the body and its checks without any failure.
        bool opened = false;
        onnextmodal([&](QWidget& modal) {
            auto* dialog = dynamic_cast<Form*>(&modal);
            // ASSERT leaves only this lambda. With the wrong kind of dialog, opened stays false,
            // so the check after choose fails too and names the menu item.
            ASSERT_NE(dialog, nullptr) << modal.metaObject()->className();
            opened = true;
            body(*dialog);
        });
        choose(item);
        EXPECT_TRUE(opened) << item;
    }
    void first(const std::function<void(app::ini_Form&)>& body) { withdialog<app::ini_Form>("qarn_ini", body); }
    void second(const std::function<void(app::ini2_Form&)>& body) { withdialog<app::ini2_Form>("qarn_ini2", body); }

    EditorScript script;
    settings::ExpressionRow handed;
};

/// The file with the key's line in [ChartDisplay] or [StockRanking] given a new value (in
/// code page 932, as the file holds its text).
std::string withkeyvalue(std::string bytes, const std::string& key, const std::string& utf8)
{
    const std::string value = platform::cp932FromUtf8(utf8);
    // The leading line break and the trailing = tie the match to a whole key: complex_title1 does
    // not match the line of complex_title11. A key on the very first line of the file would not be
    // found, as no line break precedes it.
    const std::size_t line = bytes.find("\r\n" + key + "=");
    EXPECT_NE(line, std::string::npos) << key;
    // EXPECT_NE reports the missing key but lets the function go on. Without this return, npos + 2
    // would wrap round to 1 and the replacement would land near the start of the file.
    if (line == std::string::npos) {
        return bytes;
    }
    // Skips the line break (2), the key and the = (1). With ranksortkey, 11 characters, found at
    // 100, the value starts at 114.
    const std::size_t from = line + 2 + key.size() + 1;
    // The old value runs to the next line break, which stays in place. An empty old value has
    // length 0, so the new one is simply inserted.
    return bytes.replace(from, bytes.find("\r\n", from) - from, value);
}

// ---- The editor exchange ----------------------------------------------------------------------

struct Opener {
    bool seconddialog;
    // The page has to be in front before the click, because exchange insists that the button is
    // visible.
    int tab;
    const char* button;
    const char* name;
    const char* formula;
    const char* title;        // the title box or label handed over with the row; "" for none
    // Modes 1 and 4 are the rows without a title of their own; exchange relies on this when it
    // decides whether the window's title should come back.
    std::int16_t exprmode;
    // Equals the row's index in the button name, except for the second dialog's minute columns:
    // rows 0 and 11 both hand over 9.
    std::int16_t slot;
    const char* emptyname;    // after ＯＫ with an empty formula; nullptr: the row's own name
    const char* emptytitle;   // the same for the title
};

// From the editor's table of uses: the placeholder names of the data rows, the fixed titles
// of the chart rows, and the minute columns' slot 9, which keeps the name.
constexpr Opener openers[] = {
    {false, 8, "kabudata_cmd(0)", "kabudata1_txt(0)", "kabudata2_txt(0)", "", 1, 0, "予備１", nullptr},
    {false, 8, "kabudata_cmd(4)", "kabudata1_txt(4)", "kabudata2_txt(4)", "", 1, 4, "予備２", nullptr},
    {false, 8, "kabudata_cmd(7)", "kabudata1_txt(7)", "kabudata2_txt(7)", "", 1, 7, "予備２", nullptr},
    {false, 8, "kabudata_cmd(8)", "kabudata1_txt(8)", "kabudata2_txt(8)", "", 1, 8, "予備３", nullptr},
    {false, 9, "kabusaya_cmd(3)", "kabusaya1_txt(3)", "kabusaya2_txt(3)", "", 4, 3, "予備４", nullptr},
    {false, 11, "rankdata_cmd(5)", "rankdata1_txt(5)", "rankdata2_txt(5)", "ranktitle_Label(5)", 2, 5, "予備６", ""},
    {false, 10, "originaldata_cmd(1)", "originaldata1_txt(1)", "originaldata2_txt(1)", "originaltitle_txt(0)", 3, 1,
     "", "オリジナルチャート"},
    {false, 10, "originaldata_cmd(3)", "originaldata1_txt(3)", "originaldata2_txt(3)", "originaltitle_txt(1)", 3, 3,
     "", "オリジナルチャート２"},
    {false, 10, "originaldata_cmd(6)", "originaldata1_txt(6)", "originaldata2_txt(6)", "originaltitle_txt(2)", 3, 6,
     "", "オリジナルチャート３"},
    {false, 12, "complexdata_cmd(0)", "complexdata1_txt(0)", "complexdata2_txt(0)", "complextitle_txt(0)", 6, 0, "",
     "複合チャート１"},
    {false, 13, "complex2data_cmd(2)", "complex2data1_txt(2)", "complex2data2_txt(2)", "complex2title_txt(2)", 7, 2,
     "", "週足複合チャート３"},
    {false, 14, "complex3data_cmd(5)", "complex3data1_txt(5)", "complex3data2_txt(5)", "complex3title_txt(5)", 8, 5,
     "", "月足複合チャート６"},
    {false, 15, "complex4data_cmd(1)", "complex4data1_txt(1)", "complex4data2_txt(1)", "complex4title_txt(1)", 9, 1,
     "", "分足複合チャート２"},
    {true, 0, "complex5data_cmd(0)", "complex5data1_txt(0)", "complex5data2_txt(0)", "complex5title_txt(0)", 9, 0, "",
     "分足複合チャート１"},
    {true, 3, "complex8data_cmd(5)", "complex8data1_txt(5)", "complex8data2_txt(5)", "complex8title_txt(5)", 9, 5, "",
     "分足複合チャート６"},
    {true, 5, "complex9data_cmd(0)", "complex9data1_txt(0)", "complex9data2_txt(0)", "complex9title_txt(0)", 9, 0, "",
     "分足複合チャート１"},
    {true, 4, "kabudata_cmd(0)", "kabudata1_txt(0)", "kabudata2_txt(0)", "", 1, 9, nullptr, nullptr},
    {true, 6, "kabudata_cmd(11)", "kabudata1_txt(11)", "kabudata2_txt(11)", "", 1, 9, nullptr, nullptr},
};

// Plays three rounds on one row: キャンセル, ＯＫ with all fields filled, ＯＫ with an empty formula. The
// rounds build on each other, since the third expects names left by the second. handed is a
// reference to the fixture's field, so it shows the newest row after each click. The row stays
// edited, which is why the callers meet a closing question.
void exchange(app::SettingsForm& dialog, const Opener& opener, EditorScript& script,
              const settings::ExpressionRow& handed)
{
    SCOPED_TRACE(opener.button);
    // The values before any click are kept, as the first round must bring back exactly these and
    // the colour must outlast all three.
    const std::string title = opener.title[0] != '\0' ? dialog.text(opener.title) : std::string();
    const std::string name = dialog.text(opener.name);
    const std::string formula = dialog.text(opener.formula);
    const std::int32_t colour = dialog.colour(opener.name);
    dialog.SSTab1()->setCurrentIndex(opener.tab);
    // A real mouse click on the button, so the path from the widget to the hook is covered as
    // well. The ASSERTs end only this lambda; the checks that follow a click still run.
    auto click = [&] {
        auto* button = dialog.findChild<QPushButton*>(QString::fromUtf8(opener.button));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    };
    auto rowis = [&](const std::string& wantname, const std::string& wantformula, const std::string& wanttitle) {
        EXPECT_EQ(dialog.text(opener.name), wantname);
        EXPECT_EQ(dialog.text(opener.formula), wantformula);
        // Rows without a title control have nothing to read here, so the title wanted for them is
        // ignored.
        if (opener.title[0] != '\0') {
            EXPECT_EQ(dialog.text(opener.title), wanttitle);
        }
    };

    script = {false, {}};
    click();
    EXPECT_EQ(handed.exprmode, opener.exprmode);
    EXPECT_EQ(handed.slot, opener.slot);
    EXPECT_EQ(handed.name, name);
    EXPECT_EQ(handed.formula, formula);
    EXPECT_EQ(handed.title, title);
    rowis(name, formula, title);  // キャンセル: the row as it was

    // The formula is given with a line break in it and comes back on one line: the break is
    // dropped, while the space after the + is kept.
    script = {true, {"新項目", "終値(0)\r\n+ 1", "新題"}};
    click();
    // The window's title reaches the row only in modes that have one; in modes 1 and 4 the title
    // handed over stays.
    const bool hastitle = opener.exprmode != 1 && opener.exprmode != 4;
    rowis("新項目", "終値(0)+ 1", hastitle ? "新題" : title);

    // With an empty formula the name and title typed beside it are not taken. A row falls back to
    // its placeholder, or, where the table has nullptr, keeps the 新項目 of the round before.
    script = {true, {"残る名", "", "残る題"}};
    click();
    // nullptr and "" mean different things here: the ranking row's "" says that its title is
    // cleared, whereas nullptr says that the title is left alone.
    rowis(opener.emptyname != nullptr ? opener.emptyname : "新項目", "",
          opener.emptytitle != nullptr ? opener.emptytitle : (hastitle ? "新題" : title));
    EXPECT_EQ(dialog.colour(opener.name), colour) << "the line colour stays";
}

TEST_F(FormulaPagesRoad, EveryOpenerRowGoesToTheEditorAndBackWhateverTheOutcome)
{
    startwitheditor();
    first([&](app::ini_Form& dialog) {
        // All rows of one dialog are exchanged in a single opening, so a row that disturbed the
        // editor's globals for the next one would show up in the next row's checks.
        for (const Opener& opener : openers) {
            if (!opener.seconddialog) {
                exchange(dialog, opener, script, handed);
            }
        }
        // The answer is queued before the click handler is called, because the question is asked
        // inside that call. No drops the edits, and the next dialog starts from the stored
        // settings.
        notifier.queueAnswer(platform::Answer::No);
        dialog.ini_file_nochange_Click();
    });
    second([&](app::ini2_Form& dialog) {
        for (const Opener& opener : openers) {
            if (opener.seconddialog) {
                exchange(dialog, opener, script, handed);
            }
        }
        notifier.queueAnswer(platform::Answer::No);
        dialog.ini_file_nochange_Click();
    });
    // One question from each dialog. The exchanges themselves ask nothing, so any further question
    // would show in this count.
    EXPECT_EQ(questions(), 2U) << "the edits through the editor count at closing";
}

TEST_F(FormulaPagesRoad, ADoubleClickOnAnItemNameChoosesTheLineColour)
{
    start();
    second([&](app::ini2_Form& dialog) {
        // The double click is sent to the real box, so its page is brought to the front first.
        dialog.SSTab1()->setCurrentIndex(2);
        auto* name = qobject_cast<QLineEdit*>(dialog.control("complex7data1_txt(1)"));
        ASSERT_NE(name, nullptr);
        nextcolour(QColor(1, 2, 3));
        QTest::mouseDClick(name, Qt::LeftButton);
        // Red is in the lowest byte, then green, then blue: 1 + 512 + 196608 = 197121. Three
        // different parts would reveal a swapped order.
        EXPECT_EQ(dialog.colour("complex7data1_txt(1)"), 1 + 2 * 256 + 3 * 65536);
        // No colour stands for a cancelled chooser. The box already holds a colour other than its
        // first one, so a reset to the old value would be noticed.
        nextcolour(std::nullopt);
        QTest::mouseDClick(name, Qt::LeftButton);
        EXPECT_EQ(dialog.colour("complex7data1_txt(1)"), 1 + 2 * 256 + 3 * 65536) << "キャンセル keeps the colour";
        notifier.queueAnswer(platform::Answer::Yes);
        dialog.ini_file_nochange_Click();
    });
    // Row index 1 of set 7 is setting 72: the set's digit comes first, then the row counted from
    // 1.
    EXPECT_EQ(settings::complex72_color, 1 + 2 * 256 + 3 * 65536);
}

// ---- Scale modes and the previous-close switch --------------------------------------------------

TEST_F(FormulaPagesRoad, ScaleModesThroughThePromptAndWhenTheFocusLeaves)
{
    start();
    first([&](app::ini_Form& dialog) {
        dialog.SSTab1()->setCurrentIndex(12);
        const std::string daily = "complexmaxminid_txt(0)";
        notifier.queueInput("20");
        dialog.boxopen(daily);
        EXPECT_EQ(dialog.text(daily), "20") << "offered by no line of the prompt, accepted all the same";
        // The prompt starts from what the box held before the answer, here 0, and not from the 20
        // just entered.
        EXPECT_EQ(notifier.shown().back().initial, "0");
        EXPECT_EQ(notifier.shown().back().text.find("　４："), std::string::npos);
        // The daily prompt has no line for 4, and the value is turned into 0 and not refused with
        // the old value kept: the box held 20 before.
        notifier.queueInput("4");
        dialog.boxopen(daily);
        EXPECT_EQ(dialog.text(daily), "0");
        // A value other than 0 is set first, so that leaving the box alone can be told from
        // resetting it.
        dialog.settext(daily, "3");
        notifier.queueInput(std::nullopt);
        dialog.boxopen(daily);
        notifier.queueInput("");
        dialog.boxopen(daily);
        EXPECT_EQ(dialog.text(daily), "3") << "キャンセル and an empty answer leave the box";

        // A fraction such as 2.5 is stored as 2 in a daily box, but 3.5 would round to 4, which
        // the daily sets do not take, so leaving the box gives 0. The minute box below keeps the
        // same 3.5, since 4 is valid there.
        dialog.settext(daily, "3.5");
        dialog.boxleave(daily);
        EXPECT_EQ(dialog.text(daily), "0");
        dialog.SSTab1()->setCurrentIndex(15);
        auto* minute = qobject_cast<QLineEdit*>(dialog.control("complex4maxminid_txt(2)"));
        ASSERT_NE(minute, nullptr);
        // Focus and selection come before the keys, so that the typed text replaces the old value
        // and moving to the next box causes a true loss of focus.
        minute->setFocus();
        minute->selectAll();
        QTest::keyClicks(minute, QStringLiteral("3.5"));
        dialog.control("complex4maxminid_txt(3)")->setFocus();  // the user moves on
        // The text stays as typed and only the stored setting is rounded: complex43_maxminid is 4
        // after closing.
        EXPECT_EQ(minute->text(), QStringLiteral("3.5"));
        notifier.queueInput("4");
        dialog.boxopen("complex4maxminid_txt(0)");
        EXPECT_NE(notifier.shown().back().text.find("　４："), std::string::npos);
        EXPECT_EQ(dialog.text("complex4maxminid_txt(0)"), "4");

        // The original charts' boxes take any text while typed; closing counts it as 0.
        dialog.settext("originalmaxminid3", "ＩＤ");
        dialog.boxleave("originalmaxminid3");
        EXPECT_EQ(dialog.text("originalmaxminid3"), "ＩＤ");
        // Yes stores the boxes on closing through the window itself, not through the 終了 button's
        // handler.
        notifier.queueAnswer(platform::Answer::Yes);
        dialog.close();
    });
    EXPECT_EQ(settings::complex1_maxminid, 0);
    EXPECT_EQ(settings::complex43_maxminid, 4);
    EXPECT_EQ(settings::complex41_maxminid, 4);
    // ＩＤ is no number, so it was left in the box when the focus went and became 0 only when the
    // dialog was stored.
    EXPECT_EQ(settings::originalmaxminid3, 0);
    second([&](app::ini2_Form& dialog) {
        notifier.queueInput("4");
        dialog.boxopen("complex9maxminid_txt(0)");
        EXPECT_EQ(dialog.text("complex9maxminid_txt(0)"), "4");
        // 5 lies just above the highest mode offered for minute charts and ends as 0, although 10
        // and 20 are accepted: the check is not a simple upper limit.
        notifier.queueInput("5");
        dialog.boxopen("complex5maxminid_txt(0)");
        EXPECT_EQ(dialog.text("complex5maxminid_txt(0)"), "0");
        // Only the text is set and boxleave is not called, so nothing has looked at the -1 before
        // closing starts.
        dialog.settext("complex7maxminid_txt(0)", "-1");
        notifier.queueAnswer(platform::Answer::Yes);
        dialog.close();  // the box still holding -1 is checked first
    });
    EXPECT_EQ(settings::complex91_maxminid, 4);
    EXPECT_EQ(settings::complex51_maxminid, 0);
    EXPECT_EQ(settings::complex71_maxminid, 0);
}

// The flag behind the switch has no control of its own. It shows only in the check box's caption
// and is changed by a right click with Shift and Ctrl, so the tests follow caption, tick and flag
// separately.
TEST_F(FormulaPagesRoad, ThePreviousCloseSwitchChangesTheCaptionNotTheTick)
{
    start();
    first([&](app::ini_Form& dialog) {
        dialog.SSTab1()->setCurrentIndex(15);
        auto* check = qobject_cast<QCheckBox*>(dialog.control("complex_dailychart_check"));
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->text(), QStringLiteral("分足チャート表示"));
        // Remembered because the same click lands on a check box, where it must not toggle the
        // tick.
        const bool tick = check->isChecked();
        // The arguments are the button, 1 for left and 2 for right, and the sum of the keys held:
        // Shift 1, Ctrl 2, Alt 4. Only right with exactly 3 asks the question, so 1 and 7 are both
        // turned away.
        dialog.checkmouse("complex_dailychart_check", 2, 1);  // Shift alone
        dialog.checkmouse("complex_dailychart_check", 2, 7);  // with Alt
        dialog.checkmouse("complex_dailychart_check", 1, 3);  // the left button
        dialog.checkmouse("complex_daychart_check", 2, 3);    // the daily set has no switch
        EXPECT_EQ(questions(), 0U);
        notifier.queueAnswer(platform::Answer::Yes);
        // The calls above went straight to the handler; this one goes through the widget and shows
        // that Qt's button and modifiers are translated into 2 and 3.
        QTest::mouseClick(check, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_EQ(notifier.shown().back().text, "前日終値線を抑止しますか？");
        EXPECT_EQ(notifier.shown().back().icon, platform::MessageIcon::Information);
        EXPECT_EQ(check->text(), QStringLiteral("分足チャート表示（前日線抑止）"));
        EXPECT_EQ(check->isChecked(), tick);
        notifier.queueAnswer(platform::Answer::Yes);
        dialog.ini_file_nochange_Click();
    });
    EXPECT_EQ(questions(), 2U) << "the flag alone brings the closing question";
    // A true flag is written as -1, not 1.
    EXPECT_NE(readBytes(ini()).find("\r\ncomplex_dailychart_yesterdayline_erase=-1\r\n"), std::string::npos);

    // The flag is set straight in the settings before the dialog opens, so the caption has to come
    // from the setting and not from a click.
    settings::complex_dailychart52_yesterdayline_erase = -1;
    second([&](app::ini2_Form& dialog) {
        auto* last = qobject_cast<QCheckBox*>(dialog.control("complex_dailychart52_check"));
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->text(), QStringLiteral("分足チャート表示（前日線抑止）"));
        dialog.checkmouse("complex_dailychart52_check", 2, 3);  // chart 5's second set has no switch
        EXPECT_EQ(questions(), 2U);
        // The answer is used by the next call, not by the one before it: the question count stands
        // at 2 up to here and at 3 after.
        notifier.queueAnswer(platform::Answer::No);
        dialog.checkmouse("complex_dailychart2_check", 2, 3);
        EXPECT_EQ(questions(), 3U);
        dialog.ini_file_nochange_Click();  // No to a flag already false: nothing changed
    });
    EXPECT_EQ(questions(), 3U);
}

// ---- Both dialogs stored in full ----------------------------------------------------------------

/// One edit of a field and what its key then holds in qarn.ini.
struct SettingsEdit {
    std::string control;
    // Selects the setter in applysettingsedit and with it the form of value: "1" or "0" for check,
    // a decimal number for colour, list and option.
    enum { text, check, colour, list, option } how;
    std::string value;
    std::string key;
    // Kept apart from value because the two can differ: list index 4 is stored as 5, and a typed
    // scale of 2.5 as 2.
    std::string stored;
};

/// The edits of a composite-chart set: controls named by prefix C, keys by prefix K, the
/// title keys by the set's digit; scale modes given as typed and as stored.
void compositeedits(std::vector<SettingsEdit>& edits, app::SettingsForm& dialog, const std::string& c, const std::string& k,
                    const std::string& digit, const std::string& pricebar, const char* const (&scales)[6][2], int& unique)
{
    for (int row = 0; row < 6; ++row) {
        const std::string r = "(" + std::to_string(row) + ")";
        const std::string n = std::to_string(row + 1);
        // The opposite of the present tick, so that each check edit is a real change. This needs
        // the dialog as it was opened, before any edit of the list is applied.
        const bool tick = !dialog.checked(c + "_check" + r);
        edits.push_back({c + "_check" + r, SettingsEdit::check, tick ? "1" : "0", k + n + "_check", tick ? "1" : "0"});
        // The running number makes each value differ from the others, so a control wired to a
        // neighbour's key gives a wrong file and not a lucky match.
        const std::string name = "名" + std::to_string(++unique);
        edits.push_back({c + "data1_txt" + r, SettingsEdit::text, name, k + n + "_koumoku", name});
        const std::string formula = "終値(" + std::to_string(++unique) + ")";
        edits.push_back({c + "data2_txt" + r, SettingsEdit::text, formula, k + n + "_analysis", formula});
        const std::string colour = std::to_string(++unique);
        edits.push_back({c + "data1_txt" + r, SettingsEdit::colour, colour, k + n + "_color", colour});
        // The space at the end is part of the test: it has to reach the file untrimmed. The title
        // key joins the set's digit and the row, so row 0 gives complex_title1 with an empty digit
        // and complex_title21 for set 2.
        const std::string title = "題 " + std::to_string(++unique) + " ";
        edits.push_back({c + "title_txt" + r, SettingsEdit::text, title, "complex_title" + digit + n, title});
        edits.push_back({c + "maxminid_txt" + r, SettingsEdit::text, scales[row][0], k + n + "_maxminid", scales[row][1]});
    }
    const bool tick = !dialog.checked(pricebar);
    // The price bar's check box and its key share one name.
    edits.push_back({pricebar, SettingsEdit::check, tick ? "1" : "0", pricebar, tick ? "1" : "0"});
}

// Pairs consecutive rows with consecutive keys, each with its own start. From row 3 with first key
// 1 and count 3, kabudata1_txt(3) to (5) go to weekkoumoku1 to 3.
void itemedits(std::vector<SettingsEdit>& edits, const std::string& names, const std::string& formulas, int firstrow,
               int count, const std::string& namekey, const std::string& formulakey, int firstkey, int& unique)
{
    for (int i = 0; i < count; ++i) {
        const std::string r = "(" + std::to_string(firstrow + i) + ")";
        const std::string key = std::to_string(firstkey + i);
        // Names get a space in front and formulas one at the end, so trimming on either side would
        // change the stored bytes.
        const std::string name = " 項目" + std::to_string(++unique);
        edits.push_back({names + r, SettingsEdit::text, name, namekey + key, name});
        const std::string formula = "高値(" + std::to_string(++unique) + ") ";
        edits.push_back({formulas + r, SettingsEdit::text, formula, formulakey + key, formula});
    }
}

// Uses the dialog's own setters by control name. A value that is no number would make std::stoi
// throw for colour, list and option.
void applysettingsedit(app::SettingsForm& dialog, const SettingsEdit& edit)
{
    switch (edit.how) {
    case SettingsEdit::text: dialog.settext(edit.control, edit.value); break;
    case SettingsEdit::check: dialog.setchecked(edit.control, edit.value == "1"); break;
    case SettingsEdit::colour: dialog.setcolour(edit.control, std::stoi(edit.value)); break;
    case SettingsEdit::list: dialog.setlistindex(edit.control, std::stoi(edit.value)); break;
    case SettingsEdit::option: dialog.setoption(edit.control, std::stoi(edit.value)); break;
    }
}

// Each pair is the text typed and the number stored. Halves go to the even neighbour: 2.5 becomes
// 2 here, and 3.5 becomes 4 in the minute table, which also has the mode 4 that daily sets refuse.
constexpr const char* dailyscales[6][2] = {{"0", "0"}, {"2.5", "2"}, {"3", "3"}, {"10", "10"}, {"20", "20"}, {"1.0", "1"}};
constexpr const char* minutescales[6][2] = {{"4", "4"}, {"3.5", "4"}, {"0", "0"}, {"10", "10"}, {"20", "20"}, {"02", "2"}};

// Only builds the list and leaves the dialog as it is. unique is passed by reference and runs on
// into the second dialog's list, so numbered values do not repeat between the two.
std::vector<SettingsEdit> firstdialogedits(app::ini_Form& dialog, int& unique)
{
    std::vector<SettingsEdit> edits;
    itemedits(edits, "kabudata1_txt", "kabudata2_txt", 0, 3, "daykoumoku", "dayanalysis", 1, unique);
    itemedits(edits, "kabudata1_txt", "kabudata2_txt", 3, 3, "weekkoumoku", "weekanalysis", 1, unique);
    itemedits(edits, "kabudata1_txt", "kabudata2_txt", 6, 3, "monthkoumoku", "monthanalysis", 1, unique);
    itemedits(edits, "kabusaya1_txt", "kabusaya2_txt", 0, 4, "marginkoumoku", "marginanalysis", 1, unique);
    itemedits(edits, "rankdata1_txt", "rankdata2_txt", 0, 7, "rankkoumoku", "rankanalysis", 1, unique);
    for (int i = 0; i < 7; ++i) {
        const std::string title = "順位" + std::to_string(++unique);
        edits.push_back({"ranktitle_Label(" + std::to_string(i) + ")", SettingsEdit::text, title,
                         "ranktitle" + std::to_string(i + 1), title});
    }
    // The list counts from 0 and the key from 1, so index 4 is stored as 5.
    edits.push_back({"rankselect_Combo", SettingsEdit::list, "4", "ranksortkey", "5"});
    edits.push_back({"ranksearch_Option", SettingsEdit::option, "0", "ranksortarray", "0"});
    for (int row = 0; row < 7; ++row) {
        const std::string r = "(" + std::to_string(row) + ")";
        const std::string n = std::to_string(row + 1);
        const bool tick = !dialog.checked("original_check" + r);
        edits.push_back({"original_check" + r, SettingsEdit::check, tick ? "1" : "0", "original" + n + "_check", tick ? "1" : "0"});
        edits.push_back({"originaldata1_txt" + r, SettingsEdit::text, "線" + n, "original" + n + "_koumoku", "線" + n});
        // Both uses of unique give the same number, because the items of a braced list are
        // evaluated from left to right: the increment comes before the second reading.
        edits.push_back({"originaldata1_txt" + r, SettingsEdit::colour, std::to_string(++unique), "original" + n + "_color",
                         std::to_string(unique)});
        edits.push_back({"originaldata2_txt" + r, SettingsEdit::text, "安値(" + n + ")", "original" + n + "_analysis",
                         "安値(" + n + ")"});
    }
    // The first chart's controls and keys carry no number; only the second and third have a
    // suffix.
    const char* suffixes[] = {"", "2", "3"};
    const char* scales[3][2] = {{"02", "2"}, {"ＩＤ", "0"}, {"255", "255"}};
    for (int chart = 0; chart < 3; ++chart) {
        const std::string suffix = suffixes[chart];
        edits.push_back({"originaltitle_txt(" + std::to_string(chart) + ")", SettingsEdit::text, "図" + suffix,
                         "original_title" + suffix, "図" + suffix});
        edits.push_back({"originalmaxminid" + suffix, SettingsEdit::text, scales[chart][0], "originalmaxminid" + suffix,
                         scales[chart][1]});
        const bool tick = !dialog.checked("original_daychart_check" + suffix);
        edits.push_back({"original_daychart_check" + suffix, SettingsEdit::check, tick ? "1" : "0",
                         "original_daychart_check" + suffix, tick ? "1" : "0"});
    }
    // The first set has an empty digit in its title keys, and only the fourth uses the minute
    // scales.
    compositeedits(edits, dialog, "complex", "complex", "", "complex_daychart_check", dailyscales, unique);
    compositeedits(edits, dialog, "complex2", "complex2", "2", "complex_weekchart_check", dailyscales, unique);
    compositeedits(edits, dialog, "complex3", "complex3", "3", "complex_monthchart_check", dailyscales, unique);
    compositeedits(edits, dialog, "complex4", "complex4", "4", "complex_dailychart_check", minutescales, unique);
    return edits;
}

std::vector<SettingsEdit> seconddialogedits(app::ini2_Form& dialog, int& unique)
{
    std::vector<SettingsEdit> edits;
    itemedits(edits, "kabudata1_txt", "kabudata2_txt", 0, 12, "timekoumoku", "timeanalysis", 1, unique);
    // Ordered by set from 5 to 9 and indexed with set - 5. Sets 8 and 9 both belong to chart 5,
    // hence 5 and 52 at the end.
    const char* pricebars[] = {"complex_dailychart2_check", "complex_dailychart3_check", "complex_dailychart4_check",
                               "complex_dailychart5_check", "complex_dailychart52_check"};
    for (int set = 5; set <= 9; ++set) {
        const std::string s = "complex" + std::to_string(set);
        compositeedits(edits, dialog, s, s, std::to_string(set), pricebars[set - 5], minutescales, unique);
    }
    return edits;
}

TEST_F(FormulaPagesRoad, EveryFieldOfBothDialogsReachesItsKeyAndTheDialogsKeepToTheirOwnKeys)
{
    start();
    const std::string before = readBytes(ini());
    const auto registry = registryfiles();
    // withkeyvalue can replace only lines that exist, so the test stops here if the late key is
    // absent and does not report each key on its own.
    ASSERT_NE(before.find("\r\ncomplex96_maxminid="), std::string::npos) << "start-up wrote the whole file";
    // expected is always the whole file with one more line changed for each edit. Comparing all
    // bytes therefore also catches a key that was written although nothing edited it.
    std::string expected = before;
    int unique = 0;

    first([&](app::ini_Form& dialog) {
        // The list is built once, before the loop's first edit, so the ticks are read from the
        // untouched dialog.
        for (const SettingsEdit& edit : firstdialogedits(dialog, unique)) {
            applysettingsedit(dialog, edit);
            expected = withkeyvalue(expected, edit.key, edit.stored);
        }
        notifier.queueAnswer(platform::Answer::Yes);
        dialog.checkmouse("complex_dailychart_check", 2, 3);
        expected = withkeyvalue(expected, "complex_dailychart_yesterdayline_erase", "-1");
        // 更新 stores without asking and leaves the dialog open, so the file can be compared before
        // the closing question comes.
        dialog.ini_file_change_Click();
        EXPECT_EQ(readBytes(ini()), expected);
        notifier.queueAnswer(platform::Answer::No);  // the boxes holding 2.5 and 3.5 still differ
        dialog.ini_file_nochange_Click();
    });
    EXPECT_EQ(settings::rankviewsortkey, 5);
    EXPECT_EQ(settings::rankviewsortorder, 0);

    second([&](app::ini2_Form& dialog) {
        for (const SettingsEdit& edit : seconddialogedits(dialog, unique)) {
            applysettingsedit(dialog, edit);
            expected = withkeyvalue(expected, edit.key, edit.stored);
        }
        for (const char* check : {"complex_dailychart2_check", "complex_dailychart3_check", "complex_dailychart4_check",
                                  "complex_dailychart5_check"}) {
            notifier.queueAnswer(platform::Answer::Yes);
            dialog.checkmouse(check, 2, 3);
            // Six characters are the length of _check: complex_dailychart2_check becomes
            // complex_dailychart2_yesterdayline_erase. The name is copied first, as replace
            // changes the string itself.
            std::string key = check;
            expected = withkeyvalue(expected, key.replace(key.find("_check"), 6, "_yesterdayline_erase"), "-1");
        }
        // The edits are stored before the frame option is switched, so the later comparison sees
        // both. The option is written as 1, unlike the flags with their -1.
        dialog.ini_file_change_Click();
        notifier.queueAnswer(platform::Answer::Yes);
        dialog.framedoubleclick("chart52Frame");
        expected = withkeyvalue(expected, "complexchart5_idou", "1");
        EXPECT_EQ(dialog.control("chart52Frame")->property("title").toString(),
                  QStringLiteral("分足複合チャート５－２（分足チャート移動平均も表示）"));
        // The question comes from the minute boxes still showing 3.5 while the setting is 4. No
        // leaves the file as 更新 and the option wrote it.
        notifier.queueAnswer(platform::Answer::No);
        dialog.ini_file_nochange_Click();
    });
    EXPECT_EQ(readBytes(ini()), expected);
    EXPECT_EQ(registryfiles(), registry) << "neither dialog writes a registry group";

    // Each dialog stores again without an edit: neither disturbs the other's keys.
    first([&](app::ini_Form& dialog) {
        // No answer is queued, as the reopened boxes show the stored numbers and no longer the
        // typed fractions.
        dialog.ini_file_change_Click();
        dialog.ini_file_nochange_Click();
    });
    second([&](app::ini2_Form& dialog) {
        dialog.ini_file_change_Click();
        dialog.ini_file_nochange_Click();
    });
    EXPECT_EQ(readBytes(ini()), expected);
}

// ---- The second dialog's lifecycle --------------------------------------------------------------

TEST_F(FormulaPagesRoad, TheSecondDialogAsksOnlyWhenAControlDiffersFromTheSettings)
{
    start();
    const std::string before = readBytes(ini());
    // Taken after the start, so messages shown by then do not count against the dialog.
    const std::size_t shown = notifier.shown().size();
    second([&](app::ini2_Form& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("株ぽるてむ(初期設定２)"));
        EXPECT_EQ(dialog.SSTab1()->count(), 16);
        EXPECT_EQ(dialog.SSTab1()->tabText(15), QStringLiteral("予備"));
        EXPECT_FALSE(dialog.checked("complex9_check(0)")) << "chart 5's lines 7 to 12 start off";
        EXPECT_TRUE(dialog.checked("complex8_check(0)"));
        dialog.SSTab1()->setCurrentIndex(6);
        dialog.ini_file_help_Click();  // no topic on this tab
        const std::string formula = dialog.text("complex6data2_txt(1)");
        // Changing the text and putting it back must count as no change: the closing check
        // compares values and does not remember that something was touched.
        dialog.settext("complex6data2_txt(1)", formula + "+1");
        dialog.settext("complex6data2_txt(1)", formula);  // changed back
        dialog.ini_file_nochange_Click();
    });
    EXPECT_EQ(questions(), 0U);
    EXPECT_EQ(notifier.shown().size(), shown) << "no help message on tab 6 either";
    EXPECT_EQ(readBytes(ini()), before);

    second([&](app::ini2_Form& dialog) {
        // One added space is enough to differ, so the comparison does not trim.
        dialog.settext("complex7title_txt(0)", settings::complex_title71 + " ");
        notifier.queueAnswer(platform::Answer::No);
        dialog.close();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(notifier.shown().back().text, "初期設定２を更新して終了しますか?");
    EXPECT_EQ(notifier.shown().back().icon, platform::MessageIcon::Warning);
    EXPECT_EQ(readBytes(ini()), before);
    second([&](app::ini2_Form& dialog) {
        EXPECT_EQ(dialog.text("complex7title_txt(0)"), settings::complex_title71) << "the stored title again";
        dialog.settext("kabudata1_txt(5)", "列６");
        dialog.ini_file_change_Click();
        dialog.ini_file_nochange_Click();
    });
    // The single question is the one answered with No in the opening before; the count runs over
    // all openings of the test.
    EXPECT_EQ(questions(), 1U) << "更新 then 終了 asks nothing";
    EXPECT_EQ(readBytes(ini()), withkeyvalue(before, "timekoumoku6", "列６"));
}

// The frame's option takes a different road from the other fields: it is saved by its own
// question, while edits in the controls wait for 更新 or the closing answer. The test keeps one such
// edit pending throughout.
TEST_F(FormulaPagesRoad, TheChart5OptionIsWrittenAtOnceWithoutThePendingEdits)
{
    start();
    const std::string before = readBytes(ini());
    second([&](app::ini2_Form& dialog) {
        dialog.settext("complex5data1_txt(0)", "保留");
        // Queued early on purpose: had the double click on the label asked anything, the count of
        // 0 after it would fail.
        notifier.queueAnswer(platform::Answer::Yes);
        auto* frame = qobject_cast<QGroupBox*>(dialog.control("chart52Frame"));
        ASSERT_NE(frame, nullptr);
        dialog.SSTab1()->setCurrentIndex(5);
        QLabel* label = nullptr;
        for (QLabel* child : frame->findChildren<QLabel*>()) {
            label = child->text() == QStringLiteral("チャート７名：") ? child : label;
        }
        ASSERT_NE(label, nullptr);
        QTest::mouseDClick(label, Qt::LeftButton);
        EXPECT_EQ(questions(), 0U) << "a label inside the frame is not the frame";
        // The point lies four pixels inside the lower right corner, to meet the frame itself.
        // Without a point QTest would click the middle, where a child may lie.
        QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 4, frame->height() - 4));
        EXPECT_EQ(notifier.shown().back().text, "分足チャートの移動平均の値を複合チャート５に表示しますか？");
        // The file differs from the start in this one line only, so the pending item name was not
        // written along with the option.
        EXPECT_EQ(readBytes(ini()), withkeyvalue(before, "complexchart5_idou", "1"));
        notifier.queueAnswer(platform::Answer::No);
        dialog.ini_file_nochange_Click();
    });
    EXPECT_EQ(questions(), 2U) << "the pending item name still asks at closing";
    EXPECT_EQ(settings::complexchart5_idou, 1) << "No at closing does not undo the option";
    // The item name shows the setting from before the edit, so the option's own save did not carry
    // 保留 into memory either.
    EXPECT_EQ(settings::complex51_koumoku, "３分足移動平均");
    second([&](app::ini2_Form& dialog) {
        EXPECT_EQ(dialog.control("chart52Frame")->property("title").toString(),
                  QStringLiteral("分足複合チャート５－２（分足チャート移動平均も表示）"));
        notifier.queueAnswer(platform::Answer::No);
        dialog.framedoubleclick("chart52Frame");
        EXPECT_EQ(dialog.control("chart52Frame")->property("title").toString(), QStringLiteral("分足複合チャート５－２"));
        dialog.ini_file_nochange_Click();
    });
    EXPECT_EQ(questions(), 3U) << "the option alone brings no closing question";
    // Switching the option off again brings the file back byte for byte.
    EXPECT_EQ(readBytes(ini()), before);
}

TEST_F(FormulaPagesRoad, AFailedWriteOfTheSecondDialogIsToldAndNotTakenAsSaved)
{
    start();
    // The file has to go first, since a directory cannot be created under a name already taken. A
    // directory at this path then makes each attempt to write the file fail.
    fs::remove(ini());
    fs::create_directory(ini());  // qarn.ini can no longer be written
    second([&](app::ini2_Form& dialog) {
        dialog.settext("kabudata2_txt(2)", "出来高(0)");
        dialog.ini_file_change_Click();
        EXPECT_NE(notifier.shown().back().text.find("次の設定を保存できませんでした。"), std::string::npos);
        notifier.queueAnswer(platform::Answer::Yes);
        dialog.framedoubleclick("chart52Frame");
        // The newest message is the notice of the failure and not the Yes or No question, which
        // must have come before it.
        EXPECT_FALSE(notifier.shown().back().question) << "the option's write failed too, and was told";
        notifier.queueAnswer(platform::Answer::No);
        dialog.ini_file_nochange_Click();
    });
    // One question is the option's, the other the closing one. Equal controls and settings are not
    // enough to close quietly after a failed write, as the file holds neither change.
    EXPECT_EQ(questions(), 2U) << "closing asks again although the controls equal the settings";
    EXPECT_EQ(settings::timeanalysis3, "出来高(0)") << "the settings in memory hold the edit";
}

TEST_F(FormulaPagesRoad, EveryFormulaPageOpensWhole)
{
    start();
    // Shows each page in turn and compares its real size with the least its layout asks for, as a
    // smaller page would cut off controls. It has to run while the dialog is open, when sizes are
    // real.
    auto pagesfit = [this](app::SettingsForm& dialog, int from, const std::string& name) {
        for (int tab = from; tab < dialog.SSTab1()->count(); ++tab) {
            dialog.SSTab1()->setCurrentIndex(tab);
            QWidget* page = dialog.SSTab1()->currentWidget();
            const QSize wanted = page->minimumSizeHint();
            EXPECT_GE(page->width(), wanted.width()) << name << tab;
            EXPECT_GE(page->height(), wanted.height()) << name << tab;
            look((name + std::to_string(tab)).c_str(), &dialog);
        }
    };
    first([&](app::ini_Form& dialog) {
        auto* keys = qobject_cast<QComboBox*>(dialog.control("rankselect_Combo"));
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(keys->count(), 7);
        EXPECT_EQ(keys->itemText(2), QStringLiteral("３"));
        // Starts at tab 8, the first page with formula rows in this dialog; the second dialog is
        // walked from tab 0.
        pagesfit(dialog, 8, "settings_page_");
        dialog.ini_file_nochange_Click();
    });
    second([&](app::ini2_Form& dialog) {
        pagesfit(dialog, 0, "settings2_page_");
        dialog.ini_file_nochange_Click();
    });
    // Merely turning the pages must not alter a value, or closing would have asked.
    EXPECT_EQ(questions(), 0U);
}

}  // namespace
}  // namespace qarn::testing
