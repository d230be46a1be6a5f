#include "app/qt_status_panels.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "chart/chart_layout.h"
#include "chart/chart_state.h"
#include "chart/composite_lines.h"
#include "common/qt_window_helpers.h"

namespace qarn::app {

namespace {

/// The steps, in points, by which the font goes down to fit.
constexpr double fontstep = 0.25;
/// The width of a blank panel where the bar has room for it.
constexpr int blankpanelwidth = 80;
/// The room between two panels of a row, as the bar leaves between its own widgets.
constexpr int panelspacing = 6;

/// The names of the figures a composite chart's readout shows, from panel 4 to 9: its lines
/// that have a formula, as the settings name them.
std::vector<QString> compositereadoutnames(int chart)
{
    constexpr std::size_t figurepanels = 6;
    std::vector<QString> names;
    for (const chart::compositeline& line : chart::compositechartof(chart).lines) {
        if (!line.formula->empty() && names.size() < figurepanels) {
            names.push_back(QString::fromStdString(*line.name));
        }
    }
    return names;
}

/// The names of the figures of every readout whose names can be wide: the prices' readout
/// and those of the daily, weekly and monthly composite charts.
std::vector<std::vector<QString>> readoutnames()
{
    std::vector<std::vector<QString>> readouts{
        {QStringLiteral("始値"), QStringLiteral("高値"), QStringLiteral("安値"), QStringLiteral("終値"),
         QStringLiteral("前日比"), QStringLiteral("出来高")}};
    for (int chart = 1; chart <= 3; ++chart) {
        readouts.push_back(compositereadoutnames(chart));
    }
    return readouts;
}

/// The texts of a readout whose date and figures fill their fields: the two blank panels,
/// the date, then each figure of ten characters after its name.
std::vector<QString> widestreadout(const std::vector<QString>& names)
{
    std::vector<QString> texts{QString(21, ' '), QString(21, ' '), QStringLiteral("日付 0000/00/00")};
    for (const QString& name : names) {
        texts.push_back(name + QStringLiteral(" 0000000000"));
    }
    return texts;
}

/// Marks the layout and every layout within it for measuring anew: a widget's new smallest
/// size reaches only the layout that holds the bar's widgets directly, and the layouts
/// around it keep what they measured until the next pass of events lays the bar out.
void invalidateall(QLayout& layout)
{
    for (int i = 0; i < layout.count(); ++i) {
        if (QLayout* inner = layout.itemAt(i)->layout()) {
            invalidateall(*inner);
        }
    }
    layout.invalidate();
}

}  // namespace

/// The panels' rows, the bar's one widget. The bar is as tall as the rows stand, at the font
/// they are given, but its smallest height, which the main window's smallest size holds, is
/// theirs at the readable floor: a window asked narrower and lower than a wide one it stood at
/// is not held to the height of the larger font the wide one gave the readouts. The rows'
/// layout stands on a widget within, as a layout of the holder's own would answer for its
/// height in its place.
class PanelRows : public QWidget {
public:
    explicit PanelRows(QWidget* parent) : QWidget(parent), rows_(new QWidget(this))
    {
        QSizePolicy policy = sizePolicy();
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    QWidget& rows() const { return *rows_; }
    void lowestkeep(int height)
    {
        if (lowest_ != height) {
            lowest_ = height;
            updateGeometry();
        }
    }
    int heightForWidth(int) const override { return std::max(rowsheight(), lowest_); }
    QSize sizeHint() const override { return {rows_->sizeHint().width(), heightForWidth(width())}; }
    QSize minimumSizeHint() const override { return {rows_->minimumSizeHint().width(), lowest_}; }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            updateGeometry();  // the rows' layout measured anew
        }
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent*) override { rows_->setGeometry(rect()); }

private:
    int rowsheight() const { return std::max(rows_->minimumSizeHint().height(), rows_->minimumHeight()); }

    QWidget* rows_;
    int lowest_ = 0;
};

StatusPanels::StatusPanels(QStatusBar& bar)
    : QObject(&bar), bar_(bar), holder_(new PanelRows(&bar)), givensize_(bar.font().pointSizeF())
{
    holder_->setObjectName(QStringLiteral("StatusRows"));
    auto* rows = new QVBoxLayout(&holder_->rows());
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int row = 0; row < 2; ++row) {
        auto* panelrow = new QHBoxLayout;
        panelrow->setContentsMargins(0, 0, 0, 0);
        panelrow->setSpacing(panelspacing);
        rows->addLayout(panelrow);
        rows_.push_back(panelrow);
    }
    rows->addStretch(1);
    for (int i = 1; i <= panelcount; ++i) {
        auto* label = new QLabel(&holder_->rows());
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        panels_.push_back(label);
    }
    rowsarrange(panelcount);
    bar.addPermanentWidget(holder_, 1);
    smallestwidthkeep();
    bar.installEventFilter(this);
}

