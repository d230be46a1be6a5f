#include "app/mdiform1_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <cmath>

#include "analysis/chartdialogs/fixscale_form.h"
#include "analysis/chartdialogs/keycode_form.h"
#include "analysis/editor/expression_edit.h"
#include "analysis/group_form.h"
#include "analysis/market/graph_form.h"
#include "analysis/personal_form.h"
#include "analysis/screening/analysisday_form.h"
#include "analysis/screening/check2_form.h"
#include "analysis/simulation/simulation_form.h"
#include "analysis/verification/verify_form.h"
#include "app/app_state.h"
#include "app/download_program.h"
#include "app/help.h"
#include "app/history.h"
#include "app/ini2_form.h"
#include "app/ini_form.h"
#include "app/logo_form.h"
#include "app/logon_form.h"
#include "app/neighbours.h"
#include "app/qt_ranking_hooks.h"
#include "app/qt_realtime_hooks.h"
#include "app/qt_signal_close.h"
#include "app/qt_status_panels.h"
#include "app/qt_workspace_room.h"
#include "app/version_form.h"
#include "app/work_files.h"
#include "chart/chart_state.h"
#include "chart/chart_window.h"
#include "chart/command_host.h"
#include "chart/serial_form.h"
#include "chart/window/chart_form.h"
#include "chart/window/qt_acquisition_items.h"
#include "chart/window/qt_caption_mouse.h"
#include "chart/window/qt_chart_menus.h"
#include "chart/work_lists.h"
#include "common/input_brand_form.h"
#include "common/qt_window_helpers.h"
#include "download/dailyget_form.h"
#include "download/kabuget_yahoo_form.h"
#include "download/kabutran_form.h"
#include "download/price_update_run.h"
#include "download/realset_form.h"
#include "download/update_form.h"
#include "maintenance/maintenance2_form.h"
#include "maintenance/maintenance_form.h"
#include "minutechart/minute_chart_install.h"
#include "picking/picking_hooks.h"
#include "picking/picking_state.h"
#include "picking/qt_stock_select_menu.h"
#include "picking/stock_list_form.h"
#include "picking/stock_search_form.h"
#include "platform/notifier.h"
#include "platform/process.h"
#include "platform/qt_keyboard_rules.h"
#include "platform/qt_run_guard.h"
#include "platform/run_hold.h"
#include "realtime/feed/feed_traces.h"
#include "realtime/screening/orders/auto_pass.h"
#include "settings/registry_groups.h"
#include "settings/setting_value.h"
#include "settings/settings.h"
#include "settings/settings_hooks.h"
#include "store/key_captions.h"
#include "store/minute_upkeep.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/stock_master.h"
#include "store/system_tables.h"
#include "store/trade_journal.h"
#include "trades/torihiki_form.h"
#include "views/account_form.h"
#include "views/note/note_form.h"

namespace qarn::app {

namespace {

/// The stored normal place in pixels, kept within the room the screen leaves the window (its
/// geometry's): a place saved on a screen that is gone, or a damaged value, never puts the
/// window out of reach. A window whose smallest size exceeds the room starts at its corner.
QRect placeonscreen(const settings::MainWindowPlacement& place, int twipsperpixel, const QRect& screen,
                    const QSize& smallest)
{
    auto pixels = [twipsperpixel](float twips, int low, int high) {
        const double value = std::isfinite(twips) ? twips / twipsperpixel : low;
        return static_cast<int>(std::clamp(value, static_cast<double>(low), static_cast<double>(std::max(low, high))));
    };
    const int width = pixels(place.width, std::min(200, screen.width()), screen.width());
    const int height = pixels(place.height, std::min(150, screen.height()), screen.height());
    const int left = pixels(place.left, screen.left(), screen.left() + screen.width() - std::max(width, smallest.width()));
    const int top = pixels(place.top, screen.top(), screen.top() + screen.height() - std::max(height, smallest.height()));
    return {left, top, width, height};
}

}  // namespace

MDIForm1::MDIForm1() : mdiarea_(new QMdiArea(this)), runguard_(std::make_unique<platform::QtRunGuard>(*this)),
      keyboardrules_(std::make_unique<platform::QtKeyboardRules>(*this))
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QString::fromUtf8(platform::programtitle.data(), platform::programtitle.size()));
    setCentralWidget(mdiarea_);
    mdiarea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiarea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The designed size, as far as the screen it opens on holds it.
    resize(QSize(1024, 768).boundedTo(common::windowroom(*this).size()));
    menusbuild();
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(bar);
    panels_ = new StatusPanels(*bar);
    mdiarea_->viewport()->installEventFilter(this);
    room_ = std::make_unique<WorkspaceRoom>(*this, *mdiarea_);
    connect(mdiarea_, &QMdiArea::subWindowActivated, this, &MDIForm1::childwindowactivated);
    for (QAction* own : menuBar()->actions()) {
        ownmenus_.push_back(own);
    }

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        settings::screenheighttwips = static_cast<float>(screen->geometry().height() * common::twipsperpixel(*this));
    }
    paging_ = new common::ChartPagingListener(this, [this](common::ChartPaging paging) {
        switch (paging) {
        case common::ChartPaging::pageback: chartpaging(chart::chartpageback); break;
        case common::ChartPaging::pageforward: chartpaging(chart::chartpageforward); break;
        case common::ChartPaging::stepback: chartpaging(chart::chartstepback); break;
        case common::ChartPaging::stepforward: chartpaging(chart::chartstepforward); break;
        }
    }, this);
    neighbourshook();
    // The user chose to end the program after the quote feed lost messages: the program
    // closes as by 終了, once the event that asked and every window's loop have returned.
    realtime::feedshutdownhook = [this] { programclose(*this); };
    // The automatic trading ends the program at the end of its day the same way.
    realtime::screeningshutdownhook = realtime::feedshutdownhook;
}

