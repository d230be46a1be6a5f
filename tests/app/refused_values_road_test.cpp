// A value refused by a number box, in each kind of window opened from the main window: a
// message in the program's warning names the box, and the box and the settings keep what
// they had.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <span>

#include "analysis/editor/checktextmake_form.h"
#include "analysis/personal_form.h"
#include "analysis/simulation/simulation_form.h"
#include "app/ini2_form.h"
#include "app/ini_form.h"
#include "app/mdiform1_form.h"
#include "app/settings_form.h"
#include "chart/chart_state.h"
#include "chart/window/chart_form.h"
#include "common/input_brand_form.h"
#include "platform/qt_notifier.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/main_window_road.h"
#include "trades/fee_form.h"
#include "trades/tax_form.h"
#include "trades/torihiki_form.h"

namespace qarn::testing {
namespace {

// Gives unusable values to number boxes, input prompts and code boxes reached from the main
// window, then compares the message shown and what the box, the settings or the chart state hold
// afterwards. A modal window is handled by a callback given to onnextmodal before the step that
// opens it, so the registration has to come first; the same holds for answers queued on notifier.
// typeandleave drives a box by key events and returns the texts that notifier recorded meanwhile,
// and refusedin builds on it for windows opened from another window. The tests share the global
// settings and store values, which they read before and after the refusals.
class RefusedValuesRoad : public MainWindowRoad {
protected:
    /// Opens the window of the menu item and runs body in it; the window is closed after.
    template <typename Form>
    void withwindow(const char* item, const std::function<void(Form&)>& body)
    {
        // An ASSERT inside the callback leaves the lambda, not the test, and a window that never
        // opens would skip the body altogether. The flag turns both cases into a failure once
        // choose has returned.
        bool opened = false;
        onnextmodal([&](QWidget& modal) {
            auto* form = dynamic_cast<Form*>(&modal);
            ASSERT_NE(form, nullptr) << modal.metaObject()->className();
            opened = true;
            body(*form);
        });
        choose(item);
        EXPECT_TRUE(opened) << item;
    }

    /// Opens a modal window with open, types letters into its box and expects the message
    /// and the box as before.
    template <typename Form>
    void refusedin(const std::function<void()>& open, const std::function<QLineEdit*(Form&)>& boxof,
                   const std::string& message)
    {
        bool opened = false;
        onnextmodal([&](QWidget& modal) {
            auto* form = dynamic_cast<Form*>(&modal);
            ASSERT_NE(form, nullptr) << modal.metaObject()->className();
            opened = true;
            QLineEdit* box = boxof(*form);
            // The old text is read from the box itself, so the comparison holds whatever value the
            // window loaded.
            const QString before = box->text();
            // The whole list is compared, so a second message fails as surely as a missing one.
            EXPECT_EQ(typeandleave(box, QStringLiteral("abc")), std::vector<std::string>{message});
            EXPECT_EQ(box->text(), before);
        });
        open();
        EXPECT_TRUE(opened) << message;
    }

