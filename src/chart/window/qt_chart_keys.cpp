#include "chart/window/qt_chart_keys.h"

#include <QAction>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

#include "chart/chart_redraw.h"
#include "chart/chart_state.h"
#include "chart/key_commands.h"
#include "chart/stock_stepping.h"
#include "chart/window/chart_form.h"
#include "chart/window/qt_caption_mouse.h"
#include "chart/window/qt_chart_menus.h"
#include "common/qt_window_helpers.h"
#include "picking/picking_state.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

namespace qarn::chart {

namespace {

/// A command code and the menu item (Index) it stands for.
using keyitems = std::initializer_list<std::pair<int, int>>;

/// The code of key_second_Text when it is a number, else none.
std::optional<std::int32_t> keysecondtext()
{
    const std::optional<double> number = platform::parseNumber(settings::key_second_Text);
    return number ? platform::toInt32(*number) : std::nullopt;
}

/// 22000 to 22300 before any second stock was chosen: the fixed code of the settings,
/// else (and when the stock master lacks it) the market index 1001.
void keysecondstockload()
{
    const std::optional<std::int32_t> fixed = settings::key_second_check == 1 ? keysecondtext() : std::nullopt;
    if (!secondstockloadkeepingend(fixed.value_or(1001), true)) {
        secondstockloadkeepingend(1001, true);
    }
}

void bindall(keyitems items, const std::function<void(int)>& handler)
{
    for (const auto& [code, item] : items) {
        setkeycommandaction(code, [handler, item = item] { handler(item); });
    }
}

}  // namespace

std::int32_t keysecondstockcode() { return settings::key_second_check == 1 ? keysecondtext().value_or(0) : 0; }

void chartkeysbind(chart_Form& form, chartmenus& menus)
{
    // The lower pane's chart kinds, through the window so that checks and captions follow.
    const auto inwindow = [&form](void (*handler)(int)) {
        return [&form, handler](int item) { form.run([handler, item] { handler(item); }); };
    };
    bindall({{2000, 1}, {2010, 2}, {2020, 3}, {2030, 4}, {2040, 5}}, inwindow(mnu_chartdata_Click));
    bindall({{2100, 1}, {2110, 2}, {2120, 3}}, inwindow(mnu_wchartsubchart_Click));
    bindall({{2200, 1}, {2210, 2}, {2220, 3}}, inwindow(mnu_mchartsubchart_Click));
    bindall({{2300, 40}, {2400, 50}, {2500, 60}, {2600, 70}, {2700, 80}, {2800, 90}, {2900, 100},
             {3000, 110}, {3100, 120}, {3200, 130}, {3300, 140}, {3400, 150}, {3410, 160}, {3420, 170},
             {3430, 180}, {3500, 810}, {3510, 820}, {3520, 830}, {3530, 840}},
            inwindow(mnu_chart_Click));
    bindall({{3550, 1}, {3570, 3}, {3580, 4}, {3590, 5}, {3592, 6}, {3594, 7}}, inwindow(mnu_tchartsubchart_Click));
    bindall({{3600, 910}, {3700, 920}, {3800, 930}, {3900, 940}}, [&form](int kind) {
        chartstate.pendingsecondcode = keysecondstockcode();
        form.run([kind] { mnu_chart_Click(kind); });
    });
    bindall({{22000, 1}, {22100, 2}, {22200, 3}, {22300, 4}}, [&form](int item) {
        if (store::secondstockindex == 0) {
            keysecondstockload();
        }
        form.run([item] { mnu_secondchart_Click(item); });
    });

    // The view and window menus, the print.
    bindall({{5000, 1}, {5010, 2}}, [&form](int item) { form.view_full_Click(item); });
    bindall({{5100, 1}, {5110, 2}, {5120, 3}}, [&form](int item) { form.view_ratio_Click(item); });
    bindall({{5200, 2}, {5210, 5}, {5220, 10}, {5230, 20}, {5240, 30}, {5250, 40}},
            [&form](int item) { form.view_revision_Click(item); });
    bindall({{5300, 1}, {5310, 2}, {5320, 3}, {5330, 4}, {5340, 5}, {5350, 6}},
            [&form](int item) { form.view_day_Click(item); });
    bindall({{7000, 1}, {7100, 2}, {7200, 3}, {7300, 4}, {7400, 5}, {7500, 6}, {7600, 7}, {7700, 8}},
            [&form](int item) { form.mnu_windowselect_Click(item); });
    setkeycommandaction(8000, [&form] { form.mnu_print_select_Click(); });
    setkeycommandaction(9080, [] { chartaccountwindow(); });

    // The display switches run their menu items, which keep the check marks; a disabled
    // item does nothing.
    const auto menuitem = [&menus](const char* name) {
        return [&menus, name](int item) {
            if (QAction* action = menus.action(name, item)) {
                action->trigger();
            }
        };
    };
    bindall({{5370, 1}, {5373, 2}, {5375, 3}, {5380, 4}}, menuitem("mnu_trend"));
    bindall({{5500, 10}, {5501, 1}, {5502, 2}, {5503, 3}, {5504, 4}, {5505, 5}, {5506, 6}, {5507, 7},
             {5508, 8}, {5509, 9}},
            menuitem("pandfnehaba"));
    bindall({{5600, 1}, {5601, 2}}, menuitem("simdateview"));
    bindall({{5490, 14}}, menuitem("view_chart"));
    for (const auto& [code, name] : {std::pair{9000, "mnu_key_select"}, std::pair{9070, "mnu_note_select"}}) {
        setkeycommandaction(code, [&form, name = name] {
            if (auto* action = form.findChild<QAction*>(name); action != nullptr && action->isEnabled()) {
                action->trigger();
            }
        });
    }
    // Making and revising the lists (the make keys add the chart stock at once instead when
    // key_adm_make_check is 1).
    const auto listitem = [&form](const char* name) {
        return [&form, name](int kind) {
            if (auto* action = form.findChild<QAction*>(common::controlname(name, kind)); action != nullptr && action->isEnabled()) {
                action->trigger();
            }
        };
    };
    bindall({{6100, 1}, {6110, 2}, {6120, 3}}, listitem("mnu_meigarafilemake"));
    bindall({{6200, 1}, {6210, 2}, {6220, 3}}, listitem("mnu_meigarafilerevision"));

    // Paging always moves the daily chart, whichever pane was clicked last.
    using paging = void (*)();
    for (const auto& [code, move] : {std::pair<int, paging>{20000, chartpageback}, {20010, chartstepback},
                                     {20020, chartfirstpage}, {20100, chartpageforward},
                                     {20110, chartstepforward}, {20120, chartlatestbar}}) {
        setkeycommandaction(code, [&form, move = move] {
            chartstate.pagingfocus = 1;
            form.run(move);
        });
    }
    bindall({{20200, -1}, {20300, 1}}, [](int direction) { normalstep(direction, picking::nextstockmode); });

    // The stock menu.
    bindall({{1000, 10}, {1100, 20}, {1200, 30}, {1300, 50}, {1400, 60}, {1500, 70}},
            [&menus](int index) { menus.meigara_mnuselect_Click(index); });
    setkeycommandaction(1310, [&menus] { menus.mnu_serial_select_Click(); });
    setkeycommandaction(1320, [&menus] { menus.mnu_compare_select_Click(); });
}

}  // namespace qarn::chart