MDIForm1::~MDIForm1()
{
    // The children close after this window's members are gone: they report to it no more.
    mdiarea_->disconnect(this);
    for (QMdiSubWindow* sub : mdiarea_->subWindowList()) {
        sub->disconnect(this);
        sub->removeEventFilter(this);
    }
    sethistorychanged(nullptr);
    picking::pickinghooks() = {};
    settings::settingshooks() = {};
    picking::stocklistwindowhostset(nullptr);
    download::updatestephooks = {};
    download::updateformcalls = {};
    realtime::feedshutdownhook = nullptr;
    realtime::screeningshutdownhook = nullptr;
    while (busydepth_ > 0) {
        busypointer(false);
    }
}

// ---- Menus ------------------------------------------------------------------------------

QMenu* MDIForm1::title(const QString& name, const QString& caption)
{
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(name);
    titles_[name] = menu;
    return menu;
}

QAction* MDIForm1::item(QMenu* menu, const QString& name, const QString& caption, bool available, bool visible)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setEnabled(available);
    action->setVisible(visible);
    items_[name] = action;
    return action;
}

void MDIForm1::separator(QMenu* menu, const QString& name)
{
    QAction* action = menu->addSeparator();
    action->setObjectName(name);
    items_[name] = action;
}

// Items whose windows this program does not have yet are there, disabled.
void MDIForm1::menusbuild()
{
    picking::StockSelectHandlers handlers;
    handlers.select = [this](int index) { meigara_mnuselect_Click(index); };
    handlers.group = [this](int groupkind) { groupmenu_Click(groupkind); };
    handlers.history = [this](int index) { mnu_memory_select_Click(index); };
    stockmenu_ = new picking::StockSelectMenu(*menuBar(), std::move(handlers));
    titles_[stockmenu_->menu()->objectName()] = stockmenu_->menu();

    QMenu* prices = title(QStringLiteral("kabuka_updateselect"), QStringLiteral("株価データ(&D)"));
    QMenu* get = prices->addMenu(QStringLiteral("株価取得(&G)"));
    get->setObjectName(QStringLiteral("kabuka_get_menu"));
    items_[get->objectName()] = get->menuAction();
    item(get, QStringLiteral("kabuka_get"), QStringLiteral("大和総研(&D)..."), false, false);
    // The web download window, hidden as the old menu kept it: the item sets the price
    // source before the window opens.
    auto webdownload = [this](std::int16_t source) {
        webpricesource = source;
        download::kabuget_yahoo_Form form(webpricesource, newestdaydate, [](int topic) { helpopen(topic); },
                                          [this] { activateWindow(); }, this);
        form.exec();
    };
    connect(item(get, QStringLiteral("kabuka_get_yahoo"), QStringLiteral("ヤフー(&Y)..."), true, false),
            &QAction::triggered, this, [webdownload] { webdownload(1); });
    connect(item(get, QStringLiteral("kabuka_get_infoseek"), QStringLiteral("インフォシーク(&I)..."), true, false),
            &QAction::triggered, this, [webdownload] { webdownload(2); });
    connect(item(get, QStringLiteral("kabuka_get_vuriziz_yahoo"), QStringLiteral("株ぽるげっとヤフー(&A)..."), true, false),
            &QAction::triggered, this, [this] { downloadmenu_Click(1); });
    connect(item(get, QStringLiteral("kabuka_get_vuriziz_nikkeisinbun"), QStringLiteral("株ぽるげっと日経新聞社(&N)..."),
                 true, false),
            &QAction::triggered, this, [this] { downloadmenu_Click(2); });
    connect(item(prices, QStringLiteral("kabuka_update"), QStringLiteral("株価更新(&U)..."), true), &QAction::triggered,
            this, &MDIForm1::kabuka_update_Click);
    separator(prices, QStringLiteral("kabuka_separate"));
    connect(item(prices, QStringLiteral("kabuka_translate"), QStringLiteral("株価変換(&T)..."), true),
            &QAction::triggered, this, [this] {
                download::kabutran_Form form([](int topic) { helpopen(topic); }, this);
                form.exec();
            });

    QMenu* check = title(QStringLiteral("kabuka_check"), QStringLiteral("株価チェック(&C)"));
    connect(item(check, common::controlname("kabuka_checkselect", 1), QStringLiteral("株価分析(&A)..."), true),
            &QAction::triggered, this, [this] { kabuka_checkselect_Click(1); });
    connect(item(check, common::controlname("kabuka_checkselect", 2), QStringLiteral("株価検証(&V)..."), true),
            &QAction::triggered, this, [this] { kabuka_checkselect_Click(2); });
    connect(item(check, common::controlname("kabuka_checkselect", 3), QStringLiteral("売買シミュレーション(&S)..."),
                 true),
            &QAction::triggered, this, [this] { kabuka_checkselect_Click(3); });
    item(check, common::controlname("kabuka_checkselect", 4), QStringLiteral("株価ランキング分析(&R)..."), false, false);

    QMenu* setup = title(QStringLiteral("qarn_iniselect"), QStringLiteral("環境設定(&I)"));
    connect(item(setup, QStringLiteral("qarn_ini"), QStringLiteral("環境設定(&I)..."), true), &QAction::triggered, this,
            &MDIForm1::qarn_ini_Click);
    connect(item(setup, QStringLiteral("qarn_ini2"), QStringLiteral("環境設定２(&S)..."), true), &QAction::triggered,
            this, &MDIForm1::settings2dialogshow);
    connect(item(setup, QStringLiteral("qarn_logonshow"), QStringLiteral("ユーザ再チェック(&U)"), true),
            &QAction::triggered, this, &MDIForm1::qarn_logonshow_Click);

    QMenu* trades = title(QStringLiteral("qarn_transselect"), QStringLiteral("取引明細(&T)"));
    connect(item(trades, QStringLiteral("qarn_trans"), QStringLiteral("取引明細(&T)..."), true), &QAction::triggered,
            this, [this] { trades::torihikishow(this); });

    QMenu* market = title(QStringLiteral("qarn_marketanalysisselect"), QStringLiteral("市場分析(&A)"));
    const std::pair<const char*, QString> analyses[] = {
        {"qarn_marketriseandfall", QStringLiteral("騰落銘柄数(&R)")},
        {"qarn_marketvolume", QStringLiteral("売買高・売買代金(&N)")},
    };
    for (int i = 0; i < 2; ++i) {
        QMenu* sub = market->addMenu(analyses[i].second);
        sub->setObjectName(common::controlname("qarn_marketanalysis", i + 1));
        items_[sub->objectName()] = sub->menuAction();
        const QString categories[] = {QStringLiteral("上場区分(&M)"), QStringLiteral("業種(&I)"), QStringLiteral("価格帯(&P)")};
        for (int index = 1; index <= 3; ++index) {
            // The graph window runs the date test, draws the view and shows itself.
            connect(item(sub, common::controlname(analyses[i].first, index), categories[index - 1], true),
                    &QAction::triggered, this, [this, i, index] {
                        i == 0 ? graphform().qarn_marketriseandfall_Click(index)
                               : graphform().qarn_marketvolume_Click(index);
                    });
        }
    }

    QMenu* maintenance = title(QStringLiteral("qarn_maintenance"), QStringLiteral("メンテナンス(&M)"));
    connect(item(maintenance, common::controlname("user_maintenance", 1), QStringLiteral("ユーザ保守(&U)..."), true),
            &QAction::triggered, this, [this] {
                maintenance::maintenance_Form form(newestdaydate, [](int topic) { helpopen(topic); }, this);
                form.exec();
            });
    connect(item(maintenance, common::controlname("system_maintenance", 2), QStringLiteral("システム保守(&S)..."), true,
                 false),
            &QAction::triggered, this, [this] {
                maintenance::maintenance2_Form form(newestdaydate, this);
                form.exec();
            });

    QMenu* help = title(QStringLiteral("qarn_help"), QStringLiteral("ヘルプ(&H)"));
    connect(item(help, common::controlname("qarn_helpindex", 1), QStringLiteral("株ぽるてむヘルプ(&H)"), true),
            &QAction::triggered, this, [this] { qarn_helpindex_Click(1); });
    connect(item(help, common::controlname("qarn_helpindex", 2), QStringLiteral("バージョン(&V)"), true),
            &QAction::triggered, this, [this] { qarn_helpindex_Click(2); });
}

