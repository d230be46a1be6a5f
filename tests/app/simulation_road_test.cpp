// The trading simulator window as a user meets it: opened from 株価チェック > 売買シミュレー
// ション, an empty condition refused, conditions and one stock typed in, run once, then a
// parameter sweep armed with Shift + Ctrl and run; a run's trades marked on the chart; a run
// over the market naming the stock under test, and letting the program's events through, at
// a steady pace rather than at every stock, and ending on where the results are.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "analysis/simulation/simulation_form.h"
#include "analysis/simulation/simulation_sweep.h"
#include "analysis/editor/checktextmake_form.h"
#include "app/mdiform1_form.h"
#include "chart/chart_state.h"
#include "common/number_helpers.h"
#include "picking/calendar_form.h"
#include "picking/stock_search_form.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "simulation_status.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

// The empty fixture gives these tests a suite name of their own. In the bodies, store. is the
// test's stock store while store:: is the program's namespace: a name before :: is looked up only
// among namespaces, types and templates, so the two don't clash.
class SimulationRoad : public MainWindowRoad {};

TEST_F(SimulationRoad, RunsOnceAndThenAnArmedSweep)
{
    store.stocks(4).days(60);
    start();
    // The fee tables are program-wide state rather than part of the window, so each test here that
    // runs a simulation sets them before it opens the window.
    store::feetables.reset(1);
    store::feetableheader = {1, 1};
    EXPECT_TRUE(window().menuitem(QStringLiteral("kabuka_checkselect(3)"))->isEnabled());
    // An ASSERT inside the handler returns from the lambda alone, and the test would carry on. The
    // flag is set only after the cast has succeeded, so checking it after choose() proves that the
    // simulator window came up.
    bool opened = false;
    // The handler has to be registered before choose(), which opens the window and is back only
    // once the handler has worked through it.
    onnextmodal([&](QWidget& shown) {
        auto* form = dynamic_cast<analysis::simulation_Form*>(&shown);
        ASSERT_NE(form, nullptr);
        opened = true;
        EXPECT_EQ(form->windowTitle(), QStringLiteral("株ぽるてむ（売買シミュレータ）"));
        EXPECT_EQ(form->sim_Option(0)->text(), QStringLiteral("買い条件：ゴールデンクロス"));
        EXPECT_EQ(form->meigaracode_Text()->text(), QStringLiteral("1001"));
        EXPECT_EQ(form->simdate_Text(1)->text(), QStringLiteral("2100/01/01"));

        // With the buy condition empty, the run button must answer with a message in place of a
        // run.
        form->sim_Text(0)->clear();
        form->Command3_Click();
        EXPECT_EQ(notifier.shown().back().text, "買い条件の分析式を指定する必要があります。");

        form->sim_Text(0)->setText(QStringLiteral("終値(0)>0"));
        form->sim_Text(3)->setText(QStringLiteral("終値(0)>0"));
        // A code with a letter in it is refused and the box falls back to the stored 1001. Setting
        // the text moves no focus, so the lost-focus handler is called by hand, here and for the
        // date below.
        form->meigaracode_Text()->setText(QStringLiteral("13a"));
        form->meigaracode_Text_LostFocus();
        EXPECT_EQ(notifier.shown().back().text, "銘柄コードを指定する必要があります。");
        EXPECT_EQ(form->meigaracode_Text()->text(), QStringLiteral("1001"));
        form->meigaracode_Text()->setText(QStringLiteral("1302"));
        form->meigaracode_Text_LostFocus();
        // The start date is set equal to the end date of 2100/01/01. The refusal shows that the
        // comparison is strict, and the box goes back to 1900/01/01.
        form->simdate_Text(0)->setText(QStringLiteral("2100/01/01"));
        form->simdate_Text_LostFocus(0);
        EXPECT_EQ(notifier.shown().back().text, "シミュレーション開始日 ＜ シミュレーション終了日にする必要があります。");
        EXPECT_EQ(form->simdate_Text(0)->text(), QStringLiteral("1900/01/01"));

        form->Command3_Click();
        EXPECT_TRUE(form->Command3()->isEnabled());
        // A depth of zero means that every busy state entered during the run was also left again.
        EXPECT_EQ(notifier.busyDepth(), 0);
        expectsimulationstatus(*form->Label3(),
                               "シミュレーション結果格納場所：" + settings::appfolder + "simulation/qarnsim.ver");
        // Both conditions hold on any day with a close above zero, so positions open and close
        // again and again over the 60 days.
        EXPECT_GT(form->runstate().tradecount(), 10);
        EXPECT_EQ(store::currentstockcode, 1302) << "the last stock simulated stays the chart stock";

        // The answer is queued first because Command3_MouseUp asks for it at once. The checks
        // after the window closes show how 1,2,1 is read: from 1 to 2 in steps of 1, one run for
        // each value.
        notifier.queueInput("1,2,1");
        form->Command3_MouseUp();
        EXPECT_TRUE(form->runstate().sweepmode);
        form->Command3_Click();
        look("simulation", form);
        notifier.queueInput(std::nullopt);  // Cancel disarms the sweep
        form->Command3_MouseUp();
        EXPECT_FALSE(form->runstate().sweepmode);
        form->close();
    });
    choose("kabuka_checkselect(3)");
    EXPECT_TRUE(opened);
    // The code typed last, 1302, is what the settings keep; the refused 13a left no trace.
    EXPECT_EQ(settings::simulationsettings.sim_meigaracode, "1302");
    EXPECT_TRUE(std::filesystem::exists(settings::settingsfolder + "qarnsim.ini"));
    const auto summary = common::textfilelines(settings::appfolder + analysis::summaryfile);
    // One line comes before the two rows of the sweep. The size is asserted, not just expected,
    // because the next lines index into the list.
    ASSERT_EQ(summary.size(), 3U);
    EXPECT_EQ(summary[1].substr(0, 2), "1,");
    EXPECT_EQ(summary[2].substr(0, 2), "2,");
    // The parameter ends one step past the last value, as a loop counter does: 1 runs, 2 runs, 3
    // is beyond the end.
    EXPECT_EQ(analysis::simulationparameter, 3);
}

