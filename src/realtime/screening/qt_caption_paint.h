#pragma once
// The colour of a caption in the screening window: the system's button-text colour, or a
// highlight (QBColor 9 blue, 12 red) while the caption tells a setting that differs from
// its plain state.

#include <QApplication>
#include <QColor>
#include <QGroupBox>
#include <QPalette>
#include <QWidget>

namespace qarn::realtime {

inline const QColor qbcolour9(0, 0, 255);
inline const QColor qbcolour12(255, 0, 0);

inline void captionpaint(QWidget& widget, bool highlighted, const QColor& highlight)
{
    if (auto* frame = qobject_cast<QGroupBox*>(&widget)) {
        // Only the frame's title takes the colour; the controls inside keep theirs.
        frame->setProperty("captionhighlight", highlighted);
        frame->setStyleSheet(highlighted ? QStringLiteral("QGroupBox[captionhighlight=\"true\"]::title { color: %1; }")
                                               .arg(highlight.name())
                                         : QString());
        return;
    }
    const QColor colour = highlighted ? highlight : QApplication::palette().color(QPalette::ButtonText);
    QPalette palette = widget.palette();
    // A disabled caption stays grey.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, colour);
        palette.setColor(group, QPalette::ButtonText, colour);
    }
    widget.setPalette(palette);
}

}  // namespace qarn::realtime
