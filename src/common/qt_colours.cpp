#include "common/qt_colours.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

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
    // Read on the lightest of them, a colour reads under the thin fill of the highlight a
    // style lays over a focused box's caption too.
    const QColor faces[] = {palette.color(QPalette::Window), palette.color(QPalette::Button), raisedface(palette)};
    const auto least = [&faces](const QColor& tried) {
        double lowest = contrast(tried, faces[0]);
        for (const QColor& face : faces) {
            lowest = std::min(lowest, contrast(tried, face));
        }
        return lowest;
    };
    return platform::readablecolour(colour, least, readablecontrast);
}

}  // namespace qarn::common
