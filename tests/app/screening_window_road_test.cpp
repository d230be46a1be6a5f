// The real-time screening window as a user opens it from the chart window's menu: the
// menu items it takes while open and gives back, its day and grids, and a press on a hit.

// First, before the Qt headers (see there).
#include "app/qt_program_start.h"
#include "screening_window_road.h"

#include "store/screening_files.h"
#include "realtime/screening/screening_state.h"
#include "store/system_tables.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QPushButton>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTableWidget>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include "app/mdiform1_form.h"
#include "platform/files.h"
#include "platform/sound_player.h"
#include "settings/settings.h"
#include "support/drawn_runs.h"
#include "support/yielding_notifier.h"

namespace qarn::testing {
namespace {

// Works the real-time screening window from the chart's menu, feeding it in two ways: through its
// widgets, as a user would, and through the shared state it draws from. A test changes that state
// or appends to the screening file, then calls gridwritten(), Timer1_Timer() or
// dailyfile_Combo_Click() to have it shown, and reads the widgets or their pixels. The window's
// timer is stopped on opening, so ticks happen when a test makes them, and settle() lets pending
// events run before anything is checked. The view and the settings are shared between tests, so
// several of them put back what they changed.
TEST_F(ScreeningWindowRoad, TheWindowTakesTheMenuItemsWhileOpenAndGivesThemBack)
{
    ASSERT_TRUE(item("mnu_rssanalysis_select")->isEnabled());
    ASSERT_TRUE(item("mnu_daily_select")->isEnabled());
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "株ぽるてむ（リアル株価スクリーニング：分析項目１）");
    EXPECT_EQ(window->timer_Combo()->count(), 70);
    // The newest file is preselected. Its number is padded to four digits: a count of 3 gives
    // "qarnt0003.dat", a count of 12 "qarnt0012.dat".
    EXPECT_EQ(window->dailyfile_Combo()->currentText().toStdString(),
              "qarnt" + std::string(4 - std::to_string(settings::minutefilecount).size(), '0') +
                  std::to_string(settings::minutefilecount) + ".dat");
    EXPECT_EQ(window->MSFlexGrid1(10)->item(0, 0)->text(), "時刻");
    for (const char* name : {"mnu_rssanalysis_select", "mnu_daily_select", "mnu_real_select"}) {
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    }
    std::vector<int> helped;
    // The hook is static and refers to a local vector, so it must not outlive the test; the
    // fixture's TearDown clears it.
    realtime::rssanalysis_Form::helpshow = [&](int context) { helped.push_back(context); };
    window->findChild<QPushButton*>("Command3")->click();
    EXPECT_EQ(helped, std::vector<int>{800470});
    look("screening_window", window);
    window->close();
    settle();
    EXPECT_TRUE(item("mnu_rssanalysis_select")->isEnabled());
    EXPECT_TRUE(item("mnu_daily_select")->isEnabled());
    EXPECT_TRUE(item("mnu_real_select")->isEnabled());

