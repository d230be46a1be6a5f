/*
 * Converts between days of a month and cells of the grid, and between dates and their year, month
 * and day. Everything rests on the weekday of the first, so the two cell functions are exact
 * inverses for the days of the month.
 */
#include "picking/calendar_month.h"

namespace qarn::picking {

int calendarfirstweekday(int year, int month)
{
    return platform::weekday(platform::dateSerial(year, month, 1));
}

int calendarmonthlength(int year, int month)
{
    platform::DateTime first = platform::dateSerial(year, month, 1);
    platform::DateTime next = month == 12 ? platform::dateSerial(year + 1, 1, 1)
                                          : platform::dateSerial(year, month + 1, 1);
    // Date values count days, so the difference of two firsts is the length: 29 for February 2024.
    return static_cast<int>(next - first);
}

CalendarCell calendarcellofday(int year, int month, int day)
{
    // In a month starting on Wednesday (4), day 31 gives k = 34, which is column 5, row 4.
    int k = calendarfirstweekday(year, month) - 1 + day;  // 1 to 42
    return {(k - 1) % calendarcolumns, (k - 1) / calendarcolumns};
}

std::optional<int> calendardayatcell(int year, int month, CalendarCell cell)
{
    int k = calendarcolumns * cell.row + cell.column + 1;
    int w = calendarfirstweekday(year, month);
    int day = k - w + 1;
    if (k < w || day > calendarmonthlength(year, month)) {
        return std::nullopt;
    }
    return day;
}

CalendarShown calendarshownof(platform::DateTime date)
{
    platform::CalendarDate parts = platform::calendarDate(date);
    return {parts.year, parts.month, parts.day};
}

platform::DateTime calendardateof(const CalendarShown& shown)
{
    return platform::dateSerial(shown.year, shown.month, shown.day);
}

}  // namespace qarn::picking
