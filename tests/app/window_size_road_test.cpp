// Every window drawn whole at every size a user gives it, on the two common screens: each
// child of the workspace maximised, restored, its right and bottom edges dragged out and in,
// minimised (its bar kept in view at the workspace's bottom left while another child opens,
// is restored and closes, its pictures left as drawn) and restored by its bar's button,
// maximised again; each window of its own at its opening size, made wider, narrower, taller
// and shorter (as far as it lets itself be), minimised and restored, and maximised where it
// can be; the main window too. At each size the pictures a window shows are seen, what they
// draw lies in the part the window shows and that part is not blank; the words a picture
// drew stand whole, apart and readable; and its controls stand whole within the window,
// their texts fitting, no two side by side overlapping.

// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "store/system_tables.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analysis/market/graph_form.h"
#include "app/app_state.h"
#include "app/mdiform1_form.h"
#include "app/startup.h"
#include "chart/window/chart_form.h"
#include "platform/qt_picture_pane.h"
#include "support/drawn_texts.h"
#include "support/market_figures.h"
#include "support/market_graph_texts.h"
#include "support/controls_whole.h"
#include "support/window_road.h"

namespace qarn::testing {
namespace {

/// What a window shows of one of its pictures at one size.
struct PictureShown {
    QWidget& window;
    platform::QtPicturePane& pane;
    QRect shown;  ///< in the pane's pixels
};

/// A further check of a row's pictures, run at each size after the common ones.
using PictureCheck = void (*)(const PictureShown& picture);

/// A further check of the whole window, run at each size after the common ones.
using WindowCheck = void (*)(QWidget& window);

struct SizeRow {
    const char* name;  ///< a row of windowrows, mainwindowrow or progresswindowrow
    /// The pictures the window shows at every size, by object name.
    std::vector<const char*> pictures = {};
    /// Sibling controls the window lays one over the other on purpose, by object name.
    StackedPairs stacked = {};
    /// A further check of the row's pictures: the texts the window drew, read on the
    /// recording canvas.
    PictureCheck picturecheck = nullptr;
    WindowCheck windowcheck = nullptr;
};

constexpr const char* mainwindowrow = "MainWindow";
/// The window the start-up shows its steps in.
constexpr const char* progresswindowrow = "StartupProgress";

/// Where each text stands and at what size, to compare two drawings by.
std::vector<std::string> textplaces(const std::vector<platform::DrawCall>& texts)
{
    std::vector<std::string> places;
    for (const platform::DrawCall& text : texts) {
        places.push_back(text.text + " at " + std::to_string(text.px1) + "," + std::to_string(text.py1) + " " +
                         std::to_string(text.font.size) + " pt");
    }
    return places;
}

/// The market graph's words as the window drew them: laid out for the picture they stand
/// in (as a layout for the picture's size places them), every text whole within what the
/// window shows, apart from the others, and at a size that reads.
void graphtextsreadable(const PictureShown& picture)
{
    auto& graph = dynamic_cast<analysis::graph_Form&>(picture.window);
    const std::vector<platform::DrawCall> texts = graphtextsdrawn(graph);
    EXPECT_EQ(textplaces(texts), textplaces(graphtextsforpicturesize(graph)))
        << "the graph is laid out for another size than its picture's";
    const QRect& shown = picture.shown;
    expecttextswholeandapart(texts,
                             {double(shown.x()), double(shown.y()), double(shown.x() + shown.width()),
                              double(shown.y() + shown.height())},
                             "the graph's texts");
    expecttextsreadable(texts, "the graph's texts");
}

/// The chart window's words read at every size (below).
void chartwordsreadable(QWidget& window);

// Every child of the workspace and every window of its own that a user can size. The
// windows of a fixed size (the group, selected-stock, ranking-stock, file-making and
// file-revision windows, and the accounts) are left out: they have their one size.
const std::vector<SizeRow> sizerows = {
    {"ChartWindow", {"Picture1", "Picture2"}, chartcaptionsstacked, nullptr, chartwordsreadable},
    {"StockListByCode"},
    {"StockListByIndustry"},
    {"StockListByName"},
    {"RiseAndFallBySection", {"Picture1"}, {}, graphtextsreadable},
    {"RiseAndFallByIndustry", {"Picture1"}, {}, graphtextsreadable},
    {"RiseAndFallByPrice", {"Picture1"}, {}, graphtextsreadable},
    {"VolumeBySection", {"Picture1"}, {}, graphtextsreadable},
    {"VolumeByIndustry", {"Picture1"}, {}, graphtextsreadable},
    {"VolumeByPrice", {"Picture1"}, {}, graphtextsreadable},
    {"StockSearch"},
    {"PriceUpdate"},
    {"PriceConversion"},
    {"Screening"},
    {"Verification"},
    {"Simulation"},
    {"Settings"},
    {"Settings2"},
    {"Trades"},
    {"UserMaintenance"},
    {"SystemMaintenance"},
    {"Version"},
    {progresswindowrow},
    {"SecondStockDaily"},
    {"SecondStockSpread"},
    {"SecondStockRatio"},
    {"SecondStockSpreadData"},
    {"PriceScale"},
    {"SerialFileChoice"},
    {"CompareFileChoice"},
    {"Note"},
    {"KeyCodes"},
    {"ManualPrices"},
    {"DelayedPrices"},
    {"Quotes"},
    {"RealtimeScreening"},
    {"RealtimeRanking"},
    {mainwindowrow},
};


/// The chart window's words read at every size: each caption with a text, and the font its
/// panes draw their labels in, at 7 points or more.
void chartwordsreadable(QWidget& window)
{
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().trimmed().isEmpty()) {
            EXPECT_GE(label->font().pointSizeF(), 7) << controllabel(*label);
        }
    }
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (auto* pane = dynamic_cast<platform::QtPicturePane*>(widget); pane != nullptr && pane->isVisible()) {
            EXPECT_GE(pane->canvas().fontSize(), 7) << controllabel(*pane);
        }
    }
}

