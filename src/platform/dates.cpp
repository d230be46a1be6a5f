/*
 * Turns calendar dates and clock times into day counts and back, and writes and reads them as
 * text. On the way out, a value outside the date range becomes day 0 and the rest is rounded to
 * the whole second before it is split, so the date and the time shown for one value agree. On the
 * way in, the parsers check each field and then build the count with dateSerial or timeSerial.
 */
#include "platform/dates.h"

#include <cmath>
#include <cstdio>

#include "platform/numbers.h"

namespace qarn::platform {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long daysFromCivil(long long year, unsigned month, unsigned day)
{
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day is the last day of its year.
    year -= month <= 2;
    // Division truncates toward zero, so negative years are shifted first: year -1 gives era -1
    // and year 399 of that era.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    // Days before the month, from March: March gives 0, April 31, May 61. The -3 wraps in unsigned
    // arithmetic and comes out right.
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days. 1970-01-01 is era 4, year 369, day 306, thus 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

// The inverse of daysFromCivil, through the same years that begin in March.
CalendarDate civilFromDays(long long days)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    // The corrections take out the leap days before dividing. Day 1460 is the leap day that ends
    // year 3: 1460 - 1 = 1459, and 1459 / 365 is 3, where the bare division would give 4.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long year = static_cast<long long>(yearOfEra) + era * 400;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    // Months 1 and 2 end a year counted from March, so their calendar year is one higher.
    return {static_cast<int>(year + (month <= 2)), static_cast<int>(month), static_cast<int>(day)};
}

// 1899-12-30 is 25569 days before 1970-01-01.
constexpr long long epochOffset = 25569;

// The day counts of 0100-01-01 and of the day after 9999-12-31.
constexpr DateTime firstDate = -657434;
// An exclusive bound, so that any time of day on the last date is still in range.
constexpr DateTime pastLastDate = 2958466;

// A value read from a file may be anything; outside the date range it converts as day 0.
DateTime usable(DateTime value) { return isDateValue(value) ? value : 0; }

// The value's seconds from day 0 rounded half away from zero, as roundHalfAway rounds
// them, in integers: the seconds of a date value lie far below 2^53, so their truncation
// and the fraction it leaves are exact. A time of day is taken at every tick of a replay.
long long wholeSeconds(DateTime value)
{
    const double seconds = usable(value) * 86400.0;
    const auto whole = static_cast<long long>(seconds);
    const double fraction = seconds - static_cast<double>(whole);
    // The cast truncates toward zero, so the fraction has the sign of the value: -0.6 seconds
    // truncates to 0 and becomes -1.
    return whole + (fraction >= 0.5 ? 1 : 0) - (fraction <= -0.5 ? 1 : 0);
}

}  // namespace

bool isDateValue(DateTime value) { return std::isfinite(value) && value >= firstDate && value < pastLastDate; }

DateTime dateSerial(int year, int month, int day)
{
    // Months outside 1..12 roll into neighbouring years; days roll from the month's first.
    long long monthIndex = static_cast<long long>(year) * 12 + (month - 1);
    // Rounds down for negative indexes too, which keeps the month below within 1..12.
    long long normalYear = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    // For (2023, 14, 0) the index is 24289, which is year 2024 and month 2; day 0 then steps back
    // from February 1 to 2024-01-31.
    unsigned normalMonth = static_cast<unsigned>(monthIndex - normalYear * 12) + 1;
    return static_cast<DateTime>(daysFromCivil(normalYear, normalMonth, 1) + epochOffset + day - 1);
}

DateTime timeSerial(int hour, int minute, int second)
{
    // The double factors keep large hours from overflowing: 25:30:00 is 91800 / 86400 = 1.0625.
    return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

CalendarDate calendarDate(DateTime value)
{
    value = usable(value);
    // Round to the second first so that 23:59:59.9999 does not fall into the next day.
    double seconds = roundHalfAway(value * 86400.0);
    // The floor matters before day 0: -0.25 belongs to day -1, 1899-12-29, where truncation would
    // give day 0.
    return civilFromDays(static_cast<long long>(std::floor(seconds / 86400.0)) - epochOffset);
}

TimeOfDay timeOfDay(DateTime value)
{
    // The remainder of a negative count is negative, so a day is added: -0.25 is -21600 seconds,
    // which becomes 64800, or 18:00:00.
    const long long inDay = (wholeSeconds(value) % 86400 + 86400) % 86400;
    return {static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60)};
}

DateTime dateOnly(DateTime value)
{
    value = usable(value);
    // Rounds before the floor as calendarDate does, so both name the same day.
    return std::floor(roundHalfAway(value * 86400.0) / 86400.0);
}