    /// Types the text into the box as a user does and leaves it with Tab; the messages shown
    /// meanwhile.
    std::vector<std::string> typeandleave(QLineEdit* box, const QString& typed)
    {
        // This count is the index of the first new message. With three messages already recorded
        // and one added by the typing, the loop below starts at 3 and returns that single text.
        const std::size_t before = notifier.shown().size();
        // Qt gives the keyboard focus to a widget of the active window, so the box's window is
        // activated before setFocus; leaving the box with Tab then is a real loss of focus.
        QApplication::setActiveWindow(box->window());
        box->setFocus(Qt::MouseFocusReason);
        // The selection makes the first key replace the old text. Without it, typing 4 into a box
        // holding 25 could give 254, which lies within 5 to 500 and would be accepted.
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
        std::vector<std::string> shown;
        for (std::size_t i = before; i < notifier.shown().size(); ++i) {
            shown.push_back(notifier.shown()[i].text);
        }
        return shown;
    }
};

/// Types the refused text again with the program's own message boxes in place of the
/// scripted answers, and looks at the message as shown; nothing unless looking.
void lookatrefusal(MainWindowRoad& road, const char* name, QLineEdit* box, const QString& typed)
{
    // The variable's presence is what counts; its value is not looked at.
    if (std::getenv("QARN_ROAD_LOOK") == nullptr) {
        return;
    }
    platform::QtNotifier shown;
    // The scope is declared after the notifier it refers to, so it is destroyed first, and the
    // scripted notifier is back when the function returns.
    platform::NotifierScope scope(shown);
    // The message is now a real modal window shown during the Tab key's handling, so the callback
    // that looks at it is registered before the key is sent.
    road.onnextmodal([&](QWidget& message) { road.look(name, &message); });
    box->setFocus(Qt::MouseFocusReason);
    box->setText(typed);
    QTest::keyClick(box, Qt::Key_Tab);
    MainWindowRoad::settle();
}

/// Shows the tab of the settings dialog that holds the control and returns its box.
QLineEdit* settingsbox(app::SettingsForm& dialog, const char* control)
{
    // A control that is missing or is no line edit gives null here; the loop is then skipped and
    // the caller has to check the result.
    auto* box = qobject_cast<QLineEdit*>(dialog.control(control));
    // A widget on a tab that is not current counts as not visible, so the tabs are turned from the
    // first until the box shows. A box already visible leaves the current tab alone.
    for (int tab = 0; box != nullptr && tab < dialog.SSTab1()->count() && !box->isVisible(); ++tab) {
        dialog.SSTab1()->setCurrentIndex(tab);
    }
    return box;
}

TEST_F(RefusedValuesRoad, TheSettingsDialogsNameTheBoxThatRefusedAValue)
{
    start();
    struct Case {
        const char* control;
        const char* typed;
        const char* message;
        const char* kept;  // nullptr: the box's value before
    };
    // The first two rows use one box: letters test the number check, and 4 tests the range, being
    // one below the lower limit of 5. Both must give the same message and leave the old value.
    const Case first[] = {
        {"dayidou_text(0)", "abc", "日足チャートの移動平均１の基準日数は５から５００までの数字で指定してください。", nullptr},
        {"dayidou_text(0)", "4", "日足チャートの移動平均１の基準日数は５から５００までの数字で指定してください。", nullptr},
        {"daymovetimer_text", "1x", "日足チャート移動時間のタイマ値は０から１００までの数字で指定してください。", nullptr},
        {"correlation_meigaracode", "9999", "銘柄コード：9999が見つかりません。", nullptr},
        {"key_second_Text", "x", "特殊キーアクションの第二銘柄直接選択は数字で指定してください。", nullptr},
        // A scale mode refused becomes 0, as its prompt gives.
        {"complexmaxminid_txt(0)", "x", "複合チャートのチャート１のＩＤは数字で指定してください。", "0"},
    };
    const Case second[] = {
        {"complex5maxminid_txt(0)", "x", "分足複合チャート２のチャート１のＩＤは数字で指定してください。", "0"},
    };
    // The rows run in order in one open dialog, so each row reads its own starting text after the
    // earlier refusals. An ASSERT here ends this lambda and not the code that called it.
    const auto run = [this](app::SettingsForm& dialog, std::span<const Case> cases) {
        for (const Case& c : cases) {
            QLineEdit* box = settingsbox(dialog, c.control);
            ASSERT_NE(box, nullptr) << c.control;
            const QString before = box->text();
            EXPECT_EQ(typeandleave(box, QString::fromUtf8(c.typed)), std::vector<std::string>{c.message}) << c.control;
            EXPECT_EQ(box->text(), c.kept != nullptr ? QString::fromUtf8(c.kept) : before) << c.control;
        }
        EXPECT_EQ(notifier.shown().back().icon, platform::MessageIcon::Warning);
    };
    withwindow<app::ini_Form>("qarn_ini", [&](app::ini_Form& dialog) {
        run(dialog, first);
        look("settings_refusal", &dialog);
        lookatrefusal(*this, "settings_refusal_message", settingsbox(dialog, "dayidou_text(0)"), QStringLiteral("abc"));
        notifier.queueAnswer(platform::Answer::No);  // the scale mode made 0 differs
        dialog.ini_file_nochange_Click();
    });
    withwindow<app::ini2_Form>("qarn_ini2", [&](app::ini2_Form& dialog) {
        run(dialog, second);
        // The question is asked inside the click, so its answer has to be queued beforehand.
        notifier.queueAnswer(platform::Answer::No);
        dialog.ini_file_nochange_Click();
    });
    // This is the setting behind the box that was given abc and 4; it is read after both dialogs
    // have closed, so a value stored on the way out would show too.
    EXPECT_EQ(settings::dayidou1_number, 25) << "nothing stored";
}

TEST_F(RefusedValuesRoad, TheSimulatorKeepsItsMoneyAndTheEditorItsItem)
{
    start();
    store::feetables.reset(1);
    store::feetableheader = {1, 1};
    withwindow<analysis::simulation_Form>("kabuka_checkselect(3)", [&](analysis::simulation_Form& form) {
        settings::simulationsettings.sim_money = 300000;  // as stored by an earlier run
        form.Money_Text()->setText(QStringLiteral("300000"));
        // The text starts with digits on purpose: a conversion that stops at the letter would give
        // 300, and one that gives up would give 0. Neither equals the 300000 expected next.
        EXPECT_EQ(typeandleave(form.Money_Text(), QStringLiteral("300k")),
                  std::vector<std::string>{"銘柄あたりの資金は数字で指定してください。"});
        EXPECT_EQ(form.Money_Text()->text(), QStringLiteral("300000")) << "not 0, which buys one unit";
        look("simulation_refusal", &form);

        // The editor from 変更...: letters in a parameter are named and the item stays.
        onnextmodal([&](QWidget& modal) {
            // This callback waits for the click on select_Command(1) further down, which opens the
            // editor while the simulator window is still open.
            auto* editor = qobject_cast<analysis::checktextmake_Form*>(&modal);
            ASSERT_NE(editor, nullptr);
            const QString formula = editor->CheckRichTextBox->toPlainText();
            // findText gives -1 for an absent item, which would clear the selection; the ASSERT on
            // the index stops the test before the handler runs without an item.
            editor->bunsekicombo->setCurrentIndex(editor->bunsekicombo->findText(QStringLiteral("移動平均")));
            ASSERT_GE(editor->bunsekicombo->currentIndex(), 0);
            // The handler is called directly, so the test does not depend on which combo box
            // signal the form listens to.
            editor->bunsekicombo_Click();
            const std::vector<std::string> left = typeandleave(editor->parmtext[0], QStringLiteral("abc"));
            EXPECT_EQ(left, std::vector<std::string>{"移動平均日数は数字で指定してください。"});
            // setText puts the letters in without the box being left, so Command1_Click meets them
            // in the parameter itself. The formula is then compared with the text read when the
            // editor opened.
            editor->parmtext[0]->setText(QStringLiteral("abc"));
            editor->parmtext[1]->setText(QStringLiteral("0"));
            editor->Command1_Click();
            EXPECT_EQ(messagetexts().back(), "移動平均日数は数字で指定してください。");
            EXPECT_EQ(editor->CheckRichTextBox->toPlainText(), formula) << "nothing inserted";
            EXPECT_EQ(editor->bunsekicombo->currentText(), QStringLiteral("移動平均")) << "the item stays";
            look("editor_refusal", editor);
            editor->Command3_Click();
        });
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("select_Command(1)")), Qt::LeftButton);
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    });
}

