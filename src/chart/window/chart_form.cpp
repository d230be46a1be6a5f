/*
 * Builds the chart window and connects its menus, keys, resizing and printing to the chart
 * functions, which keep their data in chartstate, settings and store. The constructor creates
 * controls and menus first, then registers the window as host and chart source, and lets Form_Load
 * apply the saved layout. A chart menu command goes through run, which carries it out and then
 * brings the menu checks and captions up to date. A view menu command changes a setting and then
 * either lays the window out again through Form_Resize or reopens the stock. Stock lists elsewhere
 * reach the window through the picking hooks, which the destructor clears again.
 */
#include "chart/captions/caption_press.h"
#include "chart/composite_lines.h"
#include "chart/window/chart_form.h"
#include "chart/window/qt_chart_commands.h"
#include "chart/window/qt_chart_keys.h"
#include "chart/window/qt_chart_menus.h"
#include "chart/window/qt_minute_view_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>

#include "chart/chart_layout.h"
#include "chart/chart_redraw.h"
#include "chart/chart_store_source.h"
#include "chart/chart_state.h"
#include "chart/chart_view.h"
#include "chart/daily_captions.h"
#include "chart/key_commands.h"
#include "chart/menu_key_items.h"
#include "common/number_helpers.h"
#include "common/qt_colours.h"
#include "common/qt_window_helpers.h"
#include "common/text_split.h"
#include "platform/notifier.h"
#include "platform/run_hold.h"
#include "platform/numbers.h"
#include "platform/qt_canvas.h"
#include "platform/qt_frame_place.h"
#include "platform/qt_picture_pane.h"
#include "platform/qt_print_dialog.h"
#include "picking/menu_source.h"
#include "picking/picking_hooks.h"
#include "picking/qt_stock_select_menu.h"
#include "picking/picking_state.h"
#include "picking/stock_search_form.h"
#include "settings/settings.h"
#include "platform/clock.h"
#include "store/daily_loader.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::chart {

namespace {

const std::string title{platform::programtitle};

QString qs(const std::string& text) { return QString::fromStdString(text); }

/// An answer the view menus' input boxes refuse, said in the window's warning.
void refusalshow(const std::string& message)
{
    platform::notifier().message(platform::programtitle, message, platform::MessageIcon::Warning);
}

// The code serves three ends: it is passed to mnu_chart_Click, it is the key of the action in
// chartactions_, and it forms part of the action's object name.
struct kindcaption {
    int code;
    const char* caption;
};

// The items of チャート２(&C) below its four sub-menus, by chart-kind code.
constexpr kindcaption chartkindcaptions[] = {
    {40, "出来高チャート(&N)"},       {50, "ＲＣＩチャート(&C)"},     {60, "移動平均乖離チャート(&E)"},
    {70, "ＲＳＩチャート(&R)"},       {80, "ストキャスティクス(&S)"}, {90, "ボリュームレシオ(&V)"},
    {100, "かぎ足チャート(&K)"},      {110, "一目均衡表チャート(&I)"}, {120, "日経平均乖離チャート(&J)"},
    {130, "出来高対応チャート(&A)"},  {140, "逆ウォッチチャート(&G)"}, {150, "ボリンジャーバンド(&B)"},
    {160, "パラボリック(&P)"},        {170, "ポイント＆フィギュア(&F)"}, {180, "変化率相関チャート(&X)"},
    {810, "オリジナルチャート(&O)"},  {820, "オリジナルチャート２(&Q)"}, {830, "オリジナルチャート３(&T)"},
    {840, "複合チャート(&U)"},        {910, "第二銘柄日足チャート(&1)... "}, {920, "第二銘柄さやチャート(&2)... "},
    {930, "第二銘柄比率チャート(&3)... "}, {940, "第二銘柄さやデータ(&4)... "},
};

}  // namespace

chart_Form::chart_Form(QWidget* parent) : QWidget(parent)
{
    setObjectName("chart_Form");
    setWindowTitle(QString::fromStdString(title));
    // The print dialog and the input box are held as replaceable functions, so the handlers below
    // work with whatever is set here.
    printerdialog = [this](QPrinter& printer) { return platform::onepageprintaccepted(printer, this); };
    inputbox = [](const std::string& caption, const std::string& prompt, const std::string& dflt) {
        // A cancelled box and an empty answer both arrive as an empty string, which the handlers
        // take as nothing entered.
        return platform::notifier().inputBox(caption, prompt, dflt).value_or("");
    };
    buildcontrols();
    buildmenus();
    commands_ = new chartcommands(*this, *menubar_);
    menus_ = new chartmenus(*this, *menubar_);
    chartkeysbind(*this, *menus_);
    // The host and the source in place before are kept so that the destructor can put them back.
    previoushost_ = setchartwindowhost(this);
    // The first drawing comes with the load below, before any stock is opened here: the
    // start-up may have loaded one already, in whatever kind the last run saved.
    previoussource_ = installchartsource();
    sethooks();
    // Has to follow the building of the controls, since it reaches only the children that exist by
    // then.
    keypreviewinstall();
    Form_Load();
    smallestsizekeep();
}

