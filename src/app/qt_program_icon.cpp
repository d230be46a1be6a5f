#include "app/qt_program_icon.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace qarn::app {

namespace {

/// A candle on a grid of 16 units, y growing down: its wick, its body, and whether the
/// day rose (red, as the charts draw a rise) or fell (blue).
struct candle {
    double x, wicktop, wickbottom, bodytop, bodybottom;
    bool rose;
};

constexpr candle candles[] = {
    {3.5, 8.5, 14, 10, 13, true},
    {8, 5.5, 12, 7, 9.5, false},
    {12.5, 2, 8.5, 3, 7, true},
};

QPixmap drawn(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(16, 24, 48));
    painter.drawRoundedRect(QRectF(0, 0, 16, 16), 3, 3);
    for (const candle& c : candles) {
        painter.setPen(QPen(QColor(230, 230, 230), 0.8));
        painter.drawLine(QPointF(c.x, c.wicktop), QPointF(c.x, c.wickbottom));
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.rose ? QColor(255, 72, 72) : QColor(64, 200, 255));
        painter.drawRect(QRectF(c.x - 1.6, c.bodytop, 3.2, c.bodybottom - c.bodytop));
    }
    return picture;
}

}  // namespace

QIcon programicon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128}) {
        icon.addPixmap(drawn(size));
    }
    return icon;
}

void programiconset(QApplication& application) { application.setWindowIcon(programicon()); }

}  // namespace qarn::app
