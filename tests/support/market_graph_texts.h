#pragma once
// The words of the market graph window as it drew them, on the recording canvas, so that a
// road test can read where they stand and at what size, and the words a layout for the
// picture's own size gives, to hold them against.

#include <vector>

#include "analysis/analysis_tables.h"
#include "analysis/market/graph_form.h"
#include "analysis/market/market_graph.h"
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

/// The texts the window's picture would show laid out afresh for the picture's own size, as
/// graphtextsdrawn gives them; the window's layout (its unit) is left as it was.
inline std::vector<platform::DrawCall> graphtextsforpicturesize(analysis::graph_Form& graph)
{
    const platform::Canvas& picture = graph.Picture1->canvas();
    const double twips = 1440 / picture.dotsPerInch();
    platform::RecordingCanvas canvas(picture.pixelWidth(), picture.pixelHeight(), picture.dotsPerInch());
    const std::int16_t unit = analysis::marketgraphunit;
    analysis::marketgraphlayout(canvas, picture.pixelWidth() * twips, picture.pixelHeight() * twips, false);
    analysis::marketanalysisgraph(canvas, analysis::marketgraphview);
    analysis::marketgraphunit = unit;
    return canvas.shown(platform::DrawKind::Text);
}

}  // namespace qarn::testing
