// The chart window's caption labels as a user presses them: the main window started on a
// store of fifty stocks with a stock shown, the legend pop-up held open by a press on a
// caption and closed by its release.

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/mdiform1_form.h"
#include "chart/chart_state.h"
#include "chart/window/chart_form.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

// Drives the chart window's caption labels with simulated mouse events and checks the pop-up's
// text, place and size, the stock shown and a panel switched on and off. Press and release are
// separate helpers, so that a test can read the pop-up between them, and each lets the event loop
// settle before anything is checked. Captions and pop-up lines are both found by object name,
// "Label" and a number, under the chart and under the pop-up. A test calls start with a stock
// first, because the helpers search the chart it opens.
class CaptionRoad : public MainWindowRoad {
protected:
    QLabel* caption(int number) const { return chart()->findChild<QLabel*>(QStringLiteral("Label%1").arg(number)); }
    /// The legend pop-up while it is open, else nullptr.
    QWidget* popup() const
    {
        // Looked up afresh at each call, and a hidden form counts as closed, so the tests hold
        // whether a release hides the form or destroys it.
        QWidget* found = chart()->findChild<QWidget*>("Tooltip_Form");
        return found != nullptr && found->isVisible() ? found : nullptr;
    }
    // Needs the pop-up open, since popup() is dereferenced here: assert that it is not null before
    // reading a line.
    QString line(int number) const { return popup()->findChild<QLabel*>(QStringLiteral("Label%1").arg(number))->text(); }
    void pressed(int number, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        // The legend test maps this same point to the screen to judge where the pop-up stands, so
        // the two must change together.
        QTest::mousePress(caption(number), button, keys, QPoint(20, 5));
        settle();
    }
    void released(int number, Qt::MouseButton button = Qt::LeftButton)
    {
        // The release carries no modifier, even after a press with Alt or Shift.
        QTest::mouseRelease(caption(number), button, Qt::NoModifier, QPoint(20, 5));
        settle();
    }
    void choosekind(const QString& item)
    {
        for (QAction* title : window().menuBar()->actions()) {
            // Hidden titles are passed over, and texts are compared with their access key marks
            // included.
            if (title->isVisible() && title->text() == QStringLiteral("チャート２(&C)")) {
                for (QAction* action : title->menu()->actions()) {
                    if (action->text() == item) {
                        action->trigger();
                        settle();
                        return;
                    }
                }
            }
        }
        // Reached only when no item matched. FAIL leaves this helper alone and the calling test
        // runs on, hence its own check of charttype after the first choice.
        FAIL() << item.toStdString();
    }
    void lookwithpopup(const char* name) { lookwith(name, popup()); }
};

TEST_F(CaptionRoad, LegendPopUpsHeldOpenWhileTheButtonIsDown)
{
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    choosekind(QStringLiteral("ＲＳＩチャート(&R)"));
    ASSERT_EQ(settings::charttype, 70);

    pressed(7, Qt::LeftButton, Qt::AltModifier);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(line(1).startsWith(QStringLiteral(" 14日ＲＳＩ　（"))) << line(1).toStdString();
    EXPECT_TRUE(line(1).endsWith(QStringLiteral("）　　")));
    // Both points are taken in screen coordinates, because the pop-up and the caption each have an
    // origin of their own.
    const QPoint corner = popup()->mapToGlobal(QPoint(0, 0));
    const QPoint label = caption(7)->mapToGlobal(QPoint(20, 5));
    EXPECT_GT(corner.x(), label.x()) << "beside the pressed point, right by half a line";
    EXPECT_GT(corner.y(), label.y()) << "and below by a line";
    // With a caption 20 pixels high, the pop-up's top must lie 1 to 59 pixels below the pressed
    // point.
    EXPECT_LT(corner.y() - label.y(), 3 * caption(7)->height());
    EXPECT_EQ(popup()->height(), 2 * popup()->findChild<QLabel*>("Label1")->height()) << "two lines in use";
    // Written as large as the status bar, each line tall and wide enough for its text.
    const QLabel* first = popup()->findChild<QLabel*>("Label1");
    EXPECT_GE(first->font().pointSizeF(), window().statuspanel(1)->font().pointSizeF());
    EXPECT_GE(QFontMetrics(first->font()).height(), QFontMetrics(window().statuspanel(1)->font()).height());
    EXPECT_GE(first->height(), QFontMetrics(first->font()).height());
    EXPECT_GE(popup()->width(), QFontMetrics(first->font()).horizontalAdvance(line(1)));
    lookwithpopup("caption_rsi_legend");
    released(7);
    EXPECT_EQ(popup(), nullptr);

    choosekind(QStringLiteral("ボリンジャーバンド(&B)"));
    pressed(7);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(line(2).contains(QStringLiteral("＋１標準偏差"))) << line(2).toStdString();
    lookwithpopup("caption_bollinger_legend");
    released(7);

    pressed(2);
    ASSERT_NE(popup(), nullptr) << "the daily chart's averages";
    EXPECT_TRUE(line(1).startsWith(QStringLiteral(" 25日移動平均　（"))) << line(1).toStdString();
    lookwithpopup("caption_daily_legend");
    released(2);
    EXPECT_EQ(popup(), nullptr);

    // The list pop-up takes its two lines from these fields, each after a leading space, so they
    // are set before the press.
    chart::chartstate.grouplists.serialtitle = "注目銘柄";
    chart::chartstate.grouplists.serialdate = "2024/01/10";
    pressed(0);
    ASSERT_NE(popup(), nullptr) << "the list pop-up";
    EXPECT_EQ(line(1), QStringLiteral(" 注目銘柄"));
    EXPECT_EQ(line(2), QStringLiteral(" 2024/01/10"));
    lookwithpopup("caption_list");
    released(0);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(CaptionRoad, CaptionPressesStepAndSwitch)
{
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    const std::int32_t first = store::currentstockcode;
    pressed(3, Qt::RightButton, Qt::AltModifier);
    EXPECT_NE(store::currentstockcode, first) << "Alt steps in the normal order";
    // The plain left press must undo the step of the right press with Alt, ending on the stock
    // noted at the start.
    pressed(3, Qt::LeftButton);
    EXPECT_EQ(store::currentstockcode, first);

    pressed(2, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_TRUE(chart::chartstate.pricebandshown);
    EXPECT_TRUE(chart()->findChild<QWidget*>("Picture3")->isVisible());
    released(2, Qt::RightButton);
    EXPECT_TRUE(chart()->findChild<QWidget*>("Picture3")->isVisible()) << "switched on, the panel stays";
    // The same press again switches the panel off; the release between them must not.
    pressed(2, Qt::RightButton, Qt::ShiftModifier);
    released(2, Qt::RightButton);
    EXPECT_FALSE(chart()->findChild<QWidget*>("Picture3")->isVisible());

    QTest::mouseDClick(caption(2), Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    settle();
    EXPECT_TRUE(chart::chartstate.fibonaccimode);
    EXPECT_EQ(popup(), nullptr) << "the double click's press and release opened and closed the pop-up";
}

}  // namespace
}  // namespace qarn::testing
