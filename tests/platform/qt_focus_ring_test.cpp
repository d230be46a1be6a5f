// The ring round a control that has the keyboard: in the desktop's colour for what is chosen
// where that shows beside it (on what the control draws just inside the ring and on what its
// window draws around it), else the nearest shade that does, chosen anew once what the
// control draws there changes.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <functional>

#include "platform/qt_contrast.h"
#include "platform/qt_focus_ring.h"
#include "platform/qt_keyboard_rules.h"
#include "platform/qt_notifier.h"
#include "support/test_application.h"

namespace qarn::platform {
namespace {

/// A control that draws itself in one colour, as a picture does.
class FilledControl : public QWidget {
public:
    using QWidget::QWidget;
    QColor fill;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), fill); }
};

void ringsettle()
{
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
    }
}

void highlightset(QWidget& widget, const QColor& highlight)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Highlight, highlight);
    widget.setPalette(palette);
}

/// The same hue: a mix of the colour with black or with white.
bool shadeof(const QColor& shade, const QColor& colour)
{
    return std::abs(shade.hslHueF() - colour.hslHueF()) < 0.02;
}

TEST(FocusRingTest, ShowsOnWhatTheControlDrawsAsThatChanges)
{
    qarn::testing::testApplication();
    const QColor highlight(0x3D, 0xAE, 0xE9);  // reads on black, not on white
    FilledControl control;
    highlightset(control, highlight);
    control.fill = Qt::black;
    control.resize(80, 40);
    control.show();
    ringsettle();
    const FocusRing ring(control);
    for (const QColor fill : {QColor(Qt::black), QColor(Qt::white)}) {
        SCOPED_TRACE(fill.name().toStdString());
        control.fill = fill;
        control.update();
        ringsettle();
        const QImage picture = control.grab().toImage();
        ASSERT_EQ(picture.pixelColor(40, 20), fill);
        for (const int depth : {0, 1}) {
            const QColor shown = picture.pixelColor(40, depth);
            EXPECT_GE(contrast(shown, fill), markcontrast) << shown.name().toStdString();
            if (fill == Qt::black) {
                EXPECT_EQ(shown, highlight) << "the desktop's colour, where it shows";
            } else {
                EXPECT_TRUE(shadeof(shown, highlight)) << "a shade of the desktop's colour: " << shown.name().toStdString();
            }
        }
    }
}

/// A control that fills itself and draws a border of its own along its edge, as a style's
/// button does.
class BorderedControl : public FilledControl {
public:
    using FilledControl::FilledControl;
    QColor border;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        FilledControl::paintEvent(event);
        QPainter painter(this);
        painter.setPen(QPen(border, 2));  // as wide as the ring, which covers it
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

// The border the ring lies over is hidden by it; what the window draws around the control is
// beside the ring as much as what the control draws inside.
TEST(FocusRingTest, ShowsOnWhatLiesBesideItNotOnWhatItCovers)
{
    qarn::testing::testApplication();
    const QColor highlight(0x3D, 0xAE, 0xE9);
    struct Case {
        const char* name;
        QColor face;    ///< the window's, around the control
        QColor inside;  ///< the control's, within its border
        QColor border;  ///< the control's own, where the ring lies
    } cases[] = {
        {"a white border on black, in a black window", Qt::black, Qt::black, Qt::white},
        {"black in a white window", Qt::white, Qt::black, Qt::black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilledControl window;
        window.fill = c.face;
        window.resize(120, 80);
        BorderedControl control(&window);
        control.fill = c.inside;
        control.border = c.border;
        control.setGeometry(20, 20, 80, 40);
        highlightset(window, highlight);
        window.show();
        ringsettle();
        const FocusRing ring(control);
        ringsettle();
        const QImage picture = window.grab().toImage();
        for (const QPoint& at : {QPoint(60, 20), QPoint(60, 21), QPoint(20, 40), QPoint(99, 40), QPoint(60, 59)}) {
            const QColor shown = picture.pixelColor(at);
            EXPECT_GE(contrast(shown, c.face), markcontrast) << shown.name().toStdString();
            EXPECT_GE(contrast(shown, c.inside), markcontrast) << shown.name().toStdString();
            if (contrast(highlight, c.face) >= markcontrast && contrast(highlight, c.inside) >= markcontrast) {
                EXPECT_EQ(shown, highlight) << "the desktop's colour, where it shows: " << shown.name().toStdString();
            } else {
                EXPECT_TRUE(shadeof(shown, highlight)) << shown.name().toStdString();
            }
        }
    }
}

// On the light desktop the default button of a question has the keyboard as the box opens,
// and its style draws it highlighted with the keyboard or without: the ring round it is the
// desktop's colour for what is chosen, which shows on the box's face and on the button.
TEST(FocusRingTest, AQuestionsDefaultButtonIsRingedInTheDesktopsHighlightOnALightDesktop)
{
    qarn::testing::testApplication();
    QWidget mainwindow;
    const QtKeyboardRules rules(mainwindow);
    QtNotifier notifier;
    QColor ring;
    QColor highlight;
    int tries = 0;
    std::function<void()> look = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QAbstractButton* button = box != nullptr ? box->defaultButton() : nullptr;
        if (button == nullptr || !button->hasFocus()) {
            if (++tries < 200) {
                QTimer::singleShot(10, look);
            } else if (box != nullptr) {
                box->reject();
            }
            return;
        }
        ringsettle();
        const QImage picture = box->grab().toImage();
        ring = picture.pixelColor(button->mapTo(box, QPoint(button->width() / 2, 0)));
        highlight = button->palette().color(QPalette::Highlight);
        button->click();
    };
    QTimer::singleShot(0, look);
    notifier.ask("株ぽるてむ", "分析しますか？", MessageIcon::Question, QuestionButtons::YesNo, Answer::Yes);
    ASSERT_TRUE(ring.isValid()) << "the default button never had the keyboard";
    EXPECT_EQ(ring.name().toStdString(), highlight.name().toStdString());
}

}  // namespace
}  // namespace qarn::platform
