/*
 * Turns toolbar mouse-downs, clicks and timer ticks into chart commands. The mouse-down must come
 * first, since it records the modifiers in chartstate that the click then reads. A Ctrl click on a
 * paging button stores its number in heldpagingbutton and starts the timer; each tick pages by
 * that number until a later mouse-down sets it back to 0. The other buttons hand their work to key
 * commands, the stepping functions or the command host.
 */
#include "chart/chart_toolbar.h"

#include <string>

#include "chart/chart_state.h"
#include "chart/chart_window.h"
#include "chart/command_host.h"
#include "chart/group_stepping.h"
#include "chart/key_commands.h"
#include "chart/menu_commands.h"
#include "chart/stock_stepping.h"
#include "chart/work_lists.h"
#include "picking/picking_state.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/company_lists.h"
#include "store/system_tables.h"

namespace qarn::chart {

namespace {

// Windows virtual-key codes of the arrow keys; otherchartspage takes them as the paging direction.
constexpr int leftkey = 37;
constexpr int rightkey = 39;

/// Ctrl on a paging button: the automatic display stops, the button stays down and the
/// timer pages on. Ctrl on another paging button while one is held switches to it (the
/// mouse-down has already raised the first).
void pagingbuttonhold(int button)
{
    if (commands().autodisplayrunning()) {
        autodisplaystop();
    }
    commands().chartmovetimer(true);
    // The timer tick chooses its direction from this number, and the next mouse-down uses it to
    // know which button to raise.
    chartstate.heldpagingbutton = button;
    commands().toolbarbutton(button, true);
}

// A plain click moves by a page, while a held button moves by a step at each tick. Button 4 goes
// back, and the other button routed here, 5, goes forward.
void dailypagingbutton(int button)
{
    chartstate.pagingfocus = 1;
    if (chartstate.toolbarctrldown) {
        pagingbuttonhold(button);
    } else if (button == 4) {
        chartpageback();
    } else {
        chartpageforward();
    }
}

void otherchartsbutton(int button)
{
    if (chartstate.toolbarctrldown) {
        pagingbuttonhold(button);
        // Outlives the click, because the timer ticks pass it on to otherchartspage. A mouse-down
        // with Ctrl alone leaves it set.
        chartstate.otherchartsheld = true;
    } else {
        commands().otherchartspage(button == 14 ? leftkey : rightkey, chartstate.otherchartsheld);
    }
}

/// 拡大表示 (keys 5000, 5010) or 分割表示 (keys 5100 to 5120).
void panebutton(int pane)
{
    const viewchoice choice = panetoggle(pane, settings::mainchartshare, chartstate.lastpaneshare);
    // Menu 1 item 2 gives 5000 + 10 = 5010, and item 3 of the other menu gives 5100 + 20 = 5120.
    keycommandrun((choice.menu == 1 ? 5000 : 5100) + 10 * (choice.item - 1));
}

void autodisplaybutton()
{
    if (commands().autodisplayrunning()) {
        autodisplaystop();
    } else {
        autodisplaystart(chartstate.grouplists.toolbarshiftdown);
    }
}

// With Shift and Ctrl the chart isn't flipped: the answer sets blind mode and the chart is redrawn
// as it stands.
void flipbutton()
{
    if (!chartstate.toolbarctrlshiftdown) {
        dailychartflip();
        return;
    }
    const platform::Answer answer = platform::notifier().ask(
        platform::programtitle,
        "ブラインドモードで銘柄を表示しますか？\nはい　：銘柄名を目隠し表示する。\nいいえ：正式な銘柄名で表示する。",
        platform::MessageIcon::Information, platform::QuestionButtons::YesNo, platform::Answer::Yes);
    // Stored as -1 for on and 0 for off, before the redraw so that the drawing sees the new value.
    store::blindmode = answer == platform::Answer::Yes ? -1 : 0;
    commands().dailychartdraw();
}

/// The results page of ir_http_addr; like every company address, only a web address is
/// handed to the browser.
void resultspagebutton()
{
    const std::string address = resultspageaddress(settings::ir_http_addr, chartstockrealcode());
    // An address that fails this test makes the click do nothing, without a message.
    if (store::iswebaddress(address)) {
        commands().openaddress(address);
    }
}

}  // namespace

// The nullptr entries sit at buttons 3, 16, 19, 22 and 24, the numbers Toolbar1_ButtonClick
// ignores. Adding or moving a tip shifts the later ones, so the switch there must change with it.
// A list that is too short still compiles, its tail reading as separators.
const std::array<const char*, toolbarbuttoncount>& toolbartooltips()
{
    static constexpr std::array<const char*, toolbarbuttoncount> tips = {
        "銘柄検索",
        "チャートを印刷",
        nullptr,
        "チャートを左に移動",
        "チャートを右に移動",
        "前の銘柄チャートを表示",
        "次の銘柄チャートを表示",
        "連続ファイルの前の銘柄チャートを表示",
        "連続ファイルの次の銘柄チャートを表示",
        "比較ファイルの前の銘柄チャートを表示",
        "比較ファイルの次の銘柄チャートを表示",
        "選択銘柄の前の銘柄チャートを表示",
        "選択銘柄の次の銘柄チャートを表示",
        "他のチャートと連動してチャートを左に移動",
        "他のチャートと連動してチャートを右に移動",
        nullptr,
        "チャート１を拡大表示",
        "チャート２を拡大表示",
        nullptr,
        "管理ファイルリストを表示",
        "チャートを自動表示",
        nullptr,
        "株価チャートの上下を反転",
        nullptr,
        "企業のホームページ表示",
        "企業の決算広告ページ表示",
    };
    return tips;
}

// The state is compared as a whole, so any combination with Alt, such as 6 for Ctrl and Alt,
// counts as no modifier.
void Toolbar1_MouseDown(int shiftstate)
{
    chartstate.toolbarctrlshiftdown = false;
    chartstate.grouplists.toolbarshiftdown = false;
    switch (shiftstate) {
    case 3:
        // Shift and Ctrl ask for blind mode on the flip button; a held button stays held.
        chartstate.toolbarctrlshiftdown = true;
        // With the Ctrl flag cleared, a Shift and Ctrl click on a paging button pages once instead
        // of holding it.
        chartstate.toolbarctrldown = false;
        chartstate.otherchartsheld = false;
        return;
    case 1:
        chartstate.grouplists.toolbarshiftdown = true;
        chartstate.toolbarctrldown = false;
        chartstate.otherchartsheld = false;
        break;
    case 2:
        chartstate.toolbarctrldown = true;
        break;
    default:
        chartstate.toolbarctrldown = false;
        chartstate.otherchartsheld = false;
        break;
    }
    // The held button comes up; the timer notices at its next tick and stops.
    if (chartstate.heldpagingbutton != 0) {
        // The button is raised before its number is cleared, as the number says which one to
        // raise.
        commands().toolbarbutton(chartstate.heldpagingbutton, false);
        chartstate.heldpagingbutton = 0;
    }
}

void Toolbar1_ButtonClick(int button)
{
    switch (button) {
    case 1: keycommandrun(1300); break;  // the stock menu's search
    case 2: keycommandrun(8000); break;  // the print
    case 4:
    case 5: dailypagingbutton(button); break;
    case 6: normalstep(-1, picking::nextstockmode); break;
    case 7: normalstep(1, picking::nextstockmode); break;
    case 8: serialstep(-1); break;
    case 9: serialstep(1); break;
    case 10: comparestep(-1); break;
    case 11: comparestep(1); break;
    case 12: personalstep(-1); break;
    case 13: personalstep(1); break;
    case 14:
    case 15: otherchartsbutton(button); break;
    case 17: panebutton(1); break;
    case 18: panebutton(2); break;
    // Works as a toggle: the list is asked for when ChartList is 0 and put away otherwise.
    case 20: commands().sidelistview(settings::ChartList == 0); break;
    case 21: autodisplaybutton(); break;
    case 23: flipbutton(); break;
    case 25: companypageopen(); break;
    case 26: resultspagebutton(); break;
    default: break;  // the separators
    }
    // The Ctrl flag is used up by one click, so a click arriving without a new mouse-down can't
    // start a hold.
    chartstate.toolbarctrldown = false;
}

void chart_move_Timer_Timer()
{
    switch (chartstate.heldpagingbutton) {
    case 4: chartstepback(); break;
    case 5: chartstepforward(); break;
    case 14: commands().otherchartspage(leftkey, chartstate.otherchartsheld); break;
    case 15: commands().otherchartspage(rightkey, chartstate.otherchartsheld); break;
    // Reached when a mouse-down has cleared the held button, since that leaves the timer running.
    default: commands().chartmovetimer(false); break;
    }
}

int chartmovetimerinterval()
{
    // A setting of 2 gives 2000; 0 becomes 10 so that the interval is never 0 for it.
    return settings::daymovetimer == 0 ? 10 : settings::daymovetimer * 1000;
}

}  // namespace qarn::chart