TEST_F(SimulationRoad, TheChartShowsTheTradesOfARun)
{
    // The chart starts on 1303 and the run is over 1302, so the check on the current stock below
    // can pass only if the run changed it.
    start("/1303/");
    ASSERT_NE(chart(), nullptr);
    store::feetables.reset(1);
    store::feetableheader = {1, 1};
    int trades = 0;
    onnextmodal([&](QWidget& shown) {
        auto* form = dynamic_cast<analysis::simulation_Form*>(&shown);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->focusWidget(), form->sim_Text(0)) << "the window opens in the buy condition";
        // The buy condition asks that the 10 average was at or above the 5 average one day back
        // and is at or below it now. Averages of 100 and 98, then 101 and 102, meet it. The sell
        // condition is the mirror image.
        form->sim_Text(0)->setText(QStringLiteral("移動平均(10,-1) >= 移動平均(5,-1) And 移動平均(10,0) <= 移動平均(5,0)"));
        form->sim_Text(3)->setText(QStringLiteral("移動平均(10,-1) <= 移動平均(5,-1) And 移動平均(10,0) >= 移動平均(5,0)"));
        // The focus is put in the code box and the button gets a real click, so the code is taken
        // over the way a user leaves the box, with no handler called by hand.
        form->meigaracode_Text()->setFocus();
        form->meigaracode_Text()->setText(QStringLiteral("1302"));
        QTest::mouseClick(form->Command3(), Qt::LeftButton);
        trades = form->runstate().tradecount();
        look("simulation_run", form);
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    });
    choose("kabuka_checkselect(3)");
    look("simulation_chart_marks");
    EXPECT_EQ(store::currentstockcode, 1302) << "the chart shows the stock simulated";
    // Without this check a run with no trades would satisfy the next one as 0 == 0.
    EXPECT_GT(trades, 0);
    // Each trade leaves two marks, its entry and its exit, so 3 trades give 6.
    EXPECT_EQ(chart::chartstate.simulationsignalcount, 2 * trades);
}