chart_Form::~chart_Form()
{
    resetkeycommandactions();
    picking::PickingHooks& hooks = picking::pickinghooks();
    // These two hooks capture this window and would be left pointing at a destroyed object. The
    // other two set in sethooks capture nothing and may stay.
    hooks.chartopen = nullptr;
    hooks.charthide = nullptr;
    common::setchartsource(previoussource_);
    setchartwindowhost(previoushost_);
}

void chart_Form::buildcontrols()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menubar_ = new QMenuBar(this);
    layout->setMenuBar(menubar_);
    // The panes, labels and tables are children of client_ and not of the window, so the layout
    // keeps them clear of the menu bar, and a resize of client_ is what triggers the redraw.
    client_ = new QWidget(this);
    layout->addWidget(client_);

    Toolbar1 = new QToolBar(client_);
    Toolbar1->setObjectName("Toolbar1");
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        labels_[i] = new QLabel(client_);
        labels_[i]->setObjectName(QString("Label%1").arg(i));
    }
    labels_[0]->setAlignment(Qt::AlignCenter);
    const auto pane = [this](const char* name) {
        auto* created = new platform::QtPicturePane(client_);
        created->setObjectName(name);
        return created;
    };
    Picture1 = pane("Picture1");
    Picture2 = pane("Picture2");
    Picture3 = pane("Picture3");
    Picture4 = pane("Picture4");
    MSFlexGrid1 = new QTableWidget(client_);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    MSFlexGrid1->hide();
    VScroll1 = new QScrollBar(Qt::Vertical, client_);
    VScroll1->setObjectName("VScroll1");
    VScroll1->hide();
    MSFlexGrid_List = new QTableWidget(client_);
    MSFlexGrid_List->setObjectName("MSFlexGrid_List");
    MSFlexGrid_List->setColumnCount(3);
    MSFlexGrid_List->horizontalHeader()->hide();
    MSFlexGrid_List->verticalHeader()->hide();
    // The list's own scroll bars stay off because VScroll_List stands beside it as a separate
    // control.
    MSFlexGrid_List->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid_List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid_List->hide();
    VScroll_List = new QScrollBar(Qt::Vertical, client_);
    VScroll_List->setObjectName("VScroll_List");
    VScroll_List->hide();
}

QAction* chart_Form::addchartaction(QMenu* menu, const QString& caption, chartmenu group, int index)
{
    static const std::map<chartmenu, const char*> controls = {
        {chartmenu::chart, "mnu_chart"},
        {chartmenu::chartdata, "mnu_chartdata"},
        {chartmenu::wchartsubchart, "mnu_wchartsubchart"},
        {chartmenu::mchartsubchart, "mnu_mchartsubchart"},
        {chartmenu::tchartsubchart, "mnu_tchartsubchart"},
        {chartmenu::secondchart, "mnu_secondchart"},
    };
    QAction* action = menu->addAction(caption);
    // The object name is how chartmenukeycaptions finds the action later, so it must match the
    // control name and index used there.
    action->setObjectName(common::controlname(controls.at(group), index));
    // Qt toggles the check of a checkable action on a click. run ends in menuchecksupdate, which
    // sets the checks from the chart state again.
    action->setCheckable(true);
    chartactions_[{group, index}] = action;
    return action;
}

QAction* chart_Form::addviewaction(QMenu* menu, const QString& caption, const std::string& group, int index,
                                   std::function<void(int)> handler)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(common::controlname(group, index));
    // The split-ratio and window-placement items are one-time commands without a lasting choice,
    // so they carry no check.
    action->setCheckable(group != "view_revision" && group != "mnu_windowselect");
    viewactions_[{group, index}] = action;
    // The handler and the index are copied into the connection, because the caller's local
    // variables are gone when the item is clicked.
    connect(action, &QAction::triggered, this, [handler, index] { handler(index); });
    return action;
}