class WindowSizeRoad : public WindowRoad {
protected:
    /// Checks the window as it stands: its pictures and its controls.
    void checkwhole(QWidget& window, const SizeRow& row)
    {
        settle();
        for (const char* name : row.pictures) {
            const auto* pane = window.findChild<QWidget*>(QLatin1String(name));
            EXPECT_TRUE(pane != nullptr && pane->isVisible()) << name << " is not shown";
        }
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            // The pane declares no meta-object of its own: a qobject_cast takes any widget.
            if (auto* pane = dynamic_cast<platform::QtPicturePane*>(widget); pane != nullptr && pane->isVisible()) {
                checkpicture(window, *pane, row);
            }
        }
        expectcontrolswhole(window, row.stacked);
    }

    /// What the picture draws lies in the part of it the window shows, and something is
    /// drawn there.
    static void checkpicture(QWidget& window, platform::QtPicturePane& pane, const SizeRow& row)
    {
        QWidget& scope = scopeof(pane, window);
        const QRect shown = shownpart(pane, scope).translated(-placein(pane, scope).topLeft());
        const QImage& image = pane.image();
        const platform::Color back = pane.canvas().backColor();
        const QRgb background = qRgb(platform::redOf(back), platform::greenOf(back), platform::blueOf(back)) & 0xFFFFFF;
        // The picture has the screen's device pixels, the ratio of them to each pixel each way.
        const QRect shownpixels = QRectF(QPointF(shown.topLeft()) * image.devicePixelRatio(),
                                         QSizeF(shown.size()) * image.devicePixelRatio()).toAlignedRect();
        int drawninside = 0;
        int drawnoutside = 0;
        QRect outside;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            const bool rowshown = y >= shownpixels.top() && y <= shownpixels.bottom();
            for (int x = 0; x < image.width(); ++x) {
                if ((line[x] & 0xFFFFFF) == background) {
                    continue;
                }
                if (rowshown && x >= shownpixels.left() && x <= shownpixels.right()) {
                    ++drawninside;
                } else {
                    ++drawnoutside;
                    outside |= QRect(x, y, 1, 1);
                }
            }
        }
        const std::string name = controllabel(pane) + " of " + std::to_string(image.width()) + "x" +
                                 std::to_string(image.height()) + " showing " + rectext(shown);
        EXPECT_EQ(drawnoutside, 0) << name << ": " << drawnoutside << " pixels drawn where the window hides them, within "
                                   << rectext(outside);
        EXPECT_GT(drawninside, 0) << name << ": blank";
        if (row.picturecheck != nullptr) {
            row.picturecheck({window, pane, shown});
        }
    }

    /// Checks the window at the size it took, named in each failure (and in its picture, when
    /// QARN_ROAD_LOOK asks for pictures).
    void sizedcheck(const char* size, QWidget& window, const SizeRow& row)
    {
        settle();
        const QWidget& frame = frameof(window);
        SCOPED_TRACE(std::string(size) + ", the frame at " + rectext(frame.geometry()));
        // A child is looked at in the main window, with what the workspace hides of it.
        QWidget& seen = &frame != &window ? this->window() : window;
        const QString picture = QStringLiteral("%1_%2_%3").arg(row.name, screenname_.c_str(), size).replace(' ', '_');
        lookat(picture.toLatin1().constData(), seen);
        checkwhole(window, row);
        if (&frame != &window) {
            // The status bar spans the main window: its font follows the main window alone.
            EXPECT_EQ(this->window().statuspanel(1)->font().pointSizeF(), statusbarfont_.pointSizeF())
                << "the status bar's font follows the child's size";
        }
        if (row.windowcheck != nullptr) {
            row.windowcheck(window);
        }
    }

    /// Drags an edge of the child window's frame as a user does, by the mouse, so that the
    /// frame keeps to the smallest size it allows: its right edge to the width given, or its
    /// bottom edge to the height given.
    static void drag(QMdiSubWindow& sub, Qt::Edge edge, int to)
    {
        // The frame finds its edges anew on a timer 200 ms after it was sized, in which a
        // user's pointer travels to the edge: a layout request has it find them at once.
        QEvent edges(QEvent::LayoutRequest);
        QApplication::sendEvent(&sub, &edges);
        const bool right = edge == Qt::RightEdge;
        const QPoint grip = right ? QPoint(sub.width() - 2, sub.height() / 2) : QPoint(sub.width() / 2, sub.height() - 2);
        const QPoint target = right ? QPoint(to - 2, grip.y()) : QPoint(grip.x(), to - 2);
        QMouseEvent hover(QEvent::MouseMove, grip, sub.mapToGlobal(grip), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&sub, &hover);
        ASSERT_EQ(sub.cursor().shape(), right ? Qt::SizeHorCursor : Qt::SizeVerCursor) << "the pointer is not on the edge";
        QTest::mousePress(&sub, Qt::LeftButton, Qt::NoModifier, grip);
        QTest::mouseMove(&sub, target);
        QTest::mouseRelease(&sub, Qt::LeftButton, Qt::NoModifier, target);
        settle();
        const QSize smallest = sub.minimumSize().isNull() ? sub.minimumSizeHint() : sub.minimumSize();
        EXPECT_EQ(right ? sub.width() : sub.height(), std::max(to, right ? smallest.width() : smallest.height()))
            << "the frame took neither the size dragged to nor its smallest";
    }

    void walkchild(QWidget& child, const SizeRow& row)
    {
        auto& sub = *qobject_cast<QMdiSubWindow*>(child.parentWidget());
        // The workspace as it stands once the child is restored: the main window's menu bar
        // takes back its own titles then, and may grow.
        const auto workspace = [this] { return window().mdiArea()->viewport()->size(); };
        statusbarfont_ = window().statuspanel(1)->font();
        sizedcheck("maximised", child, row);
        sub.showNormal();
        sizedcheck("restored", child, row);
        drag(sub, Qt::RightEdge, workspace().width() - sub.x());
        sizedcheck("wider", child, row);
        drag(sub, Qt::RightEdge, 400);
        sizedcheck("narrower", child, row);
        drag(sub, Qt::BottomEdge, workspace().height() - sub.y());
        sizedcheck("taller", child, row);
        drag(sub, Qt::BottomEdge, 300);
        sizedcheck("shorter", child, row);
        walkminimised(sub, row);
        sizedcheck("restored from minimised", child, row);
        sub.showMaximized();
        sizedcheck("maximised again", child, row);
    }

    /// Minimises the child, whose bar then stays in view and whose pictures stay as drawn
    /// while another child opens maximised, is restored and closes; then restores the child
    /// by its bar's button.
    void walkminimised(QMdiSubWindow& sub, const SizeRow& row)
    {
        const std::vector<QImage> drawn = picturesdrawn(*sub.widget());
        sub.showMinimized();
        checkminimised(sub, drawn, "minimised");
        // The graph window and the stock list window are one window each, whatever they show.
        const bool graph = dynamic_cast<analysis::graph_Form*>(sub.widget()) != nullptr;
        visit(windowrow(graph ? "StockListByCode" : "RiseAndFallBySection"), [&](QWidget& other) {
            auto& othersub = *qobject_cast<QMdiSubWindow*>(other.parentWidget());
            othersub.showNormal();
            checkminimised(sub, drawn, "minimised, another child restored from maximised");
            othersub.close();
        });
        checkminimised(sub, drawn, "minimised, another child closed");
        clickbarbutton(sub, QStyle::SC_TitleBarNormalButton);
        settle();
        EXPECT_FALSE(sub.isMinimized()) << row.name << ": its bar's restore button left it minimised";
    }

    /// The minimised child's bar stands at the workspace's bottom left, where nothing covers
    /// it, and its pictures are as they were drawn before it was minimised.
    void checkminimised(QMdiSubWindow& sub, const std::vector<QImage>& drawn, const char* when)
    {
        settle();
        SCOPED_TRACE(when);
        QWidget& workspace = *window().mdiArea()->viewport();
        ASSERT_TRUE(sub.isMinimized() && sub.isVisible()) << "the child is not minimised in view";
        EXPECT_EQ(sub.geometry().bottomLeft(), QPoint(0, workspace.height() - 1))
            << "the bar stands at " << rectext(sub.geometry()) << " in a workspace of " << workspace.width() << "x"
            << workspace.height();
        QWidget* seen = workspace.childAt(sub.geometry().center());
        EXPECT_TRUE(seen == &sub || sub.isAncestorOf(seen))
            << "the bar is covered by " << (seen != nullptr ? controllabel(*seen) : std::string("nothing"));
        EXPECT_TRUE(picturesdrawn(*sub.widget()) == drawn) << "the minimised child drew its pictures again";
    }

    /// What each picture of the window holds.
    static std::vector<QImage> picturesdrawn(QWidget& window)
    {
        std::vector<QImage> drawn;
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            if (auto* pane = dynamic_cast<platform::QtPicturePane*>(widget)) {
                drawn.push_back(pane->image());
            }
        }
        return drawn;
    }

    /// Clicks where a button of the child's title bar stands, as a user does: the click goes
    /// to whatever the workspace shows there.
    static void clickbarbutton(QMdiSubWindow& sub, QStyle::SubControl button)
    {
        QStyleOptionTitleBar bar;
        bar.initFrom(&sub);
        bar.subControls = QStyle::SC_All;
        bar.titleBarFlags = sub.windowFlags();
        bar.titleBarState = sub.windowState();
        bar.rect = QRect(0, 0, sub.width(), sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &sub));
        const QPoint centre = sub.style()->subControlRect(QStyle::CC_TitleBar, &bar, button, &sub).center();
        QWidget& workspace = *sub.mdiArea()->viewport();
        QWidget* reached = workspace.childAt(sub.mapTo(&workspace, centre));
        ASSERT_NE(reached, nullptr) << "nothing stands where the button is";
        const QPoint place = reached->mapFromGlobal(sub.mapToGlobal(centre));
        // A frame takes the button under the pointer when the pointer moves onto it.
        QMouseEvent hover(QEvent::MouseMove, place, reached->mapToGlobal(place), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(reached, &hover);
        QTest::mouseClick(reached, Qt::LeftButton, Qt::NoModifier, place);
    }

    void walkown(QWidget& shown, const SizeRow& row)
    {
        const QSize opening = shown.size();
        sizedcheck("opening", shown, row);
        shown.resize(opening.width() + 300, opening.height());
        sizedcheck("wider", shown, row);
        shown.resize(1, opening.height());
        sizedcheck("narrower", shown, row);
        shown.resize(opening.width(), opening.height() + 200);
        sizedcheck("taller", shown, row);
        shown.resize(opening.width(), 1);
        sizedcheck("shorter", shown, row);
        shown.resize(1, 1);
        sizedcheck("smallest", shown, row);
        shown.resize(opening);
        shown.showMinimized();
        settle();
        shown.showNormal();
        sizedcheck("restored from minimised", shown, row);
        if (shown.windowFlags().testFlag(Qt::WindowMaximizeButtonHint) && shown.minimumSize() != shown.maximumSize()) {
            shown.showMaximized();
            sizedcheck("maximised", shown, row);
            shown.showNormal();
        }
    }

    void walk(const SizeRow& row)
    {
        if (row.name == std::string_view(mainwindowrow)) {
            // The chart stock's readouts fill the status bar, as a user sees them.
            const QRect screen = window().geometry();
            window().chartform().showchartwindow();
            window().chartform().bringtofront();
            settle();
            ASSERT_TRUE(window().statuspanel(4)->isVisible()) << "the readouts show";
            walkown(window(), row);
            window().showNormal();
            window().setGeometry(screen);
            settle();
            return;
        }
        if (row.name == std::string_view(progresswindowrow)) {
            walkprogress(row);
            return;
        }
        const WindowRow& opens = windowrow(row.name);
        visit(opens, [&](QWidget& shown) {
            opens.kind == WindowKind::workspace ? walkchild(shown, row) : walkown(shown, row);
            frameof(shown).close();
        });
        closesettle();
    }

    /// The start-up's window as a step changes its text to one that wraps, as a long text
    /// or a large font makes it.
    void walkprogress(const SizeRow& row)
    {
        app::startupbusy = true;  // the window made as the start-up makes it
        window().progressshow();
        app::startupbusy = false;
        settle();
        QWidget* progress = nullptr;
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (shown->isVisible() && shown != &window()) {
                progress = shown;
            }
        }
        ASSERT_NE(progress, nullptr) << "no start-up window";
        std::string text;
        for (const char* step : {app::progressregistry, app::progresssystem, app::progresstrades,
                                 app::progressranking, app::progressminute}) {
            text += step;
        }
        window().progresstext(text);
        walkown(*progress, row);
        window().progressclose();
        closesettle();
    }

    std::string screenname_;
    QFont statusbarfont_;  ///< the status bar's font as a child's walk begins
};

