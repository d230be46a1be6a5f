// The real-time ranking window as a user meets it: opened from the chart window's menu on
// a store of thirty stocks, over a recorded minute-file day of twenty-five received stocks
// in two computer blocks, ranked, paged, pressed with every modifier, timed and closed.

// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "realtime/ranking/rssrankselect_form.h"
#include "store/system_tables.h"
#include "support/input_method_typing.h"
#include "support/minute_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "analysis/analysis_tables.h"
#include "chart/acquisition_state.h"
#include "chart/chart_state.h"
#include "chart/command_host.h"
#include "chart/window/chart_form.h"
#include "common/instance_marker.h"
#include "picking/qt_list_grid.h"
#include "platform/dates.h"
#include "realtime/orders/order_window_opener.h"
#include "realtime/screening/engine/summary_fixture.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

using realtime::rssrankselect_Form;

// Of the thirty stocks, 1 and 27 to 30 stay without trades. The tests lean on this: 1001 is
// designated without being ranked, and 1329 is registered without being received.
constexpr int receivedfirst = 2;  // stocks 2 .. 26 are received
constexpr int receivedlast = 26;

// One call of the order window as open()'s recorder saw it. The defaulted comparison lets a whole
// vector of calls be checked in a single EXPECT_EQ.
struct order {
    std::int32_t code;
    std::int16_t exitflag;
    std::int16_t cancelflag;
    bool operator==(const order&) const = default;
};

// Each test calls startday() first and open() after it, since the window reads its day files,
// clock and settings when it opens. The recorders of open() then fill orders and redraws, which
// the tests clear before each step they count.
class RealtimeRankingRoad : public MainWindowRoad {
protected:
    // Stock 1 has the code 1001 and stock s above it the code 1300 + s, so stock 26 is 1326. The
    // listing arguments are stock, market, listing type and sector: stocks 3 and 5 share sector 20
    // and stock 4 has sector 30, which the scope test sorts apart.
    RealtimeRankingRoad()
    {
        store.stocks(30).days(120).stockcode(1, 1001);
        store.listing(3, 2, 4, 20).listing(4, 1, 5, 30).listing(5, 3, 0, 20);
    }

    /// Starts on 1305 at 10:00:20 of the trading day after the store's newest, with the
    /// recorded day in day file 3 and two earlier days in files 1 and 2.
    void startday()
    {
        start("/1305/");
        ASSERT_NE(chart(), nullptr);
        // Weekdays 1 and 7 are stepped over. After a newest day of Friday the loop runs twice,
        // past Saturday (7) and Sunday (1), and stops on Monday.
        today = store.date(store.daycount()) + 1;
        while (platform::weekday(today) == 1 || platform::weekday(today) == 7) {
            today += 1;
        }
        // The clock must stand on the day given to day file 3. The window then treats that file as
        // today's and ends its period at the current time.
        clock->set(today + platform::timeSerial(10, 0, 20));
        settings::minutefolder = days.folder();
        days.date(1, store.date(store.daycount() - 1));
        days.date(2, store.date(store.daycount()));
        days.date(3, today);
        std::map<int, std::vector<SummaryRow>> blocks;
        // Price and volume run in opposite directions, so a change of key is visible in the order:
        // stock 26 has 1260 and 400, stock 2 has 1020 and 2800.
        for (int s = receivedfirst; s <= receivedlast; ++s) {
            // Prices rise with the stock, volumes fall: stock 26 leads by price.
            days.trade(3, store.slot(s), 10, static_cast<float>(1000 + 10 * s), static_cast<float>(3000 - 100 * s));
            // Stocks 2 to 21 fill block 1 and 22 to 26 block 2, so a full ranking has to join both
            // blocks.
            blocks[s <= 21 ? 1 : 2].push_back({store.code(s), "銘柄" + std::to_string(s), 1000});
        }
        days.write();
        summarywrite(days.folder() + "qarnt0003.adm", blocks);
        // The earlier day gets just two summary rows, 1307 and 1308, and no trade. Its stock count
        // therefore differs clearly from today's 25.
        summarywrite(days.folder() + "qarnt0002.adm", {{1, {{store.code(7), "銘柄7", 100}, {store.code(8), "銘柄8", 100}}}});
        // The settings are global. Clearing the path lets every test open with no registered list,
        // whatever an earlier test left behind.
        settings::realtimesettings.RealSelectMeigaraFile.clear();
    }