QMenu* chart_Form::chartkindmenu(QMenuBar* bar)
{
    QMenu* menu = bar->addMenu("チャート２(&C)");
    QMenu* tables = menu->addMenu("株価データ(&D)");
    int item = 1;
    for (const char* caption : {"日足(&D)", "週足(&W)", "月足(&M)", "分足(&Y)", "分足２(&Z)"}) {
        connect(addchartaction(tables, caption, chartmenu::chartdata, item), &QAction::triggered, this,
                [this, item] { run([item] { mnu_chartdata_Click(item); }); });
        ++item;
    }
    // The weekly and monthly menus differ only in the composite caption, the group and the
    // handler, which is why those are the parameters. The connections inside copy what they need
    // and do not outlive a reference.
    const auto periodmenu = [&](const char* caption, const char* composite, chartmenu group,
                                void (*handler)(int)) {
        QMenu* sub = menu->addMenu(caption);
        int index = 1;
        for (const char* itemcaption : {"出来高補助チャート(&N)", "信用残補助チャート(&T)", composite}) {
            connect(addchartaction(sub, itemcaption, group, index), &QAction::triggered, this,
                    [this, handler, index] { run([handler, index] { handler(index); }); });
            ++index;
        }
    };
    periodmenu("週足チャート(&W)", "週足複合チャート(&U)", chartmenu::wchartsubchart, mnu_wchartsubchart_Click);
    periodmenu("月足チャート(&M)", "月足複合チャート(&U)", chartmenu::mchartsubchart, mnu_mchartsubchart_Click);
    QMenu* minutes = menu->addMenu("分足チャート(&Y)");
    item = 1;
    for (const char* caption : {"出来高補助チャート(&N)", "信用残補助チャート無効(&T)", "分足複合チャート(&1)",
                                "分足複合チャート２(&2)", "分足複合チャート３(&3)", "分足複合チャート４(&4)",
                                "分足複合チャート５(&5)"}) {
        connect(addchartaction(minutes, caption, chartmenu::tchartsubchart, item), &QAction::triggered, this,
                [this, item] { run([item] { mnu_tchartsubchart_Click(item); }); });
        ++item;
    }
    for (const kindcaption& kind : chartkindcaptions) {
        // Codes 810 and 910 open new blocks of the menu, so a separator goes in before each of
        // them.
        if (kind.code == 810 || kind.code == 910) {
            menu->addSeparator();
        }
        const int code = kind.code;
        connect(addchartaction(menu, kind.caption, chartmenu::chart, code), &QAction::triggered, this,
                [this, code] { run([code] { mnu_chart_Click(code); }); });
    }
    return menu;
}

void chart_Form::buildmenus()
{
    chartkindmenu(menubar_);

    QMenu* second = menubar_->addMenu("第二銘柄チャート選択(&S)");
    int item = 1;
    for (const char* caption : {"日足チャート２(&1)", "さやチャート(&2)", "株価比率チャート(&3)", "さや株価データ(&4)"}) {
        connect(addchartaction(second, caption, chartmenu::secondchart, item), &QAction::triggered, this,
                [this, item] { run([item] { mnu_secondchart_Click(item); }); });
        ++item;
    }

    connect(menubar_->addAction("前頁(&L)"), &QAction::triggered, this, [this] { run(mnu_leftchart_Click); });
    connect(menubar_->addAction("次頁(&R)"), &QAction::triggered, this, [this] { run(mnu_rightchart_Click); });

    QMenu* view = menubar_->addMenu("画面表示(&V)");
    QMenu* full = view->addMenu("拡大表示(&Z)");
    const auto viewfull = [this](int index) { view_full_Click(index); };
    addviewaction(full, "チャート１(&1)", "view_full", 1, viewfull);
    addviewaction(full, "チャート２(&2)", "view_full", 2, viewfull);
    QMenu* ratio = view->addMenu("分割表示(&N)");
    const auto viewratio = [this](int index) { view_ratio_Click(index); };
    addviewaction(ratio, "比率５０％(&1)", "view_ratio", 1, viewratio);
    addviewaction(ratio, "比率６０％(&2)", "view_ratio", 2, viewratio);
    addviewaction(ratio, "比率７０％(&3)", "view_ratio", 3, viewratio);
    QMenu* revision = view->addMenu("株式分割倍率(&R)");
    const auto viewrevision = [this](int index) { view_revision_Click(index); };
    // For 2, 5 and 10 the index is the ratio itself, which view_revision_Click relies on; 20, 30
    // and 40 only identify the other commands.
    for (const auto& [index, caption] : std::vector<std::pair<int, const char*>>{
             {2, "分割倍率２倍(&1)"}, {5, "分割倍率５倍(&2)"}, {10, "分割倍率１０倍(&3)"},
             {20, "その他の分割倍率(&4)... "}, {30, "自動株式分割修正(&5)"}, {40, "手動株式分割修正(&6)"}}) {
        addviewaction(revision, caption, "view_revision", index, viewrevision);
    }
    QMenu* days = view->addMenu("チャート表示日数(&D)");
    const auto viewday = [this](int index) { view_day_Click(index); };
    for (int index = 1; index <= 5; ++index) {
        addviewaction(days, qs(displaydayscaption(index, chartstate.dayunit)), "view_day", index, viewday);
    }
    // This item opens an input box and then selects item 1, so it must not keep a check of its
    // own.
    addviewaction(days, "表示日数変更(&C)...", "view_day", 6, viewday)->setCheckable(false);
    addminuteviewmenus(*this, *view);

    QMenu* windows = menubar_->addMenu("ウインドウ(&W)");
    const auto placement = [this](int index) { mnu_windowselect_Click(index); };
    int index = 1;
    for (const char* caption : {"左上に表示(&1)", "右上に表示(&2)", "左下に表示(&3)", "右下に表示(&4)",
                                "左に表示(&5)", "右に表示(&6)", "上に表示(&7)", "下に表示(&8)"}) {
        addviewaction(windows, caption, "mnu_windowselect", index++, placement);
    }

    QMenu* print = menubar_->addMenu("印刷(&P)");
    printaction_ = print->addAction("印刷(&P)");
    printaction_->setObjectName("mnu_print_select");
    connect(printaction_, &QAction::triggered, this, [this] { mnu_print_select_Click(); });
}