QAction* MDIForm1::menuitem(const QString& name) const
{
    const auto found = items_.find(name);
    return found == items_.end() ? stockmenu_->item(name) : found->second;
}

QMenu* MDIForm1::menutitle(const QString& name) const
{
    const auto found = titles_.find(name);
    return found == titles_.end() ? nullptr : found->second;
}

QLabel* MDIForm1::statuspanel(int number) const { return panels_->panel(number); }

// ---- Menu handlers ----------------------------------------------------------------------

void MDIForm1::qarn_helpindex_Click(int index)
{
    if (index == 1) {
        helpopen(std::nullopt);
        return;
    }
    version_Form about(this);
    about.exec();
}

// The import leaves the chart stock on the market index, or on the last stock it touched:
// once the window closes, the chart window shows its own stock again, with the new day, and
// the next and previous stock step from there.
void MDIForm1::kabuka_update_Click()
{
    const bool chartshown = chart_.get() != nullptr && chart_.get()->isVisible();
    const std::int32_t shown = chartshown ? store::currentstockcode : 0;
    {
        download::update_Form form(newestdaydate, this);
        form.exec();
    }
    if (shown == 0 || store::stocklookup(shown) == -999 || chart_.get() == nullptr) {
        return;
    }
    chart_.get()->openstock(shown);
}

