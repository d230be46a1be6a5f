/*
 * Makes ranking rows from a day summary and picks the registered stocks out of them. The
 * registered rows are copies, so they have to be loaded again whenever the received table is
 * replaced.
 */
#include "realtime/ranking/ranking_stocks.h"

#include "realtime/screening/engine/received_stocks.h"

namespace qarn::realtime {

namespace {

constexpr int summaryblocks = 100;

rankingstockrow rankingrowof(const screenstockrecord& stock)
{
    rankingstockrow row;
    row.code = stock.code;
    row.name = stock.name;
    row.masterindex = stock.stockindex;
    row.previousday = stock.previousday;
    return row;
}

}  // namespace

rankingtable receivedstocksload(const std::string& path)
{
    rankingtable rows;
    for (const screenstockrecord& stock : summarystocksread(path, 1, summaryblocks)) {
        rows.push_back(rankingrowof(stock));
    }
    return rows;
}

rankingtable registeredstocksload(const std::string& path, const rankingtable& received)
{
    // codes keeps the order of received, so a position found in it also indexes received.
    std::vector<std::int32_t> codes;
    for (const rankingstockrow& row : received) {
        codes.push_back(row.code);
    }
    rankingtable registered;
    for (const std::size_t p : registeredpositions(path, codes)) {
        registered.push_back(received[p]);
    }
    return registered;
}

std::string registeredstockseditcaption(const std::string& pathbox)
{
    return pathbox.empty() ? "追加..." : "変更...";
}

}  // namespace qarn::realtime