QAction* chart_Form::chartmenuaction(chartmenu menu, int index) const
{
    const auto found = chartactions_.find({menu, index});
    // An unknown pair gives nullptr, so callers must either test the result or ask only for items
    // that the menus are sure to contain.
    return found == chartactions_.end() ? nullptr : found->second;
}

QAction* chart_Form::viewmenuaction(const std::string& menu, int index) const
{
    const auto found = viewactions_.find({menu, index});
    return found == viewactions_.end() ? nullptr : found->second;
}

void chart_Form::run(const std::function<void()>& procedure)
{
    // The procedure may change the chart kind or its captions, so the checks and captions are
    // refreshed after it and not before.
    procedure();
    drawingsshow();
}

// The stock lists and pickers open stocks in this window and clear its list dates.
void chart_Form::sethooks()
{
    picking::PickingHooks& hooks = picking::pickinghooks();
    hooks.chartopen = [this](std::int32_t code) {
        bringtofront();
        openstock(code);
    };
    // Loads the daily prices up to today, whatever date the chart itself was opened at.
    hooks.chartdailyload = [](int dataslot) { store::dailypriceload(dataslot, platform::today()); };
    hooks.listentryclear = [](bool secondstock) {
        (secondstock ? chartstate.secondlistentrydate : chartstate.listentrydate) = 0;
    };
    hooks.charthide = [this] {
        // Inside the main window the frame around this widget has to be hidden; hiding the widget
        // alone would leave an empty frame.
        QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
        frame->hide();
    };
}

// ---- The host -------------------------------------------------------------------------

chartpanes chart_Form::upperpanes() { return {Picture1->canvas(), Picture3->canvas()}; }

chartpanes chart_Form::lowerpanes() { return {Picture2->canvas(), Picture4->canvas()}; }

void chart_Form::setpricetablescroll(int maximum, int value)
{
    // With signals blocked, setting the scroll bar from code does not set off the handlers that
    // react to the user moving it.
    const QSignalBlocker blocker(VScroll1);
    // The maximum comes first because Qt clamps the value to the current range: with an old
    // maximum of 100, a value of 250 would end up at 100.
    VScroll1->setMaximum(maximum);
    VScroll1->setValue(value);
}

void chart_Form::menuchecksupdate()
{
    // Clears the checks before setting those that apply now, so a mark from the previous chart
    // kind cannot remain. Codes without a menu item are skipped.
    for (auto& [key, action] : chartactions_) {
        action->setChecked(false);
    }
    for (const menucheck& checked : chartmenuchecks()) {
        if (QAction* action = chartmenuaction(checked.menu, checked.index)) {
            action->setChecked(true);
        }
    }
    if (menus_ != nullptr) {
        menus_->trendlinechecks();
    }
}

// Inside the main window the chart window fills its inner area.
void chart_Form::showchartwindow()
{
    show();
    // As a window of its own the chart keeps its size; only the frame inside the main window is
    // maximized.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->showMaximized();
    }
}

void chart_Form::bringtofront()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QWidget* frame = sub != nullptr ? static_cast<QWidget*>(sub) : this;
    frame->raise();
    // Only a visible frame in a workspace is made its active child; in the other cases the frame
    // is activated as a plain window.
    if (sub != nullptr && sub->mdiArea() != nullptr && sub->isVisible()) {
        sub->mdiArea()->setActiveSubWindow(sub);
    } else {
        frame->activateWindow();
    }
}

std::int32_t chart_Form::picksecondstock()
{
    // The flag is set only while the picker is open, so code that runs during the choice can tell
    // that the second stock is being picked. It has to be cleared before the code is returned.
    picking::secondstockpicking = -1;
    const std::int32_t code = onpicksecondstock ? onpicksecondstock() : picking::meigaraselect2show(this);
    picking::secondstockpicking = 0;
    return code;
}

