// The program's own icon on its windows, under the icon the program's start sets: the main
// window's, the chart window's corner in the workspace as drawn, and a dialog's.

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>

#include "app/mdiform1_form.h"
#include "app/qt_program_icon.h"
#include "app/qt_program_start.h"
#include "chart/window/chart_form.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

using ProgramIconRoad = MainWindowRoad;

QImage small(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

/// Whether the picture shows the icon's 16-pixel picture somewhere: each of its opaque
/// pixels as it is (the others show what lies under them).
bool holds(const QImage& picture, const QImage& icon)
{
    const QImage shown = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage wanted = icon.convertToFormat(QImage::Format_ARGB32);
    const auto at = [&](int left, int top) {
        for (int y = 0; y < wanted.height(); ++y) {
            for (int x = 0; x < wanted.width(); ++x) {
                const QRgb pixel = wanted.pixel(x, y);
                if (qAlpha(pixel) == 255 && shown.pixel(left + x, top + y) != pixel) {
                    return false;
                }
            }
        }
        return true;
    };
    for (int top = 0; top + wanted.height() <= shown.height(); ++top) {
        for (int left = 0; left + wanted.width() <= shown.width(); ++left) {
            if (at(left, top)) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(ProgramIconRoad, EveryWindowShowsTheProgramsOwnIcon)
{
    app::programbehaviourskeep(application);  // as the program's start does
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    const QImage icon = small(app::programicon());
    EXPECT_NE(icon, small(application.style()->standardIcon(QStyle::SP_TitleBarMenuButton))) << "the toolkit's logo";
    EXPECT_EQ(small(window().windowIcon()), icon);
    QMdiSubWindow* child = childwindow(chart());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(small(child->windowIcon()), icon);
    // The chart fills the workspace: its corner stands at the menu bar's left end.
    QWidget* corner = window().menuBar()->cornerWidget(Qt::TopLeftCorner);
    ASSERT_NE(corner, nullptr);
    look("program_icon_corner");
    EXPECT_TRUE(holds(corner->grab().toImage(), icon)) << "the corner as drawn";

    QImage dialogicon;
    onnextmodal([&](QWidget& shown) { dialogicon = small(shown.windowIcon()); });
    choose("qarn_helpindex(2)");  // バージョン
    EXPECT_EQ(dialogicon, icon);
}

}  // namespace
}  // namespace qarn::testing