TEST_F(SimulationRoad, PickersAndTheEditorFillTheBoxes)
{
    start();
    store::feetables.reset(1);
    store::feetableheader = {1, 1};
    onnextmodal([&](QWidget& shown) {
        auto* form = dynamic_cast<analysis::simulation_Form*>(&shown);
        ASSERT_NE(form, nullptr);
        // A stock picked replaces a code that is not a number; nothing picked leaves the
        // stored code back in the box.
        form->meigaracode_Text()->setText(QStringLiteral("abc"));
        // Handlers nest: this one is registered while the simulator's own handler is still
        // running, and it serves the window that the double click opens on top.
        onnextmodal(searchpick(1305));
        QTest::mouseDClick(form->meigaracode_Text(), Qt::LeftButton);
        EXPECT_EQ(form->meigaracode_Text()->text(), QStringLiteral("1305"));
        form->meigaracode2_Text()->setText(QStringLiteral("x"));
        // This handler only checks the window's type and picks nothing, so the x typed above has
        // to give way to the stored 1001.
        onnextmodal([](QWidget& search) { EXPECT_NE(qobject_cast<picking::meigaraselect2_Form*>(&search), nullptr); });
        QTest::mouseDClick(form->meigaracode2_Text(), Qt::LeftButton);
        EXPECT_EQ(form->meigaracode2_Text()->text(), QStringLiteral("1001"));

        // The calendar's date goes into the box; a cancelled calendar leaves it. The calendar
        // opens once the double click's time has passed.
        const auto iscalendar = [](QWidget& modal) { return qobject_cast<picking::calendar_Form*>(&modal) != nullptr; };
        // Both calendar handlers count here. The double click returns before the calendar is up,
        // so qWaitFor keeps the event loop turning until the count reaches 1, then 2; checking the
        // box straight away would read the old date.
        int calendars = 0;
        onnextmodal(
            [&calendars](QWidget& modal) {
                auto* calendar = qobject_cast<picking::calendar_Form*>(&modal);
                calendar->Command3_Click();  // today
                calendar->Command1_Click();
                ++calendars;
            },
            iscalendar);
        QTest::mouseDClick(form->simdate_Text(1), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&calendars] { return calendars == 1; }));
        const QString today = QString::fromStdString(platform::formatDate(platform::today()));
        EXPECT_EQ(form->simdate_Text(1)->text(), today);
        onnextmodal(
            [&calendars](QWidget& modal) {
                qobject_cast<picking::calendar_Form*>(&modal)->Command2_Click();
                ++calendars;
            },
            iscalendar);
        QTest::mouseDClick(form->simdate_Text(0), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&calendars] { return calendars == 2; }));
        EXPECT_EQ(form->simdate_Text(0)->text(), QStringLiteral("1900/01/01"));

        // 変更... of the second buy analysis: the editor gets the buy title and the box's
        // text; its title becomes the buy side's and its lines one line in the box.
        form->sim_Text(1)->setText(QStringLiteral("終値(0) > 始値(0)"));
        onnextmodal([](QWidget& modal) {
            auto* editor = qobject_cast<analysis::checktextmake_Form*>(&modal);
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->windowTitle(), QStringLiteral("株ぽるてむ（シミュレーション項目作成）"));
            EXPECT_EQ(editor->titletext->text(), QStringLiteral("ゴールデンクロス"));
            EXPECT_TRUE(editor->CheckRichTextBox->toPlainText().startsWith(QStringLiteral("終値(0) > 始値(0)")));
            editor->titletext->setText(QStringLiteral("陽線"));
            // The two lines are joined with nothing between them: the line break is dropped and no
            // space takes its place, so the box reads 始値(0)Not, as checked below.
            editor->CheckRichTextBox->setPlainText(QStringLiteral("終値(0) > 始値(0)\r\nNot 出来高(0) > 0"));
            editor->Command2_Click();
        });
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("select_Command(1)")), Qt::LeftButton);
        EXPECT_EQ(form->sim_Option(0)->text(), QStringLiteral("買い条件：陽線"));
        EXPECT_EQ(form->sim_Text(1)->text(), QStringLiteral("終値(0) > 始値(0)Not 出来高(0) > 0"));
        // The sell title must stay as it was, since the edit belonged to a buy analysis.
        EXPECT_EQ(form->sim_Option(1)->text(), QStringLiteral("売り条件：デッドクロス"));
        look("simulation_picked", form);

        // Qt dialogs let Enter press a default button. A handler stands ready to raise the flag if
        // the key opens any window.
        bool opened = false;
        onnextmodal([&opened](QWidget&) { opened = true; });
        QTest::keyClick(form->meigaracode_Text(), Qt::Key_Return);
        EXPECT_FALSE(opened) << "Enter in a box presses no button";
        QTest::mouseClick(form->Command3(), Qt::LeftButton);
    });
    choose("kabuka_checkselect(3)");
    // The record is read after the window has gone: the title and text come from the editor, 1305
    // from the search and the end date from the calendar, now held as a date and not as text.
    const settings::simulationsettingsrecord& saved = settings::simulationsettings;
    EXPECT_EQ(saved.sim_buy_title, "陽線");
    EXPECT_EQ(saved.sim_buy_analysis2, "終値(0) > 始値(0)Not 出来高(0) > 0");
    EXPECT_EQ(saved.sim_meigaracode, "1305");
    EXPECT_EQ(saved.sim_end_date, platform::today());
}

