#include "realtime/ranking/ranking_stocks.h"

#include <algorithm>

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

std::optional<rankingstockrow> receivedrow(const store::minutesummaryrow& stock)
{
    const int master = store::stockmasterrow(stock.code);
    if (master == -999) {
        return std::nullopt;
    }
    rankingstockrow row;
    row.code = stock.code;
    row.name = common::blankremove(common::textleft(stock.name, 8));
    row.masterindex = static_cast<std::int16_t>(master);
    row.previousday = {stock.previous[0], stock.previous[1], stock.previous[2], stock.previous[3],
                       stock.previous[4]};
    return row;
}

rankingtable summaryrows(const platform::RecordFile& summary)
{
    const store::minutesummaryheader header = store::decodeminutesummaryheader(summary.read(1));
    rankingtable rows;
    for (int block = 1; block <= summaryblocks; ++block) {
        // A count beyond the block's room would read the next block's rows.
        const int count = std::clamp<int>(header.computerrows[static_cast<std::size_t>(block)], 0,
                                          store::summaryblockrows);
        for (int n = 1; n <= count; ++n) {
            const auto record = summary.read((block - 1) * store::summaryblockrows + n + 1);
            if (auto row = receivedrow(store::decodeminutesummaryrow(record))) {
                rows.push_back(std::move(*row));
            }
        }
    }
    return rows;
}

}  // namespace

rankingtable receivedstocksload(const std::string& path)
{
    try {
        const platform::RecordFile summary(path, store::minutesummaryrecordlength, platform::FileAccess::read);
        return summaryrows(summary);
    } catch (const platform::FileError&) {
        return {};
    }
}

rankingtable registeredstocksload(const std::string& path, const rankingtable& received)
{
    rankingtable registered;
    if (path.empty() || received.empty() || !platform::fileExists(path)) {
        return registered;
    }
    for (const std::string& text : store::stocklistfilelines(path).value_or(std::vector<std::string>{})) {
        const store::stocklistline line = store::stocklistlineread(text);
        if (!line.hascode(1)) {
            continue;
        }
        const std::int32_t code = line.codeat(1);
        const auto found = std::find_if(received.begin(), received.end(),
                                        [code](const rankingstockrow& row) { return row.code == code; });
        if (found != received.end()) {
            registered.push_back(*found);
        }
    }
    return registered;
}

std::string registeredstockseditcaption(const std::string& pathbox)
{
    return pathbox.empty() ? "追加..." : "変更...";
}

}  // namespace qarn::realtime