TEST_F(RefusedValuesRoad, TheChartsInputBoxesSayARefusedAnswerAndKeepTheView)
{
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    // The day unit and the bar count are read once, before the first answer, so the comparison
    // after the cancelled prompt covers all four attempts.
    const int unit = chart::chartstate.dayunit;
    const std::int16_t bars = settings::barsshown;
    QAction* days = chart()->viewmenuaction("view_day", 6);
    ASSERT_NE(days, nullptr);
    // One answer is no number; the others lie just outside the limits, 1 below 2 and 101 above
    // 100.
    for (const char* answer : {"abc", "1", "101"}) {
        // The prompt takes its answer from the queue while the action runs, so each trigger needs
        // one queued first.
        notifier.queueInput(answer);
        days->trigger();
        settle();
        EXPECT_EQ(messagetexts().back(), "表示日数は２から１００までの数字で指定してください。") << answer;
    }
    notifier.queueInput(std::nullopt);  // キャンセル
    days->trigger();
    settle();
    // The prompt's own text is recorded along with the messages. After a cancel it must still be
    // the last text, since a refusal would have been added behind it.
    EXPECT_NE(messagetexts().back().find("一時的に表示する画面表示日数"), std::string::npos) << "only the prompt, nothing said";
    EXPECT_EQ(chart::chartstate.dayunit, unit);
    EXPECT_EQ(settings::barsshown, bars);

    QAction* ratio = chart()->viewmenuaction("view_revision", 20);
    ASSERT_NE(ratio, nullptr);
    notifier.queueInput("x");
    ratio->trigger();
    settle();
    EXPECT_EQ(messagetexts().back(), "分割倍率は１から１０００までの数字で指定してください。");
    // The ratio is compared with a fixed 1.0 and not with a value read earlier, so this relies on
    // start leaving it at 1.
    EXPECT_EQ(store::splitratio, 1.0F);
}