void chart_Form::historyadd(std::int32_t code)
{
    // Without a callback the stock is simply not recorded.
    if (onhistoryadd) {
        onhistoryadd(code);
    }
}

void chart_Form::label10show(const std::string& caption)
{
    // Kept as the caption's text too: the captions a later redraw shows keep it.
    chartstate.lowercaptions.label(10).text = caption;
    labels_[10]->setText(qs(caption));
}

void chart_Form::drawingsshow()
{
    // Also called from run, so anything that changes the chart state outside the menus can use it
    // to bring the window in line.
    menuchecksupdate();
    showcaptions();
}

// ---- Opening ----------------------------------------------------------------------------

void chart_Form::openstock(std::int32_t code)
{
    // The wait cursor lasts as long as this object, that is until the function returns.
    const platform::Hourglass hourglass;
    chartstate.pagingfocus = 1;
    // The layout is applied before the stock is opened, so that the charts are drawn at the size
    // the panes will have.
    applylayout();
    chartopen(code);
}

// ---- Events -----------------------------------------------------------------------------

void chart_Form::Form_Load()
{
    chartstate.dayunit = 60;
    // The exact comparisons work because the view handlers store exactly these constants. Another
    // saved value, 0.6 included, falls through to the 60 percent split.
    const float share = settings::mainchartshare;
    if (share == 0.0F) {
        view_full_Click(2);
    } else if (share == 1.0F) {
        view_full_Click(1);
    } else if (share == 0.5F) {
        view_ratio_Click(1);
    } else if (share == 0.7F) {
        view_ratio_Click(3);
    } else {
        view_ratio_Click(2);
    }
    const int bars = settings::barsshown;
    // Only sets the check mark and opens nothing. 60, 120, 180 and 300 bars belong to items 1, 2,
    // 3 and 5; another number marks item 4.
    viewchecks("view_day", bars == 60 ? 1 : bars == 120 ? 2 : bars == 180 ? 3 : bars == 300 ? 5 : 4);
    chartstate.chartwindowready = true;
    chartstate.simulationmarksshown = true;
    chartstate.minuteseriesswap = 1;
    // The series starts with 1 and 2 and goes on 3, 5, 8, 13. The time-zone drag reads these
    // steps, so they must be filled in before the first one.
    chartstate.fibonaccisteps[0] = 1;
    chartstate.fibonaccisteps[1] = 2;
    for (int i = 2; i < fibonaccicount; ++i) {
        chartstate.fibonaccisteps[i] = chartstate.fibonaccisteps[i - 1] + chartstate.fibonaccisteps[i - 2];
    }
    chartstate.fibonaccibars.fill(-999);
    chartstate.fibonaccibarsdrawn.fill(-999);
    compositelinesvalidate();
}

void chart_Form::Form_Activate()
{
    for (int panel = 3; panel <= 9; ++panel) {
        chartstate.statusbar.panels[static_cast<std::size_t>(panel)].shown = true;
    }
    // The titles and key captions below are set once. Later activations only show the status bar
    // again.
    if (chartstate.chartactivated) {
        statusbarshow();
        return;
    }
    const std::array<std::pair<const std::string*, const char*>, 3> titles{{
        {&settings::original_title, "(&O)"}, {&settings::original_title2, "(&Q)"}, {&settings::original_title3, "(&T)"}}};
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (!titles[i].first->empty()) {
            // The position in the array gives the code: 0, 1 and 2 lead to 810, 820 and 830. These
            // exist in chartkindcaptions, so the action is found.
            chartmenuaction(chartmenu::chart, 810 + 10 * static_cast<int>(i))
                ->setText(qs(common::textbeforeblank(*titles[i].first) + titles[i].second));
        }
    }
    for (int chart = 1; chart <= 8; ++chart) {
        compositeretitle(chart);
    }
    // Has to come after the new titles, because it builds on each action's present text; a title
    // set later would wipe out the key shown in it.
    chartmenukeycaptions();
    Form_Resize();
    chartstate.chartactivated = true;
}

void chart_Form::chartmenukeycaptions()
{
    const picking::MenuSource& source = picking::menusource();
    if (!source.keycaption) {
        return;
    }
    picking::stockselectmenusrefresh();
    for (const menukeyitem& keyed : chartmenukeyitems()) {
        // An entry without a matching action in this menu bar is passed over.
        if (auto* action = menubar_->findChild<QAction*>(common::controlname(keyed.control, keyed.index))) {
            action->setText(qs(source.keycaption(action->text().toStdString(), keyed.code)));
        }
    }
}