    // The recorder set in open() captures this fixture. Left in the global it would outlive the
    // fixture and write into a destroyed vector.
    ~RealtimeRankingRoad() override { realtime::orderwindowshow = nullptr; }

    // Looks an item up by its object name below the chart window, so the program must have been
    // started first.
    QAction* item(const char* name) const { return chart()->findChild<QAction*>(name); }

    /// Opens the window from the chart window's menu, the order window and the chart
    /// redraw replaced by recorders.
    rssrankselect_Form& open()
    {
        // The window is created by the menu action itself, so the recorders can be put in place
        // only afterwards. The redraw recorder belongs to the window's own calls and has to be set
        // again for each window opened.
        item("mnu_rssrankselect_select")->trigger();
        settle();
        rssrankselect_Form* window = rssrankselect_Form::current();
        EXPECT_NE(window, nullptr);
        realtime::orderwindowshow = [this](std::int32_t code, realtime::orderwindowkind kind) {
            orders.push_back({code, kind.exitflag, kind.cancelflag});
        };
        // The flag is copied at the moment of the redraw, because it is false again once the timed
        // run has ended.
        window->calls().chartredraw = [this] { redraws.push_back(chart::chartstate.keeplinecache); };
        return *window;
    }

    // Lines count from 1, the first line below the headings. Grids 0 to 4 hold the ranked places,
    // twenty to a grid, and grid 5 the registered stocks. Figures come back with their trailing
    // spaces, which the expected texts must carry too.
    static QString cell(const rssrankselect_Form& window, int grid, int line, int column)
    {
        return picking::listgridtext(*window.MSFlexGrid1(grid), line, column);
    }
    // Setting the index from code does not raise activated, the signal Qt keeps for a user's
    // choice. It is emitted by hand so that the window's handler runs.
    static void choose(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    /// Presses data line `line` of grid 0 in its code cell.
    static void press(rssrankselect_Form& window, int line, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
    {
        QTableWidget& grid = *window.MSFlexGrid1(0);
        // The table counts its rows from 0, hence line - 1. The events go to the viewport, as that
        // is the widget which receives an item view's mouse input.
        const QPoint at = grid.visualItemRect(grid.item(line - 1, 1)).center();
        QTest::mousePress(grid.viewport(), button, modifiers, at);
        QTest::mouseRelease(grid.viewport(), button, modifiers, at);
    }
    // Writes a stock list in the program's own encoding and returns its path. The file name is
    // fixed, so a second call in the same test replaces the first list.
    std::string registered(const std::string& text)
    {
        const std::string path = (home / "registered.txt").string();
        writeBytes(path, platform::cp932FromUtf8(text));
        return path;
    }

    // Declared before days, which is built on this folder: members are constructed in the order of
    // their declaration and destroyed in reverse.
    TempFolder minutes;
    MinuteDayFiles days{minutes, 32};
    platform::DateTime today = 0;
    std::vector<order> orders;
    // One entry for each chart redraw, holding the value of keeplinecache at that moment. The size
    // counts the redraws.
    std::vector<bool> redraws;
};

// Follows the window from its opening state through the order, the key and the day file, checking
// titles, labels and cells after each change.
TEST_F(RealtimeRankingRoad, OpensOnTheNewestDayRankedAndPagesItsPlaces)
{
    startday();
    ASSERT_TRUE(item("mnu_rssrankselect_select")->isEnabled());
    rssrankselect_Form& window = open();
    look("realtime_ranking", &window);
    window.SSTab1()->setCurrentIndex(6);
    look("realtime_ranking_settings", &window);
    window.SSTab1()->setCurrentIndex(0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("株ぽるてむ（リアル株価ランキング（現在値：降順））"));
    // The newest file is preselected and stands first in the list, so index 1 below is the day
    // before it.
    EXPECT_EQ(window.dailyfile_Combo()->currentText(), QStringLiteral("qarnt0003.dat"));
    EXPECT_EQ(window.dailyday_Label()->text().toStdString(), platform::formatDateKanji(today));
    EXPECT_EQ(window.meigaracount_Label()->text(), QStringLiteral("25"));
    EXPECT_EQ(window.now_time_Label()->text(), QStringLiteral("10:00:20"));
    // Today's day was appended by this run: the period runs to the clock.
    EXPECT_EQ(window.start_Combo()->currentText(), QStringLiteral("取引開始時刻"));
    EXPECT_EQ(window.end_Combo()->currentText(), QStringLiteral("現在時刻"));
    EXPECT_EQ(window.start_Combo()->count(), 1451);
    EXPECT_EQ(window.timer_Combo()->currentText(), QStringLiteral("5秒"));
    EXPECT_TRUE(window.ranksearch_Option(1)->isChecked());
    EXPECT_TRUE(window.Ranking_Option(0)->isChecked());
    EXPECT_EQ(window.rssrankshowjyoujyousyubetucode_Combo()->currentText(), QStringLiteral("指定銘柄と同じ"));
    EXPECT_EQ(window.rssrankshowgyousyucode_Combo()->currentText(), QStringLiteral("指定銘柄と同じ"));
    EXPECT_EQ(window.Frame3()->title(), QStringLiteral("リアル株価ランキング分析間隔（チャート再表示）"));
    // Opening shuts its own item and the delayed-price ones.
    EXPECT_FALSE(item("mnu_rssrankselect_select")->isEnabled());
    EXPECT_FALSE(item("mnu_daily_select")->isEnabled());
    EXPECT_FALSE(item("mnu_real_select")->isEnabled());

    const QTableWidget& first = *window.MSFlexGrid1(0);
    const std::vector<QString> headings = {"順位", "ｺｰﾄﾞ", "銘　柄　名", "現在値", "出来高", "価格ﾃｨｯｸ", "出来高ﾃｨｯｸ",
                                           "前日比", "前日比率", "価格変動率"};
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(first.horizontalHeaderItem(c)->text(), headings[static_cast<std::size_t>(c)]);
    }
    // Stock 26 leads at 1000 + 10 * 26 = 1260 with volume 3000 - 100 * 26 = 400. Against 1000 that
    // is a rise of 260, or 26 percent. A single trade leaves both ticks and the price movement at
    // 0.
    const std::vector<QString> line1 = {"1", "1326", "銘柄26", "1260 ", "400 ", "0 ", "0 ", "260 ", "26 ", "0  "};
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(cell(window, 0, 1, c), line1[static_cast<std::size_t>(c)]) << c;
    }
    EXPECT_EQ(cell(window, 0, 20, 1), QStringLiteral("1307"));
    EXPECT_EQ(cell(window, 1, 1, 0), QStringLiteral("21"));
    EXPECT_EQ(cell(window, 1, 5, 1), QStringLiteral("1302"));  // block 1's first stock, last by price
    EXPECT_EQ(cell(window, 1, 6, 1), QString());
    EXPECT_EQ(cell(window, 4, 1, 1), QString());