// The screening window, the verification and the trading simulator. The windows
// load other series into the chart stock's tables: a chart shown opens the chart stock
// (the last stock a run tested) again, so that it draws what it names.
void MDIForm1::kabuka_checkselect_Click(int index)
{
    if (index == 1) {
        analysis::check2_Form form([](int topic) { helpopen(topic); }, this);
        form.exec();
    } else if (index == 2) {
        analysis::verify_Form form([](int topic) { helpopen(topic); }, this);
        form.exec();
    } else if (index == 3) {
        analysis::simulation_Form form([](int topic) { helpopen(topic); }, this);
        form.exec();
    } else {
        return;
    }
    chart::chart_Form* chart = chart_.get();
    if (chart != nullptr && chart->isVisible() && store::stocklookup(store::currentstockcode) != -999) {
        chart->openstock(store::currentstockcode);
    }
}

void MDIForm1::qarn_logonshow_Click()
{
    const platform::Answer answer = platform::notifier().ask(
        platform::programtitle, "次回の株ぽるてむ起動時、ユーザ／パスワードのチェックを行いますか？",
        platform::MessageIcon::Information, platform::QuestionButtons::YesNo, platform::Answer::Yes);
    if (answer == platform::Answer::Yes) {
        setlogonskip(false);
        const std::string unsaved = settings::settingsreportmessage(folderchoicesave());
        if (!unsaved.empty()) {
            platform::notifier().message(platform::programtitle, unsaved, platform::MessageIcon::Warning);
        }
    }
}

void MDIForm1::downloadmenu_Click(int argument)
{
    // The program stays while it waits, and no run starts in the wait's events: the files
    // the download program writes are read again once it has ended.
    const platform::RunHold run(this, "株ぽるげっと");
    if (run.refused()) {
        return;
    }
    platform::Process process = downloadprogramrun(argument);
    if (!process.started()) {
        platform::notifier().message(platform::programtitle, downloadmissingmessage, platform::MessageIcon::Warning);
        return;
    }
    if (!downloadwait(process, run)) {
        return;
    }
    try {
        downloadreload();
    } catch (const std::exception& error) {
        platform::notifier().message(platform::programtitle, platform::usertext(error), platform::MessageIcon::Error);
    }
    activateWindow();
}

/// Waits for the download program while the windows stay painted; the user may stop
/// waiting. True when the program has ended (its files may then be read again).
bool MDIForm1::downloadwait(platform::Process& process, const platform::RunHold& run)
{
    QProgressDialog box(QStringLiteral("株ぽるげっとの終了を待っています。"), QStringLiteral("待つのをやめる"), 0, 0, this);
    box.setWindowTitle(QString::fromUtf8(platform::programtitle.data(), platform::programtitle.size()));
    box.setWindowModality(Qt::WindowModal);
    box.setMinimumDuration(0);
    box.show();
    while (!process.waitForExit(50)) {
        run.yieldToEvents();
        if (box.wasCanceled()) {
            return false;
        }
    }
    return true;
}

void MDIForm1::mnu_memory_select_Click(int index)
{
    if (const std::int32_t code = picking::historyentrycode(index); code != 0) {
        stockopen(code);
    }
}