void chart_Form::Form_Resize()
{
    smallestsizekeep();  // the side list and the toolbar, shown or hidden, change it
    // The panes, labels and tables are cleared and hidden first, and only what the present chart
    // needs is shown again below. Controls of an earlier chart kind therefore do not stay on top
    // of the new drawing.
    Picture1->canvas().cls();
    Picture2->canvas().cls();
    for (QLabel* label : labels_) {
        label->clear();
    }
    MSFlexGrid1->hide();
    VScroll1->hide();
    MSFlexGrid_List->hide();
    labels_[0]->hide();
    MSFlexGrid_List->setFrameShape(QFrame::NoFrame);
    VScroll_List->hide();
    // The toolbar is hidden during the layout and comes back after the drawing; with the setting
    // off, its visibility is not touched here.
    if (settings::toolbar_check == 1) {
        Toolbar1->hide();
    }
    // Before a stock has been loaded there is nothing to draw, which is the case when Form_Load
    // comes here at an empty start.
    if (store::displayendindex != 0 && store::currentstockcode != 0) {
        applylayout();
        dailychartredraw();
    }
    // A true result means that the lower pane holds the price table, so the grid and its scroll
    // bar hidden above are shown again.
    if (lowerpaneresizeredraw()) {
        MSFlexGrid1->show();
        VScroll1->show();
        MSFlexGrid1->setFrameShape(QFrame::Box);
    }
    if (settings::toolbar_check == 1) {
        Toolbar1->show();
    }
    menuchecksupdate();
    showcaptions();
    statusbarshow();
}

void chart_Form::workspaceresized()
{
    const QWidget* area = workspace();
    if (area == nullptr || chartstate.statusbar.fontsize == 0) {
        return;  // before the first layout the bar keeps the font it has
    }
    // The font size is chosen from a width in twips: 1000 pixels at 15 twips each are passed as
    // 15000.
    chartstate.statusbar.fontsize = statusbarfontsize(area->width() * common::twipsperpixel(*this));
    statusbarshow();
}

bool chart_Form::event(QEvent* event)
{
    // Every widget of the main window hears that it became active; inside it, the
    // workspace tells the chart window when it is the active child.
    if (event->type() == QEvent::WindowActivate && qobject_cast<QMdiSubWindow*>(parentWidget()) == nullptr) {
        Form_Activate();
    }
    return QWidget::event(event);
}

void chart_Form::keyPressEvent(QKeyEvent* event)
{
    // A key that means nothing here goes on to Qt's default handling.
    if (!Form_KeyDown(*event)) {
        QWidget::keyPressEvent(event);
    }
}

bool chart_Form::Form_KeyDown(const QKeyEvent& event)
{
    const int key = event.key();
    // Shift or Control pressed alone is only the start of a combination, so it is consumed without
    // an action.
    if (key == Qt::Key_Shift || key == Qt::Key_Control) {
        return true;
    }
    // Key commands come before the stock-code entry, so a digit bound to a command does not open
    // the entry box.
    if (commands_->keypress(event)) {
        return true;
    }
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    // Digits from the numeric keypad carry their own modifier; removing it lets them count as
    // plain digits.
    const Qt::KeyboardModifiers shifts = event.modifiers() & ~Qt::KeypadModifier;
    if (!digit || shifts != Qt::NoModifier || !onstockcodeentry) {
        return false;
    }
    // The digit that opened the box is passed in as its first character, so the user does not have
    // to type it again.
    const std::string entered = onstockcodeentry(std::string(1, static_cast<char>('0' + key - Qt::Key_0)));
    if (!entered.empty()) {
        chartstate.listentrydate = 0;  // a typed stock carries no list-entry mark
    }
    platform::heldpass(this, "銘柄コード入力");
    const bool fourdigits = entered.size() == 4 && platform::isNumeric(entered);
    if (!fourdigits) {
        if (!entered.empty()) {  // the box closed without 表示 hands nothing over
            refusalshow("銘柄コードは４桁の数字で指定してください。");
        }
        // The key was used up by the entry box, so the result is true for a cancelled or refused
        // code as well.
        return true;
    }
    const auto code = static_cast<std::int32_t>(*platform::parseNumber(entered));
    // The lookup answers -999 for a code without a stock. The check comes before openstock so that
    // the chart on screen stays when the code is unknown.
    if (store::stocklookup(code) == -999) {
        refusalshow(store::stocknotfoundmessage(code));
        return true;
    }
    bringtofront();
    openstock(code);
    return true;
}

// The window sees every key before its controls do: the panes, the lists and the price
// table would otherwise take the digits and arrows of the key commands.
void chart_Form::keypreviewinstall()
{
    for (QWidget* child : findChildren<QWidget*>()) {
        // The menu bar and the menus are left out so that they keep their own keyboard handling.
        // Controls created after this call are not covered.
        if (qobject_cast<QMenuBar*>(child) == nullptr && qobject_cast<QMenu*>(child) == nullptr) {
            child->installEventFilter(this);
        }
    }
    setFocusPolicy(Qt::StrongFocus);
}

