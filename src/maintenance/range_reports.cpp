/*
 * Prepares the inputs for two kinds of price-range report and leaves the calculation to the
 * analysis functions. One path selects the futures code, loads its daily prices and measures a
 * trade file against them; the other builds minute-bar files from a tick file and evaluates those.
 * Both derive the output names from the input name, and return a message on failure or nothing.
 */
#include "maintenance/range_reports.h"

#include <cstdint>
#include <filesystem>

#include "analysis/statistics/range_probability.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "maintenance/intraday_bar_files.h"
#include "maintenance/tick_lines.h"
#include "platform/clock.h"
#include "store/chart_stock_kept.h"
#include "store/daily_loader.h"
#include "store/stock_lookup.h"

namespace qarn::maintenance {

namespace {

// The columns of the trade files and of the bar files.
constexpr int tradedatecolumn = 2;
constexpr int tradeprofitcolumn = 8;
constexpr int bartimecolumn = 2;
// The day parts of the bar reports.
constexpr int morningbars = 2;
constexpr int afternoonbars = 3;
constexpr int everybar = 4;

}  // namespace

std::optional<std::string> traderangereport(const std::string& path)
{
    const std::string name = common::textafterlast(path, "/");
    const std::size_t length = common::textlength(name);
    // Guards the subtraction below: length is unsigned, and length - 8 would wrap round for a
    // shorter name.
    if (length < 8) {
        return "ファイル名" + name + "が短すぎます。";
    }
    if (!std::filesystem::is_regular_file(path)) {
        return missingfile(path);
    }
    // For "abc12345.csv", 12 characters long, the first four remain and the report is
    // "abc1値幅確率.csv".
    const std::string report = folderof(path) + common::textleft(name, length - 8) + "値幅確率.csv";
    // Must be made before the selection below, which changes the current stock; its destructor
    // puts the former one back on every return.
    const store::chartstockkept kept;
    const int slot = store::currentstockselect(rangefuturescode);
    // The lookup has already told the user, so no second message is returned.
    if (slot == -999) {
        return std::nullopt;
    }
    // The probability call gets no prices as arguments; the daily bars have to be loaded before
    // it.
    store::dailypriceload(slot, platform::today());
    if (!analysis::traderangeprobability(path, report, tradedatecolumn, tradeprofitcolumn)) {
        return unwrittenfile(report);
    }
    return std::nullopt;
}

std::optional<std::string> tickrangereports(const std::string& path, std::int64_t step)
{
    // The upper limit keeps the cast to int below from changing the value.
    if (step < 1 || step > INT32_MAX) {
        return "値幅に" + std::to_string(step) + "は指定できません。";
    }
    // Characters 5 to 8 of the name: "1006" from "tick1006.csv".
    const std::string code = common::textmid(common::textafterlast(path, "/"), 5, 4);
    const std::string folder = folderof(path);
    const int width = static_cast<int>(step);
    // The bar writer names its file after the code at the end of the tick file's name.
    const std::string barcode = derivedfileof(path).code;
    struct report {
        int minutes;
        const char* name;
        int daypart;
    };
    // Entries with equal minutes have to stand together: a bar file is built only when the minutes
    // change, so the two 210-minute reports share one file.
    constexpr report reports[] = {
        {210, "午前値幅確率(", morningbars}, {210, "午後値幅確率(", afternoonbars}, {400, "一日値幅確率(", everybar}};
    int written = 0;
    for (const report& r : reports) {
        if (r.minutes != written) {
            if (std::optional<std::string> failure = minutebarcsvmake(path, r.minutes)) {
                // Stops at the first failure; reports written in earlier passes stay on the disk.
                return failure;
            }
            written = r.minutes;
        }
        const std::string bars = folder + std::to_string(r.minutes) + "分足(" + barcode + ").csv";
        const std::string target = folder + r.name + code + ").csv";
        if (!analysis::barrangeprobability(bars, target, bartimecolumn, r.daypart, width)) {
            return unwrittenfile(target);
        }
    }
    return std::nullopt;
}

}  // namespace qarn::maintenance
