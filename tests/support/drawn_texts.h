#pragma once
// What a reader needs of the texts a picture shows: each whole within what the window shows
// of the picture, no two over each other, and none smaller than reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace qarn::testing {

/// A rectangle in the picture's pixels.
struct PixelArea {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

/// The pixels a text covers.
inline PixelArea pixelsof(const platform::DrawCall& text)
{
    return {std::min(text.px1, text.px2), std::min(text.py1, text.py2), std::max(text.px1, text.px2),
            std::max(text.py1, text.py2)};
}

/// Fails for each text that is not wholly within the shown area and for each two texts that
/// overlap, naming them after `where`. A hundredth of a pixel is rounding, not a cut.
inline void expecttextswholeandapart(const std::vector<platform::DrawCall>& texts, const PixelArea& shown,
                                     const std::string& where)
{
    constexpr double slack = 0.01;
    EXPECT_FALSE(texts.empty()) << where << ": no text";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const PixelArea place = pixelsof(texts[i]);
        EXPECT_TRUE(place.left >= shown.left - slack && place.top >= shown.top - slack &&
                    place.right <= shown.right + slack && place.bottom <= shown.bottom + slack)
            << where << ": " << texts[i].text << " is cut";
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const PixelArea other = pixelsof(texts[j]);
            const double wide = std::min(place.right, other.right) - std::max(place.left, other.left);
            const double high = std::min(place.bottom, other.bottom) - std::max(place.top, other.top);
            EXPECT_FALSE(wide > slack && high > slack) << where << ": " << texts[i].text << " overlaps " << texts[j].text;
        }
    }
}

/// The smallest text size, in points, that reads on screen.
inline constexpr double readablepoints = 7;

/// Fails for each text drawn smaller than reads, naming it after `where`.
inline void expecttextsreadable(const std::vector<platform::DrawCall>& texts, const std::string& where)
{
    for (const platform::DrawCall& text : texts) {
        EXPECT_GE(text.font.size, readablepoints) << where << ": " << text.text << " is drawn at " << text.font.size
                                                  << " pt";
    }
}

}  // namespace qarn::testing
