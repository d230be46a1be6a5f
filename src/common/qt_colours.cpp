#include "common/qt_colours.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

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

double channel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

}  // namespace

QColor qtcolour(std::int32_t setting, const QPalette& palette)
{
    if (desktopcolour(setting)) {
        return palette.color(schemerole(setting));
    }
    return QColor(platform::redOf(setting), platform::greenOf(setting), platform::blueOf(setting));
}

double contrast(const QColor& one, const QColor& other)
{
    const double a = luminance(one) + 0.05;
    const double b = luminance(other) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

QColor inkon(const QColor& face)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrast(face, white) > contrast(face, black) ? white : black;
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

}  // namespace qarn::common