TEST_F(SimulationRoad, RightClicksWithShiftAndCtrlSetTheFillsAndTheIndices)
{
    start();
    using platform::Answer;
    const std::string fills = "売買時、その日の始値で売買しますか？\r\nはい\t：その日の始値で売買\r\n"
                              "いいえ\t：その日の終値で売買\r\nキャンセル\t：次の日の始値で売買";
    const std::string exits = "反対売買時、その日の終値またはロスカット値で決済しますか？\r\n"
                              "はい\t：その日の終値またはロスカット値で決済\r\nいいえ\t：次の日の始値で決済";
    const std::string indices = "指数を分析の対象外にしますか？\r\nはい\t：指数は分析の対象外にします。\r\n"
                                "いいえ\t：指数も分析の対象にします。";
    struct Gesture {
        int option;  // the stock option's index, -1 for the settings frame
        Qt::KeyboardModifiers keys;
        std::optional<Answer> answer;  // nothing: no question
        std::string question;
        std::array<bool, 4> state;  // fill at open, fill at close, exit at close, indices
    };
    // The rows build on each other, so their order matters. Yes to the fills question sets fill at
    // open, No swaps it for fill at close, Ctrl with Yes adds exit at close, and Cancel clears
    // both fills but leaves the exit alone. On the stock options Shift alone asks nothing; with
    // Ctrl as well, Yes turns the indices off and No turns them on again.
    const Gesture gestures[] = {
        {-1, Qt::ShiftModifier, Answer::Yes, fills, {true, false, false, true}},
        {-1, Qt::ShiftModifier, Answer::No, fills, {false, true, false, true}},
        {-1, Qt::ControlModifier, Answer::Yes, exits, {false, true, true, true}},
        {-1, Qt::ShiftModifier, Answer::Cancel, fills, {false, false, true, true}},
        {-1, Qt::ShiftModifier | Qt::ControlModifier, std::nullopt, "", {false, false, true, true}},
        {1, Qt::ShiftModifier, std::nullopt, "", {false, false, true, true}},
        {1, Qt::ShiftModifier | Qt::ControlModifier, Answer::Yes, indices, {false, false, true, false}},
        {0, Qt::ShiftModifier | Qt::ControlModifier, Answer::No, indices, {false, false, true, true}},
    };
    // act is held by reference, which is enough because the handler runs inside choose(), before
    // open returns. The cast to a reference throws if another window comes up.
    const auto open = [&](const std::function<void(analysis::simulation_Form&)>& act) {
        onnextmodal([&act](QWidget& shown) { act(dynamic_cast<analysis::simulation_Form&>(shown)); });
        choose("kabuka_checkselect(3)");
    };
    open([&](analysis::simulation_Form& form) {
        for (const Gesture& g : gestures) {
            // The count is taken before the gesture, so that a question shows as exactly one more
            // message and a silent gesture as none.
            const std::size_t asked = notifier.shown().size();
            // An answer is queued only where a question is due; one left unused would be there for
            // a later row's question.
            if (g.answer) {
                notifier.queueAnswer(*g.answer);
            }
            QWidget* control =
                g.option < 0 ? form.findChild<QWidget*>(QStringLiteral("Frame1")) : form.analysis_Option(g.option);
            // The release alone is sent, with the keys held, as this is the event the gestures
            // respond to.
            QTest::mouseRelease(control, Qt::RightButton, g.keys);
            const std::string name = std::to_string(g.option) + " " + std::to_string(g.keys.toInt());
            ASSERT_EQ(notifier.shown().size(), asked + (g.answer ? 1 : 0)) << name;
            if (g.answer) {
                EXPECT_EQ(notifier.shown().back().text, g.question) << name;
            }
            const analysis::simulationrunstate& run = form.runstate();
            // The order matches Gesture::state. The extra parentheses are needed because the
            // preprocessor would split the macro's arguments at the commas inside the braces.
            EXPECT_EQ((std::array<bool, 4>{run.fillatopen, run.fillatclose, run.exitatclose, run.includeindices}),
                      g.state)
                << name;
        }
    });
    // Not saved: the window opens again with the next day's open for both fills.
    open([](analysis::simulation_Form& form) {
        // The last gesture left exit at close on, so finding it off here shows the reset. The
        // indices were already on again by then.
        EXPECT_FALSE(form.runstate().exitatclose);
        EXPECT_TRUE(form.runstate().includeindices);
    });
}