    // Ascending by the key, then the volume as key.
    window.ranksearch_Option(0)->click();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("株ぽるてむ（リアル株価ランキング（現在値：昇順））"));
    EXPECT_EQ(cell(window, 0, 1, 1), QStringLiteral("1302"));
    // The ascending order stays in force when the key changes. Stock 26 has the smallest volume,
    // so it moves from last place back to first.
    choose(window.rssrankselect_Combo(0), 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("株ぽるてむ（リアル株価ランキング（出来高：昇順））"));
    EXPECT_EQ(cell(window, 0, 1, 1), QStringLiteral("1326"));

    // The earlier day runs to the end of its session and holds two stocks.
    choose(window.dailyfile_Combo(), 1);
    EXPECT_EQ(window.end_Combo()->currentText(), QStringLiteral("取引終了時刻"));
    EXPECT_EQ(window.meigaracount_Label()->text(), QStringLiteral("2"));
    EXPECT_EQ(cell(window, 0, 2, 0), QStringLiteral("2"));
    EXPECT_EQ(cell(window, 0, 3, 1), QString());
}

// Runs the three scopes over the same 25 stocks: all, the sector of the designated stock, and a
// listing type. The registered grid shows how a stock outside the scope is treated.
TEST_F(RealtimeRankingRoad, TheScopeAndTheDesignatedStockChooseTheRankedStocks)
{
    startday();
    rssrankselect_Form& window = open();
    settings::realtimesettings.RealSelectMeigaraFile =
        registered("T:登録\r\nD:2026/12/18\r\n1303,銘柄3,,2026/12/18\r\n1329,銘柄29,,2026/12/18\r\n1326,銘柄26,,2026/12/18\r\n");
    window.select_file()->setText(QString::fromStdString(settings::realtimesettings.RealSelectMeigaraFile));
    // The handler is called directly, as no focus change happens here. It takes the path from the
    // box and fills grid 5.
    window.select_file_LostFocus();
    EXPECT_EQ(window.select_change()->text(), QStringLiteral("変更..."));
    EXPECT_EQ(cell(window, 5, 1, 0), QStringLiteral("24"));  // 1303, second last of 25
    EXPECT_EQ(cell(window, 5, 2, 1), QStringLiteral("1326"));  // 1329 was not received
    EXPECT_EQ(cell(window, 5, 3, 1), QString());

    // 業種 of the designated stock: 1001 has sector 10, as every stock but 1303 to 1305.
    window.Ranking_Option(2)->click();
    // Stocks 3, 4 and 5 have other sectors, so 25 - 3 = 22 remain: twenty in grid 0 and two in
    // grid 1.
    EXPECT_EQ(cell(window, 1, 2, 0), QStringLiteral("22"));
    EXPECT_EQ(cell(window, 1, 3, 0), QString());
    EXPECT_EQ(cell(window, 5, 1, 0), QStringLiteral("ﾗﾝｸ外"));
    EXPECT_EQ(cell(window, 5, 1, 3), QStringLiteral("1030 "));  // still valued
    // A code of sector 20 ranks 1303 and 1305, typed with the input method on and committed
    // full-width all the same; letters and unknown codes give 1001 back.
    QLineEdit* designated = window.rssrankshowmeigara_Text();
    designated->clear();
    EXPECT_FALSE(inputmethodenabled(*designated));
    inputmethodtype(*designated, QStringLiteral("１３０３"));
    window.rssrankshowmeigara_Text_LostFocus();
    // Sector 20 holds stocks 3 and 5, priced 1030 and 1050, so 1305 comes first. 1304 has sector
    // 30 and stays out.
    EXPECT_EQ(cell(window, 0, 1, 1), QStringLiteral("1305"));
    EXPECT_EQ(cell(window, 0, 2, 1), QStringLiteral("1303"));
    EXPECT_EQ(cell(window, 0, 3, 1), QString());
    EXPECT_EQ(cell(window, 5, 1, 0), QStringLiteral("2"));
    // The first pass follows the valid code 1303, which shows that bad input brings back 1001 and
    // not the last good code. The 22 places prove that the ranking was run again as well.
    for (const char* typed : {"", "abc", "9999"}) {
        window.rssrankshowmeigara_Text()->setText(typed);
        window.rssrankshowmeigara_Text_LostFocus();
        EXPECT_EQ(window.rssrankshowmeigara_Text()->text(), QStringLiteral("1001"));
        EXPECT_EQ(cell(window, 1, 2, 0), QStringLiteral("22"));
    }
    // 上場種別 貸借銘柄: listing types 4 and 5, stocks 3 and 4.
    window.Ranking_Option(1)->click();
    choose(window.rssrankshowjyoujyousyubetucode_Combo(), 3);
    // Stock 4 at 1040 stands above stock 3 at 1030. Stock 5 has listing type 0 and drops out.
    EXPECT_EQ(cell(window, 0, 1, 1), QStringLiteral("1304"));
    EXPECT_EQ(cell(window, 0, 2, 1), QStringLiteral("1303"));
    EXPECT_EQ(cell(window, 0, 3, 1), QString());
}

