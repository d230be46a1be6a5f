/*
 * Counts how far price bars span and reports, for each kind of span, the share of bars reaching
 * each band. One procedure finds its bars in the loaded daily table by trade date, the other takes
 * them from the fields of its input lines. Both pass a qualifying bar to RangeTables::count, a
 * second time if it belongs to the second set, and hand the tables to reportwrite at the end. The
 * counts are cumulative, so band 1 holds every counted span and is the divisor for its whole
 * table.
 */
#include "analysis/statistics/range_probability.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/report_writer.h"
#include "analysis/statistics/text_fields.h"
#include "platform/notifier.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"

namespace qarn::analysis {

namespace {

// The last band is open-ended: with a width of 10 it starts at 1000 yen and takes every wider
// span.
constexpr int bands = 101;
constexpr int spans = 6;

constexpr std::array<std::string_view, spans> spantitles = {"始値と高値の値幅率", "始値と安値の値幅率",
                                                             "終値と高値の値幅率", "終値と安値の値幅率",
                                                             "高値と安値の値幅率", "始値と終値の値幅率"};

struct Prices {
    float open = 0;
    float high = 0;
    float low = 0;
    float close = 0;
};

/// Counts of the twelve tables, bands 1 to 101 at [table][band]; 32-bit, so that no file
/// is too long for them.
class RangeTables {
public:
    // The width divides in countspan, so it must be 1 or more; the callers pass 10 or a value they
    // have checked.
    explicit RangeTables(int width) : width_(width) {}

    /// Counts the bar's six spans into tables 1-6, or 7-12 for the second set.
    void count(const Prices& bar, bool secondset)
    {
        // The order must match spantitles, because the report pairs titles and tables by index
        // alone.
        const std::array<float, spans> span = {bar.high - bar.open,  bar.open - bar.low,  bar.high - bar.close,
                                               bar.close - bar.low,  bar.high - bar.low,
                                               bar.open > bar.close ? bar.open - bar.close : bar.close - bar.open};
        for (int s = 0; s < spans; ++s) {
            countspan(secondset ? spans + s : s, span[static_cast<std::size_t>(s)]);
        }
    }

    /// The report: per table an empty line, its banner, an empty line, the band lines.
    ReportText report(int boundwidth) const
    {
        ReportText text;
        for (int t = 0; t < 2 * spans; ++t) {
            const std::string title = std::string(spantitles[static_cast<std::size_t>(t % spans)]) +
                                      (t < spans ? "" : "（損益がプラス）");
            text.add();
            text.add("****************  " + title + "  ****************");
            text.add();
            const auto& table = counts_[static_cast<std::size_t>(t)];
            // Counts never rise from one band to the next, so the first 0 means that all later
            // bands are 0 too. Stopping there also keeps bandline from dividing by an empty band
            // 1; an empty table shows its banner only.
            for (int k = 1; k <= bands && table[k] != 0; ++k) {
                text.add(bandline(k, table[k], table[1], boundwidth));
            }
        }
        return text;
    }

private:
    // A span counts in band 1 up to band floor(s / w) + 1 (at most 101); a negative span
    // in none, nor one that is no number (prices beyond the 32-bit range give inf - inf).
    void countspan(int table, float span)
    {
        // With a width of 10, a span of 25 gives floor(2.5) + 1 = 3 and counts in bands 1, 2 and
        // 3, the ones starting at 0, 10 and 20 yen.
        const double top = std::floor(static_cast<double>(span) / width_) + 1;
        // Written as a negated test because every comparison with NaN is false; top < 1 would let
        // NaN through to the cast.
        if (!(top >= 1)) {
            return;
        }
        // The limit is applied while the value is still a double, since casting an infinite or too
        // large double to int is undefined.
        const int last = top > bands ? bands : static_cast<int>(top);
        auto& counts = counts_[static_cast<std::size_t>(table)];
        for (int k = 1; k <= last; ++k) {
            ++counts[static_cast<std::size_t>(k)];
        }
    }