    // With the quote window still open only the screening entry comes back.
    chart::acquisitionopen.quotewindowopen = true;
    // The quote window's flag still holds the daily and real-time entries back, so closing this
    // window may release just its own entry. TearDown resets the flag.
    openwindow()->close();
    settle();
    EXPECT_TRUE(item("mnu_rssanalysis_select")->isEnabled());
    EXPECT_FALSE(item("mnu_daily_select")->isEnabled());
    EXPECT_FALSE(item("mnu_real_select")->isEnabled());
}

TEST_F(ScreeningWindowRoad, TheWindowPreparedHiddenIsTheOneTheMenuShows)
{
    // Asking for the instance builds the window without showing it, and its timer runs from then
    // on.
    realtime::rssanalysis_Form& hidden = realtime::rssanalysis_Form::instance(chart());
    settle();
    EXPECT_FALSE(hidden.isVisible());
    EXPECT_TRUE(hidden.Timer1()->isActive());
    // The open mark is already set while the window is hidden, yet the menu entry stays enabled;
    // it is showing the window that takes the entry.
    EXPECT_EQ(realtime::screeningwindowopen, -1);
    ASSERT_TRUE(item("mnu_rssanalysis_select")->isEnabled());
    EXPECT_EQ(openwindow(), &hidden);
    EXPECT_TRUE(hidden.isVisible());
}

TEST_F(ScreeningWindowRoad, APlainPressOnAHitOpensItsChartAndMinimisesTheWindow)
{
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    store::screeningresultrecord hit;
    hit.code = store.code(3);
    hit.name = "ヒット";
    // Titles count from 0 here, so this hit belongs in grid 0, the first title's.
    hit.titlenumber = 0;
    hit.hittime = platform::now();
    store::screeningrowappend(store::newestscreeningfilepath(), hit);
    // Appending changes the file alone. Choosing the day again makes the window read it and fill
    // the grids.
    window->dailyfile_Combo_Click();
    QTableWidget* grid = window->MSFlexGrid1(0);
    // The first hit stands in row 2, below the headings of row 0, with its code in column 1.
    ASSERT_EQ(grid->item(2, 1)->text().toStdString(), std::to_string(store.code(3)));
    const QRect cell = grid->visualItemRect(grid->item(2, 1));
    // The item's rectangle is in viewport coordinates and an item view takes its mouse events
    // there, so the press goes to the viewport. No release follows: the press alone has to open
    // the chart.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    settle();
    EXPECT_EQ(store::currentstockcode, store.code(3));
    EXPECT_EQ(chart()->windowTitle().toStdString(), "チャート銘柄：銘柄3(" + std::to_string(store.code(3)) + ")")
        << "the chart's words follow the stock it draws";
    EXPECT_TRUE(window->isMinimized());
}

TEST_F(ScreeningWindowRoad, TheWindowFitsTheScreenAndItsPanelsScrollIntoView)
{
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    const QRect room = window->screen()->availableGeometry();
    EXPECT_LE(window->width(), room.width());
    EXPECT_LE(window->height(), room.height());
    // The registered stocks' grid, below the titles, scrolls into view whole as far as it fits.
    auto* scroll = window->findChild<QScrollArea*>("windowscroll");
    ASSERT_NE(scroll, nullptr);
    QTableWidget* registered = window->MSFlexGrid1(10);
    scroll->ensureWidgetVisible(registered, 0, 0);
    settle();
    // The visible region leaves out what the scroll area cuts off. The grid must fill the viewport
    // or show whole, whichever is less: a grid 500 high in a viewport of 400 has to show 400.
    const QRect shown = registered->visibleRegion().boundingRect();
    EXPECT_EQ(shown.height(), std::min(registered->height(), scroll->viewport()->height()));
    // A hit's time stands whole in its grid's first column.
    store::screeningresultrecord hit;
    hit.code = store.code(3);
    hit.name = "ヒット";
    hit.titlenumber = 0;
    hit.hittime = platform::now();
    store::screeningrowappend(store::newestscreeningfilepath(), hit);
    window->dailyfile_Combo_Click();
    QTableWidget* grid = window->MSFlexGrid1(0);
    const QString time = grid->item(2, 0)->text();
    // The fixed clock stands at ten in the morning, which gives the hit a known text to measure.
    ASSERT_EQ(time.toStdString(), "10:00:00");
    EXPECT_GT(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(time));
    look("screening_window_scrolled", window);
}

TEST_F(ScreeningWindowRoad, TheRegisteredGridAndATitleThatNeverHitShowTheirHeadingsWhole)
{
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    window->SSTab1()->setCurrentIndex(3);  // a title's grid first shown now
    settle();
    for (int grid : {10, 3}) {
        const QTableWidget* table = window->MSFlexGrid1(grid);
        for (int c = 0; c < table->columnCount(); ++c) {
            const QString heading = table->item(0, c)->text();
            // Measured with the table's own font, so the check holds whichever font the machine
            // supplies.
            EXPECT_GE(table->columnWidth(c), table->fontMetrics().horizontalAdvance(heading))
                << "grid " << grid << ": " << heading.toStdString();
        }
        // The twenty rows stay in view above a grid that scrolls sideways.
        EXPECT_GE(table->viewport()->height(), table->rowViewportPosition(21) + table->rowHeight(21)) << grid;
    }
    look("screening_grids_headings", window);
}

TEST_F(ScreeningWindowRoad, TheGridLinesShowInTheMenuLineColour)
{
    // Set before the window opens, so the grid's first painting uses it. Pure green has the same
    // value whether red or blue is the low byte.
    settings::mnuline_color = 0x00FF00;  // green
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    const QTableWidget* table = window->MSFlexGrid1(10);
    const QImage shown = table->viewport()->grab().toImage();
    // A cell's line is its last pixel: a column that starts at 80 and is 60 wide has its line at
    // 139.
    const int right = table->columnViewportPosition(1) + table->columnWidth(1) - 1;
    const int bottom = table->rowViewportPosition(2) + table->rowHeight(2) - 1;
    // Five pixels in from the cell's edge, so that the column's line is not mistaken for the row's
    // line where the two cross.
    EXPECT_EQ(shown.pixelColor(right, table->rowViewportPosition(2) + 5), QColor(Qt::green)) << "a column's line";
    EXPECT_EQ(shown.pixelColor(table->columnViewportPosition(1) + 5, bottom), QColor(Qt::green)) << "a row's line";
    EXPECT_NE(shown.pixelColor(right - 5, bottom - 5), QColor(Qt::green)) << "the cell inside";
}

// The grids draw in the style the user chose for the program (-style windows), under the
// proxy the program's start wraps every style in.
TEST_F(ScreeningWindowRoad, TheGridsDrawInTheStyleTheProgramWasGiven)
{
    // The name is kept and not the pointer, because setStyle() deletes the style that was in use.
    const QString before = QApplication::style()->name();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    app::programbehaviourskeep(*qApp);  // as the program's start does
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    // The cast gives null unless the grid has a proxy style of its own, and the base style under
    // that proxy is the one the user chose.
    const auto* grid = qobject_cast<const QProxyStyle*>(window->MSFlexGrid1(10)->style());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->baseStyle()->name(), QStringLiteral("windows"));
    // The window goes before the style does, so no grid is left drawing on a style about to be
    // replaced.
    window->close();
    // A style may have no name, for which create() would have nothing to make; Fusion is used
    // then. The proxy is wrapped round it again below, so that later tests find the program's
    // usual styling.
    QApplication::setStyle(QStyleFactory::create(before.isEmpty() ? QStringLiteral("Fusion") : before));
    app::programbehaviourskeep(*qApp);
}

