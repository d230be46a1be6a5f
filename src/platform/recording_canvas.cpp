#include "platform/recording_canvas.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace qarn::platform {

namespace {

// Half-width cells a UTF-8 text takes: 1 for ASCII and half-width katakana (U+FF61 to
// U+FF9F), 2 for any other character.
int halfWidthCells(std::string_view text)
{
    int cells = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        bool halfWidth = lead < 0x80;
        if (length == 3 && i + 2 < text.size()) {
            const unsigned codePoint = (lead & 0x0Fu) << 12 |
                                       (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6 |
                                       (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            halfWidth = codePoint >= 0xFF61 && codePoint <= 0xFF9F;
        }
        cells += halfWidth ? 1 : 2;
        i += length;
    }
    return cells;
}

// Two exclusive-or drawings cancel when they light the same pixels in the same colour,
// whichever end or corner each starts from.
auto xorIdentity(const DrawCall& call)
{
    const auto pixel = [](double value) { return std::llround(value); };
    long long x1 = pixel(call.px1), y1 = pixel(call.py1);
    long long x2 = pixel(call.px2), y2 = pixel(call.py2);
    if (call.kind == DrawKind::Box || call.kind == DrawKind::FilledBox) {
        std::tie(x1, x2) = std::minmax({x1, x2});
        std::tie(y1, y2) = std::minmax({y1, y2});
    } else if (std::pair(x2, y2) < std::pair(x1, y1)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    return std::tuple(call.kind, x1, y1, x2, y2, pixel(call.pixelRadiusX),
                      pixel(call.pixelRadiusY), call.startAngle, call.endAngle, call.color,
                      call.style, call.width, call.fill);
}

}  // namespace

RecordingCanvas::RecordingCanvas(int pixelWidth, int pixelHeight, double dotsPerInch)
    : pixelWidth_(pixelWidth), pixelHeight_(pixelHeight), dotsPerInch_(dotsPerInch)
{
}

void RecordingCanvas::resize(int pixelWidth, int pixelHeight)
{
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
}

PixelSize RecordingCanvas::measureText(std::string_view text, const Font& font) const
{
    const double em = emPixels(font);
    return {halfWidthCells(text) * em / 2, em};
}

std::vector<DrawCall> RecordingCanvas::shown() const
{
    const auto lastClear = std::find_if(calls_.rbegin(), calls_.rend(), [](const DrawCall& call) {
        return call.kind == DrawKind::Clear;
    });
    std::vector<DrawCall> result;
    for (auto it = lastClear == calls_.rend() ? calls_.begin() : lastClear.base();
         it != calls_.end(); ++it) {
        if (it->mode == DrawMode::XorPen) {
            const auto identity = xorIdentity(*it);
            const auto earlier = std::find_if(result.rbegin(), result.rend(), [&](const DrawCall& c) {
                return c.mode == DrawMode::XorPen && xorIdentity(c) == identity;
            });
            if (earlier != result.rend()) {
                result.erase(std::next(earlier).base());
                continue;
            }
        }
        result.push_back(*it);
    }
    return result;
}

std::vector<DrawCall> RecordingCanvas::shown(DrawKind kind) const
{
    std::vector<DrawCall> result = shown();
    std::erase_if(result, [kind](const DrawCall& call) { return call.kind != kind; });
    return result;
}

}  // namespace qarn::platform
