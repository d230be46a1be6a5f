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
    // the style as its margins: a repaint within them leaves the title out. The style still
    // measures the title, to place what it leaves out: one letter stands in for it there, a
    // title all the same to the frame, which stands lower below one.
    if (contentsRect().contains(event->region().boundingRect())) {
        option.subControls &= ~(QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxCheckBox);
        if (!option.text.isEmpty()) {
            option.text = QStringLiteral("x");
        }
    }
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace qarn::realtime
