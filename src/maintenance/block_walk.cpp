/*
 * Merges a stock's daily rows into the dated slots of the block files, reading and writing through
 * the blockrecords interface so that the same walk serves new files and journaled edits. Rows and
 * slots are both followed forwards only, so both must be in ascending date order.
 */
#include "maintenance/block_walk.h"

#include "store/store_journal.h"
#include "store/daily_blocks.h"

namespace qarn::maintenance {

namespace {

constexpr std::size_t slotlength = 20;

}  // namespace

// Record 1 holds the dates, so a stock's dataslot is never 1.
platform::Bytes journalblockrecords::dates(int file) { return read(file, 1); }

platform::Bytes journalblockrecords::read(int file, int dataslot)
{
    return journal_.read(store::dailyblockpath(file), store::dailyblockrecordlength, dataslot);
}

void journalblockrecords::write(int file, int dataslot, const platform::Bytes& record)
{
    journal_.write(store::dailyblockpath(file), dataslot, record);
}

void blockdayswalk(blockrecords& files, int dataslot, const std::vector<store::dailybar>& rows, int first, int last,
                   unstoredrow rule)
{
    std::size_t p = 0;
    bool stopped = false;
    for (int n = first; n <= last && p < rows.size() && !stopped; ++n) {
        const platform::Bytes dates = files.dates(n);
        platform::Bytes record = files.read(n, dataslot);
        const platform::FieldReader in(dates);
        platform::FieldWriter out(record);
        bool changed = false;
        for (int e = 1; e <= store::daysperblock && p < rows.size(); ++e) {
            const std::size_t offset = static_cast<std::size_t>(e - 1) * slotlength;
            const platform::DateTime date = store::decodeDailyDateSlot(in, offset).date;
            if (date == 0) {
                continue;
            }
            // With file dates 3 and 5 and rows 3, 4 and 5, row 4 has no slot. Under stop the walk
            // ends there and row 5 is not written either; otherwise row 4 is skipped and row 5
            // stored. A second row with the same date counts as unstored too.
            if (rows[p].date < date && rule == unstoredrow::stop) {
                stopped = true;
                break;
            }
            while (p < rows.size() && rows[p].date < date) {
                ++p;
            }
            if (p < rows.size() && rows[p].date == date) {
                const store::dailybar& row = rows[p];
                store::encodeDailySlot(out, offset, {row.open, row.high, row.low, row.close, row.volume});
                changed = true;
                ++p;
            }
        }
        // Reached after a stop as well, so days matched earlier in this file are kept. Files
        // without a match are not rewritten.
        if (changed) {
            files.write(n, dataslot, record);
        }
    }
}

}  // namespace qarn::maintenance
