/*
 * Turns a day summary's computer blocks into stock rows joined to the stock master, and matches a
 * registered-stock file against the codes of such rows. The second step gives positions, not rows,
 * so the caller must pass the codes in the order of the list it will index.
 */
#include "realtime/screening/engine/received_stocks.h"

#include <algorithm>
#include <cstdlib>

#include "common/text_split.h"
#include "common/text_units.h"
#include "platform/files.h"
#include "platform/record_file.h"
#include "store/minute_files.h"
#include "store/stock_list_text.h"
#include "store/stock_lookup.h"

namespace qarn::realtime {

namespace {

constexpr int summaryblocks = 100;

std::optional<screenstockrecord> receivedrow(const store::minutesummaryrow& stock)
{
    // The master is searched without the sign, but the row keeps the code as stored, so a negative
    // code stays negative. The search answers -999 for a code it does not find.
    const int master = store::stockmasterrow(std::abs(stock.code));
    if (master == -999) {
        return std::nullopt;
    }
    screenstockrecord row;
    row.code = stock.code;
    row.name = common::blankremove(common::textleft(stock.name, 8));
    row.stockindex = static_cast<std::int16_t>(master);
    row.previousday = {stock.previous[0], stock.previous[1], stock.previous[2], stock.previous[3], stock.previous[4]};
    return row;
}

}  // namespace

std::vector<screenstockrecord> summarystocksread(const std::string& path, int first, int last)
{
    std::vector<screenstockrecord> rows;
    try {
        const platform::RecordFile summary(path, store::minutesummaryrecordlength, platform::FileAccess::read);
        const store::minutesummaryheader header = store::decodeminutesummaryheader(summary.read(1));
        // Both ends are held to 1 .. 100, so header.computerrows is not read outside the blocks; a
        // range that is empty after this reads no rows.
        for (int block = std::max(first, 1); block <= std::min(last, summaryblocks); ++block) {
            // A count beyond the block's room would read the next block's rows.
            const int count = std::clamp<int>(header.computerrows[static_cast<std::size_t>(block)], 0,
                                              store::summaryblockrows);
            for (int n = 1; n <= count; ++n) {
                // Record 1 is the header and each block takes its full room even when partly
                // filled: with 300 rows to a block, row 1 of block 2 is record (2 - 1) * 300 + 1 +
                // 1 = 302.
                const auto record = summary.read((block - 1) * store::summaryblockrows + n + 1);
                if (auto row = receivedrow(store::decodeminutesummaryrow(record))) {
                    rows.push_back(std::move(*row));
                }
            }
        }
    } catch (const platform::FileError&) {
        // A failure part way through also drops the rows already read, so the caller gets the
        // whole range or nothing.
        return {};
    }
    return rows;
}

std::vector<std::size_t> registeredpositions(const std::string& path, const std::vector<std::int32_t>& receivedcodes)
{
    std::vector<std::size_t> positions;
    if (path.empty() || receivedcodes.empty() || !platform::fileExists(path)) {
        return positions;
    }
    for (const std::string& text : store::stocklistfilelines(path).value_or(std::vector<std::string>{})) {
        const store::stocklistline line = store::stocklistlineread(text);
        if (!line.hascode(1)) {
            continue;
        }
        // Codes are compared with their sign, and the search stops at the first match, so a code
        // received twice gives its earlier position.
        const auto found = std::find(receivedcodes.begin(), receivedcodes.end(), line.codeat(1));
        if (found != receivedcodes.end()) {
            positions.push_back(static_cast<std::size_t>(found - receivedcodes.begin()));
        }
    }
    return positions;
}

}  // namespace qarn::realtime