TEST_F(RefusedValuesRoad, ACodeTypedIntoTheChartThatOpensNothingIsSaid)
{
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    struct Case {
        const char* typed;
        const char* message;
    };
    // The first row has the letter O in place of a zero and the second is one digit short, so both
    // fail on form. The third is well formed but names a stock that is not found, hence the other
    // message.
    const Case cases[] = {{"13O5", "銘柄コードは４桁の数字で指定してください。"},
                          {"130", "銘柄コードは４桁の数字で指定してください。"},
                          {"1999", "銘柄コード：1999が見つかりません。"}};
    for (const Case& c : cases) {
        onnextmodal([&c](QWidget& modal) {
            auto* box = qobject_cast<common::input_brand_Form*>(&modal);
            ASSERT_NE(box, nullptr) << modal.metaObject()->className();
            box->input_Text()->setText(QString::fromUtf8(c.typed));
            box->Command1()->click();
        });
        // The code box took the activation while it was open, so the window and the chart get it
        // back before the digit that opens the next box.
        QApplication::setActiveWindow(&window());
        chart()->setFocus();
        type(Qt::Key_1);
        EXPECT_EQ(messagetexts().back(), c.message) << c.typed;
        EXPECT_EQ(store::currentstockcode, 1305) << "the chart keeps its stock";
    }
    // The number of messages is compared because the last text would still be the one from the
    // 1999 row, even if closing the box said nothing.
    const std::size_t said = messagetexts().size();
    onnextmodal([](QWidget& modal) { modal.close(); });  // closed without 表示
    QApplication::setActiveWindow(&window());
    chart()->setFocus();
    type(Qt::Key_1);
    EXPECT_EQ(messagetexts().size(), said);
}

TEST_F(RefusedValuesRoad, TheSelectedStockListNamesItsCodeBox)
{
    start("/1305/");
    QAction* make = chart()->findChild<QAction*>("mnu_meigarafilemake(3)");
    ASSERT_NE(make, nullptr);
    bool opened = false;
    onnextmodal([&](QWidget& modal) {
        auto* form = dynamic_cast<analysis::personal_Form*>(&modal);
        ASSERT_NE(form, nullptr);
        opened = true;
        form->Command1_Click();
        form->Text1()->setText(QStringLiteral("13a5"));
        // The handler is called directly in place of a focus change. The box is expected empty
        // afterwards, not set back to an earlier text.
        form->Text1_LostFocus();
        EXPECT_EQ(messagetexts().back(), "銘柄コードは数字で指定してください。");
        EXPECT_TRUE(form->Text1()->text().isEmpty());
    });
    make->trigger();
    settle();
    EXPECT_TRUE(opened);
}

TEST_F(RefusedValuesRoad, TheTradeJournalNamesTheBoxItEmptied)
{
    start();
    withwindow<trades::torihiki_Form>("qarn_trans", [&](trades::torihiki_Form& journal) {
        // The index decides the name in the message: box 2 is the price and box 1 the stock code
        // of a new trade. A refused price is emptied here.
        EXPECT_EQ(typeandleave(journal.torihikitxt[2], QStringLiteral("abc")),
                  std::vector<std::string>{"新規取引の株価は数字で指定してください。"});
        EXPECT_TRUE(journal.torihikitxt[2]->text().isEmpty());
        EXPECT_EQ(typeandleave(journal.torihikitxt[1], QStringLiteral("x1")),
                  std::vector<std::string>{"新規取引の銘柄コードは数字で指定してください。"});
        look("journal_refusal", &journal);

        // Its fee and tax windows.
        refusedin<trades::fee_Form>([&] { journal.fee_cmd_Click(); },
                                    [](trades::fee_Form& fees) { return fees.minmaxfee_text[1]; },
                                    "最低手数料は数字で指定してください。");
        // Going through refusedin means that the tax box, like the fee box before it, must get its
        // former text back, unlike the journal's price box.
        refusedin<trades::tax_Form>([&] { journal.tax_cmd_Click(); },
                                    [](trades::tax_Form& taxes) { return taxes.zei_Text[1]; },
                                    "株式税率の譲渡税率は数字で指定してください。");
        journal.close();
    });
}

}  // namespace
}  // namespace qarn::testing
