#pragma once
// Dates and times as day counts: day 0 is 1899-12-30, the fraction is the time of day.
// Stored dates, comparisons and arithmetic all use these counts.

#include <optional>
#include <string>
#include <string_view>

namespace qarn::platform {

using DateTime = double;

struct CalendarDate {
    int year = 1899;
    int month = 12;
    int day = 30;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

/// Day count of a calendar date; months and days outside their range roll over
/// (month 13 is January of the next year, day 0 the last day of the previous month).
DateTime dateSerial(int year, int month, int day);
/// Fraction of a day for a time; hours of 24 and more give a count above one day.
DateTime timeSerial(int hour, int minute, int second);

/// True for a day count from 0100-01-01 to 9999-12-31 (a time of day included). The
/// conversions below treat any other value (a NaN or a huge number read from a damaged
/// file) as day 0.
bool isDateValue(DateTime value);

CalendarDate calendarDate(DateTime value);
/// Time of day of a day count, to the nearest second.
TimeOfDay timeOfDay(DateTime value);
/// Whole days of a day count (the date without its time).
DateTime dateOnly(DateTime value);

/// Weekday number: 1 Sunday, 2 Monday ... 7 Saturday.
int weekday(DateTime value);
bool isLeapYear(int year);
int daysInMonth(int year, int month);

/// "yyyy/mm/dd".
std::string formatDate(DateTime value);
/// A date as a window shows it: "yyyy/mm/dd", and nothing for day 0, which a record that
/// holds no date keeps (a ranking header before the first run). Files keep formatDate's
/// "1899/12/30" for it.
std::string formatShownDate(DateTime value);
/// "yyyymmdd", the form of dated file names.
std::string formatDateCompact(DateTime value);
/// "hh:nn:ss".
std::string formatTime(DateTime value);
/// "yyyy/mm/dd hh:nn:ss".
std::string formatDateTime(DateTime value);
/// "yyyy年mm月dd日".
std::string formatDateKanji(DateTime value);

/// Reads "yyyy/mm/dd", "yyyy/m/d", "yyyy-mm-dd" or "yyyymmdd"; nothing for other texts or
/// impossible dates.
std::optional<DateTime> parseDate(std::string_view text);
/// Reads "h:mm", "hh:mm:ss"; hours up to 32 are allowed (evening sessions after midnight).
std::optional<DateTime> parseTime(std::string_view text);

}  // namespace qarn::platform
