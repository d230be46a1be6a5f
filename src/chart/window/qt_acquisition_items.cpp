/*
 * Puts five price-acquisition items into two chart menus and binds each to a key, so that a menu
 * click and a key press run the same handler. A handler looks up its window hook, marks the window
 * open in the shared acquisition state, refreshes which items are enabled and calls the hook. Four
 * items open modeless windows, whose closed callback clears the mark later; the manual entry is
 * modal and clears its mark once the hook returns.
 */
#include "chart/window/qt_acquisition_items.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <optional>

#include "chart/key_commands.h"
#include "platform/notifier.h"

namespace qarn::chart {

acquisitionwindowhooks& acquisitionwindows()
{
    static acquisitionwindowhooks hooks;
    return hooks;
}

acquisitionitems::acquisitionitems(QWidget& chartwindow, QMenu& other, QMenu& realtime)
    : QObject(&chartwindow), chartwindow_(chartwindow)
{
    add(other, acquisitionitem::real, "手入力株価セット(&S)... ", "mnu_real_select", 9060);
    add(other, acquisitionitem::daily, "２０分遅れ株価データ取得(&Y)... ", "mnu_daily_select", 9050);
    add(realtime, acquisitionitem::rss, "リアル株価データ取得(&G)... ", "mnu_rss_select", 9055);
    add(realtime, acquisitionitem::rssanalysis, "リアル株価スクリーニング(&S)... ", "mnu_rssanalysis_select", 9058);
    add(realtime, acquisitionitem::rssrankselect, "リアル株価ランキング(&R)... ", "mnu_rssrankselect_select", 9057);
    // usable() dereferences all five slots of actions_, so it must wait until the five add calls
    // above have filled them.
    usable();
    // Hooks and open windows can change after construction, so the enabled state is worked out
    // again just before either menu shows.
    connect(&other, &QMenu::aboutToShow, this, [this] { usable(); });
    connect(&realtime, &QMenu::aboutToShow, this, [this] { usable(); });
}

QAction* acquisitionitems::add(QMenu& menu, acquisitionitem item, const char* caption, const char* control, int key)
{
    const auto click = [this, item] {
        switch (item) {
        case acquisitionitem::daily:
            return mnu_daily_select_Click();
        case acquisitionitem::real:
            return mnu_real_select_Click();
        case acquisitionitem::rss:
            return mnu_rss_select_Click();
        case acquisitionitem::rssanalysis:
            return mnu_rssanalysis_select_Click();
        case acquisitionitem::rssrankselect:
            return mnu_rssrankselect_select_Click();
        }
    };
    QAction* action = menu.addAction(caption, this, click);
    action->setObjectName(control);
    actions_[static_cast<std::size_t>(item)] = action;
    // The key is given click itself, not the action, so a disabled action alone does not stop it;
    // the handlers test the hook and the state again.
    setkeycommandaction(key, click);
    return action;
}

bool acquisitionitems::hooked(acquisitionitem item)
{
    const acquisitionwindowhooks& hooks = acquisitionwindows();
    switch (item) {
    case acquisitionitem::daily:
        return static_cast<bool>(hooks.dailyget);
    case acquisitionitem::real:
        return static_cast<bool>(hooks.realset);
    case acquisitionitem::rss:
        return static_cast<bool>(hooks.rss);
    case acquisitionitem::rssanalysis:
        return static_cast<bool>(hooks.rssanalysis);
    case acquisitionitem::rssrankselect:
        break;
    }
    return static_cast<bool>(hooks.rssrankselect);
}

void acquisitionitems::usable()
{
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        const auto item = static_cast<acquisitionitem>(i);
        actions_[i]->setEnabled(hooked(item) && acquisitionitemusable(item));
    }
}

void acquisitionitems::openmodeless(acquisitionitem item, const modelesswindowhook& open)
{
    // A key works only while its item is enabled.
    if (!open || !acquisitionitemusable(item)) {
        return;
    }
    // The mark goes up before the hook runs, so a closed callback arriving during open would still
    // leave it cleared.
    acquisitionwindowopen(item) = true;
    usable();
    // The real-time windows load their lists and settings under the hourglass.
    std::optional<platform::Hourglass> busy;
    // busy lasts until this method returns and so covers the open call; for daily it stays empty.
    if (item != acquisitionitem::daily) {
        busy.emplace();
    }
    open(chartwindow_, [this, item] {
        acquisitionwindowopen(item) = false;
        usable();
    });
}

void acquisitionitems::mnu_daily_select_Click() { openmodeless(acquisitionitem::daily, acquisitionwindows().dailyget); }

void acquisitionitems::mnu_real_select_Click()
{
    const auto& open = acquisitionwindows().realset;
    if (!open || !acquisitionitemusable(acquisitionitem::real)) {
        return;
    }
    acquisitionopen.manualwindowopen = true;
    usable();
    // The window is modal, so this call returns after it has closed, and the two lines below then
    // free the items.
    open(chartwindow_);
    acquisitionopen.manualwindowopen = false;
    usable();
}

void acquisitionitems::mnu_rss_select_Click() { openmodeless(acquisitionitem::rss, acquisitionwindows().rss); }

void acquisitionitems::mnu_rssanalysis_select_Click()
{
    openmodeless(acquisitionitem::rssanalysis, acquisitionwindows().rssanalysis);
}

void acquisitionitems::mnu_rssrankselect_select_Click()
{
    openmodeless(acquisitionitem::rssrankselect, acquisitionwindows().rssrankselect);
}

}  // namespace qarn::chart
