// Every menu item reads whole at a desktop's larger font in a Japanese face: the items of the
// main window's own menus and of the chart window's, merged into its bar, submenus too, each
// read from the texts its menu draws.

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <string>
#include <vector>

#include "app/mdiform1_form.h"
#include "app/qt_program_start.h"
#include "chart/window/chart_form.h"
#include "support/desktop_font.h"
#include "support/drawn_runs.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

/// The label a menu item shows: its text before a shortcut, without its access-key markers.
QString shownlabel(const QAction& item)
{
    const QString text = item.text().section(u'\t', 0, 0).trimmed();
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

/// Fails for each shown item of the menu and of its submenus whose label the menu does not
/// draw whole, naming the menus on its way after `where`.
void expectitemswhole(QMenu& menu, const std::string& where)
{
    menu.popup(QPoint(0, 0));
    MainWindowRoad::settle();
    const std::vector<DrawnRun> runs = drawnruns(menu);
    menu.hide();
    for (QAction* item : menu.actions()) {
        if (!item->isVisible() || item->isSeparator()) {
            continue;
        }
        const std::string name = where + " → " + item->text().toStdString();
        const QString drawn = drawntext(runs, menu.actionGeometry(item));
        EXPECT_TRUE(drawn.startsWith(shownlabel(*item))) << name << " reads \"" << drawn.toStdString() << "\"";
        if (item->menu() != nullptr) {
            expectitemswhole(*item->menu(), name);
        }
    }
}

void expectbarswhole(QMenuBar& bar, const std::string& where)
{
    for (QAction* title : bar.actions()) {
        if (title->isVisible() && title->menu() != nullptr) {
            expectitemswhole(*title->menu(), where + ": " + title->text().toStdString());
        }
    }
}

struct MenuFont {
    const char* name;
    double points;
};

class MenuTextsRoad : public MainWindowRoad, public ::testing::WithParamInterface<MenuFont> {};

TEST_P(MenuTextsRoad, EveryMenuItemOfTheMainAndChartWindowsReadsWhole)
{
    app::programbehaviourskeep(application);  // as the program's start does
    const DesktopFont font(GetParam().points, japaneseface);
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    expectbarswhole(*window().menuBar(), "the chart window's menus");

    chart()->parentWidget()->hide();
    settle();
    expectbarswhole(*window().menuBar(), "the main window's menus");
}

INSTANTIATE_TEST_SUITE_P(Desktops, MenuTextsRoad,
                         ::testing::Values(MenuFont{"ThirteenPointsJapanese", 13}, MenuFont{"FifteenPointsJapanese", 15}),
                         [](const ::testing::TestParamInfo<MenuFont>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qarn::testing