    std::string bandline(int k, std::int32_t count, std::int32_t first, int boundwidth) const
    {
        // Widened before multiplying: 100 times a large width can exceed an int.
        std::string bound = std::to_string(static_cast<long long>(k - 1) * width_);
        // A bound that is already wide enough stays whole; without the test the unsigned
        // subtraction would wrap to a huge padding.
        if (static_cast<int>(bound.size()) < boundwidth) {
            bound.insert(0, static_cast<std::size_t>(boundwidth) - bound.size(), ' ');
        }
        // The ratio is rounded as a fraction and then scaled: 2 of 3 gives 6666.67, rounded to
        // 6667, hence 66.67 percent.
        const double share = platform::roundHalfEven(static_cast<double>(count) / first * 10000) / 10000 * 100;
        return bound + "円以上の値幅になる確率," + reportnumber(share);
    }

    int width_;
    std::array<std::array<std::int32_t, bands + 1>, 2 * spans> counts_{};
};

bool reportwrite(const RangeTables& tables, int boundwidth, const std::string& outputpath)
{
    return tables.report(boundwidth).write(outputpath).ok();
}

}  // namespace

bool traderangeprobability(const std::string& inputpath, const std::string& outputpath, int datefield,
                           int profitfield)
{
    const std::optional<std::vector<std::string>> lines = inputfilelines(inputpath);
    if (!lines) {
        return false;
    }
    RangeTables tables(10);
    bool gate = false;
    for (const std::string& line : *lines) {
        const TextFields fields(line);
        const std::optional<platform::DateTime> date = fields.tradedate(datefield);
        const std::optional<double> profit = fields.number(profitfield);
        if (!date || !profit) {
            continue;
        }
        // Once open, the gate stays open: profits 0, 0, 5, 0 count the third and fourth rows, and
        // the fourth enters the second set as well.
        gate = gate || *profit != 0;
        if (!gate) {
            continue;
        }
        const int index = store::dailydateindexnear(*date);
        // The lookup's result for no bar must be caught before it is used as an index.
        if (index == -999) {
            continue;
        }
        const store::dailybar& bar = store::dailybars[index];
        const Prices prices{bar.open, bar.high, bar.low, bar.close};
        tables.count(prices, false);
        if (*profit >= 0) {
            tables.count(prices, true);
        }
    }
    return reportwrite(tables, 4, outputpath);
}

bool barrangeprobability(const std::string& inputpath, const std::string& outputpath, int timefield, int daypart,
                         int width)
{
    // Checked before the file is read, since a width of 0 would end up as a divisor.
    if (width < 1) {
        platform::notifier().message(platform::programtitle, "指定値が正しくありません。",
                                     platform::MessageIcon::Warning);
        return false;
    }
    const std::optional<std::vector<std::string>> lines = inputfilelines(inputpath);
    if (!lines) {
        return false;
    }
    RangeTables tables(width);
    for (const std::string& line : *lines) {
        const TextFields fields(line);
        const std::optional<double> open = fields.number(3);
        const std::optional<double> high = fields.number(4);
        const std::optional<double> low = fields.number(5);
        const std::optional<double> close = fields.number(6);
        if (!open || !high || !low || !close || !fields.dateortime(timefield)) {
            continue;
        }
        // The hour is compared as text, so a time written "9:05" yields "9:" and does not match
        // "09". A field shorter than two characters is returned whole.
        const std::string hour = fields.field(timefield).substr(0, 2);
        const bool selected = (daypart == 2 && hour == "09") || (daypart == 3 && hour == "12") || daypart == 4;
        if (!selected) {
            continue;
        }
        const Prices prices{static_cast<float>(*open), static_cast<float>(*high), static_cast<float>(*low),
                            static_cast<float>(*close)};
        tables.count(prices, false);
        if (prices.close >= 0) {
            tables.count(prices, true);
        }
    }
    return reportwrite(tables, 6, outputpath);
}

}  // namespace qarn::analysis
