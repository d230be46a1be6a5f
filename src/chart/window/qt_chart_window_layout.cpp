#include "chart/window/chart_form.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "chart/chart_layout.h"
#include "chart/chart_state.h"
#include "chart/daily_captions.h"
#include "chart/kinds/table_columns.h"
#include "common/qt_colours.h"
#include "common/qt_window_helpers.h"
#include "platform/numbers.h"
#include "platform/qt_canvas.h"
#include "platform/qt_picture_pane.h"
#include "settings/settings.h"
#include "store/system_tables.h"

// The chart window's layout: its controls placed, coloured and fitted to their texts, and
// the window's smallest size.

namespace qarn::chart {

namespace {

void colourwidget(QWidget* widget, const common::ColourPair& colours)
{
    common::setfaceandtext(*widget, QPalette::Window, colours);
    common::setfaceandtext(*widget, QPalette::Base, colours);
    widget->setAutoFillBackground(true);
}

// The chart's fixed cells and side list title: the fixed pair, on the desktop's face its text
// the desktop's where the set one would not read.
common::ColourPair fixedcolours(const QWidget& chart)
{
    return common::colourpair(settings::chartfixbase_color, settings::chartfixchar_color, chart.palette());
}

void colourcanvas(platform::Canvas& canvas)
{
    canvas.setBackColor(static_cast<platform::Color>(settings::chartbase_color) & 0xFFFFFF);
    canvas.setForeColor(static_cast<platform::Color>(settings::chartchar_color) & 0xFFFFFF);
}

/// The height a label needs for the ink of its line to stand within it with a row clear above
/// and below, apart from what lies beside it, the line centred in the label as a label
/// centres it.
int heightneeded(const inkrows& ink) { return std::max(ink.line - 2 * (ink.top - 1), 2 * (ink.bottom + 1) + 2 - ink.line); }

}  // namespace

// The text painted in the font as a label paints it, the Japanese face it falls back on
// included (whose line stands taller than the font's own): the rows its ink covers.
inkrows chart_Form::inkof(const QFont& font, const QString& text)
{
    const auto key = std::make_pair(text, font.pointSize());
    if (const auto found = inks_.find(key); found != inks_.end()) {
        return found->second;
    }
    const QRect box = QFontMetrics(font).boundingRect(QRect(0, 0, 4000, 1000), Qt::AlignLeft | Qt::AlignTop, text);
    QImage picture(box.width() + 2, box.height(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(picture.rect(), Qt::AlignLeft | Qt::AlignTop, text);
    painter.end();
    inkrows ink{box.height(), -1, box.height()};
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(row[x]) > 0) {  // the faint edge of the smoothing too
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                break;
            }
        }
    }
    return inks_[key] = ink;
}

// The captions at the readable floor: a market section's name before the title, the side
// list's titles, and the date range in its fifth of the captions' width.
captionneeds chart_Form::captionneedsmeasure()
{
    QFont font = labels_[1]->font();
    font.setPointSize(readablefontsize);
    const QFontMetrics metrics(font);
    const double tpp = common::twipsperpixel(*this);
    captionneeds needs;
    for (int listing = 1; listing <= 3; ++listing) {
        const QString section = QString::fromStdString(marketsectioncaption(listing).text);
        needs.beforetitle = std::max(needs.beforetitle, metrics.horizontalAdvance(section) * tpp);
    }
    for (const char* list : {"連続表示リスト", "比較表示リスト", "選択銘柄リスト"}) {
        needs.lineheight = std::max(needs.lineheight, heightneeded(inkof(font, QString::fromUtf8(list))) * tpp);
    }
    needs.captionwidth = metrics.horizontalAdvance(QStringLiteral("00/00/00-00/00/00")) * tpp / 0.2;
    needs.pricetablewidth = tablecoverspane_ ? pricetableneed_ : 0;
    return needs;
}

// The window goes no smaller than the size at which its captions stand whole at the readable
// floor, one size whatever the window's own: a taller window narrow for its height narrows its
// side strip and margins instead (the layout), so that every size asked above it is taken at once.
void chart_Form::smallestsizekeep()
{
    const captionneeds needs = captionneedsmeasure();
    const double tpp = common::twipsperpixel(*this);
    const double toolbar = settings::toolbar_check == 1 ? Toolbar1->sizeHint().height() * tpp : 0;
    const double height = chartsmallestheight(needs, toolbar);
    const double width = chartsmallestwidth(needs, settings::ChartList != 0);
    client_->setMinimumSize(static_cast<int>(std::ceil(width / tpp)), static_cast<int>(std::ceil(height / tpp)));
}

