#include "minutechart/tooltip2_form.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>
#include <cmath>

#include "chart/captions/tooltip_form.h"
#include "chart/chart_state.h"
#include "common/qt_colours.h"
#include "common/qt_window_helpers.h"
#include "platform/qt_kept_window.h"
#include "settings/settings.h"

namespace qarn::minutechart {

namespace {

platform::KeptWindow<Tooltip2_Form>& loadedpopup()
{
    static platform::KeptWindow<Tooltip2_Form> popup;
    return popup;
}

/// The rows' font: fixed pitch at the designed 9 points, whatever the size of the chart
/// window's legends, so that the widths measured in the caller's font leave room for it.
QFont rowfont()
{
    QFont font(QStringLiteral("Noto Sans Mono CJK JP"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(9);
    return font;
}

/// The rows' line height in twips.
int rowlineheight(const QWidget& window)
{
    const QFontMetricsF metrics(rowfont());
    return static_cast<int>(std::ceil(metrics.height())) * common::twipsperpixel(window);
}

}  // namespace

Tooltip2_Form::Tooltip2_Form(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("Tooltip2_Form");
    setWindowTitle(QStringLiteral("株ぽるてむ（分足情報）"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);  // the real-time window keeps the keyboard
    labels_ = chart::legendlabels(*this, rowfont());
    Form_Load();
}

void Tooltip2_Form::Form_Load()
{
    chart::legendlines flags;
    for (std::size_t k = 0; k < flags.size(); ++k) {
        flags[k].shown = chart::chartstate.captionpress.legendlineflag[k] == 1;
    }
    const auto none = [](const std::string&) { return 0.0; };
    place(minuteinfolayout(flags, none, common::twipsperpixel(*this), rowlineheight(*this)));
}

void Tooltip2_Form::setbackgrounds(const chart::legendlines& lines, int count)
{
    for (int k = 0; k < count; ++k) {
        QLabel* row = labels_.at(static_cast<std::size_t>(k));
        QPalette colours = row->palette();
        colours.setColor(QPalette::Window, common::qtcolour(lines[static_cast<std::size_t>(k)].background, colours));
        row->setPalette(colours);
    }
}

void Tooltip2_Form::showrows(const chart::legendlines& lines, const minuteinfoplace& rows)
{
    for (std::size_t k = 0; k + 1 < labels_.size(); ++k) {
        QPalette colours = labels_[k]->palette();
        colours.setColor(QPalette::WindowText, common::qtcolour(settings::chartbase_color, colours));
        labels_[k]->setPalette(colours);
        labels_[k]->setText(QString::fromStdString(lines[k].text));
    }
    place(rows);
}

void Tooltip2_Form::place(const minuteinfoplace& rows)
{
    const double tpp = common::twipsperpixel(*this);
    const auto pixels = [tpp](int twips) { return static_cast<int>(twips / tpp + 0.5); };
    int top = 0;  // the rows stack in whole pixels
    for (std::size_t k = 0; k < labels_.size(); ++k) {
        const int height = pixels(rows.heights[k]);
        // Row 13 keeps its width: no row of this window ever uses it.
        const int width = k + 1 < labels_.size() ? pixels(rows.width) : labels_[k]->width();
        labels_[k]->setGeometry(0, top, width, height);
        labels_[k]->setVisible(height > 0);
        top += height;
    }
    // The window manager draws the title bar and borders around this client area, so the
    // two row heights the height reserves for them are not added inside it.
    resize(std::max(1, pixels(rows.width)), std::max(1, top));
}

void Tooltip2_Form::closeEvent(QCloseEvent* event)
{
    minuteinfopopupclosed = true;
    chart::chartstate.tooltipalways = false;
    loadedpopup().keep(nullptr);  // unloaded now, though deleted only when events run
    event->accept();
}

void minuteinfopopup(QWidget& caller)
{
    std::array<std::uint8_t, 13>& flags = chart::chartstate.captionpress.legendlineflag;
    flags.fill(0);
    const minuteinforows rows = minuteinfolines();
    if (rows.rowcount == 0) {
        return;
    }
    for (std::size_t k = 0; k < flags.size(); ++k) {
        flags[k] = rows.lines[k].shown ? 1 : 0;
    }
    Tooltip2_Form* popup = &loadedpopup().made([&caller] { return new Tooltip2_Form(caller.window()); });
    popup->setbackgrounds(rows.lines, rows.rowcount);
    if (!chart::legendhastext(rows.lines)) {
        return;
    }
    const QFontMetricsF metrics(caller.font());
    const auto extent = [&metrics](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
    };
    popup->showrows(rows.lines,
                    minuteinfolayout(rows.lines, extent, common::twipsperpixel(caller), rowlineheight(*popup)));
    popup->show();
    popup->raise();
}

Tooltip2_Form* minuteinfopopupwindow() { return loadedpopup().get(); }

void minuteinfopopupunload()
{
    if (Tooltip2_Form* popup = loadedpopup().get()) {
        popup->close();
    }
}

}  // namespace qarn::minutechart
