#pragma once
// The words of the market graph window as it drew them, on the recording canvas, so that a
// road test can read where they stand and at what size.

#include <vector>

#include "analysis/market/graph_form.h"
#include "platform/qt_picture_pane.h"
#include "platform/recording_canvas.h"

namespace qarn::testing {

/// The texts of the view the window's picture shows, drawn again at the picture's size with
/// the unit, font and colours the window laid it out with, their places in the picture's
/// pixels; none where nothing is drawn.
inline std::vector<platform::DrawCall> graphtextsdrawn(analysis::graph_Form& graph)
{
    const platform::Canvas& picture = graph.Picture1->canvas();
    platform::RecordingCanvas canvas(picture.pixelWidth(), picture.pixelHeight(), picture.dotsPerInch());
    graph.picturedrawon(canvas);
    return canvas.shown(platform::DrawKind::Text);
}

}  // namespace qarn::testing
