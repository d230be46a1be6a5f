#pragma once
// Tooltip_Form: the legend pop-up, a window without title or border of 13 stacked one-line
// labels Label1 to Label13, sized to the lines in use and the widest text, shown beside the
// pressed caption while the button is held.

#include <QWidget>
#include <array>

#include "chart/captions/legend_popup.h"

class QLabel;

namespace qarn::chart {

class Tooltip_Form : public QWidget {
    Q_OBJECT
public:
    /// A pop-up over the chart window; the proportional font for the list pop-up.
    Tooltip_Form(QWidget& chartwindow, bool proportional);

    /// Lays the lines out by the flags, gives each its text and colours, and shows the
    /// window at the place (twips in the chart window), modeless.
    void showlines(const legendlines& lines, const legendpopupplace& place);
    QLabel* label(int number) const { return labels_.at(static_cast<std::size_t>(number - 1)); }

private:
    QWidget& chartwindow_;
    std::array<QLabel*, 13> labels_{};
};

/// Makes a legend window's 13 labels Label1 to Label13 in the font, each filling its
/// background with its palette's window colour.
std::array<QLabel*, 13> legendlabels(QWidget& window, const QFont& font);

/// The font the pop-up's lines are written and measured in: the setup's CJK font as large
/// as the status bar's (which the chart window's layout sizes to the window), never below
/// the designed 9 points; of fixed pitch unless proportional.
QFont legendfont(bool proportional);

}  // namespace qarn::chart
