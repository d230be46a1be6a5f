#pragma once
// The calendar calendar_Form: a modal dialog in which the user picks a date from a month
// grid. Callers empty pickeddate, show it with calendarshow and take pickeddate when it is
// not empty afterwards. DateNum keeps the date last confirmed for the next opening.

#include <QDialog>

#include "picking/calendar_month.h"

class QComboBox;

namespace qarn::picking {

class CalendarMonthPane;
class CalendarWeekdayStrip;

class calendar_Form : public QDialog {
    Q_OBJECT
public:
    explicit calendar_Form(QWidget* parent = nullptr);

    void Year_Combo_Click(int index);
    void Month_Combo_Click(int index);
    /// A click on the grid at a point in grid units (one unit per cell).
    void picMonth_Click(double x, double y);
    void picMonth_DblClick();
    void Command1_Click();  // ＯＫ
    void Command2_Click();  // キャンセル
    void Command3_Click();  // 今日の日付

    const CalendarShown& shown() const { return shown_; }
    QComboBox* Year_Combo() const { return year_; }
    QComboBox* Month_Combo() const { return month_; }
    QWidget* picMonth() const;

private:
    void shownfromdate();
    void confirm();

    CalendarShown shown_;
    bool comboloading_ = false;
    QComboBox* year_ = nullptr;
    QComboBox* month_ = nullptr;
    CalendarWeekdayStrip* picTitle_ = nullptr;
    CalendarMonthPane* picMonth_ = nullptr;
};

/// Shows the calendar modally.
void calendarshow(QWidget* parent = nullptr);

}  // namespace qarn::picking
