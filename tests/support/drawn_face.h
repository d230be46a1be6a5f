#pragma once
// The colours a widget's picture shows, and the face its text stands on.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <map>

namespace qarn::testing {

/// How many pixels of each colour the place of the picture shows.
inline std::map<QRgb, int> colourcounts(const QImage& picture, const QRect& place)
{
    std::map<QRgb, int> counts;
    const QRect inside = place & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ++counts[picture.pixel(x, y) | 0xFF000000U];
        }
    }
    return counts;
}

/// The colour shown most: the face a text there stands on.
inline QColor mostshown(const std::map<QRgb, int>& counts)
{
    QRgb face = 0;
    int most = 0;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            face = colour;
            most = count;
        }
    }
    return QColor(face);
}

/// The face the widget is drawn on, as its picture shows it.
inline QColor drawnface(QWidget& widget)
{
    const QImage picture = widget.grab().toImage();
    return mostshown(colourcounts(picture, picture.rect()));
}

}  // namespace qarn::testing