void MDIForm1::meigara_mnuselect_Click(int index)
{
    switch (index) {
    case 10:
        picking::nextstockmode = 1;
        picking::stocklistbycode(11);
        picking::stocklistwindow().listshow();
        break;
    case 20:
        picking::nextstockmode = 5;
        picking::stocklistbyindustry(1010);
        picking::stocklistwindow().listshow();
        break;
    case 30:
        picking::nextstockmode = 2;
        picking::stocklistbykana(101);
        picking::stocklistwindow().listshow();
        break;
    case 50: {
        picking::meigaraselect2_Form search(this);
        search.exec();
        if (picking::pickedstockcode != 0) {
            store::newestdayindex = store::headerdaycount(store::masterheader);
            store::displayendindex = store::newestdayindex;
            stockopen(picking::pickedstockcode);
        }
        break;
    }
    case 60:
        if (analysis::selectedstockschoose(0, this)) {
            picking::pickinghooks().selectedstocksopen();
        }
        break;
    case 70: chartform().stockmenus().meigara_mnuselect_Click(index); break;
    default: break;
    }
}

void MDIForm1::groupmenu_Click(int groupkind)
{
    chartform();  // its menus open the chosen group
    const picking::PickingHooks& hooks = picking::pickinghooks();
    if (hooks.groupchoose && hooks.groupchoose(groupkind) && hooks.groupopen) {
        hooks.groupopen(groupkind);
    }
}

// ---- The chart window and the stock lists -------------------------------------------------

chart::chart_Form& MDIForm1::chartform()
{
    return chart_.made([this] {
        auto* chart = new chart::chart_Form;
        chart->onhistoryadd = [](std::int32_t code) { historyadd(code, settings::meigaramemory_number); };
        chart->onstockcodeentry = [this](const std::string& digit) {
            common::codeentrytext = digit;
            common::input_brand_Form box(this);
            box.exec();
            return common::codeentrytext;
        };
        chart->onstatusbarchanged = [this] { statusbarapply(); };
        childwindowadd(*chart);
        return chart;
    });
}

bool MDIForm1::chartformexists() const { return chart_.get() != nullptr; }

void MDIForm1::stockopen(std::int32_t code)
{
    chart::chart_Form& chart = chartform();
    chart.openstock(code);
    chart.showchartwindow();
    chart.bringtofront();
}

analysis::graph_Form& MDIForm1::graphform()
{
    return graph_.made([this] {
        analysis::graphformhost host;
        host.mainminimised = [this] { return isMinimized(); };
        host.help = [](int context) { helpopen(context); };
        auto* graph = new analysis::graph_Form(std::move(host));
        childwindowadd(*graph);
        return graph;
    });
}

analysis::graph_Form* MDIForm1::graph() const { return graph_.get(); }

/// A child window of the workspace: hidden until used, maximised when shown, and its menus
/// merged into the main window's menu bar while it is the active maximised child. The frame
/// lives as long as its child: closing it closes the child, which decides whether it is
/// only hidden or deleted (its keeper holds it in a KeptWindow and makes it anew), and a
/// child deleted takes its empty frame with it. A frame deleting itself on close, as frames
/// do by default, would delete a child its keeper still holds.
void MDIForm1::childwindowadd(QWidget& child)
{
    QMdiSubWindow* sub = mdiarea_->addSubWindow(&child);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    connect(&child, &QObject::destroyed, sub, &QObject::deleteLater);
    sub->hide();
    sub->installEventFilter(this);
    room_->childadd(*sub);
    connect(sub, &QMdiSubWindow::windowStateChanged, this, &MDIForm1::childmenusmerge);
}

void MDIForm1::childwindowactivated(QMdiSubWindow* sub)
{
    childmenusmerge();
    if (sub != nullptr && chart_.get() != nullptr && sub->widget() == chart_.get()) {
        chart_.get()->Form_Activate();
    } else if (auto* list = sub != nullptr ? qobject_cast<picking::mnu_Form*>(sub->widget()) : nullptr) {
        list->Form_Activate();
    }
}

// On the original platform a maximised child's menus replace the main window's: one menu
// bar, wide enough for every title of the chart window. The topmost shown child decides,
// neither the workspace's active nor its current one: while another application or a
// window manager's move has the focus the area has neither, and the bar must not change
// with the focus.
void MDIForm1::childmenusmerge()
{
    QMdiSubWindow* top = topchild();
    QMenuBar* child = nullptr;
    if (top != nullptr && top->isMaximized() && top->widget() != nullptr) {
        child = top->widget()->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    }
    if (child == mergedmenubar_) {
        return;
    }
    for (QAction* merged : mergedmenus_) {
        menuBar()->removeAction(merged);
    }
    mergedmenus_.clear();
    if (mergedmenubar_ != nullptr) {
        mergedmenubar_->show();
    }
    mergedmenubar_ = child;
    // The own titles leave the bar while a child's stand in it: a hidden title would keep its
    // access key, and the first Alt+C would go to 株価チェック(&C) instead of チャート２(&C).
    for (QAction* own : ownmenus_) {
        if (child == nullptr) {
            menuBar()->addAction(own);
        } else {
            menuBar()->removeAction(own);
        }
    }
    if (child != nullptr) {
        for (QAction* menu : child->actions()) {
            mergedmenus_.push_back(menu);
        }
        menuBar()->addActions(child->actions());
        child->hide();
    }
    menutitlesfit();
}

