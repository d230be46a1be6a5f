/*
 * Builds the stock-selection menu into a window's menu bar and keeps the menus of all windows
 * alike. Each menu enters a shared list when it is constructed and leaves it when destroyed; a
 * change of history or key names walks that list and hands every menu the same history. Menu
 * clicks and key commands both end in the handlers the window supplied. Items are found again by
 * object name, so a name given while building must match the one used in the key table and in the
 * refresh steps.
 */
#include "picking/qt_stock_select_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>
#include <array>

#include "common/qt_window_helpers.h"
#include "picking/picking_hooks.h"

namespace qarn::picking {

namespace {

/// The items that show the key of their command and that a key bound to the command runs:
/// control name, command code, design caption, and the handler's argument (the Index of
/// an item of the stock menu, the group kind of a group item).
struct keyeditem {
    const char* name;
    std::int16_t code;
    const char* caption;
    // True passes the argument to the group handler, false to the select handler.
    bool group;
    int argument;
};
constexpr std::array<keyeditem, 8> keyeditems = {{
    {"meigara_mnuselect(10)", 1000, "証券コード(&C)", false, 10},
    {"meigara_mnuselect(20)", 1100, "業種(&I)", false, 20},
    {"meigara_mnuselect(30)", 1200, "社名(&N)", false, 30},
    {"meigara_mnuselect(50)", 1300, "銘柄検索(&F)...", false, 50},
    {"mnu_serial_select", 1310, "連続表示グループ(&S)...", true, 0},
    {"mnu_compare_select", 1320, "比較表示グループ(&C)...", true, 1},
    {"meigara_mnuselect(60)", 1400, "選択銘柄(&P)...", false, 60},
    {"meigara_mnuselect(70)", 1500, "ランキング銘柄(&R)...", false, 70},
}};

// A QPointer turns null when its menu is destroyed, so an entry in this list cannot dangle.
std::vector<QPointer<StockSelectMenu>>& menus()
{
    static std::vector<QPointer<StockSelectMenu>> all;
    return all;
}

// The count is shared, so a menu built later makes as many history items as the menus already
// open.
int& historyitemcount()
{
    static int count = 0;
    return count;
}

std::vector<HistoryEntry> historyentries()
{
    // Without an installed history source the history counts as empty, and the menus show なし.
    return menusource().history ? menusource().history() : std::vector<HistoryEntry>{};
}

}  // namespace

StockSelectMenu::StockSelectMenu(QMenuBar& menubar, StockSelectHandlers handlers)
    : QObject(&menubar), handlers_(std::move(handlers))
{
    setObjectName("stockselectmenu");
    menu_ = new QMenu(QStringLiteral("銘柄選択(&F)"), &menubar);
    menu_->setObjectName("meigara_mnu");
    menu_->menuAction()->setObjectName("meigara_mnu");
    // With a null position insertMenu appends, which covers a menu bar that is still empty.
    menubar.insertMenu(menubar.actions().isEmpty() ? nullptr : menubar.actions().first(), menu_);

    // The index is captured by value because the action outlives this call. The handler is read
    // from the member at each click, so the window must have supplied it.
    const auto select = [this](int index, const char* caption) {
        QAction* added = additem(menu_, common::controlname("meigara_mnuselect", index), caption);
        connect(added, &QAction::triggered, this, [this, index] { handlers_.select(index); });
        return added;
    };
    select(10, "証券コード(&C)");
    select(20, "業種(&I)");
    select(30, "社名(&N)");
    // Item 40 keeps its number but stays hidden, and as it has no row in keyeditems no key command
    // runs it.
    select(40, "予備(&R)")->setVisible(false);
    menu_->addSeparator()->setObjectName(common::controlname("meigara_mnuselect", 45));
    select(50, "銘柄検索(&F)...");
    menu_->addSeparator()->setObjectName(common::controlname("meigara_mnuselect", 55));
    QMenu* groups = menu_->addMenu(QStringLiteral("グループ選択(&G)"));
    groups->menuAction()->setObjectName(common::controlname("meigara_mnuselect", 57));
    connect(additem(groups, "mnu_serial_select", "連続表示グループ(&S)..."), &QAction::triggered, this,
            [this] { handlers_.group(0); });
    connect(additem(groups, "mnu_compare_select", "比較表示グループ(&C)..."), &QAction::triggered, this,
            [this] { handlers_.group(1); });
    select(60, "選択銘柄(&P)...");
    menu_->addSeparator()->setObjectName(common::controlname("meigara_mnuselect", 65));
    select(70, "ランキング銘柄(&R)...");
    menu_->addSeparator()->setObjectName(common::controlname("meigara_mnuselect", 75));
    historymenu_ = menu_->addMenu(QStringLiteral("履歴(&M)"));
    historymenu_->menuAction()->setObjectName(common::controlname("meigara_mnuselect", 80));
    // Item 1 stays hidden and disabled; the なし that the user sees is item 10, relabelled by
    // historyshow.
    QAction* unused = additem(historymenu_, common::controlname("mnu_memory_select", 1), "なし");
    unused->setVisible(false);
    unused->setEnabled(false);

    // A picker installed after the menu was last refreshed shows at the next opening.
    connect(menu_, &QMenu::aboutToShow, this, [this] { pickersenable(); });
    menus().emplace_back(this);
    refresh();
}

StockSelectMenu::~StockSelectMenu()
{
    // The pointer to this menu is cleared only in QObject's destructor, which runs later, so it
    // still compares equal here. Entries that are already null go too.
    std::erase_if(menus(), [this](const QPointer<StockSelectMenu>& menu) { return menu.isNull() || menu == this; });
}

QAction* StockSelectMenu::additem(QMenu* into, const QString& name, const char* caption)
{
    QAction* added = into->addAction(QString::fromUtf8(caption));
    added->setObjectName(name);
    return added;
}

QAction* StockSelectMenu::item(const QString& name) const
{
    if (name == menu_->objectName()) {
        return menu_->menuAction();
    }
    // The search goes down into the submenus, so group and history items are found as well; an
    // unknown name gives null.
    return menu_->findChild<QAction*>(name);
}

bool StockSelectMenu::keycommandrun(int command)
{
    // Command 1100 finds the industry row and runs select(20); command 1310 finds the serial group
    // row and runs group(0).
    const auto keyed = std::find_if(keyeditems.begin(), keyeditems.end(),
                                    [command](const keyeditem& item) { return item.code == command; });
    if (keyed == keyeditems.end()) {
        return false;
    }
    keyed->group ? handlers_.group(keyed->argument) : handlers_.select(keyed->argument);
    return true;
}

void StockSelectMenu::refresh() { refresh(historyentries()); }

void StockSelectMenu::refresh(const std::vector<HistoryEntry>& history)
{
    keycaptionsshow();
    pickersenable();
    historyshow(history);
}

void StockSelectMenu::keycaptionsshow()
{
    // Without a source of key names the items keep the captions they were built with.
    if (!menusource().keycaption) {
        return;
    }
    for (const keyeditem& keyed : keyeditems) {
        if (QAction* action = item(QLatin1String(keyed.name))) {
            // The text is made from the design caption in the table, not from the item's present
            // text, so repeated refreshes do not pile up key names.
            action->setText(QString::fromStdString(menusource().keycaption(keyed.caption, keyed.code)));
        }
    }
}

// The group window, the selected-stock window and the ranking viewer come with later parts
// of the program: their items work once those windows have installed their hooks.
void StockSelectMenu::pickersenable()
{
    // The items looked up here are built before the constructor's first refresh; a name changed
    // there must change here too.
    const PickingHooks& hooks = pickinghooks();
    const bool groups = static_cast<bool>(hooks.groupchoose);
    item(QStringLiteral("mnu_serial_select"))->setEnabled(groups);
    item(QStringLiteral("mnu_compare_select"))->setEnabled(groups);
    // This item needs both hooks, one to choose the stocks and one to open the window.
    item(common::controlname("meigara_mnuselect", 60))->setEnabled(hooks.selectedstockschoose && hooks.selectedstocksopen);
    item(common::controlname("meigara_mnuselect", 70))->setEnabled(static_cast<bool>(hooks.rankingpick));
}

// Items 10, 20, ... are made once and only ever shown: the history does not shrink.
void StockSelectMenu::historyitemsensure(int count)
{
    // Only the missing items are added: with two present and a count of 4, items 30 and 40 are
    // made. They stay hidden until historyshow gives them a caption.
    for (int k = historyitems_ + 1; k <= count; ++k) {
        const int index = 10 * k;
        QAction* added = additem(historymenu_, common::controlname("mnu_memory_select", index), "");
        added->setVisible(false);
        connect(added, &QAction::triggered, this, [this, index] { handlers_.history(index); });
    }
    historyitems_ = std::max(historyitems_, count);
}

void StockSelectMenu::historyshow(const std::vector<HistoryEntry>& entries)
{
    // At least one item is needed, since なし is shown on item 10. Counting the entries too ensures
    // that each lookup in the loop below finds its action, even when the history is longer than
    // the count set.
    historyitemsensure(std::max({historyitemcount(), static_cast<int>(entries.size()), 1}));
    QAction* newest = item(common::controlname("mnu_memory_select", 10));
    if (entries.empty()) {
        newest->setText(QStringLiteral("なし"));
        newest->setVisible(true);
        newest->setEnabled(false);
        return;
    }
    for (std::size_t k = 1; k <= entries.size(); ++k) {
        QAction* action = item(common::controlname("mnu_memory_select", static_cast<int>(10 * k)));
        action->setText(QString::fromStdString(entries[k - 1].caption));
        action->setVisible(true);
        action->setEnabled(true);
    }
}

void historyitemsset(int count)
{
    // The count is stored before the refresh because historyshow reads it to make the items.
    historyitemcount() = count;
    stockselectmenusrefresh();
}

void stockselectmenusrefresh()
{
    // One walk of the history for all menus: each caption is a stock-master lookup.
    const std::vector<HistoryEntry> history = historyentries();
    for (const QPointer<StockSelectMenu>& menu : menus()) {
        if (!menu.isNull()) {
            menu->refresh(history);
        }
    }
}

std::int32_t historyentrycode(int index)
{
    const std::vector<HistoryEntry> entries = historyentries();
    // Index 30 gives k = 3 and so entries[2]; an index below 10 gives k = 0 and the answer 0.
    const int k = index / 10;
    return k >= 1 && k <= static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(k - 1)].code : 0;
}

}  // namespace qarn::picking