TEST_F(WindowSizeRoad, EveryWindowIsDrawnWholeAtEverySizeAUserGivesIt)
{
    begin();
    widemarketfigures();
    constexpr int titlebar = 19;
    const QSize screens[] = {{1366, 768}, {1600, 1000}};
    for (const QSize& screen : screens) {
        screenname_ = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
        SCOPED_TRACE("on a screen of " + screenname_);
        window().setGeometry(0, 0, screen.width(), screen.height() - titlebar);
        settle();
        for (const SizeRow& row : sizerows) {
            SCOPED_TRACE(row.name);
            walk(row);
        }
    }
}

// Each child of the workspace minimised and restored by its bar's button, time after time,
// each time after another child was shown, restored and closed over it: it comes back, its
// pictures as drawn, and the program goes on.
TEST_F(WindowSizeRoad, EveryMinimisedChildComesBackByItsBarsButtonTimeAfterTime)
{
    begin();
    widemarketfigures();
    constexpr int rounds = 5;
    for (const WindowRow& row : windowrows) {
        if (row.kind != WindowKind::workspace) {
            continue;
        }
        SCOPED_TRACE(row.name);
        const SizeRow restored{row.name};
        EXPECT_TRUE(visit(row, [&](QWidget& shown) {
            auto& sub = *qobject_cast<QMdiSubWindow*>(shown.parentWidget());
            sub.showNormal();
            settle();
            for (int round = 0; round < rounds && !::testing::Test::HasFatalFailure(); ++round) {
                walkminimised(sub, restored);
            }
            frameof(shown).close();
        }));
        closesettle();
    }
}

}  // namespace
}  // namespace qarn::testing
