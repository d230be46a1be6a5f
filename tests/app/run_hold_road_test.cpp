// A run that lets window events through, and what a user does meanwhile: closes the run's
// window (its close box, 終了, Esc), ends the program from the main window, or starts another
// run from the main window's menu. The runs of the real-time screening window, then those of
// the windows the main window's menus and the chart window open, then the main window's wait
// for the download program. The window stays until its run ends, the program
// lives, the run writes what it would have written undisturbed, and the user is told why the
// window stays, the program goes on or the other run does not start.

// First, before the Qt headers (see there).
#include "order_stand_in_road.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <QAction>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "analysis/condition_file.h"
#include "analysis/screening/check2_form.h"
#include "analysis/simulation/simulation_form.h"
#include "analysis/verification/verify_form.h"
#include "app/mdiform1_form.h"
#include "app/qt_signal_close.h"
#include "chart/window/chart_form.h"
#include "download/update_form.h"
#include "maintenance/maintenance_form.h"
#include "views/note/note_form.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/qt_notifier.h"
#include "platform/run_hold.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/stock_master.h"
#include "store/system_tables.h"
#include "support/loopback_server.h"
#include "support/main_window_road.h"
#include "support/maintenance_tabs.h"
#include "support/yielding_notifier.h"

namespace qarn::testing {
namespace {

class RunHoldRoad;

/// A new day for every stock of the store in the program's own layout, which 株価更新
/// would import; its path.
std::string newdayfile(const MainWindowRoad& road)
{
    std::string day = platform::formatDateCompact(platform::today()) + "\r\n";
    for (int s = 1; s <= road.store.stockcount(); ++s) {
        day += std::to_string(road.store.code(s)) + ",1,\"銘柄\",1500,1510,1490,1505,1000\r\n";
    }
    const std::filesystem::path file = road.home / "newday.txt";
    writeBytes(file, platform::cp932FromUtf8(day));
    return file.string();
}

/// What comes while the run lets events through; a signal is the logout's, which the main window
/// takes as its 終了.
enum class Meanwhile { runwindowclosed, programended, otherrunstarted, signalled };

/// What the user saw of the run's window while doing what is done meanwhile.
struct Seen {
    bool endgreyed = false;  // its 終了 greyed
    bool stayed = false;     // the window still open after its close box, 終了 and Esc
};

/// Does what is done meanwhile, at a yield of the run in the window, and lets the events
/// it makes run, a deferred delete included.
Seen meanwhiledo(MainWindowRoad& road, Meanwhile meanwhile, QWidget& runwindow, QPushButton* end,
                 const std::string& update)
{
    Seen seen;
    seen.endgreyed = end != nullptr && !end->isEnabled();
    const QPointer<QWidget> watched(&runwindow);
    switch (meanwhile) {
    case Meanwhile::runwindowclosed:
        if (end != nullptr) {
            end->click();
        }
        runwindow.close();
        QTest::keyClick(&runwindow, Qt::Key_Escape);
        break;
    case Meanwhile::programended: road.window().close(); break;
    case Meanwhile::otherrunstarted:
        road.onnextmodal(road.updatefrom(update));
        road.choose("kabuka_update");
        break;
    case Meanwhile::signalled: ::raise(SIGTERM); break;
    }
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    seen.stayed = watched && watched->isVisible();
    return seen;
}

/// A run disturbed: the program's signals watched as the started program watches them when
/// a signal comes meanwhile, and the notifier whose first yield does what comes meanwhile
/// (each yield doing `each` before).
struct Disturbed {
    Disturbed(QWidget& window, Meanwhile what) : signalled(what == Meanwhile::signalled)
    {
        if (signalled) {
            signals.emplace(window).watch();
        }
        during.onyield = [this] {
            if (each) {
                each();
            }
            if (!acted && meanwhile) {
                acted = true;
                meanwhile();
            }
        };
    }
    Disturbed(const Disturbed&) = delete;
    Disturbed& operator=(const Disturbed&) = delete;

