#pragma once
// The month grid of the calendar: seven columns, Sunday first, six rows; the first of the
// month stands in the column of its weekday in the first row.

#include <optional>
#include <string>

#include "platform/dates.h"

namespace qarn::picking {

constexpr int calendarcolumns = 7;
constexpr int calendarrows = 6;
constexpr int calendarfirstyear = 1900;
constexpr int calendarlastyear = 2100;

/// Weekday of the first of the month, 1 Sunday to 7 Saturday.
int calendarfirstweekday(int year, int month);
/// Days of the month: from its first to the first of the next month.
int calendarmonthlength(int year, int month);

/// A cell of the grid, column and row counted from 0.
struct CalendarCell {
    int column = 0;
    int row = 0;
    bool operator==(const CalendarCell&) const = default;
};

/// The cell of a day of the month.
CalendarCell calendarcellofday(int year, int month, int day);
/// The day in a cell; none before the first or after the last day of the month.
std::optional<int> calendardayatcell(int year, int month, CalendarCell cell);

/// The year, month and day the calendar shows for a date, and back.
struct CalendarShown {
    int year = 0;
    int month = 1;
    int day = 1;
};
CalendarShown calendarshownof(platform::DateTime date);
platform::DateTime calendardateof(const CalendarShown& shown);

}  // namespace qarn::picking
