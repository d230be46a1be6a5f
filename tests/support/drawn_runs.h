#pragma once
// The runs of text a widget draws as it paints itself, each where it stands and under the
// clip it is drawn with: what a user reads of a box, a heading or a menu, taken from the
// drawing itself rather than reckoned beside it.

#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace qarn::testing {

/// A run of text the widget drew, in the widget's coordinates: its baseline's start, the
/// place it covers (as wide as its layout advanced it, as high as its font's ascent and
/// descent) and what of the widget the drawing could show there (its clip, within the widget).
struct DrawnRun {
    QString text;
    QPointF at;
    QRectF place;
    QRectF shown;

    /// The run stands wholly within what the drawing shows (a hundredth of a pixel is
    /// rounding, not a cut).
    bool whole() const;
};

/// The runs the widget and its children draw, in the order they are drawn, at the widget's own
/// font resolution.
std::vector<DrawnRun> drawnruns(QWidget& widget);

/// The runs whose middle lies within the area (all of them without one), left to right, as
/// one text. A run drawn again over itself (a selected text is drawn once more in the
/// selection's colours) is read once.
QString drawntext(const std::vector<DrawnRun>& runs, const std::optional<QRectF>& area = std::nullopt);

/// The run's middle lies within the area, or there is none.
bool runwithin(const DrawnRun& run, const std::optional<QRectF>& area);

}  // namespace qarn::testing
