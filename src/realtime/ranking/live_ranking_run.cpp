/*
 * Runs the ranking window's work on its tables: reading a minute file's day, looking up the
 * designated stock and filling the grid pages. rankinggridsfill values, sorts and counts the
 * received rows, and registeredgridfill then searches that sorted table. It therefore has to
 * follow a ranking run and be given the same key and order.
 */
#include "realtime/ranking/live_ranking_run.h"

#include <cmath>

#include "platform/numbers.h"
#include "platform/record_file.h"
#include "realtime/ranking/live_ranking_order.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::realtime {

namespace {

rankingdesignated designatedof(std::int32_t code, std::string text)
{
    rankingdesignated stock;
    stock.code = std::move(text);
    // On a miss the row where the search stopped, as the lookup leaves it.
    const int row = store::stockmasterstoprow(code);
    // The stop row can lie outside the table; the attributes then stay 0.
    if (row >= 1 && row <= store::stockcount) {
        const store::stockmasterrecord& master = store::stockmaster[row];
        stock.listingtype = master.listingtype;
        stock.sector = master.sectorcode;
        stock.stockrank = master.stockrank;
    }
    return stock;
}

}  // namespace

std::optional<platform::DateTime> rankingdaydate(const std::string& path)
{
    try {
        const platform::RecordFile file(path, store::minuterecordlength, platform::FileAccess::read);
        platform::Bytes record(store::minuterecordlength, 0);
        // A file too short for one whole record yields no date, just as a missing one does through
        // the catch below.
        if (!file.readWhole(1, record)) {
            return std::nullopt;
        }
        return store::minutedatetimes(record).front();
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

bool rankingdayislive(std::optional<platform::DateTime> filedate, bool dayappended,
                      platform::DateTime neweststored)
{
    // The floor drops the time of day: 45000.2 and 45000.6 both become 45000 and count as the same
    // day.
    return dayappended && filedate && std::floor(*filedate) >= std::floor(neweststored);
}

std::string rankingsummarypath(const std::string& dayfile)
{
    // "qarnt0012.dat" gives the stem "qarnt0012"; a name under four characters gives an empty
    // stem, which also keeps the subtraction from wrapping below zero.
    const std::string stem = dayfile.size() >= 4 ? dayfile.substr(0, dayfile.size() - 4) : std::string();
    return settings::minutefolder + stem + ".adm";
}

rankingdesignated rankingdesignatedstock(const std::string& text)
{
    const std::optional<double> number = platform::parseNumber(text);
    // Two steps can fail here, text that is no number and a number toInt32 cannot turn into a
    // code; both end in the 1001 fallback.
    const std::optional<std::int32_t> code = number ? platform::toInt32(*number) : std::nullopt;
    // -999 is the lookup's answer for a code without a stock. The exact lookup comes first because
    // designatedof would take a neighbouring row on a miss.
    if (code && store::stockmasterrow(*code) != -999) {
        // The text is kept as typed, not rewritten from the parsed number.
        return designatedof(*code, text);
    }
    return designatedof(1001, std::string(designateddefaultcode));
}

std::array<std::vector<rankinggridline>, rankinggridpages> rankinggridsfill(rankingtables& tables,
                                                                            const rankingchoices& choices,
                                                                            int key, std::int16_t order)
{
    // Values come before the sort, which reads them, and the count returned here limits both the
    // pages and the later search for registered stocks.
    tables.rankedcount = receivedstockvalues(tables.received, choices, order);
    receivedstocksort(tables.received, key, order);
    std::array<std::vector<rankinggridline>, rankinggridpages> pages;
    for (int grid = 0; grid < rankinggridpages; ++grid) {
        pages[static_cast<std::size_t>(grid)] = rankinggridpage(grid, tables.received, tables.rankedcount, choices.items);
    }
    return pages;
}

std::vector<rankinggridline> registeredgridfill(rankingtables& tables, const rankingchoices& choices, int key,
                                                std::int16_t order, int scroll)
{
    // Refreshed before the ranks, which are searched from these values; the received table is left
    // as the last run sorted it.
    registeredstockvalues(tables.registered, choices);
    tables.registeredranks = registeredranksfill(tables.registered, tables.received, tables.rankedcount, key, order);
    return registeredgridpage(scroll, tables.registered, tables.registeredranks, choices.scope, choices.items);
}

}  // namespace qarn::realtime