QLabel* StatusPanels::panel(int number) const { return panels_.at(static_cast<std::size_t>(number - 1)); }

void StatusPanels::show(const chart::statusbarrecord& record)
{
    if (record.fontsize > 0) {
        givensize_ = record.fontsize;
    }
    smallestwidthkeep();
    for (int i = 1; i <= panelcount; ++i) {
        const chart::statuspanelrecord& shown = record.panels[static_cast<std::size_t>(i)];
        settext(*panel(i), QString::fromStdString(shown.text));
        panel(i)->setVisible(shown.shown);
    }
    fit();
}

bool StatusPanels::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &bar_ && event->type() == QEvent::Resize) {
        smallestwidthkeep();  // the window framed, or on another screen
        fit();
    }
    return QObject::eventFilter(watched, event);
}

void StatusPanels::settext(QLabel& panel, const QString& text)
{
    panel.setText(text);
    panel.setMinimumWidth(0);  // no less than its text needs
}

// A blank panel is as wide as all panels once were where the bar has room, and gives up its
// room to the others, down to its frame, where the bar is short of it.
void StatusPanels::blankwidths(bool roomy)
{
    for (QLabel* label : panels_) {
        if (label->text().trimmed().isEmpty()) {
            label->setMinimumWidth(roomy ? blankpanelwidth : 2 * label->frameWidth());
        }
    }
}

void StatusPanels::fit()
{
    const double floor = chart::readablefontsize;
    const int room = bar_.width();
    const bool tworows = room < *std::max_element(readoutwidths_.begin(), readoutwidths_.end());
    // However large the font the readouts ask for, the bar goes as low as its rows at the floor.
    holder_->lowestkeep((tworows ? 2 : 1) * rowheight(floor));
    const double wanted = std::max(tallestfont(tworows ? 2 : 1), floor);
    heightkeep(wanted);
    secondrowkeep(tworows);
    const bool resized = room != fittedroom_ || wanted != fittedwanted_;
    fittedroom_ = room;
    fittedwanted_ = wanted;
    rowsarrange(panelcount);
    // The texts' widths follow the font's size nearly in proportion: where one row cannot hold
    // them at the floor, the panels take two rows at once.
    blankwidths(false);
    if (neededwidth() * floor / holder_->font().pointSizeF() <= room && fontfit(room, wanted, resized)) {
        return;
    }
    rowsarrange(secondrowstart());
    fontfit(room, wanted, true);
}

bool StatusPanels::fontfit(int room, double wanted, bool anew)
{
    const double floor = chart::readablefontsize;
    double size = holder_->font().pointSizeF();
    blankwidths(true);
    int needed = neededwidth();
    if (needed > room) {
        blankwidths(false);
        needed = neededwidth();
    }
    // The font asked for is tried again whenever the bar or that font changed; between, as the
    // readouts change, only where the texts' widths would let the panels fit in it. A smaller
    // font is first sought at the size that proportion gives, then by small steps down until
    // the panels fit.
    if (size != wanted && (size > wanted || anew || needed * wanted / size <= room)) {
        size = wanted;
        setfontsize(size);
        needed = neededwidth();
    }
    if (needed > room) {
        size = std::floor(size * room / needed / fontstep) * fontstep;
    }
    while (needed > room) {
        size = std::max(size, floor);
        setfontsize(size);
        needed = neededwidth();
        if (size <= floor) {
            return needed <= room;
        }
        size -= fontstep;
    }
    return true;
}

void StatusPanels::rowsarrange(std::size_t second)
{
    for (QHBoxLayout* row : rows_) {
        while (QLayoutItem* item = row->takeAt(0)) {
            delete item;
        }
        // The panels stand at the row's right end, as the bar's own permanent widgets do; the
        // first panel, where it is shown, takes what room is left.
        row->addStretch(0);
    }
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        rows_[i < second ? 0 : 1]->addWidget(panels_[i], i == 0 ? 1 : 0);
    }
}

std::size_t StatusPanels::secondrowstart() const
{
    std::vector<std::size_t> filled;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        if (panels_[i]->isVisibleTo(&bar_) && !panels_[i]->text().trimmed().isEmpty()) {
            filled.push_back(i);
        }
    }
    return filled.size() < 2 ? panels_.size() : filled[(filled.size() + 1) / 2];
}

