#include "realtime/screening/window/qt_title_frame.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace qarn::realtime {

void titleframe::paintEvent(QPaintEvent* event)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    if (!contentsRect().contains(event->region().boundingRect())) {
        painter.drawComplexControl(QStyle::CC_GroupBox, option);
        return;
    }
    // The title and its check box stand above the contents, whose place the box keeps from
    // the style as its margins: a repaint within them leaves the title out. The style still
    // measures the title, to place what it leaves out: one letter stands in for it there, a
    // title all the same to the frame, which stands lower below one.
    option.subControls &= ~(QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxCheckBox);
    if (!option.text.isEmpty()) {
        option.text = QStringLiteral("x");
    }
    painter.drawPixmap(0, 0, untitled(option));
}

const QPixmap& titleframe::untitled(const QStyleOptionGroupBox& option)
{
    const framelook look{.size = size(),
                         .pixelratio = devicePixelRatioF(),
                         .style = style(),
                         .state = option.state,
                         .palette = option.palette.cacheKey(),
                         .font = font(),
                         .titled = !title().isEmpty(),
                         .checkable = isCheckable(),
                         .features = static_cast<int>(option.features),
                         .linewidth = option.lineWidth,
                         .midlinewidth = option.midLineWidth,
                         .direction = option.direction};
    if (keptlook_ != look) {
        // Painted on a transparent picture, each pixel is what the style leaves to be blended
        // over the box's background, as painting on the background blends it.
        QPixmap picture(size() * look.pixelratio);
        picture.setDevicePixelRatio(look.pixelratio);
        picture.fill(Qt::transparent);
        QPainter onpicture(&picture);
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &onpicture, this);
        onpicture.end();
        keptframe_ = picture;
        keptlook_ = look;
    }
    return keptframe_;
}

}  // namespace qarn::realtime
