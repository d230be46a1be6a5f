// The stock-list window as a user meets it: the selected stocks made from the chart
// window's 作成 menu, picked from the main window's 選択銘柄 so that the chart opens the
// picked stock; a serial list built and registered through the title dialog, revised and
// emptied; a comparison list paired and refused while odd; the registered stocks of the
// real-time ranking.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <filesystem>
#include <functional>
#include <utility>

#include "analysis/analysis_tables.h"
#include "analysis/personal_form.h"
#include "analysis/serialmake_form.h"
#include "app/mdiform1_form.h"
#include "chart/chart_state.h"
#include "chart/key_commands.h"
#include "chart/window/chart_form.h"
#include "chart/window/qt_chart_menus.h"
#include "common/instance_marker.h"
#include "picking/picking_hooks.h"
#include "picking/picking_state.h"
#include "picking/qt_list_grid.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "support/main_window_road.h"
#include "support/yielding_notifier.h"

namespace qarn::testing {
namespace {

using analysis::personal_Form;

// Drives the stock-list window through the handlers that its controls call. The window is modal,
// so a test passes its steps as a function that runs while the window is open, and checks the
// lasting results after the helper has returned. The program is started on stock 1305 with its
// chart window open.
class StockListRoad : public MainWindowRoad {
protected:
    void SetUp() override
    {
        store.kanaindex();
        start("/1305/");
        ASSERT_NE(chart(), nullptr);
        // Ownership of the user folder is what enables the add button; the last test takes it away
        // again to show the read-only window.
        common::ownsuserfolder = true;
    }

