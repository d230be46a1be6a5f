#pragma once
// The colour of a caption in the screening window: the system's button-text colour, or a
// highlight (QBColor 9 blue, 12 red) while the caption tells a setting that differs from
// its plain state.

#include <QApplication>
#include <QColor>
#include <QGroupBox>
#include <QPalette>
#include <QWidget>

#include "common/qt_colours.h"

namespace qarn::realtime {

inline const QColor qbcolour9(0, 0, 255);
inline const QColor qbcolour12(255, 0, 0);

/// The caption roles of the widget in the colour; a disabled caption stays grey.
inline void captionroles(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, colour);
        palette.setColor(group, QPalette::ButtonText, colour);
    }
    widget.setPalette(palette);
}

inline void captionpaint(QWidget& widget, bool highlighted, const QColor& highlight)
{
    const QColor normal = QApplication::palette().color(QPalette::ButtonText);
    captionroles(widget, highlighted ? common::statecolour(highlight, widget) : normal);
    widget.setProperty("captionhighlight", highlighted);
    if (qobject_cast<QGroupBox*>(&widget) == nullptr) {
        return;
    }
    // Only a frame's title takes its colour: the controls inside that show no colour of
    // their own keep the plain one.
    for (QWidget* inside : widget.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!inside->property("captionhighlight").toBool()) {
            captionroles(*inside, normal);
        }
    }
}

}  // namespace qarn::realtime
