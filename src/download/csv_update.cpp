#include "download/csv_update.h"

#include <filesystem>
#include <optional>

#include "common/text_split.h"
#include "common/text_units.h"
#include "download/download_tables.h"
#include "download/price_file.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::download {

namespace fs = std::filesystem;

namespace {

constexpr const char* headingline = "年月日,始値,高値,安値,終値,出来高";

/// A stock line cut at its first seven commas; the volume is the field after them.
struct csvline {
    std::string code, namefield, open, high, low, close, volume;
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

std::vector<std::string> filelines(const std::string& path)
{
    return platform::fileExists(path) ? readtextlines(path) : std::vector<std::string>{};
}

void writelines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    auto result = platform::writeFileAtomically(path, platform::cp932FromUtf8(text));
    if (!result) {
        throw importfailure(errfileaccess, "ファイルに書き込めません。（" + path + "）");
    }
}

void copyorfail(const std::string& from, const std::string& to)
{
    if (!platform::copyFileKeepingTime(from, to)) {
        throw importfailure(errfileaccess, "ファイルに書き込めません。（" + to + "）");
    }
}

void appendline(const std::string& path, const std::string& line)
{
    std::vector<std::string> lines = filelines(path);
    lines.push_back(line);
    writelines(path, lines);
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

/// The lines of the file; lines whose code is not four digits are listed once, in pass 1.
template <typename Handler>
void eachstock(const std::vector<std::string>& lines, bool listrefused, Handler handle)
{
    std::optional<platform::DateTime> day;
    progresscount = 0;
    progresstotal = std::max(static_cast<int>(lines.size()), 1);
    showprogressvalue(0);
    for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
        const std::string& line = lines[static_cast<std::size_t>(n - 1)];
        progressstep();
        if (isdateline(line)) {
            day = requiredlinedate(line, n);
            handle(n, nullptr, *day, line);
            continue;
        }
        std::optional<csvline> stock = cutline(line);
        if (!stock || !fourdigits(stock->code) || !day) {
            if (listrefused) {
                refusedlines.push_back(importfilepath + " " + std::to_string(n) + "行目：" + line);
            }
            continue;
        }
        showlabel(stock->code);
        platform::notifier().yieldToEvents();
        handle(n, &*stock, *day, line);
    }
    showprogressvalue(100);
}

void dailypass(const std::vector<std::string>& lines, std::string& logname)
{
    showtask("ＣＳＶ株価更新：日足");
    eachstock(lines, true, [&logname](int, const csvline* stock, platform::DateTime day, const std::string& line) {
        if (stock == nullptr) {
            logname = "K" + line + ".LOG";
            return;
        }
        std::string path = settings::csvday_dir + stock->code + ".csv";
        if (traded(*stock)) {
            appendline(path, row(day, stock->open, stock->high, stock->low, stock->close, stock->volume));
            return;
        }
        std::vector<std::string> daily = filelines(path);
        if (daily.empty()) {
            daily = headings(*stock);
        }
        if (auto last = lastrow(daily)) {
            daily.push_back(row(day, (*last)[2], (*last)[3], (*last)[4], (*last)[5], "0"));
        }
        writelines(path, daily);
    });
}

float single(const std::string& text, int n, const std::string& line) { return pricevalue(text, n, line); }

void weeklypass(const std::vector<std::string>& lines, std::string& newlistings)
{
    showtask("ＣＳＶ株価更新：週足");
    eachstock(lines, false, [&newlistings](int n, const csvline* stock, platform::DateTime day, const std::string& line) {
        if (stock == nullptr) {
            return;
        }
        std::string daily = settings::csvday_dir + stock->code + ".csv";
        std::string weekly = settings::csvweek_dir + stock->code + ".csv";
        bool isnew = false;
        std::vector<std::string> week = filelines(weekly);
        if (!platform::fileExists(weekly)) {
            if (platform::fileExists(daily)) {
                fs::create_directories(settings::backupfolder);
                copyorfail(daily, settings::backupfolder + stock->code + ".csv");
            }
            week = headings(*stock);
            writelines(weekly, week);
            newlistings += (newlistings.empty() ? "新規上場銘柄があります" : "") + std::string("\r") + stock->code +
                           "," + stock->namefield;
            isnew = true;
        }
        std::optional<common::TextParts> last = lastrow(week);
        platform::DateTime weekdate = last ? platform::parseDate((*last)[1]).value_or(day) : day;
        bool newweek = day - weekdate >= 7 || platform::weekday(day) <= platform::weekday(weekdate);
        if (!last || newweek) {
            if (!last && !traded(*stock)) {
                std::error_code error;
                fs::remove(daily, error);
                fs::remove(weekly, error);
                return;  // a new listing without a trade keeps no files
            }
            week.push_back(traded(*stock) ? row(day, stock->open, stock->high, stock->low, stock->close, stock->volume)
                                          : row(day, (*last)[5], (*last)[5], (*last)[5], (*last)[5], "0"));
            writelines(weekly, week);
        } else if (traded(*stock)) {
            common::TextParts w = *last;
            std::string high = single(stock->high, n, line) > single(w[3], n, line) ? stock->high : w[3];
            std::string low = single(stock->low, n, line) < single(w[4], n, line) ? stock->low : w[4];
            float volume = single(w[6], n, line) + (stock->volume == "-" ? 0.0F : single(stock->volume, n, line));
            std::string updated = w[1] + "," + w[2] + "," + high + "," + low + "," + stock->close + "," +
                                  platform::formatSingle(volume);
            for (std::string& kept : week) {
                if (common::textsplit(kept, ",")[1] == w[1]) {
                    kept = updated;
                }
            }
            writelines(weekly, week);
        }
        if (isnew) {
            copyorfail(weekly, daily);
        }
    });
}

}  // namespace

void csvupdate()
{
    std::vector<std::string> lines = readtextlines(importfilepath);
    fs::create_directories(settings::csvday_dir);
    fs::create_directories(settings::csvweek_dir);
    std::string logname;
    std::string newlistings;
    dailypass(lines, logname);
    weeklypass(lines, newlistings);
    if (!newlistings.empty() && !logname.empty()) {
        std::string log = settings::appfolder + logname;
        if (!platform::writeFileAtomically(log, platform::cp932FromUtf8(newlistings))) {
            throw importfailure(errfileaccess, "ファイルに書き込めません。（" + log + "）");
        }
    }
}

}  // namespace qarn::download
