/*
 * Draws a month as a grid of days, lets the user move about in it and hands the picked date back
 * through the shared DateNum and pickeddate. The constructor builds the widgets and opens on the
 * month of DateNum; the year and month lists and clicks on the grid then change shown_ alone, and
 * the grid repaints from it. Confirming turns shown_ back into DateNum and writes pickeddate.
 * comboloading_ mutes the list handlers while code, not the user, sets the lists.
 */
#include "picking/calendar_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

#include "common/weekday_names.h"
#include "picking/picking_state.h"
#include "platform/clock.h"
#include "platform/notifier.h"

namespace qarn::picking {

/// The weekday strip: the one-character Japanese weekday names, Sunday first.
class CalendarWeekdayStrip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        double column = width() / static_cast<double>(calendarcolumns);
        // One yardstick serves all seven columns, so either every name is cut or none is; left(2)
        // leaves a name of one or two characters unchanged.
        bool cut = painter.fontMetrics().horizontalAdvance("Wed") > column;
        for (int i = 0; i < calendarcolumns; ++i) {
            const std::string_view text = common::weekdayshortname(i + 1);
            QString name = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            if (cut) {
                name = name.left(2);
            }
            // Centres the name in its column: in a strip 350 wide a column is 50, the middle of
            // column 2 is 125, and a name 14 wide starts at 118. Descenders end at nine tenths of
            // the height.
            double left = (i + 0.5) * column - painter.fontMetrics().horizontalAdvance(name) / 2.0;
            painter.drawText(QPointF(left, 0.9 * height() - painter.fontMetrics().descent()), name);
        }
    }
};

/// The day grid: seven columns, six rows, the selected day's cell inverted.
class CalendarMonthPane : public QWidget {
public:
    explicit CalendarMonthPane(calendar_Form& form) : QWidget(&form), form_(form)
    {
        setObjectName("picMonth");
        setMinimumSize(7 * 32, 6 * 24);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const CalendarShown& shown = form_.shown();
        double cw = width() / static_cast<double>(calendarcolumns);
        double ch = height() / static_cast<double>(calendarrows);
        painter.fillRect(rect(), palette().color(QPalette::Base));
        painter.setPen(palette().color(QPalette::Text));
        for (int x = 1; x < calendarcolumns; ++x) {
            painter.drawLine(QPointF(x * cw, 0), QPointF(x * cw, height()));
        }
        for (int y = 1; y < calendarrows; ++y) {
            painter.drawLine(QPointF(0, y * ch), QPointF(width(), y * ch));
        }
        int days = calendarmonthlength(shown.year, shown.month);
        for (int day = 1; day <= days; ++day) {
            CalendarCell cell = calendarcellofday(shown.year, shown.month, day);
            QRectF box(cell.column * cw, cell.row * ch, cw, ch);
            painter.drawText(box, Qt::AlignCenter, QString::number(day));
        }
        // The selected day's cell is shown inverted.
        CalendarCell selected = calendarcellofday(shown.year, shown.month, shown.day);
        // XOR with white flips every colour channel, so background and digits both turn into their
        // complements. It works on pixels already painted and so has to come after the grid and
        // the numbers.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(QRectF(selected.column * cw, selected.row * ch, cw, ch), Qt::white);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            QPointF at = event->position();
            // Pixels become grid units, so the form needs to know nothing of the pane's size: at
            // 350 wide, x = 120 gives 2.4, which lies in column 2.
            form_.picMonth_Click(at.x() * calendarcolumns / width(), at.y() * calendarrows / height());
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            // Qt delivers an ordinary press before the double click, so the day under the pointer
            // has already been through picMonth_Click.
            form_.picMonth_DblClick();
        }
    }

private:
    calendar_Form& form_;
};

