/*
 * Finds and allocates the weekly slots of the margin files and reads their dates and balances. A
 * week is addressed by two values: the slot, from 1, is returned, and its file is left in the
 * shared marginfilenumber. A search that falls back to the default slot leaves marginfilenumber as
 * it was, so callers have to keep both in step.
 */
#include "store/margin_files.h"

#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/price_tables.h"
#include "store/record_file_cache.h"
#include "store/stock_master.h"
#include "store/system_tables.h"

namespace qarn::store {

std::string marginblockpath(int number)
{
    return numberedfilename(settings::pricefolder, "qarns", number, ".dat");
}

std::array<platform::DateTime, slotspermarginfile> readmargindates(int number)
{
    const RecordFile& file = cachedrecordfile(marginblockpath(number), marginrecordlength);
    Bytes record = file.read(1);
    FieldReader in(record);
    std::array<platform::DateTime, slotspermarginfile> dates{};
    for (int p = 0; p < slotspermarginfile; ++p) {
        // Slots lie 12 bytes apart: the date takes the first 8, the slot number written by
        // emptymarginfile the last 4.
        dates[p] = in.real(static_cast<std::size_t>(p) * 12);
    }
    return dates;
}

std::array<marginentry, slotspermarginfile> readmarginentries(int number, int dataslot)
{
    const RecordFile& file = cachedrecordfile(marginblockpath(number), marginrecordlength);
    std::array<marginentry, slotspermarginfile> entries{};
    std::array<std::uint8_t, marginrecordlength> record;
    if (dataslot >= 1 && file.readWhole(dataslot, record)) {
        FieldReader in(record);
        for (int p = 0; p < slotspermarginfile; ++p) {
            std::size_t offset = static_cast<std::size_t>(p) * 12;
            entries[p] = {in.single(offset), in.single(offset + 4)};
        }
    }
    return entries;
}

int margindateslot(platform::DateTime date, int defaultslot)
{
    for (int f = masterheader.firstmarginfile; f <= masterheader.newestmarginfile; ++f) {
        auto dates = readmargindates(f);
        for (int p = 1; p <= slotspermarginfile; ++p) {
            // Dates match exactly, and the oldest file holding the date wins.
            if (dates[p - 1] == date) {
                marginfilenumber = f;
                return p;
            }
        }
    }
    return defaultslot;
}

int marginfilescheck()
{
    int result = -1;
    for (int f = masterheader.firstmarginfile; f <= masterheader.newestmarginfile; ++f) {
        if (cachedrecordfile(marginblockpath(f), marginrecordlength).length() == 0) {
            // One empty file settles the result; an empty range of files leaves -1.
            result = 0;
        }
    }
    return result;
}

int marginlastslot(int defaultslot)
{
    if (marginvalid != -1) {
        return defaultslot;
    }
    int newest = masterheader.newestmarginfile;
    auto dates = readmargindates(newest);
    int result = defaultslot;
    bool dated = false;
    for (int p = 1; p <= slotspermarginfile; ++p) {
        if (dates[p - 1] != 0) {
            result = p;
            dated = true;
            marginfilenumber = newest;
            marginlastdate = dates[p - 1];
            continue;
        }
        // With no weekly bars there is nothing to compare against, so the last dated slot stands.
        if (!dated || weeklycount == 0) {
            continue;
        }
        // The first free slot after the dated ones: no later than the newest weekly bar.
        platform::DateTime newestweek = weeklybars[weeklycount].date;
        if (newestweek >= marginlastdate) {
            return result;
        }
        // Steps back to the last week the chart has: with slots 1 to 3 dated the 7th, 14th and
        // 21st and the newest bar on the 14th, slot 2 is returned and marginlastdate becomes the
        // 14th.
        for (int q = result; q >= 1; --q) {
            if (dates[q - 1] <= newestweek) {
                marginlastdate = dates[q - 1];
                return q;
            }
        }
        return result;
    }
    return result;
}

Bytes emptymarginfile()
{
    // At least one record, so that the dates record exists even with no stocks; the zero bytes
    // mark every slot free.
    Bytes file(static_cast<std::size_t>(std::max(stockcount, 1)) * marginrecordlength, 0);
    FieldWriter slots(std::span<std::uint8_t>(file).first(marginrecordlength));
    for (int p = 1; p <= slotspermarginfile; ++p) {
        slots.single(static_cast<std::size_t>(p - 1) * 12 + 8, static_cast<float>(p));
    }
    return file;
}

int marginslotallocate(platform::DateTime date, int defaultslot)
{
    int newest = masterheader.newestmarginfile;
    auto dates = readmargindates(newest);
    for (int p = 1; p <= slotspermarginfile; ++p) {
        // The first free slot ends the search, which relies on slots being filled from the front.
        // The date is not stored here, so until it is written another call gets the same slot.
        if (dates[p - 1] == 0 || dates[p - 1] == date) {
            marginfilenumber = newest;
            return p;
        }
    }
    if (dates[slotspermarginfile - 1] > date) {
        return defaultslot;
    }
    // The new file is written before the header on disk names it. With file 7 full and a later
    // date, file 8 is created and its slot 1 returned.
    replaceFile(marginblockpath(newest + 1), emptymarginfile());

    // Only the margin number changes: the daily counters on disk stay as stored, and those
    // in memory keep a trading day appended in this run.
    std::string master = settings::systemfolder + "qarn.sys";
    RecordFile masterfile(master, stockmasterrecordlength, FileAccess::write);
    stockmasterheader stored = decodeStockMasterHeader(masterfile.read(1));
    stored.newestmarginfile = static_cast<std::int16_t>(newest + 1);
    masterfile.write(1, encodeStockMasterHeader(stored));
    // Raised in memory only after the write to disk, so an exception there leaves the old number
    // in force.
    masterheader.newestmarginfile = static_cast<std::int16_t>(newest + 1);

    marginfilenumber = newest + 1;
    return 1;
}

}  // namespace qarn::store
