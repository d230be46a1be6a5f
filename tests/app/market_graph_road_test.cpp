// The market graph window as a user reaches it: the six views from the main window's
// market-analysis menu and from the window's own, every word of each whole and apart on the
// common screens, the date test (the newest market day
// and a stale analysis either way, a market index without a day on or before today), the
// help of each view kind, the stock-choice keys and the stock menu that leads to the chart
// window.

#include "analysis/market/graph_form.h"

#include <QAction>
#include <QImage>
#include <QRectF>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <string>

#include "analysis/analysis_tables.h"
#include "app/mdiform1_form.h"
#include "chart/window/chart_form.h"
#include "picking/picking_state.h"
#include "picking/stock_list_form.h"
#include "platform/qt_canvas.h"
#include "platform/qt_picture_pane.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "support/drawn_texts.h"
#include "support/event_count.h"
#include "support/main_window_road.h"
#include "support/market_figures.h"
#include "support/market_graph_texts.h"

namespace qarn::testing {
namespace {

using analysis::graph_Form;

constexpr const char* stalemessage =
    "市場分析した日付が最新ではありません。\r\n株価更新の分析ボタンをクリックして最新状態にして下さい。";

class MarketGraphRoad : public MainWindowRoad {
protected:
    void begin(const std::string& commandline = "")
    {
        start(commandline);
        newestday = store.date(store.daycount());
        store::analysisstate.analysisdate = newestday;
        store::analysisstate.analysisperiod = 1;
        for (int s = 1; s <= 3; ++s) {
            store::analysisstate.sectionrise[s] = static_cast<std::int16_t>(10 * s);
            store::analysisstate.sectionfall[s] = static_cast<std::int16_t>(5 * s);
            store::analysisstate.sectionvolume[s] = 1000 * 10000LL * s;
            store::analysisstate.sectionvalue[s] = 5000 * 10000LL * s;
        }
    }
    graph_Form* graph() { return window().graph(); }
    bool graphshown() { return graph() != nullptr && graph()->isVisible(); }
    // Pixels of the picture that are not its background.
    int drawnpixels()
    {
        const QImage& image = graph()->Picture1->image();
        const QRgb base = image.pixel(0, 0);
        int drawn = 0;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2) {
                drawn += image.pixel(x, y) != base ? 1 : 0;
            }
        }
        return drawn;
    }
    void graphchoose(const char* item)
    {
        QAction* action = graph()->menuitem(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
        settle();
    }
    void bind(std::int16_t keycode, std::int16_t command)
    {
        store::keytable.reset(200);
        store::keytable[1] = {0, keycode, 0, command};
        store::keycount = 1;
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(graph()->Picture1, static_cast<Qt::Key>(key), modifiers);
        settle();
    }

    platform::DateTime newestday = 0;
};

TEST_F(MarketGraphRoad, AnAnalysisOfTheNewestMarketDayIsDrawnAndLeavesTheIndexAsSecondStock)
{
    begin();
    EXPECT_TRUE(window().menuitem("qarn_marketriseandfall(1)")->isEnabled());
    choose("qarn_marketriseandfall(1)");
    ASSERT_TRUE(graphshown());
    EXPECT_TRUE(messagetexts().empty());
    EXPECT_EQ(analysis::newestmarketdate, newestday);
    EXPECT_EQ(store::secondstockcode, 1001);
    ASSERT_TRUE(store::secondbars.contains(store::newestdayindex));
    EXPECT_EQ(store::secondbars[store::newestdayindex].date, newestday);

    const QString date = QString::fromStdString(platform::formatDate(newestday));
    EXPECT_EQ(graph()->windowTitle(), date + QStringLiteral("の週間市場分析（騰落銘柄数：上場区分）"));
    auto* sub = qobject_cast<QMdiSubWindow*>(graph()->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    // The picture covers the window's inner area, here the whole workspace, and shows the pies.
    EXPECT_EQ(graph()->Picture1->size(), window().mdiArea()->size());
    EXPECT_EQ(graph()->Picture1->size(), graph()->centralWidget()->size());
    EXPECT_GT(drawnpixels(), 1000);
    look("market_graph_sections");

    // Every other view, from the main window and from the window's own menu.
    const std::pair<const char*, const char*> views[] = {
        {"qarn_marketriseandfall(2)", "騰落銘柄数：業種"},  {"qarn_marketriseandfall(3)", "騰落銘柄数：価格帯"},
        {"qarn_marketvolume(1)", "売買高・売買代金：上場区分"}, {"qarn_marketvolume(2)", "売買高・売買代金：業種"},
        {"qarn_marketvolume(3)", "売買高・売買代金：価格帯"}};
    bool own = false;
    for (const auto& [item, heading] : views) {
        own ? graphchoose(item) : choose(item);
        own = !own;
        EXPECT_TRUE(graph()->windowTitle().endsWith(QString::fromUtf8(heading) + QStringLiteral("）"))) << item;
        EXPECT_GT(drawnpixels(), 100) << item;
    }
    look("market_graph_bands", graph());
    EXPECT_EQ(analysis::marketgraphview, 23);
    EXPECT_TRUE(messagetexts().empty());
}

// Each view painted on a screen of each common size, with the main window maximised as
// a window manager leaves it below its title bar: no text is cut by the edges of what the
// window shows (above the main window's status bar) and no two texts overlap.
TEST_F(MarketGraphRoad, EveryWordOfEachViewStandsWholeAndApartOnTheCommonScreens)
{
    begin();
    widemarketfigures();
    constexpr int titlebar = 19;
    const QSize screens[] = {{1366, 768}, {1600, 1000}};
    const char* views[] = {"qarn_marketriseandfall(1)", "qarn_marketriseandfall(2)", "qarn_marketriseandfall(3)",
                           "qarn_marketvolume(1)",      "qarn_marketvolume(2)",      "qarn_marketvolume(3)"};
    for (const QSize& screen : screens) {
        window().setGeometry(0, 0, screen.width(), screen.height() - titlebar);
        settle();
        for (const char* view : views) {
            choose(view);
            ASSERT_TRUE(graphshown()) << view;
            const std::string where = std::to_string(screen.width()) + " x " + std::to_string(screen.height()) + " " + view;
            QWidget* picture = graph()->Picture1;
            // What the window shows of the picture, in the picture's pixels.
            const auto inwindow = [&](const QWidget* widget) {
                return QRectF(widget->mapTo(&window(), QPoint(0, 0)), QSizeF(widget->size()));
            };
            const QRectF shown = (inwindow(picture) & inwindow(graph()->centralWidget()) &
                                  inwindow(window().mdiArea()->viewport()))
                                     .translated(-inwindow(picture).topLeft());
            const std::vector<platform::DrawCall> texts = graphtextsdrawn(*graph());
            expecttextswholeandapart(texts, {shown.left(), shown.top(), shown.right(), shown.bottom()}, where);
            expecttextsreadable(texts, where);
        }
        look(screen.width() == 1366 ? "market_graph_bands_1366" : "market_graph_bands_1600", graph());
    }
}

TEST_F(MarketGraphRoad, AStaleAnalysisIsRefusedWhetherOlderOrNewer)
{
    begin();
    for (const platform::DateTime date : {newestday - 1, newestday + 1, 0.0}) {
        store::analysisstate.analysisdate = date;
        choose("qarn_marketvolume(2)");
        EXPECT_EQ(graph() != nullptr && graph()->isVisible(), false);
        EXPECT_EQ(messagetexts().back(), stalemessage);
    }
    EXPECT_EQ(analysis::newestmarketdate, newestday);
    EXPECT_EQ(analysis::marketgraphview, 0) << "nothing drawn";

    // The window keeps the view it showed when a later choice is refused.
    store::analysisstate.analysisdate = newestday;
    choose("qarn_marketvolume(2)");
    ASSERT_TRUE(graphshown());
    const QString title = graph()->windowTitle();
    store::analysisstate.analysisdate = newestday - 7;
    graphchoose("qarn_marketriseandfall(3)");
    EXPECT_EQ(messagetexts().back(), stalemessage);
    EXPECT_EQ(graph()->windowTitle(), title);
    EXPECT_EQ(analysis::marketgraphview, 22);
}

TEST_F(MarketGraphRoad, AMarketIndexWithoutADayUpToTodayCountsAsStale)
{
    begin();
    clock->set(store.date(1) - 3);  // every stored day lies after today
    choose("qarn_marketriseandfall(1)");
    EXPECT_FALSE(graphshown());
    EXPECT_EQ(messagetexts().back(), stalemessage);
    EXPECT_EQ(analysis::newestmarketdate, 0) << "found by a later choice";

    clock->set(newestday + 1);
    choose("qarn_marketriseandfall(1)");
    EXPECT_TRUE(graphshown());
    EXPECT_EQ(analysis::newestmarketdate, newestday);
}

TEST_F(MarketGraphRoad, HelpFollowsTheKindOfViewShown)
{
    begin();
    choose("qarn_marketriseandfall(2)");
    ASSERT_TRUE(graphshown());
    analysis::marketgraphview = 0;
    const std::size_t before = messagetexts().size();
    graphchoose("graph_help_select");
    EXPECT_EQ(messagetexts().size(), before) << "no view, no help";
    // Help is not installed in the test folder: each opening says so.
    for (const char* item : {"qarn_marketriseandfall(2)", "qarn_marketvolume(1)"}) {
        graphchoose(item);
        graphchoose("graph_help_select");
        EXPECT_EQ(messagetexts().back(), "ヘルプがインストールされていません。") << item;
    }
}

TEST_F(MarketGraphRoad, KeysRunTheStockChoiceCommandsOnly)
{
    begin();
    choose("qarn_marketriseandfall(1)");
    ASSERT_TRUE(graphshown());

    // 1300 (F5): the stock search, whose pick opens in the chart window.
    bind(116, 1300);
    const std::int32_t picked = store.code(7);
    onnextmodal([&](QWidget&) { picking::pickedstockcode = picked; });
    press(Qt::Key_F5);
    ASSERT_NE(chart(), nullptr);
    EXPECT_TRUE(chart()->isVisible());
    EXPECT_EQ(store::currentstockcode, picked);

    // Shift alone never reaches the table; a chart-only command is swallowed and does
    // nothing here; command 0 and keys without a row are left alone.
    int keycode = 16;
    int shift = 1;
    bind(16, 1300);
    graph()->Picture1_KeyDown(keycode, shift);
    EXPECT_EQ(keycode, 16);
    bind(78, 2000);
    keycode = 78;
    shift = 0;
    graph()->Picture1_KeyDown(keycode, shift);
    EXPECT_EQ(keycode, 0);
    EXPECT_EQ(store::currentstockcode, picked);
    bind(78, 0);
    keycode = 78;
    graph()->Picture1_KeyDown(keycode, shift);
    EXPECT_EQ(keycode, 78);
    store::keycount = 0;
    bind(78, 1300);
    store::keycount = 0;
    graph()->Picture1_KeyDown(keycode, shift);
    EXPECT_EQ(keycode, 78) << "an empty key table";
}

TEST_F(MarketGraphRoad, TheStockMenuLeadsToTheListsAndTheChartWindow)
{
    begin();
    choose("qarn_marketriseandfall(1)");
    ASSERT_TRUE(graphshown());

    // 証券コード after a code-block list shows the block last chosen again.
    picking::nextstockmode = 1;
    picking::stocklistbycode(13);
    graphchoose("meigara_mnuselect(10)");
    EXPECT_EQ(picking::stocklistindex, 13);
    EXPECT_TRUE(picking::stocklistwindow().isVisible());
    // After a list by industry it starts at the first block.
    picking::stocklistbyindustry(1010);
    graphchoose("meigara_mnuselect(10)");
    EXPECT_EQ(picking::stocklistindex, 11);

    // A cancelled search brings this window back; a history entry opens in the chart.
    choose("qarn_marketriseandfall(1)");
    onnextmodal([](QWidget& search) { search.close(); });
    graphchoose("meigara_mnuselect(50)");
    EXPECT_EQ(window().mdiArea()->activeSubWindow(), graph()->parentWidget());

    const std::int32_t shown = store.code(4);
    onnextmodal([&](QWidget&) { picking::pickedstockcode = shown; });
    graphchoose("meigara_mnuselect(50)");
    chart::chart_Form* chartwindow = chart();
    ASSERT_NE(chartwindow, nullptr);
    EXPECT_TRUE(chartwindow->isVisible());
    choose("qarn_marketriseandfall(1)");
    QAction* newest = graph()->menuitem("mnu_memory_select(10)");
    ASSERT_NE(newest, nullptr);
    EXPECT_TRUE(newest->text().contains(QString::number(shown)));
    store::currentstockselect(store.code(9));
    newest->trigger();
    settle();
    EXPECT_EQ(store::currentstockcode, shown);
    EXPECT_TRUE(chartwindow->isVisible());
}

// The graph is drawn once for each size its window takes and never while it cannot be seen:
// a drag of the window's edge draws it once a step, minimised it is not drawn whatever the
// main window does, restored at the size it had it shows what it drew, and restored with the
// main window after a size taken while minimised it is drawn once for that size.
TEST_F(MarketGraphRoad, TheGraphIsDrawnOnceASizeAndNotWhileMinimised)
{
    begin();
    choose("qarn_marketriseandfall(2)");
    ASSERT_TRUE(graphshown());
    auto* frame = qobject_cast<QMdiSubWindow*>(graph()->parentWidget());
    frame->showNormal();
    settle();
    // Each drawing starts by clearing the picture; each size is one of the window's inner area.
    const auto& picture = dynamic_cast<platform::QtImageCanvas&>(graph()->Picture1->canvas());
    EventCount sizes(QEvent::Resize);
    graph()->centralWidget()->installEventFilter(&sizes);
    int clears = picture.clears();
    int resizes = 0;
    // The drawings since the last look: as many as the sizes taken, or none while minimised;
    // the picture shows the graph at the window's size.
    const auto expectdrawings = [&](const std::string& where, bool minimised = false) {
        EXPECT_EQ(picture.clears() - clears, minimised ? 0 : sizes.count - resizes) << where;
        clears = picture.clears();
        resizes = sizes.count;
        if (!minimised) {
            EXPECT_EQ(graph()->Picture1->size(), graph()->centralWidget()->size()) << where;
            EXPECT_GT(drawnpixels(), 1000) << where;
        }
    };
    for (const int step : {1, 1, 5, -1, -3}) {
        frame->resize(frame->width() + step, frame->height() + step);
        settle();
        EXPECT_EQ(sizes.count - resizes, 1);
        expectdrawings("a drag step of " + std::to_string(step));
    }
    frame->showMaximized();
    settle();
    expectdrawings("maximised");
    frame->showNormal();
    settle();
    expectdrawings("restored from maximised");

    frame->showMinimized();
    settle();
    window().resize(window().width() - 40, window().height() - 40);
    settle();
    window().showMinimized();
    settle();
    window().showNormal();
    settle();
    expectdrawings("minimised, the main window resized, minimised and restored", true);
    // Restored at the size it had, it shows the drawing it kept.
    frame->showNormal();
    settle();
    EXPECT_EQ(picture.clears(), clears) << "restored";
    expectdrawings("restored");

    // Maximised in the main window, it is not drawn while the main window is minimised, even
    // when the main window takes another size meanwhile.
    frame->showMaximized();
    settle();
    expectdrawings("maximised again");
    window().showMinimized();
    settle();
    window().resize(window().width() - 60, window().height() - 30);
    settle();
    expectdrawings("the main window minimised and resized", true);
    // Restored, the main window shows the graph drawn once for the size it took meanwhile.
    window().showNormal();
    settle();
    EXPECT_EQ(picture.clears() - clears, 1) << "the main window restored";
    EXPECT_EQ(graph()->Picture1->size(), graph()->centralWidget()->size());
    EXPECT_GT(drawnpixels(), 1000);
}

/// The device pixels of each picture pane shown in the window that are not its background.
std::vector<std::pair<std::string, int>> panesdrawn(QWidget& window, const std::string& title, double ratio)
{
    std::vector<std::pair<std::string, int>> drawn;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        auto* pane = dynamic_cast<platform::QtPicturePane*>(widget);
        if (pane == nullptr || !pane->isVisible() || pane->width() < 40 || pane->height() < 40) {
            continue;
        }
        const std::string name = title + " " + pane->objectName().toStdString();
        const QImage& image = pane->image();
        EXPECT_EQ(image.size(), pane->size() * ratio) << name;
        const QRgb base = image.pixel(0, 0);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixel(x, y) != base ? 1 : 0;
            }
        }
        drawn.emplace_back(name, count);
    }
    return drawn;
}

