#include "download/csv_update.h"

#include <filesystem>
#include <map>
#include <optional>

#include "common/text_split.h"
#include "download/download_tables.h"
#include "download/price_file.h"
#include "download/store_import.h"
#include "store/store_journal.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::download {

namespace {

constexpr const char* headingline = "年月日,始値,高値,安値,終値,出来高";

/// A stock line cut at its first seven commas; the volume is the field after them. (A line
/// of 9 fields carries the sector code after the volume: it belongs to neither file, and a
/// volume "0" followed by it must still read as no trade.)
struct csvline {
    std::string code, namefield, open, high, low, close, volume;
};

/// A stock line of the file with its line number and the day of the date line before it.
struct csvstock {
    int n = 0;
    csvline stock;
    platform::DateTime day = 0;
    std::string line;
};

std::optional<csvline> cutline(const std::string& line)
{
    common::TextParts f = common::textsplit(line, ",");
    if (f.size() < 8) {
        return std::nullopt;
    }
    return csvline{f[1], f[3], f[4], f[5], f[6], f[7], f[8]};
}

bool fourdigits(const std::string& code)
{
    return code.size() == 4 && code.find_first_not_of("0123456789") == std::string::npos;
}

bool traded(const csvline& line) { return line.code == "1001" || !nottraded(line.volume); }

std::string row(platform::DateTime date, const std::string& open, const std::string& high, const std::string& low,
                const std::string& close, const std::string& volume)
{
    return platform::formatDate(date) + "," + open + "," + high + "," + low + "," + close + "," + volume;
}

std::vector<std::string> disklines(const std::string& path)
{
    return platform::fileExists(path) ? readtextlines(path) : std::vector<std::string>{};
}

/// The last row of a CSV file: its fields, or nothing when the file has no row yet.
std::optional<common::TextParts> lastrow(const std::vector<std::string>& lines)
{
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (it->empty()) {
            continue;
        }
        common::TextParts f = common::textsplit(*it, ",");
        if (f[1] == "年月日" || f.size() < 6) {
            return std::nullopt;
        }
        return f;
    }
    return std::nullopt;
}

std::vector<std::string> headings(const csvline& line) { return {line.code + "," + line.namefield, headingline}; }

/// The stock lines of the file and the log's name from its last date line; a line whose
/// code is not four digits is passed over and listed in refusedlines.
std::vector<csvstock> csvstocks(const std::vector<std::string>& lines, std::string& logname)
{
    std::vector<csvstock> stocks;
    std::optional<platform::DateTime> day;
    for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
        const std::string& line = lines[static_cast<std::size_t>(n - 1)];
        if (isdateline(line)) {
            day = requiredlinedate(line, n);
            logname = "K" + line + ".LOG";
            continue;
        }
        std::optional<csvline> stock = cutline(line);
        if (!stock || !fourdigits(stock->code) || !day) {
            refusedlines.push_back(importfilepath + " " + std::to_string(n) + "行目：" + line);
            continue;
        }
        stocks.push_back({n, std::move(*stock), *day, line});
    }
    return stocks;
}

/// Counts a stock line on the progress bar and lets the window repaint.
void stockprogress(const csvstock& s)
{
    progressstep();
    showlabel(s.stock.code);
    platform::notifier().yieldToEvents();
}

/// A CSV file as the pass leaves it: read once, changed in memory, written once (when it
/// changed).
struct csvfile {
    std::string path;
    std::optional<std::vector<std::string>> lines;  // nothing: the file is missing
    std::optional<std::vector<std::string>> before;

    std::vector<std::string>& made() { return lines ? *lines : lines.emplace(); }
};

csvfile diskfile(const std::string& path)
{
    std::optional<std::vector<std::string>> lines;
    if (platform::fileExists(path)) {
        lines = readtextlines(path);
    }
    return {path, lines, lines};
}

void filewrite(const csvfile& file)
{
    if (file.lines == file.before) {
        return;
    }
    if (!file.lines) {
        if (platform::fileExists(file.path)) {
            importjournal().remove(file.path);
        }
        return;
    }
    std::string text;
    for (const std::string& line : *file.lines) {
        text += line + "\r\n";
    }
    importjournal().replace(file.path, platform::cp932FromUtf8(text));
}

std::string dailypath(const csvline& stock) { return settings::csvday_dir + stock.code + ".csv"; }
std::string weeklypath(const csvline& stock) { return settings::csvweek_dir + stock.code + ".csv"; }

/// Pass 1: the lines each stock's daily file gains (its headings first when the pass makes
/// the file), by code.
std::map<std::string, std::vector<std::string>> dailypass(const std::vector<csvstock>& stocks)
{
    showtask("ＣＳＶ株価更新：日足");
    std::map<std::string, std::vector<std::string>> added;
    for (const csvstock& s : stocks) {
        stockprogress(s);
        std::vector<std::string>& more = added[s.stock.code];
        if (traded(s.stock)) {
            more.push_back(row(s.day, s.stock.open, s.stock.high, s.stock.low, s.stock.close, s.stock.volume));
            continue;
        }
        std::vector<std::string> daily = disklines(dailypath(s.stock));
        if (daily.empty() && more.empty()) {
            more = headings(s.stock);
        }
        daily.insert(daily.end(), more.begin(), more.end());
        if (auto last = lastrow(daily)) {
            more.push_back(row(s.day, (*last)[2], (*last)[3], (*last)[4], (*last)[5], "0"));
        }
    }
    showprogressvalue(100);
    return added;
}