void chart_Form::applycolours()
{
    const common::ColourPair plain = common::colourpair(settings::chartbase_color, settings::chartchar_color, palette());
    const common::ColourPair fixed = fixedcolours(*this);
    colourwidget(client_, plain);
    for (std::size_t i = 1; i < labels_.size(); ++i) {
        colourwidget(labels_[i], plain);
    }
    colourwidget(labels_[0], fixed);
    for (QTableWidget* grid : {MSFlexGrid1, MSFlexGrid_List}) {
        colourwidget(grid, plain);
        grid->setStyleSheet(QString("QTableWidget { gridline-color: %1; } QHeaderView::section { background: %2; color: %3; }")
                                .arg(common::qtcolour(settings::chartline_color, palette()).name(), fixed.face.name(), fixed.text.name()));
    }
    for (platform::QtPicturePane* pane : {Picture1, Picture2, Picture3, Picture4}) {
        colourcanvas(pane->canvas());
    }
}

QWidget* chart_Form::workspace() const
{
    const auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = sub != nullptr ? sub->mdiArea() : nullptr;
    return area != nullptr ? area->viewport() : nullptr;
}

void chart_Form::applylayout()
{
    const int tpp = common::twipsperpixel(*this);
    chartlayoutinputs in;
    in.width = client_->width() * tpp;
    in.height = client_->height() * tpp;
    if (const QWidget* area = workspace()) {
        in.workspacewidth = area->width() * tpp;
    }
    QWidget* top = window();
    in.minimised = top != nullptr && top->isMinimized();
    in.mainchartshare = settings::mainchartshare;
    in.captionshare = chartstate.captionshare;
    in.toolbarshown = settings::toolbar_check == 1;
    in.toolbarheight = Toolbar1->sizeHint().height() * tpp;
    in.sidelistshown = settings::ChartList != 0;
    in.sidelistrowsshown = settings::meigaralistshow_number;
    in.listkind = chartstate.personalmode  ? sidelistkind::selected
                  : chartstate.comparemode ? sidelistkind::compare
                                           : sidelistkind::serial;
    in.listcount = chartstate.personalmode ? store::personalworkheader.count
                   : chartstate.comparemode ? chartstate.grouplists.comparecount
                                            : static_cast<int>(chartstate.seriallist.size());
    in.listposition = chartstate.personalmode  ? chartstate.personalposition
                      : chartstate.comparemode ? chartstate.compareposition
                                               : chartstate.serialposition;
    in.needs = captionneedsmeasure();

    applycolours();
    const chartlayout layout = chartwindowlayout(in);
    Toolbar1->setVisible(layout.toolbarvisible);
    for (std::size_t i = 1; i < labels_.size(); ++i) {
        labels_[i]->setVisible(i <= 5 ? layout.upperblockvisible : layout.lowerblockvisible);
    }
    Picture1->setVisible(layout.upperblockvisible);
    Picture2->setVisible(layout.lowerblockvisible);
    if (!layout.complete) {
        return;
    }
    chartstate.layoutunit = layout.layoutunit;
    chartstate.lowerpanewidth = static_cast<int>(layout.picture2.width);
    statusbarlayout(layout, chartstate.statusbar);
    placecontrols(layout);
}

void chart_Form::placecontrols(const chartlayout& layout)
{
    const double tpp = common::twipsperpixel(*this);
    const auto place = [tpp](QWidget* widget, const placement& p) {
        widget->setGeometry(static_cast<int>(platform::roundHalfEven(p.left / tpp)),
                            static_cast<int>(platform::roundHalfEven(p.top / tpp)),
                            static_cast<int>(platform::roundHalfEven(p.width / tpp)),
                            static_cast<int>(platform::roundHalfEven(p.height / tpp)));
        if (p.fontsize > 0) {
            QFont font = widget->font();
            font.setPointSize(p.fontsize);
            widget->setFont(font);
        }
    };
    Toolbar1->setGeometry(0, 0, client_->width(), static_cast<int>(layout.toolbarheight / tpp));
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        place(labels_[i], layout.labels[i]);
        labelfonts_[i] = layout.labels[i].fontsize;
        captionfit(i);
    }
    place(Picture1, layout.picture1);
    place(Picture2, layout.picture2);
    place(Picture3, layout.picture3);
    place(Picture4, layout.picture4);
    for (const auto& [pane, p] : {std::pair{Picture1, layout.picture1}, std::pair{Picture2, layout.picture2},
                                  std::pair{Picture3, layout.picture3}, std::pair{Picture4, layout.picture4}}) {
        pane->canvas().setFontSize(p.fontsize);
    }
    place(MSFlexGrid1, layout.pricetable);
    tablefontsize_ = layout.pricetable.fontsize > 0 ? layout.pricetable.fontsize : MSFlexGrid1->font().pointSize();
    place(VScroll1, layout.pricescroll);
    chartstate.pricetablewidth = MSFlexGrid1->width();
    chartstate.pricetableheight = MSFlexGrid1->height();
    if (!layout.sidelistvisible) {
        labels_[0]->hide();
        MSFlexGrid_List->hide();
        VScroll_List->hide();
        return;
    }
    place(MSFlexGrid_List, layout.sidelist);
    place(VScroll_List, layout.sidescroll);
    MSFlexGrid_List->setRowCount(layout.sidelistrows);
    for (int column = 0; column < 3; ++column) {
        MSFlexGrid_List->setColumnWidth(column, static_cast<int>(layout.sidelistcolumns[column] / tpp));
    }
    MSFlexGrid_List->setColumnHidden(2, true);
    const int rowheight = std::max(1, static_cast<int>(platform::roundHalfEven(layout.sidelistrowheight / tpp)));
    for (int row = 0; row < layout.sidelistrows; ++row) {
        MSFlexGrid_List->setRowHeight(row, rowheight);
    }
    MSFlexGrid_List->clearSelection();
    MSFlexGrid_List->setRangeSelected(
        QTableWidgetSelectionRange(layout.selectionfirstrow, 0, layout.selectionlastrow, 1), true);
    labels_[0]->show();
    MSFlexGrid_List->show();
    VScroll_List->show();
}