// Moved to screens of other device pixel ratios, the chart window and the market graph show
// their pictures drawn anew at each screen's device pixels: as much of them drawn as on the
// first screen, in proportion, not an empty surface.
TEST_F(MarketGraphRoad, TheChartAndTheGraphAreDrawnAnewOnAScreenOfAnotherRatio)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2) {
        GTEST_SKIP() << "one screen: CTest runs this again on three screens";
    }
    begin("/1305/");
    choose("qarn_marketriseandfall(1)");
    ASSERT_TRUE(graphshown());
    ASSERT_NE(chart(), nullptr);
    window().setGeometry(QRect(screens.front()->geometry().topLeft() + QPoint(20, 20), QSize(1000, 700)));
    window().mdiArea()->tileSubWindows();
    settle();
    const auto drawnon = [&](QScreen* screen) {
        const double ratio = screen->devicePixelRatio();
        auto chartpanes = panesdrawn(*chart(), "the chart's", ratio);
        auto graphpanes = panesdrawn(*graph(), "the graph's", ratio);
        chartpanes.insert(chartpanes.end(), graphpanes.begin(), graphpanes.end());
        return chartpanes;
    };
    const auto first = drawnon(screens.front());
    ASSERT_GE(first.size(), 2U);
    const double firstratio = screens.front()->devicePixelRatio();
    QList<QScreen*> walk = screens.mid(1);
    walk.append(screens.front());
    for (QScreen* screen : walk) {
        window().move(screen->geometry().topLeft() + QPoint(20, 20));
        settle();
        const std::string where = screen->name().toStdString();
        ASSERT_EQ(window().screen(), screen) << where;
        const double area = std::pow(screen->devicePixelRatio() / firstratio, 2);
        const auto now = drawnon(screen);
        ASSERT_EQ(now.size(), first.size()) << where;
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_GT(now[i].second, first[i].second * area / 2) << where << ": " << now[i].first;
        }
    }
}

}  // namespace
}  // namespace qarn::testing