bool chart_Form::eventFilter(QObject* watched, QEvent* event)
{
    // A key that no control takes travels up to the window's own keyPressEvent.
    const auto* control = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && control != nullptr && control->focusPolicy() != Qt::NoFocus) {
        // A result of true stops the key from reaching the control, and false lets the control
        // handle it as usual.
        return Form_KeyDown(*static_cast<QKeyEvent*>(event));
    }
    // Another screen may have another pixel ratio, which gives the panes new, empty surfaces.
    if (watched == client_ && (event->type() == QEvent::Resize || event->type() == QEvent::ScreenChangeInternal)) {
        // The event is not consumed here; it goes on so that client_ can finish its own handling.
        Form_Resize();
    }
    // The grid shows one page at a time: the wheel over it moves the table's scroll bar.
    if (event->type() == QEvent::Wheel && (watched == MSFlexGrid1 || watched == MSFlexGrid1->viewport()) &&
        VScroll1->isVisible()) {
        QCoreApplication::sendEvent(VScroll1, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The window is only hidden: its state lives on in the chart state.
void chart_Form::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps Qt from closing the window; hiding it is then done by hand, with
    // the frame if there is one.
    event->ignore();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->hide();
    } else {
        hide();
    }
}

// ---- View menus ---------------------------------------------------------------------------

void chart_Form::viewchecks(const std::string& group, int index)
{
    for (auto& [key, action] : viewactions_) {
        // The full and split views exclude one another, so their two menus act as one group:
        // choosing 60 percent unticks チャート１ and チャート２ and ticks only item 2 of the ratio menu.
        const bool panes = group == "view_full" || group == "view_ratio";
        const bool samegroup = panes ? key.first == "view_full" || key.first == "view_ratio" : key.first == group;
        if (samegroup) {
            action->setChecked(key.first == group && key.second == index);
        }
    }
}

void chart_Form::view_full_Click(int index)
{
    // Painting is held back until the end, so the steps in between do not show as flicker.
    setUpdatesEnabled(false);
    viewchecks("view_full", index);
    commands_->toolbarbutton(17, index != 2);
    commands_->toolbarbutton(18, index == 2);
    // The share belongs to the upper pane: 0 leaves only the lower chart and 1 only the upper one.
    // Form_Load reads the same two values back.
    settings::mainchartshare = index == 2 ? 0.0F : 1.0F;
    chartstate.lowerpanefull = index == 2;
    const int code = settings::charttype;
    // These kinds show a price table, and its row has to be set for the new view before
    // Form_Resize draws the window again.
    if (code == 10 || code == 940) {
        const int table = code == 940 ? 1 : settings::pricetablechoice;
        if (chartkindknown(10, table)) {
            const int maximums[] = {store::newestdayindex, store::weeklycount, store::monthlycount};
            // Tables 1 to 3 index the array of row counts; higher numbers are minute tables and
            // share one limit.
            const int maximum = table <= 3 ? maximums[table - 1] : store::minuteviewslots;
            // A reference, so the corrected row is also the position that is remembered for this
            // table.
            int& row = pricetableposition(table);
            // Keeps the row between 27 and the table's last row. With 500 rows, 600 becomes 500
            // and 10 becomes 27; with only 12 rows the upper limit is raised to 27 as well, so the
            // result is 27.
            row = std::min(std::max(row, 27), std::max(maximum, 27));
            setpricetablescroll(maximum, row);
            lowerkinddraw(code == 940 ? 940 : 10, code == 940 ? 0 : table, row);
        }
    }
    Form_Resize();
    setUpdatesEnabled(true);
}

void chart_Form::view_ratio_Click(int index)
{
    setUpdatesEnabled(false);
    viewchecks("view_ratio", index);
    commands_->toolbarbutton(17, false);
    commands_->toolbarbutton(18, false);
    settings::mainchartshare = index == 1 ? 0.5F : index == 3 ? 0.7F : 0.6F;
    // The split is remembered separately; view_full_Click changes mainchartshare but leaves this
    // value alone.
    chartstate.lastpaneshare = settings::mainchartshare;
    Form_Resize();
    setUpdatesEnabled(true);
}

void chart_Form::view_day_Click(int index)
{
    if (index == 6) {
        const std::string answer =
            inputbox("株ぽるてむ（表示日数）",
                     "一時的に表示する画面表示日数の最小値を数字で指定してください。\n\n注）指定できる日数は、２～１００です。",
                     std::to_string(chartstate.dayunit));
        const std::optional<int> unit = displaydaysunit(answer);
        if (!unit) {
            if (!answer.empty()) {  // an empty answer or キャンセル asks for nothing
                refusalshow(common::numberrefused("表示日数", 2, 100));
            }
            return;
        }
        chartstate.dayunit = *unit;
        // After a valid answer the command goes on as if item 1 had been chosen, now with the new
        // unit.
        index = 1;
    }
    for (int item = 1; item <= 5; ++item) {
        // The captions are built from the unit, so they are rewritten before the check and the
        // chart follow it.
        viewmenuaction("view_day", item)->setText(qs(displaydayscaption(item, chartstate.dayunit)));
    }
    viewchecks("view_day", index);
    displaydaysapply(index, chartstate.dayunit);
    chartopen(store::currentstockcode);
}