QMdiSubWindow* MDIForm1::topchild() const
{
    QMdiSubWindow* top = nullptr;
    for (QMdiSubWindow* sub : mdiarea_->subWindowList(QMdiArea::StackingOrder)) {
        if (sub->isVisible()) {
            top = sub;  // the list runs from the bottom up
        }
    }
    return top;
}

// A child closed and the keyboard went with it, or to the bare workspace: a control of the
// child on top takes it (its list, not the frame around it, which takes no keys), or the
// workspace's background, which runs the keys of the main window.
void MDIForm1::workspacefocus()
{
    const QWidget* focus = QApplication::focusWidget();
    const bool kept = focus != nullptr && focus->isVisible() && focus->window() == this && focus != mdiarea_ &&
                      focus != mdiarea_->viewport();
    if (!isActiveWindow() || kept) {
        return;
    }
    if (QMdiSubWindow* top = topchild()) {
        mdiarea_->setActiveSubWindow(top);
        platform::keyboardinto(*top->widget());
    } else if (logo_ != nullptr) {
        logo_->setFocus(Qt::OtherFocusReason);
    }
}

// The chart window has fifteen menu titles: the bar's font shrinks, by half points and to
// 7 points at the least, until every title shows in one row.
void MDIForm1::menutitlesfit()
{
    QMenuBar* bar = menuBar();
    QFont font = QApplication::font(bar);
    bar->setFont(font);
    const int room = width() - 160;  // the child window's icon and buttons share the row
    while (bar->sizeHint().width() > room && font.pointSizeF() > 7) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        bar->setFont(font);
    }
}

/// Shows the status bar as the chart window left it: texts, readout panels and font.
void MDIForm1::statusbarapply() { panels_->show(chart::chartstate.statusbar); }

/// The stock lists and pickers reach the chart window, the help and the status bar here.
void MDIForm1::neighbourshook()
{
    picking::menusource().history = [] { return historyentries(); };
    picking::menusource().keycaption = [](std::string_view caption, std::int16_t code) {
        return store::keycaptionmake(caption, code);
    };
    picking::PickingHooks& hooks = picking::pickinghooks();
    hooks.chartopen = [this](std::int32_t code) { stockopen(code); };
    hooks.help = [](int context) { helpopen(context); };
    hooks.groupchoose = [this](int groupkind) { return analysis::groupchoose(groupkind == 1, this); };
    hooks.selectedstockschoose = [this] { return analysis::selectedstockschoose(chart::chartstockrealcode(), this); };
    hooks.selectedstocksopen = [this] {
        chart::chart_Form& chart = chartform();
        analysis::selectedpickedopen(chart);
        chart.showchartwindow();
        chart.bringtofront();
    };
    hooks.worklistedit = [this](int kind, int edit) { analysis::worklistwindowopen(kind, edit, this); };
    chart::captionwindows().accountwindow = [](QWidget& parent) {
        views::account_Form window(&parent);
        window.exec();
    };
    chart::captionwindows().notewindow = [](QWidget& parent) {
        views::note_Form window([](int context) { helpopen(context); }, &parent);
        window.exec();
    };
    // The chart window's data-acquisition windows redraw it through its command host.
    const auto chartredraw = [] { chart::commands().chartredraw(); };
    chart::fixscalewindow() = [chartredraw](QWidget& parent) {
        analysis::fixscale_Form window([](int context) { helpopen(context); }, chartredraw, &parent);
        window.exec();
    };
    chart::keycodewindow() = [this](QWidget& parent) {
        analysis::keycode_Form window([](int context) { helpopen(context); },
                                      [this] {
                                          chartform().chartmenukeycaptions();
                                          mainmenukeycaptions();
                                      },
                                      &parent);
        window.exec();
    };
    chart::acquisitionwindows().dailyget = [chartredraw](QWidget& parent, std::function<void()> closed) {
        auto* window = new download::dailyget_Form([](int context) { helpopen(context); }, chartredraw,
                                                   std::move(closed), &parent);
        window->show();
    };
    chart::acquisitionwindows().realset = [chartredraw](QWidget& parent) {
        download::realset_Form window([](int context) { helpopen(context); }, chartredraw, &parent);
        window.exec();
    };
    hooks.readoutpanelsshow = [this](bool shown) {
        for (int i = 3; i <= 9; ++i) {
            chart::chartstate.statusbar.panels[static_cast<std::size_t>(i)].shown = shown;
        }
        statusbarapply();
    };
    picking::stocklistwindowhostset([this](picking::mnu_Form& list) { childwindowadd(list); });
    settings::settingshooks().expressionedit = [this](settings::ExpressionRow& row) {
        analysis::expressionedit(row, this);
    };
    // The price-update window's steps and calls.
    download::updatestephooks = {};
    download::updatestephooks.tradejournalload = [] { store::tradejournalload(); };
    download::updatestephooks.minutefilessync = [] { store::minutefilessync(); };
    download::updateformcalls = {};
    download::updateformcalls.helpshow = [](int context) { helpopen(context); };
    download::updateformcalls.focusback = [this] { activateWindow(); };
    download::updateformcalls.analysisdayshow = [this] { return analysis::analysisdayshow(0, this); };
    rankinghooksinstall(*this);
    realtimehooksinstall();
    minutechart::minutechartinstall();
}