void chart_Form::showcaption(std::size_t number, const captionlabel& caption)
{
    QLabel* label = labels_[number];
    label->setText(QString::fromStdString(caption.text));
    captionfit(number);
    if (caption.color) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, common::qtcolour(static_cast<std::int32_t>(*caption.color), palette));
        label->setPalette(palette);
    }
}

// A caption keeps its text within its label: Label1 and Label6 lie partly under the caption
// that follows them (Label2, Label7), and a label's line can stand taller than the label. A
// text wider or taller than the room gets a smaller font than the layout's, measured, down
// to the readable floor: the window's smallest size leaves the captions room at that floor.
void chart_Form::captionfit(std::size_t number)
{
    QLabel* label = labels_[number];
    int size = labelfonts_[number];
    if (size <= 0) {
        return;
    }
    int room = label->width();
    if (number == 1 || number == 6) {
        room = std::min(room, labels_[number + 1]->x() - label->x());
    }
    QFont font = label->font();
    font.setPointSize(size);
    const auto fits = [&] {
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(label->text()) > room) {
            return false;
        }
        // A line no taller than the label holds its ink: only a taller one is looked at.
        const int line = metrics.boundingRect(QRect(0, 0, 4000, 1000), Qt::AlignLeft | Qt::AlignTop, label->text()).height();
        return line <= label->height() || heightneeded(inkof(font, label->text())) <= label->height();
    };
    while (size > readablefontsize && !fits()) {
        font.setPointSize(--size);
    }
    label->setFont(font);
}

void chart_Form::showcaptions()
{
    const dailycaptionsrecord& captions = chartstate.dailycaptions;
    for (std::size_t i = 0; i < captions.labels.size(); ++i) {
        showcaption(i, captions.labels[i]);
    }
    if (!captions.windowcaption.empty()) {
        setWindowTitle(QString::fromStdString(captions.windowcaption));
    }
    const lowercaptionsrecord& lower = chartstate.lowercaptions;
    if (lower.written) {
        for (std::size_t i = 0; i < lower.labels.size(); ++i) {
            showcaption(6 + i, lower.labels[i]);
            // Label12 spans the places of Label8 and Label11: a caption with text lies on top.
            if (!lower.labels[i].text.empty()) {
                labels_[6 + i]->raise();
            }
        }
        const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        labels_[8]->setAlignment(alignments[static_cast<int>(lower.label8alignment)] | Qt::AlignVCenter);
        setWindowTitle(QString::fromStdString(lower.windowcaption));
        if (lower.paneshown) {
            MSFlexGrid1->hide();
            VScroll1->hide();
            if (tablecoverspane_) {
                Picture2->show();
                tablecoverspane_ = false;
                smallestsizekeep();  // the table's room is given up
            }
        }
    }
    pricetablepageshow();
    // The price-band panels lie over the panes while the drawings show them.
    Picture3->setVisible(chartstate.pricebandpanelshown);
    Picture4->setVisible(chartstate.lowerbandpanelshown);
    statusbarshow();
}

// The width each column of the page needs to show its widest text whole in the font, with
// the cells' text margins, the grid line and a pixel for the advances' fractions.
std::vector<int> chart_Form::pricetableneeds(const pricetablepagerecord& page, const QFont& font) const
{
    const QFontMetricsF metrics(font);
    const int margin = MSFlexGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, MSFlexGrid1) + 1;
    const int besides = 2 * margin + 2;
    std::vector<int> needs(page.columnwidths.size(), 0);
    for (const std::vector<std::string>& row : page.cells) {
        for (std::size_t c = 0; c < row.size() && c < needs.size(); ++c) {
            const int text = static_cast<int>(std::ceil(metrics.horizontalAdvance(QString::fromStdString(row[c]))));
            needs[c] = std::max(needs[c], text + besides);
        }
    }
    return needs;
}