void StatusPanels::secondrowkeep(bool kept)
{
    const int row = panels_.front()->minimumHeight();
    const int height = kept ? 2 * row : 0;
    if (holder_->rows().minimumHeight() != height) {
        holder_->rows().setMinimumHeight(height);
    }
}

// The font asked for, or a smaller one where the main window is too low for the bar's rows in
// it beside the workspace's smallest height: the window is then as low as its size asked, the
// bar at its smallest above none of the workspace.
double StatusPanels::tallestfont(int rows) const
{
    const int room = heightroom();
    double points = givensize_;
    if (rows * rowheight(points) <= room) {
        return points;
    }
    points = std::floor(points * room / (rows * rowheight(points)) / fontstep) * fontstep;
    while (points > chart::readablefontsize && rows * rowheight(points) > room) {
        points -= fontstep;
    }
    return points;
}

// The rows' smallest height, and what the main window stands taller than its smallest size.
int StatusPanels::heightroom() const
{
    const QWidget& window = *bar_.window();
    if (&window == &bar_ || !window.isVisible() || window.layout() == nullptr) {
        return std::numeric_limits<int>::max();
    }
    const int spare = window.height() - window.layout()->totalMinimumSize().height();
    return holder_->minimumSizeHint().height() + std::max(spare, 0);
}

int StatusPanels::rowheight(double points) const
{
    // The line of a readout's name and figures: the Japanese face it falls back on stands
    // taller than the bar's own.
    const int line = QFontMetrics(fontat(points)).boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, QStringLiteral("日付 0")).height();
    const QLabel& label = *panels_.front();
    return line + 2 * (label.frameWidth() + label.margin());
}

QFont StatusPanels::fontat(double points) const
{
    QFont font = holder_->font();
    font.setPointSizeF(points);
    return font;
}

void StatusPanels::setfontsize(double points)
{
    if (holder_->font().pointSizeF() != points) {
        holder_->setFont(fontat(points));
    }
}

// The panels keep the height of the font asked for while the font steps down, so that a
// readout which needs a smaller font leaves the bar's height, and with it the workspace and
// the charts in it, as they are.
void StatusPanels::heightkeep(double points)
{
    if (points == heldsize_) {
        return;
    }
    heldsize_ = points;
    const int height = rowheight(points);
    for (QLabel* label : panels_) {
        if (label->minimumHeight() != height) {
            label->setMinimumHeight(height);
        }
    }
}

// A panel without a smallest width of its own is given no less than its text needs.
int StatusPanels::neededwidth()
{
    invalidateall(*holder_->rows().layout());
    holder_->updateGeometry();
    invalidateall(*bar_.layout());
    return bar_.layout()->minimumSize().width();
}

// The readouts' names change only with the settings: their widths are measured again then.
// The main window stays within the screen: where the screen leaves less than a readout needs
// in one row, the prices' readout too, the bar takes two rows there.
void StatusPanels::smallestwidthkeep()
{
    std::vector<std::vector<QString>> names = readoutnames();
    if (names != measurednames_) {
        measurednames_ = std::move(names);
        readoutwidths_ = readoutwidthsmeasure();
    }
    const int widest = *std::max_element(readoutwidths_.begin(), readoutwidths_.end());
    const int smallest = std::min(widest, screenroom());
    if (bar_.minimumWidth() != smallest) {
        bar_.setMinimumWidth(smallest);
    }
}

int StatusPanels::screenroom() const { return common::windowroom(bar_).width(); }

std::vector<int> StatusPanels::readoutwidthsmeasure()
{
    std::vector<std::pair<QString, bool>> shown;
    for (QLabel* label : panels_) {
        shown.emplace_back(label->text(), label->isVisibleTo(&bar_));
    }
    const double points = holder_->font().pointSizeF();
    setfontsize(chart::readablefontsize);
    rowsarrange(panelcount);
    std::vector<int> widths;
    for (const std::vector<QString>& names : measurednames_) {
        const std::vector<QString> texts = widestreadout(names);
        for (std::size_t i = 0; i < panels_.size(); ++i) {
            settext(*panels_[i], i < texts.size() ? texts[i] : QString());
            panels_[i]->setVisible(i < texts.size());
        }
        blankwidths(false);
        widths.push_back(neededwidth());
    }
    // The readout shown stays as it was.
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        settext(*panels_[i], shown[i].first);
        panels_[i]->setVisible(shown[i].second);
    }
    setfontsize(points);
    return widths;
}

}  // namespace qarn::app