    const bool signalled;
    std::optional<app::SignalClose> signals;
    YieldingNotifier during;
    std::function<void()> each;
    std::function<void()> meanwhile;
    bool acted = false;
};

/// The messages shown: the refusal of the program's end, or of 株価更新, once as asked.
void refusalssaid(const platform::ScriptedNotifier& shown, const char* what, Meanwhile meanwhile)
{
    std::vector<std::string> said;
    for (const auto& box : shown.shown()) {
        said.push_back(box.text);
    }
    const std::string closetext = platform::runworkingclosetext(what);
    const std::string starttext = platform::runworkingstarttext(what, "株価更新");
    EXPECT_EQ(std::count(said.begin(), said.end(), closetext), meanwhile == Meanwhile::programended ? 1 : 0);
    EXPECT_EQ(std::count(said.begin(), said.end(), starttext), meanwhile == Meanwhile::otherrunstarted ? 1 : 0);
    EXPECT_EQ(std::count(said.begin(), said.end(), "株価更新が終了しました。"), 0);
}

struct RunCase {
    const char* name;
    const char* button;  // the run's button in the real-time screening window
    const char* what;    // the run as its messages name it
    /// The window's options for the run, and what must have run before it.
    std::function<void(RunHoldRoad&)> prepare;
    /// The orders file's records and the holdings file as the run leaves them.
    std::function<void(RunHoldRoad&)> leaves;
};

void PrintTo(const RunCase& run, std::ostream* out) { *out << run.name; }

class RunHoldRoad : public OrderStandInRoad,
                    public ::testing::WithParamInterface<std::tuple<RunCase, Meanwhile>> {
public:
    /// 株価分析 buys at the 10:00 tick's best ask and sells at the 10:30 tick's best bid.
    void tickrunprepare()
    {
        settings::realtimesettings.AutoDealMarketOrderKbn_Option = 1;
        settings::realtimesettings.AutoDeallMarketOrderPrice_Combo = 15;  // 現在値
    }
    std::vector<std::string> tickrunorders() const
    {
        return {orderline(neworder(0, 1), at(10, 0), 543), orderline(exitorder(), at(10, 30), 544)};
    }
    /// 簡易分析 over the minutes 株価分析 stored: a limit two ticks above the 10:00 bar's open.
    void quickprepare()
    {
        tickrunprepare();
        YieldingNotifier before;
        before.onyield = [this] { clock->set(platform::now() + 1.0 / 86400); };
        const platform::NotifierScope scope{before};
        form->findChild<QPushButton*>("rss_update_Command")->click();
        settle();
        settings::realtimesettings.AutoDealMarketOrderKbn_Option = 0;
        settings::realtimesettings.AutoDeallMarketOrderPrice_Combo = 13;  // 売り気配値2
    }
    std::vector<std::string> quickrunorders() const
    {
        std::vector<std::string> orders = tickrunorders();
        orders.push_back(orderline(neworder(2, 0), at(10, 0), 542));
        orders.push_back(orderline(exitorder(), at(10, 30), 544));
        return orders;
    }
    void leave(const std::vector<std::string>& expected)
    {
        EXPECT_EQ(recordedorders(orders()), expected);
        EXPECT_EQ(platform::readFileBytes(heldfile()).value_or("none"), "") << "the holding is sold again";
    }
    platform::DateTime at(int hour, int minute) const { return today() + platform::timeSerial(hour, minute, 0); }

    realtime::rssanalysis_Form* form = nullptr;

protected:
    std::string orders() const { return home.path().string() + "/qarnorders.txt"; }
};

TEST_P(RunHoldRoad, TheRunEndsAsItWouldHaveAndTheUserIsToldWhatWasHeldOff)
{
    const auto& [run, meanwhile] = GetParam();
    form = windowready();
    ASSERT_NE(form, nullptr);
    run.prepare(*this);
    const QPointer<QWidget> screening(form);
    auto* end = form->findChild<QPushButton*>("Command2");
    ASSERT_NE(end, nullptr);
    const std::string update = newdayfile(*this);
    const int newest = store::headerdaycount(store::masterheader);
    Disturbed disturbed(window(), meanwhile);
    const bool signalled = disturbed.signalled;
    Seen seen;
    disturbed.each = [this] { clock->set(platform::now() + 1.0 / 86400); };  // the waits after an order pass
    disturbed.meanwhile = [&] { seen = meanwhiledo(*this, meanwhile, *form, end, update); };
    {
        const platform::NotifierScope scope{disturbed.during};
        form->findChild<QPushButton*>(run.button)->click();
        settle();
    }
    ASSERT_TRUE(disturbed.acted);
    EXPECT_TRUE(seen.endgreyed) << "終了 stays usable during the run";
    EXPECT_TRUE(seen.stayed) << "the window closed under its run";
    // The signal's close comes once the run has ended, the screening window's with it.
    EXPECT_EQ(window().isVisible(), !signalled);
    if (!signalled) {
        ASSERT_TRUE(screening) << "the window was deleted under its run";
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(end->isEnabled()) << "終了 is given back after the run";
    }
    EXPECT_FALSE(platform::runworking());
    run.leaves(*this);
    refusalssaid(disturbed.during, run.what, meanwhile);
    EXPECT_EQ(store::headerdaycount(store::masterheader), newest) << "the store was updated under the run";

    // 終了 now ends the program and leaves no marker for the next start.
    window().close();
    EXPECT_FALSE(std::filesystem::exists(home / "qarn.act"));
    EXPECT_FALSE(std::filesystem::exists(home / "qarnuser.act"));
}

const RunCase runs[] = {
    {"TickFileAnalysis", "rss_update_Command", "株価分析", [](RunHoldRoad& road) { road.tickrunprepare(); },
     [](RunHoldRoad& road) { road.leave(road.tickrunorders()); }},
    {"QuickAnalysis", "AbbreviatedanAlysisCommand", "簡易分析", [](RunHoldRoad& road) { road.quickprepare(); },
     [](RunHoldRoad& road) { road.leave(road.quickrunorders()); }},
};

/// Each case named by its run and what happens meanwhile.
template <typename Run>
std::string casename(const ::testing::TestParamInfo<std::tuple<Run, Meanwhile>>& info)
{
    static const char* const meanwhile[] = {"RunWindowClosed", "ProgramEnded", "OtherRunStarted", "Signalled"};
    return std::string(std::get<0>(info.param).name) + "_" + meanwhile[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Runs, RunHoldRoad,
                         ::testing::Combine(::testing::ValuesIn(runs),
                                            ::testing::Values(Meanwhile::runwindowclosed, Meanwhile::programended,
                                                              Meanwhile::otherrunstarted, Meanwhile::signalled)),
                         casename<RunCase>);

// ---- The runs of the windows the main window's menus open ----------------------------------

class WindowRunRoad;

struct WindowRun {
    const char* name;
    const char* menu;  // the main window's item that opens the run's window
    const char* what;  // the run as the messages name it
    const char* end;   // the window's 終了
    /// The window's 終了 stays usable and a close waits for the run's end, then closes it.
    bool closesafter;
    /// The store and files the run needs, the program started on them.
    std::function<void(WindowRunRoad&)> setup;
    /// The window's boxes filled and the run pressed.
    std::function<void(WindowRunRoad&, QWidget&)> press;
    /// The bytes of the file the run writes.
    std::function<std::string(WindowRunRoad&)> written;
    /// How the window opens when not from the main window's menu.
    std::function<void(WindowRunRoad&)> open = {};
};

void PrintTo(const WindowRun& run, std::ostream* out) { *out << run.name; }

class WindowRunRoad : public MainWindowRoad, public ::testing::WithParamInterface<std::tuple<WindowRun, Meanwhile>> {
public:
    std::string results() const { return settings::appfolder + "result/"; }
    void opened(const WindowRun& run)
    {
        if (run.open) {
            run.open(*this);
        } else {
            choose(run.menu);
        }
    }
    std::string list;  // the run's input file
    std::optional<LoopbackServer> server;
};

void screeningsetup(WindowRunRoad& road)
{
    road.store.stocks(400);  // long enough a run for its paced yields to let events through
    road.start();
    std::filesystem::create_directories(road.results());
    analysis::ConditionFields fields;
    fields.title = "題";
    fields.location = road.results();
    fields.date = platform::formatDate(road.store.date(250));
    fields.market = "全銘柄";
    fields.formula = "終値(0)>5540";
    road.list = road.results() + "a.txt";
    ASSERT_TRUE(analysis::conditionfilewrite(road.list, fields));
}

void screeningpress(WindowRunRoad& road, QWidget& shown)
{
    auto& form = dynamic_cast<analysis::check2_Form&>(shown);
    form.Kabucheckfile(1)->setText(QString::fromStdString(road.list));
    form.Kabucheckfile_LostFocus(1);
    form.Kabucheck(1)->setChecked(true);
    form.Command1_Click();
}

std::string screeningwritten(WindowRunRoad& road)
{
    for (const auto& entry : std::filesystem::directory_iterator(road.results())) {
        if (entry.path().filename().string().starts_with("k")) {
            return readBytes(entry.path());
        }
    }
    return "none";
}

void verifysetup(WindowRunRoad& road)
{
    road.store.stocks(6).days(60).stockcode(6, 6501);
    road.start();
    road.list = settings::appfolder + "k" + platform::formatDateCompact(road.store.date(50)) + ".txt";
    writeBytes(road.list, platform::cp932FromUtf8("T:題\r\nD:" + platform::formatDate(road.store.date(50)) +
                                                  "\r\n1302,銘柄2\r\n1303,銘柄3\r\n"));
}

void verifypress(WindowRunRoad& road, QWidget& shown)
{
    auto& form = dynamic_cast<analysis::verify_Form&>(shown);
    form.verifyfiletxt()->setText(QString::fromStdString(road.list));
    form.Command1_Click();
}

void simulationstore(MainWindowRoad& road)
{
    road.store.stocks(4).days(60);
    road.start();
    store::feetables.reset(1);
    store::feetableheader = {1, 1};
}

void simulationsetup(WindowRunRoad& road) { simulationstore(road); }

/// A buying and a selling formula and the stock, for 売買検証.
analysis::simulation_Form& simulationfill(QWidget& shown)
{
    auto& form = dynamic_cast<analysis::simulation_Form&>(shown);
    form.sim_Text(0)->setText(QStringLiteral("終値(0)>0"));
    form.sim_Text(3)->setText(QStringLiteral("終値(0)>0"));
    form.meigaracode_Text()->setText(QStringLiteral("1302"));
    form.meigaracode_Text_LostFocus();
    return form;
}

void simulationpress(WindowRunRoad&, QWidget& shown) { simulationfill(shown).Command3_Click(); }

/// The list-file correction: the stocks of a list file corrected from their files of prices.
void correctionsetup(WindowRunRoad& road)
{
    road.store.stocks(4).days(150);
    road.start();
    const auto write = [&road](const std::string& name, const std::string& text) {
        writeBytes(road.home / name, platform::cp932FromUtf8(text));
    };
    write("brandfile.txt", std::to_string(road.store.code(2)) + "\r\n" + std::to_string(road.store.code(4)) + "\r\n");
    write(std::to_string(road.store.code(2)) + ".csv", platform::formatDate(road.store.date(5)) + ",1,2,3,4,5\r\n");
    write(std::to_string(road.store.code(4)) + ".csv", platform::formatDate(road.store.date(6)) + ",6,7,8,9,10\r\n");
}

void correctionpress(WindowRunRoad&, QWidget& shown)
{
    auto& form = dynamic_cast<maintenance::maintenance_Form&>(shown);
    form.SSTab1->setCurrentIndex(4);
    form.Text1->setText(QStringLiteral("brandfile"));
    form.Text1_LostFocus();
    form.kabu_file_change_Command->click();
}

/// The note window's 情報取得: the chart stock's three company pages, each answered late enough
/// for its fetch to wait.
void notesetup(WindowRunRoad& road)
{
    road.start("/1305/");
    road.server.emplace();
    settings::companyinfopage_host = road.server->host();
    for (const char* page : {"compinfo", "fininfo", "stockinfo"}) {
        const std::string path = "/cdb/" + std::string(page) + ".cfm?scode=1305";
        road.server->page(path, platform::cp932FromUtf8("<TABLE><TR><TD>ニュース</TD></TR><TR><TD>社名</TD><TD>例 工業</TD></TR></TABLE>"));
        road.server->delay(path, 40);
    }
}

void noteopen(WindowRunRoad& road)
{
    ASSERT_NE(road.chart(), nullptr);
    road.chart()->findChild<QAction*>("mnu_note_select")->trigger();
    road.settle();
}

void notepress(WindowRunRoad&, QWidget& shown) { dynamic_cast<views::note_Form&>(shown).Command3->click(); }

const WindowRun windowruns[] = {
    {"DailyAnalysis", "kabuka_checkselect(1)", "株価分析", "Command2", false, screeningsetup, screeningpress,
     screeningwritten},
    {"Verification", "kabuka_checkselect(2)", "株価検証", "Command2", false, verifysetup, verifypress,
     [](WindowRunRoad& road) { return readBytes(road.list.substr(0, road.list.size() - 4) + ".ver"); }},
    {"Simulation", "kabuka_checkselect(3)", "売買検証", "Command2", false, simulationsetup, simulationpress,
     [](WindowRunRoad&) { return readBytes(settings::appfolder + "simulation/qarnsim.ver"); }},
    {"ListCorrection", "user_maintenance(1)", "メンテナンス", "Command12", true, correctionsetup, correctionpress,
     [](WindowRunRoad& road) { return readBytes(road.home / "qarn001.dat"); }},
    {"NoteFetch", "", "情報取得", "Command4", false, notesetup, notepress,
     [](WindowRunRoad& road) { return readBytes(road.home / "nikkei/company/1305.txt"); }, noteopen},
};

// 売買検証 started by Enter: its window greys the button for the run and the keyboard moves
// on to the next one (ヘルプ); once the run has ended, the keyboard is on 売買検証 again, so
// that a second Enter runs it again and opens no help.
class RunStarterRoad : public MainWindowRoad {};

TEST_F(RunStarterRoad, TheKeyboardGoesBackToTheButtonThatStartedTheRun)
{
    simulationstore(*this);
    std::string focused;
    onnextmodal([&](QWidget& shown) {
        simulationfill(shown);
        auto* run = shown.findChild<QPushButton*>("Command3");
        ASSERT_NE(run, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&shown] { return QApplication::activeWindow() == &shown; }, 2000));
        run->setFocus(Qt::TabFocusReason);
        QTest::keyClick(run, Qt::Key_Return);
        settle();
        const QWidget* focus = QApplication::focusWidget();
        focused = focus != nullptr ? focus->objectName().toStdString() : "nothing";
    });
    choose("kabuka_checkselect(3)");
    EXPECT_EQ(focused, "Command3");
    EXPECT_TRUE(std::filesystem::exists(settings::appfolder + "simulation/qarnsim.ver")) << "the run did not run";
}

/// The program's boxes, and a window manager that gives the keyboard back to the window a
/// box was over only some time after the box has gone: as the run shows its hourglass.
struct LateActivation : platform::QtNotifier {
    QPointer<QWidget> window;
    bool busied = false;  // a run showed its hourglass

