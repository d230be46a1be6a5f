/*
 * Builds two submenus in the given view menu and wires their items to handlers, nearly all of them
 * through form.run. The prompting items share one minuteprompter, which asks through the window's
 * input box and calendar, and the six items of the table also register their closure as a key
 * command. A single closure copies the options held in chartstate and store into the check marks;
 * it runs once at the end, when a checkable submenu opens, and after a checkable item is
 * triggered.
 */
#include "chart/window/qt_minute_view_menu.h"

#include <QAction>
#include <QMenu>

#include <array>
#include <functional>
#include <tuple>

#include "chart/captions/caption_press.h"
#include "chart/chart_state.h"
#include "chart/key_commands.h"
#include "chart/minute_prompts.h"
#include "chart/minute_view_options.h"
#include "chart/window/chart_form.h"
#include "chart/window/qt_caption_mouse.h"
#include "common/qt_window_helpers.h"
#include "picking/calendar_form.h"
#include "picking/picking_state.h"
#include "store/minute_tables.h"

namespace qarn::chart {

namespace {

// The menu owns the returned action. The name becomes its object name, by which Qt can look the
// action up.
QAction* additem(QMenu& menu, const char* caption, const QString& name, bool checkable)
{
    QAction* action = menu.addAction(QString::fromUtf8(caption));
    action->setObjectName(name);
    action->setCheckable(checkable);
    return action;
}

/// The calendar, shown modally over the chart window: the date picked, empty when none.
std::string calendarpick(chart_Form& form)
{
    // Cleared first, so that a date left from an earlier pick is not returned when the calendar
    // sets none.
    picking::pickeddate.clear();
    picking::calendarshow(&form);
    return picking::pickeddate;
}

/// The prompts ask through the window's input box and calendar.
minuteprompter promptsof(chart_Form& form)
{
    // Both closures hold the form by reference, so the prompter and its copies in the menu and key
    // handlers may be used only while the form lives.
    return {[&form](const std::string& caption, const std::string& prompt, const std::string& dflt) {
                return form.inputbox(caption, prompt, dflt);
            },
            [&form] { return calendarpick(form); }};
}

}  // namespace

void addminuteviewmenus(chart_Form& form, QMenu& view)
{
    QMenu* minute = view.addMenu("分足チャート専用表示機能(&C)");
    QMenu* evening = minute->addMenu("イブニングチャート(&E)");
    QList<QAction*> modes;
    int mode = 1;
    for (const char* caption : {"日中＋イブニング表示(&1)", "Ｅデータ有効＋日中のみ表示(&2)", "イブニングのみ表示(&3)",
                                "Ｅデータ無効＋日中のみ表示(&4)", "Ｅデータ有効＋３時間表示(&5)", "Ｅデータ有効＋６時間表示(&6)"}) {
        QAction* action = additem(*evening, caption, common::controlname("eveningview", mode), true);
        // mode is captured by value because the loop goes on counting and the variable ends with
        // this function.
        QObject::connect(action, &QAction::triggered, &form, [&form, mode] { form.run([mode] { eveningview(mode); }); });
        modes.append(action);
        ++mode;
    }
    // Five items stand for clicks on the caption labels at the point (10, 10).
    const minuteprompter prompts = promptsof(form);
    // The three Label10 entries differ only in the modifier they pass, so that argument alone
    // selects the prompt.
    const std::array<std::tuple<const char*, const char*, int, std::function<void()>>, 6> items{{
        {"テクニカル線の延長(&L)... ", "Closed_door_Extension", 5430, [] { Label7_DblClick(); }},
        {"分足チャートの分足値(&V)... ", "Closed_door_Value", 5435,
         [prompts] { Label7_MouseDown(leftbutton, altkey, 10, 10, prompts); }},
        {"表示可能な最大数(&M)... ", "Closed_door_MaximumDays", 5440,
         [prompts] { Label10_MouseDown(rightbutton, shiftkey, prompts); }},
        {"複数日のチャート表示(&T)... ", "Closed_door_TwoOrMoreDays", 5445,
         [prompts] { Label10_MouseDown(rightbutton, ctrlkey, prompts); }},
        {"過去分足チャート表示(&O)... ", "Closed_door_OldTChart", 5450,
         [&form] { pastminutechart([&form] { return calendarpick(form); }); }},
        {"残時間の表示(&R)... ", "Closed_door_RemainderTime", 5455,
         [prompts] { Label10_MouseDown(rightbutton, shiftkey + ctrlkey, prompts); }},
    }};
    for (const auto& [caption, name, key, handler] : items) {
        // The handler is copied into the closure: items ends with this function, while the menu
        // and the key command go on calling it.
        const auto click = [&form, handler] { form.run(handler); };
        QObject::connect(additem(*minute, caption, name, false), &QAction::triggered, &form, click);
        setkeycommandaction(key, click);
    }
    installcaptionmouse(form);
    QObject::connect(additem(*minute, "分足ディレクトリの選択(&D)... ", "Long_Time_dir", false), &QAction::triggered,
                     &form, [&form] { form.run(longtermminutefolder); });

    QMenu* viewdate = view.addMenu("初期表示日付(&V)");
    QList<QAction*> dates;
    int item = 1;
    for (const char* caption : {"最新日付(&N)", "直前表示銘柄の日付(&B)"}) {
        QAction* action = additem(*viewdate, caption, common::controlname("meigara_viewdate", item), true);
        QObject::connect(action, &QAction::triggered, &form, [item] { meigaraviewdate(item); });
        dates.append(action);
        ++item;
    }

    // The marks follow the options, whichever way (menu or key) they were changed.
    const auto checks = [modes, dates] {
        // List index i stands for mode i + 1, so mode 3 marks modes[2]; a mode outside 1 to 6
        // leaves all six unmarked.
        for (int i = 0; i < modes.size(); ++i) {
            modes[i]->setChecked(chartstate.eveningviewmode == i + 1);
        }
        dates[0]->setChecked(store::keepviewdate != -1);
        dates[1]->setChecked(store::keepviewdate == -1);
    };
    // A change made by key triggers no action of these submenus, so the marks are brought up to
    // date on opening.
    for (QMenu* menu : {evening, viewdate}) {
        QObject::connect(menu, &QMenu::aboutToShow, &form, checks);
    }
    // Qt toggles a checkable action on each click, so clicking the item already in force would
    // clear its mark. This connection is made after the item's own handler, and Qt calls slots in
    // the order of connection, so the marks are set from the option as the handler left it.
    for (QAction* action : modes + dates) {
        QObject::connect(action, &QAction::triggered, &form, checks);
    }
    checks();
}

}  // namespace qarn::chart
