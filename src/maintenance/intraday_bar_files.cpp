#include "maintenance/intraday_bar_files.h"

#include <filesystem>
#include <unordered_map>
#include <vector>

#include "common/session_time.h"
#include "common/text_split.h"
#include "maintenance/tick_lines.h"
#include "platform/files.h"

namespace qarn::maintenance {

namespace {

constexpr int dayopen = 32400;  // 09:00:00, where every day's first bar starts

struct bar {
    platform::Money open = 0;
    platform::Money high = 0;
    platform::Money low = 0;
    platform::Money close = 0;
    platform::Money volume = 0;

    // A price of 0 leaves the bar unopened: the next line opens it again.
    void add(platform::Money price, platform::Money quantity)
    {
        if (open == 0) {
            open = high = low = close = price;
            volume = quantity;
            return;
        }
        high = std::max(high, price);
        low = std::min(low, price);
        close = price;
        volume += quantity;
    }
    std::string fields() const
    {
        return moneytext(open) + "," + moneytext(high) + "," + moneytext(low) + "," + moneytext(close) + "," +
               moneytext(volume);
    }
};

/// A tick-style data line: date, time of day, numeric price and volume.
struct tickline {
    tickstamp stamp;
    platform::Money price = 0;
    platform::Money volume = 0;
};

std::optional<platform::Money> moneyfield(std::string_view text)
{
    const std::optional<double> value = platform::parseNumber(text);
    return value ? platform::moneyFromDouble(*value) : std::nullopt;
}

std::optional<tickline> ticklineread(const common::TextParts& parts, int count)
{
    if (count < 4) {
        return std::nullopt;
    }
    const std::optional<tickstamp> stamp = tickstampread(parts[1], parts[2]);
    if (!stamp) {
        return std::nullopt;
    }
    const std::optional<platform::Money> price = moneyfield(parts[3]);
    const std::optional<platform::Money> volume = moneyfield(parts[4]);
    if (!price || !volume) {
        return std::nullopt;
    }
    return tickline{*stamp, *price, *volume};
}

/// Copies a stock-code line with the writer's header after it; other non-data lines are
/// dropped.
void codeline(textout& out, std::string_view line, const common::TextParts& parts, const char* header)
{
    if (codefield(parts[1])) {
        out.raw(line);
        out.text(header);
    }
}

/// Runs each data line of the tick-style input through the writer, the code lines copied.
template <typename Onlines>
std::optional<std::string> ticklineswalk(const std::string& path, textout& out, const char* header, Onlines online)
{
    std::string bytes;
    const std::optional<std::vector<std::string_view>> lines = filelineviews(path, bytes);
    if (!lines) {
        return missingfile(path);
    }
    common::TextParts parts;
    for (std::string_view line : *lines) {
        const int count = common::textsplit(line, ",", parts);
        if (const std::optional<tickline> tick = ticklineread(parts, count)) {
            online(*tick, parts);
        } else {
            codeline(out, line, parts, header);
        }
    }
    return std::nullopt;
}

std::string twodigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

derivedfile derivedfileof(const std::string& path)
{
    const std::string name = common::textafterlast(path, "/");
    const std::string base = name.substr(0, name.find('.'));
    // The code is the last four characters (not bytes) of the base name.
    std::size_t start = base.size();
    for (int characters = 0; characters < 4 && start > 0;) {
        --start;
        if ((static_cast<unsigned char>(base[start]) & 0xC0) != 0x80) {
            ++characters;
        }
    }
    return derivedfile{folderof(path), base.substr(start)};
}

std::optional<std::string> minutebarcsvmake(const std::string& path, int minutes)
{
    const derivedfile target = derivedfileof(path);
    const long long length = 60LL * minutes;
    textout out;
    std::optional<platform::DateTime> day;
    long long start = dayopen;
    long long end = dayopen + length;
    bar current;
    auto barline = [&] {
        out.raw(platform::formatDate(*day) + "," + twodigits(static_cast<int>(start / 3600)) + ":" +
                twodigits(static_cast<int>(start % 3600 / 60)) + ":00," + current.fields());
        current = bar{};
    };
    auto catchup = [&](int t) {
        while (t >= end) {
            start = end;
            end += length;
        }
    };
    const std::optional<std::string> missing =
        ticklineswalk(path, out, "日付,時刻,始値,高値,安値,終値,出来高", [&](const tickline& tick, const common::TextParts&) {
            const int t = tick.stamp.seconds;
            if (day && tick.stamp.day != *day) {
                barline();
                start = dayopen;
                end = dayopen + length;
                catchup(t);
            } else if (!day) {
                catchup(t);
            } else if (t < start || t >= end) {
                barline();
                start = end;
                end = start + length;
                catchup(t);
            }
            day = tick.stamp.day;
            current.add(tick.price, tick.volume);
        });
    if (missing) {
        return missing;
    }
    if (day) {
        barline();
    }
    return replacedfile(target.folder + std::to_string(minutes) + "分足(" + target.code + ").csv", out.bytes());
}

std::optional<std::string> halfdaybarcsvmake(const std::string& path)
{
    const derivedfile target = derivedfileof(path);
    textout out;
    std::optional<platform::DateTime> day;
    bar morning;
    bar afternoon;
    auto dayline = [&] {
        out.raw(platform::formatDate(*day) + "," + morning.fields() + "," + afternoon.fields());
        morning = bar{};
        afternoon = bar{};
    };
    const std::optional<std::string> missing = ticklineswalk(
        path, out, "日付,前場始値,前場高値,前場安値,前場終値,前場出来高,後場始値,後場高値,後場安値,後場終値,後場出来高",
        [&](const tickline& tick, const common::TextParts& parts) {
            if (day && tick.stamp.day != *day) {
                dayline();
            }
            day = tick.stamp.day;
            // The split compares the time as text, as the file holds it.
            (parts[2] < "12:00:00" ? morning : afternoon).add(tick.price, tick.volume);
        });
    if (missing) {
        return missing;
    }
    if (day) {
        dayline();
    }
    return replacedfile(target.folder + "半日足(" + target.code + ").csv", out.bytes());
}

namespace {

/// One one-minute bar of the day being collected for the simple ticks.
struct minutebar {
    int seconds = 0;
    std::string open, high, low, close;
};

bool numericfields(const common::TextParts& parts, int first, int last)
{
    for (int i = first; i <= last; ++i) {
        if (!platform::isNumeric(parts[i])) {
            return false;
        }
    }
    return true;
}

/// The volume total in shares of each date of the daily file, the first line of a date
/// counting.
std::optional<std::unordered_map<platform::DateTime, double>> dailytotals(const std::string& path)
{
    std::string bytes;
    const std::optional<std::vector<std::string_view>> lines = filelineviews(path, bytes);
    if (!lines) {
        return std::nullopt;
    }
    std::unordered_map<platform::DateTime, double> totals;
    common::TextParts parts;
    for (std::string_view line : *lines) {
        if (common::textsplit(line, ",", parts) < 6 || !numericfields(parts, 2, 6)) {
            continue;
        }
        if (const std::optional<platform::DateTime> day = platform::parseDate(parts[1])) {
            totals.emplace(*day, *platform::parseNumber(parts[6]) * 1000);
        }
    }
    return totals;
}

void simpleticksday(textout& out, platform::DateTime day, const std::vector<minutebar>& bars, double total)
{
    const double n = static_cast<double>(bars.size());
    const double each = platform::roundHalfEven(total / n / 4);
    const double rest = total - each * (4 * n - 1);
    const std::string date = platform::formatDate(day) + ",";
    const std::string eachtext = platform::formatNumber(each / 1000);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const minutebar& m = bars[i];
        const std::string hhnn =
            common::hourplus24upto8(twodigits(m.seconds / 3600) + ":" + twodigits(m.seconds % 3600 / 60));
        const bool last = i + 1 == bars.size();
        out.raw(date + hhnn + ":00," + m.open + "," + eachtext);
        out.raw(date + hhnn + ":15," + m.high + "," + eachtext);
        out.raw(date + hhnn + ":30," + m.low + "," + eachtext);
        out.raw(date + hhnn + ":45," + m.close + "," + (last ? platform::formatNumber(rest / 1000) : eachtext));
    }
}

}  // namespace

std::optional<std::string> simpletickcsvmake(const std::string& path)
{
    const derivedfile target = derivedfileof(path);
    const std::string dailypath = target.folder + target.code + ".csv";
    const std::optional<std::unordered_map<platform::DateTime, double>> totals = dailytotals(dailypath);
    if (!totals) {
        return missingfile(dailypath);
    }
    std::string bytes;
    const std::optional<std::vector<std::string_view>> lines = filelineviews(path, bytes);
    if (!lines) {
        return missingfile(path);
    }
    textout out;
    std::optional<platform::DateTime> day;
    std::vector<minutebar> bars;
    auto dayout = [&] {
        const auto found = totals->find(*day);
        simpleticksday(out, *day, bars, found == totals->end() ? 0 : found->second);
        bars.clear();
    };
    common::TextParts parts;
    for (std::string_view line : *lines) {
        const int count = common::textsplit(line, ",", parts);
        const std::optional<tickstamp> stamp =
            count >= 6 && numericfields(parts, 3, 6) ? tickstampread(parts[1], parts[2]) : std::nullopt;
        if (!stamp) {
            codeline(out, line, parts, "日付,時刻,約定値,出来高（出来高）");
            continue;
        }
        if (day && stamp->day != *day) {
            dayout();
        }
        day = stamp->day;
        bars.push_back(minutebar{stamp->seconds, parts[3], parts[4], parts[5], parts[6]});
    }
    if (day) {
        dayout();
    }
    return replacedfile(target.folder + "簡易tick" + target.code + ".csv", out.bytes());
}

std::optional<std::string> derivedbarsmake(const std::string& path, int answer)
{
    if (answer == simpletickanswer) {
        return simpletickcsvmake(path);
    }
    if (answer == halfdayanswer) {
        return halfdaybarcsvmake(path);
    }
    if (answer < 1) {
        return "分足の分数に" + std::to_string(answer) + "は指定できません。";
    }
    return minutebarcsvmake(path, answer);
}

}  // namespace qarn::maintenance
