/*
 * Reads a trade file line by line and adds each usable trade to three running buckets: month, year
 * and whole period. When the month or year of the exit date changes, the finished bucket is
 * written as a report line and emptied. The buckets still open at the end of the file are written
 * after the loop, so the last month and year are not lost.
 */
#include "analysis/simulation/period_evaluation.h"

#include <cstdint>
#include <optional>

#include "analysis/report_writer.h"
#include "analysis/statistics/text_fields.h"
#include "common/number_helpers.h"
#include "platform/dates.h"
#include "platform/file_texts.h"

namespace qarn::analysis {

namespace {

const std::string header =
    "日付,勝ちトレード数,負けトレード数,分けトレード数,売買回数,勝率,利益,損失,損益,プロフィットファクター,"
    "勝ちトレードの平均利益,負けトレードの平均損失,ペイオフレシオ";

/// The trades of one period. The counts are 64-bit so that no number of trades overflows.
struct bucket {
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::int64_t draws = 0;
    platform::Money gain = 0;
    // Holds a sum of negative profits, so it is zero or below. That is why the profit factor and
    // the payoff ratio are multiplied by -1.
    platform::Money loss = 0;

    // The sign of the unrounded profit picks the count and the rounded money goes into the sum, so
    // a tiny gain that rounds to 0 still counts as a win.
    void add(double profit, platform::Money money)
    {
        if (profit > 0) {
            ++wins;
            gain += money;
        } else if (profit < 0) {
            ++losses;
            loss += money;
        } else {
            ++draws;
        }
    }
};

/// Held as money first (halves to even), then two decimals with halves away from zero.
platform::Money twodecimals(double value)
{
    const auto money = platform::moneyFromDouble(value);
    return money ? common::priceround(*money, 3) : 0;
}

double ratio(double numerator, double denominator)
{
    // A period without wins or without losses shows an average of 0 instead of dividing by zero.
    return denominator == 0 ? 0 : numerator / denominator;
}

std::string periodline(const std::string& label, const bucket& b)
{
    const std::int64_t trades = b.wins + b.losses + b.draws;
    const double gain = platform::moneyToDouble(b.gain);
    const double loss = platform::moneyToDouble(b.loss);
    // The cast keeps this from being an integer division, which would give 0 for any rate below
    // 100 percent.
    const platform::Money winrate = trades == 0 ? 0 : twodecimals(static_cast<double>(b.wins) / trades * 100);
    const platform::Money profitfactor = b.loss == 0 ? 0 : twodecimals(gain / loss * -1);
    const platform::Money averagewin = twodecimals(ratio(gain, static_cast<double>(b.wins)));
    const platform::Money averageloss = twodecimals(ratio(loss, static_cast<double>(b.losses)));
    // Works on the averages already rounded to two decimals. Gains of 3000 in 2 wins and losses of
    // -1000 in 3 give 1500 and -333.33, so the payoff is 4.5. The zero test is also on the rounded
    // average, which can be 0 although there were losses.
    const platform::Money payoff =
        averageloss == 0 ? 0
                         : twodecimals(platform::moneyToDouble(averagewin) / platform::moneyToDouble(averageloss) * -1);
    std::string line = label;
    for (const std::int64_t count : {b.wins, b.losses, b.draws, trades}) {
        line += "," + std::to_string(count);
    }
    for (const platform::Money money : {winrate, b.gain, b.loss, b.gain + b.loss, profitfactor, averagewin,
                                        averageloss, payoff}) {
        line += "," + reportmoney(money);
    }
    return line;
}

std::string monthlabel(platform::DateTime date)
{
    const std::string d = platform::formatDate(date);
    // Cuts the year and month out of "yyyy/mm/dd": "2024/03/15" becomes "2024年03月".
    return d.substr(0, 4) + "年" + d.substr(5, 2) + "月";
}

std::string yearlabel(platform::DateTime date) { return std::to_string(platform::calendarDate(date).year) + "年"; }

}  // namespace

platform::WriteResult periodevaluationput(const std::string& inputpath, const std::string& outputpath, int datecolumn,
                                          int profitcolumn, platform::Lasting lasting)
{
    const auto lines = inputfilelines(inputpath);
    if (!lines) {
        return platform::WriteResult::failure(platform::unreadtext(inputpath));
    }
    ReportText out;
    out.add(header);
    bucket month;
    bucket year;
    bucket whole;
    // No trade line yet: the labels at the end then come from this date.
    const platform::DateTime nodate = platform::dateSerial(1960, 3, 30);
    std::optional<platform::DateTime> previous;
    for (const std::string& line : *lines) {
        const TextFields fields(line);
        const auto profit = fields.number(profitcolumn);
        const auto date = fields.tradedate(datecolumn);
        const auto money = profit ? platform::moneyFromDouble(*profit) : std::nullopt;
        // A skipped line leaves previous alone, so it neither opens nor closes a period.
        if (!date || !money) {
            continue;
        }
        whole.add(*profit, *money);
        const auto now = platform::calendarDate(*date);
        const auto before = previous ? std::optional(platform::calendarDate(*previous)) : std::nullopt;
        // The year is compared as well, or March of one year followed directly by March of the
        // next would run together.
        if (before && (before->year != now.year || before->month != now.month)) {
            out.add(periodline(monthlabel(*previous), month));
            month = {};
        }
        month.add(*profit, *money);
        // Tested after the month's line has gone out, so December's line stands above the line of
        // its year.
        if (before && before->year != now.year) {
            out.add(periodline(yearlabel(*previous), year));
            year = {};
        }
        year.add(*profit, *money);
        previous = date;
    }
    // With no usable trade the file still gets its three closing lines, all zeros, labelled
    // "1960年03月", "1960年" and "全期間".
    const platform::DateTime last = previous.value_or(nodate);
    out.add(periodline(monthlabel(last), month));
    out.add(periodline(yearlabel(last), year));
    out.add(periodline("全期間", whole));
    return out.write(outputpath, lasting);
}

}  // namespace qarn::analysis