int weekday(DateTime value)
{
    // Day 0 (1899-12-30) was a Saturday.
    long long days = static_cast<long long>(dateOnly(value));
    // Day 0 gives index 6 and so 7, Saturday; day 2 gives index 1 and so 2, Monday. The second
    // remainder keeps days before day 0 within 0..6.
    long long index = ((days + 6) % 7 + 7) % 7;  // 0 = Sunday
    return static_cast<int>(index) + 1;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) {
        return 29;
    }
    // The index wraps month 0 to December and month 13 to January.
    return days[(month - 1 + 12) % 12];
}

std::string formatDate(DateTime value)
{
    CalendarDate date = calendarDate(value);
    // The last half second of 9999-12-31 rounds up to the year 10000, which does not fit the four
    // places below.
    if (date.year < 0 || date.year > 9999) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d", date.year, date.month, date.day);
        return buffer;
    }
    // Written digit by digit: exports write a date on each of millions of lines.
    std::string text = "0000/00/00";
    // Fills the places leftwards from just before end, so short numbers keep their leading zeros.
    auto put = [&text](std::size_t end, int number, int digits) {
        for (; digits > 0; --digits, number /= 10) {
            text[--end] = static_cast<char>('0' + number % 10);
        }
    };
    put(4, date.year, 4);
    put(7, date.month, 2);
    put(10, date.day, 2);
    return text;
}

std::string formatShownDate(DateTime value)
{
    // Compares days only, so day 0 with a time of day gives nothing, and so does a value outside
    // the date range.
    return calendarDate(value) == calendarDate(0) ? std::string() : formatDate(value);
}

std::string formatDateCompact(DateTime value)
{
    CalendarDate date = calendarDate(value);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", date.year, date.month, date.day);
    return buffer;
}

std::string formatTime(DateTime value)
{
    // "hh:mm:ss": every field of a time of day has two digits.
    const TimeOfDay time = timeOfDay(value);
    std::string text = "00:00:00";
    for (const auto& [at, field] : {std::pair{0, time.hour}, {3, time.minute}, {6, time.second}}) {
        text[at] = static_cast<char>('0' + field / 10);
        text[at + 1] = static_cast<char>('0' + field % 10);
    }
    return text;
}

std::string formatDateTime(DateTime value)
{
    return formatDate(value) + " " + formatTime(value);
}

std::string formatDateKanji(DateTime value)
{
    const std::string date = formatDate(value);
    return date.substr(0, 4) + "年" + date.substr(5, 2) + "月" + date.substr(8, 2) + "日";
}

namespace {

// Reads an unsigned decimal run; advances the position.
bool readNumber(std::string_view text, std::size_t& position, std::size_t maxDigits, int& out)
{
    // Stops after maxDigits and leaves further digits to the caller, whose next test then fails on
    // them. The small limits also keep out from overflowing.
    std::size_t start = position;
    out = 0;
    while (position < text.size() && position - start < maxDigits && text[position] >= '0' &&
           text[position] <= '9') {
        out = out * 10 + (text[position] - '0');
        ++position;
    }
    return position > start;
}

std::optional<DateTime> validDate(int year, int month, int day)
{
    // The month is tested before daysInMonth is asked. Years below 100 lie before the first date
    // that isDateValue accepts.
    if (year < 100 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) {
        return std::nullopt;
    }
    return dateSerial(year, month, day);
}

}  // namespace

std::optional<DateTime> parseDate(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int year = 0, month = 0, day = 0;
    std::size_t position = 0;
    // "2024/1/5" has eight characters too, so the length alone does not tell the undivided form.
    if (text.size() == 8 && text.find_first_not_of("0123456789") == std::string_view::npos) {
        readNumber(text, position, 4, year);
        readNumber(text, position, 2, month);
        readNumber(text, position, 2, day);
        return validDate(year, month, day);
    }
    if (!readNumber(text, position, 4, year) || position >= text.size()) {
        return std::nullopt;
    }
    char separator = text[position];
    if (separator != '/' && separator != '-') {
        return std::nullopt;
    }
    ++position;
    // Both separators must be the same: "2024/01-05" is refused.
    if (!readNumber(text, position, 2, month) || position >= text.size() || text[position] != separator) {
        return std::nullopt;
    }
    ++position;
    if (!readNumber(text, position, 2, day) || position != text.size()) {
        return std::nullopt;
    }
    return validDate(year, month, day);
}

std::optional<DateTime> parseTime(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int hour = 0, minute = 0, second = 0;
    std::size_t position = 0;
    if (!readNumber(text, position, 2, hour) || position >= text.size() || text[position] != ':') {
        return std::nullopt;
    }
    ++position;
    // One digit is enough, so "9:5" reads as 09:05.
    if (!readNumber(text, position, 2, minute)) {
        return std::nullopt;
    }
    // Seconds may be left out and then stay 0, but a second colon must be followed by them and by
    // nothing else.
    if (position < text.size()) {
        if (text[position] != ':') {
            return std::nullopt;
        }
        ++position;
        if (!readNumber(text, position, 2, second) || position != text.size()) {
            return std::nullopt;
        }
    }
    if (hour > 32 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return timeSerial(hour, minute, second);
}

}  // namespace qarn::platform
