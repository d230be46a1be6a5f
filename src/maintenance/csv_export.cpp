/*
 * Exports daily, weekly, monthly or minute bars of chosen stocks as CSV files, with a price change
 * and up to three user formulas in full mode. csvcommand is the way in: it saves the global
 * settings, sets the modes, resolves the code box's text into a range of master rows and passes it
 * to dailyweeklymonthly or minuteexport. These load one stock at a time into the store's shared
 * tables, so the formulas and lines of a stock must be worked out before the next is loaded. Files
 * go through one exportwriter, whose finish must follow the last write. For minute bars,
 * csvminuteinput has to fill csvsettings beforehand.
 */
#include "maintenance/csv_export.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "formula/prepare.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/market_pass.h"
#include "store/minute_loader.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

// Shared by the input functions and the export. The minute values stay from one run to the next
// until csvminuteinput or resetcsvsettings changes them.
csvexportsettings csvsettings;

void resetcsvsettings() { csvsettings = {}; }

namespace {

constexpr std::int32_t samplecodes[] = {1001, 1332, 1605, 1661, 1803, 1812, 1924, 1928, 2810, 2871,
                                        3101, 3105, 3861, 3865, 4502, 4568, 5405, 5406, 6501, 6702,
                                        7012, 7013, 7201, 7267, 8001, 8002, 9062, 9064, 9694, 9719};
constexpr std::int32_t datafilestock = 6501;
constexpr const char* updatedatefile = "株価更新用日付ファイル.txt";
constexpr const char* margindatefile = "信用データ作成用日付ファイル.txt";

void warn(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

/// The settings an export run replaces, put back on every way out.
class settingsguard {
public:
    // The values are taken at construction, so a guard has to be declared before the first setting
    // is changed.
    settingsguard()
        : split_(settings::bunkatsu_auto_check), minutes_(settings::minutesperbar),
          bars_(settings::barsperday), days_(settings::DaytimeFileViewcount)
    {
    }
    ~settingsguard()
    {
        settings::bunkatsu_auto_check = split_;
        settings::minutesperbar = minutes_;
        settings::barsperday = bars_;
        settings::DaytimeFileViewcount = days_;
    }
    // A copy would write the saved values back a second time, at whatever moment it happened to
    // end.
    settingsguard(const settingsguard&) = delete;
    settingsguard& operator=(const settingsguard&) = delete;

private:
    std::uint8_t split_;
    std::int16_t minutes_;
    std::int32_t bars_;
    std::int16_t days_;
};

enum class stockset { one, all, sample, makeall };

struct chosenstocks {
    stockset set = stockset::one;
    // The defaults form an empty range, last below first, which csvcommand takes as nothing to
    // export.
    int first = 0;
    int last = -1;
};

/// The master rows the code box's text names, or nothing after its message.
std::optional<chosenstocks> choosestocks(csvkind kind, const std::string& text)
{
    // The sets begin at master row 2, so row 1 is not part of them. stockcount is itself a row,
    // because the loops run up to and including last.
    if (text == "*fnallcode") {
        return chosenstocks{stockset::all, 2, store::stockcount};
    }
    // The sample and public-data words exist for daily bars only. With another kind they fall
    // through to the number test and get its warning.
    if (kind == csvkind::day && text == "*fnsamplecode") {
        return chosenstocks{stockset::sample, 2, store::stockcount};
    }
    if (kind == csvkind::day && text == "*fnmakeallcode") {
        return chosenstocks{stockset::makeall, 2, store::stockcount};
    }
    if (text.empty()) {
        warn("必要なデータが設定されていません");
        return std::nullopt;
    }
    const std::optional<double> number = platform::parseNumber(text);
    const std::optional<std::int32_t> code = number ? platform::toInt32(*number) : std::nullopt;
    if (!code) {
        warn("銘柄コードが設定されていません");
        return std::nullopt;
    }
    // An unknown code gives an empty range and not nullopt: csvcommand then returns true without
    // writing, whereas a refused text makes it return false.
    if (store::currentstockselect(*code) == -999) {
        return chosenstocks{};  // the lookup has said so: nothing is written
    }
    const int row = store::stockmasterrow(*code);
    return chosenstocks{stockset::one, row, row};
}

std::string moneytext(platform::Money value) { return platform::formatNumber(platform::moneyToDouble(value)); }

/// A prepared formula column, or none for an empty formula text.
struct formulacolumn {
    std::string text;
    std::optional<formula::PreparedFormula> prepared;
};

class formulas {
public:
    // Only a reference to the context is kept, so the context has to be declared before the
    // formulas object and outlive it. Preparing is left to forstock, once a stock's data is
    // loaded.
    formulas(std::vector<std::string> texts, formula::EvaluationContext& context) : context_(context)
    {
        for (std::string& text : texts) {
            columns_.push_back({std::move(text), std::nullopt});
        }
    }
    /// Prepares each formula for the first stock, and again for a later one when its text
    /// held statements resolved on the data of the stock it was prepared for.
    void forstock()
    {
        for (formulacolumn& column : columns_) {
            // A formula without statements is prepared once and used for the whole run. An empty
            // text is never prepared, which value later reports as no result.
            if (!column.text.empty() && (!column.prepared || column.prepared->hadStatements)) {
                column.prepared = formula::prepareformula(column.text, context_);
            }
        }
    }
    /// The column's value at the bar offset; nothing when the formula is empty or fails.
    std::optional<double> value(std::size_t i, std::int32_t offset)
    {
        formulacolumn& column = columns_[i];
        if (!column.prepared) {
            return std::nullopt;
        }
        // The flag is set again before each evaluation; a failure at one bar would otherwise blank
        // the bars after it as well.
        context_.ok = true;
        const double result = formula::evaluateprepared(*column.prepared, offset, context_);
        if (!context_.ok) {
            return std::nullopt;
        }
        return result;
    }
    std::size_t size() const { return columns_.size(); }

private:
    formula::EvaluationContext& context_;
    std::vector<formulacolumn> columns_;
};

/// The formula's value as the export writes it: rounded to two decimals, or empty.
std::string formulatext(const std::optional<double>& value)
{
    if (!value) {
        return "";
    }
    // The value goes through its decimal text, as it is written and read back.
    const std::optional<double> read = platform::parseNumber(platform::formatNumber(*value));
    return csvroundedtext(read.value_or(*value), 3).value_or("");
}

struct exportfile {
    std::string path;
    std::string text;  // UTF-8, lines ending in CR LF
    bool append = false;
};

/// Writes the files of one export, each through a temporary file and a rename (in append
/// mode the old file and the new lines). They reach the disk together at the end, one flush
/// of each folder's file system in place of one per file: the export writes thousands.
class exportwriter {
public:
    /// False after the message when the file cannot be written.
    bool write(const exportfile& file)
    {
        // Appending rewrites the whole file as old bytes plus new lines, so a failed write does
        // not leave half a line at the end of the old file.
        std::string bytes;
        if (file.append) {
            const std::optional<std::string> old = platform::readFileBytesOrEmpty(file.path);
            if (!old) {
                warn("ファイルを書き込めませんでした。（" + file.path + "）");
                return false;
            }
            bytes = *old;
        }
        // Only the new text is converted; the old bytes were read from the file in its own
        // encoding and go back unchanged.
        bytes += platform::cp932FromUtf8Replacing(file.text);
        // bycaller leaves the flush to finish, so a file written here is not yet sure to survive a
        // power loss.
        if (!platform::writeFileAtomically(file.path, bytes, platform::Lasting::bycaller)) {
            warn("ファイルを書き込めませんでした。（" + file.path + "）");
            return false;
        }
        // A set, so that thousands of files in one folder lead to a single flush.
        folders_.insert(std::filesystem::path(file.path).parent_path());
        return true;
    }
    /// Flushes what was written; false after the message when a folder cannot be flushed.
    bool finish()
    {
        for (const std::filesystem::path& folder : folders_) {
            // A file name without a folder has an empty parent path, which stands for the current
            // folder.
            if (!platform::syncFileSystem(folder.empty() ? "." : folder)) {
                warn("ファイルを書き込めませんでした。（" + folder.string() + "）");
                return false;
            }
        }
        folders_.clear();
        return true;
    }

private:
    std::set<std::filesystem::path> folders_;
};

bool folderready(const std::string& folder)
{
    std::error_code error;
    // The output folder is not created here; a missing one ends the export with a message.
    if (!std::filesystem::is_directory(folder, error)) {
        warn("出力先のフォルダがありません。（" + folder + "）");
        return false;
    }
    return true;
}

std::string firstline(int row)
{
    const store::stockmasterrecord& stock = store::stockmaster[row];
    return std::to_string(stock.code) + ",\"" + store::shortname(stock.companyname) + "\"\r\n";
}

struct seriesprofile {
    const store::BarTable* bars;
    // A copy of the count at the time of the call, unlike the pointer to the bars. The profile
    // must therefore be taken after the stock is loaded, as seriestext does for each stock.
    int count;
    const char* changetitle;
    std::array<const std::string*, 3> titles;
};

seriesprofile profileof(csvkind kind)
{
    switch (kind) {
    case csvkind::week:
        return {&store::weeklybars, store::weeklycount, "前週比",
                {&settings::weekkoumoku1, &settings::weekkoumoku2, &settings::weekkoumoku3}};
    case csvkind::month:
        return {&store::monthlybars, store::monthlycount, "前月比",
                {&settings::monthkoumoku1, &settings::monthkoumoku2, &settings::monthkoumoku3}};
    default:
        return {&store::dailybars, store::newestdayindex, "前日比",
                {&settings::daykoumoku1, &settings::daykoumoku2, &settings::daykoumoku3}};
    }
}

std::vector<std::string> formulatexts(csvkind kind)
{
    switch (kind) {
    case csvkind::week:
        return {settings::weekanalysis1, settings::weekanalysis2, settings::weekanalysis3};
    case csvkind::month:
        return {settings::monthanalysis1, settings::monthanalysis2, settings::monthanalysis3};
    case csvkind::minute:
        return {settings::timeanalysis1, settings::timeanalysis2, settings::timeanalysis3};
    default:
        return {settings::dayanalysis1, settings::dayanalysis2, settings::dayanalysis3};
    }
}

/// The lines of the loaded series of the kind, from its title line on.
std::string seriestext(csvkind kind, bool full, formulas& columns, formulas* orders)
{
    const seriesprofile profile = profileof(kind);
    std::string text = full ? std::string("年月日,始値,高値,安値,終値,") + profile.changetitle + ",出来高," +
                                  *profile.titles[0] + "," + *profile.titles[1] + "," + *profile.titles[2]
                            : "年月日,始値,高値,安値,終値,出来高";
    text += "\r\n";
    const store::BarTable& bars = *profile.bars;
    for (int j = 1; j <= profile.count; ++j) {
        const store::dailybar& bar = bars[j];
        if (bar.empty()) {
            continue;
        }
        // Formulas count back from the newest bar: with 300 bars, j = 300 has offset 0 and j = 298
        // has -2. Empty bars are left out of the output but still take up an offset.
        const std::int32_t offset = j - profile.count;
        if (csvsettings.csvfirstdate > bar.date) {
            continue;  // nothing of the line is shown, so nothing of it is worked out
        }
        // Appended field by field: the text of a whole market is millions of lines.
        for (const std::string& field : {platform::formatDate(bar.date), csvvaluetext(bar.open), csvvaluetext(bar.high),
                                         csvvaluetext(bar.low), csvvaluetext(bar.close)}) {
            text += field;
            text += ',';
        }
        if (full) {
            // The change is taken from the bar directly before, and is 0 when there is none or it
            // is empty. That bar need not be shown: the first line after csvfirstdate still gets
            // its real change.
            const bool first = j == 1 || bars[j - 1].empty();
            const float change = first ? 0.0F : bar.close - bars[j - 1].close;
            text += csvroundedtext(change, 3).value_or("");
            text += ',';
            text += csvvaluetext(bar.volume);
            for (std::size_t f = 0; f < columns.size(); ++f) {
                text += ',';
                text += formulatext(columns.value(f, offset));
            }
        } else {
            text += csvvaluetext(bar.volume);
            // The order columns exist only in the short layout. They are written unrounded, with
            // -999 where the formula gives nothing, while the columns of the full layout stay
            // empty in that case.
            if (orders != nullptr) {
                for (std::size_t f = 0; f < orders->size(); ++f) {
                    const std::optional<double> value = orders->value(f, offset);
                    text += ',';
                    text += value ? platform::formatNumber(*value) : std::string("-999");
                }
            }
        }
        text += "\r\n";
    }
    return text;
}

/// The two date files of the public data set, from stock 6501's bars.
bool datefileswrite(exportwriter& writer)
{
    std::error_code ignored;
    // Both files are removed first, so that none from an earlier run is left when stock 6501 is
    // missing from the master. That case still returns true and the export goes on.
    std::filesystem::remove(settings::systemfolder + updatedatefile, ignored);
    std::filesystem::remove(settings::systemfolder + margindatefile, ignored);
    const int slot = store::currentstockselect(datafilestock);
    if (slot == -999) {
        return true;
    }
    store::dailypriceloadnomonthly(slot, platform::today());
    std::string newest;
    std::string weeks;
    if (store::newestdayindex >= 1) {
        const store::dailybar& day = store::dailybars[store::newestdayindex];
        if (!day.empty()) {
            newest = platform::formatDate(day.date) + "\r\n";
        }
        for (int w = 1; w <= store::weeklycount; ++w) {
            const store::dailybar& week = store::weeklybars[w];
            // Weekly bars dated after the newest daily bar are left out of the list.
            if (!week.empty() && week.date <= day.date) {
                weeks += platform::formatDate(week.date) + "\r\n";
            }
        }
    }
    // The second file is not tried when the first fails, and the false result ends the whole
    // export.
    return writer.write({settings::systemfolder + updatedatefile, newest}) &&
           writer.write({settings::systemfolder + margindatefile, weeks});
}

void dailyweeklymonthly(csvkind kind, const chosenstocks& stocks, const csvprogress& progress, exportwriter& writer)
{
    // Both modes use -1 for on; any other value counts as off. Appending applies to daily bars
    // only.
    const bool full = csvsettings.csvfullmode == -1;
    const bool append = kind == csvkind::day && csvsettings.csvappendmode == -1;
    std::string folder = settings::systemfolder;
    // Append mode is tested first and decides the folder even for the public data set.
    if (append) {
        folder = settings::appfolder + "before/";
    } else if (stocks.set == stockset::makeall) {
        folder = settings::csvday_dir;
    }
    if (stocks.set == stockset::makeall) {
        // The public data set is made with this setting at 0, whatever csvcommand chose. The guard
        // in csvcommand puts the user's value back.
        settings::bunkatsu_auto_check = 0;
        // Runs before the folder test because the date files go to the system folder, not to the
        // folder of the stock files.
        if (!datefileswrite(writer)) {
            return;
        }
    }
    if (!folderready(folder)) {
        return;
    }
    formula::EvaluationContext context;
    // In the short layout no formula texts are handed over, so size() is 0 and nothing is
    // prepared.
    formulas columns(full ? formulatexts(kind) : std::vector<std::string>{}, context);
    formulas orders(std::vector<std::string>{"外資系売り注文数(0)", "外資系買い注文数(0)"}, context);
    store::MarketPass pass(platform::today());
    for (int row = stocks.first; row <= stocks.last; ++row) {
        const std::int32_t code = store::stockmaster[row].code;
        // Tested before the stock is selected and loaded, so stocks outside the sample cost no
        // loading.
        if (stocks.set == stockset::sample && !issample(code)) {
            continue;
        }
        const int slot = store::currentstockselect(code);
        if (progress) {
            // The share is the row over the last row: row 50 of 200 shows 25. In the sample set it
            // advances in jumps, as skipped rows count too.
            progress(code, static_cast<float>(row) / static_cast<float>(stocks.last) * 100.0F);
        }
        pass.load(slot);
        formulas* extra = nullptr;
        if (stocks.set == stockset::makeall && !full && code == datafilestock) {
            orders.forstock();
            extra = &orders;
        }
        // Comes after the load because formulas with statements are resolved on the data of the
        // loaded stock.
        columns.forstock();
        exportfile file{folder + std::to_string(code) + ".csv", "", append};
        const std::string body = seriestext(kind, full, columns, extra);
        // When appending, the title line is cut off through its CR LF, the + 2, and no stock line
        // is added, so the data continues the old file directly.
        file.text = append ? body.substr(body.find("\r\n") + 2) : firstline(row) + body;
        if (!writer.write(file)) {
            return;
        }
    }
}

void minuteexport(const chosenstocks& stocks, const csvprogress& progress, exportwriter& writer)
{
    const int days = csvsettings.csvminutedays;
    const int length = csvsettings.csvminutelength;
    // Tested before the division by length below; a length of 0 would otherwise divide by zero.
    if (length < 1 || days < 1 || !folderready(settings::systemfolder)) {
        return;
    }
    settings::DaytimeFileViewcount = static_cast<std::int16_t>(days);
    settings::minutesperbar = static_cast<std::int16_t>(length);
    // The slots of a day: 1440 minutes in bars of 5 give 288.
    settings::barsperday = 1440 / length;
    const int perday = settings::barsperday;
    const int n = perday * days;
    // The table holds minutefilecount days, oldest first, and h is the number of slots to pass
    // over. With 10 days held, 2 wanted and bars of 5 minutes, h is 8 * 288 = 2304, so the output
    // begins at slot 2305.
    const int h = days < settings::minutefilecount ? (settings::minutefilecount - days) * perday : 0;
    const bool full = csvsettings.csvfullmode == -1;
    formula::EvaluationContext context;
    formulas columns(full ? formulatexts(csvkind::minute) : std::vector<std::string>{}, context);
    // One row for each slot from 1 to n - 1, used again for each stock. std::max guards the cast:
    // with n at 0, the -1 would become an enormous size.
    std::vector<std::array<std::optional<double>, 3>> values(static_cast<std::size_t>(std::max(n - 1, 0)));
    std::string title = full ? "日時,始値,高値,安値,終値,前分比,出来高," + settings::timekoumoku1 + "," +
                                   settings::timekoumoku2 + "," + settings::timekoumoku3
                             : std::string("日時,始値,高値,安値,終値,出来高");
    for (int row = stocks.first; row <= stocks.last; ++row) {
        const std::int32_t code = store::stockmaster[row].code;
        const int slot = store::currentstockselect(code);
        store::minutebarload(slot);
        store::minutebarloadx(slot);
        store::minutebarloady(slot);
        if (progress) {
            progress(code, static_cast<float>(row) / static_cast<float>(stocks.last) * 100.0F);
        }
        const store::MinuteBarTable& bars = store::minutebars;
        // A slot counts as filled when it lies in the table and its volume is not -1, the mark of
        // a slot without trades.
        auto hasdata = [&](int s) { return bars.contains(s) && bars[s].volume != -1; };
        columns.forstock();
        for (int i = n - 1; i >= 1; --i) {
            for (std::size_t f = 0; f < columns.size(); ++f) {
                // The offset runs from -1 for the last slot back to 1 - n for the first. Row i - 1
                // is the one the line loop below reads for the same slot.
                values[static_cast<std::size_t>(i - 1)][f] = columns.value(f, i - n);
            }
        }
        std::string text = firstline(row) + title + "\r\n";
        int withdata = 0;
        for (int i = 1; i <= n - 1; ++i) {
            const int s = h + i;
            const bool data = hasdata(s);
            // Sixteen characters hold "yyyy/mm/dd hh:mm". The time is shown for a slot without
            // data too, as long as the table has the slot.
            std::string line = bars.contains(s) ? platform::formatDateTime(bars[s].datetime).substr(0, 16) : std::string();
            std::string fields[5];
            if (data) {
                const store::minutebar& bar = bars[s];
                fields[0] = csvroundedtext(bar.open, 3).value_or("");
                fields[1] = csvroundedtext(bar.high, 3).value_or("");
                fields[2] = csvroundedtext(bar.low, 3).value_or("");
                fields[3] = csvroundedtext(bar.close, 3).value_or("");
                fields[4] = csvroundedtext(bar.volume, 4).value_or("");
            }
            // A filled slot can still be incomplete: csvroundedtext gives nothing for a value
            // outside the money range, and the field is then empty.
            const bool complete = data && !fields[0].empty() && !fields[1].empty() && !fields[2].empty() &&
                                  !fields[3].empty() && !fields[4].empty();
            withdata += complete ? 1 : 0;
            // With csvminuteall at 0 only complete bars are written. Any other value keeps the
            // remaining slots as lines with empty fields.
            if (csvsettings.csvminuteall == 0 && !complete) {
                continue;
            }
            line += "," + fields[0] + "," + fields[1] + "," + fields[2] + "," + fields[3];
            if (full) {
                std::string change;
                // The first slot always gets 0, with or without data.
                if (i == 1) {
                    change = "0";
                } else if (data) {
                    // Goes back to the nearest filled slot, so a gap does not break the change.
                    // The search stops at the first slot of the export; if nothing is found there,
                    // the field stays empty.
                    for (int p = s - 1; p >= h + 1; --p) {
                        if (hasdata(p)) {
                            change = csvroundedtext(bars[s].close - bars[p].close, 3).value_or("");
                            break;
                        }
                    }
                }
                line += "," + change + "," + fields[4];
                for (std::size_t f = 0; f < columns.size(); ++f) {
                    const std::optional<double>& value = values[static_cast<std::size_t>(i - 1)][f];
                    line += "," + (data && value ? csvroundedtext(*value, 3).value_or("") : std::string());
                }
            } else {
                line += "," + fields[4];
            }
            text += line + "\r\n";
        }
        const std::string path = settings::systemfolder + std::to_string(code) + ".csv";
        // A stock without a single complete bar gets no file, and the one from an earlier export
        // is removed so that it cannot be taken for the new result.
        if (withdata == 0) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
            continue;
        }
        if (!writer.write({path, text})) {
            return;
        }
    }
}

/// A number's text written with an exponent ("1.5E-07") in plain digits ("0.00000015");
/// any other text as it is.
std::string withoutexponent(const std::string& text)
{
    const std::size_t e = text.find('E');
    if (e == std::string::npos) {
        return text;
    }
    // The sign is set aside so that it does not count as a digit, and is put back in front at the
    // end.
    const std::size_t sign = text.front() == '-' ? 1 : 0;
    std::string digits = text.substr(sign, e - sign);
    const std::size_t point = digits.find('.');
    if (point != std::string::npos) {
        digits.erase(point, 1);
    }
    // Where the point falls among the digits: before the first at 0, left of them below.
    const long long before = static_cast<long long>(point == std::string::npos ? digits.size() : point) +
                             std::stoll(text.substr(e + 1));
    std::string plain;
    // For "1.5E-07" the digits are 15 and before is 1 - 7 = -6, so six zeros follow "0." and the
    // result is 0.00000015.
    if (before <= 0) {
        plain = "0." + std::string(static_cast<std::size_t>(-before), '0') + digits;
    } else if (before >= static_cast<long long>(digits.size())) {
        // For "1.2E+10" the digits are 12 and before is 11, so nine zeros are added: 12000000000.
        plain = digits + std::string(static_cast<std::size_t>(before) - digits.size(), '0');
    } else {
        // The point falls inside the digits: "1.2345E+02" has before at 3 and becomes 123.45.
        plain = digits.substr(0, static_cast<std::size_t>(before)) + "." + digits.substr(static_cast<std::size_t>(before));
    }
    return text.substr(0, sign) + plain;
}

}  // namespace