// Presses the leading stock, 1326, with each combination and checks three results together: the
// recorded order, the chart's stock and whether the window was minimized.
TEST_F(RealtimeRankingRoad, GridPressesOpenTheChartOrTheOrderWindowByTheirModifiers)
{
    startday();
    rssrankselect_Form& window = open();
    // An empty ordered means that no order window may open. With Shift held the chart opens even
    // when Ctrl and Alt are down too. Ctrl and Alt without Shift make the cancelling order, which
    // sets cancelflag and leaves exitflag at 0.
    const struct {
        const char* name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        std::optional<order> ordered;
        bool chart;
    } cases[] = {
        {"plain", Qt::LeftButton, Qt::NoModifier, std::nullopt, true},
        {"Shift", Qt::LeftButton, Qt::ShiftModifier, std::nullopt, true},
        {"Shift, Ctrl and Alt", Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, std::nullopt,
         true},
        {"Ctrl", Qt::LeftButton, Qt::ControlModifier, order{1326, 0, 0}, false},
        {"Alt", Qt::LeftButton, Qt::AltModifier, order{1326, 1, 0}, false},
        {"Ctrl and Alt", Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, order{1326, 0, 1}, false},
        {"right", Qt::RightButton, Qt::NoModifier, std::nullopt, false},
        {"middle", Qt::MiddleButton, Qt::ControlModifier, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the chart on 1305 and the window restored. Otherwise the 1326 and
        // the minimized state of an earlier case would pass for the result of this one.
        chart::commands().chartopendate(1305, platform::today());
        window.showNormal();
        settle();
        orders.clear();
        press(window, 1, c.button, c.modifiers);
        settle();
        EXPECT_EQ(orders, c.ordered ? std::vector<order>{*c.ordered} : std::vector<order>{});
        EXPECT_EQ(store::currentstockcode, c.chart ? 1326 : 1305);
        EXPECT_EQ(window.isMinimized(), c.chart);
    }
    // A blank line opens nothing.
    window.showNormal();
    window.MSFlexGrid1_MouseDown(1, Qt::LeftButton, Qt::NoModifier, 10);
    window.MSFlexGrid1_MouseDown(1, Qt::LeftButton, Qt::ControlModifier, 10);
    EXPECT_TRUE(orders.empty());
    EXPECT_FALSE(window.isMinimized());
}

// The key list mirrors the item boxes: key index 2 belongs to item box 3 and grid column 5.
// Changing that item has to reach the key's name, the title, both headings and the order.
TEST_F(RealtimeRankingRoad, AnItemChangedUnderTheKeyRenamesTheKeyAndRanksAgain)
{
    startday();
    rssrankselect_Form& window = open();
    choose(window.rssrankselect_Combo(0), 2);  // 価格ﾃｨｯｸ, all 0
    EXPECT_EQ(window.windowTitle(), QStringLiteral("株ぽるてむ（リアル株価ランキング（価格ﾃｨｯｸ：降順））"));
    choose(window.rssrankselect_Combo(3), 29);  // 前日始値 in its place
    EXPECT_EQ(window.rssrankselect_Combo(0)->itemText(2), QStringLiteral("前日始値"));
    // The key stays at the same position; what stands there has changed.
    EXPECT_EQ(window.rssrankselect_Combo(0)->currentIndex(), 2);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("株ぽるてむ（リアル株価ランキング（前日始値：降順））"));
    EXPECT_EQ(window.MSFlexGrid1(0)->horizontalHeaderItem(5)->text(), QStringLiteral("前日始値"));
    EXPECT_EQ(window.MSFlexGrid1(5)->horizontalHeaderItem(5)->text(), QStringLiteral("前日始値"));
    EXPECT_EQ(cell(window, 0, 1, 5), QStringLiteral("90 "));
    EXPECT_EQ(settings::realtimesettings.RealRank[3], 29);
}