    platform::Answer ask(std::string_view title, std::string_view text, platform::MessageIcon icon,
                         platform::QuestionButtons buttons, platform::Answer defaultAnswer) override
    {
        const platform::Answer answer = QtNotifier::ask(title, text, icon, buttons, defaultAnswer);
        QApplication::setActiveWindow(nullptr);  // the box has gone, the keyboard not come back yet
        return answer;
    }
    void setBusy(bool busy) override
    {
        busied = busied || busy;
        if (busy && window && QApplication::activeWindow() != window) {
            QApplication::setActiveWindow(window);
        }
        QtNotifier::setBusy(busy);
    }
};

// 株価更新's 分析 asks first which prices the ranking reads; はい starts the run once the
// question's box has gone, while the keyboard is still on its way back to the window. The
// window greys 分析 for the run and the keyboard moves on to ヘルプ; once the run has ended,
// the keyboard is on 分析 again, so that the next Space opens no help.
TEST_F(RunStarterRoad, TheKeyboardGoesBackToTheButtonWhoseRunStartedAfterItsQuestion)
{
    start();
    LateActivation boxes;
    const platform::NotifierScope boxesscope(boxes);
    const auto anybox = [](QWidget& modal) { return qobject_cast<QMessageBox*>(&modal) != nullptr; };
    std::string focused;
    std::vector<std::string> asked;
    onnextmodal(
        [&](QWidget& update) {
            QPushButton* analyse = static_cast<download::update_Form&>(update).Command5;
            boxes.window = &update;
            ASSERT_TRUE(QTest::qWaitFor([&update] { return QApplication::activeWindow() == &update; }, 2000));
            analyse->setFocus(Qt::TabFocusReason);
            onnextmodal(
                [&asked](QWidget& box) {
                    asked.push_back(static_cast<QMessageBox&>(box).text().toStdString());
                    for (QAbstractButton* button : static_cast<QMessageBox&>(box).buttons()) {
                        if (button->text() == QStringLiteral("はい")) {
                            button->click();
                        }
                    }
                },
                anybox);
            QTest::keyClick(analyse, Qt::Key_Space);
            settle();
            const auto* focus = qobject_cast<const QPushButton*>(QApplication::focusWidget());
            focused = focus != nullptr ? focus->text().toStdString() : "no button";
            EXPECT_TRUE(analyse->isEnabled()) << "分析 is given back after the run";
        },
        [](QWidget& modal) { return dynamic_cast<download::update_Form*>(&modal) != nullptr; });
    choose("kabuka_update");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].starts_with("株価ランキングを日足データで分析しますか？")) << asked[0];
    EXPECT_TRUE(boxes.busied) << "the run did not run";
    EXPECT_EQ(focused, "分析");
}