void chart_Form::view_revision_Click(int index)
{
    if (index == 2 || index == 5 || index == 10) {
        store::splitratio = static_cast<float>(index);
    } else if (index == 20) {
        const std::string answer = inputbox(title, "分割倍率（１～１０００までの値）を入力してください。", "2");
        const std::optional<float> ratio = splitratioanswer(answer);
        // A refused or cancelled ratio becomes 1, and the stock is opened all the same.
        store::splitratio = ratio.value_or(1);
        if (!ratio && !answer.empty()) {
            refusalshow(common::numberrefused("分割倍率", 1, 1000));  // the stock opens without a ratio
        }
    } else if (index == 30 || index == 40) {
        store::splitratio = 1;
        // Items 30 and 40 only switch the automatic correction on or off, with the manual ratio
        // set back to 1.
        settings::bunkatsu_auto_check = index == 30 ? 1 : 0;
    }
    store::splitdirection = settings::kabukarevisionoption;
    // The question comes up only when the correction is manual and the setting does not fix a
    // direction. Yes gives 1, prices as after the split, and No, which is also the default, gives
    // 2.
    if (settings::bunkatsu_auto_check == 0 && settings::kabukarevisionoption == 0) {
        const platform::Answer answer = platform::notifier().ask(
            title, "株価を分割後の株価にあわせますか？\nはい　：分割後の株価にあわせる。\nいいえ：分割前の株価にあわせる。",
            platform::MessageIcon::Information, platform::QuestionButtons::YesNo, platform::Answer::No);
        store::splitdirection = answer == platform::Answer::Yes ? 1 : 2;
    }
    chartopen(store::currentstockcode);
    // The ratio applies to this one opening. Left in place, it would still be set when the next
    // stock is opened.
    store::splitratio = 1;
}

void chart_Form::mnu_windowselect_Click(int index)
{
    // Takes the top-level window, so inside the main window it is the whole program window that
    // moves and not the chart's frame.
    QWidget* top = window();
    const QRect area = common::screenroom(*top);
    const windowrect placed = windowplacement(index, {area.left(), area.top(), area.width(), area.height()});
    platform::frameplace(*top, QRect(placed.left, placed.top, placed.width, placed.height), area);
}

// ---- Printing ----------------------------------------------------------------------------

void chart_Form::mnu_print_select_Click()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(printname());
    // The dialog has to run before the colour mode is read, because the user's choice there is
    // written into the printer object.
    if (!printerdialog || !printerdialog(printer)) {
        return;
    }
    const bool colourprinter = printer.colorMode() == QPrinter::Color;
    const platform::Answer answer = platform::notifier().ask(
        title, colourprinter ? "カラー印刷指定ですがカラー印刷しますか？" : "白黒印刷指定ですがグラデーション印刷しますか？",
        platform::MessageIcon::Information, platform::QuestionButtons::YesNo, platform::Answer::Yes);
    // The two questions differ but share one meaning for the answer: yes turns printincolour on,
    // also on a black-and-white printer, where it stands for shades.
    chartstate.printincolour = answer == platform::Answer::Yes;
    setFocus();
    printpage(printer);
}

// The job's name, as a printer queue lists it and a PDF printer names its file: the
// program, the stock and the title of the chart below, the daily chart's when the lower
// pane is hidden.
QString chart_Form::printname() const
{
    // The title comes from the label on screen, so the name matches the chart last shown; the
    // brackets around it are removed.
    QString kind = labels_[lowerpanehidden() ? 2 : 7]->text();
    kind.remove(u'【').remove(u'】');
    return qs(title + " - " + chartstocknames() + " ") + kind;
}

// A failure while a chart is drawn onto the page ends the job and is reported.
void chart_Form::printpage(QPagedPaintDevice& device)
{
    // Takes the general paged device and not only a printer, so the same drawing can go to another
    // page target.
    platform::QtPrinterCanvas page(device);
    try {
        chartprint(page);
        page.finish();
    } catch (const std::exception& error) {
        // The page is finished on the failure path too, before the message appears, so the job
        // does not stay open while the user reads it.
        page.finish();
        platform::notifier().message(title, std::string("印刷できませんでした。\n") + platform::usertext(error),
                                     platform::MessageIcon::Error);
    }
}

}  // namespace qarn::chart