TEST_F(ScreeningWindowRoad, TheClockShowsEachTimeAsItsShapedTextWould)
{
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    auto* clock = window->findChild<QLabel*>("now_time_Label");
    QLabel shaped;
    QFont font = clock->font();
    // The comparison label takes the clock's font but the default strategy, so it draws by the
    // ordinary text path; size and palette are the same, which leaves the drawing of the text as
    // the one difference.
    font.setStyleStrategy(QFont::PreferDefault);
    shaped.setFont(font);
    shaped.setPalette(clock->palette());
    shaped.setFixedSize(clock->size());
    shaped.setAutoFillBackground(true);
    // Every digit beside every other and beside a colon.
    for (int a = 0; a < 10; ++a) {
        for (int b = 0; b < 10; ++b) {
            // With 1 and 2 the text is "12:12:21", which puts 1 before 2, 2 before 1, and both
            // digits beside a colon. It need not be a possible time: 9 and 9 give "99:99:99".
            const QString time = QString("%1%2:%1%2:%2%1").arg(a).arg(b);
            clock->setText(time);
            shaped.setText(time);
            EXPECT_EQ(clock->grab().toImage(), shaped.grab().toImage()) << time.toStdString();
        }
    }
}

TEST_F(ScreeningWindowRoad, AGridCellShowsItsValuesTextAndColourAndABlankKeepsTheColourItHad)
{
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    constexpr std::int32_t red = 0x0000FF;  // blue, green and red bytes from the high end
    constexpr std::int32_t blue = 0xFF0000;
    // The same item is read after each step, so the grid has to change its cells in place and not
    // put new items in them.
    const QTableWidgetItem* cell = window->MSFlexGrid1(10)->item(2, 3);
    realtime::gridline& line = realtime::screeningview.pages[10].lines[0];
    struct step {
        const char* text;
        std::int32_t colour;
        const char* shown;
        QColor foreground;
    };
    // The third step is the edge case: it clears the text and asks for red, but the cell stays
    // blue from the second step. The fourth shows that a text coming back takes its colour again.
    for (const step& s : std::vector<step>{{"100 ", red, "100 ", Qt::red},
                                           {"100 ", blue, "100 ", Qt::blue},  // the colour alone moved
                                           {"", red, "", Qt::blue},
                                           {"99.5 ", blue, "99.5 ", Qt::blue}}) {
        line.texts[3] = s.text;
        line.colours[3] = s.colour;
        realtime::screeningview.gridwritten(10);
        EXPECT_EQ(cell->text().toStdString(), s.shown);
        EXPECT_EQ(cell->foreground().color(), s.foreground) << s.text << " " << s.colour;
    }
    // The view outlives the window, so the line is emptied for the tests that follow.
    line = {};
}