/// A maintenance tool run from the keyboard: its window, its button, and the questions it
/// asks before it runs (each answered はい).
struct ToolRun {
    const char* name;
    const char* item;    // the main window's menu item that opens its window
    const char* button;  // its button's control name
    unsigned questions;
};

void PrintTo(const ToolRun& tool, std::ostream* out) { *out << tool.name; }

const ToolRun toolruns[] = {
    {"DeletedCountersSetToOne", "system_maintenance(2)", "qarndelcount1_Command", 0},
    {"KanaOrderTexts", "system_maintenance(2)", "Command17", 2},
};

class ToolStarterRoad : public MainWindowRoad, public ::testing::WithParamInterface<ToolRun> {};

/// Answers every box the program shows with はい, or a message with its one button, keeping
/// the questions' texts.
class EveryBoxAnswered {
public:
    EveryBoxAnswered()
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            const QList<QAbstractButton*> buttons = box->buttons();
            const auto yes = std::find_if(buttons.begin(), buttons.end(),
                                          [](const QAbstractButton* button) { return button->text() == QStringLiteral("はい"); });
            if (yes != buttons.end()) {
                questions.push_back(box->text().toStdString());
            }
            (yes != buttons.end() ? *yes : buttons.front())->click();
        });
        poll_.start();
    }
    std::vector<std::string> questions;

