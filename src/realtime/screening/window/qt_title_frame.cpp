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
    // The title's place, with room for the focus frame the style draws around it.
    constexpr int focusmargin = 4;
    QRect title;
    for (const QStyle::SubControl part : {QStyle::SC_GroupBoxLabel, QStyle::SC_GroupBoxCheckBox}) {
        title |= style()->subControlRect(QStyle::CC_GroupBox, &option, part, this);
    }
    if (!event->region().intersects(title.adjusted(-focusmargin, -focusmargin, focusmargin, focusmargin))) {
        option.subControls &= ~(QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxCheckBox);
    }
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace qarn::realtime
