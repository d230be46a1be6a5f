#include "app/qt_status_panels.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>

#include <algorithm>
#include <cmath>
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

StatusPanels::StatusPanels(QStatusBar& bar)
    : QObject(&bar), bar_(bar), holder_(new QWidget(&bar)), givensize_(bar.font().pointSizeF())
{
    holder_->setObjectName(QStringLiteral("StatusRows"));
    auto* rows = new QVBoxLayout(holder_);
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
        auto* label = new QLabel(holder_);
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
    const double wanted = std::max(givensize_, floor);
    heightkeep(wanted);
    const int room = bar_.width();
    secondrowkeep(room < *std::max_element(readoutwidths_.begin(), readoutwidths_.end()));
    const bool resized = room != fittedroom_ || wanted != fittedwanted_;
    fittedroom_ = room;
    fittedwanted_ = wanted;
    rowsarrange(panelcount);
    // The texts' widths follow the font's size nearly in proportion: where one row cannot hold
    // them at the floor, the panels take two rows at once.
    blankwidths(false);
    if (neededwidth() * floor / bar_.font().pointSizeF() <= room && fontfit(room, wanted, resized)) {
        return;
    }
    rowsarrange(secondrowstart());
    fontfit(room, wanted, true);
}

bool StatusPanels::fontfit(int room, double wanted, bool anew)
{
    const double floor = chart::readablefontsize;
    double size = bar_.font().pointSizeF();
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
    if (holder_->minimumHeight() != height) {
        holder_->setMinimumHeight(height);
    }
}

QFont StatusPanels::fontat(double points) const
{
    QFont font = bar_.font();
    font.setPointSizeF(points);
    return font;
}

void StatusPanels::setfontsize(double points)
{
    if (bar_.font().pointSizeF() != points) {
        bar_.setFont(fontat(points));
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
    // The line of a readout's name and figures: the Japanese face it falls back on stands
    // taller than the bar's own.
    const int line = QFontMetrics(fontat(points)).boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, QStringLiteral("日付 0")).height();
    for (QLabel* label : panels_) {
        const int height = line + 2 * (label->frameWidth() + label->margin());
        if (label->minimumHeight() != height) {
            label->setMinimumHeight(height);
        }
    }
}

// A panel without a smallest width of its own is given no less than its text needs.
int StatusPanels::neededwidth()
{
    invalidateall(*holder_->layout());
    holder_->updateGeometry();
    invalidateall(*bar_.layout());
    return bar_.layout()->minimumSize().width();
}

// The readouts' names change only with the settings: their widths are measured again then.
// The main window stays within the screen: a readout wider than the screen leaves is cut
// there, the prices' readout never.
void StatusPanels::smallestwidthkeep()
{
    std::vector<std::vector<QString>> names = readoutnames();
    if (names != measurednames_) {
        measurednames_ = std::move(names);
        readoutwidths_ = readoutwidthsmeasure();
    }
    const int widest = *std::max_element(readoutwidths_.begin(), readoutwidths_.end());
    const int smallest = std::max(readoutwidths_.front(), std::min(widest, screenroom()));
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
    const double points = bar_.font().pointSizeF();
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