private:
    QTimer poll_;
};

// システム保守's tools, run by Space on their buttons, straight or after their questions answered
// in the program's boxes: the window greys its controls for the run and the keyboard moves on
// (to 終了 under a window manager); once the run has ended, the keyboard is on the tool's button
// again, so that the next Space runs the tool again and never closes the window.
TEST_P(ToolStarterRoad, TheNextSpaceRunsTheToolAgain)
{
    const ToolRun& tool = GetParam();
    start();
    LateActivation boxes;
    const platform::NotifierScope boxesscope(boxes);
    std::vector<std::string> focused;
    bool stayed = false;
    std::optional<EveryBoxAnswered> answered;
    onnextmodal([&](QWidget& window) {
        auto* button = window.findChild<QPushButton*>(QLatin1String(tool.button));
        ASSERT_NE(button, nullptr);
        tabshow(dynamic_cast<maintenance::maintenancewindow&>(window), *button);
        boxes.window = &window;
        ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }, 2000));
        button->setFocus(Qt::TabFocusReason);
        answered.emplace();
        for (int run = 0; run < 2; ++run) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            settle();
            const QWidget* focus = QApplication::focusWidget();
            focused.push_back(focus != nullptr ? focus->objectName().toStdString() : "nothing");
        }
        stayed = window.isVisible();
    });
    choose(tool.item);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(boxes.busied) << "the tool did not run";
    EXPECT_EQ(focused, std::vector<std::string>(2, tool.button));
    EXPECT_TRUE(stayed) << "Space closed the window";
    EXPECT_EQ(answered->questions.size(), 2u * tool.questions) << "each Space asks the tool's questions";
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolStarterRoad, ::testing::ValuesIn(toolruns),
                         [](const ::testing::TestParamInfo<ToolRun>& info) { return std::string(info.param.name); });

