#include "common/qt_colours.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "platform/canvas.h"

namespace qarn::common {

namespace {

bool desktopcolour(std::int32_t setting) { return setting < 0; }

QPalette::ColorRole schemerole(std::int32_t setting)
{
    switch (setting & 0xFF) {
    case 5: return QPalette::Base;
    case 8: return QPalette::Text;
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 18: return QPalette::ButtonText;
    default: return QPalette::Button;
    }
}

/// The role a palette paints text in on the face role; on a text role, the face it stands on.
QPalette::ColorRole textroleon(QPalette::ColorRole face)
{
    switch (face) {
    case QPalette::Base: return QPalette::Text;
    case QPalette::Text: return QPalette::Base;
    case QPalette::Button: return QPalette::ButtonText;
    case QPalette::ButtonText: return QPalette::Button;
    case QPalette::Highlight: return QPalette::HighlightedText;
    case QPalette::HighlightedText: return QPalette::Highlight;
    case QPalette::WindowText: return QPalette::Window;
    default: return QPalette::WindowText;
    }
}

/// A dark desktop: its text lighter than the face it stands on.
bool darkdesktop(const QPalette& palette)
{
    return palette.color(QPalette::WindowText).lightness() > palette.color(QPalette::Window).lightness();
}

/// A page or frame a style raises from the buttons' face, as Fusion draws a tab page: as much
/// as a quarter lighter.
QColor raisedface(const QPalette& palette) { return palette.color(QPalette::Button).lighter(125); }

/// What a style lays over a caption at one place of it, known from what it draws there over
/// black and over white: over any colour it gives black's result plus the colour's share of
/// what white adds.
struct Overlay {
    QColor overblack;
    QColor overwhite;

    QColor over(const QColor& beneath) const
    {
        const auto part = [](int black, int white, int under) { return black + (white - black) * under / 255; };
        return QColor(part(overblack.red(), overwhite.red(), beneath.red()),
                      part(overblack.green(), overwhite.green(), beneath.green()),
                      part(overblack.blue(), overwhite.blue(), beneath.blue()));
    }
};

/// The fill the widget's style lays over a caption while the keyboard and the pointer are on
/// it (its focus frame), at its top and its bottom: the two ends of a gradient.
std::vector<Overlay> focusoverlays(const QWidget& widget)
{
    const auto drawn = [&widget](const QColor& beneath) {
        QImage picture(48, 20, QImage::Format_RGB32);
        picture.fill(beneath);
        QPainter painter(&picture);
        QStyleOptionFocusRect frame;
        frame.initFrom(&widget);
        frame.rect = picture.rect();
        frame.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange | QStyle::State_MouseOver;
        frame.backgroundColor = beneath;
        widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, &widget);
        return picture;
    };
    const QImage overblack = drawn(Qt::black);
    const QImage overwhite = drawn(Qt::white);
    std::vector<Overlay> overlays;
    for (const int y : {3, overblack.height() - 4}) {
        const int x = overblack.width() / 2;
        overlays.push_back({overblack.pixelColor(x, y), overwhite.pixelColor(x, y)});
    }
    return overlays;
}

}  // namespace

QColor qtcolour(std::int32_t setting, const QPalette& palette)
{
    if (desktopcolour(setting)) {
        return palette.color(schemerole(setting));
    }
    return QColor(platform::redOf(setting), platform::greenOf(setting), platform::blueOf(setting));
}

QColor inkon(const QColor& face)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrast(face, white) > contrast(face, black) ? white : black;
}

QPalette desktoppalette(const QWidget& widget)
{
    const QWidget* window = widget.window();
    return window != &widget ? window->palette() : QApplication::palette(&widget);
}

ColourPair colourpair(std::int32_t face, std::int32_t text, const QPalette& palette)
{
    ColourPair pair{qtcolour(face, palette), qtcolour(text, palette)};
    if (desktopcolour(face) && !desktopcolour(text) && contrast(pair.face, pair.text) < readablecontrast) {
        pair.text = palette.color(textroleon(schemerole(face)));
    }
    return pair;
}

void setfaceandtext(QWidget& widget, QPalette::ColorRole face, const ColourPair& pair)
{
    QPalette palette = widget.palette();
    palette.setColor(face, pair.face);
    palette.setColor(textroleon(face), pair.text);
    widget.setPalette(palette);
}

QColor statecolour(const QColor& colour, const QWidget& widget)
{
    const QPalette& palette = widget.palette();
    if (!darkdesktop(palette)) {
        return colour;
    }
    // On each face as it is, and under the fill the style lays over the caption (over the
    // text too) while the keyboard and the pointer are on it.
    const QColor faces[] = {palette.color(QPalette::Window), palette.color(QPalette::Button), raisedface(palette)};
    const std::vector<Overlay> overlays = focusoverlays(widget);
    const auto least = [&faces, &overlays](const QColor& tried) {
        double lowest = contrast(tried, faces[0]);
        for (const QColor& face : faces) {
            lowest = std::min(lowest, contrast(tried, face));
            for (const Overlay& overlay : overlays) {
                lowest = std::min(lowest, contrast(overlay.over(tried), overlay.over(face)));
            }
        }
        return lowest;
    };
    return platform::readablecolour(colour, least, readablecontrast);
}

}  // namespace qarn::common
