#pragma once
// The market graph window's picture drawn again on the recording canvas, so that a road test
// can read where the window's words stand.

#include <QWidget>

#include <vector>

#include "analysis/analysis_tables.h"
#include "analysis/market/market_graph.h"
#include "common/qt_window_helpers.h"
#include "platform/recording_canvas.h"

namespace qarn::testing {

/// The texts of the view the window shows, laid out and drawn as the window does at the size
/// of its picture, with their places in the picture's pixels; none where nothing is drawn.
inline std::vector<platform::DrawCall> graphtextsreplayed(const QWidget& picture)
{
    const int twips = common::twipsperpixel(picture);
    platform::RecordingCanvas canvas(picture.width(), picture.height());
    if (!analysis::marketgraphlayout(canvas, picture.width() * twips, picture.height() * twips, false) ||
        !analysis::marketanalysisgraph(canvas, analysis::marketgraphview)) {
        return {};
    }
    return canvas.shown(platform::DrawKind::Text);
}

}  // namespace qarn::testing