TEST_P(WindowRunRoad, TheWindowStaysTheRunWritesWhatItWouldAndTheUserIsTold)
{
    const auto& [run, meanwhile] = GetParam();
    run.setup(*this);
    const int newest = store::headerdaycount(store::masterheader);
    // The bytes an undisturbed run writes.
    onnextmodal([&](QWidget& form) { run.press(*this, form); });
    opened(run);
    const std::string undisturbed = run.written(*this);
    ASSERT_FALSE(undisturbed.empty());
    const std::string update = newdayfile(*this);
    Disturbed disturbed(window(), meanwhile);
    const bool signalled = disturbed.signalled;
    Seen seen;
    onnextmodal([&](QWidget& form) {
        auto* end = form.findChild<QPushButton*>(QLatin1String(run.end));
        ASSERT_NE(end, nullptr);
        // A run paces its yields at 50 ms: its caption, shown as it starts, takes longer, so
        // that even a short run lets events through.
        QObject::connect(&form, &QWidget::windowTitleChanged, &form,
                         [] { std::this_thread::sleep_for(std::chrono::milliseconds(60)); });
        disturbed.meanwhile = [&] { seen = meanwhiledo(*this, meanwhile, form, end, update); };
        {
            const platform::NotifierScope scope(disturbed.during);
            run.press(*this, form);
        }
        const bool closedafter = run.closesafter && meanwhile == Meanwhile::runwindowclosed;
        EXPECT_EQ(form.isVisible(), !closedafter);
        EXPECT_FALSE(platform::runworking());
        if (form.isVisible()) {
            form.close();
        }
    });
    opened(run);
    ASSERT_TRUE(disturbed.acted) << "the run let no events through";
    EXPECT_EQ(window().isVisible(), !signalled) << "the signal's close comes once the run has ended";
    EXPECT_EQ(seen.endgreyed, !run.closesafter) << "終了 while the run works";
    EXPECT_TRUE(seen.stayed) << "the window closed under its run";
    EXPECT_TRUE(run.written(*this) == undisturbed) << "the file differs from the one the run writes undisturbed";
    EXPECT_EQ(store::headerdaycount(store::masterheader), newest) << "the store was updated under the run";
    refusalssaid(disturbed.during, run.what, meanwhile);

    window().close();
    EXPECT_FALSE(std::filesystem::exists(home / "qarn.act"));
}