// Drives the timer by hand, one call per simulated second, and counts the runs by the redraws they
// cause.
TEST_F(RealtimeRankingRoad, TimedRunsFallOnTheirSecondsAndRedrawTheChart)
{
    startday();
    rssrankselect_Form& window = open();
    // Clears redraws first, so both the returned count and redraws.at(0) belong to the latest
    // call. The seconds go beyond 59 and are carried into minutes and hours by timeSerial.
    const auto runsover = [&](platform::DateTime from, int seconds) {
        redraws.clear();
        for (int s = 0; s < seconds; ++s) {
            clock->set(from + platform::timeSerial(0, 0, s));
            window.Timer1_Timer();
        }
        return redraws.size();
    };
    choose(window.timer_Combo(), 7);  // 35秒
    EXPECT_EQ(settings::realtimesettings.RealReshowTime, 35);
    // The count of seconds starts anew each hour. Multiples of 35 from 0 to 3570 give 103 runs,
    // the last at 59:30, and 12:00:00 adds one more although it is just 30 seconds later.
    EXPECT_EQ(runsover(today + platform::timeSerial(11, 0, 0), 3600 + 1), 104u);  // 00:00 ... 59:30, 00:00
    choose(window.timer_Combo(), 0);  // ランキング停止: the clock alone goes on
    EXPECT_EQ(runsover(today + platform::timeSerial(11, 0, 0), 120), 0u);
    EXPECT_EQ(window.now_time_Label()->text(), QStringLiteral("11:01:59"));
    choose(window.timer_Combo(), 12);  // 60 seconds, shorter than a 5-minute bar
    // The two calls fall on 01:29:59 and 01:30:00, and the whole minute alone is due.
    EXPECT_EQ(runsover(today + 1 + platform::timeSerial(1, 29, 59), 2), 1u);  // at night too
    // A run every 60 seconds falls several times within a bar of 300 seconds, so the line cache is
    // kept during the redraw. The flag is back to false afterwards.
    EXPECT_TRUE(redraws.at(0));
    EXPECT_FALSE(chart::chartstate.keeplinecache);
    // With one-minute bars the interval is no longer shorter than the bar, and the redraw is made
    // without the kept cache.
    settings::minutesperbar = 1;
    runsover(today + platform::timeSerial(11, 0, 0), 1);
    EXPECT_FALSE(redraws.at(0));
    // The bar length is a global setting and is put back for whatever runs next.
    settings::minutesperbar = 5;

    // The switch: asked on a right press with Shift and Ctrl alone; No stops the redraws.
    window.Frame3_MouseDown(Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    window.Frame3_MouseDown(Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Queued after the two presses that must not ask, so that the answer goes to the third.
    notifier.queueAnswer(platform::Answer::No);
    window.Frame3_MouseDown(Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(window.Frame3()->title(), QStringLiteral("リアル株価ランキング分析間隔（チャート再表示抑止）"));
    // 11:00:00 is a due second and would give one redraw with the switch on.
    EXPECT_EQ(runsover(today + platform::timeSerial(11, 0, 0), 1), 0u);
    EXPECT_EQ(messagetexts().back(), "ランキング分析後、表示中の銘柄チャートを再表示しますか？");
}

// Walks one added list through its life, with the refusals on the way: the last list cannot be
// deleted, nor a name that is not in the lists.
TEST_F(RealtimeRankingRoad, ItemListsAreAddedChangedAndDeletedAndTheLastShownIsKept)
{
    startday();
    rssrankselect_Form& window = open();
    QComboBox* lists = window.rssrankselectlist_Combo();
    ASSERT_EQ(lists->count(), 1);
    EXPECT_EQ(lists->currentText(), QStringLiteral("標準ランキング項目リスト"));
    window.findChild<QPushButton*>("Delete_Command")->click();
    EXPECT_EQ(messagetexts().back(), "最後のリストのため、リアル株価ランキング項目選択リストから削除できません。");

    choose(window.rssrankselect_Combo(1), 4);  // 出来高 first
    // The space is deliberate test input: the question repeats the name as typed, while the list
    // is stored as 出来高順 without it.
    lists->setEditText("出来高 順");
    notifier.queueAnswer(platform::Answer::Yes);
    window.findChild<QPushButton*>("Entry_Command")->click();
    EXPECT_EQ(messagetexts().back(), "新規に作成するリアル株価ランキング項目リストの名称を\r\n「出来高 順」として登録しますか？");
    ASSERT_EQ(lists->count(), 2);
    EXPECT_EQ(lists->currentText(), QStringLiteral("出来高順"));
    lists->setEditText("作成途中");
    window.findChild<QPushButton*>("Delete_Command")->click();
    EXPECT_EQ(messagetexts().back(),
              "既存のリストでないため（作成途中のリストのため）、リアル株価ランキング項目選択リストから削除できません。");

    // The first list applied again puts its items back.
    choose(lists, 0);
    // Applying a list sets the item boxes and the headings together, so both are checked.
    EXPECT_EQ(window.rssrankselect_Combo(1)->currentText(), QStringLiteral("現在値"));
    EXPECT_EQ(window.MSFlexGrid1(0)->horizontalHeaderItem(3)->text(), QStringLiteral("現在値"));
    choose(lists, 1);
    EXPECT_EQ(window.rssrankselect_Combo(1)->currentText(), QStringLiteral("出来高"));
    window.findChild<QPushButton*>("Delete_Command")->click();
    // Deleting the shown list brings up the remaining one with its items, not just its name.
    EXPECT_EQ(lists->count(), 1);
    EXPECT_EQ(window.rssrankselect_Combo(1)->currentText(), QStringLiteral("現在値"));
}

// Closes the window twice, once with the quote window marked open and once without ownership of
// the app folder. Both times its own menu item returns while the delayed-price items stay shut.
TEST_F(RealtimeRankingRoad, ClosingSavesTheSettingsAndGivesTheMenuItemsBack)
{
    startday();
    {
        // The reference ends with this block, because the window it names is gone once closing has
        // settled.
        rssrankselect_Form& window = open();
        choose(window.timer_Combo(), 2);
        window.rssrankselectlist_Combo()->setEditText("二番目");
        notifier.queueAnswer(platform::Answer::Yes);
        window.findChild<QPushButton*>("Entry_Command")->click();
        choose(window.rssrankselectlist_Combo(), 0);  // remembered at the closing
        // Both windows shut the delayed-price items. With this flag set, closing the ranking
        // window must not open them again.
        chart::acquisitionopen.quotewindowopen = true;  // the quote window stays open
        window.Command2()->click();
        settle();
    }
    EXPECT_EQ(rssrankselect_Form::current(), nullptr);
    EXPECT_TRUE(item("mnu_rssrankselect_select")->isEnabled());
    EXPECT_FALSE(item("mnu_daily_select")->isEnabled());
    chart::acquisitionopen.quotewindowopen = false;
    // Overwritten in memory, so the 10 seconds expected below can come only from what the closing
    // saved.
    settings::realtimesettings.RealReshowTime = 0;
    settings::registrygroupload(22);
    EXPECT_EQ(settings::realtimesettings.RealReshowTime, 10);
    // The file opens with 66 bytes: the 2 lists, the index 0 of the list last shown, and 62 zero
    // bytes.
    RecordBytes header;
    header.i16(2).i16(0).zeros(62);
    EXPECT_EQ(readBytes(settings::settingsfolder + "qarn.rsl").substr(0, 66), header.str());

    // A copy without price updates leaves the items that write the price files shut.
    common::ownsappfolder = false;
    open().close();
    settle();
    EXPECT_TRUE(item("mnu_rssrankselect_select")->isEnabled());
    EXPECT_FALSE(item("mnu_daily_select")->isEnabled());
    EXPECT_FALSE(item("mnu_real_select")->isEnabled());
    EXPECT_FALSE(item("mnu_rss_select")->isEnabled());
    // Both this flag and quotewindowopen are global and are put back for the tests that follow.
    common::ownsappfolder = true;
}

// Takes the registered list by the file dialog, scrolls it, cancels a second dialog and finally
// replaces the list through the editing window.
TEST_F(RealtimeRankingRoad, TheRegisteredFileIsChosenOrEditedAndItsGridScrolls)
{
    startday();
    rssrankselect_Form& window = open();
    EXPECT_EQ(window.select_change()->text(), QStringLiteral("追加..."));
    std::string lines = "T:登録\r\nD:2026/12/18\r\n";
    // The codes are written from 1326 down to 1302, so line n of the file is also place n of the
    // ranking by descending price.
    for (int s = receivedlast; s >= receivedfirst; --s) {
        lines += std::to_string(store.code(s)) + ",銘柄,,2026/12/18\r\n";
    }
    const std::string path = registered(lines);
    notifier.queueFile(path);
    window.findChild<QPushButton*>("select_search")->click();
    EXPECT_EQ(window.select_file()->text().toStdString(), path);
    EXPECT_EQ(settings::realtimesettings.RealSelectMeigaraFile, path);
    EXPECT_EQ(window.select_change()->text(), QStringLiteral("変更..."));
    EXPECT_EQ(window.VScroll1()->maximum(), 25);
    EXPECT_EQ(cell(window, 5, 20, 0), QStringLiteral("20"));
    window.VScroll1()->setValue(10);
    EXPECT_EQ(cell(window, 5, 1, 0), QStringLiteral("11"));
    EXPECT_EQ(cell(window, 5, 15, 1), QStringLiteral("1302"));
    EXPECT_EQ(cell(window, 5, 16, 1), QString());
    // A cancelled dialog changes nothing.
    notifier.queueFile(std::nullopt);
    window.findChild<QPushButton*>("select_search")->click();
    EXPECT_EQ(settings::realtimesettings.RealSelectMeigaraFile, path);

    // 変更... edits the list in the stock-list window, which reports the file it wrote.
    window.VScroll1()->setValue(0);
    const std::string written = (home / "written.txt").string();
    onnextmodal([&](QWidget&) {
        writeBytes(written, platform::cp932FromUtf8("T:t\r\nD:d\r\n1305,銘柄,,2026/12/18\r\n"));
        analysis::listfilepath = written;
    });
    window.select_change()->click();
    settle();
    EXPECT_EQ(settings::realtimesettings.RealSelectMeigaraFile, written);
    // The path is taken over into the settings and then cleared, so that a later edit does not
    // pick up this report again.
    EXPECT_TRUE(analysis::listfilepath.empty());
    EXPECT_EQ(window.VScroll1()->maximum(), 1);
    EXPECT_EQ(cell(window, 5, 1, 1), QStringLiteral("1305"));
    EXPECT_EQ(cell(window, 5, 2, 1), QString());
}

}  // namespace
}  // namespace qarn::testing
