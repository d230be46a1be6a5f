#include "chart/qt_minute_view_menu.h"

#include <QAction>
#include <QMenu>

#include <functional>

#include "chart/chart_form.h"
#include "chart/chart_state.h"
#include "chart/key_commands.h"
#include "chart/minute_view_options.h"
#include "picking/calendar_form.h"
#include "picking/picking_state.h"
#include "store/minute_tables.h"

namespace qarn::chart {

namespace {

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
    picking::pickeddate.clear();
    picking::calendarshow(&form);
    return picking::pickeddate;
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
        QAction* action = additem(*evening, caption, QString("eveningview%1").arg(mode), true);
        QObject::connect(action, &QAction::triggered, &form, [&form, mode] { form.run([mode] { eveningview(mode); }); });
        modes.append(action);
        ++mode;
    }
    // The caption labels' actions come with the minute chart's captions.
    for (const auto& [caption, name] : {std::pair{"テクニカル線の延長(&L)... ", "Closed_door_Extension"},
                                        std::pair{"分足チャートの分足値(&V)... ", "Closed_door_Value"},
                                        std::pair{"表示可能な最大数(&M)... ", "Closed_door_MaximumDays"},
                                        std::pair{"複数日のチャート表示(&T)... ", "Closed_door_TwoOrMoreDays"}}) {
        additem(*minute, caption, name, false)->setEnabled(false);
    }
    const auto past = [&form] { form.run([&form] { pastminutechart([&form] { return calendarpick(form); }); }); };
    QObject::connect(additem(*minute, "過去分足チャート表示(&O)... ", "Closed_door_OldTChart", false),
                     &QAction::triggered, &form, past);
    additem(*minute, "残時間の表示(&R)... ", "Closed_door_RemainderTime", false)->setEnabled(false);
    QObject::connect(additem(*minute, "分足ディレクトリの選択(&D)... ", "Long_Time_dir", false), &QAction::triggered,
                     &form, [&form] { form.run(longtermminutefolder); });
    setkeycommandaction(5450, past);

    QMenu* viewdate = view.addMenu("初期表示日付(&V)");
    QList<QAction*> dates;
    int item = 1;
    for (const char* caption : {"最新日付(&N)", "直前表示銘柄の日付(&B)"}) {
        QAction* action = additem(*viewdate, caption, QString("meigara_viewdate%1").arg(item), true);
        QObject::connect(action, &QAction::triggered, &form, [item] { meigaraviewdate(item); });
        dates.append(action);
        ++item;
    }

    // The marks follow the options, whichever way (menu or key) they were changed.
    const auto checks = [modes, dates] {
        for (int i = 0; i < modes.size(); ++i) {
            modes[i]->setChecked(chartstate.eveningviewmode == i + 1);
        }
        dates[0]->setChecked(store::keepviewdate != -1);
        dates[1]->setChecked(store::keepviewdate == -1);
    };
    for (QMenu* menu : {evening, viewdate}) {
        QObject::connect(menu, &QMenu::aboutToShow, &form, checks);
    }
    for (QAction* action : modes + dates) {
        QObject::connect(action, &QAction::triggered, &form, checks);
    }
    checks();
}

}  // namespace qarn::chart
