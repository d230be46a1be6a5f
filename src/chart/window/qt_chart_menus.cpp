/*
 * Builds the chart window's stock menu and the display switches of its view menu, and carries out
 * what their items ask. A stock choice ends in a code handed to the form or in a group whose list
 * is stepped to its first entry, and the chart window is then shown. Windows belonging to other
 * folders are reached through hooks, which are tested before they are called because they may be
 * empty. The switch items are kept in a map by name and index, so that a key command can trigger
 * the same item as the mouse.
 */
#include "chart/window/qt_chart_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "chart/chart_state.h"
#include "chart/group_stepping.h"
#include "chart/menu_commands.h"
#include "chart/window/chart_form.h"
#include "common/qt_window_helpers.h"
#include "picking/picking_hooks.h"
#include "picking/qt_stock_select_menu.h"
#include "picking/stock_list_form.h"
#include "picking/stock_search_form.h"
#include "platform/notifier.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

// Compares the whole title, the & of the mnemonic included, and gives nullptr when no menu of the
// bar bears it.
QMenu* menubarmenu(QMenuBar& menubar, const QString& title)
{
    for (QAction* action : menubar.actions()) {
        if (action->menu() != nullptr && action->text() == title) {
            return action->menu();
        }
    }
    return nullptr;
}

}  // namespace

chartmenus::chartmenus(chart_Form& form, QMenuBar& menubar) : QObject(&form), form_(form)
{
    setObjectName("chartmenus");
    buildstockmenu(menubar);
    buildviewmenus(menubar);
    // The stock list window opens a chosen group here.
    picking::pickinghooks().groupopen = [this](int groupkind) {
        groupchosenopen(groupkind);
        form_.bringtofront();
    };
}

// The hook holds this object's pointer, so it must be emptied before the object goes; a later call
// would otherwise reach a destroyed menu.
chartmenus::~chartmenus() { picking::pickinghooks().groupopen = nullptr; }

// Gives the variable itself, so that an installer assigns to it and a caller tests it for
// emptiness. Being local to the function, it exists from the first call, whatever order the
// program's statics start in.
std::function<void(QWidget& parent)>& fixscalewindow()
{
    static std::function<void(QWidget& parent)> open;
    return open;
}

std::function<void(QWidget& parent)>& keycodewindow()
{
    static std::function<void(QWidget& parent)> open;
    return open;
}

// The name and index together are the key: adding the same pair again would leave only the newer
// item to be found.
QAction* chartmenus::additem(QMenu* menu, const char* caption, const std::string& name, int index)
{
    QAction* added = menu->addAction(QString::fromUtf8(caption));
    added->setObjectName(common::controlname(name, index));
    actions_[{name, index}] = added;
    return added;
}

QAction* chartmenus::action(const std::string& name, int index) const
{
    const auto found = actions_.find({name, index});
    if (found != actions_.end()) {
        return found->second;
    }
    // Names not built here are looked for in the stock menu, so buildstockmenu must have run
    // first.
    return stockmenu_->item(common::controlname(name, index));
}

void chartmenus::trendlinechecks()
{
    if (settings::ShowTrendline == 0) {
        return;  // 非表示 or 削除, as the user chose it
    }
    // Checking one item unchecks its neighbours through their action group. setChecked does not
    // emit triggered, so the menu handler does not run.
    if (QAction* item = action("mnu_trend", settings::ShowTrendlineExtension != 0 ? 2 : 1)) {
        item->setChecked(true);
    }
}

// ---- 銘柄選択(&F) ----------------------------------------------------------------------------

void chartmenus::buildstockmenu(QMenuBar& menubar)
{
    picking::StockSelectHandlers handlers;
    handlers.select = [this](int index) { meigara_mnuselect_Click(index); };
    handlers.group = [this](int groupkind) { groupkind == 0 ? mnu_serial_select_Click() : mnu_compare_select_Click(); };
    handlers.history = [this](int index) { mnu_memory_select_Click(index); };
    stockmenu_ = new picking::StockSelectMenu(menubar, std::move(handlers));
}

void chartmenus::meigara_mnuselect_Click(int index)
{
    picking::PickingHooks& hooks = picking::pickinghooks();
    switch (index) {
    case 10:
    case 20:
    case 30:
    case 40: picking::stocklistmenushow(index); break;
    case 50: pickedopen(picking::meigaraselect2show(&form_)); break;
    case 60:
        // The tests run from left to right: the stocks are opened only after the chooser has
        // returned true.
        if (hooks.selectedstockschoose && hooks.selectedstockschoose() && hooks.selectedstocksopen) {
            hooks.selectedstocksopen();
        }
        form_.bringtofront();
        break;
    case 70: pickedopen(hooks.rankingpick ? hooks.rankingpick() : 0); break;
    default: break;
    }
}