    /// Runs act on the stock-list window that the action opens.
    void listwindow(const std::function<void()>& open, const std::function<void(personal_Form&)>& act)
    {
        // The flag is set by the function that runs inside open(). If the action opens no window,
        // that function does not run, and without the flag the test would pass with its steps
        // skipped.
        bool opened = false;
        // This has to be set up before open() is called, because open() does not return until the
        // modal window has closed.
        onnextmodal([&](QWidget& shown) {
            auto* form = dynamic_cast<personal_Form*>(&shown);
            ASSERT_NE(form, nullptr);
            opened = true;
            act(*form);
        });
        open();
        EXPECT_TRUE(opened);
    }
    // Finds the menu item by its object name and triggers it as a click would. The enabled check
    // is needed because triggering a disabled action does nothing. An ASSERT here ends only this
    // helper, and the test goes on after it.
    void chartitem(const char* name, const std::function<void(personal_Form&)>& act)
    {
        QAction* item = chart()->findChild<QAction*>(name);
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->isEnabled()) << name;
        listwindow([item] { item->trigger(); }, act);
    }
    static void add(personal_Form& form, std::int32_t code)
    {
        // Setting the text does not move the focus, so the handler for leaving the box is called
        // by hand before the add button, in the order in which a user would cause them.
        form.Text1()->setText(QString::number(code));
        form.Text1_LostFocus();
        form.Command1_Click();
    }
    static QString cell(personal_Form& form, int row, int column)
    {
        // Reads the grid as it is shown: row is a row on the screen, not a position in the list,
        // so the same entry moves to another row when the list is scrolled.
        return picking::listgridtext(form.grid().table(), row, column);
    }
    // Only builds the path. A test that writes a file there has to create the patrol folder first.
    std::string patrol(const char* name) const { return settings::appfolder + "patrol/" + name; }
};

TEST_F(StockListRoad, SelectedStocksAreMadeInTheChartAndPickedFromTheMainWindow)
{
    chartitem("mnu_meigarafilemake(3)", [&](personal_Form& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（選択銘柄の作成）"));
        EXPECT_EQ(form.Text1()->text(), QStringLiteral("1305")) << "the chart stock is offered";
        EXPECT_FALSE(form.Command3()->isVisible());
        // Adds the stock that the box already offers, 1305, as row 1. The loop then puts 1303,
        // 1304 and 1306 into rows 2 to 4.
        form.Command1_Click();
        for (int stock : {3, 4, 6}) {
            add(form, store.code(stock));
        }
        // 1304 is already in row 3, so it is refused with a message and row 5 stays empty. The
        // refusal uses the company name, while the grid and the delete question use the shorter
        // stock name.
        add(form, 1304);
        EXPECT_EQ(notifier.shown().back().text, "銘柄名：会社4（1304）は登録済みです。");
        EXPECT_EQ(cell(form, 2, 1), QStringLiteral("1303"));
        EXPECT_EQ(cell(form, 2, 2), QStringLiteral("銘柄3"));
        EXPECT_EQ(cell(form, 4, 1), QStringLiteral("1306"));
        EXPECT_EQ(cell(form, 5, 1), QString());
        EXPECT_TRUE(form.grid().deletable(4));
        EXPECT_FALSE(form.grid().deletable(5));

        // The question is asked inside the click handler, so its answer has to be queued first. A
        // click in column 0 deletes the row, and the rows below it move up.
        notifier.queueAnswer(platform::Answer::Yes);
        form.MSFlexGrid1_MouseDown(Qt::LeftButton, 2, 0);
        EXPECT_EQ(notifier.shown().back().text, "銘柄名：銘柄3（1303）を削除しますか？");
        EXPECT_EQ(cell(form, 2, 1), QStringLiteral("1304"));

        // Takes the place of the calendar window, which would otherwise open on a click in the
        // date column. The handler reads the chosen date from pickeddate after this function
        // returns.
        form.calendarpick = [] { picking::pickeddate = "2024/01/05"; };
        form.MSFlexGrid1_MouseDown(Qt::LeftButton, 3, 3);
        EXPECT_EQ(cell(form, 3, 3), QStringLiteral("2024/01/05"));
        // The highlight is a first and a last row. In a list without pairs both are the same, here
        // 3 and 3.
        form.MSFlexGrid1_MouseUp(Qt::LeftButton, 3, 1);
        EXPECT_EQ(form.grid().highlighted(), std::make_pair(3, 3));
        look("stock_list_selected", &form);
        form.Command2_Click();
    });
    // Three entries remain, but the file holds four records of 12 bytes, because record 0 is
    // written too and the entries begin at 1.
    EXPECT_EQ(readBytes(settings::settingsfolder + "qarn.per").size(), 12u * 4);
    EXPECT_TRUE(analysis::stocklistchanged);

    // Moves the current stock away from the list, so that finding 1304 afterwards can only come
    // from the pick.
    store::currentstockselect(1001);
    listwindow([this] { choose("meigara_mnuselect(60)"); }, [&](personal_Form& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（選択銘柄の修正／検索）"));
        EXPECT_EQ(form.Text1()->text(), QString()) << "the main window offers no stock";
        look("stock_list_pick", &form);
        form.MSFlexGrid1_MouseDown(Qt::LeftButton, 2, 2);
    });
    EXPECT_EQ(analysis::stocklistpickedcode, 1304);
    // The two positions are counted differently: the pick in row 2 leaves 1 here, while the
    // chart's own position is 2.
    EXPECT_EQ(analysis::personalpickedposition, 1);
    EXPECT_EQ(store::currentstockcode, 1304) << "the chart shows the picked stock";
    EXPECT_TRUE(chart::chartstate.personalmode);
    EXPECT_EQ(chart::chartstate.personalposition, 2);

    // The chart window offers its stock; closed without a pick, the walk stays where it is.
    listwindow([this] { chart()->stockmenus().meigara_mnuselect_Click(60); }, [](personal_Form& form) {
        EXPECT_EQ(form.Text1()->text(), QStringLiteral("1304"));
        form.Command2_Click();
    });
    // A window closed without a pick has to clear the code of the earlier pick, 1304, or the
    // caller would open that stock again.
    EXPECT_EQ(analysis::stocklistpickedcode, 0);
    EXPECT_EQ(chart::chartstate.personalposition, 2);
}

// The picked stock opens in two steps with a pass of events between them: a close of the
// chart window meanwhile, by its workspace close box or its own, waits until the stock is open.
TEST_F(StockListRoad, TheChartWindowStaysWhileThePickedStockOpens)
{
    // Builds a list of 1305, 1303 and 1304. Both rounds below pick row 2, which is 1303.
    chartitem("mnu_meigarafilemake(3)", [&](personal_Form& form) {
        form.Command1_Click();
        for (int stock : {3, 4}) {
            add(form, store.code(stock));
        }
        form.Command2_Click();
    });
    const struct {
        const char* way;
        std::function<void()> close;
    } ways[] = {
        {"its workspace close box", [this] { childwindow(chart())->close(); }},
        {"its own close", [this] { chart()->close(); }},
    };
    for (const auto& way : ways) {
        YieldingNotifier during;
        bool armed = false;
        bool acted = false;
        bool stayed = false;
        // Runs whenever the program lets events through. It waits for armed, so that events during
        // the opening of the list window do not count, and it acts once, since processEvents below
        // could bring it here again.
        during.onyield = [&] {
            if (!armed || std::exchange(acted, true)) {
                return;
            }
            way.close();
            // The close may only be queued, so the events are run here, in the middle of the
            // opening. The visibility is stored at this moment, because a check made later could
            // not tell when the window closed.
            QApplication::processEvents();
            stayed = chart()->isVisible();
        };
        {
            const platform::NotifierScope scope(during);
            listwindow([this] { choose("meigara_mnuselect(60)"); }, [&](personal_Form& form) {
                // Set directly before the pick, so that the close falls into the opening of the
                // picked stock and not into that of the list window.
                armed = true;
                form.MSFlexGrid1_MouseDown(Qt::LeftButton, 2, 2);
            });
        }
        // If no events came through, the close was not tried and the checks that follow would
        // prove nothing.
        ASSERT_TRUE(acted) << way.way << ": opening the stock let no events through";
        EXPECT_TRUE(stayed) << way.way << ": the chart window closed while the stock opened";
        EXPECT_TRUE(chart()->isVisible()) << way.way;
        EXPECT_EQ(store::currentstockcode, analysis::stocklistpickedcode) << way.way << ": the chart shows the picked stock";
        EXPECT_EQ(chart::chartstate.personalposition, 2) << way.way;
    }
}

TEST_F(StockListRoad, ALongListPagesToAFullLastPageAndSortsBackToTheFirst)
{
    // A position other than 0 is set first, so that the reset by the sort can be seen at the end.
    chart::chartstate.personalposition = 3;
    chartitem("mnu_meigarafilemake(3)", [&](personal_Form& form) {
        form.Command1_Click();
        for (std::int32_t code = 1306; code <= 1316; ++code) {
            add(form, code);
        }
        QScrollBar& scroll = form.grid().scroll();
        // Ten rows are shown and the scroll value is the number of the entry in row 1. Twelve
        // entries give a maximum of 12 - 10 + 1 = 3, so the last page is full and has no blank
        // rows.
        EXPECT_EQ(scroll.maximum(), 3) << "twelve entries";
        // At 3, row 1 shows entry 3, which is 1307, and row 10 shows entry 12, which is 1316.
        scroll.setValue(3);
        EXPECT_EQ(cell(form, 1, 1), QStringLiteral("1307"));
        EXPECT_EQ(cell(form, 10, 1), QStringLiteral("1316"));
        form.MSFlexGrid1_MouseUp(Qt::LeftButton, 10, 1);
        look("stock_list_paged", &form);
        scroll.setValue(2);
        EXPECT_EQ(form.grid().highlighted(), std::make_pair(0, 0)) << "paging takes the highlight away";
        // Changing the index in code is followed by a direct call of the handler. This choice
        // sorts the codes from high to low, so 1316 comes first, and the grid goes back to the
        // first page.
        form.sortkeyselect_Combo()->setCurrentIndex(1);
        form.sortkeyselect_Combo_Click();
        EXPECT_EQ(scroll.value(), 1);
        EXPECT_EQ(cell(form, 1, 1), QStringLiteral("1316"));
        EXPECT_EQ(cell(form, 10, 1), QStringLiteral("1307"));
    });
    EXPECT_TRUE(analysis::stocklistchanged);
    EXPECT_EQ(chart::chartstate.personalposition, 0) << "the walk starts again";
    EXPECT_EQ(store::personalworklist[1].code, 1316) << "sorted in memory";
    // The first entry follows record 0, so it begins at byte 12. The code is stored low byte
    // first: 0x0519 is 1305. The sort changes the list in memory and does not rewrite the file.
    EXPECT_EQ(readBytes(settings::settingsfolder + "qarn.per").substr(12, 4), std::string("\x19\x05\0\0", 4))
        << "the file keeps the order of the adds (1305 first)";
}

TEST_F(StockListRoad, ASerialListIsRegisteredThroughTheTitleDialogThenRevisedAndEmptied)
{
    std::filesystem::create_directories(settings::appfolder + "patrol");
    const std::string path = patrol("新規.txt");
    chartitem("mnu_meigarafilemake(1)", [&](personal_Form& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（連続ファイル銘柄の作成）"));
        // An empty list is refused before the title dialog opens, so no dialog has to be prepared
        // for this click.
        form.Command3_Click();
        EXPECT_EQ(notifier.shown().back().text, "銘柄が指定されていません。");
        form.Command1_Click();
        add(form, 1303);
        // The title dialog opens inside Command3_Click, while the list window is still open. Its
        // steps have to be set up before that click, in the same way as for the list window
        // itself.
        onnextmodal([&](QWidget& shown) {
            auto* titles = dynamic_cast<analysis::serialmake_Form*>(&shown);
            ASSERT_NE(titles, nullptr);
            EXPECT_EQ(titles->windowTitle(), QStringLiteral("株ぽるてむ（連続ファイル作成）"));
            titles->Text1(0)->setText("急騰");
            titles->Text1(1)->setText("2024年");
            notifier.queueFile(path);
            titles->Command2_Click();
            EXPECT_EQ(notifier.shown().back().text, "連続ファイル|*.txt|");
        });
        // This question comes after the title dialog has closed, but still within the same click,
        // so the answer has to be ready beforehand.
        notifier.queueAnswer(platform::Answer::Yes);
        form.Command3_Click();
        EXPECT_EQ(notifier.shown().back().text,
                  "タイトル：急騰\n日付　　：2024年\nファイル：" + path + "\nで作成しますか？");
    });
    // The file is in CP932 and is turned into UTF-8 for the comparison. After the title and date
    // lines there is one line per stock, with an empty third field and today's date, since no date
    // was picked.
    EXPECT_EQ(platform::utf8FromCp932(readBytes(path)),
              "T:急騰\r\nD:2024年\r\n1305,銘柄5,," + platform::formatDate(platform::today()) + "\r\n1303,銘柄3,," +
                  platform::formatDate(platform::today()) + "\r\n");
    // The work file is only for a list that has not been registered yet, so a successful
    // registration removes it.
    EXPECT_FALSE(std::filesystem::exists(settings::settingsfolder + "qarn.swk"));
    EXPECT_EQ(store::currentstockcode, 1305) << "the chart stock stays";

    // The revision works on the file named in this setting, so it is pointed at the file that was
    // just registered.
    settings::serial_file = path;
    chartitem("mnu_meigarafilerevision(1)", [&](personal_Form& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（連続ファイル銘柄の修正）"));
        EXPECT_EQ(form.Command3()->text(), QStringLiteral("修正..."));
        EXPECT_EQ(cell(form, 2, 1), QStringLiteral("1303"));
        // Row 1 is deleted twice, because after the first deletion the second stock moves up into
        // row 1.
        for (int row : {1, 1}) {
            notifier.queueAnswer(platform::Answer::Yes);
            form.MSFlexGrid1_MouseDown(Qt::LeftButton, row, 0);
        }
        notifier.queueAnswer(platform::Answer::Yes);
        // With no stocks left, the button does not open the title dialog. It offers to delete the
        // file instead, and after a yes the setting that named the file is emptied too.
        form.Command3_Click();
        EXPECT_EQ(notifier.shown().back().text, "登録銘柄が全て削除されています。\nファイルを削除しますか？");
    });
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(settings::serial_file, "");
    EXPECT_EQ(analysis::stocklistedit, 0);
}

TEST_F(StockListRoad, AComparisonListPairsItsRowsAndIsNotRegisteredWhileOdd)
{
    chartitem("mnu_meigarafilemake(2)", [&](personal_Form& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（比較ファイル銘柄の作成）"));
        EXPECT_FALSE(form.Frame2()->isEnabled()) << "pairs are never sorted";
        form.Command1_Click();
        for (std::int32_t code : {1302, 1303}) {
            add(form, code);
        }
        // Rows 1 and 2 are a pair, so a click on either of them highlights both. Row 3 is the
        // third of three stocks and has no partner, which gives the message below.
        form.MSFlexGrid1_MouseUp(Qt::LeftButton, 2, 1);
        EXPECT_EQ(form.grid().highlighted(), std::make_pair(1, 2));
        form.MSFlexGrid1_MouseUp(Qt::LeftButton, 3, 1);
        EXPECT_EQ(notifier.shown().back().text, "比較する銘柄が見つかりません。");
        form.Command3_Click();
        EXPECT_EQ(notifier.shown().back().text, "銘柄数がたりません。\n比較ファイルを作成するためには偶数の銘柄が必要です。");
        look("stock_list_compare", &form);
    });
    // The refused list keeps its work file, so the stocks are not lost: record 0 and three entries
    // of 12 bytes.
    EXPECT_EQ(readBytes(settings::settingsfolder + "qarn.cwk").size(), 12u * 4);
}

TEST_F(StockListRoad, AComparisonListIsRegisteredAndItsRevisionStartsTheDisplayAgain)
{
    std::filesystem::create_directories(settings::appfolder + "patrol");
    const std::string path = patrol("組.txt");
    const std::string today = platform::formatDate(platform::today());
    chartitem("mnu_meigarafilemake(2)", [&](personal_Form& form) {
        form.Command1_Click();
        for (std::int32_t code : {1302, 1303, 1304}) {
            add(form, code);
        }
        onnextmodal([&](QWidget& shown) {
            // The cast to a reference throws std::bad_cast if another window opens, so the test
            // fails here and does not go on with the wrong window.
            auto& titles = dynamic_cast<analysis::serialmake_Form&>(shown);
            EXPECT_EQ(titles.windowTitle(), QStringLiteral("株ぽるてむ（比較ファイル作成）"));
            titles.Text1(0)->setText("組");
            notifier.queueFile(path);
            titles.Command2_Click();
            EXPECT_EQ(notifier.shown().back().title, "比較ファイル");
            EXPECT_EQ(notifier.shown().back().text, "比較ファイル|*.txt|");
        });
        notifier.queueAnswer(platform::Answer::Yes);
        form.Command3_Click();
        EXPECT_EQ(notifier.shown().back().text, "タイトル：組\n日付　　：\nファイル：" + path + "\nで作成しますか？");
    });
    // Each line holds a pair: code and name of the first stock, code and name of the second, then
    // the two dates. The pairs follow the order of the adds, 1305 with 1302 and 1303 with 1304.
    EXPECT_EQ(platform::utf8FromCp932(readBytes(path)),
              "T:組\r\nD:\r\n1305,銘柄5,1302,銘柄2," + today + "," + today + "\r\n1303,銘柄3,1304,銘柄4," + today + "," +
                  today + "\r\n");
    EXPECT_FALSE(std::filesystem::exists(settings::settingsfolder + "qarn.cwk"));

    settings::comp_file = path;
    store::currentstockselect(1001);
    chartitem("mnu_meigarafilerevision(2)", [&](personal_Form& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（比較ファイル銘柄の修正）"));
        EXPECT_EQ(form.Command3()->text(), QStringLiteral("修正..."));
        // The pair is removed one stock at a time, with a question for each. After two deletions
        // of row 1 the second pair has moved to the top and the count is even again.
        for (int pair = 0; pair < 2; ++pair) {
            notifier.queueAnswer(platform::Answer::Yes);
            form.MSFlexGrid1_MouseDown(Qt::LeftButton, 1, 0);
        }
        EXPECT_EQ(cell(form, 1, 1), QStringLiteral("1303"));
        // A file dialog closed without a file writes nothing and leaves the window open.
        onnextmodal([&](QWidget& shown) {
            auto& titles = dynamic_cast<analysis::serialmake_Form&>(shown);
            EXPECT_EQ(titles.windowTitle(), QStringLiteral("株ぽるてむ（比較ファイル修正）"));
            EXPECT_EQ(titles.Text1(0)->text(), QStringLiteral("組"));
            EXPECT_EQ(titles.Text1(1)->text(), QString());
            // An empty answer plays a file dialog that was cancelled. No yes is queued for this
            // round, because the question about the file must not be reached.
            notifier.queueFile(std::nullopt);
            titles.Command2_Click();
            EXPECT_EQ(notifier.shown().back().initial, path) << "the dialog starts on the file being revised";
        });
        form.Command3_Click();
        EXPECT_TRUE(form.isVisible());
        onnextmodal([&](QWidget& shown) {
            auto& titles = dynamic_cast<analysis::serialmake_Form&>(shown);
            notifier.queueFile(path);
            titles.Command2_Click();
        });
        notifier.queueAnswer(platform::Answer::Yes);
        form.Command3_Click();
        EXPECT_EQ(notifier.shown().back().text, "タイトル：組\n日付　　：\nファイル：" + path + "\nで修正しますか？");
    });
    EXPECT_EQ(platform::utf8FromCp932(readBytes(path)),
              "T:組\r\nD:\r\n1303,銘柄3,1304,銘柄4," + today + "," + today + "\r\n");
    // The current stock was set to 1001 before the revision, so 1303 and 1304 show that the
    // display was started again from the revised file.
    EXPECT_EQ(store::currentstockcode, 1303) << "the comparison display starts again at the file's first pair";
    EXPECT_EQ(store::secondstockcode, 1304);
    EXPECT_EQ(analysis::stocklistedit, 0);
}

TEST_F(StockListRoad, APairScrolledHalfOutOfViewHighlightsItsShownRowAlone)
{
    chartitem("mnu_meigarafilemake(2)", [&](personal_Form& form) {
        for (std::int32_t code = 1301; code <= 1313; ++code) {
            add(form, code);
        }
        // Thirteen entries are paired 1 with 2, 3 with 4 and so on. At scroll value 2, a row shows
        // the entry with the next higher number, so pairs no longer begin on odd rows.
        form.grid().scroll().setValue(2);
        const struct {
            int row;
            std::pair<int, int> highlighted;
        } clicks[] = {{10, {10, 10}}, {1, {1, 1}}, {2, {2, 3}}, {9, {8, 9}}};
        // Row 10 shows entry 11, whose partner 12 lies below the view, and row 1 shows entry 2,
        // whose partner 1 lies above it, so each is highlighted alone. Row 2 shows entry 3 and is
        // paired with row 3; row 9 shows entry 10 and is paired with row 8.
        for (const auto& click : clicks) {
            form.MSFlexGrid1_MouseUp(Qt::LeftButton, click.row, 1);
            EXPECT_EQ(form.grid().highlighted(), click.highlighted) << "row " << click.row;
        }
    });
}

TEST_F(StockListRoad, TheRankingRegisteredStocksOpenInCreatingModeOnAMissingFile)
{
    // The file does not exist, and that alone puts the window into creating mode; it is not an
    // error.
    settings::realtimesettings.RealSelectMeigaraFile = patrol("なし.txt");
    analysis::registeredscreening = false;
    int help = 0;
    // Catches the help number so that no help window is needed. The ranking list and the screening
    // list ask for different pages, which the two tests with this hook check.
    picking::pickinghooks().help = [&help](int context) { help = context; };
    listwindow([this] { analysis::stocklistshow(4, 0, 1305, &window()); }, [&](personal_Form& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（ランキング登録銘柄の作成）"));
        EXPECT_TRUE(form.Command3()->isVisible());
        form.Command4_Click();
        form.Command1_Click();
        EXPECT_EQ(analysis::registeredcount, 1);
        // The registered stocks are kept apart from the selected stocks, so adding one here must
        // not write the work file of the selected ones.
        EXPECT_FALSE(std::filesystem::exists(settings::settingsfolder + "qarn.per"));
        onnextmodal([&](QWidget& shown) {
            auto& titles = dynamic_cast<analysis::serialmake_Form&>(shown);
            EXPECT_EQ(titles.windowTitle(), QStringLiteral("株ぽるてむ（ランキング登録ファイル作成）"));
            EXPECT_EQ(titles.Text1(0)->text(), QString());
            titles.Command1_Click();
        });
        form.Command3_Click();
        EXPECT_TRUE(analysis::listtitleline.empty() && analysis::listdateline.empty() && analysis::listfilepath.empty())
            << "キャンセル returns nothing";
        EXPECT_TRUE(form.isVisible());
    });
    EXPECT_EQ(help, 800060);
}

TEST_F(StockListRoad, ANewScreeningRegisteredFileIsSavedThroughASaveDialogInTheApplicationFolder)
{
    // An empty file name means that nothing has been registered yet, so the window opens in
    // creating mode, as it does for a missing file.
    settings::realtimesettings.RssAnalysisMeigaraFile.clear();
    analysis::registeredscreening = true;
    const std::string path = settings::appfolder + "登録.txt";
    listwindow([this] { analysis::stocklistshow(4, 0, 1305, &window()); }, [&](personal_Form& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（スクリーニング登録銘柄の作成）"));
        form.Command4_Click();
        form.Command1_Click();
        onnextmodal([&](QWidget& shown) {
            auto& titles = dynamic_cast<analysis::serialmake_Form&>(shown);
            EXPECT_EQ(titles.windowTitle(), QStringLiteral("株ぽるてむ（スクリーニング登録ファイル作成）"));
            notifier.queueFile(path);
            titles.Command2_Click();
            // Holds on to the last message by reference, so it is read here, before the question
            // of the outer window is added to the list.
            const platform::ScriptedNotifier::Shown& dialog = notifier.shown().back();
            EXPECT_EQ(dialog.kind, platform::ScriptedNotifier::Kind::FileSave);
            EXPECT_EQ(dialog.title, "スクリーニング登録銘柄ファイル");
            EXPECT_EQ(dialog.initial, settings::appfolder) << "not the folder the program was started from";
        });
        notifier.queueAnswer(platform::Answer::Yes);
        form.Command3_Click();
    });
    const std::string written = platform::utf8FromCp932(readBytes(path));
    EXPECT_TRUE(written.starts_with("T:\r\nD:\r\n1305,")) << written;
}

TEST_F(StockListRoad, TheScreeningRegisteredStocksTakeAResultFileAndAreRevisedInTheirFile)
{
    std::filesystem::create_directories(settings::appfolder + "patrol");
    const std::string path = patrol("監視.txt");
    // The name in the file is deliberately wrong. The list is written back with the name from the
    // stock master, so "x" has become the right name at the end, while the date is kept.
    writeBytes(path, platform::cp932FromUtf8("T:監視\r\nD:2024/01/05\r\n1302,x,,2024/01/05\r\n"));
    const std::string result = patrol("k20240110.txt");
    // The result file has no date line and carries a number in the third field. Of its two stocks,
    // 1302 is already registered.
    writeBytes(result, platform::cp932FromUtf8("T:急騰\r\n1306,銘柄6,500,2024/01/10\r\n1302,銘柄2,300,2024/01/10\r\n"));
    settings::realtimesettings.RssAnalysisMeigaraFile = path;
    analysis::registeredscreening = true;
    int help = 0;
    picking::pickinghooks().help = [&help](int context) { help = context; };
    listwindow([this] { analysis::stocklistshow(4, 0, 1305, &window()); }, [&](personal_Form& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（スクリーニング登録銘柄の修正）"));
        form.Command4_Click();
        EXPECT_EQ(cell(form, 1, 3), QStringLiteral("2024/01/05"));
        // A right click on the label with both keys held shows the controls for taking stocks from
        // a result file.
        form.Label1_MouseUp(Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        notifier.queueFile(result);
        form.analysis_Cmd_Click();
        EXPECT_EQ(notifier.shown().back().text, "株価分析結果ファイル|*.txt|");
        EXPECT_EQ(form.analysis_Text()->text(), QString::fromStdString(result));
        // With the box checked, the add button takes the stocks from the file and not from the
        // code box. They keep the date of the file, and the number in the third field is not
        // carried over to the registered list.
        form.analysis_Check()->setChecked(true);
        form.Command1_Click();
        EXPECT_EQ(cell(form, 2, 1), QStringLiteral("1306"));
        EXPECT_EQ(cell(form, 2, 3), QStringLiteral("2024/01/10"));
        EXPECT_EQ(cell(form, 3, 1), QString()) << "a stock already registered is passed over";
        EXPECT_EQ(form.Text1()->text(), QString());
        onnextmodal([&](QWidget& shown) {
            auto& titles = dynamic_cast<analysis::serialmake_Form&>(shown);
            EXPECT_EQ(titles.windowTitle(), QStringLiteral("株ぽるてむ（スクリーニング登録ファイル修正）"));
            EXPECT_EQ(titles.Text1(0)->text(), QStringLiteral("監視"));
            EXPECT_EQ(titles.Text1(1)->text(), QStringLiteral("2024/01/05"));
            look("list_title_revise", &titles);
            // The date line is free text and is written as typed; it does not have to be a date.
            titles.Text1(1)->setText("来週");
            notifier.queueFile(path);
            titles.Command2_Click();
            EXPECT_EQ(notifier.shown().back().text, "スクリーニング登録銘柄ファイル|*.txt|");
            EXPECT_EQ(notifier.shown().back().initial, path);
        });
        notifier.queueAnswer(platform::Answer::Yes);
        form.Command3_Click();
        EXPECT_EQ(notifier.shown().back().text, "タイトル：監視\n日付　　：来週\nファイル：" + path + "\nで修正しますか？");
    });
    EXPECT_EQ(help, 800075);
    EXPECT_EQ(platform::utf8FromCp932(readBytes(path)),
              "T:監視\r\nD:来週\r\n1302,銘柄2,,2024/01/05\r\n1306,銘柄6,,2024/01/10\r\n");
    // Unlike the other lists, this one stays in memory after it has been saved, because the
    // real-time window goes on using it.
    EXPECT_EQ(analysis::registeredcount, 2) << "the registered stocks stay";
    EXPECT_EQ(analysis::listfilepath, path) << "for the real-time window to take";
}

TEST_F(StockListRoad, TheRevisionKeyOfTheChartOpensTheWindowOnTheSelectedStocks)
{
    store::keytable.reset(200);
    // The table holds a single entry, at index 1, which ties key code 78 without shift to command
    // 6220. With keycount at 1 the lookup finds this entry or nothing, whatever the default keys
    // are.
    store::keytable[1] = {0, 78, 0, 6220};
    store::keycount = 1;
    int key = 78;
    int shift = 0;
    listwindow([&] { chart::keycommandlookup(key, shift); }, [](personal_Form& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（選択銘柄の修正）"));
    });
    EXPECT_EQ(analysis::stocklistedit, 0) << "the revision mode ends with the window";
}

TEST_F(StockListRoad, ReadOnlyCopiesPickButAddNothing)
{
    // SetUp has made this copy the owner, so ownership is taken away here, before the window opens
    // and decides which buttons to enable.
    common::ownsuserfolder = false;
    chartitem("mnu_meigarafilemake(3)", [&](personal_Form& form) {
        EXPECT_FALSE(form.Command1()->isEnabled());
        // One key alone must not show the hidden controls. The second click, with both keys held,
        // does, and it asks for a result file because none has been named yet.
        form.Label1_MouseUp(Qt::RightButton, Qt::ShiftModifier);
        EXPECT_FALSE(form.analysis_Check()->isVisible());
        form.Label1_MouseUp(Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_EQ(notifier.shown().back().text, "株価分析結果のファイルを指定して下さい。");
        EXPECT_TRUE(form.analysis_Check()->isVisible());
    });
}

}  // namespace
}  // namespace qarn::testing