void MDIForm1::chartpaging(void (*paging)())
{
    if (chart::chart_Form* chart = chart_.get(); chart != nullptr && store::newestdayindex > 0) {
        chart->run(paging);
    }
}

// ---- Start-up ---------------------------------------------------------------------------

StartupResult MDIForm1::MDIForm_Load(const std::string& commandline, const std::string& launchfolder)
{
    loading_ = true;
    StartupResult result = StartupResult::ended;
    {
        // The start-up lets events through as it shows its progress: a close of this window
        // ends it after its step at hand (closeEvent), and no run starts in the middle of it.
        const platform::RunHold run(this, "起動", &platform::notifier(), platform::RunClose::bywindow);
        result = startuprun(*this, commandline, launchfolder);
    }
    loading_ = false;
    if (result == StartupResult::completed && endasked_) {
        result = StartupResult::ended;  // closed during the last step
    }
    if (result != StartupResult::completed) {
        close();
    }
    return result;
}

void MDIForm1::statuspanelshide()
{
    for (int i = 3; i <= StatusPanels::panelcount; ++i) {
        chart::chartstate.statusbar.panels[static_cast<std::size_t>(i)].shown = false;
    }
    statusbarapply();
}

void MDIForm1::windowplace()
{
    const int state = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
    const settings::MainWindowPlacement place = settings::mainwindowplacement(static_cast<std::int16_t>(state));
    if (place.maximised) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    setGeometry(placeonscreen(place, common::twipsperpixel(*this), common::windowroom(*this), minimumSizeHint()));
}

/// The main window's state and normal place, in twips, for the registry.
void MDIForm1::windowkeep()
{
    settings::WindowState = static_cast<std::int16_t>(isMinimized() ? 1 : (isMaximized() ? 2 : 0));
    const QRect place = normalGeometry();
    const int twipsperpixel = common::twipsperpixel(*this);
    settings::MdiFormTop = static_cast<float>(place.x() * twipsperpixel);  // the key names the left edge Top
    settings::MdiFormLeft = static_cast<float>(place.y() * twipsperpixel);
    settings::MdiFormWidth = static_cast<float>(place.width() * twipsperpixel);
    settings::MdiFormHeight = static_cast<float>(place.height() * twipsperpixel);
}

void MDIForm1::logoshow()
{
    if (logo_ == nullptr) {
        logo_ = new logo_Form(mdiarea_->viewport());
        logo_->installEventFilter(this);
        logo_->onstockmenu = [this](int index) { meigara_mnuselect_Click(index); };
        logo_->ongroupmenu = [this](int groupkind) { groupmenu_Click(groupkind); };
    }
    show();
    logo_->show();
    logo_->setFocus();
}

bool MDIForm1::logonshow()
{
    logon_Form logon(this);
    const bool passed = logon.exec() == QDialog::Accepted && logonpassed;
    // The chart's caption names the user who logged on with a name and a password.
    chart::chartstate.logonusername = passed ? logonusername : std::string();
    return passed;
}

void MDIForm1::mainwindowfocus() { common::windowtofront(this); }

void MDIForm1::progressshow()
{
    progress_ = std::make_unique<version_Form>(this);
    progress_->setModal(false);
    progress_->show();
}

void MDIForm1::progresstext(const std::string& text)
{
    if (progress_) {
        progress_->lblDisclaimer()->setText(QString::fromStdString(text));
    }
}

void MDIForm1::progressclose() { progress_.reset(); }

void MDIForm1::busypointer(bool busy)
{
    if (busy) {
        ++busydepth_;
        platform::notifier().setBusy(true);
    } else if (busydepth_ > 0) {
        --busydepth_;
        platform::notifier().setBusy(false);
    }
}

void MDIForm1::splashpictureload()
{
    if (logo_ != nullptr) {
        logo_->pictureload(settings::picture_file);
    }
}

// The serial display window, hidden; its load does nothing more. The key-assignment
// dialog belongs to a window this program does not have yet.
void MDIForm1::serialformload() { chart::serialdisplayload(this); }

// The trade journal window's load, without showing it: the journal is in memory from now on.
void MDIForm1::tradeformsload() { trades::torihikiload(this); }