bool issample(std::int32_t code)
{
    return std::find(std::begin(samplecodes), std::end(samplecodes), code) != std::end(samplecodes);
}

std::string csvvaluetext(float value)
{
    // A float this large has no fraction left, so it is written as a whole number with all its
    // digits: 12345678 stays 12345678. Other values pass through their shortest text, with an
    // exponent resolved.
    if (value > 9999999.0F) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", platform::roundHalfEven(value));
        return buffer;
    }
    return withoutexponent(platform::formatSingle(value));
}

std::optional<std::string> csvroundedtext(double value, int digits)
{
    // Gives nothing in two cases: the value does not fit the money type, or rounding overflows it.
    // Callers write an empty field then.
    const std::optional<platform::Money> money = platform::moneyFromDouble(value);
    if (!money) {
        return std::nullopt;
    }
    try {
        return moneytext(common::priceround(*money, digits));
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

std::string csvminuteprompt()
{
    return "何分足の何日分の情報をどのように出力するのかを数字で指定してください。\r\n"
           "例１）3,10,1 の場合、３分足データの１０日分を全ての時刻出力する。\r\n"
           "例２）5,20,0 の場合、５分足データの２０日分をデータあり時刻のみ出力する。";
}

std::string csvminutedefault()
{
    return std::to_string(settings::minutesperbar) + "," + std::to_string(settings::minutefilecount) + ",1";
}

void csvminuteinput(const std::optional<std::string>& answer)
{
    // A cancelled prompt and an empty answer are treated alike: the chart's own length and days,
    // with every slot shown.
    if (!answer || answer->empty()) {
        csvsettings.csvminutelength = settings::minutesperbar;
        csvsettings.csvminutedays = settings::DaytimeFileViewcount;
        csvsettings.csvminuteall = 1;
        return;
    }
    const common::TextParts parts = common::textsplit(*answer, ",");
    std::array<std::int16_t, 3> numbers{};
    bool read = parts.size() >= 3;
    // Parts are counted from 1, hence i + 1. The loop ends at the first part that is no 16-bit
    // number, and parts after the third are ignored.
    for (int i = 0; read && i < 3; ++i) {
        const std::optional<double> value = platform::parseNumber(parts[i + 1]);
        const std::optional<std::int16_t> whole = value ? platform::toInt16(*value) : std::nullopt;
        read = whole.has_value();
        numbers[static_cast<std::size_t>(i)] = whole.value_or(0);
    }
    // The three values are taken over together or not at all. After an unreadable answer those of
    // the previous input stay in force.
    if (read) {
        constexpr std::int16_t lengths[] = {1, 2, 3, 5, 10, 15, 30, 60};
        csvsettings.csvminuteall = numbers[2];
        // A length outside the list falls back to the chart's: for "4,10,0" the 4 is replaced,
        // while the 10 days are kept if that many are held.
        csvsettings.csvminutelength = std::find(std::begin(lengths), std::end(lengths), numbers[0]) != std::end(lengths)
                                          ? numbers[0]
                                          : settings::minutesperbar;
        csvsettings.csvminutedays = numbers[1] <= settings::minutefilecount ? numbers[1] : settings::DaytimeFileViewcount;
    }
    // A length never set (the first input unreadable) or a day count below 1 would make
    // no bars at all: they take the chart's settings.
    if (csvsettings.csvminutelength < 1) {
        csvsettings.csvminutelength = settings::minutesperbar;
    }
    if (csvsettings.csvminutedays < 1) {
        csvsettings.csvminutedays = settings::DaytimeFileViewcount;
    }
}

bool csvcommand(csvkind kind, const std::string& text, bool raw, bool fouronly, const csvprogress& progress)
{
    // Must come before the settings are changed below, so that each return and any exception
    // restores the user's values.
    const settingsguard guard;
    settings::bunkatsu_auto_check = raw ? 0 : 1;
    csvsettings.csvfullmode = fouronly ? 0 : -1;
    // The second stock's bars serve the formula columns, so they are loaded only for the full
    // layout. A text that names no stock just skips the load.
    if (!fouronly) {
        const std::optional<double> second = platform::parseNumber(settings::key_second_Text);
        const std::optional<std::int32_t> code = second ? platform::toInt32(*second) : std::nullopt;
        const int slot = code ? store::secondstockselect(*code) : -999;
        if (slot != -999) {
            store::dailypriceloadsecond(slot, platform::today());
        }
    }
    const std::optional<chosenstocks> stocks = choosestocks(kind, text);
    // False means that the code box's text was refused. After this point the result is true even
    // when a file could not be written; the writer has shown its message by then.
    if (!stocks) {
        return false;
    }
    if (stocks->last < stocks->first) {
        return true;
    }
    if (kind == csvkind::minute) {
        // The index's minutes are loaded again at the end, with the settings put back (the
        // guard inside ends first), also when the export fails.
        struct reload {
            ~reload()
            {
                // An exception leaving a destructor would end the program, so a failed reload is
                // caught here.
                try {
                    const int slot = store::currentstockselect(1001);
                    if (slot != -999) {
                        store::minutebarload(slot);
                        store::minutebarloadx(slot);
                        store::minutebarloady(slot);
                    }
                } catch (const std::exception&) {
                    // the chart's next load reads the minutes again
                }
            }
        } after;
        // Locals are destroyed in reverse order, so this line has to stay below the declaration of
        // after: the bar length is then restored before the minutes are loaded again.
        const settingsguard minuteguard;
        exportwriter writer;
        minuteexport(*stocks, progress, writer);
        writer.finish();
        return true;
    }
    exportwriter writer;
    dailyweeklymonthly(kind, *stocks, progress, writer);
    writer.finish();
    return true;
}

}  // namespace qarn::maintenance