/// The files of one stock in pass 2: its daily file as pass 1 left it, its weekly file
/// and, for a new listing, the backup of its daily file.
struct stockfiles {
    csvfile daily, weekly;
    std::optional<csvfile> backup;
};

float single(const std::string& text, const csvstock& s) { return pricevalue(text, s.n, s.line); }

/// Merges one day of the stock into its weekly file, or starts a week.
void weekday(stockfiles& f, const csvstock& s, std::string& newlistings)
{
    const csvline& stock = s.stock;
    bool isnew = false;
    if (!f.weekly.lines) {
        if (f.daily.lines) {
            f.backup = csvfile{settings::backupfolder + stock.code + ".csv", f.daily.lines, std::nullopt};
        }
        f.weekly.lines = headings(stock);
        newlistings += (newlistings.empty() ? "新規上場銘柄があります" : "") + std::string("\r") + stock.code + "," +
                       stock.namefield;
        isnew = true;
    }
    std::vector<std::string>& week = *f.weekly.lines;
    std::optional<common::TextParts> last = lastrow(week);
    platform::DateTime weekdate = last ? platform::parseDate((*last)[1]).value_or(s.day) : s.day;
    bool newweek = s.day - weekdate >= 7 || platform::weekday(s.day) <= platform::weekday(weekdate);
    if (!last || newweek) {
        if (!last && !traded(stock)) {
            f.daily.lines.reset();
            f.weekly.lines.reset();
            return;  // a new listing without a trade keeps no files
        }
        week.push_back(traded(stock) ? row(s.day, stock.open, stock.high, stock.low, stock.close, stock.volume)
                                     : row(s.day, (*last)[5], (*last)[5], (*last)[5], (*last)[5], "0"));
    } else if (traded(stock)) {
        const common::TextParts& w = *last;
        std::string high = single(stock.high, s) > single(w[3], s) ? stock.high : w[3];
        std::string low = single(stock.low, s) < single(w[4], s) ? stock.low : w[4];
        float volume = single(w[6], s) + (stock.volume == "-" ? 0.0F : single(stock.volume, s));
        std::string updated =
            w[1] + "," + w[2] + "," + high + "," + low + "," + stock.close + "," + platform::formatSingle(volume);
        for (std::string& kept : week) {
            if (common::textsplitpart(kept, ",", 1) == w[1]) {
                kept = updated;
            }
        }
    }
    if (isnew) {
        f.daily.lines = f.weekly.lines;
    }
}

/// Pass 2, a stock at a time in the order the file first names it: each of its files is
/// read once and written once.
void weeklypass(const std::vector<csvstock>& stocks, std::map<std::string, std::vector<std::string>>& added,
                std::string& newlistings)
{
    showtask("ＣＳＶ株価更新：週足");
    progresscount = 0;
    showprogressvalue(0);
    std::map<std::string, std::vector<const csvstock*>> bycode;
    std::vector<std::string> order;
    for (const csvstock& s : stocks) {
        auto& lines = bycode[s.stock.code];
        if (lines.empty()) {
            order.push_back(s.stock.code);
        }
        lines.push_back(&s);
    }
    for (const std::string& code : order) {
        const csvline& first = bycode[code].front()->stock;
        stockfiles f{diskfile(dailypath(first)), diskfile(weeklypath(first)), std::nullopt};
        const std::vector<std::string>& more = added[code];
        if (!more.empty()) {
            f.daily.made().insert(f.daily.made().end(), more.begin(), more.end());
        }
        for (const csvstock* s : bycode[code]) {
            stockprogress(*s);
            weekday(f, *s, newlistings);
        }
        if (f.backup) {
            filewrite(*f.backup);
        }
        filewrite(f.daily);
        filewrite(f.weekly);
    }
    showprogressvalue(100);
}

}  // namespace

void csvupdate() { csvupdate(readtextlines(importfilepath)); }

void csvupdate(const std::vector<std::string>& lines)
{
    std::string logname;
    std::vector<csvstock> stocks = csvstocks(lines, logname);
    progresstotal = std::max(static_cast<int>(stocks.size()), 1);
    platform::makeFolders(settings::csvday_dir);
    platform::makeFolders(settings::csvweek_dir);
    platform::makeFolders(settings::backupfolder);
    // The pass changes the files as one change: a failure or a crash puts every one back.
    alltogether([&] {
        progresscount = 0;
        showprogressvalue(0);
        std::map<std::string, std::vector<std::string>> added = dailypass(stocks);
        std::string newlistings;
        weeklypass(stocks, added, newlistings);
        if (!newlistings.empty() && !logname.empty()) {
            importjournal().replace(settings::appfolder + logname, platform::cp932FromUtf8(newlistings));
        }
    });
}

}  // namespace qarn::download
