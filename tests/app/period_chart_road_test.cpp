// The weekly and monthly charts as a user reaches them: the main window started on a
// store of two years with margin balances, each chart chosen with each sub-chart from
// チャート２(&C) under the daily chart, and printed through 印刷(&P) to a PDF file.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "app/mdiform1_form.h"
#include "chart/chart_state.h"
#include "chart/window/chart_form.h"
#include "settings/settings.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

using PeriodChartRoad = MainWindowRoad;

/// The item of a sub-menu of the menu bar's menu, by their captions.
QAction* submenuitem(QMenuBar* bar, const QString& menu, const QString& submenu, const QString& item)
{
    for (QAction* title : bar->actions()) {
        if (!title->isVisible() || title->text() != menu || title->menu() == nullptr) {
            continue;
        }
        for (QAction* sub : title->menu()->actions()) {
            if (sub->text() != submenu || sub->menu() == nullptr) {
                continue;
            }
            for (QAction* action : sub->menu()->actions()) {
                if (action->text() == item) {
                    return action;
                }
            }
        }
    }
    return nullptr;
}

TEST_F(PeriodChartRoad, EachChartWithEachSubChartShownAndPrinted)
{
    struct Choice {
        const char* menu;
        const char* item;
        int code;
        int subkind;
        const char* title;
        const char* look;
    };
    const Choice choices[] = {
        {"週足チャート(&W)", "出来高補助チャート(&N)", 20, 1, "【週足チャート】", "period_weekly_volume"},
        {"週足チャート(&W)", "信用残補助チャート(&T)", 20, 2, "【週足チャート】", "period_weekly_margin"},
        {"月足チャート(&M)", "出来高補助チャート(&N)", 30, 1, "【月足チャート】", "period_monthly_volume"},
        {"月足チャート(&M)", "信用残補助チャート(&T)", 30, 2, "【月足チャート】", "period_monthly_margin"},
    };
    store.days(500).marginweeks(100);
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    settings::ShowTrendline = -1;
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.look);
        QAction* action = submenuitem(window().menuBar(), QStringLiteral("チャート２(&C)"),
                                      QString::fromUtf8(choice.menu), QString::fromUtf8(choice.item));
        ASSERT_NE(action, nullptr);
        action->trigger();
        settle();
        EXPECT_EQ(settings::charttype, choice.code);
        EXPECT_EQ(settings::chartsubtype, choice.subkind);
        EXPECT_EQ(chart()->findChild<QLabel*>("Label7")->text(), QString::fromUtf8(choice.title));
        EXPECT_FALSE(chart()->findChild<QLabel*>("Label10")->text().isEmpty()) << "the date range";
        EXPECT_GT(chart::chartstate.subpaneheight, 0) << "the sub-chart has something to show";
        look(choice.look);

        EXPECT_TRUE(printtopdf(choice.look));
    }
}

}  // namespace
}  // namespace qarn::testing
