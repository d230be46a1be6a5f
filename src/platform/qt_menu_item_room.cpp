#include "platform/qt_menu_item_room.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <cmath>

namespace qarn::platform {

namespace {

/// The width the access-key markers of an item's label take in the font; the shortcut
/// after a tab has room of its own.
int markerroom(QStringView text, const QFont& font)
{
    const qsizetype tab = text.indexOf(u'\t');
    const QStringView label = tab < 0 ? text : text.left(tab);
    int markers = 0;
    for (qsizetype i = 0; i + 1 < label.size(); ++i) {
        if (label[i] == u'&') {
            ++markers;
            ++i;  // "&&" shows one ampersand: one marker
        }
    }
    return markers == 0 ? 0 : static_cast<int>(std::ceil(markers * QFontMetricsF(font).horizontalAdvance(u'&')));
}

class MenuItemRoom : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_MenuItem) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                result.rwidth() += markerroom(item->text, item->font);
            }
        }
        return result;
    }
};

}  // namespace

void menuitemroomkeep(QApplication& application)
{
    QStyle* style = application.style();
    if (dynamic_cast<MenuItemRoom*>(style) == nullptr) {
        // The proxy takes the style over; the application takes the proxy.
        application.setStyle(new MenuItemRoom(style));
    }
}

}  // namespace qarn::platform
