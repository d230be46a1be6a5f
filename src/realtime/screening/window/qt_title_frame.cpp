#include "realtime/screening/window/qt_title_frame.h"

#include <QPaintEvent>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace qarn::realtime {

void titleframe::paintEvent(QPaintEvent* event)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // The title and its check box stand above the contents, whose place the box keeps from
    // the style as its margins: a repaint within them leaves the title out.
    if (contentsRect().contains(event->region().boundingRect())) {
        option.subControls &= ~(QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxCheckBox);
    }
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace qarn::realtime