// The grid's font for the page: the layout's, or smaller until the page's texts fit the
// grid's width together, down to the readable floor; gives the widths the columns' texts
// need in it.
std::vector<int> chart_Form::pricetablefont(const pricetablepagerecord& page, int room)
{
    QFont font = MSFlexGrid1->font();
    if (tablefontsize_ > 0) {
        font.setPointSize(tablefontsize_);
    }
    std::vector<int> needs = pricetableneeds(page, font);
    while (std::accumulate(needs.begin(), needs.end(), 0) > room && font.pointSize() > readablefontsize) {
        font.setPointSize(font.pointSize() - 1);
        needs = pricetableneeds(page, font);
    }
    MSFlexGrid1->setFont(font);
    QFont floor = font;
    floor.setPointSize(readablefontsize);
    pricetableneedkeep(font.pointSize() == readablefontsize ? needs : pricetableneeds(page, floor));
    return needs;
}

// The window keeps the room the page's texts need at the readable floor: a page that needs
// more, or less, than the last gives the window another smallest size and layout, once the
// page is shown.
void chart_Form::pricetableneedkeep(const std::vector<int>& floorneeds)
{
    const int inside = std::accumulate(floorneeds.begin(), floorneeds.end(), 0);
    const double need = (inside + 2 * MSFlexGrid1->frameWidth()) * common::twipsperpixel(*this);
    if (need == pricetableneed_) {
        return;
    }
    pricetableneed_ = need;
    QMetaObject::invokeMethod(
        this,
        [this] {
            smallestsizekeep();
            Form_Resize();
        },
        Qt::QueuedConnection);
}

// The page's column widths, their rounding's leftover given to (or taken from) the widest, so
// that they fill the grid's inside.
std::vector<int> chart_Form::pricetablewidthsinside(std::vector<int> widths) const
{
    const int room = MSFlexGrid1->contentsRect().width();
    if (!widths.empty() && room > 0) {
        const int sum = std::accumulate(widths.begin(), widths.end(), 0);
        int& widest = *std::max_element(widths.begin(), widths.end());
        widest = std::max(0, widest + room - sum);
    }
    return widths;
}

// The page the last table fill described, put into the grid in one go with repainting off.
void chart_Form::pricetablepageshow()
{
    pricetablepagerecord& page = chartstate.pricetablepage;
    if (!page.written) {
        return;
    }
    page.written = false;
    MSFlexGrid1->setUpdatesEnabled(false);
    const int rows = static_cast<int>(page.cells.size());
    const int columns = static_cast<int>(page.columnwidths.size());
    MSFlexGrid1->clear();
    MSFlexGrid1->setRowCount(rows);
    MSFlexGrid1->setColumnCount(columns);
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const common::ColourPair fixed = fixedcolours(*this);
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const std::vector<int> inside = pricetablewidthsinside(page.columnwidths);
    const std::vector<int> widths =
        columnwidthsfitted(inside, pricetablefont(page, std::accumulate(inside.begin(), inside.end(), 0)));
    for (int c = 0; c < columns; ++c) {
        MSFlexGrid1->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    }
    for (int r = 0; r < rows; ++r) {
        MSFlexGrid1->setRowHeight(r, page.rowheights[static_cast<std::size_t>(r)]);
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(page.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
            const Qt::Alignment across =
                r == 0 ? Qt::AlignHCenter : alignments[static_cast<int>(page.alignments[static_cast<std::size_t>(c)])];
            item->setTextAlignment(across | Qt::AlignVCenter);
            if (r == 0) {
                item->setBackground(fixed.face);
                item->setForeground(fixed.text);
            }
            MSFlexGrid1->setItem(r, c, item);
        }
    }
    MSFlexGrid1->setCurrentCell(rows - 1, 0);
    MSFlexGrid1->setRangeSelected(QTableWidgetSelectionRange(rows - 1, 0, rows - 1, columns - 1), true);
    {
        const QSignalBlocker blocker(VScroll1);
        VScroll1->setPageStep(page.pagestep);
        VScroll1->setMaximum(page.maximum);
    }
    Picture2->hide();
    tablecoverspane_ = true;
    VScroll1->show();
    MSFlexGrid1->show();
    MSFlexGrid1->setUpdatesEnabled(true);
}

void chart_Form::statusbarshow()
{
    if (onstatusbarchanged) {
        onstatusbarchanged();
    }
}

}  // namespace qarn::chart