TEST_F(SimulationRoad, AMarketRunNamesItsStocksAtASteadyPaceAndEndsOnWhereItsResultsAre)
{
    store.stocks(400).days(120);
    start();
    std::filesystem::create_directories(home / "simulation");
    store::feetables.reset(1);  // a fee table that charges nothing
    store::feetableheader = {1, 1};

    int yields = 0;
    onnextmodal([&](QWidget& modal) {
        auto* form = dynamic_cast<analysis::simulation_Form*>(&modal);
        ASSERT_NE(form, nullptr) << modal.metaObject()->className();
        // The run covers days 61 to 120, which leaves sixty days of prices before its start.
        form->simdate_Text(0)->setText(QString::fromStdString(platform::formatDate(store.date(61))));
        form->simdate_Text(1)->setText(QString::fromStdString(platform::formatDate(store.date(120))));
        form->analysis_Option(0)->setChecked(true);
        // Only the difference is kept, so yields made while the window was opening don't count
        // towards the run.
        const int before = notifier.yields();
        form->Command3()->click();
        yields = notifier.yields() - before;
        expectsimulationstatus(*form->Label3(),
                               "シミュレーション結果格納場所：" + settings::appfolder + "simulation/qarnsim.ver");
        look("simulation_done", form);
    });
    choose("kabuka_checkselect(3)");

    // A run over 399 stocks; a repaint is due every 50 ms.
    EXPECT_LT(yields, 80);
    EXPECT_TRUE(std::filesystem::exists(home / "simulation" / "qarnsim.ver"));
}

// A result path longer than the room beside the buttons: the buttons stay where the user
// last saw them (a press on 終了 right after a run must not land on 売買検証), and the label
// still shows where the results went.
TEST_F(SimulationRoad, AResultPathLongerThanItsRoomMovesNoButton)
{
    store.stocks(4).days(60);
    start();
    store::feetables.reset(1);
    store::feetableheader = {1, 1};
    // The application folder reached through a long name, so that the path outgrows the room
    // whatever the temporary folder's name.
    const std::filesystem::path deep = home / std::string(120, 'q');
    // The long name is a link to the home folder itself, so whatever is written through it lands
    // in home, where the last check of this test looks for the file.
    std::filesystem::create_directory_symlink(home.path(), deep);
    // The trailing slash is required, as file names are appended to this string directly.
    settings::appfolder = deep.string() + "/";
    std::filesystem::create_directories(home / "simulation");

    onnextmodal([&](QWidget& modal) {
        auto* form = dynamic_cast<analysis::simulation_Form*>(&modal);
        ASSERT_NE(form, nullptr) << modal.metaObject()->className();
        form->sim_Text(0)->setText(QStringLiteral("終値(0)>0"));
        form->sim_Text(3)->setText(QStringLiteral("終値(0)>0"));
        form->analysis_Option(1)->setChecked(true);
        form->meigaracode_Text()->setText(QStringLiteral("1302"));
        // Pending layout work is finished before the places are read, here and again after the
        // run, so that both readings are of a window at rest.
        settle();
        // The window's size and each button's place in it.
        const auto placed = [form] {
            const auto place = [](const QString& name, QPoint at, QSize size) {
                return QStringLiteral("%1 %2,%3 %4x%5").arg(name).arg(at.x()).arg(at.y()).arg(size.width()).arg(size.height()).toStdString();
            };
            std::vector<std::string> places{place(QStringLiteral("window"), QPoint(), form->size())};
            for (const QPushButton* button : form->findChildren<QPushButton*>()) {
                places.push_back(place(button->objectName(), button->mapTo(form, QPoint()), button->size()));
            }
            return places;
        };
        const std::vector<std::string> before = placed();
        look("simulation_long_before", form);
        form->Command3()->click();
        settle();
        look("simulation_long_after", form);
        // The window's own size is the first entry, so a label that made room for itself by
        // widening the window fails here too.
        EXPECT_EQ(placed(), before);
        expectsimulationstatus(*form->Label3(),
                               "シミュレーション結果格納場所：" + settings::appfolder + "simulation/qarnsim.ver");
        // The end of the path is the part that must remain in the label's text, since it names the
        // file.
        EXPECT_TRUE(form->Label3()->text().endsWith(QStringLiteral("/qarnsim.ver")));
    });
    choose("kabuka_checkselect(3)");
    EXPECT_TRUE(std::filesystem::exists(home / "simulation" / "qarnsim.ver"));
}

}  // namespace
}  // namespace qarn::testing