calendar_Form::calendar_Form(QWidget* parent) : QDialog(parent)
{
    setObjectName("calendar_Form");
    setWindowTitle("株ぽるてむ（カレンダー）");

    year_ = new QComboBox(this);
    year_->setObjectName("Year_Combo");
    month_ = new QComboBox(this);
    month_->setObjectName("Month_Combo");
    picTitle_ = new CalendarWeekdayStrip(this);
    picTitle_->setObjectName("picTitle");
    picTitle_->setMinimumHeight(20);
    picMonth_ = new CalendarMonthPane(*this);
    auto* ok = new QPushButton("ＯＫ", this);
    auto* cancel = new QPushButton("キャンセル", this);
    auto* today = new QPushButton("今日の日付", this);
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(today, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(year_, &QComboBox::currentIndexChanged, this, [this](int index) { Year_Combo_Click(index); });
    connect(month_, &QComboBox::currentIndexChanged, this, [this](int index) { Month_Combo_Click(index); });

    auto* top = new QHBoxLayout;
    top->addWidget(year_);
    top->addWidget(new QLabel("年", this));
    top->addWidget(month_);
    top->addWidget(new QLabel("月", this));
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(today);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(picTitle_);
    layout->addWidget(picMonth_, 1);
    layout->addLayout(buttons);

    // Form_Load: the lists once, then the date the calendar opens on.
    comboloading_ = true;
    for (int year = calendarfirstyear; year <= calendarlastyear; ++year) {
        year_->addItem(QString::number(year));
    }
    for (int month = 1; month <= 12; ++month) {
        month_->addItem(QString::number(month));
    }
    comboloading_ = false;
    // Cancelling leaves 0 here, and the calendar then opens on today.
    if (DateNum == 0) {
        DateNum = platform::today();
    }
    shownfromdate();
}

QWidget* calendar_Form::picMonth() const { return picMonth_; }

void calendar_Form::shownfromdate()
{
    // Setting a list runs its handler, which puts the day back to 1. For 15 March 2024 the year
    // list moves to index 124, and without the flag the 15 would be lost.
    comboloading_ = true;
    shown_ = calendarshownof(DateNum);
    year_->setCurrentIndex(shown_.year - calendarfirstyear);
    month_->setCurrentIndex(shown_.month - 1);
    comboloading_ = false;
    picMonth_->update();
}

void calendar_Form::Year_Combo_Click(int index)
{
    // Index -1 means the list has no current entry.
    if (comboloading_ || index < 0) {
        return;
    }
    shown_.year = calendarfirstyear + index;
    // Day 1 exists in every month, whereas a kept 29 February would not exist in most years.
    shown_.day = 1;
    picMonth_->update();
}

void calendar_Form::Month_Combo_Click(int index)
{
    if (comboloading_ || index < 0) {
        return;
    }
    shown_.month = index + 1;
    shown_.day = 1;
    picMonth_->update();
}

void calendar_Form::picMonth_Click(double x, double y)
{
    // Floor, not a plain cast: -0.3 would truncate to column 0, but floors to -1 and fails the
    // range check below.
    CalendarCell cell{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
    std::optional<int> day;
    if (cell.column >= 0 && cell.column < calendarcolumns && cell.row >= 0 && cell.row < calendarrows) {
        day = calendardayatcell(shown_.year, shown_.month, cell);
    }
    if (!day) {
        platform::notifier().beep();
        return;
    }
    shown_.day = *day;
    picMonth_->update();
}

void calendar_Form::picMonth_DblClick() { confirm(); }

void calendar_Form::Command1_Click() { confirm(); }

void calendar_Form::confirm()
{
    // DateNum comes first because pickeddate is its formatted text. Nothing else in this dialog
    // writes pickeddate, so it stays as the caller left it unless the user confirms.
    DateNum = calendardateof(shown_);
    pickeddate = platform::formatDate(DateNum);
    accept();
}

void calendar_Form::Command2_Click()
{
    DateNum = 0;
    reject();
}

void calendar_Form::Command3_Click()
{
    // Moves DateNum at once, but the dialog stays open and pickeddate waits for a confirmation.
    DateNum = platform::today();
    shownfromdate();
}

void calendarshow(QWidget* parent)
{
    calendar_Form window(parent);
    window.exec();
}

}  // namespace qarn::picking
