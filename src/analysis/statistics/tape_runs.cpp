/*
 * Marks a tick tape with a signed run counter, and replays a trading rule over a tape that carries
 * such a counter. ayumimake keeps the count and the last price from row to row, passes each
 * finished run to runend, and adds the histograms once the tape is through. ayumianalysis moves
 * between flat, buy and sell, taking the counter from countfield instead of working it out again.
 * Both hold prices as Money, and both depend on the rows being in time order.
 */
#include "analysis/statistics/tape_runs.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/report_writer.h"
#include "analysis/statistics/text_fields.h"
#include "platform/numbers.h"

namespace qarn::analysis {

namespace {

using platform::Money;

constexpr int histogramlength = 20;
constexpr int writtenlengths = 10;
constexpr int filledfields = 10;
// Scaled by moneyScale so that it compares directly with differences of Money prices.
constexpr Money exitmove = 20 * platform::moneyScale;

using Histogram = std::array<std::int32_t, histogramlength + 1>;

// Empty when the field is no number and also when moneyFromDouble yields no amount, so callers
// need one test for both.
std::optional<Money> moneyfield(const TextFields& fields, int f)
{
    const std::optional<double> value = fields.number(f);
    return value ? platform::moneyFromDouble(*value) : std::nullopt;
}

/// Fields 1 to 6, a comma after each, then the count.
std::string markedline(const TextFields& fields, std::int32_t count)
{
    std::string line;
    for (int f = 1; f <= 6; ++f) {
        line += fields.field(f) + ",";
    }
    return line + std::to_string(count);
}

void histogramlines(ReportText& report, const Histogram& histogram, std::string_view heading,
                    std::string_view text)
{
    report.add(std::string(heading));
    for (int k = 1; k <= writtenlengths; ++k) {
        std::string length = std::to_string(k);
        // Pads to three characters, giving "  1" and " 10"; lengths stop at writtenlengths, so the
        // subtraction cannot go below 0.
        length.insert(0, 3 - length.size(), ' ');
        report.add(length + std::string(text) + std::to_string(histogram[static_cast<std::size_t>(k)]));
    }
}

/// The run that a turn ends: counted when not longer than the histograms, listed from 3.
void runend(const TextFields& fields, std::int32_t count, Histogram& histogram, ReportText& runs)
{
    // The sign is dropped only for indexing; the caller picks the rise or fall histogram. Callers
    // pass a count other than 0, so slot 0 stays empty.
    const std::int32_t length = count < 0 ? -count : count;
    if (length <= histogramlength) {
        ++histogram[static_cast<std::size_t>(length)];
    }
    if (length >= 3) {
        // The row listed is the one that broke the run, with the old count: after 100, 101, 102,
        // 103 a price of 102 is listed with 3, while the marked tape shows 0 for it.
        runs.add(markedline(fields, count));
    }
}

bool writeboth(const ReportText& first, const std::string& firstpath, const ReportText& second,
               const std::string& secondpath)
{
    return first.write(firstpath).ok() && second.write(secondpath).ok();
}

enum class Position { flat, buy, sell };

struct Row {
    Money price = 0;
    platform::DateTime date = 0;
    std::string time;
};

std::string stamp(const Row& row) { return platform::formatDate(row.date) + " " + row.time; }

}  // namespace

bool ayumimake(const std::string& inputpath, const std::string& markedpath, const std::string& runspath,
               int datefield, int pricefield)
{
    const std::optional<std::vector<std::string>> lines = inputfilelines(inputpath);
    if (!lines) {
        return false;
    }
    ReportText marked;
    ReportText runs;
    runs.add("連続して３回以上上昇、または下降した場合のデータを出力");
    std::int32_t count = 0;
    Money previous = 0;
    Histogram rises{};
    Histogram falls{};
    for (const std::string& line : *lines) {
        // Filling the fields gives a short line the same columns in the marked tape as a full one.
        const TextFields fields(line, filledfields);
        const std::optional<Money> price = moneyfield(fields, pricefield);
        if (!price || !fields.date(datefield)) {
            // Such a line leaves count and previous alone, so a run carries on across it.
            marked.add(fields.field(1) == "日付" ? line + ",歩み情報" : line);
            continue;
        }
        // A previous price of 0 stands for no earlier price: the first row gets 0, and so does a
        // row following a price of 0, without closing a run.
        if (previous == 0) {
            count = 0;
        } else if (*price > previous) {
            if (count >= 0) {
                ++count;
            } else {
                runend(fields, count, falls, runs);
                count = 0;
            }
        } else if (*price < previous) {
            if (count <= 0) {
                --count;
            } else {
                runend(fields, count, rises, runs);
                count = 0;
            }
        }
        previous = *price;
        // An equal price takes neither branch and repeats the count: 100, 101, 101, 102 gives 0,
        // 1, 1, 2.
        marked.add(markedline(fields, count));
    }
    histogramlines(runs, rises, "連続して上昇した回数を出力", "回連続して上昇した回数,");
    histogramlines(runs, falls, "連続して下降した回数を出力", "回連続して下降した回数,");
    return writeboth(marked, markedpath, runs, runspath);
}

bool ayumianalysis(const std::string& inputpath, const std::string& outputpath, int datefield, int pricefield,
                   int askfield, int bidfield, int countfield)
{
    const std::optional<std::vector<std::string>> lines = inputfilelines(inputpath);
    if (!lines) {
        return false;
    }
    ReportText trades;
    Position position = Position::flat;
    Row entry;
    Row previous;
    for (const std::string& line : *lines) {
        const TextFields fields(line);
        const std::optional<Money> price = moneyfield(fields, pricefield);
        const std::optional<Money> ask = moneyfield(fields, askfield);
        const std::optional<Money> bid = moneyfield(fields, bidfield);
        const std::optional<double> count = fields.number(countfield);
        const std::optional<platform::DateTime> date = fields.date(datefield);
        // Ask and bid serve as entry and exit prices, so a row with either at 0 is unusable.
        // Skipped rows do not become previous either.
        if (!price || !ask || !bid || !count || !date || *ask == 0 || *bid == 0) {
            continue;
        }
        const Row row{*price, *date, fields.field(datefield + 1)};
        std::optional<Row> exit;
        // A row either opens or closes, never both: the row that closes a position opens none,
        // even if its count would qualify.
        if (position == Position::flat) {
            if (*count <= -3 || *count >= 3) {
                position = *count <= -3 ? Position::buy : Position::sell;
                entry = Row{position == Position::buy ? *ask : *bid, row.date, row.time};
            }
        } else if (row.date != previous.date) {
            // Closes on the last usable row of the old day, with that row's price, date and time.
            exit = previous;
        } else {
            // Positive is a gain on either side. The limit is strict: bought at 500, a price of
            // 520 holds and 521 closes.
            const Money move = position == Position::buy ? row.price - entry.price : entry.price - row.price;
            if (move > exitmove || move < -exitmove) {
                exit = Row{position == Position::buy ? *bid : *ask, row.date, row.time};
            }
        }
        if (exit) {
            const bool buy = position == Position::buy;
            // Taken from the exit price, not from move: bought at 500 and closed at a trade price
            // of 521 with the bid at 519, the profit is 19.
            const Money profit = buy ? exit->price - entry.price : entry.price - exit->price;
            trades.add(std::string(buy ? "買い" : "売り") + "," + stamp(entry) + "," + reportmoney(entry.price) + "," +
                       (buy ? "売り" : "買い") + "," + stamp(*exit) + "," + reportmoney(exit->price) + "," +
                       reportmoney(profit));
            position = Position::flat;
        }
        previous = row;
    }
    return trades.write(outputpath).ok();
}

}  // namespace qarn::analysis
