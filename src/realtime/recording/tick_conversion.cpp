#include "realtime/recording/tick_conversion.h"

#include <array>
#include <deque>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "common/number_helpers.h"
#include "common/session_time.h"
#include "common/text_split.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "realtime/recording/replay_ticks.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/ramdisk_copy.h"

namespace qarn::realtime {

namespace {

constexpr int rowsperyield = 200;

/// The dated range of a conversion: from 07:00 of the first day to the session of the last.
struct tickrange {
    platform::DateTime from = 0;
    platform::DateTime last = 0;
};

enum class linefate { used, skipped, ends };

/// A line's columns, from 0, as views into the line.
using linecolumns = std::vector<std::string_view>;

/// The date a line's first column reads as, the line before's taken again where the
/// column repeats its text, as it does on most lines of a file.
class linedates {
public:
    std::optional<platform::DateTime> of(std::string_view text)
    {
        if (!read_ || text != text_) {
            text_ = text;
            date_ = platform::parseDate(text);
            read_ = true;
        }
        return date_;
    }

private:
    bool read_ = false;
    std::string_view text_;
    std::optional<platform::DateTime> date_;
};

/// A line's date and time when its first two columns are a date and a time.
std::optional<std::pair<platform::DateTime, platform::DateTime>> linemoment(const linecolumns& columns,
                                                                            linedates& dates)
{
    if (columns.size() < 2) {
        return std::nullopt;
    }
    const std::optional<platform::DateTime> date = dates.of(columns[0]);
    const std::optional<platform::DateTime> time = platform::parseTime(columns[1]);
    if (!date || !time || *time >= 1) {
        return std::nullopt;
    }
    return std::make_pair(*date, *time);
}

/// In range: at or after 07:00 of the first day, of a session on or before the last day.
/// A line past the range whose calendar date is after the last day ends the file.
linefate rangefate(platform::DateTime date, platform::DateTime time, const tickrange& range)
{
    const platform::DateTime moment = date + time;
    if (moment >= range.from && common::sessiondatebefore9(moment) <= range.last) {
        return linefate::used;
    }
    return date > range.last ? linefate::ends : linefate::skipped;
}

/// Column n (from 0) as a number; an absent column reads as the filler.
std::optional<float> column(const linecolumns& columns, std::size_t n, std::optional<float> filler)
{
    if (n >= columns.size()) {
        return filler;
    }
    const std::optional<double> value = platform::parseNumber(columns[n]);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

using recordlist = std::vector<tickrecord>;

/// Reads a tick or quote-tick file line by line in the range: each line that build turns
/// into a record is appended in file order.
template <class Build>
void readticklines(const std::string& path, const tickrange& range, Build build)
{
    if (!std::filesystem::exists(path)) {
        return;
    }
    const std::string bytes = common::textfilebytes(path);
    common::TextLineParts lines(bytes, ',');
    linecolumns columns;
    linedates dates;
    while (lines.next(columns)) {
        const auto moment = linemoment(columns, dates);
        if (!moment) {
            continue;
        }
        const linefate fate = rangefate(moment->first, moment->second, range);
        if (fate == linefate::ends) {
            return;
        }
        if (fate == linefate::used) {
            build(columns, moment->first, moment->second);
        }
    }
}

/// The quotes before the openings: price and best ask from column 3, best bid from 4, the
/// quantities from 5 and 6, the totals from 7 and 8 when both are numbers, else 5 and 6.
recordlist readquoteticks(const std::string& path, const tickrange& range)
{
    recordlist quotes;
    readticklines(path, range, [&](const linecolumns& c, platform::DateTime date, platform::DateTime time) {
        const auto ask = column(c, 2, std::nullopt);
        const auto bid = column(c, 3, std::nullopt);
        const auto askq = column(c, 4, std::nullopt);
        const auto bidq = column(c, 5, std::nullopt);
        if (!ask || !bid || !askq || !bidq) {
            return;
        }
        const auto asktotal = column(c, 6, std::nullopt);
        const auto bidtotal = column(c, 7, std::nullopt);
        const bool totals = asktotal && bidtotal;
        quotes.push_back({date, time, *ask, 0, *ask, *bid, *askq, *bidq, totals ? *asktotal : *askq,
                          totals ? *bidtotal : *bidq});
    });
    return quotes;
}

/// The session window of a trade time: 1 morning, 2 afternoon, 3 evening into the night
/// (its hours up to 8 counted from 24 on); 0 outside them. Both ends belong to the window.
int sessionwindow(platform::TimeOfDay clock)
{
    const auto at = [](int hour, int minute, int second) { return (hour * 60 + minute) * 60 + second; };
    const int time = at(clock.hour, clock.minute, clock.second);
    if (time >= at(9, 0, 0) && time <= at(11, 0, 0)) {
        return 1;
    }
    if (time >= at(12, 30, 0) && time <= at(15, 15, 0)) {
        return 2;
    }
    const int night = clock.hour <= 8 ? time + at(24, 0, 0) : time;
    return night >= at(16, 30, 0) && night <= at(32, 59, 59) ? 3 : 0;
}

void putrecord(platform::Bytes& bytes, const tickrecord& r)
{
    const std::size_t start = bytes.size();
    bytes.resize(start + tickrecordlength);
    platform::FieldWriter w(std::span<std::uint8_t>(bytes).subspan(start, tickrecordlength));
    w.real(0, r.date);
    w.real(8, r.time);
    const std::array<float, 8> values = {r.price,       r.quantity,    r.askprice, r.bidprice,
                                         r.askquantity, r.bidquantity, r.asktotal, r.bidtotal};
    for (std::size_t i = 0; i < values.size(); ++i) {
        w.single(16 + 4 * i, values[i]);
    }
}

tickrecord getrecord(std::span<const std::uint8_t> bytes)
{
    const platform::FieldReader r(bytes);
    return {r.real(0),       r.real(8),       r.single(16), r.single(20), r.single(24),
            r.single(28),    r.single(32),    r.single(36), r.single(40), r.single(44)};
}

/// The day's minute file number in the minute folder whose first slot carries the day,
/// from the newest down; nothing when none does.
std::optional<int> minutefileofday(platform::DateTime day)
{
    for (int number = settings::minutefilecount; number >= 1; --number) {
        const std::string path = store::minutefilepath(settings::minutefolder, number, ".dat");
        const platform::RecordFile file(path, store::minuterecordlength, platform::FileAccess::read);
        if (!file.holds(1)) {
            continue;
        }
        const std::vector<platform::DateTime> times = store::minutedatetimes(file.read(1));
        if (!times.empty() && platform::formatDate(times.front()) == platform::formatDate(day)) {
            return number;
        }
    }
    return std::nullopt;
}

/// Empties the stock's record of the day's three minute files: prices without a trade,
/// quantities and quotes zero.
void clearstockminutes(int filenumber, int dataslot)
{
    for (std::string_view extension : store::minutedataextensions) {
        platform::RecordFile file(store::minutefilepath(settings::minutefolder, filenumber, extension),
                                  store::minuterecordlength, platform::FileAccess::write);
        file.lockExclusive();
        file.write(dataslot,
                   extension == ".dat" ? store::emptyminutepricerecord() : store::zerominuterecord());
    }
}

/// The minute slot of a tick's clock time, its hours up to 8 counted from 24 on (as
/// timetominuteslot reads the time so written): 09:00 is slot 1, 08:59 of the next
/// morning slot 1440, every clock time has one.
std::int16_t minuteslotof(platform::DateTime time)
{
    const platform::TimeOfDay clock = platform::timeOfDay(time);
    const int hour = clock.hour <= 8 ? clock.hour + 24 : clock.hour;
    return static_cast<std::int16_t>((hour - 9) * 60 + clock.minute + 1);
}

/// Walks one stock's records from its resume record: the day's ticks into the table, the
/// resume record moved to the first record after them.
void loadstockday(platform::DateTime day, int filenumber, replaystocklist& stocks, int i)
{
    const std::int32_t code = stocks.simstockcodes[i];
    const std::string path = tickdatpath(std::to_string(code));
    if (!std::filesystem::exists(path)) {
        return;
    }
    const platform::RecordFile file(path, tickrecordlength, platform::FileAccess::read);
    const std::int64_t count = file.recordCount();
    const std::int64_t from = stocks.simstockresume[i];
    if (from > count) {
        return;
    }
    const platform::Bytes bytes = file.readRecords(from, count - from + 1);
    bool seen = false;
    std::int32_t ticknumber = 0;
    platform::Money cumulative = 0;
    for (std::int64_t n = from; n <= count; ++n) {
        const tickrecord record = getrecord(platform::recordIn(bytes, n - from + 1, tickrecordlength));
        const platform::DateTime moment = record.date + record.time;
        if (common::sessiondatebefore9(moment) != day) {
            if (seen) {
                stocks.simstockresume[i] = static_cast<std::int32_t>(n);
                return;
            }
            continue;
        }
        if (!seen) {
            clearstockminutes(filenumber, stocks.simstockslots[i]);
            seen = true;
        }
        ++ticknumber;
        cumulative += platform::moneyFromDouble(record.quantity).value_or(0);
        replaytick row;
        row.ticktime = moment;
        row.minutefile = static_cast<std::int16_t>(filenumber);
        row.code = code;
        row.dataslot = stocks.simstockslots[i];
        row.price = record.price;
        row.cumulativevolume = static_cast<float>(1000.0 * platform::moneyToDouble(cumulative));
        row.bestask = record.askprice;
        row.bestbid = record.bidprice;
        row.askquantity = record.askquantity;
        row.bidquantity = record.bidquantity;
        row.asktotal = record.asktotal;
        row.bidtotal = record.bidtotal;
        row.ticknumber = ticknumber;
        row.minuteslot = minuteslotof(record.time);
        replayticktable.push_back(row);
        if (replayticktable.size() % rowsperyield == 0) {
            platform::notifier().yieldToEvents();
        }
    }
}

/// The records the stocks' converted files hold from their resume records on: the most the
/// day's ticks can take, made room for at once rather than by doubling the table.
std::size_t recordsahead(const replaystocklist& stocks)
{
    std::size_t total = 0;
    for (int i = 1; i <= stocks.count(); ++i) {
        std::error_code missing;
        const std::uintmax_t bytes = std::filesystem::file_size(tickdatpath(std::to_string(stocks.simstockcodes[i])), missing);
        const auto from = static_cast<std::uintmax_t>(stocks.simstockresume[i]);
        if (!missing && bytes / tickrecordlength >= from) {
            total += static_cast<std::size_t>(bytes / tickrecordlength - from + 1);
        }
    }
    return total;
}

}  // namespace

std::string tickdatpath(const std::string& code) { return settings::systemfolder + "tick" + code + ".dat"; }

void replaystocklist::add(std::int32_t code, std::int16_t dataslot)
{
    simstockcodes.push_back(code);
    simstockslots.push_back(dataslot);
    simstockresume.push_back(1);
}

void tickcsvconvert(const std::string& code, platform::DateTime first, platform::DateTime last, bool mergequotes,
                    const std::string& tickfolder)
{
    const std::string folder = tickfolder.empty() ? store::tickfilefolder() : tickfolder;
    const std::string target = tickdatpath(code);
    std::error_code ignored;
    std::filesystem::remove(target, ignored);
    const tickrange range{platform::dateOnly(first) + platform::timeSerial(7, 0, 0), platform::dateOnly(last)};
    std::deque<tickrecord> pending;
    if (mergequotes) {
        const recordlist quotes = readquoteticks(folder + "kehaitick" + code + ".csv", range);
        pending.assign(quotes.begin(), quotes.end());
    }
    const std::string trades = folder + "tick" + code + ".csv";
    if (!std::filesystem::exists(trades)) {
        return;
    }
    platform::Bytes bytes;
    int previouswindow = sessionwindow({0, 0, 0});
    readticklines(trades, range, [&](const linecolumns& c, platform::DateTime date, platform::DateTime time) {
        std::array<float, 8> values{};
        for (std::size_t n = 0; n < values.size(); ++n) {
            const std::optional<float> value = column(c, n + 2, n >= 2 ? std::optional<float>(0) : std::nullopt);
            if (!value) {
                return;
            }
            values[n] = *value;
        }
        const int window = sessionwindow(platform::timeOfDay(time));
        if (window == 0 || window != previouswindow) {
            // the quotes before this session's first trade go in just ahead of it
            while (!pending.empty() && pending.front().date + pending.front().time <= date + time) {
                putrecord(bytes, pending.front());
                pending.pop_front();
            }
        }
        putrecord(bytes, {date, time, values[0], values[1], values[2], values[3], values[4], values[5], values[6],
                          values[7]});
        previouswindow = window;
    });
    // A scratch file: the load reads it back in this run and deletes it, and a conversion
    // left by a crash is replaced by the next one, so neither this nor the caller flushes it.
    const platform::WriteResult written = platform::writeFileAtomically(
        target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), platform::Lasting::bycaller);
    if (!written) {
        throw platform::FileError(written.reason());
    }
}

void tickreplayload(platform::DateTime day, replaystocklist& stocks, const replayloadcallbacks& callbacks)
{
    const platform::DateTime date = platform::dateOnly(day);
    const std::optional<int> filenumber = minutefileofday(date);
    if (!filenumber) {
        return;
    }
    if (callbacks.resultfileinit) {
        callbacks.resultfileinit(*filenumber, date);
    }
    replayticktable.rows().reserve(replayticktable.size() + recordsahead(stocks));
    for (int i = 1; i <= stocks.count(); ++i) {
        if (callbacks.progress) {
            callbacks.progress(i, stocks.count(), stocks.simstockcodes[i], date);
        }
        platform::notifier().yieldToEvents();
        loadstockday(date, *filenumber, stocks, i);
    }
}

}  // namespace qarn::realtime
