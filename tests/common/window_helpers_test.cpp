#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QLocalSocket>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/input_brand_form.h"
#include "common/qt_window_helpers.h"
#include "platform/qt_frame_place.h"
#include "support/device_frame.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/test_application.h"

namespace qarn::testing {
namespace {

class ChartPagingTest : public ::testing::Test {
protected:
    QApplication& application = testApplication();
    TempFolder runtime;
    ScopedEnv runtimeenv{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    QWidget mainwindow;
    std::vector<common::ChartPaging> received;
    common::ChartPagingListener listener{&mainwindow, [this](common::ChartPaging p) { received.push_back(p); }};

    /// Sends a request the way another running copy does and returns the answer.
    QByteArray request(const QByteArray& line)
    {
        QLocalSocket socket;
        socket.connectToServer(common::chartpagingfolder() + QString::number(QCoreApplication::applicationPid()));
        socket.write(line);
        QElapsedTimer timer;
        timer.start();
        while (!socket.canReadLine() && timer.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            socket.waitForReadyRead(10);
        }
        return socket.readLine();
    }
};

TEST_F(ChartPagingTest, TitleTestNeedsTheMaximisedChartCaption)
{
    EXPECT_TRUE(common::chartpagingtitle(QStringLiteral("株ぽるてむ - [チャート銘柄：7203 トヨタ]")));
    EXPECT_TRUE(common::chartpagingtitle(QStringLiteral("株ぽるてむ - [ユーザ情報：taro]")));
    EXPECT_FALSE(common::chartpagingtitle(QStringLiteral("株ぽるてむ")));
}

TEST_F(ChartPagingTest, AnotherCopysRequestPagesOnlyWhileTheChartIsShown)
{
    ASSERT_TRUE(listener.listening());
    EXPECT_EQ(request("pageback\n"), "skipped\n");
    EXPECT_TRUE(received.empty());

    mainwindow.setWindowTitle(QStringLiteral("株ぽるてむ - [チャート銘柄：7203 トヨタ]"));
    EXPECT_EQ(request("stepforward\n"), "done\n");
    EXPECT_EQ(request("format c:\n"), "skipped\n");
    EXPECT_EQ(received, std::vector<common::ChartPaging>{common::ChartPaging::stepforward});
}

TEST_F(ChartPagingTest, OtherChartsPageRunsThisCopyByTheKeyAndScrolling)
{
    mainwindow.setWindowTitle(QStringLiteral("株ぽるてむ - [チャート銘柄：1001]"));
    common::otherchartspage(37, false);
    common::otherchartspage(39, true);
    common::otherchartspage(38, false);
    EXPECT_EQ(received, (std::vector<common::ChartPaging>{common::ChartPaging::pageback,
                                                          common::ChartPaging::stepforward}));
}

TEST(InputBrandForm, HandsBackTheTypedTextOnlyWhenConfirmed)
{
    testApplication();
    common::codeentrytext = "7";
    common::input_brand_Form box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("株ぽるてむ（銘柄コード入力）"));
    EXPECT_EQ(box.input_Text()->text(), QStringLiteral("7"));
    EXPECT_EQ(box.input_Text()->cursorPosition(), 1);
    EXPECT_EQ(common::codeentrytext, "");  // closed another way: nothing
    box.input_Text()->setText(QStringLiteral("72 03"));
    box.Command1()->click();
    EXPECT_EQ(common::codeentrytext, "72 03");
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST(GrowToFont, AWindowLaidOutByHandGrowsWithTheDesktopsFontAndKeepsItsSizeAtNinePoints)
{
    testApplication();
    for (const auto& [points, scale] : {std::pair{9.0, 1.0}, {7.0, 1.0}, {12.0, 4.0 / 3}}) {
        SCOPED_TRACE(points);
        QWidget window;
        QFont font = window.font();
        font.setPointSizeF(points * 96 / window.logicalDpiY());  // so many points at 96 dots an inch
        window.setFont(font);
        window.setFixedSize(300, 150);
        auto* frame = new QGroupBox(QStringLiteral("枠"), &window);
        frame->setGeometry(10, 10, 240, 90);
        auto* caption = new QLabel(QStringLiteral("銘柄コード："), frame);
        caption->setGeometry(12, 30, 72, 20);
        auto* box = new QLineEdit(&window);
        box->setGeometry(30, 120, 60, 24);
        EXPECT_DOUBLE_EQ(common::fontscale(window), scale);
        common::growtofont(window);
        const auto grown = [scale](int x, int y, int w, int h) {
            const auto times = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
            return QRect(times(x), times(y), times(w), times(h));
        };
        EXPECT_EQ(window.minimumSize(), grown(0, 0, 300, 150).size()) << "a fixed size stays fixed";
        EXPECT_EQ(window.maximumSize(), window.minimumSize());
        EXPECT_EQ(frame->geometry(), grown(10, 10, 240, 90));
        EXPECT_EQ(caption->geometry(), grown(12, 30, 72, 20)) << "the controls of a frame too";
        EXPECT_EQ(box->geometry(), grown(30, 120, 60, 24));
    }
}

/// The frame lies within the area in device pixels, and fills it as far as Qt's rounding to
/// logical pixels lets it: less than two logical pixels short at each edge.
void expectfills(const QRect& frame, const QRect& area, qreal ratio, const std::string& what)
{
    SCOPED_TRACE(what + ": the frame in device pixels at " + recttext(frame) + " on " + recttext(area));
    EXPECT_TRUE(area.contains(frame));
    const int slack = static_cast<int>(2 * ratio);
    EXPECT_LT(frame.left() - area.left(), slack);
    EXPECT_LT(frame.top() - area.top(), slack);
    EXPECT_LT(area.right() - frame.right(), slack);
    EXPECT_LT(area.bottom() - frame.bottom(), slack);
}

// The room is that of the screen the window is on (the last of several here), less the frame
// around it: before it is shown a usual frame's, once shown the one the window system draws,
// so that the window given the room has its frame on the screen's available area: exactly at
// scale 1, and within it in device pixels at a scale, as far as Qt's rounding lets it (at 1.5
// Qt gives the 853.33 logical pixels of 1280 x 800 as 853, and a frame of 2 device pixels as
// 1); while it is maximised, a usual frame's again. A frameless window's room is the area,
// exactly where its logical pixels are whole device pixels.
TEST(WindowRoom, IsTheWindowsScreenLessItsFrameAsDrawnOnceShownAndAUsualFrameBefore)
{
    testApplication();
    QScreen* screen = QGuiApplication::screens().back();
    const QRect available = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    const bool whole = wholepixels(*screen);
    QWidget window;
    window.setScreen(screen);
    window.move(available.topLeft());
    const QRect usual = common::windowroom(window);
    EXPECT_TRUE(available.adjusted(10, 30, -10, -10).contains(usual)) << "not framed yet";
    EXPECT_GE(usual.width(), available.width() - 22);
    EXPECT_GE(usual.height(), available.height() - 42);
    if (ratio == 1) {
        EXPECT_EQ(usual, available.adjusted(10, 30, -10, -10)) << "not framed yet";
    }
    auto* inside = new QLabel(QStringLiteral("中"), &window);
    EXPECT_EQ(common::windowroom(*inside), common::windowroom(window)) << "a control's room is its window's";
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.setGeometry(common::windowroom(window));
    QCoreApplication::processEvents();
    expectfills(deviceframe(window), devicearea(*screen), ratio, "given its room");
    if (ratio == 1) {
        EXPECT_EQ(window.frameGeometry(), available);
    }
    window.showMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(common::windowroom(window), usual) << "maximised, the room of the window restored, not of its maximised frame";
    window.showNormal();
    QWidget frameless(nullptr, Qt::Window | Qt::FramelessWindowHint);
    frameless.setScreen(screen);
    const QRect room = common::windowroom(frameless);
    EXPECT_TRUE(available.contains(room));
    if (whole) {
        EXPECT_EQ(room, available);
    }
}

/// A window shown on the last screen, away from its area's edges, with that area as Qt gives
/// it and as the screen's device pixels show it.
class WindowRoomAtAnEdge : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        window.setScreen(&screen);
        window.setGeometry(QRect(area.topLeft() + QPoint(40, 60), QSize(301, 201)));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QScreen& screen = *QGuiApplication::screens().back();
    const QRect area = screen.availableGeometry();
    const QRect device = devicearea(screen);
    QWidget window;
};

// A window that stands partly past its room, as a dialog centred on its parent near the
// screen's edge may, is moved into it: its frame within the area in device pixels too, at the
// size it has, as near as that lets it to where it stood.
TEST_F(WindowRoomAtAnEdge, AWindowPartlyPastItsRoomIsMovedIntoItInDevicePixels)
{
    const struct {
        const char* name;
        QPoint asked;
        Qt::Edges past;
    } places[] = {
        {"past the right edge", area.topRight() - QPoint(150, -50), Qt::RightEdge},
        {"past the bottom edge", area.bottomLeft() - QPoint(-50, 100), Qt::BottomEdge},
        {"past the bottom right corner", area.bottomRight() - QPoint(151, 99), Qt::BottomEdge | Qt::RightEdge},
        {"past the top left corner", area.topLeft() - QPoint(20, 20), Qt::TopEdge | Qt::LeftEdge},
    };
    for (const auto& place : places) {
        window.move(place.asked);
        QTest::qWait(20);
        common::placewithin(window, area);
        QTest::qWait(20);
        const QRect frame = deviceframe(window);
        SCOPED_TRACE(std::string(place.name) + ": the frame in device pixels at " + recttext(frame));
        EXPECT_TRUE(device.contains(frame));
        EXPECT_EQ(window.size(), QSize(301, 201));
        // At the edge it stood past, no further in.
        const int slack = static_cast<int>(2 * window.devicePixelRatio());
        const int gaps[] = {device.right() - frame.right(), device.bottom() - frame.bottom(), frame.left() - device.left(),
                            frame.top() - device.top()};
        const Qt::Edge edges[] = {Qt::RightEdge, Qt::BottomEdge, Qt::LeftEdge, Qt::TopEdge};
        for (std::size_t i = 0; i < 4; ++i) {
            if (place.past.testFlag(edges[i])) {
                EXPECT_LT(gaps[i], slack) << "edge " << i;
            }
        }
    }
}

// A window placed at an edge or a corner of its screen's area stands there with its frame
// within the area in device pixels too, at the size asked, or as large as the area lets it
// where that is more.
TEST_F(WindowRoomAtAnEdge, AWindowPlacedAtAnEdgeHasItsFrameWithinTheAreaInDevicePixels)
{
    const QSize half(area.width() / 2 + 1, area.height() / 2 + 1);  // odd sizes round either way
    const struct {
        const char* name;
        QRect asked;
    } places[] = {
        {"the whole area", area},
        {"larger than the area", area.adjusted(-50, -50, 50, 50)},
        {"top left", QRect(area.topLeft(), half)},
        {"bottom right", QRect(area.bottomRight() - QPoint(half.width() - 1, half.height() - 1), half)},
        {"bottom left", QRect(QPoint(area.left(), area.bottom() - half.height() + 1), half)},
        {"past the right edge", QRect(area.topRight() - QPoint(half.width() / 2, 0), half)},
    };
    for (const auto& place : places) {
        platform::frameplace(window, place.asked, area);
        QTest::qWait(20);
        const QRect frame = deviceframe(window);
        SCOPED_TRACE(std::string(place.name) + ": the frame in device pixels at " + recttext(frame));
        EXPECT_TRUE(device.contains(frame));
        const QRect asked = devicerect(screen, place.asked);
        const int slack = static_cast<int>(2 * window.devicePixelRatio());
        if (place.asked.right() >= area.right()) {
            EXPECT_LT(device.right() - frame.right(), slack) << "at the right edge";
        }
        if (place.asked.bottom() >= area.bottom()) {
            EXPECT_LT(device.bottom() - frame.bottom(), slack) << "at the bottom edge";
        }
        if (place.asked.left() <= area.left()) {
            EXPECT_LT(frame.left() - device.left(), slack) << "at the left edge";
        }
        if (asked.width() < device.width() && asked.height() < device.height()) {
            EXPECT_LT(std::abs(frame.width() - asked.width()), slack) << "at the size asked";
            EXPECT_LT(std::abs(frame.height() - asked.height()), slack) << "at the size asked";
        }
    }
}

}  // namespace
}  // namespace qarn::testing