// Code 0 means that nothing was picked: the window still comes to the front, but the chart stays
// as it is.
void chartmenus::pickedopen(std::int32_t code)
{
    form_.bringtofront();
    if (code == 0) {
        return;
    }
    const platform::Hourglass busy;
    form_.openstock(code);
    form_.showchartwindow();
}

void chartmenus::mnu_serial_select_Click()
{
    const picking::PickingHooks& hooks = picking::pickinghooks();
    if (hooks.groupchoose && hooks.groupchoose(0)) {
        groupchosenopen(0);
    }
    form_.bringtofront();
}

void chartmenus::mnu_compare_select_Click()
{
    const picking::PickingHooks& hooks = picking::pickinghooks();
    if (hooks.groupchoose && hooks.groupchoose(1)) {
        groupchosenopen(1);
    }
    form_.bringtofront();
}

/// The group window has put the chosen group's file into serial_file or comp_file: the
/// list starts from its first entry.
void chartmenus::groupchosenopen(int groupkind)
{
    chartstate.personalmode = false;
    if (groupkind == 0) {
        chartstate.comparemode = false;
        // Position 0 lies before the first entry, so the step of 1 lands on it.
        chartstate.serialposition = 0;
        serialstockstep(1);
    } else {
        chartstate.comparemode = true;
        chartstate.compareposition = 0;
        comparestockstep(1);
    }
    form_.showchartwindow();
}

void chartmenus::mnu_memory_select_Click(int index)
{
    const std::int32_t code = picking::historyentrycode(index);
    if (code == 0) {
        return;
    }
    const platform::Hourglass busy;
    form_.bringtofront();
    // Cleared before the stock is opened, so that no mark of an earlier list entry goes with it.
    chartstate.listentrydate = 0;
    form_.openstock(code);
    form_.showchartwindow();
}

// ---- 画面表示(&V): the display switches -------------------------------------------------------

void chartmenus::buildviewmenus(QMenuBar& menubar)
{
    QMenu* view = menubarmenu(menubar, QStringLiteral("画面表示(&V)"));
    if (view == nullptr) {
        view = menubar.addMenu(QStringLiteral("画面表示(&V)"));
    }
    view->addSeparator();
    // Each sub-menu checks the item chosen last; the keys reach the same items.
    const auto checkeditems = [this, view](const char* title, const std::string& name,
                                           const std::vector<const char*>& captions, int checked,
                                           void (*handler)(int)) {
        QMenu* sub = view->addMenu(QString::fromUtf8(title));
        auto* group = new QActionGroup(sub);
        for (std::size_t i = 0; i < captions.size(); ++i) {
            // The index follows from the caption's place, counted from 1, so reordering the
            // captions would change what each item passes to the handler.
            const int index = static_cast<int>(i) + 1;
            QAction* item = additem(sub, captions[i], name, index);
            item->setCheckable(true);
            item->setChecked(index == checked);
            group->addAction(item);
            connect(item, &QAction::triggered, this, [handler, index] { handler(index); });
        }
    };
    // With ShowTrendline 1 and ShowTrendlineExtension 1 this gives 2, the extended display; with
    // ShowTrendline 0 it gives 3 whatever the extension says.
    const int trendchecked = settings::ShowTrendline == 0 ? 3 : settings::ShowTrendlineExtension != 0 ? 2 : 1;
    checkeditems("トレンドライン(&T)", "mnu_trend", {"表示(&V)", "表示延長(&E)", "非表示(&H)", "削除(&D)"},
                 trendchecked, trendlinemenu);
    checkeditems("ポイント＆フィギュア(&F)", "pandfnehaba",
                 {"値幅率１％(&1)", "値幅率２％(&2)", "値幅率３％(&3)", "値幅率４％(&4)", "値幅率５％(&5)",
                  "値幅率６％(&6)", "値幅率７％(&7)", "値幅率８％(&8)", "値幅率９％(&9)", "値幅率１０％(&0)"},
                 settings::pointandfigure_teiritu, pandfnehaba);
    // The window's load turns the simulation marks on.
    checkeditems("売買シミュレーション(&B)", "simdateview", {"表示(&V)", "非表示(&H)"}, 1, simdateview);
    view->addSeparator();
    QAction* scale = additem(view, "株価目盛りの設定(&S)... ", "view_chart", 14);
    // Run once now and again whenever the menu is about to open, since the dialog may be installed
    // after the menu is built.
    const auto usable = [scale] { scale->setEnabled(static_cast<bool>(fixscalewindow())); };
    usable();
    connect(view, &QMenu::aboutToShow, scale, usable);
    connect(scale, &QAction::triggered, this, [this] {
        if (fixscalewindow()) {
            fixscalewindow()(form_);
        }
    });
}

}  // namespace qarn::chart
