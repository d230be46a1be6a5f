/*
 * Shows a finished legend in a tool-tip window made of 13 stacked labels. The constructor creates
 * the labels without placing them; showlines then colours, fills and places them and brings the
 * window up. The lines and the place passed to showlines belong together, since a label's
 * visibility comes from the place's height and not from the line's flag.
 */
#include "chart/captions/tooltip_form.h"

#include <QLabel>

#include <algorithm>

#include "chart/chart_state.h"
#include "common/qt_colours.h"
#include "common/qt_window_helpers.h"
#include "settings/settings.h"

namespace qarn::chart {

QFont legendfont(bool proportional)
{
    QFont font(proportional ? QStringLiteral("Noto Sans CJK JP") : QStringLiteral("Noto Sans Mono CJK JP"));
    // The hint guides Qt's substitute when the named family is not installed. Columns filled with
    // blanks line up only in a fixed-width font.
    font.setStyleHint(proportional ? QFont::SansSerif : QFont::Monospace);
    font.setPointSizeF(std::max(9.0, chartstate.statusbar.fontsize));
    return font;
}

std::array<QLabel*, 13> legendlabels(QWidget& window, const QFont& font)
{
    std::array<QLabel*, 13> labels{};
    for (std::size_t k = 0; k < labels.size(); ++k) {
        // The window is the parent and deletes the labels, so the array holds plain pointers
        // without owning them.
        labels[k] = new QLabel(&window);
        labels[k]->setObjectName(QStringLiteral("Label%1").arg(k + 1));
        labels[k]->setFont(font);
        // Without this a label does not paint the palette's background, and the colour key set in
        // showlines would not be seen.
        labels[k]->setAutoFillBackground(true);
    }
    return labels;
}

Tooltip_Form::Tooltip_Form(QWidget& chartwindow, bool proportional)
    : QWidget(&chartwindow, Qt::ToolTip | Qt::WindowDoesNotAcceptFocus), chartwindow_(chartwindow)
{
    // A tool tip is the window type that every platform shows where it is asked, relative to
    // the window it belongs to (a Wayland compositor places a top-level by itself), and that
    // never takes the activation from that window.
    setObjectName("Tooltip_Form");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // close() also deletes the object, so a pointer kept to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    labels_ = legendlabels(*this, legendfont(proportional));
}

void Tooltip_Form::showlines(const legendlines& lines, const legendpopupplace& place)
{
    const double tpp = common::twipsperpixel(chartwindow_);
    // Adding a half rounds positive lengths to the nearest pixel: 204 twips at 15 per pixel are
    // 13.6 and give 14.
    const auto pixels = [tpp](int twips) { return static_cast<int>(twips / tpp + 0.5); };
    const QColor text = common::qtcolour(settings::chartbase_color, palette());
    int top = 0;  // the lines stack in whole pixels
    for (std::size_t k = 0; k < labels_.size(); ++k) {
        QLabel* line = labels_[k];
        QPalette colours = line->palette();
        colours.setColor(QPalette::Window, common::qtcolour(lines[k].background, colours));
        colours.setColor(QPalette::WindowText, text);
        line->setPalette(colours);
        line->setText(QString::fromStdString(lines[k].text));
        line->setGeometry(0, top, pixels(place.width), pixels(place.heights[k]));
        line->setVisible(place.heights[k] > 0);
        top += pixels(place.heights[k]);
    }
    // The height is the sum of the rounded lines, not the rounded total: three lines of 204 twips
    // take 42 pixels, while 612 twips would give 41 and cut off the last row.
    resize(pixels(place.width), top);
    // The place is relative to the chart window, but a window of its own is moved in screen
    // coordinates.
    move(chartwindow_.mapToGlobal(QPoint(pixels(place.left), pixels(place.top))));
    show();
}

}  // namespace qarn::chart