// What the grid shows on screen after each tick, where only what changed was painted
// again, is what the whole grid painted anew shows: cells changed in some rows of a column
// and not in those between, in columns side by side and apart, a colour moved alone, a
// text blanked, and a selected cell.
TEST_F(ScreeningWindowRoad, TheCellsThatChangeBetweenTwoTicksShowOnScreenAsTheGridPaintedAnew)
{
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    QTableWidget* table = window->MSFlexGrid1(10);
    window->findChild<QScrollArea*>("windowscroll")->ensureWidgetVisible(table, 0, 0);  // on a small screen
    settle();
    // What the screen shows, read from the window system: on a real display the window's
    // own image is not that, for a scroll moves the pixels on the display and not in it.
    const auto onscreen = [&] {
        // The window is grabbed by its id, so the viewport's corner is first turned into the
        // window's coordinates.
        const QRect where(table->viewport()->mapTo(window, QPoint()), table->viewport()->size());
        return window->screen()
            ->grabWindow(window->winId(), where.x(), where.y(), where.width(), where.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // grab() has the whole viewport painted into a new image, whatever was painted before. Both
    // images are brought to one format, as images in different formats are not equal even with the
    // same pixels.
    const auto paintedanew = [&] { return table->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    constexpr std::int32_t red = 0x0000FF;
    constexpr std::int32_t blue = 0xFF0000;
    struct cell {
        int row;
        int column;
        const char* text;
        std::int32_t colour;
    };
    // Rows here count the page's lines, so row 0 is table row 2 and row 19 the last of the twenty.
    // The first cell of each tick is also the one whose text is checked.
    const std::vector<std::vector<cell>> ticks = {
        {{0, 1, "1301", blue}, {0, 3, "100 ", red}, {1, 3, "101 ", red}, {2, 3, "102 ", red}, {3, 3, "103 ", red},
         {4, 3, "104 ", red}, {0, 4, "5 ", blue}, {4, 4, "6 ", blue}, {2, 8, "7.5 ", red}},
        {{1, 3, "99 ", red}, {4, 3, "98 ", blue}, {0, 4, "4 ", blue}, {2, 8, "7.5 ", blue}},
        {{0, 3, "", red}, {3, 3, "1000 ", red}, {19, 3, "1 ", red}, {4, 4, "16 ", blue}, {19, 9, "2 ", red}},
    };
    auto& lines = realtime::screeningview.pages[10].lines;
    for (std::size_t tick = 0; tick < ticks.size(); ++tick) {
        for (const cell& changed : ticks[tick]) {
            auto& line = lines[static_cast<std::size_t>(changed.row)];
            line.texts[static_cast<std::size_t>(changed.column)] = changed.text;
            line.colours[static_cast<std::size_t>(changed.column)] = changed.colour;
        }
        if (tick == 2) {
            table->item(5, 4)->setSelected(true);
        }
        // Called once after all of the tick's changes, so the grid has to work out by itself which
        // cells differ.
        realtime::screeningview.gridwritten(10);
        settle();
        EXPECT_EQ(table->item(2 + ticks[tick][0].row, ticks[tick][0].column)->text().toStdString(), ticks[tick][0].text);
        const QImage anew = paintedanew();
        // A real display takes the paint a little after: waited for, then checked.
        static_cast<void>(QTest::qWaitFor([&] { return onscreen() == anew; }, 2000));
        const QImage shown = onscreen();
        // A platform that cannot read the screen gives a null image; this reports that as such and
        // not as wrong pixels.
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown, anew) << "tick " << tick;
    }
    look("screening_registered_cells", window);
    // The lines are shared, so they are blanked and the page is written once more before the test
    // ends.
    lines.fill({});
    realtime::screeningview.gridwritten(10);
}

TEST_F(ScreeningWindowRoad, EveryTabIsChosenByMouseAndKeyboardWhileTheHitSignalsBlink)
{
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    // Without an active window focusWidget() would give null, and the key presses below would have
    // no receiver.
    QApplication::setActiveWindow(window);
    QTabWidget* tabs = window->SSTab1();
    QTabBar* bar = tabs->tabBar();
    int autotab = -1;
    for (int t = 0; t < tabs->count(); ++t) {
        if (tabs->tabText(t) == "自動売買設定１") {
            autotab = t;
        }
    }
    // Tabs 0 to 9 belong to the ten titles, so the automatic-order tab must come after them.
    ASSERT_GT(autotab, 9);
    // Title 9's hit blinks its tab, and the automatic order in progress blinks its own.
    realtime::screeningwindow.titleblinkcounts[8] = 30;
    // Both counts are set far above the handful of ticks made here, so neither blinking runs out
    // during the test.
    realtime::screeningwindow.activitycountdown = 30;
    // The strip is scrolled with its arrow until the automatic-order tab stands in it.
    QToolButton* right = nullptr;
    for (auto* arrow : bar->findChildren<QToolButton*>()) {
        if (arrow->arrowType() == Qt::RightArrow) {
            right = arrow;
        }
    }
    ASSERT_NE(right, nullptr) << "the tabs do not fit the strip";
    // Bounded by the number of tabs, so the loop ends even if the tab never comes into view; the
    // assertion below then fails.
    for (int click = 0; click < tabs->count() && !bar->rect().contains(bar->tabRect(autotab)); ++click) {
        right->click();
    }
    const QRect place = bar->tabRect(autotab);
    ASSERT_TRUE(bar->rect().contains(place));
    const QString caption = QString::fromStdString(realtime::screeningview.tabcaptions[8]);
    for (int tick = 0; tick < 3; ++tick) {
        window->Timer1_Timer();
        settle();
        EXPECT_EQ(bar->tabRect(autotab), place) << "the strip stays put while the tabs blink, tick " << tick;
        // Title 9's caption stays in its place, seen at every other tick.
        EXPECT_EQ(bar->tabText(8), caption) << tick;
        // Shown at ticks 0 and 2, hidden at tick 1. The caption is hidden by a transparent colour
        // with its text left in place, so the tab keeps its width and the others do not shift
        // under the mouse.
        EXPECT_EQ(bar->tabTextColor(8) == QColor(Qt::transparent), tick % 2 == 1) << tick;
    }
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, place.center());
    EXPECT_EQ(tabs->currentIndex(), autotab);
    // A tick after the click must not take the user back to another tab.
    window->Timer1_Timer();
    EXPECT_EQ(tabs->currentIndex(), autotab);
    look("screening_tabs_blinking", window);

    // Ctrl+PageDown and Ctrl+PageUp step through the tabs from inside a grid too.
    tabs->setCurrentIndex(0);
    // A table uses the page keys itself, so the focus is put inside one to show that with Ctrl
    // they still reach the tabs.
    window->MSFlexGrid1(0)->setFocus();
    settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    window->Timer1_Timer();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    // The first press goes from tab 1 to tab 0, and this one wraps round to the last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), tabs->count() - 1) << "from the first tab to the last";
}

TEST_F(ScreeningWindowRoad, TheSecondStockAndLimitPriceBoxesCheckWhatWasTypedWhenLeft)
{
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    const auto typeinto = [&](const char* box, const QString& text) {
        auto* edit = window->findChild<QLineEdit*>(box);
        edit->setText(text);
        // setText() does not emit editingFinished, so it is emitted by hand to stand for leaving
        // the box.
        Q_EMIT edit->editingFinished();
        settle();
        return edit->text();
    };
    const QString before = window->findChild<QLineEdit*>("analysismeigara_Text")->text();
    // A code without a leading minus is refused and the box returns to its former text. With
    // "-1305,1305" the text is kept, and the part before the comma goes to the setting.
    EXPECT_EQ(typeinto("analysismeigara_Text", "1305"), before);
    EXPECT_EQ(typeinto("analysismeigara_Text", "-1305,1305"), "-1305,1305");
    EXPECT_EQ(settings::realtimesettings.RssAnalysisMeigaraCode2x, "-1305");

    settings::realtimesettings.AutoDealTradeType_Option = 4;
    // An emptied price box reads as 0 and shows it.
    EXPECT_EQ(typeinto("AnalysisLimitPriceText", ""), "0");
    typeinto("AnalysisLimitPriceText", "1520");
    EXPECT_EQ(realtime::screeningwindow.context->inputs.screeninglimitprice, 1520);

    // Closing leaves the report of the titles set to run in the settings folder.
    window->close();
    settle();
    int reports = 0;
    for (const auto& entry : std::filesystem::directory_iterator(settings::settingsfolder)) {
        // rfind() from position 0 matches at the start of the name alone, so files are counted by
        // their prefix whatever follows it.
        reports += entry.path().filename().string().rfind("リアルタイム分析情報（", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
}

TEST_F(ScreeningWindowRoad, SixClicksOnTheSoundStopTurnItRedAndADoubleClickChoosesASound)
{
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    auto* check = window->findChild<QCheckBox*>("WaveAudioStop_Check");
    ASSERT_NE(check, nullptr);
    // Six is even, so the box ends in the state it began in; the red colour is the lasting sign.
    // The setting must agree with the box after all the toggling.
    for (int click = 1; click <= 6; ++click) {
        check->click();
    }
    EXPECT_EQ(check->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(check->isChecked(), settings::realtimesettings.WaveAudioStop_Check != 0);

    auto* sound = window->findChild<QLineEdit*>("rssanalysiswav_txt");
    notifier.queueFile(std::string("/sounds/hit.wav"));
    QTest::mouseDClick(sound, Qt::LeftButton);
    settle();
    EXPECT_EQ(sound->text(), "/sounds/hit.wav");
    // An empty answer is a cancelled file dialog, which must leave the chosen sound as it was.
    notifier.queueFile(std::nullopt);
    QTest::mouseDClick(sound, Qt::LeftButton);
    settle();
    EXPECT_EQ(sound->text(), "/sounds/hit.wav");
}

TEST_F(ScreeningWindowRoad, TheItemListsAreRegisteredChosenAndDeletedFromThePanel)
{
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    auto* lists = window->findChild<QComboBox*>("rssanalysislist_Combo");
    auto* item7 = window->findChild<QComboBox*>("rssanalysis_Combo(7)");
    auto* key = window->findChild<QComboBox*>("rssanalysis_Combo");
    ASSERT_EQ(lists->count(), 1);
    EXPECT_EQ(lists->currentText(), "標準スクリーニング結果表示項目リスト");
    EXPECT_EQ(item7->count(), 34);
    EXPECT_EQ(item7->currentText(), "価格変動率");
    EXPECT_EQ(key->currentText(), "現在値");

    // Item 7 is shown in column 9, two further along than its number.
    const QTableWidgetItem* heading7 = window->MSFlexGrid1(10)->item(0, 9);
    EXPECT_EQ(heading7->text().toStdString(), "価格変動率");
    item7->setCurrentIndex(33);
    // Setting the index in code does not emit activated, which a user's choice would, so it is
    // emitted here.
    Q_EMIT item7->activated(33);
    settle();
    // The key box lists the items from 0, so item 7 is its entry 6 and has to follow the new
    // choice.
    EXPECT_EQ(key->itemText(6), "前日出来高");
    EXPECT_EQ(heading7->text().toStdString(), "前日出来高");
    // Typed with a space between the words; the registered name below has none.
    lists->setEditText("前日 出来高");
    notifier.queueAnswer(platform::Answer::Yes);
    window->findChild<QPushButton*>("Entry_Command")->click();
    settle();
    ASSERT_EQ(lists->count(), 2);
    EXPECT_EQ(lists->currentText(), "前日出来高");
    look("screening_item_lists", window);

    lists->setCurrentIndex(0);
    Q_EMIT lists->activated(0);
    settle();
    EXPECT_EQ(item7->currentText(), "価格変動率");
    EXPECT_EQ(heading7->text().toStdString(), "価格変動率");
    lists->setCurrentIndex(1);
    // Deleting uses no queued answer: the single Yes went to the registering, and the count of
    // unused answers at the end is 0.
    window->findChild<QPushButton*>("Delete_Command")->click();
    settle();
    EXPECT_EQ(lists->count(), 1);
    window->close();
    settle();
    // Read after closing, when the file must hold the lists as the deletion left them.
    const std::string file = readBytes(settings::systemfolder + "qarn.ssl");
    ASSERT_EQ(file.size(), 3 * 72u);
    // The length is given because the text contains zero bytes, and a plain literal would end at
    // the first. The four bytes are a 1, lowest byte first.
    EXPECT_EQ(file.substr(0, 4), std::string("\x01\x00\x00\x00", 4));
    EXPECT_EQ(notifier.unusedAnswers(), 0u);
}


TEST_F(ScreeningWindowRoad, TheInvalidationBoxAsksBeforeItSetsTheTitlePair)
{
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    auto* box = window->findChild<QLineEdit*>("invalidresult_Text");
    ASSERT_NE(box, nullptr);
    // Leaving the box raises a question, so the answer is queued before the text is set and the
    // signal emitted.
    const auto leave = [&](const QString& text, platform::Answer answer) {
        notifier.queueAnswer(answer);
        box->setText(text);
        Q_EMIT box->editingFinished();
        settle();
    };
    const auto& screening = realtime::screeningwindow;
    leave("2,5,3", platform::Answer::Yes);
    EXPECT_EQ(box->text(), "2,5,3");
    EXPECT_EQ(screening.invalidresulttitlea, 2);
    EXPECT_EQ(screening.invalidresulttitleb, 5);
    // The third number counts bars and is held in minutes: with bars of 5 minutes, 3 would be held
    // as 15.
    EXPECT_EQ(screening.invalidresultminutes, 3 * settings::minutesperbar);
    ASSERT_FALSE(notifier.shown().empty());
    EXPECT_TRUE(notifier.shown().back().text.starts_with("結果を無効にする分析項目ＮＯは2と5で無効にする間隔は"));

    // A title beyond ten reads as 0 and leaves the rule off; No clears the setting.
    leave("11,2,3", platform::Answer::Yes);
    // The title out of range is written back to the box as 0, while the other two numbers stay.
    EXPECT_EQ(box->text(), "0,2,3");
    EXPECT_EQ(screening.invalidresulttitlea, 0);
    leave("2,5,3", platform::Answer::No);
    EXPECT_EQ(box->text(), "0,0,0");
    // After No the box, the minutes in use and the saved setting are all back at zero, so the pair
    // accepted earlier does not linger.
    EXPECT_EQ(screening.invalidresultminutes, 0);
    EXPECT_EQ(settings::realtimesettings.RssAnalysisinvalidresult_Text, "0,0,0");
    EXPECT_EQ(notifier.unusedAnswers(), 0u);
}

TEST_F(ScreeningWindowRoad, TheSoundButtonChoosesAFileAndATestClickPlaysEveryFileOfTheText)
{
    platform::RecordingSoundPlayer player;
    // The player is declared first and so destroyed last, which keeps it alive for as long as it
    // is installed.
    const platform::SoundPlayerScope installed(player);
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    auto* button = window->findChild<QPushButton*>("rssanalysiswav_cmd(2)");
    auto* sound = window->findChild<QLineEdit*>("rssanalysiswav_txt(2)");
    ASSERT_NE(button, nullptr);
    notifier.queueFile(std::string("/sounds/hit.wav"));
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    EXPECT_EQ(sound->text(), "/sounds/hit.wav");
    // A left click just chooses a file; it must make no sound.
    EXPECT_TRUE(player.played.empty());

    sound->setText("/sounds/hit.wav,1305,/sounds/other.mid,1306,/sounds/up.WAV");
    Q_EMIT sound->editingFinished();
    QTest::mouseClick(button, Qt::RightButton, Qt::ShiftModifier);  // not the test gesture
    EXPECT_TRUE(player.played.empty());
    QTest::mouseClick(button, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    settle();
    using platform::SoundKind;
    // The files are played in the order of the text, with the kind taken from the ending. The
    // numbers between them and the name ending in capital .WAV add nothing to the list.
    EXPECT_EQ(player.played, (std::vector<std::pair<std::string, SoundKind>>{{"/sounds/hit.wav", SoundKind::wave},
                                                                            {"/sounds/other.mid", SoundKind::midi}}));
    EXPECT_EQ(notifier.unusedAnswers(), 0u);
}

TEST_F(ScreeningWindowRoad, TheItemNameSoundStopAndEveningStopBoxesShowTheirDefaultTextWhole)
{
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    std::vector<QLineEdit*> boxes;
    // The ten title boxes take places 0 to 9, so place 10, checked below, is WaveAudioStop_Number.
    for (int i = 0; i < 10; ++i) {
        boxes.push_back(window->rssanalysisdata1_txt(i));
    }
    for (const char* name : {"WaveAudioStop_Number", "auto_stop_Text"}) {
        boxes.push_back(window->findChild<QLineEdit*>(name));
        ASSERT_NE(boxes.back(), nullptr) << name;
    }
    EXPECT_EQ(boxes[10]->text(), "1,2,3,4,5,6,7,8,9,10");
    for (QLineEdit* box : boxes) {
        const std::vector<DrawnRun> runs = drawnruns(*box);
        // Needed beside the check for cut runs: all_of is true of an empty list, so a box that
        // drew nothing would pass that check alone.
        EXPECT_EQ(drawntext(runs), box->text());
        EXPECT_TRUE(std::all_of(runs.begin(), runs.end(), [](const DrawnRun& run) { return run.whole(); }))
            << box->text().toStdString() << " is cut";
    }
    look("screening_titles", window);
}

TEST_F(ScreeningWindowRoad, APassThatChoosesTheSecondStockShowsItsChoiceOnLabel7)
{
    // Today is the shown day, in the morning session.
    clock->set(store.date(store.daycount()) + platform::timeSerial(10, 0, 0));
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    auto* codes = window->findChild<QLineEdit*>("analysismeigara_Text");
    codes->setText(QString::fromStdString("-" + std::to_string(store.code(2)) + ",-" + std::to_string(store.code(3))));
    Q_EMIT codes->editingFinished();
    auto& title = realtime::screeningwindow.titles[0];
    // Holds for any stock with a closing price above zero, so the pass is certain to have hits to
    // choose from. Formula and check mark go straight into the shared title, without the boxes.
    title.formula = "終値(0) > 0";
    title.checkvalue = 1;
    window->Command1_Click();
    settle();
    const QString shown = window->findChild<QLabel*>("Label7")->text();
    // Checks that a second stock was chosen, without saying which of the two.
    EXPECT_TRUE(shown.startsWith("第二：")) << shown.toStdString();
}

TEST_F(ScreeningWindowRoad, TheTickFileAnalysisShowsItsProgressAndGivesTheWindowBack)
{
    // The order program answers, so the window's order controls are usable.
    orderprogramanswers();
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    auto* automatic = window->findChild<QCheckBox*>("autoDealAnalysis_Check");
    ASSERT_NE(automatic, nullptr);
    // A click toggles, so it is made only when the box is not yet ticked.
    if (!automatic->isChecked()) {
        automatic->click();
    }
    const std::string list = home.path().string() + "/stocks.txt";
    // A list of a single stock, so the code shown on the label during the run is known beforehand.
    platform::replaceFile(list, std::to_string(store.code(3)) + "\r\n");
    auto* file = window->findChild<QLineEdit*>("rss_update_Text");
    file->setText(QString::fromStdString(list));
    Q_EMIT file->editingFinished();
    auto* button = window->findChild<QPushButton*>("rss_update_Command");
    auto* label = window->findChild<QLabel*>("rss_update_meigara_Label");
    auto* bar = window->findChild<QProgressBar*>("ProgressBar1");
    EXPECT_FALSE(label->isVisible());

    YieldingNotifier during;
    // Takes the place of the fixture's notifier for the rest of the test, so the messages are read
    // from during and not from notifier.
    const platform::NotifierScope scope{during};
    bool seen = false;
    // The analysis runs inside the button's click and gives way through the notifier, so this is
    // where the window can be seen in mid-run.
    during.onyield = [&] {
        if (seen) {
            return;
        }
        // Set before the checks, so that a yield raised while they or the picture run returns at
        // once.
        seen = true;
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->text().toStdString(), "銘柄コード：" + std::to_string(store.code(3)));
        EXPECT_TRUE(bar->isVisible());
        EXPECT_FALSE(button->isEnabled());
        EXPECT_FALSE(window->Timer1()->isActive());
        look("tick_file_run", window);
    };
    ASSERT_TRUE(button->isEnabled());
    button->click();
    settle();
    // The order program's state and path are put back before the assertions, one of which could
    // end the test early.
    realtime::orderprogramreset();
    settings::orderlibrary_file.clear();
    EXPECT_TRUE(seen);
    ASSERT_FALSE(during.shown().empty());
    EXPECT_TRUE(during.shown().back().text.starts_with("シミュレーション開始日時：")) << during.shown().back().text;
    EXPECT_TRUE(button->isEnabled());
    // openwindow() had stopped the timer, so it is the end of the run that starts it.
    EXPECT_TRUE(window->Timer1()->isActive());
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(realtime::screeningwindow.recordeddatamode, 0);
}

}  // namespace
}  // namespace qarn::testing
