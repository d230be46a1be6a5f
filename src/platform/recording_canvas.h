#pragma once
// A canvas that draws nothing and keeps every call, so that tests can ask what was drawn
// where, in user and in pixel coordinates.
//
// Text is measured with a fixed metric, the same on every machine: one em is the font
// size in pixels (size * dpi / 72); a half-width character (ASCII, half-width katakana)
// is half an em wide, any other character one em; a line is one em high.

#include <vector>

#include "platform/canvas.h"

namespace qarn::platform {

class RecordingCanvas : public Canvas {
public:
    RecordingCanvas(int pixelWidth, int pixelHeight, double dotsPerInch = 96);

    int pixelWidth() const override { return pixelWidth_; }
    int pixelHeight() const override { return pixelHeight_; }
    double dotsPerInch() const override { return dotsPerInch_; }
    void resize(int pixelWidth, int pixelHeight);

    /// Every call since the canvas was made or forget() was called, clearing included.
    const std::vector<DrawCall>& calls() const { return calls_; }
    /// What the surface shows: the calls since the last clearing, less every pair of
    /// identical exclusive-or drawings (the second erases the first).
    std::vector<DrawCall> shown() const;
    /// The shown calls of one kind.
    std::vector<DrawCall> shown(DrawKind kind) const;
    void forget() { calls_.clear(); }

protected:
    void render(const DrawCall& call) override { calls_.push_back(call); }
    PixelSize measureText(std::string_view text, const Font& font) const override;

private:
    int pixelWidth_;
    int pixelHeight_;
    double dotsPerInch_;
    std::vector<DrawCall> calls_;
};

}  // namespace qarn::platform
