#include "maintenance/large_trades.h"

#include <array>
#include <vector>

#include "analysis/statistics/text_fields.h"
#include "common/session_time.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "maintenance/tick_lines.h"
#include "platform/numbers.h"
#include "realtime/recording/minute_slot.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

namespace {

constexpr int dayslots = 1440;
constexpr int groupings[] = {1, 2, 3, 5};
constexpr const char* groupingtitles[] = {"１", "２", "３", "５"};

std::string twodigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

/// The clock time of a slot's first minute, the night's hours written 24 to 32.
std::string slottime(int slot) { return twodigits((slot - 1) / 60 + 9) + ":" + twodigits((slot - 1) % 60); }

std::string largetradetext(std::int32_t multiple, const std::array<std::int64_t, dayslots + 1>& counts)
{
    textout out;
    out.text("****************  売買単位の" + std::to_string(multiple) + "倍の注文を大口として分析  ****************");
    out.text("");
    for (std::size_t g = 0; g < std::size(groupings); ++g) {
        const int k = groupings[g];
        if (g > 0) {
            out.text("");
        }
        out.text(std::string("****************  ") + groupingtitles[g] + "分毎の大口分析  ****************");
        out.text("");
        for (int first = 1; first <= dayslots; first += k) {
            std::int64_t total = 0;
            for (int slot = first; slot < first + k && slot <= dayslots; ++slot) {
                total += counts[slot];
            }
            if (total != 0) {
                out.text(slottime(first) + "の大口数," + std::to_string(total));
            }
        }
    }
    return out.bytes();
}

}  // namespace

std::optional<std::string> largetradereport(const std::string& path, const std::string& reportpath, int timecolumn,
                                            int quantitycolumn, std::int32_t tradingunit, std::int32_t multiple,
                                            const tickprogress& progress)
{
    std::string bytes;
    const std::optional<std::vector<std::string_view>> lines = filelineviews(path, bytes);
    if (!lines) {
        return missingfile(path);
    }
    // tradingunit / 1000 * multiple thousands of shares, exact in four decimals.
    const platform::Money threshold = static_cast<platform::Money>(tradingunit) * multiple * (platform::moneyScale / 1000);
    std::array<std::int64_t, dayslots + 1> counts{};
    std::string shownmonth;
    std::size_t done = 0;
    for (std::string_view line : *lines) {
        ++done;
        const analysis::TextFields fields(line);
        const std::optional<tickstamp> stamp = tickstampread(fields.field(1), fields.field(timecolumn));
        const std::optional<double> quantity = fields.number(quantitycolumn);
        if (!stamp || !quantity) {
            continue;
        }
        const std::optional<platform::Money> traded = platform::moneyFromDouble(*quantity);
        if (!traded || *traded <= threshold) {
            continue;
        }
        const std::string slot = realtime::timetominuteslot(common::hourplus24upto8(fields.field(timecolumn)));
        if (slot.empty()) {
            continue;
        }
        ++counts[std::stoi(slot)];
        const std::string month = platform::formatDate(stamp->day).substr(0, 7);
        if (month != shownmonth) {
            shownmonth = month;
            progress(month, 100.0 * static_cast<double>(done) / static_cast<double>(lines->size()));
        }
    }
    return replacedfile(reportpath, largetradetext(multiple, counts));
}

std::optional<std::string> largetradeanalysis(const std::string& path, std::int32_t multiple,
                                              const tickprogress& progress)
{
    const std::string name = common::textafterlast(path, "/");
    const std::optional<double> code = platform::parseNumber(common::textmid(name, 5, 4));
    const std::optional<std::int32_t> whole = code ? platform::toInt32(*code) : std::nullopt;
    if (!whole || store::stocklookup(*whole) == -999) {
        return std::nullopt;
    }
    const std::string stem = common::textleft(name, common::textlength(name) - 4);
    return largetradereport(path, folderof(path) + stem + "大口分析.csv", 2, 4, store::lookuptradingunit, multiple,
                            progress);
}

}  // namespace qarn::maintenance