void MDIForm1::mainmenukeycaptions() { picking::stockselectmenusrefresh(); }

// The stock-selection menus of the main window, the stock list window and the chart window
// show the history of shown stocks from here, each entry as its menu items are made.
void MDIForm1::historymenusbuild()
{
    picking::historyitemsset(std::max<int>(1, settings::meigaramemory_number));
    sethistorychanged([] { picking::stockselectmenusrefresh(); });
    picking::stockselectmenusrefresh();
}

void MDIForm1::multistartmenusenable(bool appmenus, bool usermenus)
{
    for (const char* name : {"kabuka_updateselect", "qarn_marketanalysisselect"}) {
        menutitle(QLatin1String(name))->menuAction()->setEnabled(appmenus);
    }
    for (const char* name : {"kabuka_check", "qarn_iniselect", "qarn_transselect"}) {
        menutitle(QLatin1String(name))->menuAction()->setEnabled(usermenus);
    }
}

void MDIForm1::downloadmenusshow()
{
    menuitem(common::controlname("system_maintenance", 2))->setVisible(true);
    QAction* download = menuitem(QStringLiteral("kabuka_get_vuriziz_nikkeisinbun"));
    download->setVisible(true);
    download->setEnabled(true);
}

void MDIForm1::statusbarshow(bool shown) { statusBar()->setVisible(shown); }

void MDIForm1::commandlinestockopen(std::int32_t code) { stockopen(code); }

IniFormHost MDIForm1::iniformhost()
{
    IniFormHost host;
    host.statusbarshow = [this](bool shown) { statusBar()->setVisible(shown); };
    host.logopicture = [this](const std::string& file) {
        if (logo_ != nullptr) {
            logo_->pictureload(file);
        }
    };
    host.mainwindowfocus = [this] { common::windowtofront(this); };
    host.addressopener = addressopener;
    return host;
}

void MDIForm1::qarn_ini_Click() { settingsdialogrun(iniformhost(), this); }

void MDIForm1::settings2dialogshow()
{
    settings2dialogrun([this] { common::windowtofront(this); }, this);
}

// A loader that cannot read its file opens the dialog and then loads again itself.
void MDIForm1::settingsdialogshow()
{
    IniFormHost host = iniformhost();
    host.reportsystemfiles = false;
    settingsdialogrun(std::move(host), this);
}

// ---- Mouse paging and shutdown ------------------------------------------------------------

bool MDIForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (qobject_cast<QMdiSubWindow*>(watched) != nullptr) {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            childmenusmerge();
            if (event->type() == QEvent::Hide) {
                QTimer::singleShot(0, this, [this] { workspacefocus(); });  // once the workspace has moved the focus on
            }
        }
    }
    // The workspace lowers its minimised children to the bottom whenever another one becomes
    // active: the logo, which lies in the workspace too, goes back below every child, so that
    // it never covers a minimised child's bar.
    if (event->type() == QEvent::ZOrderChange && logo_ != nullptr && qobject_cast<QMdiSubWindow*>(watched)) {
        logo_->lower();
    }
    if (watched == mdiarea_->viewport() && event->type() == QEvent::Resize && chart_.get() != nullptr) {
        chart_.get()->workspaceresized();
    }
    const bool workspace = watched == mdiarea_->viewport() || (logo_ != nullptr && watched == logo_);
    if (workspace && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool down = event->type() == QEvent::MouseButtonPress;
        if (mouse->button() == Qt::LeftButton) {
            chartpaging(down ? chart::chartpageback : chart::chartstepback);
        } else if (mouse->button() == Qt::RightButton) {
            chartpaging(down ? chart::chartpageforward : chart::chartstepforward);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The chart window and the market graph lay nothing out while the main window is minimised:
// what their workspace did meanwhile is laid out once the main window is shown again.
void MDIForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    const bool wasminimised = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
    if (!wasminimised || isMinimized()) {
        return;
    }
    if (chart_.get() != nullptr && chart_.get()->isVisible()) {
        chart_.get()->Form_Resize();
    }
    if (graph_.get() != nullptr) {
        graph_.get()->mainwindowshown();
    }
}

void MDIForm1::MDIForm_Unload()
{
    if (unloaded_) {
        return;
    }
    unloaded_ = true;
    // The quote window writes its day files and drops its links before the shutdown ends
    // the feed program.
    realtimewindowsclose();
    shutdownrun([this] { windowkeep(); });
}

void MDIForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    menutitlesfit();
}

bool MDIForm1::endasked() { return endasked_ || SignalClose::received(); }

void MDIForm1::closeEvent(QCloseEvent* event)
{
    if (loading_) {
        // The start-up works on: it ends after its step at hand and closes the window then.
        endasked_ = true;
        event->ignore();
        return;
    }
    MDIForm_Unload();
    event->accept();
}

}  // namespace qarn::app