INSTANTIATE_TEST_SUITE_P(Runs, WindowRunRoad,
                         ::testing::Combine(::testing::ValuesIn(windowruns),
                                            ::testing::Values(Meanwhile::runwindowclosed, Meanwhile::programended,
                                                              Meanwhile::otherrunstarted, Meanwhile::signalled)),
                         casename<WindowRun>);

// ---- The main window's wait for the download program ----------------------------------------

class DownloadWaitRoad : public MainWindowRoad, public ::testing::WithParamInterface<Meanwhile> {};

// The program stays until the download program has ended, then reads its files again; the
// user is told why the program goes on or the other run does not start.
TEST_P(DownloadWaitRoad, TheProgramWaitsForTheDownloadProgramAndTheUserIsToldWhatWasHeldOff)
{
    const Meanwhile meanwhile = GetParam();
    start();
    settings::VurizizApppath = home.path().string() + "/";
    const std::filesystem::path program = home / "vuriziz";
    {
        std::ofstream script(program);
        script << "#!/bin/sh\nsleep 0.3\necho \"$1\" > \"$(pwd)/ran.txt\"\n";
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const std::string update = newdayfile(*this);
    const int newest = store::headerdaycount(store::masterheader);
    Disturbed disturbed(window(), meanwhile);
    const bool signalled = disturbed.signalled;
    disturbed.meanwhile = [&] {
        meanwhiledo(*this, meanwhile, window(), nullptr, update);
        EXPECT_FALSE(std::filesystem::exists(home / "ran.txt")) << "the wait ended before the program";
        EXPECT_TRUE(std::filesystem::exists(home / "qarn.act")) << "the shutdown ran under the wait";
    };
    {
        const platform::NotifierScope scope(disturbed.during);
        window().downloadmenu_Click(1);
        settle();
    }
    ASSERT_TRUE(disturbed.acted) << "the wait let no events through";
    EXPECT_EQ(readBytes(home / "ran.txt"), "/1\n");
    EXPECT_EQ(window().isVisible(), !signalled) << "the signal's close comes once the wait has ended";
    EXPECT_EQ(store::headerdaycount(store::masterheader), newest) << "the store was updated under the wait";
    refusalssaid(disturbed.during, "株ぽるげっと", meanwhile);

    window().close();
    EXPECT_FALSE(std::filesystem::exists(home / "qarn.act"));
}

/// Each case named by what happens meanwhile.
std::string waitname(const ::testing::TestParamInfo<Meanwhile>& info)
{
    static const char* const meanwhile[] = {"RunWindowClosed", "ProgramEnded", "OtherRunStarted", "Signalled"};
    return meanwhile[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Waits, DownloadWaitRoad,
                         ::testing::Values(Meanwhile::programended, Meanwhile::otherrunstarted, Meanwhile::signalled),
                         waitname);

}  // namespace
}  // namespace qarn::testing
